// Starting a program: its context with variant, services, singletons and
// stop request; and the stop when library code runs with no program.
#include "common/AppContext.h"
#include "common/EditorServices.h"
#include "common/classAppEnvirom.h"

#include "platform/core/StopRequest.h"
#include "tests/support/ScopedProgram.h"

#include <gtest/gtest.h>

using namespace common;

namespace {

struct Navigator
{
    int node = 0;
};

struct Grid : NullControlMoveGrid
{
    void setGridX(qint16) override {}
    void setGridY(qint16) override {}
    void setGridOn(bool) override {}
};

} // namespace

TEST(Program, StartInstallsItsVariantServicesAndStopRequest)
{
    AppContext::Variant player;
    player.programName = QStringLiteral("OrvPlayer");
    player.iniSection = QStringLiteral("Player");
    player.version = 2;
    player.dialogsEnabled = false;
    auto editor = std::make_shared<NullEditorServices>();
    auto grid = std::make_shared<Grid>();
    testsupport::ScopedProgram program(player, ProgramServices{editor, grid});

    EXPECT_EQ(&App(), &program.context());
    EXPECT_EQ(App().variant().iniSection, QStringLiteral("Player"));
    EXPECT_FALSE(App().variant().dialogsEnabled);
    EXPECT_EQ(&Editor(), editor.get());
    EXPECT_EQ(App().Services().controlMoveGrid, grid);
    EXPECT_EQ(platform::StopRequest::Current(), App().Stop());
    App().Set(std::make_shared<Navigator>(Navigator{7}));
    App().setPlayMode(true);

    {
        // A program of its own: nothing of the outer one shows through.
        testsupport::ScopedProgram authoring;
        EXPECT_EQ(App().variant().programName, QStringLiteral("Orvanto"));
        EXPECT_EQ(App().Get<Navigator>(), nullptr);
        EXPECT_FALSE(App().PlayMode());
        EXPECT_NE(&Editor(), editor.get()); // the neutral editor
        EXPECT_EQ(App().Services().controlMoveGrid, nullptr);
        EXPECT_NE(platform::StopRequest::Current(), program.context().Stop());
    }

    // The outer program comes back whole.
    ASSERT_NE(App().Get<Navigator>(), nullptr);
    EXPECT_EQ(App().Get<Navigator>()->node, 7);
    EXPECT_TRUE(App().PlayMode());
    EXPECT_EQ(platform::StopRequest::Current(), App().Stop());
}

TEST(ProgramDeathTest, LibraryCodeWithoutAProgramStopsAndSaysWhatIsMissing)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(App(), "no program context: a program calls StartProgram at start-up");
    // A dialog-opening member stops before any dialog, naming the start-up.
    EXPECT_DEATH(classAppEnvirom().ShowDialog(), "no program context");
}
