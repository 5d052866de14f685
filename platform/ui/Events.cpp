#include "platform/ui/Events.h"

#include "platform/core/Clock.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

namespace platform {

void DoEvents()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void WaitMilliseconds(int milliseconds, const bool* stopFlag)
{
    const qint64 end = MonotonicMilliseconds() + qMax(0, milliseconds);
    DoEvents();
    // A local loop sleeps until an event or the next check comes, instead of
    // spinning; the check looks at the clock and at the stop flag.
    QEventLoop loop;
    QTimer check;
    check.setTimerType(Qt::PreciseTimer);
    auto done = [&] { return (stopFlag && *stopFlag) || MonotonicMilliseconds() >= end; };
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
        else
            check.start(int(qMin<qint64>(10, end - MonotonicMilliseconds())));
    });
    if (done())
        return;
    check.start(int(qMin<qint64>(10, end - MonotonicMilliseconds())));
    loop.exec();
}

} // namespace platform
