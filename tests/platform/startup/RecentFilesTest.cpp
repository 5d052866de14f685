// The recent documents as an INI section keeps them, read from and written
// to hand-written files.
#include "platform/startup/RecentFiles.h"

#include "platform/core/HostPaths.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace platform;
using namespace platform::startup;

namespace {

// Writes the bytes as an INI file of the Windows folder and gives its name.
QString WriteIni(const QString& name, const QByteArray& bytes)
{
    // Opened without QIODevice::Text, so the \r\n pairs and single bytes such as \xe0 reach the
    // disk exactly as given. The file closes when this object goes out of scope, so the bytes are
    // on disk before the caller reads them.
    QFile file(HostPath(WindowsFolder() + QLatin1Char('\\') + name));
    // EXPECT rather than ASSERT, because a fatal assertion returns without a value and this
    // function has to return one.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    return name;
}

QByteArray ReadIni(const QString& name)
{
    QFile file(HostPath(WindowsFolder() + QLatin1Char('\\') + name));
    // An unopenable file and an empty one both give empty bytes, which fail a comparison with any
    // text a test expects.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

RecentFiles ListOf(const QStringList& paths)
{
    RecentFiles list;
    // Add puts each path first, so they go in from last to first: for {a, b}, b is added and then
    // a, which leaves a, b.
    for (auto it = paths.crbegin(); it != paths.crend(); ++it)
        list.Add(*it);
    return list;
}

} // namespace

TEST(RecentFiles, ReadsFiveKeysInOrderSkippingEmptyAndRepeatedOnes)
{
    // Of the five keys, Recent0, Recent3 and Recent4 survive: recent1 is empty and Recent2 is
    // Recent0 in another case. Recent5 lies past the fifth key and does not fill the gaps. The
    // blanks around due.ovd go, and the byte \xe0 is read as à.
    const QString ini = WriteIni(QStringLiteral("read.ini"),
                                 "[Orvanto]\r\n"
                                 "DoBackup=Yes\r\n"
                                 "Recent0=C:\\Lavori\\uno.ovd\r\n"
                                 "recent1=\r\n"
                                 "Recent2=c:\\lavori\\UNO.OVD\r\n"
                                 "Recent3=  C:\\Lavori\\due.ovd  \r\n"
                                 "Recent4=C:\\Lavori\\Novit\xe0.ovd\r\n"
                                 "Recent5=C:\\Lavori\\sei.ovd\r\n"
                                 "\r\n"
                                 "[Show]\r\n"
                                 "Recent0=C:\\Diapo\\a.ply\r\n");

    EXPECT_EQ(RecentFiles::Read(ini, QStringLiteral("orvanto")).Files(),
              QStringList({"C:\\Lavori\\uno.ovd", "C:\\Lavori\\due.ovd", "C:\\Lavori\\Novità.ovd"}));
    EXPECT_EQ(RecentFiles::Read(ini, QStringLiteral("Show")).Files(), QStringList({"C:\\Diapo\\a.ply"}));
    // A section or a file that is not there gives an empty list, not an error.
    EXPECT_TRUE(RecentFiles::Read(ini, QStringLiteral("Text")).Files().isEmpty());
    EXPECT_TRUE(RecentFiles::Read(QStringLiteral("nessuno.ini"), QStringLiteral("Orvanto")).Files().isEmpty());
}

TEST(RecentFiles, AddPutsThePathFirstAndKeepsFive)
{
    const struct
    {
        const char* name;
        QStringList before;
        QString added;
        QStringList after;
    } cases[] = {
        {"a new path goes first", {"C:\\a.ovd", "C:\\b.ovd"}, "C:\\c.ovd", {"C:\\c.ovd", "C:\\a.ovd", "C:\\b.ovd"}},
        {"a repeat in another case moves up with the new spelling",
         {"C:\\a.ovd", "C:\\B.ovd", "C:\\c.ovd"}, "c:\\b.OVD", {"c:\\b.OVD", "C:\\a.ovd", "C:\\c.ovd"}},
        {"the sixth path drops the oldest",
         {"C:\\1.ovd", "C:\\2.ovd", "C:\\3.ovd", "C:\\4.ovd", "C:\\5.ovd"}, "C:\\6.ovd",
         {"C:\\6.ovd", "C:\\1.ovd", "C:\\2.ovd", "C:\\3.ovd", "C:\\4.ovd"}},
        {"a repeat in a full list drops nothing",
         {"C:\\1.ovd", "C:\\2.ovd", "C:\\3.ovd", "C:\\4.ovd", "C:\\5.ovd"}, "C:\\5.ovd",
         {"C:\\5.ovd", "C:\\1.ovd", "C:\\2.ovd", "C:\\3.ovd", "C:\\4.ovd"}},
        {"blanks around the path are dropped", {"C:\\a.ovd"}, "  C:\\b.ovd ", {"C:\\b.ovd", "C:\\a.ovd"}},
        {"an empty path changes nothing", {"C:\\a.ovd"}, "   ", {"C:\\a.ovd"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecentFiles list = ListOf(c.before);
        list.Add(c.added);
        EXPECT_EQ(list.Files(), c.after);
    }
}

TEST(RecentFiles, WritesAllFiveKeysInPlaceAsAnsi)
{
    const QString ini = WriteIni(QStringLiteral("write.ini"),
                                 "; suite settings\r\n"
                                 "[Orvanto]\r\n"
                                 "DoBackup=Yes\r\n"
                                 "Recent0=C:\\vecchio.ovd\r\n"
                                 "MainWindowState=2\r\n"
                                 "\r\n"
                                 "[Show]\r\n"
                                 "Recent0=C:\\Diapo\\a.ply\r\n");

    RecentFiles list = ListOf({"C:\\Lavori\\Novità.ovd", "C:\\Lavori\\a.ovd"});
    // Takes out a.ovd although the case differs, leaving Novità.ovd; the Add then puts b.ovd in
    // front of it.
    list.Remove(QStringLiteral("c:\\lavori\\A.OVD"));
    list.Add(QStringLiteral("C:\\Lavori\\b.ovd"));
    ASSERT_TRUE(list.Write(ini, QStringLiteral("ORVANTO")));

    // Recent0 is replaced where it stood, before MainWindowState; the four keys the section lacked
    // follow its last key, ahead of the blank line. Two paths fill the first two keys and the rest
    // are written empty. The header keeps its spelling though ORVANTO was asked for, and Recent0
    // of [Show] is untouched.
    EXPECT_EQ(ReadIni(ini), QByteArray("; suite settings\r\n"
                                       "[Orvanto]\r\n"
                                       "DoBackup=Yes\r\n"
                                       "Recent0=C:\\Lavori\\b.ovd\r\n"
                                       "MainWindowState=2\r\n"
                                       "Recent1=C:\\Lavori\\Novit\xe0.ovd\r\n"
                                       "Recent2=\r\n"
                                       "Recent3=\r\n"
                                       "Recent4=\r\n"
                                       "\r\n"
                                       "[Show]\r\n"
                                       "Recent0=C:\\Diapo\\a.ply\r\n"));
}
