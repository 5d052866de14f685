// A program's claim on a document it opens to change: a claim still held in
// the name of a process of this machine that has ended is taken over; the
// claim of a process that runs, of another machine, or one that names no
// process stays its holder's.
#include "platform/core/DocumentLock.h"

#include "platform/core/Error.h"
#include "platform/core/FileRead.h"
#include "platform/core/HostPaths.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QSysInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

using platform::EditClaim;

namespace {

// A process that has ended: its number is free (or, later, another's).
pid_t EndedProcess()
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

// Whether some open description holds byte 1 of the file.
bool ClaimHeld(const QString& lockFile)
{
    const int fd = ::open(QFile::encodeName(lockFile).constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct flock lock = {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = 1;
    lock.l_len = 1;
    const bool held = ::fcntl(fd, F_OFD_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
    ::close(fd);
    return held;
}

QStringList Lines(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))
                                          : QStringList();
}

struct HolderCase
{
    const char* name;
    // The holder's process line from this process's own: "pid start set".
    std::function<QString(const QStringList& own)> process;
    bool otherMachine;
    bool takenOver;
};

class StaleClaims : public ::testing::TestWithParam<HolderCase>
{
};

TEST_P(StaleClaims, AClaimIsTakenOverOnlyFromAProcessOfThisMachineThatEnded)
{
    const HolderCase& c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString doc = QDir(dir.path()).filePath(QStringLiteral("Lezione.ovd"));
    const QString probe = QDir(dir.path()).filePath(QStringLiteral("Prova.ovd"));
    for (const QString& path : {doc, probe}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // This process's own line, as a claim writes it.
    QStringList own;
    {
        const auto mine = EditClaim::Take(probe, QStringLiteral("Prova"));
        ASSERT_TRUE(mine->Taken());
        own = Lines(platform::LockFileOf(probe)).value(3).split(QLatin1Char(' '));
        ASSERT_EQ(own.size(), 3);
    }

    // The holder's lock file: its claim is held by an open description that
    // outlived it, as one a process it started keeps.
    const QString lockFile = platform::LockFileOf(doc);
    const int kept = ::open(QFile::encodeName(lockFile).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(kept, 0);
    const QByteArray text = (QStringLiteral("Brevano Orvanto\nanna\n")
                             + (c.otherMachine ? QStringLiteral("altro-computer") : QSysInfo::machineHostName())
                             + QLatin1Char('\n') + c.process(own) + QLatin1Char('\n'))
                                .toUtf8();
    ASSERT_EQ(::write(kept, text.constData(), size_t(text.size())), text.size());
    struct flock lock = {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = 1;
    lock.l_len = 1;
    ASSERT_EQ(::fcntl(kept, F_OFD_SETLK, &lock), 0);

    const auto claim = EditClaim::Take(doc, QStringLiteral("Brevano Show"));
    EXPECT_EQ(claim->Taken(), c.takenOver);
    if (c.takenOver) {
        ASSERT_TRUE(claim->StaleHolder());
        EXPECT_EQ(claim->StaleHolder()->program, QStringLiteral("Brevano Orvanto"));
        EXPECT_FALSE(claim->Other());
        // The lock file now names this program and is claimed.
        const QStringList lines = Lines(lockFile);
        EXPECT_EQ(lines.value(0), QStringLiteral("Brevano Show"));
        EXPECT_EQ(lines.value(3), own.join(QLatin1Char(' ')));
        EXPECT_TRUE(ClaimHeld(lockFile));
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Hidden | QDir::Files).filter(QStringLiteral(".Lezione.ovd.lock")).size(), 1)
            << "a staging lock file stayed behind";
    } else {
        EXPECT_FALSE(claim->StaleHolder());
        ASSERT_TRUE(claim->Other());
        EXPECT_EQ(claim->Other()->program, QStringLiteral("Brevano Orvanto"));
        EXPECT_EQ(claim->Other()->user, QStringLiteral("anna"));
        EXPECT_EQ(Lines(lockFile).value(0), QStringLiteral("Brevano Orvanto"));
    }
    ::close(kept);
}

const auto kEnded = [](const QStringList& own) {
    return QStringLiteral("%1 %2 %3").arg(EndedProcess()).arg(own[1], own[2]);
};

INSTANTIATE_TEST_SUITE_P(
    Holders, StaleClaims,
    ::testing::Values(
        HolderCase{"Ended", kEnded, false, true},
        // The number now belongs to a process that started at another time.
        HolderCase{"NumberUsedAgain",
                   [](const QStringList& own) { return QStringLiteral("%1 1 %2").arg(own[0], own[2]); }, false, true},
        HolderCase{"Running", [](const QStringList& own) { return own.join(QLatin1Char(' ')); }, false, false},
        HolderCase{"OtherMachine", kEnded, true, false},
        // Under the same machine name, in a set of processes this one does
        // not see.
        HolderCase{"OtherContainer",
                   [](const QStringList& own) {
                       return QStringLiteral("%1 %2 pid:[1]").arg(EndedProcess()).arg(own[1]);
                   },
                   false, false},
        HolderCase{"NoProcessNamed", [](const QStringList&) { return QString(); }, false, false}),
    [](const ::testing::TestParamInfo<HolderCase>& info) { return std::string(info.param.name); });

} // namespace

namespace {

// The raw names of a folder's entries.
QList<QByteArray> RawEntries(const QString& folder)
{
    QList<QByteArray> names;
    if (DIR* listing = ::opendir(QFile::encodeName(folder).constData())) {
        while (const dirent* entry = ::readdir(listing))
            names << QByteArray(entry->d_name);
        ::closedir(listing);
    }
    return names;
}

} // namespace

// A stranger's file whose name is not UTF-8 (bytes ff fe): Qt hands its name
// over with replacement characters. It is refused with the reason, not
// called missing, and no lock file is made under the name Qt gave.
TEST(Strangers, ANameThatIsNotUtf8IsRefusedAndLeavesNoLock)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray folder = QFile::encodeName(dir.path());
    for (const QByteArray& raw : {QByteArray("\xff\xfe.ovd"), QByteArray("cartella\xe8/doc.ovd")}) {
        SCOPED_TRACE(raw.toStdString());
        if (raw.contains('/')) {
            ASSERT_EQ(::mkdir((folder + '/' + raw.left(raw.indexOf('/'))).constData(), 0700), 0);
        }
        const int fd = ::open((folder + '/' + raw).constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::write(fd, "x", 1), 1);
        ::close(fd);
        const QString given = QFile::decodeName(folder + '/' + raw);
        ASSERT_TRUE(given.contains(QChar(0xFFFD)));
        EXPECT_TRUE(platform::UnusableName(given));
        try {
            QFile file;
            platform::OpenToRead(file, given, given, 1000);
            ADD_FAILURE() << "opened";
        } catch (const platform::Error& error) {
            EXPECT_EQ(error.number(), platform::ErrorNumber::BadFileNameOrNumber);
            EXPECT_EQ(error.description(), QStringLiteral("Il nome del file non può essere usato perché non è "
                                                          "scritto in UTF-8: rinominare il file"));
        }
        EXPECT_EQ(platform::WhyUnreadable(platform::SuitePath(given)),
                  QStringLiteral("Il nome del file non può essere usato perché non è scritto in UTF-8: rinominare "
                                 "il file"));
        for (const auto kind : {platform::DocumentLock::Shared, platform::DocumentLock::Exclusive}) {
            const platform::DocumentLock lock(given, kind, given);
            EXPECT_FALSE(lock.Held());
        }
        for (const QByteArray& entry : RawEntries(QFileInfo(given).absolutePath()))
            EXPECT_FALSE(entry.contains("\xef\xbf\xbd")) << entry.toStdString();
    }
    // Qt cannot remove what it cannot name.
    ::unlink((folder + "/\xff\xfe.ovd").constData());
    ::unlink((folder + "/cartella\xe8/doc.ovd").constData());
    ::rmdir((folder + "/cartella\xe8").constData());
    // A name of the system's encoding, and a name that is simply missing,
    // are names like any other.
    EXPECT_FALSE(platform::UnusableName(dir.path() + QStringLiteral("/caff\u00e8.ovd")));
    EXPECT_FALSE(platform::UnusableName(dir.path() + QStringLiteral("/manca\uFFFD.ovd")));
}
