#pragma once

#include <QString>
#include <QStringList>

// Profile strings in the old platform's INI dialect: section and key names
// without regard to case, values as written (no quoting or escaping), the
// order, comments and blank lines of the file kept, ANSI bytes, CR LF line
// ends. A file named without a folder lies in the Windows folder.
namespace platform {

// The value of the key, or the default when the file, section or key is
// missing. Blanks around the value are dropped.
QString GetProfileString(const QString& section, const QString& key,
                         const QString& defaultValue, const QString& file);

// A settings file read once, for reading many keys of it: what it held when
// it was made (a missing file holds no sections).
class ProfileSnapshot
{
public:
    explicit ProfileSnapshot(const QString& file);
    // As GetProfileString, from what was read.
    QString Get(const QString& section, const QString& key, const QString& defaultValue) const;

private:
    QStringList m_lines;
};

// Writes one key, creating file and section when missing. A null value
// deletes the key; a null key deletes the whole section. Returns False when
// the file could not be written.
bool WriteProfileString(const QString& section, const QString& key,
                        const QString& value, const QString& file);

// The names of the keys of a section, in file order.
QStringList GetProfileKeys(const QString& section, const QString& file);

// The names of the sections, in file order.
QStringList GetProfileSections(const QString& file);

} // namespace platform
