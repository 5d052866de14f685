// The scripted start-up component that program tests start programs with.
#include "platform/startup/ScriptedStartupPanel.h"

#include "platform/core/Error.h"

#include <gtest/gtest.h>

using namespace platform;
using namespace platform::startup;

TEST(ScriptedStartupPanel, RecordsTheCallsAndFailsWhereTold)
{
    ScriptedStartupPanel panel(QStringLiteral("C:\\Lavori\\demo.ovd"));
    // A call told to fail is still recorded, then throws Error without taking effect, so
    // SetIniFile appears in the list at the end while IniFile stays empty.
    panel.FailOn(QStringLiteral("SetIniFile"));
    panel.SplashCaption(QStringLiteral("5.0 Orvanto"));
    EXPECT_THROW(panel.SetIniFile(QStringLiteral("brevano.ini")), Error);
    panel.SetIniSection(QStringLiteral("Orvanto"));
    panel.ShowSplash();
    EXPECT_TRUE(panel.SplashVisible());
    panel.HideSplash();
    EXPECT_EQ(panel.StartChoice(), QStringLiteral("-1")); // no dialog yet
    panel.ShowStartDialog();
    // Once the dialog has been shown, the choice is the path given to the constructor instead of
    // -1.
    EXPECT_EQ(panel.StartChoice(), QStringLiteral("C:\\Lavori\\demo.ovd"));
    panel.AddRecentFile(QStringLiteral("C:\\Lavori\\demo.ovd"));
    panel.FinishStartup();

    EXPECT_EQ(panel.IniFile(), QString()); // the failed call changed nothing
    EXPECT_FALSE(panel.SplashVisible());
    EXPECT_EQ(panel.StartChoiceReads(), 2);
    // The calls stand in the order made, arguments in brackets, with StartChoice listed for both
    // reads. FailOn and the queries SplashVisible, IniFile and StartChoiceReads leave no entry.
    EXPECT_EQ(panel.Calls(), QStringList({"SplashCaption(5.0 Orvanto)", "SetIniFile(brevano.ini)",
                                          "SetIniSection(Orvanto)", "ShowSplash", "HideSplash", "StartChoice",
                                          "ShowStartDialog", "StartChoice", "AddRecentFile(C:\\Lavori\\demo.ovd)",
                                          "FinishStartup"}));
}
