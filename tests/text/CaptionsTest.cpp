/*
 * Starts the editor through the fixture, then hands each dialog to the shared caption check as a
 * name with a function that builds it. The running editor matters because three of the dialogs
 * work on its open document.
 */
#include "tests/text/TextTestSupport.h"

#include "text/frmBorder.h"
#include "text/frmColor16.h"
#include "text/frmPreferencies.h"
#include "text/frmPrint.h"
#include "text/frmRooll.h"
#include "text/frmShadow.h"
#include "text/frmUnderline.h"

#include "tests/support/CaptionCheck.h"

#include "platform/richtext/ATX32.h"

using namespace texttest;

namespace {

class Captions : public TextTest
{
protected:
    void SetUp() override { Start(QString(), QStringLiteral("-3")); }
};

// Every dialog of the editor shows its captions whole; with
// BREVANO_DIALOG_SHOTS naming a folder each page is saved there as a picture.
TEST_F(Captions, EveryDialogShowsItsCaptionsWhole)
{
    using namespace text;
    platform::richtext::ATX32& document = Text();
    // The lambdas only describe how to build a form; none exists until CheckForms calls one. The
    // first three capture the document by reference, which stays valid as the editor runs until
    // the test ends.
    testsupport::CheckForms({
        {QStringLiteral("frmBorder"), [&] { return new frmBorder(document); }},
        {QStringLiteral("frmShadow"), [&] { return new frmShadow(document); }},
        {QStringLiteral("frmUnderline"), [&] { return new frmUnderline(document); }},
        {QStringLiteral("frmColor16"), [] { return new frmColor16; }},
        {QStringLiteral("frmPreferencies"), [] { return new frmPreferencies; }},
        {QStringLiteral("frmPrint"), [] { return new frmPrint; }},
        {QStringLiteral("frmRooll"), [] { return new frmRooll; }},
    });
}

} // namespace
