#include "platform/core/SaveFile.h"

#include "platform/core/Error.h"
#include "platform/core/HostPaths.h"

#include <QFileInfo>
#include <QSaveFile>

namespace platform {

SaveFile::SaveFile(const QString& suitePath)
    : m_suitePath(suitePath)
{
}

SaveFile::~SaveFile() = default;

void SaveFile::Open()
{
    const QString host = HostPath(m_suitePath);
    if (host.isEmpty())
        throw Error(ErrorNumber::PathNotFound, QStringLiteral("Percorso non trovato"), m_suitePath);
    m_file = std::make_unique<QSaveFile>(host);
    if (!m_file->open(QIODevice::WriteOnly)) {
        const bool folderMissing = !QFileInfo(QFileInfo(host).absolutePath()).isDir();
        throw Error(folderMissing ? ErrorNumber::PathNotFound : ErrorNumber::PermissionDenied,
                    m_file->errorString(), m_suitePath);
    }
}

QIODevice* SaveFile::Device() const
{
    return m_file.get();
}

void SaveFile::Commit()
{
    if (!m_file)
        throw Error(ErrorNumber::BadFileMode, QStringLiteral("File non aperto"), m_suitePath);
    // The save file's own commit does not notice buffered bytes that fail to
    // reach the disk (a full disk, a size limit): flush first and give up the
    // save, keeping the old file, when they did not all go.
    if (!m_file->flush() || m_file->error() != QFileDevice::NoError) {
        const QString reason = m_file->errorString();
        m_file->cancelWriting();
        m_file->commit();
        m_file.reset();
        throw Error(ErrorNumber::DeviceIoError, reason, m_suitePath);
    }
    if (!m_file->commit())
        throw Error(ErrorNumber::DeviceIoError, m_file->errorString(), m_suitePath);
    m_file.reset();
}

void WriteFileAtomically(const QString& suitePath, const QByteArray& content)
{
    SaveFile file(suitePath);
    file.Open();
    if (file.Device()->write(content) != content.size())
        throw Error(ErrorNumber::DeviceIoError, file.Device()->errorString(), suitePath);
    file.Commit();
}

} // namespace platform
