#pragma once

// The screen's mouse pointer: one global state that code sets and changes,
// not a stack, because callers set the busy pointer in one place and the
// arrow in another. The numbers are the ones stored by the programs.
namespace platform {

enum class MousePointer { Default = 0, Arrow = 1, Hourglass = 11 };

void SetScreenPointer(MousePointer pointer);
MousePointer ScreenPointer();

} // namespace platform
