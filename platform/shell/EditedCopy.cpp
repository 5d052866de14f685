/*
 * Writes the bytes to a new private folder, watches the result and reports through signals when
 * its content changes. The constructor does all the setting up; if a step fails it keeps the
 * reason in m_error, leaves m_hostFile empty and starts no watch. After that, both watcher signals
 * lead to Check, which compares the file with m_bytes, the content last written or taken back.
 */
#include "platform/shell/EditedCopy.h"

#include "platform/core/Error.h"
#include "platform/core/FileRead.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QTemporaryDir>

namespace platform::shell {

namespace {

constexpr int kMaxNameLength = 120;

QString PrivateBase()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo(runtime).isDir() && QFileInfo(runtime).isWritable())
        return runtime;
    return QDir::tempPath();
}

} // namespace

QString EditedCopy::SafeName(const QString& name)
{
    // With no separator both searches give -1, so the cut starts at 0 and the whole name stays.
    QString bare = name.mid(std::max(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\'))) + 1);
    bare.removeIf([](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7f; });
    bare = bare.trimmed();
    if (bare.isEmpty() || bare == QLatin1String(".") || bare == QLatin1String(".."))
        return QStringLiteral("oggetto");
    if (bare.size() > kMaxNameLength) {
        const qsizetype dot = bare.lastIndexOf(QLatin1Char('.'));
        // The extension counts with its dot and is kept up to 16 characters. A 200-character name
        // ending in ".docx" becomes its first 115 characters plus those 5, which is 120.
        const QString extension = dot > 0 && bare.size() - dot <= 16 ? bare.mid(dot) : QString();
        bare = bare.left(kMaxNameLength - extension.size()) + extension;
    }
    return bare;
}

EditedCopy::EditedCopy(const QString& name, const QByteArray& bytes, qint64 maxBytes, QObject* parent)
    : QObject(parent)
    , m_folder(std::make_unique<QTemporaryDir>(PrivateBase() + QStringLiteral("/brevano-oggetto-XXXXXX")))
    , m_bytes(bytes)
    , m_maxBytes(maxBytes)
{
    if (!m_folder->isValid()) {
        m_error = m_folder->errorString();
        return;
    }
    QFile::setPermissions(m_folder->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString path = m_folder->filePath(SafeName(name));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFile::ReadOwner | QFile::WriteOwner)
        || file.write(bytes) != bytes.size() || !file.flush()) {
        m_error = file.errorString();
        return;
    }
    file.close();
    // Set only once all bytes are written, because Ready and Check take a path here as proof of a
    // usable copy.
    m_hostFile = path;
    // Editors save by writing in place or by renaming a new file over the
    // old one; the folder tells of the second.
    m_watcher.addPath(m_folder->path());
    m_watcher.addPath(m_hostFile);
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, &EditedCopy::Check);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, &EditedCopy::Check);
}

EditedCopy::~EditedCopy() = default;

QString EditedCopy::MimeType() const
{
    return QMimeDatabase().mimeTypeForFile(m_hostFile).name();
}

void EditedCopy::Check()
{
    if (m_hostFile.isEmpty() || !QFileInfo::exists(m_hostFile))
        return; // between a removal and the rename that follows it
    // The watcher drops a file that was removed or replaced, so after a save by rename the new
    // file has to be added again or later writes in place would go unnoticed.
    if (!m_watcher.files().contains(m_hostFile))
        m_watcher.addPath(m_hostFile);
    QByteArray bytes;
    try {
        bytes = ReadWholeHostFile(m_hostFile, QFileInfo(m_hostFile).fileName(), m_maxBytes);
    } catch (const platform::Error& error) {
        emit Unreadable(error.description());
        return;
    }
    // One save can set off both signals, and the folder also reports files that come and go beside
    // the copy; the comparison lets only new content through.
    if (bytes == m_bytes)
        return;
    // Stored before the signal, so that a slot calling Check finds the file unchanged.
    m_bytes = bytes;
    emit Changed(m_bytes);
}

} // namespace platform::shell
