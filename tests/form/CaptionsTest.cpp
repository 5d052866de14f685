#include "tests/form/FormTestSupport.h"

#include "form/frmAddItem.h"
#include "form/frmDocInfo.h"
#include "form/frmMain.h"

#include "tests/support/CaptionCheck.h"

using namespace formtest;

namespace {

using Captions = FormTest;

// The designer's own windows show their captions whole; with
// BREVANO_DIALOG_SHOTS naming a folder each is saved there as a picture.
TEST_F(Captions, TheDesignersWindowsShowTheirCaptionsWhole)
{
    Start();
    form::frmMain& main = Main();
    testsupport::CheckForms({
        {QStringLiteral("frmAddItem"), [&main] { return new form::frmAddItem(&main); }},
        {QStringLiteral("frmDocInfo"), [] { return new form::frmDocInfo; }},
    });
}

} // namespace
