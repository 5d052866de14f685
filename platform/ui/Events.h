#pragma once

// Letting pending events run, and waits that keep the program responsive.
//
// Waits and re-entry. A wait lets every kind of event run, so code may start
// inside it: a click that starts a movement during an effect's pause, a
// timer that opens a dialog. Every wait of the suite follows these rules:
// DoEvents, WaitMilliseconds and WaitUntil here, the transition player's
// steps and the movements' paces, which are built on them.
// - Waits nest like calls. A run started inside a wait runs to its end
//   before the wait around it returns; nothing unwinds an inner run early.
//   An outer wait's end is a moment on the monotonic clock, so when control
//   comes back to it after that moment it returns at once, and a paced run
//   then skips to the step that is due instead of stretching its time.
// - A stop request reaches every run in progress, inner and outer: each run
//   holds the StopToken it took when it started and looks at it whenever a
//   wait returns, so the user's request ends the run inside the wait and the
//   one around it.
// - Nested QEventLoops are only ever local to one wait (or to a modal dialog,
//   see ModalRunner.h); no code quits a loop it did not start.
// - After any wait, code touches only the widgets it holds in a QPointer and
//   ends quietly when one is gone; a control never starts a run again while
//   its own run is under way (FxControl's effect guard).
// - Once the program is quitting (the shut-down started), every wait returns
//   at once and DoEvents lets no more input of the user run, so that code
//   waiting below the shut-down unwinds instead of going on with its work.
namespace platform {

class StopToken;

// Lets every pending event run once (the old platform's "let the event loop
// run"). Code that touches widgets after it holds them in a QPointer.
void DoEvents();

// Waits the given milliseconds on the monotonic clock while events run.
// Returns early once the token reports a stop, or the caller's own cancel
// flag (a control that was hidden meanwhile) is set.
void WaitMilliseconds(int milliseconds, const StopToken* stop = nullptr, const bool* cancel = nullptr);
void WaitMilliseconds(int milliseconds, const bool* cancel);

// The same until the monotonic clock (MonotonicMilliseconds) reaches due.
void WaitUntil(double dueMilliseconds, const StopToken* stop = nullptr, const bool* cancel = nullptr);

// The program is ending: set once by the shut-down, never cleared by the
// program itself (tests clear it between cases).
bool Quitting();
void setQuitting(bool quitting);
// The shut-down's own pause: waits the milliseconds while events other than
// the user's input run, even while quitting.
void ShutDownPause(int milliseconds);

} // namespace platform
