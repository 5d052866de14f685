/*
 * Edits a "key=value" text file as a list of lines held in memory: the constructor loads it, the
 * setters change single lines, and nothing reaches the disk until Save. Lookups and changes go
 * through FindKey, which searches only the first [Default Applications] group, between GroupStart
 * and GroupEnd. Lines are kept as raw text and parsed only when asked about, so untouched ones are
 * written back as they were read.
 */
#include "platform/registry/MimeAppsList.h"

#include "platform/core/Error.h"
#include "platform/core/FileRead.h"
#include "platform/core/HostPaths.h"
#include "platform/core/SaveFile.h"

#include <QFile>

namespace platform::registry {

namespace {

const QString kGroup = QStringLiteral("[Default Applications]");

bool IsGroupHeader(const QString& line)
{
    return line.trimmed().startsWith(QLatin1Char('['));
}

// The key of a "key=value" line; "" for comments and other lines.
QString KeyOf(const QString& line)
{
    const QString trimmed = line.trimmed();
    if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('#')) || IsGroupHeader(trimmed))
        return QString();
    const qsizetype eq = trimmed.indexOf(QLatin1Char('='));
    // A "=" in first place leaves no key, so "=x" counts as an ordinary line, as does one without
    // "=".
    return eq > 0 ? trimmed.left(eq).trimmed() : QString();
}

} // namespace

MimeAppsList::MimeAppsList(const QString& hostPath)
    : m_path(hostPath)
{
    if (!QFile::exists(hostPath))
        return;
    m_lines = QString::fromUtf8(ReadWholeHostFile(hostPath, SuitePath(hostPath), FileLimit::SystemText))
                  .split(QLatin1Char('\n'));
    // A file ending in a line break splits into one empty last element. It is dropped because Save
    // adds the final break itself; otherwise each load and save would grow the file by a line.
    if (!m_lines.isEmpty() && m_lines.last().isEmpty())
        m_lines.removeLast();
}

std::optional<QString> MimeAppsList::Default(const QString& mimeType) const
{
    const qsizetype line = FindKey(mimeType);
    if (line < 0)
        return std::nullopt;
    const QString& text = m_lines.at(line);
    return text.mid(text.indexOf(QLatin1Char('=')) + 1).trimmed();
}

void MimeAppsList::SetDefault(const QString& mimeType, const QString& value)
{
    const QString line = mimeType + QLatin1Char('=') + value;
    const qsizetype found = FindKey(mimeType);
    if (found >= 0) {
        m_lines[found] = line;
        return;
    }
    const qsizetype start = GroupStart();
    if (start < 0) {
        if (!m_lines.isEmpty() && !m_lines.last().trimmed().isEmpty())
            m_lines.append(QString());
        m_lines.append(kGroup);
        m_lines.append(line);
        return;
    }
    // After the group's last key, before any blank lines that end it.
    qsizetype at = GroupEnd(start);
    // With the header at 0, "a=b" at 1, a blank at 2 and the next header at 3, the search goes
    // back from 3 to 2, so the new line follows "a=b" and the blank still parts the groups.
    while (at > start && m_lines.at(at - 1).trimmed().isEmpty())
        --at;
    m_lines.insert(at, line);
}

void MimeAppsList::RemoveDefault(const QString& mimeType)
{
    const qsizetype found = FindKey(mimeType);
    if (found >= 0)
        m_lines.removeAt(found);
}

bool MimeAppsList::HasKeys() const
{
    for (const QString& line : m_lines) {
        if (!KeyOf(line).isEmpty())
            return true;
    }
    return false;
}

void MimeAppsList::Save() const
{
    WriteFileAtomically(SuitePath(m_path), (m_lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
}

qsizetype MimeAppsList::GroupStart() const
{
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        // The result may equal the number of lines when the header is the last one; GroupEnd then
        // returns the same index and the group is empty.
        if (m_lines.at(i).trimmed() == kGroup)
            return i + 1;
    }
    return -1;
}

qsizetype MimeAppsList::GroupEnd(qsizetype start) const
{
    qsizetype i = start;
    while (i < m_lines.size() && !IsGroupHeader(m_lines.at(i)))
        ++i;
    return i;
}

qsizetype MimeAppsList::FindKey(const QString& mimeType) const
{
    const qsizetype start = GroupStart();
    if (start < 0)
        return -1;
    const qsizetype end = GroupEnd(start);
    for (qsizetype i = start; i < end; ++i) {
        if (KeyOf(m_lines.at(i)).compare(mimeType, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

} // namespace platform::registry
