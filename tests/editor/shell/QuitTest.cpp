/*
 * Checks that quitting runs its closing steps once and in order, passes on the exit code and ends
 * waits already in progress. The tests compare the steps and codes gathered in log and exits, and
 * measure elapsed time with the monotonic clock.
 */
#include "tests/editor/shell/ShellTestSupport.h"

#include "editor/shell/Global.h"
#include "editor/shell/frmMain.h"

#include "runtime/frmBuilder.h"

#include "common/UtilityDialogs.h"
#include "platform/core/Clock.h"
#include "platform/ui/Events.h"
#include "platform/ui/ScreenPointer.h"

#include <QTimer>

namespace {

using shelltest::ShellTest;

class Quit : public ShellTest
{
};

TEST_F(Quit, ThePlayerEndsInTheOrderOfItsSteps)
{
    editor::frmMain& main = editor::MainForm();
    runtime::frmBuilder& stage = runtime::Builder();
    QWidget host;
    stage.show();
    // The container is lent to another widget, so quitting must bring it back to the stage, as the
    // parent check below shows.
    stage.LendContainer(&host, QPoint(10, 10));
    platform::SetScreenPointer(platform::MousePointer::Hourglass);
    editor::Global::setExitCode(0);

    const qint64 start = platform::MonotonicMilliseconds();
    editor::Global::QuitApplication();
    const qint64 took = platform::MonotonicMilliseconds() - start;

    EXPECT_EQ(log, (QStringList{QStringLiteral("ShowEndScreen \"\" 1"), QStringLiteral("Speech.Unload"),
                                QStringLiteral("PlayerWindow.Unload")}));
    EXPECT_EQ(exits, std::vector<int>{0});
    // The end picture stays a second, even though every other wait is over.
    EXPECT_GE(took, 950);
    EXPECT_LT(took, 5000);
    EXPECT_TRUE(platform::Quitting());
    EXPECT_EQ(stage.picContainer->parentWidget(), &stage);
    EXPECT_FALSE(stage.isVisible());
    EXPECT_FALSE(main.isVisible());
    EXPECT_EQ(platform::ScreenPointer(), platform::MousePointer::Default);
    EXPECT_TRUE(Prompts().Asked().empty());
}

TEST_F(Quit, ASecondCallReturnsAtOnceAndTheRefusedStartEndsWithItsCode)
{
    editor::Global::setExitCode(3);
    editor::Global::QuitApplication();
    // Kept to show that the second call adds no step; the single entry in exits shows that it does
    // not exit again.
    const QStringList first = log;
    const qint64 start = platform::MonotonicMilliseconds();
    editor::Global::QuitApplication();
    EXPECT_LT(platform::MonotonicMilliseconds() - start, 200);
    EXPECT_EQ(log, first);
    EXPECT_EQ(exits, std::vector<int>{3});
}

TEST_F(Quit, AQuitInsideAWaitEndsTheWaitsAroundIt)
{
    // The end comes from a timer while code below waits, as the end screen's
    // countdown does while a link pauses.
    QTimer::singleShot(10, [] { editor::Global::QuitApplication(); });
    const qint64 start = platform::MonotonicMilliseconds();
    // The waits ask for 30 seconds each, yet all must end within 10. The timer cuts the first one
    // short, and the later ones must return without waiting.
    platform::WaitMilliseconds(30000);
    common::Utility::WaitSeconds(30);
    const double clock = common::Utility::WaitClock();
    EXPECT_TRUE(common::Utility::WaitSeconds(30, clock));
    EXPECT_LT(platform::MonotonicMilliseconds() - start, 10000);
    EXPECT_EQ(exits.size(), 1u);
}

TEST_F(Quit, ClosingTheHiddenMainWindowEndsThePlayer)
{
    editor::MainForm().close();
    EXPECT_EQ(exits, std::vector<int>{0});
}

} // namespace
