#pragma once

#include "common/AppContext.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace platform::startup {
class StartupPanel;
} // namespace platform::startup

// The start of the form designer: its variant, the services it installs,
// the command line, and StartUp.Main, which brings the program to its main
// window with or without a form.
namespace form::StartUp {

// How the program differs from the authoring program: program "form",
// section "Form" of "Brevano.ini" (keys "GraphEditor", "GridProp",
// "DoBackup"), a file dialog that takes any existing file and previews
// pictures, icons and forms, and databases that it creates and opens for
// reading and writing.
common::AppContext::Variant ProgramVariant();

// Starts the program's context (the model's and the runtime's services with
// the slide dialogs of the slide-show program, the database forms that create
// databases, the control mover and the preferences dialog); gives the context.
common::AppContext& StartProgram();

// What the start-up takes from outside: tests give their own.
struct StartOptions
{
    // The start-up component; the one with windows when null.
    std::shared_ptr<platform::startup::StartupPanel> panel;
    // What ending the program does; the event loop stops when empty.
    std::function<void()> end;
};

// The whole command line names the file; a host path becomes a suite path.
QString ReadCommandLine(const QString& line);
QString JoinArguments(const QStringList& arguments);

// The start-up; the program's context must have been started with StartProgram.
void Main(const QString& commandLine, StartOptions options = StartOptions());

} // namespace form::StartUp
