// The fonts made ready on a thread of their own while a program starts.
#include "platform/ui/FontSetup.h"

#include <QFontDatabase>
#include <QStringList>

#include <chrono>
#include <future>
#include <gtest/gtest.h>

// A start that stops waiting before it said that the application stands
// (a test's window, a start cut short) is not held up by the thread, and the
// fonts work after it.
TEST(FontSetup, WaitingEndsAlsoWhenTheApplicationWasNeverSaidToStand)
{
    platform::BeginFontSetup();
    auto waited = std::async(std::launch::async, [] { platform::FinishFontSetup(); });
    ASSERT_EQ(waited.wait_for(std::chrono::seconds(60)), std::future_status::ready);
    EXPECT_FALSE(QFontDatabase::families().isEmpty());
    platform::ContinueFontSetup(); // too late: nothing more happens
    platform::FinishFontSetup();
}
