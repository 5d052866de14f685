#include "platform/core/StartTrace.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <sys/resource.h>
#include <unistd.h>

namespace platform {

namespace {

double NowMs(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// Milliseconds between the boot and the start of this process, from the
// 22nd field of /proc/self/stat (clock ticks); negative when unknown.
double ProcessStartMs()
{
    std::FILE* stat = std::fopen("/proc/self/stat", "r");
    if (!stat)
        return -1;
    char buffer[1024] = {};
    const size_t read = std::fread(buffer, 1, sizeof buffer - 1, stat);
    std::fclose(stat);
    buffer[read] = 0;
    // The command's name may hold spaces: fields are counted after its ')'.
    const char* field = std::strrchr(buffer, ')');
    if (!field)
        return -1;
    for (int i = 2; i < 22 && field; ++i)
        field = std::strchr(field + 1, ' ');
    if (!field)
        return -1;
    const double ticks = std::strtod(field + 1, nullptr);
    return ticks * 1e3 / double(sysconf(_SC_CLK_TCK));
}

struct Trace
{
    bool on = false;
    double begun = 0;    // on the boot clock
    double previous = 0; // ms since the process began
    double previousCpu = 0; // ms of CPU time of the process's threads
    long previousFaults = 0; // pages the process touched first
};

Trace& State()
{
    static Trace trace = [] {
        Trace made;
        const char* value = std::getenv("BREVANO_START_TRACE");
        made.on = value && *value && std::strcmp(value, "0") != 0;
        if (made.on) {
            const double start = ProcessStartMs();
            made.begun = start >= 0 ? start : NowMs(CLOCK_BOOTTIME);
        }
        return made;
    }();
    return trace;
}

} // namespace

bool StartTracing()
{
    return State().on;
}

void StartMark(const char* what)
{
    Trace& trace = State();
    if (!trace.on)
        return;
    const double now = NowMs(CLOCK_BOOTTIME) - trace.begun;
    const double cpu = NowMs(CLOCK_PROCESS_CPUTIME_ID);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const long faults = usage.ru_minflt + usage.ru_majflt;
    std::fprintf(stderr, "start %8.1f %+7.1f cpu %8.1f %+7.1f faults %5ld %+5ld %s\n", now, now - trace.previous, cpu,
                 cpu - trace.previousCpu, faults, faults - trace.previousFaults, what);
    trace.previous = now;
    trace.previousCpu = cpu;
    trace.previousFaults = faults;
}

} // namespace platform
