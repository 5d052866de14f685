#pragma once

#include <QString>
#include <QStringList>

// The recent documents of a program, most recent first, as its INI section
// keeps them: the keys "Recent0" to "Recent4", one full path each, empty
// values for unused places. Paths are told apart without regard to case,
// because stored paths are often lower-cased.
namespace platform::startup {

class RecentFiles
{
public:
    static constexpr int kMaxFiles = 5;

    // "Recent0" ... "Recent4".
    static QString KeyName(int index);

    // Reads the section's list; empty values and repeats are skipped. A
    // missing file or section gives an empty list.
    static RecentFiles Read(const QString& iniFile, const QString& section);
    // Writes all five keys, the unused ones empty. False when the file could
    // not be written.
    bool Write(const QString& iniFile, const QString& section) const;

    // Puts the path first; a path already there moves up and takes the new
    // spelling. The sixth path drops out.
    void Add(const QString& path);
    void Remove(const QString& path);
    bool Contains(const QString& path) const;

    const QStringList& Files() const { return m_files; }

private:
    QStringList m_files;
};

} // namespace platform::startup
