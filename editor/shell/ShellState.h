#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>
#include <memory>

namespace editor {

class frmMain;

// The last search in the node's text windows (FindTextInNode): kept for the
// whole run, across nodes and documents.
struct FindSettings
{
    QString Text;
    // The text viewer of the last match; 0 when a search starts, -1 after a
    // search that found nothing.
    qint16 LastViewer = 0;
    bool Forward = true;
    bool MatchCase = false;
};

// The editor shell's part of a program's context, stored there by type: the
// main window and the shell's own state. The shell's singletons (control
// mover, size, insert offset, favourite buttons) are the context's, by type,
// as every layer keeps its own.
struct ShellState
{
    ShellState();
    ~ShellState();
    ShellState(const ShellState&) = delete;
    ShellState& operator=(const ShellState&) = delete;

    // The main window, once loaded (MainForm()).
    std::unique_ptr<frmMain> main;
    FindSettings find;
    // What the private clipboard holds: 0 nothing.
    qint16 ClipboardKind = 0;
    // What the program ends with (Global::QuitApplication).
    int exitCode = 0;
};

// The shell's state of the running program; a program started without the
// editor shell (StartUp::SetGlobalObject) stops here with a message saying so.
ShellState& Shell();

} // namespace editor
