#include "platform/core/KnownFile.h"

#include <QCryptographicHash>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

namespace platform {

namespace {

// Files are read in pieces of this size to be hashed.
constexpr qint64 kPiece = 1 << 20;
// Nothing larger is hashed at all: no file the suite saves comes near it.
constexpr qint64 kHashedAtMost = 256ll << 20;

qint64 Nanoseconds(const struct timespec& time)
{
    return qint64(time.tv_sec) * 1'000'000'000ll + time.tv_nsec;
}

qint64 Now()
{
    struct timespec now;
    ::clock_gettime(CLOCK_REALTIME, &now);
    return Nanoseconds(now);
}

// A descriptor for reading the file, links followed; -1 when it cannot be
// opened (errno says why). A pipe placed under the name does not hold the
// open up.
int OpenFile(const QString& hostPath)
{
    return ::open(QFile::encodeName(hostPath).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
}

class Descriptor
{
public:
    explicit Descriptor(const QString& hostPath)
        : m_fd(OpenFile(hostPath))
    {
    }
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int fd() const { return m_fd; }

private:
    int m_fd;
};

} // namespace

KnownFile::Identity KnownFile::IdentityOf(int fd, const QString& hostPath)
{
    Identity identity;
    struct stat info;
    // A file that cannot be opened to be read is known by its times alone.
    const bool found = fd >= 0 ? ::fstat(fd, &info) == 0
                               : ::stat(QFile::encodeName(hostPath).constData(), &info) == 0;
    if (!found)
        return identity;
    identity.exists = true;
    identity.device = quint64(info.st_dev);
    identity.inode = quint64(info.st_ino);
    identity.size = qint64(info.st_size);
    identity.modified = Nanoseconds(info.st_mtim);
    identity.changed = Nanoseconds(info.st_ctim);
    return identity;
}

QByteArray KnownFile::HashOf(int fd)
{
    struct stat info;
    if (fd < 0 || ::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size > kHashedAtMost)
        return QByteArray();
    QCryptographicHash hash(QCryptographicHash::Blake2b_256);
    QByteArray piece(kPiece, Qt::Uninitialized);
    qint64 offset = 0;
    for (;;) {
        const ssize_t got = ::pread(fd, piece.data(), size_t(piece.size()), off_t(offset));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return QByteArray();
        }
        if (got == 0)
            break;
        hash.addData(QByteArrayView(piece.constData(), got));
        offset += got;
        // A file that grows while it is read is not followed for ever.
        if (offset > kHashedAtMost)
            return QByteArray();
    }
    return hash.result();
}

KnownFile KnownFile::Take(const QString& hostPath)
{
    KnownFile known;
    known.m_hostPath = hostPath;
    const Descriptor file(hostPath);
    known.m_identity = IdentityOf(file.fd(), hostPath);
    if (!known.m_identity.exists)
        return known;
    // The clock of the file system may count coarsely, and another
    // computer's (a shared folder) may run a little ahead.
    const qint64 last = qMax(known.m_identity.modified, known.m_identity.changed);
    const qint64 now = Now();
    known.m_racy = last > now || now - last < kRacyNanoseconds;
    if (known.m_racy || known.m_identity.size <= kHashedAlways)
        known.m_hash = HashOf(file.fd());
    return known;
}

bool KnownFile::ChangedSince() const
{
    if (!Known())
        return false;
    const Descriptor file(m_hostPath);
    const Identity now = IdentityOf(file.fd(), m_hostPath);
    // Nothing of a file that is gone can be lost.
    if (!now.exists)
        return false;
    if (!m_identity.exists)
        return true;
    if (now == m_identity && !m_racy)
        return false;
    // Another size is other content.
    if (now.size != m_identity.size)
        return true;
    const QByteArray hash = m_hash.isEmpty() ? QByteArray() : HashOf(file.fd());
    if (hash.isEmpty())
        return !(now == m_identity);
    return hash != m_hash;
}

} // namespace platform
