/*
 * Cuts a stream of bytes into volumes, each built in a temporary file beside its final place. Open
 * prepares the first; Write fills it and, at the capacity, goes through NextVolume, which
 * completes the file, asks for a disk and opens the next volume. Finish completes the last one,
 * and the destructor drops what is still unfinished. The descriptor and the temporary path are the
 * state of the open volume, and both are cleared once it is done.
 */
#include "platform/archive/VolumeWriter.h"

#include "platform/core/HostPaths.h"
#include "platform/core/SaveFile.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::archive {

namespace {

QString HostFolderOf(const QString& hostPath)
{
    return QFileInfo(hostPath).absolutePath();
}

} // namespace

VolumeWriter::VolumeWriter(const QString& firstVolume, DiskRequest request)
    : m_set(firstVolume)
    , m_request(std::move(request))
{
}

VolumeWriter::~VolumeWriter()
{
    Abandon();
}

bool VolumeWriter::Fail(const QString& what)
{
    m_error = what;
    return false;
}

bool VolumeWriter::Open()
{
    m_span = m_set.OnRemovableMedium();
    m_index = 1;
    return OpenVolume();
}

bool VolumeWriter::OpenVolume()
{
    m_volume = m_set.VolumePath(VolumeSet::FolderOf(m_set.First()), m_index);
    m_hostVolume = HostPath(m_volume);
    if (m_hostVolume.isEmpty())
        return Fail(QStringLiteral("Unità non disponibile: ") + m_volume);
    const QString folder = HostFolderOf(m_hostVolume);
    // The temporary file lies in the volume's own folder because rename works only within one file
    // system. mkostemp fills in the six X's in this buffer, so the path is read back from it
    // afterwards.
    QByteArray temp = QFile::encodeName(folder + QStringLiteral("/.~arc-XXXXXX"));
    m_fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (m_fd < 0)
        return Fail(QString::fromLocal8Bit(std::strerror(errno)));
    ::fchmod(m_fd, 0644);
    m_tempPath = QFile::decodeName(temp);
    m_written = 0;
    m_capacity = m_span ? VolumeSet::VolumeCapacity(folder) : -1;
    return true;
}

bool VolumeWriter::CompleteVolume()
{
    // No open file counts as completed, so a repeated Finish does nothing.
    if (m_fd < 0)
        return true;
    const bool synced = SyncFile(m_fd) == 0;
    const bool closed = ::close(m_fd) == 0;
    m_fd = -1;
    if (!synced || !closed) {
        const QString why = QString::fromLocal8Bit(std::strerror(errno));
        ::unlink(QFile::encodeName(m_tempPath).constData());
        m_tempPath.clear();
        return Fail(why);
    }
    if (::rename(QFile::encodeName(m_tempPath).constData(), QFile::encodeName(m_hostVolume).constData()) != 0) {
        const QString why = QString::fromLocal8Bit(std::strerror(errno));
        ::unlink(QFile::encodeName(m_tempPath).constData());
        m_tempPath.clear();
        return Fail(why);
    }
    m_tempPath.clear();
    SyncFolder(HostFolderOf(m_hostVolume));
    return true;
}

bool VolumeWriter::NextVolume()
{
    if (!m_request)
        return Fail(QStringLiteral("Disco pieno: ") + m_volume);
    // The full volume must stand under its own name before the request is made, since the disk may
    // be taken out while that runs.
    if (!CompleteVolume())
        return false;
    ++m_index;
    const QString folder = VolumeSet::FolderOf(m_set.First());
    for (;;) {
        const QString next = m_set.VolumePath(folder, m_index);
        if (!m_request(m_index, next)) {
            m_stopped = true;
            return false;
        }
        const QString host = HostPath(next);
        if (host.isEmpty())
            return Fail(QStringLiteral("Unità non disponibile: ") + next);
        // A disk that is still full was not changed: ask for it again.
        if (VolumeSet::VolumeCapacity(HostFolderOf(host)) >= VolumeSet::kMinimumVolume)
            break;
    }
    return OpenVolume();
}

bool VolumeWriter::Write(const char* data, qint64 size)
{
    if (m_fd < 0)
        return Fail(QStringLiteral("Archivio non aperto"));
    while (size > 0) {
        if (m_capacity >= 0 && m_written >= m_capacity) {
            if (!NextVolume())
                return false;
            continue;
        }
        // With a capacity of 1000 and 900 written, 250 bytes go out as 100 here and 150 after the
        // change of volume. Without a limit all that is left is offered at once.
        const qint64 chunk = m_capacity >= 0 ? std::min(size, m_capacity - m_written) : size;
        const ssize_t n = ::write(m_fd, data, static_cast<size_t>(chunk));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            // A medium that fills up before its reckoned size ends the
            // volume where it stands.
            if (errno == ENOSPC && m_span && m_written > 0) {
                // Lowering the capacity to what is written makes the next round change volume. The
                // data pointer has not moved, so the refused bytes go to the next disk.
                m_capacity = m_written;
                continue;
            }
            return Fail(QString::fromLocal8Bit(std::strerror(errno)));
        }
        m_written += n;
        data += n;
        size -= n;
    }
    return true;
}

bool VolumeWriter::Finish()
{
    return CompleteVolume();
}

// After a completed volume both checks below are false, so nothing is removed.
void VolumeWriter::Abandon()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_tempPath.isEmpty()) {
        ::unlink(QFile::encodeName(m_tempPath).constData());
        m_tempPath.clear();
    }
}

} // namespace platform::archive
