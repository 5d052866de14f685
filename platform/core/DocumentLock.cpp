#include "platform/core/DocumentLock.h"

#include "platform/core/Error.h"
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
    const QByteArray path = QFile::encodeName(LockFileOf(hostDocument));
    const FileKeeping document = KeepingOf(hostDocument);
    int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                    document.exists ? 0600 : 0666);
    if (fd >= 0) {
        // Whoever may change the document may lock it.
        if (document.exists)
            ::fchmod(fd, document.mode & 0666);
        return fd;
    }
    if (errno == EEXIST)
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
        ::close(fd);
        const QStringList lines = QString::fromUtf8(text, size > 0 ? size : 0).split(QLatin1Char('\n'));
        claim->m_other = Holder{lines.value(0), lines.value(1), lines.value(2)};
        return claim;
    }
    const QByteArray text = (OneLine(program) + QLatin1Char('\n') + OneLine(UserName()) + QLatin1Char('\n')
                             + OneLine(QSysInfo::machineHostName()) + QLatin1Char('\n'))
                                .toUtf8();
    if (::pwrite(fd, text.constData(), size_t(text.size()), 0) == text.size() && ::ftruncate(fd, text.size()) != 0) {
        // a longer text of an earlier holder stays behind the new one
    }
    claim->m_fd = fd;
    claims[lockFile] = claim;
    return claim;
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
