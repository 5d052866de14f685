#pragma once

#include "common/AppContext.h"

#include "runtime/RuntimeServices.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace platform::startup {
class StartupPanel;
} // namespace platform::startup

// The start of the authoring program Orvanto.
namespace editor::StartUp {

// How the authoring program runs the shared code: program "Orvanto", section
// "Orvanto" of "brevano.ini", version 0, with its editing dialogs.
common::AppContext::Variant AuthoringVariant();

// The arguments of the process joined back into the one command line.
QString JoinArguments(const QStringList& arguments);
// The document the command line names, as the program takes it on entry: a
// host path becomes a suite path, a relative one is made absolute against
// the current folder, a suite path with its drive stays as written. A path in
// double quotes keeps them (and so names no file).
QString ReadCommandLine(const QString& line);

struct StartOptions
{
    // The start-up component; null: the one with real windows.
    std::shared_ptr<platform::startup::StartupPanel> panel;
    // Runtime services that replace the shell's own (tests).
    runtime::RuntimeServices runtime;
};

// The start-up: the singletons, the identity, the settings, the splash, the
// main window with the stage form in it, the editing environment, then the
// document of the command line or of the start dialog. A failing step never
// stops it: its error goes silently to the error log at the next checkpoint.
void Main(const QString& commandLine, StartOptions options = StartOptions());

// The progress hook of the start-up; this program shows none.
void ShowProgress(qint16 percentage);

// The start's hourglass comes only once the start has kept the user waiting
// this long (the status bar's loading bar's time): a quicker start never
// reads the pointer theme's animated hourglass.
inline constexpr int kHourglassAfterMs = 250;
// Tests set the time (0: at once); a negative value restores
// kHourglassAfterMs.
void SetHourglassAfterForTests(int milliseconds);

} // namespace editor::StartUp
