/*
 * Builds the slide dialogs from a table of names and factory lambdas and hands that table to the
 * shared caption check. The text dialog has three entries because setTextType is called with 5, 6
 * or 7 before the form is handed over, while the other forms go in as their constructors leave
 * them. A dialog is covered here only once it has an entry in the table.
 */
#include "tests/show/dialogs/SlideDialogsTestSupport.h"

#include "show/dialogs/frmAnimationProp.h"
#include "show/dialogs/frmBackgProp.h"
#include "show/dialogs/frmDragDrop.h"
#include "show/dialogs/frmDragDropProp.h"
#include "show/dialogs/frmFXSound.h"
#include "show/dialogs/frmImageProp.h"
#include "show/dialogs/frmLineProp.h"
#include "show/dialogs/frmShapeMenu.h"
#include "show/dialogs/frmShapeProp.h"
#include "show/dialogs/frmTextProp.h"

#include "tests/support/CaptionCheck.h"

namespace {

using CaptionsTest = slidedialogstest::SlideDialogsTest;

// Every page of every dialog shows its captions whole; with
// BREVANO_DIALOG_SHOTS naming a folder each page is saved there as a picture.
TEST_F(CaptionsTest, EveryDialogAndPageShowsItsCaptionsWhole)
{
    using namespace show::dialogs;
    // A factory makes its form when it is called, so building the table creates no dialog. The
    // frmTextProp lambdas keep the pointer in a variable because the type has to be set between
    // construction and return.
    testsupport::CheckForms({
        {QStringLiteral("frmTextProp5"), [] { auto* f = new frmTextProp; f->setTextType(5); return f; }},
        {QStringLiteral("frmTextProp6"), [] { auto* f = new frmTextProp; f->setTextType(6); return f; }},
        {QStringLiteral("frmTextProp7"), [] { auto* f = new frmTextProp; f->setTextType(7); return f; }},
        {QStringLiteral("frmShapeProp"), [] { return new frmShapeProp; }},
        {QStringLiteral("frmLineProp"), [] { return new frmLineProp; }},
        {QStringLiteral("frmShapeMenu"), [] { return new frmShapeMenu; }},
        {QStringLiteral("frmBackgProp"), [] { return new frmBackgProp; }},
        {QStringLiteral("frmImageProp"), [] { return new frmImageProp; }},
        {QStringLiteral("frmAnimationProp"), [] { return new frmAnimationProp; }},
        {QStringLiteral("frmFXSound"), [] { return new frmFXSound; }},
        {QStringLiteral("frmDragDropProp"), [] { return new frmDragDropProp; }},
        {QStringLiteral("frmDragDrop"), [] { return new frmDragDrop; }},
    });
}

} // namespace
