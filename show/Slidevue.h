#pragma once

#include "common/AppContext.h"

#include <QString>

// The stand-alone presentation player that package shortcuts and the
// ".shw" association start: the slide-show program's presentation run from
// the command line, without its main window. It reads slides protected for
// the player, which the editor refuses.
namespace show::Slidevue {

// Exit codes: the presentation played (or the open dialog was cancelled),
// or the file could not be played.
constexpr int kPlayed = 0;
constexpr int kNotPlayed = 1;

// The program's variant: the slide-show program's, under its own name.
common::AppContext::Variant ProgramVariant();

// Starts the program's context; gives it.
common::AppContext& StartProgram();

// Plays the presentation the command line names (the whole line is one
// path; a host path becomes a suite path); with none, asks for one with the
// open dialog. A missing, unreadable or other kind of file is told. Gives
// the program's exit code.
int Main(const QString& commandLine);

} // namespace show::Slidevue
