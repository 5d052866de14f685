#pragma once

// The suite-wide stop flag: the space bar sets it while a document plays;
// movements clear it when they start, and every running effect and movement
// stops early when it finds it set.
namespace platform::fx {

bool& StopFlag();

} // namespace platform::fx
