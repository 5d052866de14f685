#pragma once

#include <QByteArray>
#include <QString>

// What a program last read or wrote at a file, so that its next save can
// tell whether another program has changed the file since, and would lose
// its work to that save.
//
// A file is known by its identity and times (device, inode, size, and the
// modification and status-change times to the nanosecond), and by a hash of
// its content where reading it is cheap or its times cannot be trusted:
// - another program's save renames a new file over it: another inode. An
//   inode number comes back only once the file that had it is gone, and
//   then with a later status-change time (which no program can set back);
// - a program writing into the file itself changes its size or its times;
// - either can go unseen only while the file system's clock has not moved
//   on since the known state was taken (a clock that counts seconds, or two).
//   A state taken within a few seconds of the file's last change is taken
//   "racy": it always keeps the hash, and is compared by content even when
//   the times say nothing changed.
// A file whose identity or times changed but whose content is the known one
// has not changed (a save of the same bytes, a change of its permissions):
// a save over it loses nothing. So does a file that is gone.
namespace platform {

class KnownFile
{
public:
    // Knows nothing: nothing counts as changed.
    KnownFile() = default;

    // The file at hostPath (links followed) as it is now; a missing file is
    // known as missing.
    static KnownFile Take(const QString& hostPath);

    bool Known() const { return !m_hostPath.isEmpty(); }
    const QString& HostPath() const { return m_hostPath; }
    // Whether the file is now other than it was known: changed, replaced, or
    // made where there was none. A file that is gone has not changed.
    bool ChangedSince() const;

    // Files up to this size are hashed whenever they are taken; larger ones
    // only when their state is racy.
    static constexpr qint64 kHashedAlways = 16ll << 20;
    // A state taken this close to the file's last change is racy.
    static constexpr qint64 kRacyNanoseconds = 3'000'000'000ll;

private:
    struct Identity
    {
        bool exists = false;
        quint64 device = 0;
        quint64 inode = 0;
        qint64 size = 0;
        qint64 modified = 0; // nanoseconds since the epoch
        qint64 changed = 0;
        bool operator==(const Identity&) const = default;
    };
    // The file's identity through its descriptor, or by its path when it
    // could not be opened (fd < 0); a missing one when it is not there.
    static Identity IdentityOf(int fd, const QString& hostPath);
    // The hash of the whole content read through fd; empty when it cannot
    // be read.
    static QByteArray HashOf(int fd);

    QString m_hostPath;
    Identity m_identity;
    bool m_racy = false;
    QByteArray m_hash; // empty when not taken
};

} // namespace platform
