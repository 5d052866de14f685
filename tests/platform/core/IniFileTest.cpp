#include "platform/core/IniFile.h"
#include "platform/core/HostPaths.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace platform;

namespace {

QByteArray ReadIni(const QString& name)
{
    QFile f(HostPath(WindowsFolder() + QLatin1Char('\\') + name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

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
    WriteIni("b.ini", "; comment\r\n[BREVANO]\r\n installpath = C:\\Programmi\\Brevano  \r\nHtxLinkColor=&H00008000\r\nMainWindow= 120, 90, 9600, 7200\r\nQuoted=\"a b\"\r\n");
    EXPECT_EQ(GetProfileString("brevano", "InstallPath", "", "b.ini"), QStringLiteral("C:\\Programmi\\Brevano"));
    EXPECT_EQ(GetProfileString("Brevano", "HTXLINKCOLOR", "", "b.ini"), QStringLiteral("&H00008000"));
    EXPECT_EQ(GetProfileString("Brevano", "MainWindow", "", "b.ini"), QStringLiteral("120, 90, 9600, 7200"));
    EXPECT_EQ(GetProfileString("Brevano", "Quoted", "", "b.ini"), QStringLiteral("a b"));
}

TEST(IniFile, WritingKeepsOrderCommentsAndOtherSections)
{
    WriteIni("c.ini", "; keep me\r\n[Orvanto]\r\nDoBackup=No\r\nGridProp=10,10,0\r\n\r\n[Text]\r\nFontName=Arial\r\n");
    ASSERT_TRUE(WriteProfileString("orvanto", "dobackup", "Yes", "c.ini"));
    ASSERT_TRUE(WriteProfileString("Orvanto", "LastOrder", "3", "c.ini"));
    ASSERT_TRUE(WriteProfileString("Parcelon", "Recent0", "C:\\a.ovd", "c.ini"));
    ASSERT_TRUE(WriteProfileString("Text", "FontName", QString(), "c.ini"));
    EXPECT_EQ(ReadIni("c.ini"),
              QByteArray("; keep me\r\n[Orvanto]\r\nDoBackup=Yes\r\nGridProp=10,10,0\r\nLastOrder=3\r\n\r\n[Text]\r\n\r\n"
                         "[Parcelon]\r\nRecent0=C:\\a.ovd\r\n"));
    ASSERT_TRUE(WriteProfileString("Text", QString(), QString(), "c.ini"));
    EXPECT_EQ(GetProfileSections("c.ini"), (QStringList{"Orvanto", "Parcelon"}));
    EXPECT_EQ(GetProfileKeys("Orvanto", "c.ini"), (QStringList{"DoBackup", "GridProp", "LastOrder"}));
}

TEST(IniFile, ValuesAreAnsiBytes)
{
    ASSERT_TRUE(WriteProfileString("Text", "Titolo", QStringLiteral("Però €"), "d.ini"));
    EXPECT_EQ(ReadIni("d.ini"), QByteArray("[Text]\r\nTitolo=Per\xf2 \x80\r\n"));
    EXPECT_EQ(GetProfileString("Text", "Titolo", "", "d.ini"), QStringLiteral("Però €"));
}
