#pragma once

#include <QString>

class QWidget;

// A trace of the windows a program shows, for the tests that drive a whole
// program on a screen from outside, as an accessibility reader would. When
// the environment names a file in BREVANO_SCREEN_TRACE, every top-level
// window that shows, moves, changes or hides writes one JSON line there:
//
//   {"event":"show","id":"…","title":"…","class":"…","name":"…","modal":true,
//    "rect":[x,y,w,h],"texts":["…"],
//    "buttons":[{"text":"Sì","rect":[x,y,w,h],"enabled":true}, …],
//    "fields":[{"name":"…","text":"…","rect":[…]}, …]}
//
// An item whose text does not fit its control, as the program's own fonts
// measure it, carries "cut":true; a text box whose line is longer than its
// room (so that its text scrolls) carries "scrolls":true; a dialog or a
// tool window whose title the window manager cannot write whole (TitleWidth,
// platform/ui/DialogFrame.h) carries "titleCut":true. Rectangles are in
// screen pixels. "update" repeats a shown window's line
// after it moved, was resized or changed a text; "hide" gives only its id
// and title. Without the variable nothing is installed and nothing written.
namespace platform::screentrace {

// Starts the trace when BREVANO_SCREEN_TRACE names a file; the real prompt
// service runs it as the application starts, so every program with windows
// has it.
void InstallFromEnvironment();

// Whether this process traces its windows.
bool Active();

// The line a window would write now (without its event), for tests.
QString Describe(const QWidget& window);

} // namespace platform::screentrace
