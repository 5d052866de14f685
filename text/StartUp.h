#pragma once

#include "common/AppContext.h"
#include "text/TextProgram.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace platform::startup {
class StartupPanel;
} // namespace platform::startup

// The start of the text editor: its variant of the common library, the
// command line, and StartUp.Main, which brings the program to its main
// window with or without a document.
namespace text::StartUp {

// How the program differs from the authoring program: program "text", section
// "Text" of "Brevano.ini" (of which it reads "DoBackup"), a missing
// installation folder told with the file's name, and a file dialog that
// previews texts, pictures and icons.
common::AppContext::Variant ProgramVariant();

// What the start-up takes from outside: tests give their own.
struct StartOptions
{
    // The start-up component; the one with windows when null.
    std::shared_ptr<platform::startup::StartupPanel> panel;
    LinkNames links;
    // What ending the program does; the event loop stops when empty.
    std::function<void()> end;
};

// The command line as the program reads it: "/OrvantoCall" (as written)
// starts it for the authoring program, with the file after one blank;
// otherwise the whole line names the file. A host path becomes a suite path.
struct CommandLine
{
    QString file;
    bool orvantoCall = false;
};
CommandLine ReadCommandLine(const QString& line);

// The arguments of the process joined into one line, as the program's one
// command line.
QString JoinArguments(const QStringList& arguments);

// The start-up: identity, settings, start-up component, main window, then
// the command line's file or the start dialog's choice. The program's
// context must have been started with ProgramVariant. Errors of each step
// are passed over; the program always reaches its main window.
void Main(const QString& commandLine, StartOptions options = StartOptions());

} // namespace text::StartUp
