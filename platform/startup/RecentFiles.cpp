/*
 * Keeps a short list of paths in memory and moves it to and from numbered INI keys. Read and Add
 * hold the same rules: trimmed paths, no empty ones, no two that differ only in case, at most
 * kMaxFiles.
 */
#include "platform/startup/RecentFiles.h"

#include "platform/core/IniFile.h"

namespace platform::startup {

QString RecentFiles::KeyName(int index)
{
    return QStringLiteral("Recent") + QString::number(index);
}

RecentFiles RecentFiles::Read(const QString& iniFile, const QString& section)
{
    RecentFiles list;
    for (int i = 0; i < kMaxFiles; ++i) {
        const QString path = GetProfileString(section, KeyName(i), QString(), iniFile).trimmed();
        // Gaps close up: with Recent0 empty and Recent1 set, the path of Recent1 comes first.
        if (!path.isEmpty() && !list.Contains(path))
            list.m_files.append(path);
    }
    return list;
}

bool RecentFiles::Write(const QString& iniFile, const QString& section) const
{
    // A shorter list must also blank the places past its end, or old paths would come back on the
    // next Read.
    for (int i = 0; i < kMaxFiles; ++i) {
        const QString value = i < m_files.size() ? m_files[i] : QStringLiteral("");
        if (!WriteProfileString(section, KeyName(i), value, iniFile))
            return false;
    }
    return true;
}

void RecentFiles::Add(const QString& path)
{
    const QString trimmed = path.trimmed();
    if (trimmed.isEmpty())
        return;
    // Removing first avoids a repeat: adding C to a, b, c gives C, a, b.
    Remove(trimmed);
    m_files.prepend(trimmed);
    while (m_files.size() > kMaxFiles)
        m_files.removeLast();
}

void RecentFiles::Remove(const QString& path)
{
    const QString trimmed = path.trimmed();
    m_files.removeIf([&](const QString& f) { return f.compare(trimmed, Qt::CaseInsensitive) == 0; });
}

bool RecentFiles::Contains(const QString& path) const
{
    return m_files.contains(path.trimmed(), Qt::CaseInsensitive);
}

} // namespace platform::startup
