/*
 * Checks how a classSetupDef is saved to an INI-style file and loaded back. The fixture gives a
 * test its own temporary folder: Put places an input file there, Suite names that file in the form
 * classSetupDef takes, and ReadHost fetches the raw bytes the class wrote. SaveToFile has two
 * forms, chosen by its second argument: false writes a package definition with names cut from
 * their folders, true writes a template with full paths. Saving is judged mostly by bytes, so key
 * order, spelling and line ends count, while loading is judged field by field against a fresh
 * object.
 */
#include "builder/setup/classSetupDef.h"

#include "common/Utility.h"
#include "platform/core/HostPaths.h"
#include "tests/support/ScopedProgram.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sys/stat.h>

using builder::classSetupDef;

namespace {

// A file that cannot be opened gives the same empty array as an empty file, so the tests assert
// that a save succeeded before they compare its bytes.
QByteArray ReadHost(const QString& hostPath)
{
    QFile file(hostPath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray Fixture(const char* name)
{
    // BUILDER_FIXTURES must be a string literal set by the build, because it is joined to the
    // slash when this is compiled.
    return ReadHost(QStringLiteral(BUILDER_FIXTURES "/") + QLatin1String(name));
}

QByteArray Lines(std::initializer_list<const char*> lines)
{
    // The last line is closed with CR LF like the others, and an empty string makes a blank line:
    // {"", "[Runtime]"} becomes "\r\n[Runtime]\r\n".
    QByteArray bytes;
    for (const char* line : lines)
        bytes += QByteArray(line) + "\r\n";
    return bytes;
}

class SetupDefTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without a
        // folder.
        ASSERT_TRUE(m_dir.isValid());
        // The error log path is state shared by the whole process. It points into the temporary
        // folder here, so a test can read just its own messages, and TearDown clears it before
        // that folder is deleted.
        common::Utility::SetErrorLogPath(Suite(QStringLiteral("MxError.log")));
    }
    void TearDown() override { common::Utility::SetErrorLogPath(QString()); }

    QString Host(const QString& name) const { return m_dir.filePath(name); }
    // The same file as Host names, written with a drive and backslashes. Qt's file classes need
    // the Host form.
    QString Suite(const QString& name) const { return platform::SuitePath(Host(name)); }
    void Put(const QString& name, const QByteArray& bytes)
    {
        // The bytes reach the disk when the QFile goes out of scope, before the class under test
        // opens the file. A failed assertion leaves only Put, not the test that called it.
        QFile file(Host(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // Every field given a value of its own.
    static classSetupDef Course()
    {
        classSetupDef def;
        def.DocFile = QStringLiteral("C:\\Lavori\\Corso\\Lezioni\\Corso.ovd");
        def.ExportType = classSetupDef::DocOnFdWithRuntime;
        def.DestDir = QStringLiteral("C:\\Uscita");
        def.AllFiles = true;
        def.Win98 = true;
        def.SpeakPresent = true;
        def.IconFile = QStringLiteral("C:\\Icone\\corso.ico");
        def.IconCaption = QStringLiteral("Corso di storia");
        def.DefaultInstallDir = QStringLiteral("C:\\Corsi\\Storia");
        def.StpBackgStyle = classSetupDef::BackgImage;
        def.StpBackgEffect = 12;
        def.StpBackgEffGrain = 3;
        def.StpBackgEffDelay = 7;
        def.StpGradientEndColor = 255;
        def.StpGradientSteps = 64;
        def.StpGradientStyle = 2;
        def.StpImageFile = QStringLiteral("C:\\Immagini\\sfondo.bmp");
        def.StpTitle = QStringLiteral("Installazione del corso");
        def.StpTitleSize = 2;
        // A default definition writes TitleShadow=on and TitleEffect=96, so false and 0 are real
        // changes that a reload has to carry over.
        def.StpTitleShadow = false;
        def.StpTitleEffect = 0;
        def.StpTitleEffGrain = 4;
        def.StpTitleEffDelay = 9;
        def.Autorun = true;
        def.AutorunImage = QStringLiteral("C:\\Immagini\\cd.bmp");
        def.AutorunSound = QStringLiteral("C:\\Suoni\\avvio.wav");
        def.AutorunLegend = 2;
        def.ShowReadme = true;
        def.ReadmeFile = QStringLiteral("C:\\Testi\\Leggimi.txt");
        return def;
    }

    // Removes the folder and its contents when the fixture is destroyed. Members are destroyed in
    // reverse order, so m_program goes first.
    QTemporaryDir m_dir;
    testsupport::ScopedProgram m_program;
};

TEST_F(SetupDefTest, APackageDefinitionIsWrittenInTheOrderOfTheFormatWithNamesWithoutFolders)
{
    ASSERT_TRUE(Course().SaveToFile(Suite(QStringLiteral("StpProp.ini")), false, QStringLiteral("Corso\\Lezioni")));
    EXPECT_EQ(ReadHost(Host(QStringLiteral("StpProp.ini"))), Fixture("StpProp.ini"));
}

TEST_F(SetupDefTest, ATemplateKeepsFullPathsAndReadsBackEveryField)
{
    const classSetupDef course = Course();
    const QString file = Suite(QStringLiteral("corso.pkm"));
    // The last argument must have no effect on a template: the check on DocFile below finds the
    // document's own folder, not this text.
    ASSERT_TRUE(course.SaveToFile(file, true, QStringLiteral("ignored")));
    const QByteArray bytes = ReadHost(Host(QStringLiteral("corso.pkm")));
    // The line ends on both sides pin the whole line, so neither a longer key ending in DocFile
    // nor a longer path can match.
    EXPECT_TRUE(bytes.contains("\r\nDocFile=C:\\Lavori\\Corso\\Lezioni\\Corso.ovd\r\n"));
    EXPECT_TRUE(bytes.contains("\r\nAutorunSound=C:\\Suoni\\avvio.wav\r\n"));

    classSetupDef read;
    read.LoadFromFile(file);
    // The kind decides whether the rest is read at all: with MxProgramFiles, LoadFromFile leaves
    // the other fields alone, so the checks below depend on this one.
    EXPECT_EQ(read.SetupType, classSetupDef::MxRuntimeFiles);
    EXPECT_EQ(read.DocFile, course.DocFile);
    EXPECT_EQ(read.ExportType, course.ExportType);
    // Course does not set the drive, so this carries the default "A:" through the file. A key
    // missing from the file would read as an empty string instead.
    EXPECT_EQ(read.DestDrive, course.DestDrive);
    EXPECT_EQ(read.DestDir, course.DestDir);
    EXPECT_EQ(read.AllFiles, true);
    EXPECT_EQ(read.Win98, true);
    EXPECT_EQ(read.SpeakPresent, true);
    EXPECT_EQ(read.IconFile, course.IconFile);
    EXPECT_EQ(read.IconCaption, course.IconCaption);
    EXPECT_EQ(read.DefaultInstallDir, course.DefaultInstallDir);
    EXPECT_EQ(read.StpBackgStyle, classSetupDef::BackgImage);
    EXPECT_EQ(read.StpBackgEffDelay, 7);
    // Left at its default by Course. 0x00FF0000 is 16711680, the decimal number a saved file shows
    // for GradientStartColor.
    EXPECT_EQ(read.StpGradientStartColor, 0x00FF0000);
    EXPECT_EQ(read.StpGradientEndColor, 255);
    EXPECT_EQ(read.StpGradientSteps, 64);
    EXPECT_EQ(read.StpImageFile, course.StpImageFile);
    EXPECT_EQ(read.StpTitle, course.StpTitle);
    EXPECT_EQ(read.StpTitleColor, 0x0000FFFF);
    EXPECT_EQ(read.StpTitleShadow, false);
    EXPECT_EQ(read.StpTitleEffect, 0);
    EXPECT_EQ(read.StpTitleEffDelay, 9);
    EXPECT_EQ(read.Autorun, true);
    EXPECT_EQ(read.AutorunImage, course.AutorunImage);
    EXPECT_EQ(read.AutorunLegend, 2);
    EXPECT_EQ(read.ShowReadme, true);
    EXPECT_EQ(read.ReadmeFile, course.ReadmeFile);
}

TEST_F(SetupDefTest, APackageKeepsItsInstallationFolderInTheHomeOfWhoeverInstallsIt)
{
    const QString anna = QStringLiteral("C:\\home\\anna");
    struct Row
    {
        const char* folder;
        const char* kept;     // as the package keeps it, for the author anna
        const char* resolved; // on the machine of bruno
    };
    // The second row shows that the drive letter matches in either case and that a trailing
    // backslash is dropped. The annalisa row shows that the home must match up to a separator:
    // "C:\home\anna" is a prefix of that text but not a parent folder of it.
    const Row rows[] = {
        {"C:\\home\\anna\\Brevano", "~\\Brevano", "C:\\home\\bruno\\Brevano"},
        {"c:\\home\\anna\\Corsi\\Storia\\", "~\\Corsi\\Storia", "C:\\home\\bruno\\Corsi\\Storia"},
        {"C:\\home\\anna", "~", "C:\\home\\bruno"},
        // Not below her home: kept and used as they are.
        {"C:\\home\\annalisa\\Brevano", "C:\\home\\annalisa\\Brevano", "C:\\home\\annalisa\\Brevano"},
        {"C:\\Brevano", "C:\\Brevano", "C:\\Brevano"},
        {"D:\\Corsi", "D:\\Corsi", "D:\\Corsi"},
        // Already relative: below the home of whoever installs.
        {"~\\Brevano", "~\\Brevano", "C:\\home\\bruno\\Brevano"},
        {"~/Brevano", "~/Brevano", "C:\\home\\bruno\\Brevano"},
        {"Brevano", "Brevano", "C:\\home\\bruno\\Brevano"},
    };
    for (const Row& row : rows) {
        const QString folder = QString::fromUtf8(row.folder);
        EXPECT_EQ(builder::HomeRelativeFolder(folder, anna), QString::fromUtf8(row.kept)) << row.folder;
        // Starts from the expected kept form, not from the result above, so an error in one
        // function does not hide one in the other. This home ends in a backslash and anna's does
        // not, and "~" must still give "C:\home\bruno" without one.
        EXPECT_EQ(builder::ResolveHomeFolder(QString::fromUtf8(row.kept), QStringLiteral("C:\\home\\bruno\\")),
                  QString::fromUtf8(row.resolved))
            << row.folder;
    }

    // The package file gets the relative form, the author's template the
    // folder as the author wrote it.
    classSetupDef def;
    // SaveToFile takes no home as an argument, so the folder is built below the home of the
    // account that runs the test.
    def.DefaultInstallDir = platform::SuitePath(QDir::homePath()) + QStringLiteral("\\Corsi\\Storia");
    ASSERT_TRUE(def.SaveToFile(Suite(QStringLiteral("StpProp.ini")), false, QString()));
    ASSERT_TRUE(def.SaveToFile(Suite(QStringLiteral("corso.pkm")), true, QString()));
    EXPECT_TRUE(ReadHost(Host(QStringLiteral("StpProp.ini"))).contains("\r\nDefaultInstallDir=~\\Corsi\\Storia\r\n"));
    classSetupDef read;
    read.LoadFromFile(Suite(QStringLiteral("corso.pkm")));
    EXPECT_EQ(read.DefaultInstallDir, def.DefaultInstallDir);
}

// A template is a file of the user's like any other: a new one gets the
// usual permissions, a saved one keeps its own, and a link stays a link.
TEST_F(SetupDefTest, ATemplateKeepsItsPermissionsAndItsLink)
{
    // With this mask an ordinary new file, 0666 less 022, comes out as 0644 whatever mask the
    // account has.
    const mode_t mask = ::umask(022);
    classSetupDef def;
    def.DocFile = QStringLiteral("C:\\Lavori\\Corso.ovd");
    ASSERT_TRUE(def.SaveToFile(Suite(QStringLiteral("nuovo.pkm")), true, QString()));
    // Qt also reports what the current user may do, in the bits 0x0700. The mask 0x7077 drops them
    // and keeps owner, group and others.
    EXPECT_EQ(QFileInfo(Host(QStringLiteral("nuovo.pkm"))).permissions() & 0x7077,
              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);

    // 0640 differs from the 0644 a new file would get, so a save that put a fresh file in place of
    // the old one would show up below.
    ASSERT_TRUE(QFile::setPermissions(Host(QStringLiteral("nuovo.pkm")), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    // The link's target is relative, so it is found from the folder that holds the link.
    ASSERT_TRUE(QFile::link(QStringLiteral("nuovo.pkm"), Host(QStringLiteral("collegato.pkm"))));
    def.DocFile = QStringLiteral("C:\\Lavori\\Altro.ovd");
    ASSERT_TRUE(def.SaveToFile(Suite(QStringLiteral("collegato.pkm")), true, QString()));
    ::umask(mask);
    // Renaming a finished temporary file over this name would replace the link with a plain file.
    // The save has to go through to the target, which must then hold the new document name.
    EXPECT_TRUE(QFileInfo(Host(QStringLiteral("collegato.pkm"))).isSymLink());
    EXPECT_TRUE(ReadHost(Host(QStringLiteral("nuovo.pkm"))).contains("Altro.ovd"));
    EXPECT_EQ(QFileInfo(Host(QStringLiteral("nuovo.pkm"))).permissions() & 0x7077,
              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
}

TEST_F(SetupDefTest, SavingOverAnOlderFileKeepsItsKeysAndHtmlPagesWriteNoKind)
{
    // Works on a copy, as the save changes the file in place.
    Put(QStringLiteral("old.pkm"), Fixture("old.pkm"));
    classSetupDef def;
    def.DocFile = QStringLiteral("C:\\Lavori\\Nuovo.ovd");
    // The format has no name for this kind, so the save leaves the ExportType line as the older
    // file had it, and loading the result gives DocOnHd.
    def.ExportType = classSetupDef::HtmlPages;
    ASSERT_TRUE(def.SaveToFile(Suite(QStringLiteral("old.pkm")), true, QString()));

    // Keys in place keep their spelling and place; new keys close their
    // section; new sections follow in the order written.
    const QByteArray expected = Lines({
        "; modello del corso", "[general]", "docfile=C:\\Lavori\\Nuovo.ovd", "ExportType=DocOnHd",
        "Note=da tenere", "DestDrive=A:", "DestDir=C:\\CDRom", "AllFiles=off", "Recurse=off",
        "[Brevano]", "SetupType=MxRuntimeFiles",
        "[Options]", "IconCaption=Documento Brevano", "SetupInEnglish=off", "SpeakPresent=off",
        "ProtectDoc=off", "IconFile=", "DefaultInstallDir=C:\\Brevano",
        "", "[Runtime]", "Win98=off",
        "", "[SetupPref]", "BackgStyle=Gradient", "BackgEffect=111", "BackgEffGrain=5", "BackgEffDelay=10",
        "GradientStartColor=16711680", "GradientEndColor=0", "GradientSteps=124", "GradientStyle=18",
        "ImageFile=", "Title=Brevano Setup", "TitleColor=65535", "TitleSize=1", "TitleShadow=on",
        "TitleEffect=96", "TitleEffGrain=5", "TitleEffDelay=10",
        "", "[Autorun]", "Autorun=off", "AutorunImage=", "AutorunSound=", "AutorunLegend=1",
        "", "[Readme]", "Readme=off", "ReadmeFile="});
    EXPECT_EQ(ReadHost(Host(QStringLiteral("old.pkm"))), expected);

    classSetupDef read;
    read.LoadFromFile(Suite(QStringLiteral("old.pkm")));
    EXPECT_EQ(read.ExportType, classSetupDef::DocOnHd);
}

TEST_F(SetupDefTest, ReadingGivesTheDefaultsOfTheFormatAndTakesOnlyTheLeadingNumber)
{
    Put(QStringLiteral("read.pkm"), Fixture("read.pkm"));
    classSetupDef read;
    read.LoadFromFile(Suite(QStringLiteral("read.pkm")));

    EXPECT_EQ(read.DocFile, QStringLiteral("C:\\Lavori\\Corso.ovd"));
    EXPECT_EQ(read.ExportType, classSetupDef::DocOnCdWithRuntime); // absent
    EXPECT_EQ(read.DestDrive, QString());                          // absent: empty, not "A:"
    EXPECT_EQ(read.IconCaption, QString());
    EXPECT_EQ(read.StpTitle, QString());
    // Case counts in the values: the class writes "on" and "off" in small letters, and other
    // spellings of "on" read as false.
    EXPECT_FALSE(read.AllFiles); // "On"
    EXPECT_FALSE(read.Recurse);  // "ON"
    EXPECT_TRUE(read.ProtectDoc);
    EXPECT_EQ(read.StpBackgStyle, classSetupDef::BackgGradient); // unknown name: unchanged
    EXPECT_EQ(read.StpBackgEffect, 12);                         // "12abc"
    // "&H" marks a hexadecimal number: 10 in base 16 is 16.
    EXPECT_EQ(read.StpBackgEffGrain, 16);                       // "&H10"
    // A half goes to the even neighbour, so 2.5 gives 2 where ordinary rounding would give 3.
    EXPECT_EQ(read.StpBackgEffDelay, 2);                        // "2.5", halves to even
    // The lowest signed 32-bit number plus 5, so a value this far below zero still fits a colour
    // field.
    EXPECT_EQ(read.StpGradientStartColor, -2147483643);
    EXPECT_EQ(read.StpGradientEndColor, 0); // absent
    EXPECT_EQ(read.StpTitleSize, 0);        // empty
    EXPECT_EQ(read.AutorunLegend, 2);
    EXPECT_TRUE(read.StpTitleShadow); // absent: on
    EXPECT_FALSE(read.Autorun);       // absent: off

    // Numbers too wide for their field read as 0, each with a line in the log.
    EXPECT_EQ(read.StpGradientSteps, 0);
    // 4294967296 is 2 to the power 32, one more than 32 bits can hold. 40000 is already too much
    // for the steps, as a signed 16-bit number ends at 32767.
    EXPECT_EQ(read.StpTitleColor, 0);
    // The log path is kept in the suite's form and must be turned into a host path before QFile
    // can open it.
    const QByteArray log = ReadHost(platform::HostPath(common::Utility::ErrorLogPath()));
    EXPECT_TRUE(log.contains("GradientSteps (40000)"));
    EXPECT_TRUE(log.contains("TitleColor (4294967296)"));
}

TEST_F(SetupDefTest, TheSuitesOwnInstallationReadsNothingButItsKind)
{
    struct Case
    {
        const char* name;
        // A null array means that no file is written for the case.
        QByteArray bytes;
        qint32 setupType;
    };
    const Case cases[] = {
        {"suite", Lines({"[Brevano]", "SetupType=MxProgramFiles", "[General]", "DocFile=x.ovd", "DestDrive=B:"}),
         classSetupDef::MxProgramFiles},
        {"no kind", Lines({"[General]", "DocFile=x.ovd", "DestDrive=B:"}), classSetupDef::MxProgramFiles},
        {"missing file", QByteArray(), classSetupDef::MxProgramFiles},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Put truncates the file, so the second case sees nothing of the first. The last case
        // loads none.ini, which is never made.
        if (!c.bytes.isNull())
            Put(QStringLiteral("suite.ini"), c.bytes);
        classSetupDef def;
        // Set to the other kind first, so that MxProgramFiles can only come from the load.
        def.SetupType = classSetupDef::MxRuntimeFiles;
        def.LoadFromFile(Suite(c.bytes.isNull() ? QStringLiteral("none.ini") : QStringLiteral("suite.ini")));
        EXPECT_EQ(def.SetupType, c.setupType);
        EXPECT_EQ(def.DocFile, QString());
        // The files say "B:", and an absent key would read as empty. "A:" shows that the field was
        // not touched.
        EXPECT_EQ(def.DestDrive, QStringLiteral("A:"));
        EXPECT_EQ(def.StpBackgEffect, 111);
    }
}

} // namespace
