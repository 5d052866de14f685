/*
 * Reads and changes INI files as a plain list of lines, so that comments and lines it does not
 * understand survive a write. IniSuitePath places the file, ReadLines loads it, and FindSection
 * and SplitKey pick out the lines, with names compared without regard to case. The reading
 * functions treat a file that cannot be read as empty, while WriteProfileString gives up on it.
 * GetProfileString loads the file at each call; a ProfileSnapshot loads it once and answers from
 * those lines, so it does not see later writes.
 */
#include "platform/core/IniFile.h"

#include "platform/core/Ansi.h"
#include "platform/core/Error.h"
#include "platform/core/FileRead.h"
#include "platform/core/HostPaths.h"
#include "platform/core/SaveFile.h"

#include <QFileInfo>

#include <optional>

namespace platform {

namespace {

// The file named without a folder lies in the Windows folder.
QString IniSuitePath(const QString& file)
{
    // ".\demo.ini" therefore means the current folder, and "demo.ini" the Windows folder.
    if (file.contains(QLatin1Char('\\')) || file.contains(QLatin1Char('/')) || file.contains(QLatin1Char(':')))
        return AbsoluteSuitePath(file);
    return WindowsFolder() + QLatin1Char('\\') + file;
}

// The lines of the file: none when it is missing, nullopt when it is there
// but cannot be read whole (no permission, larger than a settings file can
// be), so that nobody writes over what was never read.
std::optional<QStringList> ReadLines(const QString& suitePath)
{
    // The name is looked up once (a missing file costs one listing of its
    // folder, for the name in another case).
    const QString host = HostPath(suitePath);
    if (host.isEmpty() || !QFileInfo::exists(host))
        return QStringList();
    QString text;
    try {
        text = FromAnsi(ReadWholeFile(suitePath, FileLimit::Settings));
    } catch (const Error&) {
        return std::nullopt;
    }
    text.remove(QLatin1Char('\r'));
    QStringList lines = text.split(QLatin1Char('\n'));
    // Splitting a text that ends in a line break leaves one empty piece after it. Just that piece
    // is dropped; blank lines before it stay.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

bool IsSectionLine(const QString& line, QString* name = nullptr)
{
    const QString t = line.trimmed();
    if (!t.startsWith(QLatin1Char('[')))
        return false;
    const qsizetype close = t.indexOf(QLatin1Char(']'));
    if (close < 0)
        return false;
    // What follows the bracket is ignored: "[ Menu ] x" gives "Menu".
    if (name)
        *name = t.mid(1, close - 1).trimmed();
    return true;
}

// Splits "key=value"; false for comments and lines without "=".
bool SplitKey(const QString& line, QString* key, QString* value)
{
    const QString t = line.trimmed();
    if (t.isEmpty() || t.startsWith(QLatin1Char(';')))
        return false;
    const qsizetype eq = t.indexOf(QLatin1Char('='));
    // A line that starts with = has no key. The first = divides, so "path = a=b" gives "path" and
    // "a=b".
    if (eq <= 0)
        return false;
    *key = t.left(eq).trimmed();
    *value = t.mid(eq + 1).trimmed();
    return true;
}

bool SameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Line range [first, end) of a section's body; first == -1 when missing.
std::pair<qsizetype, qsizetype> FindSection(const QStringList& lines, const QString& section)
{
    qsizetype first = -1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString name;
        if (!IsSectionLine(lines[i], &name))
            continue;
        // The first section of that name wins, and the next heading ends it: for the lines [A],
        // x=1, [B], section A gives {1, 2}.
        if (first >= 0)
            return {first, i};
        if (SameName(name, section))
            first = i + 1;
    }
    return {first, lines.size()};
}

} // namespace

QString GetProfileString(const QString& section, const QString& key, const QString& defaultValue,
                         const QString& file)
{
    return ProfileSnapshot(file).Get(section, key, defaultValue);
}

ProfileSnapshot::ProfileSnapshot(const QString& file)
    : m_lines(ReadLines(IniSuitePath(file)).value_or(QStringList()))
{
}

QString ProfileSnapshot::Get(const QString& section, const QString& key, const QString& defaultValue) const
{
    const QStringList& lines = m_lines;
    const auto [first, end] = FindSection(lines, section);
    if (first < 0)
        return defaultValue;
    for (qsizetype i = first; i < end; ++i) {
        QString k, v;
        if (SplitKey(lines[i], &k, &v) && SameName(k, key)) {
            // One matching pair of quotes is taken off after the trimming, so blanks inside them
            // are kept. The length test stops a lone quote from serving as both ends.
            if (v.size() >= 2 && ((v.startsWith(QLatin1Char('"')) && v.endsWith(QLatin1Char('"')))
                                  || (v.startsWith(QLatin1Char('\'')) && v.endsWith(QLatin1Char('\'')))))
                v = v.mid(1, v.size() - 2);
            return v;
        }
    }
    return defaultValue;
}

bool WriteProfileString(const QString& section, const QString& key, const QString& value,
                        const QString& file)
{
    const QString path = IniSuitePath(file);
    const std::optional<QStringList> read = ReadLines(path);
    if (!read)
        return false;
    QStringList lines = *read;
    auto [first, end] = FindSection(lines, section);

    // A null key removes the whole section, with its heading at first - 1. Below, a null value
    // removes one key, while an empty value that is not null is written as "key=".
    if (key.isNull()) {
        if (first < 0)
            return true;
        lines.erase(lines.begin() + (first - 1), lines.begin() + end);
    } else if (first < 0) {
        if (value.isNull())
            return true;
        if (!lines.isEmpty() && !lines.last().trimmed().isEmpty())
            lines.append(QString());
        lines.append(QLatin1Char('[') + section + QLatin1Char(']'));
        lines.append(key + QLatin1Char('=') + value);
    } else {
        qsizetype found = -1;
        // Starts at the heading, so that in a section without content the new key goes right below
        // it.
        qsizetype lastContent = first - 1;
        for (qsizetype i = first; i < end; ++i) {
            QString k, v;
            if (!lines[i].trimmed().isEmpty())
                lastContent = i;
            if (found < 0 && SplitKey(lines[i], &k, &v) && SameName(k, key))
                found = i;
        }
        // The key keeps the spelling of the file: "Color = 1" set to 2 under the name "COLOR"
        // becomes "Color=2".
        if (found >= 0) {
            if (value.isNull())
                lines.removeAt(found);
            else
                lines[found] = lines[found].left(lines[found].indexOf(QLatin1Char('='))).trimmed() + QLatin1Char('=') + value;
        } else if (!value.isNull()) {
            // Placed after the last line with content, so blank lines before the next heading stay
            // in front of it.
            lines.insert(lastContent + 1, key + QLatin1Char('=') + value);
        }
    }

    QByteArray bytes;
    // Each line gets a CR LF, the last one too, whatever ended it before.
    for (const QString& line : std::as_const(lines))
        bytes += ToAnsi(line) + "\r\n";
    try {
        WriteFileAtomically(path, bytes);
    } catch (...) {
        return false;
    }
    return true;
}

QStringList GetProfileKeys(const QString& section, const QString& file)
{
    const QStringList lines = ReadLines(IniSuitePath(file)).value_or(QStringList());
    const auto [first, end] = FindSection(lines, section);
    QStringList keys;
    // A missing section has first at -1; the test on it ends the loop before a line is read at
    // that index.
    for (qsizetype i = first; first >= 0 && i < end; ++i) {
        QString k, v;
        if (SplitKey(lines[i], &k, &v))
            keys.append(k);
    }
    return keys;
}

QStringList GetProfileSections(const QString& file)
{
    QStringList sections;
    for (const QString& line : ReadLines(IniSuitePath(file)).value_or(QStringList())) {
        QString name;
        if (IsSectionLine(line, &name))
            sections.append(name);
    }
    return sections;
}

} // namespace platform
