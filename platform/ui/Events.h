#pragma once

// Letting pending events run, and waits that keep the program responsive.
namespace platform {

// Lets every pending event run once (the old platform's "let the event loop
// run"). Code that touches widgets after it holds them in a QPointer.
void DoEvents();

// Waits the given milliseconds on the monotonic clock while events run.
// Returns early when stopFlag becomes true.
void WaitMilliseconds(int milliseconds, const bool* stopFlag = nullptr);

} // namespace platform
