#include "platform/core/SaveFile.h"

#include "platform/core/Error.h"
#include "platform/core/HostPaths.h"
#include "platform/core/SystemError.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <set>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr int kMaxLinks = 40;

QByteArray Encoded(const QString& hostPath)
{
    return QFile::encodeName(hostPath);
}

constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr int kRandomLetters = 8;
const QString kTemporaryEnd = QStringLiteral(".tmp");

// ".<name>." for the temporary files of a target: a name near the system's
// limit of 255 bytes leaves no room for the suffix, and such a file's
// temporary name does without it (".~.").
QString TemporaryStart(const QString& fileName)
{
    const QString base = QLatin1Char('.') + fileName;
    return (Encoded(base).size() > 200 ? QStringLiteral(".~") : base) + QLatin1Char('.');
}

// A name of its own beside the target: hidden, and random so that no other
// writer (another program, another save of this one) ever picks it.
QString TemporaryName(const QString& target)
{
    const QFileInfo info(target);
    QString name = TemporaryStart(info.fileName());
    for (int i = 0; i < kRandomLetters; ++i)
        name += QLatin1Char(kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters) - 1)]);
    return info.absolutePath() + QLatin1Char('/') + name + kTemporaryEnd;
}

// Whether a name of the folder is a temporary file of a target whose
// temporary names start so.
bool IsTemporaryOf(const QString& name, const QString& start)
{
    if (name.size() != start.size() + kRandomLetters + kTemporaryEnd.size() || !name.startsWith(start)
        || !name.endsWith(kTemporaryEnd))
        return false;
    for (qsizetype i = start.size(); i < start.size() + kRandomLetters; ++i)
        if (name[i].unicode() > 0x7F || !std::isalnum(name[i].unicode()))
            return false;
    return true;
}

// The writer's mark on its temporary file: a lock on the file's first byte,
// held on the open file, which the system drops however the writer ends.
// Taken: true; false when another holds it. Where the file system has no
// such locks, the file goes unmarked (true).
bool MarkWriting(int fd)
{
    struct flock lock = {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 1;
    if (::fcntl(fd, F_OFD_SETLK, &lock) == 0)
        return true;
    return errno != EAGAIN && errno != EACCES;
}

Error FailureOf(int errnum, const QString& source)
{
    return SystemError(errnum ? errnum : EIO, source);
}

thread_local SaveBatch* t_batch = nullptr;
// One count for every thread: a file committed on another thread than the
// one that opened it never meets a batch of the same serial there.
std::atomic<quint64> g_batchSerial{0};

std::function<int(int)>& FileSystemSync()
{
    static std::function<int(int)> sync;
    return sync;
}

std::function<int(int)>& FileSync()
{
    static std::function<int(int)> sync;
    return sync;
}

QString FolderOf(const QString& hostPath)
{
    return QFileInfo(hostPath).absolutePath();
}

} // namespace

QString FollowLinks(const QString& hostPath, const QString& source)
{
    QString path = hostPath;
    for (int depth = 0; depth < kMaxLinks; ++depth) {
        // One look at the name itself; most are no links.
        struct stat named;
        if (::lstat(Encoded(path).constData(), &named) != 0 || !S_ISLNK(named.st_mode))
            return path;
        path = QFileInfo(path).symLinkTarget();
    }
    throw SystemError(ELOOP, source);
}

namespace {

FileKeeping KeepingOf(const struct stat& info)
{
    FileKeeping keeping;
    if (!S_ISREG(info.st_mode))
        return keeping;
    keeping.exists = true;
    // The set-user and set-group bits are never carried to a new file.
    keeping.mode = info.st_mode & 01777;
    keeping.owner = info.st_uid;
    keeping.group = info.st_gid;
    return keeping;
}

} // namespace

FileKeeping KeepingOf(const QString& hostPath)
{
    struct stat info;
    if (::stat(Encoded(hostPath).constData(), &info) != 0)
        return {};
    return KeepingOf(info);
}

void ApplyKeeping(int fd, const FileKeeping& keeping)
{
    if (!keeping.exists)
        return;
    struct stat info;
    if (::fstat(fd, &info) == 0 && (info.st_uid != keeping.owner || info.st_gid != keeping.group)) {
        // Only a privileged program may give a file away; any user may give
        // it a group of their own. What the system refuses stays the saver's.
        if (::fchown(fd, keeping.owner, keeping.group) != 0 && ::fchown(fd, uid_t(-1), keeping.group) != 0) {
        }
    }
    ::fchmod(fd, keeping.mode);
}

SaveFile::SaveFile(const QString& suitePath)
    : m_suitePath(suitePath)
{
}

SaveFile::SaveFile(const QString& suitePath, const QString& hostPath)
    : m_suitePath(suitePath)
    , m_host(hostPath)
{
}

SaveFile::~SaveFile()
{
    Discard();
}

void SaveFile::Discard()
{
    m_file.reset();
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_temporary.isEmpty()) {
        ::unlink(Encoded(m_temporary).constData());
        m_temporary.clear();
    }
    ReleaseMark();
}

void SaveFile::ReleaseMark()
{
    if (m_markFd >= 0) {
        ::close(m_markFd);
        m_markFd = -1;
    }
}

void SaveFile::Open()
{
    Discard();
    const QString host = m_host.isEmpty() ? HostPath(m_suitePath) : m_host;
    if (host.isEmpty())
        throw Error(ErrorNumber::PathNotFound, QStringLiteral("Percorso non trovato"), m_suitePath);
    m_target = FollowLinks(host, m_suitePath);
    const bool replacing = KeepingOf(m_target).exists;
    // A file opened while a batch stands is the batch's.
    SaveBatch* batch = t_batch;
    m_batch = batch ? batch->m_serial : 0;
    if (batch)
        batch->Watch(FolderOf(m_target), m_suitePath);
    else
        RemoveStaleTemporaries(m_target);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString name = TemporaryName(m_target);
        // Readable by its owner alone until it takes the old file's
        // permissions; a new file gets the usual ones.
        const int fd = ::open(Encoded(name).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                              replacing ? 0600 : 0666);
        if (fd >= 0) {
            // Marked as written by a program that runs. Another save's
            // clean-up may have taken the file for stale between its making
            // and the mark (it holds the mark, or has removed the file):
            // another name is tried then.
            struct stat made;
            if (!MarkWriting(fd) || ::fstat(fd, &made) != 0 || made.st_nlink == 0) {
                // Marked by the clean-up, which removes it, or gone already.
                ::close(fd);
                continue;
            }
            m_fd = fd;
            m_temporary = name;
            // A second descriptor of the same open file keeps the mark
            // while the first is closed before the rename.
            m_markFd = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
            break;
        }
        if (errno != EEXIST) {
            const int errnum = errno;
            if (errnum == ENOENT)
                throw Error(ErrorNumber::PathNotFound, QStringLiteral("Percorso non trovato"), m_suitePath,
                            SystemError(errnum, m_suitePath).detail());
            throw FailureOf(errnum, m_suitePath);
        }
    }
    if (m_fd < 0)
        throw FailureOf(EEXIST, m_suitePath);
    m_file = std::make_unique<QFile>();
    if (!m_file->open(m_fd, QIODevice::WriteOnly, QFileDevice::DontCloseHandle)) {
        Discard();
        throw FailureOf(EIO, m_suitePath);
    }
}

QIODevice* SaveFile::Device() const
{
    return m_file.get();
}

void SaveFile::Write(const QByteArray& bytes)
{
    if (!m_file)
        throw Error(ErrorNumber::BadFileMode, QStringLiteral("File non aperto"), m_suitePath);
    errno = 0;
    if (m_file->write(bytes) != bytes.size())
        throw FailureOf(errno, m_suitePath);
}

void SaveFile::Commit()
{
    if (!m_file)
        throw Error(ErrorNumber::BadFileMode, QStringLiteral("File non aperto"), m_suitePath);
    // Buffered bytes that fail to reach the disk (a full disk, a size limit)
    // fail the save and keep the old file, as does a write that failed
    // earlier.
    errno = 0;
    if (!m_file->flush() || m_file->error() != QFileDevice::NoError) {
        const int errnum = errno;
        Discard();
        throw FailureOf(errnum, m_suitePath);
    }
    m_file.reset();
    struct stat target;
    const bool there = ::stat(Encoded(m_target).constData(), &target) == 0;
    ApplyKeeping(m_fd, there ? KeepingOf(target) : FileKeeping());
    if (SaveBatch* batch = SaveBatch::Standing(m_batch)) {
        // Synced and renamed with the rest of the batch; what the rename
        // would refuse is told now, for this file alone.
        const bool folder = there && S_ISDIR(target.st_mode);
        const int closed = ::close(m_fd);
        const int errnum = folder ? EISDIR : errno;
        m_fd = -1;
        if (folder || closed != 0) {
            Discard();
            throw FailureOf(errnum, m_suitePath);
        }
        batch->Take({m_temporary, m_target, m_suitePath});
        m_temporary.clear();
        ReleaseMark();
        return;
    }
    const int unsynced = SyncFile(m_fd);
    if (unsynced != 0 || ::close(m_fd) != 0) {
        const int errnum = unsynced ? unsynced : errno;
        m_fd = -1;
        Discard();
        throw FailureOf(errnum, m_suitePath);
    }
    m_fd = -1;
    if (::rename(Encoded(m_temporary).constData(), Encoded(m_target).constData()) != 0) {
        const int errnum = errno;
        Discard();
        throw FailureOf(errnum, m_suitePath);
    }
    m_temporary.clear();
    ReleaseMark();
}

void RemoveStaleTemporaries(const QString& hostPath)
{
    QString target;
    try {
        target = FollowLinks(hostPath, QString());
    } catch (const Error&) {
        return;
    }
    const QFileInfo info(target);
    if (info.fileName().isEmpty() || UnusableName(target))
        return;
    const QString start = TemporaryStart(info.fileName());
    const QString folder = info.absolutePath();
    DIR* listing = ::opendir(Encoded(folder).constData());
    if (!listing)
        return;
    QStringList stale;
    while (const dirent* entry = ::readdir(listing)) {
        const QString name = QFile::decodeName(entry->d_name);
        if (IsTemporaryOf(name, start))
            stale << folder + QLatin1Char('/') + name;
    }
    ::closedir(listing);
    for (const QString& path : stale) {
        const QByteArray encoded = Encoded(path);
        // Only a plain file that can be marked: its writer no longer runs.
        const int fd = ::open(encoded.constData(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct flock lock = {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        lock.l_start = 0;
        lock.l_len = 1;
        struct stat opened;
        struct stat named;
        if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && ::fcntl(fd, F_OFD_SETLK, &lock) == 0
            && ::lstat(encoded.constData(), &named) == 0 && named.st_dev == opened.st_dev
            && named.st_ino == opened.st_ino)
            ::unlink(encoded.constData());
        ::close(fd);
    }
}

int SyncFile(int fd)
{
    const int result = FileSync() ? FileSync()(fd) : ::fsync(fd);
    return result == 0 ? 0 : (errno ? errno : EIO);
}

int SyncFolder(const QString& hostFolder)
{
    const int fd = ::open(Encoded(hostFolder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno ? errno : EIO;
    const int result = SyncFile(fd);
    ::close(fd);
    return result;
}

void SetFileSyncForTests(std::function<int(int fd)> sync)
{
    FileSync() = std::move(sync);
}

SaveBatch::SaveBatch()
    : m_outer(t_batch)
    , m_serial(++g_batchSerial)
{
    t_batch = this;
}

SaveBatch::~SaveBatch()
{
    Discard();
    t_batch = m_outer;
}

SaveBatch* SaveBatch::Standing(quint64 serial)
{
    for (SaveBatch* batch = t_batch; batch && serial; batch = batch->m_outer) {
        if (batch->m_serial == serial)
            return batch->m_finished ? nullptr : batch;
    }
    return nullptr;
}

void SaveBatch::SetFileSystemSyncForTests(std::function<int(int fd)> sync)
{
    FileSystemSync() = std::move(sync);
}

void SaveBatch::Watch(const QString& hostFolder, const QString& suitePath)
{
    for (const Folder& folder : m_folders)
        if (folder.hostPath == hostFolder)
            return;
    const int fd = ::open(Encoded(hostFolder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        throw FailureOf(errno, suitePath);
    struct stat info;
    if (::fstat(fd, &info) != 0) {
        const int errnum = errno;
        ::close(fd);
        throw FailureOf(errnum, suitePath);
    }
    m_folders.push_back({hostFolder, fd, static_cast<unsigned long long>(info.st_dev)});
}

void SaveBatch::Finish()
{
    m_finished = true;
    const auto fail = [this](int errnum, const QString& source) {
        Discard();
        return FailureOf(errnum, source);
    };
    const QString source = m_files.empty() ? QString() : m_files.front().suitePath;
    // Every new content on the disk before any name changes.
    std::set<unsigned long long> synced;
    for (const Folder& folder : m_folders) {
        if (!synced.insert(folder.device).second)
            continue;
        const int result = FileSystemSync() ? FileSystemSync()(folder.fd) : ::syncfs(folder.fd);
        if (result != 0)
            throw fail(errno, source);
    }
    for (std::size_t i = 0; i < m_files.size(); ++i) {
        const Saved& file = m_files[i];
        if (::rename(Encoded(file.temporary).constData(), Encoded(file.target).constData()) != 0) {
            const int errnum = errno;
            const QString failed = file.suitePath;
            // Those renamed are in place; the rest are removed.
            m_files.erase(m_files.begin(), m_files.begin() + qsizetype(i));
            throw fail(errnum, failed);
        }
    }
    m_files.clear();
    // The new names on the disk too.
    for (const Folder& folder : m_folders)
        if (const int errnum = SyncFile(folder.fd))
            throw fail(errnum, source);
    Discard();
}

void SaveBatch::Discard()
{
    for (const Saved& file : m_files)
        ::unlink(Encoded(file.temporary).constData());
    m_files.clear();
    for (const Folder& folder : m_folders)
        ::close(folder.fd);
    m_folders.clear();
}

void WriteFileAtomically(const QString& suitePath, const QByteArray& content)
{
    SaveFile file(suitePath);
    file.Open();
    file.Write(content);
    file.Commit();
}

} // namespace platform
