/*
 * Checks how settings are read from and written to INI files in the suite's Windows folder. The
 * tests lay down raw bytes, go through the profile functions, and compare the value returned or
 * the bytes left in the file. That folder is shared, so each test uses file names of its own.
 */
#include "platform/core/IniFile.h"
#include "platform/core/HostPaths.h"
#include "tests/support/FileTrials.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// A file that cannot be opened gives the same empty result as an empty one.
QByteArray ReadIni(const QString& name)
{
    QFile f(HostPath(WindowsFolder() + QLatin1Char('\\') + name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Replaces the whole file, bypassing the profile functions, so a test controls every byte, line
// ends included.
void WriteIni(const QString& name, const QByteArray& content)
{
    QFile f(HostPath(WindowsFolder() + QLatin1Char('\\') + name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
}

} // namespace

TEST(IniFile, MissingFileSectionOrKeyGivesTheDefault)
{
    EXPECT_EQ(GetProfileString("Orvanto", "DoBackup", "No", "missing.ini"), QStringLiteral("No"));
    WriteIni("a.ini", "[Brevano]\r\nInstallPath=C:\\Brevano\r\n");
    EXPECT_EQ(GetProfileString("Other", "InstallPath", "d", "a.ini"), QStringLiteral("d"));
    EXPECT_EQ(GetProfileString("Brevano", "Missing", "d", "a.ini"), QStringLiteral("d"));
}

TEST(IniFile, NamesMatchWithoutRegardToCaseAndValuesStayAsWritten)
{
    // The spaces before the key, around the equals sign and at the line's end are not part of the
    // value, nor are the quotes around a b.
    WriteIni("b.ini", "; comment\r\n[BREVANO]\r\n installpath = C:\\Programmi\\Brevano  \r\nHtxLinkColor=&H00008000\r\nMainWindow= 120, 90, 9600, 7200\r\nQuoted=\"a b\"\r\n");
    EXPECT_EQ(GetProfileString("brevano", "InstallPath", "", "b.ini"), QStringLiteral("C:\\Programmi\\Brevano"));
    EXPECT_EQ(GetProfileString("Brevano", "HTXLINKCOLOR", "", "b.ini"), QStringLiteral("&H00008000"));
    EXPECT_EQ(GetProfileString("Brevano", "MainWindow", "", "b.ini"), QStringLiteral("120, 90, 9600, 7200"));
    EXPECT_EQ(GetProfileString("Brevano", "Quoted", "", "b.ini"), QStringLiteral("a b"));
    // The file's own name as well.
    WriteIni("MAIUSCOLE.INI", "[Brevano]\r\nA=1\r\n");
    EXPECT_EQ(GetProfileString("Brevano", "A", "", "maiuscole.ini"), QStringLiteral("1"));
}

TEST(IniFile, WritingKeepsOrderCommentsAndOtherSections)
{
    WriteIni("c.ini", "; keep me\r\n[Orvanto]\r\nDoBackup=No\r\nGridProp=10,10,0\r\n\r\n[Text]\r\nFontName=Arial\r\n");
    // The key is matched without regard to case, but the line keeps its place and its spelling,
    // DoBackup.
    ASSERT_TRUE(WriteProfileString("orvanto", "dobackup", "Yes", "c.ini"));
    // A new key goes after the last key of its section, before the blank line that parts it from
    // the next.
    ASSERT_TRUE(WriteProfileString("Orvanto", "LastOrder", "3", "c.ini"));
    // A section that is not there yet is added at the end, after a blank line.
    ASSERT_TRUE(WriteProfileString("Parcelon", "Recent0", "C:\\a.ovd", "c.ini"));
    // A null value removes the key; the emptied section keeps its header.
    ASSERT_TRUE(WriteProfileString("Text", "FontName", QString(), "c.ini"));
    EXPECT_EQ(ReadIni("c.ini"),
              QByteArray("; keep me\r\n[Orvanto]\r\nDoBackup=Yes\r\nGridProp=10,10,0\r\nLastOrder=3\r\n\r\n[Text]\r\n\r\n"
                         "[Parcelon]\r\nRecent0=C:\\a.ovd\r\n"));
    // A null key removes the section together with its header.
    ASSERT_TRUE(WriteProfileString("Text", QString(), QString(), "c.ini"));
    EXPECT_EQ(GetProfileSections("c.ini"), (QStringList{"Orvanto", "Parcelon"}));
    EXPECT_EQ(GetProfileKeys("Orvanto", "c.ini"), (QStringList{"DoBackup", "GridProp", "LastOrder"}));
}

TEST(IniFile, ValuesAreAnsiBytes)
{
    ASSERT_TRUE(WriteProfileString("Text", "Titolo", QStringLiteral("Però €"), "d.ini"));
    // One byte for each character, as in Windows-1252: ò is f2 and € is 80. UTF-8 would take two
    // and three bytes.
    EXPECT_EQ(ReadIni("d.ini"), QByteArray("[Text]\r\nTitolo=Per\xf2 \x80\r\n"));
    EXPECT_EQ(GetProfileString("Text", "Titolo", "", "d.ini"), QStringLiteral("Però €"));
}

// A settings file that is there but cannot be read whole (no permission, or
// far larger than settings can be) reads as empty, and is never written
// over with the one key of a write.
TEST(IniFile, AnUnreadableOrHugeFileIsNeverWrittenOver)
{
    const QString folder = HostPath(WindowsFolder());
    WriteIni("chiuso.ini", "[Brevano]\r\nInstallPath=C:\\Brevano\r\n");
    // Writing stays permitted and only reading is refused, so a write that took the failed read
    // for an empty file could destroy the contents.
    ASSERT_TRUE(QFile::setPermissions(folder + QStringLiteral("/chiuso.ini"), QFileDevice::WriteOwner));
    ASSERT_TRUE(testsupport::MakeSparseFile(folder + QStringLiteral("/enorme.ini"), 1ll << 30, "[Brevano]\r\nA=1\r\n"));
    const testsupport::FileRightsHeld rights;
    for (const char* name : {"chiuso.ini", "enorme.ini"}) {
        SCOPED_TRACE(name);
        const testsupport::ReadWatch watch;
        EXPECT_EQ(GetProfileString("Brevano", "InstallPath", "d", name), QStringLiteral("d"));
        EXPECT_FALSE(WriteProfileString("Brevano", "Recent0", "C:\\a.ovd", name));
        // Covers the read and the write together: the 1 GiB file has to be turned down after less
        // than 1 MiB is read.
        EXPECT_LT(watch.BytesRead(), 1 << 20);
    }
    EXPECT_EQ(QFileInfo(folder + QStringLiteral("/enorme.ini")).size(), 1ll << 30);
    // Reading is allowed again first, or ReadIni would return nothing and the comparison would
    // fail.
    QFile::setPermissions(folder + QStringLiteral("/chiuso.ini"), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(ReadIni("chiuso.ini"), QByteArray("[Brevano]\r\nInstallPath=C:\\Brevano\r\n"));
    QFile::remove(folder + QStringLiteral("/enorme.ini"));
}
