#include "tests/form/dialogs/FormDialogsTestSupport.h"

#include "form/dialogs/frmFieldProp.h"
#include "form/dialogs/frmGridProp.h"
#include "form/dialogs/frmImageFieldProp.h"

#include "editor/dialogs/frmButtonLibrary.h"
#include "editor/dialogs/frmMxButton.h"

#include "tests/support/CaptionCheck.h"

namespace {

using Captions = formdialogstest::FormDialogsTest;

// The designer's property dialogs, and its variant of the button dialogs,
// show their captions whole on every page; with BREVANO_DIALOG_SHOTS naming
// a folder each page is saved there as a picture.
TEST_F(Captions, EveryDialogAndPageShowsItsCaptionsWhole)
{
    testsupport::CheckForms({
        {QStringLiteral("frmFieldProp"), [] { return new form::frmFieldProp; }},
        {QStringLiteral("frmImageFieldProp"), [] { return new form::frmImageFieldProp; }},
        {QStringLiteral("frmGridProp"), [] { return new form::frmGridProp; }},
        {QStringLiteral("frmMxButton"), [] { return new editor::frmMxButton; }},
        {QStringLiteral("frmButtonLibrary"), [] { return new editor::frmButtonLibrary; }},
    });
}

} // namespace
