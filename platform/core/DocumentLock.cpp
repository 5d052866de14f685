#include "platform/core/DocumentLock.h"

#include "platform/core/Error.h"
#include "platform/core/HostPaths.h"
#include "platform/core/SaveFile.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QThread>

#include <cerrno>
#include <fcntl.h>
#include <map>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr off_t kSetByte = 0;
constexpr off_t kClaimByte = 1;
// A save takes milliseconds; a lock held this long belongs to a program that
// stopped in the middle of one.
constexpr qint64 kLongestWaitMs = 30000;

// Opens (making it when missing) the lock file for reading and writing, or
// for reading alone where it cannot be written; -1 when neither. A lock
// file is never followed through a link nor taken when it is not a plain
// file of its own, so nobody can make a program write into another file by
// placing a link under the lock's name.
int OpenLockFile(const QString& hostDocument, bool needWrite)
{
    // A name the system gives in bytes that are not UTF-8 reaches us with
    // replacement characters: its lock file would name another file, left
    // behind for good.
    if (UnusableName(hostDocument)) {
        errno = ENOENT;
        return -1;
    }
    const QByteArray path = QFile::encodeName(LockFileOf(hostDocument));
    const FileKeeping document = KeepingOf(hostDocument);
    // A reader of a document that is not there makes no lock file: nothing
    // is guarded, and no lock file stays beside a name that names nothing
    // (one the program could not open, such as a name that is not UTF-8).
    int fd = !document.exists && !needWrite
        ? -1
        : ::open(path.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, document.exists ? 0600 : 0666);
    if (fd >= 0) {
        // Whoever may change the document may lock it.
        if (document.exists)
            ::fchmod(fd, document.mode & 0666);
        return fd;
    }
    if (errno == EEXIST || !document.exists)
        fd = ::open(path.constData(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0 && !needWrite)
        fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_nlink != 1) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Makes a fresh lock file under a name of its own beside the lock file;
// -1 when it cannot.
int MakeFreshLockFile(const QString& hostDocument, const QString& lockFile, QByteArray& name)
{
    name = QFile::encodeName(lockFile) + ".XXXXXX";
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0)
        return -1;
    // Whoever may change the document may lock it.
    if (const FileKeeping document = KeepingOf(hostDocument); document.exists)
        ::fchmod(fd, document.mode & 0666);
    return fd;
}

bool CanWrite(int fd)
{
    return (::fcntl(fd, F_GETFL) & O_ACCMODE) == O_RDWR;
}

// True when taken; false when another holds a conflicting lock. Other
// failures (a file system without such locks) count as taken: the program
// then works as it did without locks.
bool TryLock(int fd, short type, off_t byte)
{
    struct flock lock = {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = byte;
    lock.l_len = 1;
    if (::fcntl(fd, F_OFD_SETLK, &lock) == 0)
        return true;
    return errno != EAGAIN && errno != EACCES;
}

QString UserName()
{
    if (const passwd* entry = ::getpwuid(::geteuid()))
        return QString::fromLocal8Bit(entry->pw_name);
    return QString::number(::geteuid());
}

// The lock files whose byte 0 this program holds, with the nested holders.
// Both tables live as long as the process: locks and claims held by other
// static objects are given back while the program ends, after the tables'
// own destructors would have run.
std::map<QString, int>& HeldHere()
{
    static auto* held = new std::map<QString, int>;
    return *held;
}

std::map<QString, std::weak_ptr<EditClaim>>& Claims()
{
    static auto* claims = new std::map<QString, std::weak_ptr<EditClaim>>;
    return *claims;
}

QString OneLine(QString text)
{
    return text.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
}

// When a process of this machine started (clock ticks since the machine
// started, as its stat line says); empty when no such process runs.
QString StartOf(pid_t pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray line = stat.read(4096);
    // The fields after the program's name, which may hold blanks and ")".
    const qsizetype close = line.lastIndexOf(')');
    if (close < 0)
        return QString();
    const QList<QByteArray> fields = line.mid(close + 2).split(' ');
    // The start is the 22nd field of the line, the 20th after the name.
    return fields.size() >= 20 ? QString::fromLatin1(fields[19]) : QString();
}

// This process as its claims name it: its number, its start and the set of
// process numbers it lives in, so that a number used again by a later
// process, or one of another container under the same machine name, is not
// taken for the holder.
QString OwnProcessMark()
{
    return QStringLiteral("%1 %2 %3")
        .arg(::getpid())
        .arg(StartOf(::getpid()))
        .arg(QFile::symLinkTarget(QStringLiteral("/proc/self/ns/pid")).section(QLatin1Char('/'), -1));
}

// Whether the claim's text names a process of this machine, among the
// processes this one sees, that no longer runs. A holder that wrote no
// process, another machine's or another set's process, stays the holder.
bool HolderEnded(const EditClaim::Holder& holder, const QString& mark)
{
    if (holder.host != QSysInfo::machineHostName())
        return false;
    const QStringList parts = mark.split(QLatin1Char(' '));
    const QStringList own = OwnProcessMark().split(QLatin1Char(' '));
    if (parts.size() != 3 || own.size() != 3 || parts[1].isEmpty() || own[2].isEmpty() || parts[2] != own[2])
        return false;
    bool number = false;
    const int pid = parts[0].toInt(&number);
    if (!number || pid <= 0)
        return false;
    // Gone, or the number now belongs to a process started at another time.
    return StartOf(pid) != parts[1];
}

} // namespace

QString LockFileOf(const QString& hostDocument)
{
    QString target = hostDocument;
    try {
        target = FollowLinks(hostDocument, QString());
    } catch (const Error&) {
    }
    const QFileInfo info(target);
    return info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".lock");
}

DocumentLock::DocumentLock(const QString& hostDocument, Kind kind, const QString& source)
    : m_lockFile(LockFileOf(hostDocument))
{
    // A lock this program holds already covers what it does meanwhile (a
    // save started from inside a read's wait): locks of one program on the
    // same file would wait for each other for ever.
    if (const auto it = HeldHere().find(m_lockFile); it != HeldHere().end()) {
        ++it->second;
        m_nested = true;
        return;
    }
    const int fd = OpenLockFile(hostDocument, kind == Exclusive);
    if (fd < 0)
        return;
    if (kind == Exclusive && !CanWrite(fd)) {
        ::close(fd);
        return;
    }
    const short type = kind == Exclusive ? F_WRLCK : F_RDLCK;
    QElapsedTimer waited;
    waited.start();
    for (unsigned pause = 1; !TryLock(fd, type, kSetByte); pause = qMin(pause * 2, 50u)) {
        if (waited.elapsed() > kLongestWaitMs) {
            ::close(fd);
            throw Error(ErrorNumber::FileAlreadyOpen,
                        QStringLiteral("Il documento è occupato da un altro programma che lo sta salvando. "
                                       "Riprovare più tardi."),
                        source);
        }
        QThread::msleep(pause);
    }
    m_fd = fd;
    HeldHere()[m_lockFile] = 1;
}

DocumentLock::~DocumentLock()
{
    const auto it = HeldHere().find(m_lockFile);
    if (m_nested) {
        if (it != HeldHere().end())
            --it->second;
        return;
    }
    if (m_fd < 0)
        return;
    ::close(m_fd);
    if (it != HeldHere().end())
        HeldHere().erase(it);
}

std::shared_ptr<EditClaim> EditClaim::Take(const QString& hostDocument, const QString& program)
{
    const QString lockFile = LockFileOf(hostDocument);
    auto& claims = Claims();
    if (const auto it = claims.find(lockFile); it != claims.end()) {
        if (auto held = it->second.lock(); held && held->Taken())
            return held;
    }
    std::shared_ptr<EditClaim> claim(new EditClaim);
    claim->m_lockFile = lockFile;
    const int fd = OpenLockFile(hostDocument, true);
    if (fd < 0)
        return claim;
    if (!CanWrite(fd)) {
        ::close(fd);
        return claim;
    }
    if (!TryLock(fd, F_WRLCK, kClaimByte)) {
        char text[1024];
        const ssize_t size = ::pread(fd, text, sizeof text, 0);
        const QStringList lines = QString::fromUtf8(text, size > 0 ? size : 0).split(QLatin1Char('\n'));
        const Holder holder{lines.value(0), lines.value(1), lines.value(2)};
        if (HolderEnded(holder, lines.value(3))) {
            const int fresh = TakeOver(hostDocument, lockFile, fd);
            if (fresh >= 0) {
                ::close(fd);
                claim->m_staleHolder = holder;
                claim->m_fd = fresh;
                claim->WriteHolder(program);
                claims[lockFile] = claim;
                return claim;
            }
        }
        ::close(fd);
        claim->m_other = holder;
        return claim;
    }
    claim->m_fd = fd;
    claim->WriteHolder(program);
    claims[lockFile] = claim;
    return claim;
}

int EditClaim::TakeOver(const QString& hostDocument, const QString& lockFile, int staleFd)
{
    // The claim of a process that ended lives on only where a process it
    // started kept its open lock file. A fresh lock file, claimed, takes the
    // name. Nobody may be reading or saving the document meanwhile, and the
    // name must still be the stale file's: otherwise the holder stays.
    if (!CanWrite(staleFd) || !TryLock(staleFd, F_WRLCK, kSetByte))
        return -1;
    struct stat stale;
    struct stat named;
    const QByteArray path = QFile::encodeName(lockFile);
    if (::fstat(staleFd, &stale) != 0 || ::lstat(path.constData(), &named) != 0 || stale.st_dev != named.st_dev
        || stale.st_ino != named.st_ino)
        return -1;
    QByteArray name;
    const int fd = MakeFreshLockFile(hostDocument, lockFile, name);
    if (fd < 0)
        return -1;
    if (!TryLock(fd, F_WRLCK, kClaimByte) || ::rename(name.constData(), path.constData()) != 0) {
        ::unlink(name.constData());
        ::close(fd);
        return -1;
    }
    return fd;
}

void EditClaim::WriteHolder(const QString& program)
{
    const QByteArray text = (OneLine(program) + QLatin1Char('\n') + OneLine(UserName()) + QLatin1Char('\n')
                             + OneLine(QSysInfo::machineHostName()) + QLatin1Char('\n') + OwnProcessMark()
                             + QLatin1Char('\n'))
                                .toUtf8();
    if (::pwrite(m_fd, text.constData(), size_t(text.size()), 0) == text.size()
        && ::ftruncate(m_fd, text.size()) != 0) {
        // a longer text of an earlier holder stays behind the new one
    }
}

EditClaim::~EditClaim()
{
    if (m_fd < 0)
        return;
    // Nobody's name stays behind in the folder once the document is closed.
    if (::ftruncate(m_fd, 0) != 0) {
    }
    ::close(m_fd);
    auto& claims = Claims();
    if (const auto it = claims.find(m_lockFile); it != claims.end() && it->second.expired())
        claims.erase(it);
}

QString DescribeHolder(const EditClaim::Holder& holder)
{
    QString text = holder.program.isEmpty() ? QStringLiteral("un altro programma") : holder.program;
    QStringList who;
    if (!holder.user.isEmpty())
        who << QStringLiteral("utente ") + holder.user;
    if (!holder.host.isEmpty())
        who << QStringLiteral("computer ") + holder.host;
    if (!who.isEmpty())
        text += QStringLiteral(" (") + who.join(QStringLiteral(", ")) + QLatin1Char(')');
    return text;
}

} // namespace platform
