#include "tests/common/dialogs/DialogTestSupport.h"

#include "common/frmAppEnvirom.h"
#include "common/frmCountry.h"
#include "common/frmFindText.h"
#include "common/frmInputValue.h"
#include "common/frmNewDocument.h"
#include "common/frmPrint.h"

#include "tests/support/CaptionCheck.h"

namespace {

using Captions = DialogTest;

// Every dialog of the suite's common library shows its captions whole; with
// BREVANO_DIALOG_SHOTS naming a folder each page is saved there as a picture.
TEST_F(Captions, EveryDialogShowsItsCaptionsWhole)
{
    using namespace common;
    const auto input = [](bool wide, int picture) {
        return [wide, picture]() -> QWidget* {
            auto* f = new frmInputValue;
            if (wide)
                f->UseWideLayout();
            f->ShowPicture(picture);
            return f;
        };
    };
    testsupport::CheckForms({
        {QStringLiteral("frmFindText"), [] { return new frmFindText; }},
        {QStringLiteral("frmCountry"), [] { return new frmCountry; }},
        {QStringLiteral("frmInputValue"), input(false, 0)},
        {QStringLiteral("frmInputValuePassword"), input(false, 1)},
        {QStringLiteral("frmInputValueWide"), input(true, 0)},
        {QStringLiteral("frmInputValueWidePassword"), input(true, 1)},
        {QStringLiteral("frmNewDocument"), [] { return new frmNewDocument; }},
        {QStringLiteral("frmPrint"), [] { return new frmPrint; }},
        {QStringLiteral("frmAppEnvirom"), [] { return new frmAppEnvirom; }},
    });
}

} // namespace
