#pragma once

// The system's fonts made ready on a thread of its own while a program
// starts. Reading the font configuration (its files, the font caches) and
// filling Qt's font database from it are the largest pieces of a start, and
// the first text a program measures or draws waits for them; begun first
// thing in main, they go on while the application, its services and its
// first windows are made.
//
// Reading the configuration twice at once is safe (the library keeps one of
// the two results), only wasteful; the font database is safe to use from
// any thread. So a program waits with FinishFontSetup before it first
// measures or draws text.
namespace platform {

// Starts reading the font configuration, before the application is made.
// Once per process; later calls do nothing.
void BeginFontSetup();

// The application stands: the same thread goes on to fill Qt's font
// database. Without it, the thread ends after the configuration.
void ContinueFontSetup();

// Waits until what was begun is done; returns at once when nothing was
// begun or it is done. Call it while the application still stands.
void FinishFontSetup();

} // namespace platform
