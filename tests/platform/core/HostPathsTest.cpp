/*
 * Checks the mapping between suite paths, which have drive letters and backslashes, and host
 * paths, and the file work built on it: joining, copying and saving. Most tests use a fixture that
 * keeps one temporary folder in both forms: files are laid down through the host form with Qt,
 * reached through the suite form, and then looked at again with Qt. Drive mappings and the current
 * folder are state of the whole process, so whatever a test changes there has to be put back.
 */
#include "platform/core/HostPaths.h"
#include "platform/core/SaveFile.h"
#include "platform/core/UserPaths.h"
#include "platform/core/Error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <csignal>
#include <sys/resource.h>

using namespace platform;

namespace {

// An ASSERT in here leaves only this helper, so the calling test goes on after a failure. The
// bytes are on disk at the return, because the QFile closes as it goes out of scope.
void Touch(const QString& host, const QByteArray& content = "x")
{
    QDir().mkpath(QFileInfo(host).absolutePath());
    QFile f(host);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
}

// GoogleTest builds a new object for each test, so no test sees the files of another, and the
// folder is removed together with the object.
class HostPathsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // Results are compared with this path as text, so links in the way to the temporary folder
        // are resolved first.
        m_root = QDir(m_dir.path()).canonicalPath();
        // Taken before the test body maps a drive, so it keeps its C: form even where D is later
        // laid over the same folder.
        m_suiteRoot = SuitePath(m_root);
    }
    // Runs after a failed ASSERT in the body too, so a mapping cannot leak into the next test.
    void TearDown() override { qunsetenv("BREVANO_DRIVES"); }

    QTemporaryDir m_dir;
    QString m_root;
    QString m_suiteRoot;
};

} // namespace

TEST_F(HostPathsTest, DriveCIsTheHostRoot)
{
    EXPECT_EQ(HostPath(QStringLiteral("C:\\")), QStringLiteral("/"));
    EXPECT_EQ(SuitePath(QStringLiteral("/home/ann/x.ovd")), QStringLiteral("C:\\home\\ann\\x.ovd"));
    // The root's own slash becomes the backslash after the drive; it is not dropped as a trailing
    // one.
    EXPECT_EQ(SuitePath(QStringLiteral("/")), QStringLiteral("C:\\"));
}

TEST_F(HostPathsTest, NamesAreFoundWithoutRegardToCase)
{
    Touch(m_root + QStringLiteral("/Docs/IMG/A.bmp"));
    EXPECT_EQ(HostPath(m_suiteRoot + QStringLiteral("\\docs\\img\\a.BMP")), m_root + QStringLiteral("/Docs/IMG/A.bmp"));
    EXPECT_TRUE(IsFile(m_suiteRoot + QStringLiteral("\\DOCS\\Img\\a.bmp")));
    // A new name keeps the case it was given, under the existing folders.
    EXPECT_EQ(HostPath(m_suiteRoot + QStringLiteral("\\docs\\New\\b.TXT")), m_root + QStringLiteral("/Docs/New/b.TXT"));
    // Accented names too; of two names that differ only in case, the first
    // in name order.
    Touch(m_root + QStringLiteral("/Docs/Città.txt"));
    // Lower and upper case must match beyond ASCII: here À has to find à.
    EXPECT_EQ(HostPath(m_suiteRoot + QStringLiteral("\\docs\\CITTÀ.TXT")), m_root + QStringLiteral("/Docs/Città.txt"));
    Touch(m_root + QStringLiteral("/Docs/nota.TXT"));
    Touch(m_root + QStringLiteral("/Docs/Nota.txt"));
    // NOTA.txt matches neither name exactly. Nota.txt wins although it was made second, since a
    // capital N sorts before a small n.
    EXPECT_EQ(HostPath(m_suiteRoot + QStringLiteral("\\docs\\NOTA.txt")), m_root + QStringLiteral("/Docs/Nota.txt"));
}

// What a box shows of a suite path: the host path of a whole path, a final
// slash for a folder, a relative name with slashes; a bare name, an empty
// text and a drive that is not mapped as they are.
TEST_F(HostPathsTest, ShownPathsAreTheHostsAndTypedOnesComeBack)
{
    // D lies on the very folder that m_suiteRoot names through C:, so the rows reach it by both
    // drives.
    qputenv("BREVANO_DRIVES", (QStringLiteral("D=") + m_root).toLocal8Bit());
    Touch(m_root + QStringLiteral("/Lavori/demo.ovd"));
    const struct
    {
        const char* row;
        QString suite;
        QString shown;
    } rows[] = {
        {"a document", m_suiteRoot + QStringLiteral("\\lavori\\demo.ovd"), m_root + QStringLiteral("/Lavori/demo.ovd")},
        {"a folder", m_suiteRoot + QStringLiteral("\\Lavori\\"), m_root + QStringLiteral("/Lavori/")},
        {"the root", QStringLiteral("C:\\"), QStringLiteral("/")},
        {"a mapped drive", QStringLiteral("d:\\Lavori"), m_root + QStringLiteral("/Lavori")},
        {"a drive not mapped", QStringLiteral("Q:\\x.ovd"), QStringLiteral("Q:\\x.ovd")},
        {"a bare name", QStringLiteral("Senza titolo"), QStringLiteral("Senza titolo")},
        {"a relative path", QStringLiteral("testi\\nota.txt"), QStringLiteral("testi/nota.txt")},
        {"a path above the folder", QStringLiteral("..\\slides\\nodo2.ply"), QStringLiteral("../slides/nodo2.ply")},
        {"nothing", QString(), QString()},
    };
    // Rows that name lavori in small letters expect Lavori: what is shown takes its spelling from
    // the disk.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.row);
        EXPECT_EQ(ShownPath(row.suite), row.shown);
    }
    // What is shown comes back as a suite path; "~" is the home folder.
    qunsetenv("BREVANO_DRIVES");
    // The mapping has to be gone by now: with D still on this folder the path could come back as
    // D:\Lavori\demo.ovd, while the expected text starts with C:.
    EXPECT_EQ(TypedPath(m_root + QStringLiteral("/Lavori/demo.ovd")).toLower(),
              (m_suiteRoot + QStringLiteral("\\Lavori\\demo.ovd")).toLower());
    EXPECT_EQ(TypedPath(QStringLiteral("~/a.ovd")), SuitePath(QDir::homePath() + QStringLiteral("/a.ovd")));
    EXPECT_EQ(TypedPath(QStringLiteral("C:\\a.ovd")), QStringLiteral("C:\\a.ovd"));
    // A relative name goes back to the form files keep; an address does not.
    EXPECT_EQ(TypedPath(QStringLiteral("../slides/nodo2.ply")), QStringLiteral("..\\slides\\nodo2.ply"));
    EXPECT_EQ(TypedPath(QStringLiteral("http://example.org/a")), QStringLiteral("http://example.org/a"));
}

TEST_F(HostPathsTest, OtherDrivesComeFromTheEnvironment)
{
    Touch(m_root + QStringLiteral("/cd/setup.ini"));
    qputenv("BREVANO_DRIVES", (QStringLiteral("D=") + m_root + QStringLiteral("/cd")).toLocal8Bit());
    EXPECT_EQ(HostPath(QStringLiteral("d:\\SETUP.INI")), m_root + QStringLiteral("/cd/setup.ini"));
    // Both C: and D: cover this file. The mapped drive is preferred, so the result is not the
    // longer C: path through the cd folder.
    EXPECT_EQ(SuitePath(m_root + QStringLiteral("/cd/setup.ini")), QStringLiteral("D:\\setup.ini"));
    // A drive without a mapping gives an empty path instead of falling back to the host root.
    EXPECT_TRUE(HostPath(QStringLiteral("E:\\x")).isEmpty());
    EXPECT_FALSE(IsFile(QStringLiteral("E:\\x")));
    EXPECT_TRUE(Drives().contains(QStringLiteral("D")));
}

TEST_F(HostPathsTest, RelativeNamesResolveAgainstTheCurrentFolder)
{
    Touch(m_root + QStringLiteral("/work/a.ovd"));
    // The current folder outlives the test, so it is kept here and set again at the end.
    const QString before = CurrentFolder();
    SetCurrentFolder(m_suiteRoot + QStringLiteral("\\work"));
    EXPECT_TRUE(IsFile(QStringLiteral("A.OVD")));
    // Nothing named x exists under work: a name is made absolute whether or not there is a file
    // behind it.
    EXPECT_EQ(AbsoluteSuitePath(QStringLiteral("x\\y.bmp")), m_suiteRoot + QStringLiteral("\\work\\x\\y.bmp"));
    EXPECT_EQ(AbsoluteSuitePath(QStringLiteral("y.bmp"), QStringLiteral("C:\\base")), QStringLiteral("C:\\base\\y.bmp"));
    // The suite's current folder is kept apart from the process's working directory, which must
    // not move with it.
    EXPECT_EQ(QDir::currentPath() == m_root + QStringLiteral("/work"), false);
    SetCurrentFolder(before);
}

TEST(SafeJoin, RefusesNamesThatLeaveTheBase)
{
    struct Case { const char* name; const char* expected; };
    // Dots are allowed as long as the path never climbs above the base. img/b/../a.bmp goes down
    // two levels and up one, so it stays inside; img\..\..\a.bmp goes down one and up two, so it
    // is refused. A leading slash or a drive is refused wherever it points, even D:a.bmp, which
    // has no slash after the drive.
    const Case cases[] = {
        {"img\\a.bmp", "C:\\doc\\img\\a.bmp"},
        {"img/b/../a.bmp", "C:\\doc\\img\\a.bmp"},
        {".\\a.bmp", "C:\\doc\\a.bmp"},
        {"..\\a.bmp", nullptr},
        {"img\\..\\..\\a.bmp", nullptr},
        {"\\etc\\passwd", nullptr},
        {"/etc/passwd", nullptr},
        {"C:\\a.bmp", nullptr},
        {"D:a.bmp", nullptr},
        {"", nullptr},
        {"..", nullptr},
    };
    for (const Case& c : cases) {
        const auto joined = SafeJoin(QStringLiteral("C:\\doc\\"), QString::fromLatin1(c.name));
        if (c.expected)
            EXPECT_EQ(joined.value_or(QStringLiteral("<refused>")), QString::fromLatin1(c.expected)) << c.name;
        else
            EXPECT_FALSE(joined.has_value()) << c.name;
    }
}

TEST_F(HostPathsTest, CopyKeepsTheModificationTime)
{
    Touch(m_root + QStringLiteral("/a.bmp"), "abc");
    const QString from = m_suiteRoot + QStringLiteral("\\a.bmp");
    const QString to = m_suiteRoot + QStringLiteral("\\b.bmp");
    // Three days back, so that a copy stamped with the present time cannot pass.
    const QDateTime old = QDateTime::currentDateTime().addDays(-3);
    ASSERT_TRUE(SetFileTime(from, old));
    CopyFile(from, to);
    EXPECT_EQ(FileSize(to), 3);
    EXPECT_EQ(FileTime(to).toSecsSinceEpoch(), old.toSecsSinceEpoch());
    EXPECT_THROW(CopyFile(m_suiteRoot + QStringLiteral("\\missing.bmp"), to), Error);
    // The failed copy must leave the earlier target whole: still the three bytes of abc.
    EXPECT_EQ(FileSize(to), 3);
}

// A copy over a file is a save of it: the target keeps its permissions and
// its link, and no name of the copy's own is left behind.
TEST_F(HostPathsTest, CopyOverAFileKeepsItsPermissionsAndLinks)
{
    Touch(m_root + QStringLiteral("/nuovo.ply"), "nuovo");
    Touch(m_root + QStringLiteral("/privato.ply"), "vecchio");
    ASSERT_TRUE(QFile::setPermissions(m_root + QStringLiteral("/privato.ply"),
                                      QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    ASSERT_TRUE(QFile::link(m_root + QStringLiteral("/privato.ply"), m_root + QStringLiteral("/legame.ply")));
    const QString from = m_suiteRoot + QStringLiteral("\\nuovo.ply");

    // The target is named through the link. The new bytes must land in privato.ply, with
    // legame.ply still a link to it.
    CopyFile(from, m_suiteRoot + QStringLiteral("\\legame.ply"));
    EXPECT_TRUE(QFileInfo(m_root + QStringLiteral("/legame.ply")).isSymLink());
    QFile target(m_root + QStringLiteral("/privato.ply"));
    ASSERT_TRUE(target.open(QIODevice::ReadOnly));
    EXPECT_EQ(target.readAll(), "nuovo");
    // The mask leaves out the bits Qt reports for the current user (0x0700) and compares those of
    // owner, group and others.
    EXPECT_EQ(target.permissions() & 0x7077, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // The three are nuovo.ply, privato.ply and legame.ply; hidden names are listed too, so a
    // leftover working file would raise the count.
    EXPECT_EQ(QDir(m_root).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), 3);

    // A new target takes the source's permissions.
    ASSERT_TRUE(QFile::setPermissions(m_root + QStringLiteral("/nuovo.ply"),
                                      QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    CopyFile(from, m_suiteRoot + QStringLiteral("\\copia.ply"));
    EXPECT_EQ(QFile::permissions(m_root + QStringLiteral("/copia.ply")) & 0x7077,
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

TEST_F(HostPathsTest, AFailedSaveKeepsTheOldFile)
{
    Touch(m_root + QStringLiteral("/doc.ovd"), "old");
    const QString path = m_suiteRoot + QStringLiteral("\\doc.ovd");
    {
        SaveFile file(path);
        file.Open();
        file.Device()->write("new and half");
        // Dropped without Commit, as when writing throws half-way.
    }
    QFile f(m_root + QStringLiteral("/doc.ovd"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("old"));
    // An open QFile cannot be opened again, and after the save the name may lead to another file
    // than the one this handle holds.
    f.close();
    WriteFileAtomically(path, "new");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("new"));
    // Missing parent folders are not created for a save; it throws.
    EXPECT_THROW(WriteFileAtomically(m_suiteRoot + QStringLiteral("\\no\\such\\folder\\x"), "x"), Error);
}

TEST_F(HostPathsTest, ASaveWhoseBytesCannotAllBeWrittenKeepsTheOldFile)
{
    Touch(m_root + QStringLiteral("/doc.ovd"), "old");
    const QString path = m_suiteRoot + QStringLiteral("\\doc.ovd");
    // The file system takes no file larger than a kilobyte: the buffered
    // bytes fail only when they are flushed at the commit.
    rlimit previous{};
    getrlimit(RLIMIT_FSIZE, &previous);
    rlimit small = previous;
    // Only the soft limit is lowered: a process without privileges could not raise the hard one
    // again.
    small.rlim_cur = 1024;
    // Going over the limit raises SIGXFSZ, which by default ends the process. Ignored, it lets the
    // write fail with an error that the save can report.
    const auto handler = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &small);
    bool thrown = false;
    // The error is caught here so that the limit and the handler are restored before any check;
    // otherwise the one-kilobyte limit would hold for later tests too.
    try {
        WriteFileAtomically(path, QByteArray(4096, 'x'));
    } catch (const Error&) {
        thrown = true;
    }
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, handler);
    EXPECT_TRUE(thrown);
    QFile f(m_root + QStringLiteral("/doc.ovd"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("old"));
    EXPECT_EQ(QDir(m_root).entryList({QStringLiteral("doc*")}, QDir::Files), QStringList{QStringLiteral("doc.ovd")});
}

TEST(SystemFolders, WindowsFolderFollowsTheEnvironment)
{
    const QString windir = QString::fromLocal8Bit(qgetenv("BREVANO_WINDIR"));
    ASSERT_FALSE(windir.isEmpty());
    // The variable holds a host path and WindowsFolder gives a suite path, so the latter is turned
    // back before comparing.
    EXPECT_EQ(HostPath(WindowsFolder()), QDir(windir).canonicalPath());
    EXPECT_TRUE(IsFolder(SystemFolder()));
    EXPECT_TRUE(SystemFolder().endsWith(QStringLiteral("\\system")));
}
