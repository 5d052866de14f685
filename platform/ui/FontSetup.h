#pragma once

// The system's font configuration read on a thread of its own while a
// program starts. Reading it (the configuration files, the font caches) is
// the largest single piece of a start, and the first text a program draws
// waits for it; begun first thing in main, it goes on while the application,
// its services and its first windows are made.
//
// Reading it twice at once is safe (the library keeps one of the two
// results), only wasteful: so a program waits for it, with
// FinishFontSetup, before it first measures or draws text.
namespace platform {

// Starts the reading. Once per process; later calls do nothing.
void BeginFontSetup();

// Waits until the reading begun is done; returns at once when none was begun
// or it is done.
void FinishFontSetup();

} // namespace platform
