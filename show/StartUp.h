#pragma once

#include "common/AppContext.h"
#include "show/ShowProgram.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace platform::startup {
class StartupPanel;
} // namespace platform::startup

namespace show {
class Presentations;
} // namespace show

namespace common {
class classAppEnvirom;
} // namespace common

// The start of the slide-show program: its variant, the services it
// installs, the command line, and StartUp.Main, which brings the program to
// its main window with or without a document.
namespace show::StartUp {

// How the program differs from the authoring program: program "show",
// section "Show" of "Brevano.ini" (keys "GraphEditor", "GridProp",
// "DoBackup"), a missing installation folder told with the file's name, the
// backup preference read without checking that the file is named, a file
// dialog that takes files in the document's folder or below it, and a stage
// without the windows' buttons and text fields.
common::AppContext::Variant ProgramVariant();

// Starts the program's context (the model's and the runtime's services with
// the authoring program's dialogs, the control mover, this program's
// preferences dialog and movement rules); gives the context. The editor
// refuses slides protected for the player; the stand-alone player, whose
// variant is given, reads them.
enum class SlideAccess { Editor, Player };
common::AppContext& StartProgram(SlideAccess access = SlideAccess::Editor,
                                 const common::AppContext::Variant& variant = ProgramVariant());

// What the start-up takes from outside: tests give their own.
struct StartOptions
{
    // The start-up component; the one with windows when null.
    std::shared_ptr<platform::startup::StartupPanel> panel;
    LinkNames links;
    // What ending the program does; the event loop stops when empty.
    std::function<void()> end;
    // The presentations; the program's own (ShowPresentations) when null.
    std::shared_ptr<Presentations> presentations;
};

// The command line as the program reads it: "/OrvantoCall" (compared as
// written) starts it for the authoring program, with the file after one
// blank; otherwise the whole line names the file. A host path becomes a
// suite path.
struct CommandLine
{
    QString file;
    bool orvantoCall = false;
};
CommandLine ReadCommandLine(const QString& line);

// The arguments of the process joined by blanks into the program's one
// command line.
QString JoinArguments(const QStringList& arguments);

// The start-up; the program's context must have been started with
// StartProgram. The program always reaches its main window, unless a
// presentation named on the command line cannot be read.
void Main(const QString& commandLine, StartOptions options = StartOptions());

// The program's identity ("Brevano Show" 3.0) and its settings, read from
// its section; gives the settings.
std::shared_ptr<common::classAppEnvirom> SetIdentity();

// The grid of the editing surface at start: 10 pixels, no snapping.
void InitEditGrid();

} // namespace show::StartUp
