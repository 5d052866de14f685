#pragma once

// A timeline of a program's start for those who make it faster: when the
// environment sets BREVANO_START_TRACE (to anything but "0"), each mark
// writes one line to the standard error,
//     start <ms since the process began> <+ms since the previous mark>
//           cpu <ms of CPU time of the process> <+ms since the previous mark>
//           faults <pages first touched> <+since the previous mark> <what>
// and otherwise costs one test of a flag. On a busy machine the CPU times
// say more than the times of the clock; each page first touched costs a
// fault, which on a virtual machine is dear, so the count of faults tells
// fresh memory and code that a start could do without. The process's beginning is taken
// from the kernel's start time of the process, so the first mark also shows
// what the loader did before main.
namespace platform {

void StartMark(const char* what);

// Whether the marks are written.
bool StartTracing();

} // namespace platform
