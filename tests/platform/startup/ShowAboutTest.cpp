// The About command of the editing programs.
#include "platform/startup/ScriptedStartupPanel.h"

#include "platform/ui/Events.h"

#include <QScopeGuard>

#include <gtest/gtest.h>

using namespace platform::startup;

// The programs' About shows the splash and hides it after the wait, passing
// over a failing call; a panel gone during the wait is not called again.
TEST(ShowAbout, ShowsAndHidesTheSplashWhateverFails)
{
    // A program that is ending waits no more: the three seconds pass at once.
    platform::setQuitting(true);
    const auto resume = qScopeGuard([] { platform::setQuitting(false); });

    ScriptedStartupPanel panel;
    ShowAbout(panel);
    EXPECT_EQ(panel.Calls(), QStringList({"ShowSplash", "HideSplash"}));
    EXPECT_FALSE(panel.SplashVisible());

    for (const char* failing : {"ShowSplash", "HideSplash"}) {
        SCOPED_TRACE(failing);
        ScriptedStartupPanel failed;
        failed.FailOn(QLatin1String(failing));
        EXPECT_NO_THROW(ShowAbout(failed));
        EXPECT_EQ(failed.Calls(), QStringList({"ShowSplash", "HideSplash"}));
    }

    ScriptedStartupPanel dropped;
    int lookups = 0;
    ShowAbout([&]() -> StartupPanel* { return lookups++ == 0 ? &dropped : nullptr; });
    EXPECT_EQ(lookups, 2);
    EXPECT_EQ(dropped.Calls(), QStringList({"ShowSplash"}));

    lookups = 0;
    ShowAbout([&]() -> StartupPanel* {
        ++lookups;
        return nullptr;
    });
    EXPECT_EQ(lookups, 1);
}
