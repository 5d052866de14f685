// The stub openers that test doubles derive from: a dialog the double does
// not script fails the test with its form's name, or is cancelled quietly
// where the double asks for that.
#include "tests/support/StubEditorDialogs.h"
#include "tests/support/StubFormDialogs.h"
#include "tests/support/StubModelDialogs.h"
#include "tests/support/StubPreferencesDialog.h"
#include "tests/support/StubRuntimeDialogs.h"

#include "common/classAppEnvirom.h"
#include "dbforms/classMxObjGrid.h"
#include "model/classMxObjShape.h"
#include "model/classMxObjText.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using testsupport::Unscripted;

namespace {

// A row of the table: the form name a stub has to report, and a call that makes it do so.
struct Family
{
    const char* form;
    // Asks the family's stub, made with the given answer, for the form.
    std::function<bool(Unscripted)> ask;
};

// Turns a Show method into a row's call. The stub and dialog types are deduced from the method
// pointer, and rest holds the arguments after the dialog: none for ShowLink, true for
// ShowShapeProp, which must then report frmLineProp. The dialog type needs a default constructor.
template<typename Stub, typename Exchange, typename... Rest>
std::function<bool(Unscripted)> Asking(bool (Stub::*show)(Exchange&, Rest...), Rest... rest)
{
    // Captured by value, since show and rest are parameters that are gone when the test makes the
    // call.
    return [=](Unscripted unscripted) {
        Stub stub(unscripted);
        Exchange exchange;
        return (stub.*show)(exchange, rest...);
    };
}

// Each stub class has a row here, though not each dialog; a new stub class needs a row of its own
// to be tested.
const Family kFamilies[] = {
    {"frmLink", Asking(&testsupport::StubDialogOpener::ShowLink)},
    {"frmMxTextField", Asking(&testsupport::StubButtonDialogOpener::ShowMxTextField)},
    {"frmVideoProp", Asking(&testsupport::StubDocumentDialogOpener::ShowVideoProp)},
    {"frmLineProp", Asking(&testsupport::StubSlideDialogOpener::ShowShapeProp, true)},
    {"frmTextProp", Asking(&testsupport::StubSlideDialogOpener::ShowTextProp)},
    {"frmButtonLibrary", Asking(&testsupport::StubButtonLibraryDialogOpener::ShowButtonLibrary)},
    {"frmPresentPreferences", Asking(&testsupport::StubPresentationDialogOpener::ShowPresentPreferences)},
    {"frmWinOrder", Asking(&testsupport::StubEditorDialogOpener::ShowWinOrder)},
    {"frmQstVerify", Asking(&testsupport::StubCorrectionKeyDialogOpener::ShowCorrectionKey)},
    {"frmGridProp", Asking(&testsupport::StubFormDialogOpener::ShowGridProp)},
    {"frmPreferencies",
     [](Unscripted unscripted) {
         // Written out because Show returns nothing and so does not fit Asking; the false returned
         // is a constant, and this row's failure messages are what it tests.
         testsupport::StubPreferencesDialog stub(unscripted);
         common::classAppEnvirom settings;
         stub.Show(settings);
         return false;
     }},
};

// The messages of the failures a call adds to the running test, kept from it.
std::vector<std::string> FailuresOf(const std::function<void()>& call)
{
    testing::TestPartResultArray failures;
    {
        // While the reporter lives, this thread's failures go to the array. Its destructor puts
        // the former reporter back, so it must end before the caller's own checks.
        const testing::ScopedFakeTestPartResultReporter reporter(
            testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        call();
    }
    std::vector<std::string> messages;
    for (int i = 0; i < failures.size(); ++i)
        messages.emplace_back(failures.GetTestPartResult(i).message());
    return messages;
}

} // namespace

TEST(StubOpeners, AnUnscriptedDialogFailsWithItsFormOrIsCancelledQuietly)
{
    for (const Family& family : kFamilies) {
        // Starts as true, so that the check for false proves the call set it.
        bool answer = true;
        const auto failures = FailuresOf([&] { answer = family.ask(Unscripted::Fail); });
        // ASSERT stops the test here, because the next line reads failures[0], which an empty
        // vector does not have.
        ASSERT_EQ(failures.size(), 1u) << family.form;
        // The message begins with GoogleTest's own text, so its end is compared; the newline makes
        // the whole last line count.
        EXPECT_TRUE(failures[0].ends_with(std::string("\nUnexpected dialog ") + family.form)) << failures[0];
        EXPECT_FALSE(answer) << family.form;

        answer = true;
        EXPECT_EQ(FailuresOf([&] { answer = family.ask(Unscripted::Cancel); }).size(), 0u) << family.form;
        EXPECT_FALSE(answer) << family.form;
    }
}
