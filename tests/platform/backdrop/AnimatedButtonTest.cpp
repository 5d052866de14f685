/*
 * Checks that an animated button steps through its frames in time and stops when it should, and
 * that its place and size are given in twips but applied in pixels.
 */
#include "platform/backdrop/AnimatedButton.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <gtest/gtest.h>

namespace {

QImage Filled(QColor color)
{
    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

} // namespace

TEST(AnimatedButton, RunsItsFramesWhileRunningAndEnabled)
{
    platform::backdrop::AnimatedButton button;
    button.SetMember(platform::backdrop::AnimatedButton::FrameCount, 3);
    for (int i = 0; i < 3; ++i)
        button.setFrameImage(i, Filled(Qt::red));
    button.SetMember(platform::backdrop::AnimatedButton::Speed, 1);
    button.SetMember(platform::backdrop::AnimatedButton::Repeat, false);
    EXPECT_EQ(button.CurrentFrameValue(), 0);

    button.SetMember(platform::backdrop::AnimatedButton::Running, true);
    QElapsedTimer clock;
    clock.start();
    // No event loop runs in a test, so timers fire only while events are processed here. The limit
    // of 2000 ms keeps a stuck animation from hanging the test.
    while (button.CurrentFrameValue() < 2 && clock.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    EXPECT_EQ(button.CurrentFrameValue(), 2); // stops at the last frame without repeat

    button.SetMember(platform::backdrop::AnimatedButton::CurrentFrame, 0);
    button.setAnimEnabled(false);
    clock.restart();
    // Events are processed for 30 ms so that a step would have its chance to happen.
    while (clock.elapsed() < 30)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    EXPECT_EQ(button.CurrentFrameValue(), 0);
}

TEST(AnimatedButton, PlacesAndSizesAreTwips)
{
    platform::backdrop::AnimatedButton button;
    // 15 twips make a pixel: 300 and 150 become 20 and 10, 600 by 450 becomes 40 by 30.
    button.Move(300, 150);
    button.setWidth(600);
    button.setHeight(450);
    EXPECT_EQ(button.pos(), QPoint(20, 10));
    EXPECT_EQ(button.size(), QSize(40, 30));
    EXPECT_EQ(button.Left(), 300);
    EXPECT_EQ(button.Height(), 450);
    button.SetMember(platform::backdrop::AnimatedButton::TransparentMode, 1);
    EXPECT_EQ(button.GetMember(platform::backdrop::AnimatedButton::TransparentMode).toInt(), 1);
}
