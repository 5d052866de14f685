#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The user's default programs per file type ("mimeapps.list"): only the lines
// of the group [Default Applications] that the suite sets are changed; every
// other line, comment and group stays as it stands.
namespace platform::registry {

class MimeAppsList
{
public:
    // Reads the file (a host path); a missing file is an empty list. Throws
    // platform::Error when it exists but cannot be read.
    explicit MimeAppsList(const QString& hostPath);

    // The value of the type's line, as written ("a.desktop;b.desktop;").
    std::optional<QString> Default(const QString& mimeType) const;
    void SetDefault(const QString& mimeType, const QString& value);
    void RemoveDefault(const QString& mimeType);
    // True when any group holds a key.
    bool HasKeys() const;

    // Saves through an atomic save; throws platform::Error on failure.
    void Save() const;

private:
    qsizetype GroupStart() const; // the line after the group header, -1 without one
    qsizetype GroupEnd(qsizetype start) const;
    qsizetype FindKey(const QString& mimeType) const;

    QString m_path;
    QStringList m_lines;
};

} // namespace platform::registry
