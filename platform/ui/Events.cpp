/*
 * Runs pending events and builds waits on the monotonic clock around them. The public waits turn
 * their arguments into one due moment and hand it to a shared local routine, which ends at that
 * moment, at a stop, at the cancel flag or, except in the shut-down's pause, once g_quitting is
 * set.
 */
#include "platform/ui/Events.h"

#include "platform/core/Clock.h"
#include "platform/core/StopRequest.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <cmath>

namespace platform {

namespace {

bool g_quitting = false;

void Wait(double dueMilliseconds, const StopToken* stop, const bool* cancel, bool evenWhenQuitting);

} // namespace

bool Quitting()
{
    return g_quitting;
}

void setQuitting(bool quitting)
{
    g_quitting = quitting;
}

void DoEvents()
{
    QCoreApplication::processEvents(g_quitting ? QEventLoop::ExcludeUserInputEvents : QEventLoop::AllEvents);
}

void WaitMilliseconds(int milliseconds, const StopToken* stop, const bool* cancel)
{
    WaitUntil(double(MonotonicMilliseconds() + qMax(0, milliseconds)), stop, cancel);
}

void WaitMilliseconds(int milliseconds, const bool* cancel)
{
    WaitMilliseconds(milliseconds, nullptr, cancel);
}

void WaitUntil(double dueMilliseconds, const StopToken* stop, const bool* cancel)
{
    Wait(dueMilliseconds, stop, cancel, false);
}

void ShutDownPause(int milliseconds)
{
    Wait(double(MonotonicMilliseconds() + qMax(0, milliseconds)), nullptr, nullptr, true);
}

namespace {

void Wait(double dueMilliseconds, const StopToken* stop, const bool* cancel, bool evenWhenQuitting)
{
    // Asked again at each look, so a stop, a flag or a quitting set by an event that ran meanwhile
    // is seen; stop and cancel may be null.
    const auto done = [&] {
        return (g_quitting && !evenWhenQuitting) || (stop && stop->Stopped()) || (cancel && *cancel)
               || double(MonotonicMilliseconds()) >= dueMilliseconds;
    };
    DoEvents();
    if (done())
        return;
    // A local loop sleeps until an event or the next look comes, instead of
    // spinning; each look checks the clock, the stop and the cancel flag.
    QEventLoop loop;
    QTimer look;
    look.setTimerType(Qt::PreciseTimer);
    look.setSingleShot(true);
    const auto next = [&] {
        const double left = dueMilliseconds - double(MonotonicMilliseconds());
        // Rounded up and held between 1 and 10: 3.2 ms left gives 4, 250 gives 10. The upper limit
        // bounds how late a flag is noticed, the lower one keeps the timer from spinning at 0.
        look.start(std::clamp(int(std::ceil(left)), 1, 10));
    };
    QObject::connect(&look, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
        else
            next();
    });
    next();
    loop.exec(g_quitting ? QEventLoop::ExcludeUserInputEvents : QEventLoop::AllEvents);
}

} // namespace

} // namespace platform
