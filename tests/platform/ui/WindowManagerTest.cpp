// A window brought forward from an icon comes back as the user left it,
// also when the window manager no longer says it was maximised.
#include "platform/ui/WindowManager.h"

#include <QApplication>
#include <QWidget>
#include <gtest/gtest.h>

TEST(WindowManagerTest, AnIconComesBackMaximisedWhenItsWatchSaysItWas)
{
    for (const bool wasMaximised : {true, false}) {
        SCOPED_TRACE(wasMaximised ? "was maximised" : "was in its place");
        QWidget window;
        window.setProperty(platform::kRestoresMaximizedProperty, wasMaximised);
        window.show();
        // An icon of which the window manager tells nothing else.
        window.setWindowState(Qt::WindowMinimized);
        ASSERT_TRUE(window.isMinimized());
        platform::BringForward(window);
        EXPECT_FALSE(window.isMinimized());
        EXPECT_EQ(window.isMaximized(), wasMaximised);
    }
}
