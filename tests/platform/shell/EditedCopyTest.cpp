// Bytes handed to a program of the desktop in a private copy, and what that
// program saves taken back.
#include "ShellTestSupport.h"

#include "platform/shell/EditedCopy.h"

#include "tests/support/EventWait.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <cstdio>
#include <sys/stat.h>

using platform::shell::EditedCopy;

namespace {

// Keeps the same file and replaces its contents, as an editor saving in place does. The file is
// closed on return, so the bytes are written out by then.
bool WriteInPlace(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// Gives the permission bits, or 0 when the file cannot be examined, which matches none of the
// modes expected below.
unsigned Mode(const QString& path)
{
    struct stat info{};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? unsigned(info.st_mode & 07777) : 0u;
}

} // namespace

TEST(EditedCopy, NamesStayInTheirFolder)
{
    struct Case
    {
        const char* name;
        QString given;
        QString kept;
    };
    // Both slashes and backslashes separate folders, and just the last part is kept. The long name
    // is cut to 120 characters in all, 116 plus the 4 of ".odf", so the extension that identifies
    // the kind of file survives. A name with nothing usable left becomes "oggetto".
    const Case cases[] = {
        {"plain", QStringLiteral("foglio.xls"), QStringLiteral("foglio.xls")},
        {"up and out", QStringLiteral("../../.bashrc"), QStringLiteral(".bashrc")},
        {"a Windows path", QStringLiteral("C:\\Lavori\\nota.txt"), QStringLiteral("nota.txt")},
        {"control characters", QStringLiteral("a\nb\tc.txt"), QStringLiteral("abc.txt")},
        {"dots only", QStringLiteral(".."), QStringLiteral("oggetto")},
        {"empty", QString(), QStringLiteral("oggetto")},
        {"too long", QString(300, QLatin1Char('x')) + QStringLiteral(".odf"),
         QString(116, QLatin1Char('x')) + QStringLiteral(".odf")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EditedCopy::SafeName(c.given), c.kept) << c.name;
}

TEST(EditedCopy, PrivateCopyGoesWithTheObject)
{
    shelltest::Folder runtime;
    shelltest::ScopedEnv env("XDG_RUNTIME_DIR", runtime.Host().toUtf8());
    // Declared outside the inner block, so the folder can still be looked for after the copy has
    // been destroyed.
    QString folder;
    {
        EditedCopy copy(QStringLiteral("../nota.txt"), "ciao", 1024);
        ASSERT_TRUE(copy.Ready()) << copy.Error().toStdString();
        const QFileInfo file(copy.HostFile());
        folder = file.absolutePath();
        // The copy sits in a folder of its own directly under the runtime folder: the "../" in the
        // given name has not moved it.
        EXPECT_EQ(QFileInfo(folder).absolutePath(), QFileInfo(runtime.Host()).absoluteFilePath());
        EXPECT_EQ(file.fileName(), QStringLiteral("nota.txt"));
        // The folder is open to its owner alone, and so is the file, whatever the umask of the
        // process.
        EXPECT_EQ(Mode(folder), 0700u);
        EXPECT_EQ(Mode(copy.HostFile()), 0600u);
        EXPECT_EQ(copy.MimeType(), QStringLiteral("text/plain"));
        QFile read(copy.HostFile());
        ASSERT_TRUE(read.open(QIODevice::ReadOnly));
        EXPECT_EQ(read.readAll(), QByteArray("ciao"));
    }
    EXPECT_FALSE(QFileInfo::exists(folder));
}

// Editors save in place or write a new file and rename it over the old one;
// either way the new bytes come back once, and bytes that did not change
// do not.
TEST(EditedCopy, SavesInPlaceAndByRenameComeBack)
{
    EditedCopy copy(QStringLiteral("nota.txt"), "uno", 1024);
    ASSERT_TRUE(copy.Ready());
    QSignalSpy changed(&copy, &EditedCopy::Changed);

    ASSERT_TRUE(WriteInPlace(copy.HostFile(), "due"));
    ASSERT_TRUE(changed.wait(testsupport::kEventWaitMilliseconds));
    // Taking the signal out empties the spy, so that the next wait begins with no signals
    // recorded.
    EXPECT_EQ(changed.takeFirst().at(0).toByteArray(), QByteArray("due"));

    const QString renamed = copy.HostFile() + QStringLiteral(".nuovo");
    ASSERT_TRUE(WriteInPlace(renamed, "tre"));
    // The rename puts a different file under the watched name. A watch tied to the old file alone
    // would see no later saves, which the third write below checks.
    ASSERT_TRUE(::rename(QFile::encodeName(renamed).constData(), QFile::encodeName(copy.HostFile()).constData()) == 0);
    while (changed.isEmpty())
        ASSERT_TRUE(changed.wait(testsupport::kEventWaitMilliseconds));
    EXPECT_EQ(changed.takeFirst().at(0).toByteArray(), QByteArray("tre"));

    // Watched still after the rename.
    ASSERT_TRUE(WriteInPlace(copy.HostFile(), "quattro"));
    // The list is looked at before each wait, because wait answers to new signals and would miss
    // one already recorded.
    while (changed.isEmpty())
        ASSERT_TRUE(changed.wait(testsupport::kEventWaitMilliseconds));
    EXPECT_EQ(changed.last().at(0).toByteArray(), QByteArray("quattro"));

    // The same bytes again, read on demand: nothing to tell.
    changed.clear();
    // Check reads the file at once, without the event loop, so the result can be tested right
    // after it.
    copy.Check();
    EXPECT_TRUE(changed.isEmpty());
}

TEST(EditedCopy, TooLargeIsNotTakenBack)
{
    EditedCopy copy(QStringLiteral("dati.bin"), "piccolo", 16);
    ASSERT_TRUE(copy.Ready());
    QSignalSpy changed(&copy, &EditedCopy::Changed);
    QSignalSpy refused(&copy, &EditedCopy::Unreadable);
    // 64 bytes against a limit of 16, while the initial 7 fit.
    ASSERT_TRUE(WriteInPlace(copy.HostFile(), QByteArray(64, 'x')));
    copy.Check();
    EXPECT_TRUE(changed.isEmpty());
    ASSERT_FALSE(refused.isEmpty());
    // A refused save leaves the last accepted bytes in place, neither emptied nor cut to the
    // limit.
    EXPECT_EQ(copy.Bytes(), QByteArray("piccolo"));
}
