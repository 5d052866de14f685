#pragma once

#include <QByteArray>
#include <QFileSystemWatcher>
#include <QObject>
#include <QString>

#include <memory>

class QTemporaryDir;

// A file's bytes handed to a program of the desktop: written under their
// bare name into a folder of their own that only the user can enter (0700,
// under $XDG_RUNTIME_DIR when there is one, else the temporary folder), the
// file itself readable and writable by the user alone (0600), and watched.
// Whenever the file holds other bytes than it last did (written in place or
// replaced by a rename, as editors save), Changed gives them. The folder and
// everything in it go with the object.
namespace platform::shell {

class EditedCopy : public QObject
{
    Q_OBJECT

public:
    // maxBytes bounds what is taken back; a larger file is left alone and
    // Unreadable says so.
    EditedCopy(const QString& name, const QByteArray& bytes, qint64 maxBytes, QObject* parent = nullptr);
    ~EditedCopy() override;

    // False when the copy could not be written; Error() then says why.
    bool Ready() const { return !m_hostFile.isEmpty(); }
    QString Error() const { return m_error; }
    QString HostFile() const { return m_hostFile; }
    // The MIME type of the copy, by its name and then by its content.
    QString MimeType() const;
    const QByteArray& Bytes() const { return m_bytes; }

    // A name that stays in its folder: the last part of the name (after
    // "/" or "\"), without control characters, at most 120 characters with
    // its extension kept; "oggetto" for an empty name, "." or "..".
    static QString SafeName(const QString& name);

    // Reads the file again now (the watcher also does, from the event loop).
    void Check();

signals:
    void Changed(const QByteArray& bytes);
    // The file changed but cannot be taken back (too large, unreadable).
    void Unreadable(const QString& description);

private:
    std::unique_ptr<QTemporaryDir> m_folder;
    QFileSystemWatcher m_watcher;
    QString m_hostFile;
    QString m_error;
    QByteArray m_bytes;
    qint64 m_maxBytes;
};

} // namespace platform::shell
