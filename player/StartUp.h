#pragma once

#include "common/AppContext.h"

#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// The start of the player: its variant of the shared code, its command line,
// StartUp.Main with the loading window, and the opening of the start
// document, which brings the document full-screen or ends the program.
namespace player::StartUp {

// How the player differs from the authoring program, stated once: program
// "OrvPlayer" in the authoring program's section "Orvanto", version 2,
// without editing dialogs (the small input dialog stays: it asks for
// passwords), the error log emptied at every start, its installation
// folder taken from section "Player" when the player lies there, no warning
// about the installation folder, documents loaded without progress,
// player-only documents accepted, sound errors not logged, and a stage that
// reports no progress.
common::AppContext::Variant ProgramVariant();

// The arguments of the process joined back into the one command line, as
// they were written (quotes kept).
QString JoinArguments(const QStringList& arguments);

// The document named by the command line, as the program takes it on entry:
// a host path becomes a suite path and a relative one is made absolute
// against the current folder; a suite path with a drive stays as written.
// "" stays "".
QString ReadCommandLine(const QString& line);

// The stage's place on the screen in pixels: the document's resolution
// centred on the screen; a document larger than the screen is cut evenly
// at both sides.
QPoint StageOrigin(QSize screenPixels, QSize documentPixels);

// Shows the loading window (loading it when needed), lets events run and
// sets its bar to the percentage; at 100 the window goes. Within the start,
// the window comes only once the start has lasted a quarter of a second: a
// quicker start shows its document without it.
void ShowLoadProgress(qint16 percent);
// How long a start runs before its loading window comes; negative gives the
// program's own quarter of a second back.
void SetLoadingWindowDelayForTests(qint64 milliseconds);
// How long after the jump to node 1 the hidden main window comes when the
// stage has not painted; negative gives the program's own second back.
void SetMainFormLatestForTests(int milliseconds);

// Opens the document named by the command line (or chosen in the file
// dialog when the line is empty) and plays it from node 1. A refusal ends
// the program; any other error passes to the caller.
void LoadStartDocument(const QString& commandLine);

// The start-up: singletons, identity, settings, the hidden main and stage
// forms, the player window, then the start document. Errors of the steps are
// logged under their checkpoint; an error in opening the document ends the
// program with a non-zero code.
void Main(const QString& commandLine);

} // namespace player::StartUp
