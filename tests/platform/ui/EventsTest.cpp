// Letting events run, and waits on the monotonic clock.
#include "platform/core/Clock.h"
#include "platform/ui/Events.h"

#include <QCoreApplication>
#include <QTimer>
#include <gtest/gtest.h>

using namespace platform;

TEST(Events, DoEventsRunsWhatIsPending)
{
    bool ran = false;
    QMetaObject::invokeMethod(QCoreApplication::instance(), [&] { ran = true; }, Qt::QueuedConnection);
    DoEvents();
    EXPECT_TRUE(ran);
}

TEST(Events, WaitLastsItsTimeWhileTimersFire)
{
    bool fired = false;
    QTimer::singleShot(10, [&] { fired = true; });
    const qint64 start = MonotonicMilliseconds();
    WaitMilliseconds(60);
    const qint64 elapsed = MonotonicMilliseconds() - start;
    EXPECT_GE(elapsed, 60);
    EXPECT_LT(elapsed, 1000);
    EXPECT_TRUE(fired);
}

TEST(Events, StopFlagEndsAWaitEarly)
{
    bool stop = false;
    QTimer::singleShot(20, [&] { stop = true; });
    const qint64 start = MonotonicMilliseconds();
    WaitMilliseconds(10000, &stop);
    EXPECT_LT(MonotonicMilliseconds() - start, 2000);
    WaitMilliseconds(10000, &stop); // already set: returns at once
    EXPECT_LT(MonotonicMilliseconds() - start, 2000);
}
