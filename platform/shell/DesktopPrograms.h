#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The programs the desktop has for kinds of file, as the freedesktop.org
// rules give them: the default application of a MIME type ("xdg-mime query
// default", which reads the user's and the system's mimeapps.list) and its
// desktop entry in the applications folders of $XDG_DATA_HOME and
// $XDG_DATA_DIRS. A program counts only when it can run here: its
// executable is there and, for one that runs in a terminal, a terminal
// ($TERMINAL, else x-terminal-emulator) is there too.
namespace platform::shell {

// The command (program and arguments, the program a host path) that opens
// the file with the default application of the MIME type; nullopt when
// the desktop has none that can run.
std::optional<QStringList> DefaultApplicationCommand(const QString& mimeType, const QString& hostFile);

// The command of a desktop entry's Exec line for a file: the arguments
// split by the entry's quoting rules, the file in place of %f, %F, %u or
// %U (after the line when none of them stands), the other field codes
// dropped. Empty for an empty line.
QStringList DesktopEntryCommand(const QString& exec, const QString& hostFile);

// Whether a web browser that the desktop's opener falls back to is there:
// one named in $BROWSER, or one of the usual browsers on PATH.
bool HasWebBrowser();

// Whether the desktop's opener can be asked at all ("xdg-mime" on PATH).
bool HasDesktopMimeQuery();

} // namespace platform::shell
