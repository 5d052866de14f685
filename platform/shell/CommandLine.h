#pragma once

#include <QString>
#include <QStringList>

// Command lines stored in documents and settings were written for the old
// platform's programs. They are split here into a program and its arguments by
// that platform's rules, so that a program starts with an argument list and
// never through a shell: nothing in the text (";", "|", "$", "`") means
// anything but itself.
namespace platform::shell {

struct CommandLine
{
    QString program;
    QStringList arguments;
};

// The program is the first word; double quotes group a name with blanks and
// are dropped ("\"C:\\Programmi\\Il mio.exe\" -a" gives "C:\\Programmi\\Il
// mio.exe"); backslashes in it are always literal. The rest is split by
// SplitArguments.
CommandLine SplitCommandLine(const QString& commandLine);

// Arguments split at blanks and tabs outside double quotes. Double quotes
// group and are dropped; inside a quoted part two double quotes give one.
// Backslashes are literal unless they stand before a double quote: there
// each pair gives one backslash, and an odd one left over makes the quote a
// literal character. An empty pair of quotes is an empty argument.
QStringList SplitArguments(const QString& arguments);

} // namespace platform::shell
