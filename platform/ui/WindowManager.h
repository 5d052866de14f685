#pragma once

class QWidget;

// What the desktop's window manager does for the programs' windows, and what
// a program does itself where none runs (a bare X server, a kiosk).
namespace platform {

// Whether a window manager runs on the program's X screen: a window named
// by the root window's _NET_SUPPORTING_WM_CHECK names itself the same way.
// On other platforms the platform places and maximises windows itself: true.
bool HasWindowManager();

// Maximises a top-level window; where no window manager runs to do it, the
// window takes the screen's available area itself.
void ShowMaximized(QWidget& window);

// Sets a top-level window aside as an icon, as the window manager's own
// button does: a maximised window stays maximised underneath, so that it
// comes back so and no watch of its states sees it unmaximised on the way
// (the toolkit's own minimising unmaximises it first and maximises it again).
void SetAside(QWidget& window);

// Lets events run until the window manager shows a top-level window just
// shown (mapped in the state it was given, maximised as asked), for a moment
// at most: a prompt that comes at once, at the program's start, then stands
// centred over the window as the user sees it, not over the window's place
// before the window manager took it.
void WaitUntilShown(QWidget& window);

// Brings a top-level window to the front with the keyboard focus, as the
// user left it: one set aside as an icon comes back maximised when it was.
void BringForward(QWidget& window);

// The property of a top-level window that says whether it comes back
// maximised from an icon, kept by whoever watches its states: the window
// manager may no longer say so while the window is an icon.
inline constexpr char kRestoresMaximizedProperty[] = "brevanoRestoresMaximized";

} // namespace platform
