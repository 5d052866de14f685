/*
 * Turns an archive's volumes into one byte stream. Open leaves a descriptor on the first volume
 * and Read hands out blocks of it; at the end of a volume StreamEndsHere judges from the last
 * bytes whether the archive is complete, and if not NextVolume finds and opens the following one.
 * The byte counts and m_tail carry the stream's position and ending from volume to volume, so they
 * must be updated in that order.
 */
#include "platform/archive/VolumeReader.h"

#include "platform/core/HostPaths.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::archive {

namespace {

constexpr qint64 kBlock = 256 * 1024;
// The end-of-archive record: 22 bytes and a comment of up to 65535.
constexpr qsizetype kEndRecord = 22;
constexpr qsizetype kTailSpan = kEndRecord + 0xFFFF;

quint16 U16(const char* p)
{
    return qFromLittleEndian<quint16>(p);
}

quint32 U32(const char* p)
{
    return qFromLittleEndian<quint32>(p);
}

// stat follows links, so a link to a regular file passes, while a folder, a device or an empty
// path does not.
bool IsPlainFile(const QString& hostPath)
{
    struct stat st;
    return !hostPath.isEmpty() && ::stat(QFile::encodeName(hostPath).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

} // namespace

VolumeReader::VolumeReader(const QString& firstVolume, DiskRequest request)
    : m_set(firstVolume)
    , m_request(std::move(request))
{
}

VolumeReader::~VolumeReader()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool VolumeReader::Open()
{
    m_index = 1;
    const QString first = m_set.First();
    // The file is looked for again after each granted request, so a wrong disk leads to another
    // request and only a refusal ends the loop.
    while (!IsPlainFile(HostPath(first))) {
        if (!m_set.OnRemovableMedium() || !m_request) {
            m_error = QStringLiteral("Impossibile trovare il file ") + first;
            m_missing = true;
            return false;
        }
        if (!m_request(1, first)) {
            m_stopped = true;
            return false;
        }
    }
    return OpenVolume(first);
}

bool VolumeReader::OpenVolume(const QString& suitePath)
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_volume = suitePath;
    m_hostVolume = HostPath(suitePath);
    // A failed open leaves m_fd at -1, which makes Read return -1 and gives the destructor nothing
    // to close.
    m_fd = ::open(QFile::encodeName(m_hostVolume).constData(), O_RDONLY | O_CLOEXEC);
    if (m_fd < 0) {
        m_error = QString::fromLocal8Bit(std::strerror(errno)) + QStringLiteral(": ") + suitePath;
        m_readFailed = true;
        return false;
    }
    m_volumeBytes = 0;
    return true;
}

// Whether the stream read so far ends with its end-of-archive record, whose
// central directory lies right before it.
bool VolumeReader::StreamEndsHere()
{
    // A short last volume is completed from m_tail: with 10 bytes of its own, up to 65547 come
    // from earlier volumes, so a record split between two volumes is still found.
    const qint64 want = std::min<qint64>(m_volumeBytes, kTailSpan);
    QByteArray own(want, Qt::Uninitialized);
    if (want > 0 && ::pread(m_fd, own.data(), want, m_volumeBytes - want) != want)
        return false;
    QByteArray tail = m_tail.right(kTailSpan - want) + own;
    const qint64 streamEnd = m_streamBefore + m_volumeBytes;
    bool ends = false;
    for (qsizetype at = tail.size() - kEndRecord; at >= 0 && !ends; --at) {
        const char* p = tail.constData() + at;
        if (std::memcmp(p, "PK\x05\x06", 4) != 0)
            continue;
        // The record's comment must end exactly where the stream does, which rules out a signature
        // that merely occurs inside other data.
        if (at + kEndRecord + U16(p + 20) != tail.size())
            continue;
        const quint32 size = U32(p + 12);
        const quint32 offset = U32(p + 16);
        // In a 1000-byte stream without a comment the record stands at 978, so a directory of 100
        // bytes must start at offset 878, counted from the first volume's start.
        const qint64 recordAt = streamEnd - (tail.size() - at);
        // An archive too large for these fields keeps them in its 64-bit
        // record; the record's place is enough to tell its end then.
        ends = (size == 0xFFFFFFFFu || offset == 0xFFFFFFFFu) || qint64(offset) + size == recordAt;
    }
    m_tail = tail.right(kTailSpan);
    return ends;
}

bool VolumeReader::NextVolume()
{
    // Must come before OpenVolume, which sets m_volumeBytes back to zero.
    m_streamBefore += m_volumeBytes;
    ++m_index;
    const QString next = m_set.VolumePath(VolumeSet::FolderOf(m_volume), m_index);
    // Whether the disk was filled is measured before any request, while the medium just read
    // should still be in place.
    if (!IsPlainFile(HostPath(next))
        && (!m_set.OnRemovableMedium()
            || !VolumeSet::FillsItsDisk(QFileInfo(m_hostVolume).absolutePath(), m_volumeBytes))) {
        m_error = QStringLiteral("Archivio incompleto: ") + m_volume;
        m_truncated = true;
        return false;
    }
    while (!IsPlainFile(HostPath(next))) {
        if (!m_request) {
            m_error = QStringLiteral("Impossibile trovare il file ") + next;
            m_missing = true;
            return false;
        }
        if (!m_request(m_index, next)) {
            m_stopped = true;
            return false;
        }
    }
    return OpenVolume(next);
}

qint64 VolumeReader::Read(const void** buffer)
{
    if (m_fd < 0)
        return -1;
    // The caller gets a pointer into this buffer, so a block is valid only until the next Read.
    if (m_buffer.size() != kBlock)
        m_buffer.resize(kBlock);
    for (;;) {
        const ssize_t n = ::read(m_fd, m_buffer.data(), kBlock);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            m_error = QString::fromLocal8Bit(std::strerror(errno)) + QStringLiteral(": ") + m_volume;
            m_readFailed = true;
            return -1;
        }
        if (n > 0) {
            m_volumeBytes += n;
            *buffer = m_buffer.constData();
            return n;
        }
        // Zero bytes mean the end of this volume's file, not yet of the stream.
        if (StreamEndsHere())
            return 0;
        if (!NextVolume())
            return -1;
    }
}

} // namespace platform::archive
