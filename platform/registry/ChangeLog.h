#pragma once

#include "platform/registry/RegistryStore.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// What an installation wrote, so that removing it takes away exactly that:
// the files and folders it made (suite paths), the registry keys it created,
// the registry values and default programs it set with what they held
// before. The writers of this folder record into it as they go; the
// installer records its own files too and keeps the log as text beside the
// installation.
namespace platform::registry {

class ChangeLog
{
public:
    enum class Kind { File, Folder, Key, Value, Default, Ini };

    struct Change
    {
        Kind kind = Kind::File;
        QString path;     // the file or folder; the registry store; the defaults list
        QString key;      // the key with its root ("HKEY_CLASSES_ROOT\.ovd"); the file type; the INI section
        QString name;     // the value name; the entry set as default; the INI key
        QString previous; // what the value or default held before: "" none, else "s:" text or "n:" number
        QString digest;   // of a file's content when it was recorded
        bool operator==(const Change&) const = default;
    };

    // A file written; a file recorded again takes its new content's digest
    // and its place after every other change.
    void RecordFile(const QString& suitePath);
    // A folder created.
    void RecordFolder(const QString& suitePath);
    void RecordKey(const QString& storePath, const QString& keyPath);
    void RecordValue(const QString& storePath, const QString& keyPath, const QString& name,
                     const std::optional<RegistryValue>& previous);
    void RecordDefault(const QString& listPath, const QString& mimeType, const QString& entry,
                       const std::optional<QString>& previous);

    // A key of an INI file (a suite path) written, with what it held before.
    void RecordIni(const QString& iniPath, const QString& section, const QString& key,
                   const std::optional<QString>& previous);

    // The changes of another log after this one's.
    void Append(const ChangeLog& other);
    // This log without the files of the list (suite paths, compared without
    // regard to case): what another installation still needs.
    ChangeLog Without(const QStringList& files) const;

    // Creates a folder (a suite path) with its missing parents, recording each
    // one created; throws platform::Error when it cannot be created.
    void MakeFolder(const QString& suitePath);
    // Writes a whole file (a suite path) through an atomic save and records it;
    // throws platform::Error on failure.
    void WriteFile(const QString& suitePath, const QByteArray& content);

    const QList<Change>& changes() const { return m_changes; }
    bool isEmpty() const { return m_changes.isEmpty(); }

    // One line a change, its fields separated by tabs; "%" and control
    // characters in them are written "%XX".
    QString ToText() const;
    // nullopt for text that is not such a log.
    static std::optional<ChangeLog> FromText(const QString& text);

    // The caches that writes since the last refresh call for.
    void NeedMimeRefresh() { m_pending |= MimeCache; }
    void NeedDesktopRefresh() { m_pending |= DesktopCache; }
    void NeedFontRefresh() { m_pending |= FontCache; }
    // Runs the tools of the pending caches; throws platform::Error when one
    // fails (the others still run).
    void RefreshCaches();
    // The caches still to refresh, and taking some off that list once they
    // were refreshed another way (the installer's registration step).
    enum Cache { MimeCache = 1, DesktopCache = 2, FontCache = 4 };
    int PendingCaches() const { return m_pending; }
    void CachesRefreshed(int caches) { m_pending &= ~caches; }

    // Removes what the log records, last first: files whose content is still
    // the one recorded, the keys created, the values, INI keys and defaults
    // set (what they held before comes back; an INI key of a file gone stays
    // gone); then refreshes the caches concerned and
    // removes the recorded folders left empty, with the file-type database
    // and desktop index that only the removed entries needed. Returns the
    // paths left in place: files changed since, and what could not be
    // removed; a recorded folder that others' files keep is not named.
    QStringList Undo() const;

private:
    QList<Change> m_changes;
    int m_pending = 0;
};

// The digest that RecordFile keeps: SHA-256 of the content, in hex; "" when
// the file cannot be read.
QString FileDigest(const QString& hostPath);

} // namespace platform::registry
