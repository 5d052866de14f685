#pragma once

// How long a test waits for an event before it counts it as never coming:
// far beyond what a loaded machine, a fresh home folder (whose media caches
// are built at the first video) or a sanitizer build needs, so that only a
// broken run reaches it. A wait that succeeds returns as soon as its event
// comes.
namespace testsupport {

constexpr int kEventWaitMilliseconds = 30000;

} // namespace testsupport
