// Letting events run, and waits on the monotonic clock.
#include "platform/core/Clock.h"
#include "platform/core/StopRequest.h"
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

TEST(Events, AStopRequestOrTheCallersCancelEndsAWaitEarly)
{
    const StopToken token;
    QTimer::singleShot(20, [] { StopRequest::Current()->Request(); });
    const qint64 start = MonotonicMilliseconds();
    WaitMilliseconds(10000, &token);
    EXPECT_LT(MonotonicMilliseconds() - start, 2000);
    WaitMilliseconds(10000, &token); // already stopped: returns at once
    EXPECT_LT(MonotonicMilliseconds() - start, 2000);

    bool cancel = false;
    QTimer::singleShot(20, [&] { cancel = true; });
    WaitMilliseconds(10000, &cancel);
    EXPECT_LT(MonotonicMilliseconds() - start, 4000);
}

TEST(Events, AWaitStartedInsideAnotherEndsBothWhenTheStopComes)
{
    // The outer run's wait lets a timer start an inner run with a wait of its
    // own; the request made during the inner wait ends it, and the outer wait
    // returns as soon as control is back, without waiting out its time.
    const StopToken outer;
    bool innerStopped = false;
    QTimer::singleShot(10, [&] {
        const StopToken inner;
        QTimer::singleShot(10, [] { StopRequest::Current()->Request(); });
        WaitMilliseconds(10000, &inner);
        innerStopped = inner.Stopped();
    });
    const qint64 start = MonotonicMilliseconds();
    WaitMilliseconds(10000, &outer);
    EXPECT_TRUE(innerStopped);
    EXPECT_TRUE(outer.Stopped());
    EXPECT_LT(MonotonicMilliseconds() - start, 2000);
}

TEST(Events, AnOuterWaitWhoseTimeRanOutDuringAnInnerOneReturnsAtOnce)
{
    qint64 innerEnded = 0;
    QTimer::singleShot(5, [&] {
        WaitMilliseconds(100);
        innerEnded = MonotonicMilliseconds();
    });
    WaitMilliseconds(20);
    ASSERT_GT(innerEnded, 0);
    EXPECT_LT(MonotonicMilliseconds() - innerEnded, 50);
}

TEST(StopRequest, ReachesTheRunsInProgressOnly)
{
    auto request = std::make_shared<StopRequest>();
    StopRequest::Install(request);
    const StopToken before;
    request->Request();
    const StopToken after;
    EXPECT_TRUE(before.Stopped());
    EXPECT_FALSE(after.Stopped()); // a stop asked for earlier is not this run's
    StopRequest::Install(nullptr);
    EXPECT_NE(StopRequest::Current(), request);
    EXPECT_FALSE(StopToken().Stopped());
}
