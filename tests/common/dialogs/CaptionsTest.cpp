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
    const auto input = [](bool wide, int picture, const QString& prompt = QString()) {
        return [wide, picture, prompt]() -> QWidget* {
            auto* f = new frmInputValue;
            if (wide)
                f->UseWideLayout();
            f->SetPrompt(prompt);
            f->ShowPicture(picture);
            return f;
        };
    };
    // A protected node's question runs over three lines: the box and the
    // buttons make room for it.
    const QString nodePassword = QStringLiteral("Questo nodo è stato protetto. Per poterci accedere è necessario "
                                                "inserire la password.");
    testsupport::CheckForms({
        {QStringLiteral("frmFindText"), [] { return new frmFindText; }},
        {QStringLiteral("frmCountry"), [] { return new frmCountry; }},
        {QStringLiteral("frmInputValue"), input(false, 0)},
        {QStringLiteral("frmInputValuePassword"), input(false, 1)},
        {QStringLiteral("frmInputValueWide"), input(true, 0)},
        {QStringLiteral("frmInputValueWidePassword"), input(true, 1)},
        {QStringLiteral("frmInputValueNodePassword"), input(true, 1, nodePassword)},
        {QStringLiteral("frmInputValueLongPrompt"), input(false, 0, nodePassword + QLatin1Char(' ') + nodePassword)},
        {QStringLiteral("frmNewDocument"), [] { return new frmNewDocument; }},
        {QStringLiteral("frmPrint"), [] { return new frmPrint; }},
        {QStringLiteral("frmAppEnvirom"), [] { return new frmAppEnvirom; }},
    });
}

} // namespace
