#pragma once

#include <QtGlobal>

// Time for waits and paced effects. Waits measure with a monotonic clock so
// that nothing breaks at midnight or when the wall clock is set.
namespace platform {

// Seconds since the first call in this process, monotonic.
double MonotonicSeconds();

// Milliseconds since the first call in this process, monotonic.
qint64 MonotonicMilliseconds();

// Seconds since midnight of the wall clock: what the programs show or store
// as a time of day. Never use it to measure a wait.
double SecondsSinceMidnight();

} // namespace platform
