// Starting a program that shows documents: every family of dialogs stated,
// and a loud stop, naming what is missing, where one was forgotten or no
// program was started at all.
#include "ModelTestSupport.h"

#include "model/ModelServices.h"
#include "model/classGradient.h"
#include "model/classMxObjImage.h"
#include "model/classMxWinText.h"

#include <gtest/gtest.h>

using namespace model;

namespace {

common::AppContext::Variant Authoring()
{
    return common::AppContext::Variant();
}

common::AppContext::Variant Player()
{
    common::AppContext::Variant player;
    player.programName = QStringLiteral("OrvPlayer");
    player.version = 2;
    // With dialogs off, StartProgram accepts a ModelServices that states no opener at all.
    player.dialogsEnabled = false;
    return player;
}

} // namespace

TEST(StartProgramDeathTest, ADialogOpeningMemberWithoutAProgramStopsAtOnce)
{
    // The threadsafe style runs the test binary afresh for the child, so a lock held by another
    // thread of the parent cannot hang it.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(classGradient().ShowDialog(), "no program context: a program calls StartProgram at start-up");
}

TEST(StartProgramDeathTest, AForgottenOpenerStopsTheStartNamingEveryOneMissing)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The expected text is a regular expression, hence the escaped brackets. Five names in one
    // message mean the check gathers them before it stops.
    EXPECT_DEATH(StartProgram(Authoring(), common::ProgramServices(), ModelServices()),
                 "no opener \\(nor NoService\\) is given for: DialogOpener, ButtonDialogOpener, "
                 "DocumentDialogOpener, SlideDialogOpener, ButtonLibraryDialogOpener");
    // One family is put back to a default DialogService, which counts as unstated. Its name must
    // follow "given for: " directly.
    ModelServices some = ModelServices::WithoutDialogs();
    some.slideDialogs = DialogService<SlideDialogOpener>();
    EXPECT_DEATH(StartProgram(Authoring(), common::ProgramServices(), some), "given for: SlideDialogOpener");
}

TEST(StartProgramDeathTest, AProgramStartedWithoutTheModelsServicesStopsAtTheFirstModelCall)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The common start supplies the program context, so ShowDialog gets past the stop of the first
    // test and reaches a later one with its own message.
    EXPECT_DEATH(
        {
            common::StartProgram(Authoring(), common::ProgramServices());
            classGradient().ShowDialog();
        },
        "the model's services are not installed");
}

TEST(StartProgram, StatedNoneAndDisabledDialogsAreEmptyOperations)
{
    const ModelServices none = ModelServices::WithoutDialogs();
    for (const auto& variant : {Authoring(), Player()}) {
        // The player states nothing: its dialogs are never opened.
        testsupport::ScopedProgram program(variant);
        // The authoring variant has to pass the stated none; an empty ModelServices would stop it,
        // as tested above.
        StartProgram(variant, common::ProgramServices(), variant.dialogsEnabled ? none : ModelServices());
        classGradient gradient;
        gradient.Initialize();
        gradient.ShowDialog();
        EXPECT_FALSE(gradient.Modified());
        classMxObjImage image;
        image.ShowDialog();
        EXPECT_FALSE(image.Modified());
    }
}

TEST(StartProgram, TheModelsOwnKindsUnlessTheProgramGivesOthers)
{
    testsupport::ScopedModelProgram program;
    // The cast gives null for a missing window as well as for another class, so a non-null result
    // settles both.
    EXPECT_NE(std::dynamic_pointer_cast<classMxWinText>(classMxWindow::NewOfKind(7)), nullptr);
    EXPECT_EQ(classMxWindow::NewOfKind(8), nullptr);
    modeltest::InstallFakeWindowKinds();
    EXPECT_NE(std::dynamic_pointer_cast<modeltest::FakeWindow>(classMxWindow::NewOfKind(7)), nullptr);
    {
        // A program of its own has the model's kinds again.
        testsupport::ScopedModelProgram other;
        EXPECT_NE(std::dynamic_pointer_cast<classMxWinText>(classMxWindow::NewOfKind(7)), nullptr);
    }
}
