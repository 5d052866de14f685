/*
 * Measures elapsed time from one shared timer, started by whichever monotonic function is called
 * first, so both count from the same zero; the time of day comes from the wall clock instead.
 */
#include "platform/core/Clock.h"

#include <QElapsedTimer>
#include <QTime>

namespace platform {

namespace {
QElapsedTimer& Started()
{
    static QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return timer;
}
} // namespace

double MonotonicSeconds()
{
    return Started().nsecsElapsed() / 1e9;
}

qint64 MonotonicMilliseconds()
{
    return Started().elapsed();
}

double SecondsSinceMidnight()
{
    return QTime::currentTime().msecsSinceStartOfDay() / 1000.0;
}

} // namespace platform
