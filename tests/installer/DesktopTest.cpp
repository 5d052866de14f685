/*
 * Checks what the installer leaves on the desktop and in the settings: fonts with their registry
 * values, menu entries and the InstallPath keys of Brevano.ini. The tests fill run().Def as a
 * package would, call a StartUp step and examine the result, partly through system tools such as
 * fc-list and gio. run().Log ties the steps together: RefreshCaches is called before those tools
 * are asked, and Undo gives the settings their old values back.
 */
#include "InstallerTestSupport.h"

#include "platform/core/IniFile.h"
#include "platform/registry/FontFiles.h"
#include "platform/registry/RegistryStore.h"
#include "platform/registry/XdgFolders.h"

using installertest::InstallerFixture;
using installertest::ReadBytes;
using installertest::WriteBytes;
using registrytest::RunTool;

namespace {

// A font of the host system; the font test needs it at exactly this path.
const char kFont[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

} // namespace

class DesktopTest : public InstallerFixture
{
protected:
    // The font test reads run().Progress, so it has to exist before the test body runs.
    DesktopTest() { StartProgress(); }

    // A document package of kind 2 installed into the target folder: the
    // player (a program that writes down its arguments), the document, the
    // icon and the ReadMe.
    void MakeDocumentPackage(const QString& title, const QString& caption)
    {
        run().Def.SetupType = 1;
        run().Def.ExportType = 2;
        // The backslash and the space are there on purpose: the path must be translated for the
        // host and still arrive as one argument.
        run().Def.DocFile = QStringLiteral("corso\\Storia Uno.ovd");
        run().Def.StpTitle = title;
        run().Def.IconCaption = caption;
        run().Def.ShowReadme = true;
        // The recorder stands where the player would be, so launching an entry leaves a file that
        // can be compared.
        registrytest::ArgumentRecorder(Target() + QStringLiteral("/OrvPlayer"), Root() + QStringLiteral("/argomenti.txt"));
        WriteBytes(Target() + QStringLiteral("/Document/corso/Storia Uno.ovd"), "documento");
        WriteBytes(Target() + QStringLiteral("/ReadMe.txt"), "leggimi");
    }
};

TEST_F(DesktopTest, FontListNamesOnlyFontsOfItsFolder)
{
    const QString folder = Source() + QStringLiteral("/Font");
    // QFile::copy makes no folders. If Font does not exist yet the first copy fails, and the
    // second half creates it and tries again.
    ASSERT_TRUE(QFile::copy(QString::fromLatin1(kFont), folder + QStringLiteral("/DejaVuSans.ttf")) ||
                (QDir().mkpath(folder) && QFile::copy(QString::fromLatin1(kFont), folder + QStringLiteral("/DejaVuSans.ttf"))));
    // A genuine font one level above the Font folder, so its refusal must rest on the path and not
    // on the contents.
    WriteBytes(Source() + QStringLiteral("/evil.ttf"), ReadBytes(QString::fromLatin1(kFont)));
    WriteBytes(folder + QStringLiteral("/note.txt"), "testo");
    // The list pairs a line with the font's name and a line with its file. Four pairs are refused:
    // one climbs, one is absolute, one is no font and one is missing. The good pair comes last,
    // which shows that a refusal does not end the reading.
    WriteBytes(folder + QStringLiteral("/Font.lst"), "Fuori (TrueType)\r\n..\\evil.ttf\r\n"
                                                      "Assoluto (TrueType)\r\n/etc/passwd\r\n"
                                                      "Testo (TrueType)\r\nnote.txt\r\n"
                                                      "Manca (TrueType)\r\nmanca.ttf\r\n"
                                                      "DejaVu Sans (TrueType)\r\nDejaVuSans.ttf\r\n");
    installer::StartUp::InstallFonts(run().SourcePath + QStringLiteral("Font\\"));
    run().Log.RefreshCaches();

    const QString installed = platform::registry::FontsFolder();
    EXPECT_EQ(QDir(installed).entryList(QDir::Files), QStringList{QStringLiteral("DejaVuSans.ttf")});
    const auto value = platform::registry::RegistryStore().Value(platform::registry::Root::LocalMachine,
                                                                 platform::registry::FontsKey(),
                                                                 QStringLiteral("DejaVu Sans (TrueType)"));
    ASSERT_TRUE(value);
    // The registry holds the path in the suite's spelling, whereas fc-list below reports the
    // host's.
    EXPECT_EQ(value->text, platform::SuitePath(installed + QStringLiteral("/DejaVuSans.ttf")));
    EXPECT_EQ(run().Progress->Percentage(), 1);
    EXPECT_TRUE(RunTool(QStringLiteral("fc-list"), {QStringLiteral(":"), QStringLiteral("file")})
                    .output.contains(installed + QStringLiteral("/DejaVuSans.ttf")));
}

TEST_F(DesktopTest, DocumentPackageEntriesStayInTheMenuAndStartThePlayer)
{
    // The title climbs towards the folder of programs started at login. The caption holds quotes
    // and $HOME, which must be shown as they are and not expanded.
    MakeDocumentPackage(QStringLiteral("../../.config/autostart"), QStringLiteral("Il \"corso\" $HOME"));
    WriteBytes(Target() + QStringLiteral("/lib/MxSetup"), "#!/bin/sh\n", true);
    installer::StartUp::CreateShortcuts();
    run().Log.RefreshCaches();

    // Nothing lands where the desktop would start it at login.
    EXPECT_FALSE(QFileInfo::exists(Home() + QStringLiteral("/.config/autostart")));
    const QStringList entries = installertest::DesktopEntriesBelow(Home());
    ASSERT_FALSE(entries.isEmpty());
    for (const QString& entry : entries) {
        EXPECT_TRUE(entry.startsWith(platform::registry::DataHome())) << entry.toStdString();
        EXPECT_TRUE(registrytest::Validates(entry));
    }
    // The document entry shows the caption and starts the player on the
    // document as one argument, in the player's folder.
    QString document;
    // The entry is found by its Name line, which also proves that the caption was written
    // unchanged.
    for (const QString& entry : entries) {
        if (ReadBytes(entry).contains("Name=Il \"corso\" $HOME"))
            document = entry;
    }
    ASSERT_FALSE(document.isEmpty());
    const auto launched = RunTool(QStringLiteral("gio"), {QStringLiteral("launch"), document});
    ASSERT_EQ(launched.exitCode, 0) << launched.output.toStdString();
    // The player runs on its own after gio returns, so its file may appear a little later.
    ASSERT_TRUE(registrytest::WaitForFile(Root() + QStringLiteral("/argomenti.txt")));
    // The recorder writes its working folder first and then one line for each argument. A path
    // split at its space would give three lines in place of two.
    EXPECT_EQ(ReadBytes(Root() + QStringLiteral("/argomenti.txt")),
              (Target() + QStringLiteral("\n") + Target() + QStringLiteral("/Document/corso/Storia Uno.ovd\n")).toUtf8());
    // The ReadMe and the removal have their entries too.
    QStringList names;
    for (const QString& entry : entries)
        names.append(QFileInfo(entry).fileName());
    EXPECT_TRUE(names.contains(QStringLiteral("Leggimi.txt.desktop"))) << names.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(names.contains(QStringLiteral("Disinstalla.desktop"))) << names.join(QLatin1Char(' ')).toStdString();
}

TEST_F(DesktopTest, CdPackageDocumentStaysOnTheDisc)
{
    home().Set("BREVANO_DRIVES", QStringLiteral("E=") + Root() + QStringLiteral("/cd"));
    MakeDocumentPackage(QStringLiteral("Guida"), QStringLiteral("Guida"));
    // The helper sets up kind 2; the lines from here on turn the package into one whose document
    // is read from the disc.
    run().Def.ExportType = 3;
    run().Def.ShowReadme = false;
    run().Def.DefaultInstallDir = QStringLiteral("C:\\Brevano\\Guida");
    run().Def.DocFile = QStringLiteral("Guida.ovd");
    run().SourcePath = QStringLiteral("E:\\Setup\\");
    installer::StartUp::CreateShortcuts();
    QString document;
    for (const QString& entry : installertest::DesktopEntriesBelow(Home())) {
        if (QFileInfo(entry).fileName() == QLatin1String("Guida.desktop"))
            document = entry;
    }
    ASSERT_FALSE(document.isEmpty());
    // The entry leads into the folder behind letter E and not into Target(), so the disc is needed
    // to open the document.
    EXPECT_TRUE(ReadBytes(document).contains((Root() + QStringLiteral("/cd/Guida/Guida.ovd")).toUtf8()));

    // A document name that climbs out of the disc's folder makes no entry.
    run().Def.DocFile = QStringLiteral("..\\..\\etc\\passwd.ovd");
    run().Def.StpTitle = QStringLiteral("Altro");
    installer::StartUp::CreateShortcuts();
    // The refusal is recorded under the document's name and the call returns normally.
    EXPECT_TRUE(run().Errors.last().contains(QLatin1String("passwd")));
}

TEST_F(DesktopTest, SuiteSettingsAndTheirRemoval)
{
    const QString ini = platform::WindowsFolder() + QStringLiteral("\\Brevano.ini");
    // A value left by an earlier installation, so that Undo has something to give back.
    platform::WriteProfileString(QStringLiteral("Player"), QStringLiteral("InstallPath"), QStringLiteral("C:\\Vecchio"),
                                 QStringLiteral("Brevano.ini"));
    // A document package writes only the player's folder.
    run().Def.SetupType = 1;
    installer::StartUp::WriteSuiteIni();
    EXPECT_EQ(platform::GetProfileString(QStringLiteral("Player"), QStringLiteral("InstallPath"), QString(),
                                         QStringLiteral("Brevano.ini")),
              platform::SuitePath(Target()));
    // The default "-" comes back just when the key is missing, which tells that case from a key
    // with empty text.
    EXPECT_EQ(platform::GetProfileString(QStringLiteral("Brevano"), QStringLiteral("InstallPath"), QStringLiteral("-"),
                                         QStringLiteral("Brevano.ini")),
              QStringLiteral("-"));
    run().Def.SetupType = 0;
    // The second call goes into the same log as the first, so one Undo has to take back both.
    installer::StartUp::WriteSuiteIni();
    EXPECT_EQ(platform::GetProfileString(QStringLiteral("Brevano"), QStringLiteral("InstallPath"), QString(),
                                         QStringLiteral("Brevano.ini")),
              platform::SuitePath(Target()));

    // Removing the installation gives the keys back what they held.
    EXPECT_TRUE(run().Log.Undo().isEmpty());
    // The value from before the first call returns, not the one that stood between the two calls.
    EXPECT_EQ(platform::GetProfileString(QStringLiteral("Player"), QStringLiteral("InstallPath"), QString(),
                                         QStringLiteral("Brevano.ini")),
              QStringLiteral("C:\\Vecchio"));
    // This key did not exist before, so it has to disappear and not stay behind empty.
    EXPECT_EQ(platform::GetProfileString(QStringLiteral("Brevano"), QStringLiteral("InstallPath"), QStringLiteral("-"),
                                         QStringLiteral("Brevano.ini")),
              QStringLiteral("-"));
    // The file itself was there before the installation, so it outlives the removal.
    EXPECT_TRUE(platform::IsFile(ini));
}
