/*
 * Finds the command that opens a file by its MIME type. DefaultApplicationCommand asks xdg-mime
 * for the name of a desktop entry, finds and reads that entry, expands its Exec line with the file
 * and puts a terminal in front when the entry wants one. An empty string or nullopt from a step
 * ends the search, so a caller gets either a complete command or nullopt. Nothing is kept between
 * calls: each one looks at PATH, the folders and the environment again.
 */
#include "platform/shell/DesktopPrograms.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace platform::shell {

namespace {

// The query answers at once; the limit only keeps a broken one from hanging.
constexpr int kQueryMs = 10000;

QString MimeQuery()
{
    return QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
}

// The host file of a program named by a path or found on PATH; "" when it
// is not there or cannot run.
QString Executable(const QString& program)
{
    if (program.isEmpty())
        return QString();
    // A name with a slash is a path and is not looked up on PATH; a relative one counts from the
    // current folder. The file test keeps out folders, which can carry the execute permission too.
    if (program.contains(QLatin1Char('/'))) {
        const QFileInfo file(program);
        return file.isFile() && file.isExecutable() ? file.absoluteFilePath() : QString();
    }
    return QStandardPaths::findExecutable(program);
}

QString DefaultApplication(const QString& mimeType)
{
    const QString query = MimeQuery();
    if (query.isEmpty() || mimeType.isEmpty())
        return QString();
    QProcess process;
    process.setProgram(query);
    process.setArguments({QStringLiteral("query"), QStringLiteral("default"), mimeType});
    process.setStandardInputFile(QProcess::nullDevice());
    process.start();
    // False when the time ran out, but also when the query never started. The kill and the second
    // wait make sure that no child is still running when the QProcess object is destroyed.
    if (!process.waitForFinished(kQueryMs)) {
        process.kill();
        process.waitForFinished(-1);
        return QString();
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QString();
    // One desktop file name; a list gives its first.
    const QString answer = QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
    // An answer of "a.desktop;b.desktop" gives "a.desktop"; an empty answer stays empty, and
    // FindEntry then finds nothing.
    return answer.section(QLatin1Char(';'), 0, 0).trimmed();
}

// The desktop entry of a desktop file name: directly in an applications
// folder, or in a subfolder whose path with "-" for "/" is the name.
QString FindEntry(const QString& id)
{
    // The name is joined to a folder path below, so one with a slash could point outside that
    // folder.
    if (id.isEmpty() || id.contains(QLatin1Char('/')) || !id.endsWith(QLatin1String(".desktop")))
        return QString();
    const QStringList folders = QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation);
    // The user's own applications folder comes first in the list, so an entry there wins over one
    // of the same name in a system folder.
    for (const QString& folder : folders) {
        const QString direct = folder + QLatin1Char('/') + id;
        if (QFileInfo(direct).isFile())
            return direct;
    }
    for (const QString& folder : folders) {
        QDirIterator entries(folder, {QStringLiteral("*.desktop")}, QDir::Files, QDirIterator::Subdirectories);
        while (entries.hasNext()) {
            const QString path = entries.next();
            // The file "kde/viewer.desktop" below the folder has the name "kde-viewer.desktop".
            // This slower walk through the subfolders runs only when no folder holds the name
            // directly.
            if (QDir(folder).relativeFilePath(path).replace(QLatin1Char('/'), QLatin1Char('-')) == id)
                return path;
        }
    }
    return QString();
}

// A value of a desktop entry with its escapes (\s, \n, \t, \r, \\) read.
QString Unescaped(const QString& value)
{
    QString text;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        // A lone backslash at the end has nothing to escape and is kept as it is.
        if (c != QLatin1Char('\\') || i + 1 == value.size()) {
            text += c;
            continue;
        }
        const QChar next = value.at(++i);
        switch (next.unicode()) {
        case 's': text += QLatin1Char(' '); break;
        case 'n': text += QLatin1Char('\n'); break;
        case 't': text += QLatin1Char('\t'); break;
        case 'r': text += QLatin1Char('\r'); break;
        default: text += next; break;
        }
    }
    return text;
}

// The keys of a desktop entry that decide whether and how its program starts. A key that is absent
// leaves its default: an empty string or false.
struct Entry
{
    QString exec;
    QString tryExec;
    bool terminal = false;
    bool hidden = false;
};

// Reads the file line by line and keeps only the four keys of Entry; when a key is repeated the
// last one counts. The result is nullopt when the file cannot be opened, is too large or has no
// "[Desktop Entry]" group, while an entry without an Exec line is still returned, with exec empty.
std::optional<Entry> ReadEntry(const QString& path)
{
    QFile file(path);
    // A desktop entry is a few hundred bytes; anything huge is no entry.
    if (file.size() > 1024 * 1024 || !file.open(QIODevice::ReadOnly | QIODevice::Text))
        return std::nullopt;
    Entry entry;
    bool inEntry = false;
    bool seen = false;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        // Other groups, such as those for extra actions, can have an Exec key of their own;
        // without the flag it would replace the main one.
        if (line.startsWith(QLatin1Char('['))) {
            inEntry = line == QLatin1String("[Desktop Entry]");
            seen = seen || inEntry;
            continue;
        }
        // The first equals sign parts key and value, so an Exec line may contain more of them, as
        // in "--mode=view".
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (!inEntry || line.startsWith(QLatin1Char('#')) || equals < 0)
            continue;
        const QString key = line.left(equals).trimmed();
        const QString value = Unescaped(line.mid(equals + 1).trimmed());
        if (key == QLatin1String("Exec"))
            entry.exec = value;
        else if (key == QLatin1String("TryExec"))
            entry.tryExec = value;
        else if (key == QLatin1String("Terminal"))
            entry.terminal = value == QLatin1String("true");
        else if (key == QLatin1String("Hidden"))
            entry.hidden = value == QLatin1String("true");
    }
    if (!seen)
        return std::nullopt;
    return entry;
}

// The terminal that runs a program of an entry with Terminal=true, as its
// command before "-e".
std::optional<QStringList> TerminalCommand()
{
    // The variable may hold arguments as well: "xterm -bw 2" keeps "-bw" and "2", and only the
    // first word is replaced by the path found for it.
    QStringList terminal = QProcess::splitCommand(qEnvironmentVariable("TERMINAL"));
    if (terminal.isEmpty())
        terminal = {QStringLiteral("x-terminal-emulator")};
    const QString program = Executable(terminal.first());
    if (program.isEmpty())
        return std::nullopt;
    terminal.first() = program;
    return terminal;
}

} // namespace

QStringList DesktopEntryCommand(const QString& exec, const QString& hostFile)
{
    const QString url = QUrl::fromLocalFile(hostFile).toString(QUrl::FullyEncoded);
    QStringList command;
    bool placed = false;
    // The line is split before the file is put in, so a path with blanks stays one argument:
    // "viewer %f" with "/tmp/a b.txt" gives "viewer" and "/tmp/a b.txt".
    for (const QString& argument : QProcess::splitCommand(exec)) {
        QString expanded;
        bool dropped = false;
        for (qsizetype i = 0; i < argument.size(); ++i) {
            const QChar c = argument.at(i);
            if (c != QLatin1Char('%') || i + 1 == argument.size()) {
                expanded += c;
                continue;
            }
            switch (argument.at(++i).unicode()) {
            case 'f':
            case 'F':
                expanded += hostFile;
                placed = true;
                break;
            case 'u':
            case 'U':
                expanded += url;
                placed = true;
                break;
            case '%': expanded += QLatin1Char('%'); break;
            // An argument that is nothing but the code goes away whole; within a longer one only
            // the code goes, so "--icon=%i" becomes "--icon=".
            default: dropped = argument.size() == 2; break; // %i, %c, %k and the old codes
            }
        }
        if (!dropped)
            command << expanded;
    }
    // An empty command stays empty here, or the file itself would end up in the program's place.
    if (!command.isEmpty() && !placed)
        command << hostFile;
    return command;
}

std::optional<QStringList> DefaultApplicationCommand(const QString& mimeType, const QString& hostFile)
{
    const QString path = FindEntry(DefaultApplication(mimeType));
    if (path.isEmpty())
        return std::nullopt;
    const auto entry = ReadEntry(path);
    if (!entry || entry->hidden)
        return std::nullopt;
    // TryExec names a program whose absence means that the entry does not count, even if the first
    // word of Exec could be found.
    if (!entry->tryExec.isEmpty() && Executable(entry->tryExec).isEmpty())
        return std::nullopt;
    QStringList command = DesktopEntryCommand(entry->exec, hostFile);
    if (command.isEmpty())
        return std::nullopt;
    const QString program = Executable(command.first());
    if (program.isEmpty())
        return std::nullopt;
    command.first() = program;
    if (!entry->terminal)
        return command;
    const auto terminal = TerminalCommand();
    if (!terminal)
        return std::nullopt;
    // For a terminal at "/usr/bin/xterm" and an editor at "/usr/bin/vi" this gives
    // "/usr/bin/xterm", "-e", "/usr/bin/vi" and the file.
    return *terminal + QStringList{QStringLiteral("-e")} + command;
}

bool HasWebBrowser()
{
    // The variable is a list parted by colons, and each item may be a command with arguments, of
    // which only the program is looked for.
    for (const QString& named : qEnvironmentVariable("BROWSER").split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        const QStringList command = QProcess::splitCommand(named);
        if (!command.isEmpty() && !Executable(command.first()).isEmpty())
            return true;
    }
    static const char* const usual[] = {"x-www-browser", "firefox",  "iceweasel", "seamonkey",
                                        "mozilla",       "epiphany", "konqueror", "chromium",
                                        "chromium-browser", "google-chrome"};
    for (const char* name : usual)
        if (!Executable(QLatin1String(name)).isEmpty())
            return true;
    return false;
}

bool HasDesktopMimeQuery()
{
    return !MimeQuery().isEmpty();
}

} // namespace platform::shell
