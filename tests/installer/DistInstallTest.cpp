#include "InstallerTestSupport.h"

#include "installer/frmPath.h"
#include "platform/core/IniFile.h"
#include "platform/registry/RegistryStore.h"
#include "platform/registry/XdgFolders.h"

#include <QLineEdit>
#include <QPushButton>

using installertest::InstallerFixture;
using installertest::ReadBytes;
using installertest::WriteBytes;
using platform::MsgResult;
using registrytest::RunTool;

namespace {

// The tree of the machine without the caches the desktop's tools keep.
QMap<QString, QByteArray> Machine(const QString& root)
{
    auto tree = installertest::Tree(root);
    for (auto it = tree.begin(); it != tree.end();) {
        if (it.key().startsWith(QLatin1String("cache")))
            it = tree.erase(it);
        else
            ++it;
    }
    return tree;
}

} // namespace

class DistInstallTest : public InstallerFixture
{
protected:
    // Answers the destination dialog with the folder, as a user types it.
    void ChooseFolder(const QString& hostFolder)
    {
        program().onModal([hostFolder](QDialog& dialog) {
            auto* path = qobject_cast<installer::frmPath*>(&dialog);
            ASSERT_TRUE(path);
            path->txtDestPath->setText(QStringLiteral("  ") + platform::SuitePath(hostFolder) + QStringLiteral("  "));
            path->CmdOK->click();
        });
    }
};

TEST_F(DistInstallTest, TheSuiteInstallsFromTheSetAndGoesAway)
{
    const QString set = QStringLiteral(BREVANO_DIST_DIR);
    ASSERT_TRUE(QFileInfo::exists(set + QStringLiteral("/Setup/Setup.exe")));
    const QString target = Home() + QStringLiteral("/Brevano 5.0");
    const auto before = Machine(Root());

    ChooseFolder(target);
    prompts().AnswerMessage(MsgResult::Ok);
    const int code = installer::StartUp::Main({set + QStringLiteral("/Setup")}, set + QStringLiteral("/Setup/Setup.exe"));
    ASSERT_EQ(code, installer::ExitCode::Installed);
    ASSERT_EQ(prompts().Messages().size(), 1);
    EXPECT_TRUE(prompts().Messages().first().startsWith(QStringLiteral("L'installazione è avvenuta correttamente.")))
        << prompts().Messages().first().toStdString();

    // Both installation folders in the suite's settings.
    const QString suiteTarget = platform::SuitePath(target);
    for (const char* section : {"Brevano", "Player"})
        EXPECT_EQ(platform::GetProfileString(QString::fromLatin1(section), QStringLiteral("InstallPath"), QString(),
                                             QStringLiteral("Brevano.ini")),
                  suiteTarget)
            << section;
    // The programs, their shared library beside them, the installation files.
    EXPECT_TRUE(QFileInfo(target + QStringLiteral("/lib/MxSetup")).isExecutable());
    EXPECT_TRUE(QFileInfo(target + QStringLiteral("/OrvPlayer")).isExecutable());
    EXPECT_TRUE(QFileInfo::exists(target + QStringLiteral("/Setup/Setup.exe")));
    EXPECT_TRUE(QFileInfo::exists(target + QStringLiteral("/Setup/CmnFiles.001")));
    EXPECT_TRUE(QFileInfo::exists(target + QStringLiteral("/MxSetup.lst")));

    // The classes root of the suite's registry store, as the programs read it.
    const platform::registry::RegistryStore store;
    const auto progId = store.Value(platform::registry::Root::ClassesRoot, QStringLiteral(".ovd"), QString());
    if (QFileInfo::exists(target + QStringLiteral("/Orvanto"))) {
        ASSERT_TRUE(progId);
        EXPECT_EQ(progId->text, QStringLiteral("QOrvanto.Documento") + QChar(0));
    }
    // Every desktop entry is valid.
    const QStringList entries = installertest::DesktopEntriesBelow(platform::registry::DataHome());
    EXPECT_FALSE(entries.isEmpty());
    for (const QString& entry : entries)
        EXPECT_TRUE(registrytest::Validates(entry));
    // The demonstration's font.
    EXPECT_TRUE(RunTool(QStringLiteral("fc-list"), {QStringLiteral(":"), QStringLiteral("file")})
                    .output.contains(platform::registry::FontsFolder() + QStringLiteral("/DejaVuSans.ttf")));
    // Documents open with the authoring program, when the set holds it.
    if (QFileInfo::exists(target + QStringLiteral("/Orvanto"))) {
        // Asked as a desktop session asks (the file-type database of GLib).
        home().Set("XDG_CURRENT_DESKTOP", QStringLiteral("GNOME"));
        const QString document = Root() + QStringLiteral("/lezione.ovd");
        // Binary bytes, as a document holds: a text would be taken for plain text.
        WriteBytes(document, QByteArray(":-)bo50\0\1\2", 10));
        EXPECT_EQ(RunTool(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("filetype"), document}).output,
                  QStringLiteral("application/x-brevano-ovd"));
        EXPECT_EQ(RunTool(QStringLiteral("xdg-mime"),
                          {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("application/x-brevano-ovd")})
                      .output,
                  QStringLiteral("brevano-orvanto.desktop"));
        QFile::remove(document);
    } else {
        std::printf("(the set holds no authoring program: file types not checked)\n");
    }

    // The speech program, the favourites' folder with the button library
    // and the demonstration come with the programs; so do the modules they
    // load at run time, beside them, the web engine's check and the reader
    // of older databases.
    EXPECT_TRUE(QFileInfo(target + QStringLiteral("/CTV")).isExecutable());
    EXPECT_TRUE(QFileInfo(target + QStringLiteral("/Pulsanti")).isDir());
    for (const char* file : {"Pulsanti/btnlib.ubl", "Pulsanti/btnlib.fol", "lib/libbrevano_media.so",
                             "lib/libbrevano_print.so", "lib/libbrevano_webengine.so"})
        EXPECT_TRUE(QFileInfo::exists(target + QLatin1Char('/') + QLatin1String(file))) << file;
    for (const char* helper : {"webenginecheck", "mdbconvert"})
        EXPECT_TRUE(QFileInfo(target + QLatin1Char('/') + QLatin1String(helper)).isExecutable()) << helper;
    EXPECT_TRUE(QFileInfo::exists(target + QStringLiteral("/Demo Brevano/Documento001.ovd")));

    // The user changes one installed file, and the programs wrote their
    // error log; the removal keeps the changed file and takes everything
    // else away.
    WriteBytes(target + QStringLiteral("/Setup/StpProp.ini"), "[Brevano]\r\nSetupType=MxProgramFiles\r\n; mia nota\r\n");
    WriteBytes(target + QStringLiteral("/MxError.log"), "01/01/2026 10:00:00 JumpNode: 1\r\n");
    WriteBytes(target + QStringLiteral("/lib/MxError.log"), "Registrazione\r\n");
    prompts().AnswerMessage(MsgResult::Yes).AnswerMessage(MsgResult::Ok);
    EXPECT_EQ(installer::StartUp::Main({target, QStringLiteral("Uninstall")}, target + QStringLiteral("/lib/MxSetup")),
              installer::ExitCode::Removed);
    auto after = Machine(Root());
    QStringList differences;
    for (auto it = after.cbegin(); it != after.cend(); ++it) {
        if (!before.contains(it.key()) || before.value(it.key()) != it.value())
            differences.append(it.key());
    }
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        if (!after.contains(it.key()))
            differences.append(QStringLiteral("gone: ") + it.key());
    }
    EXPECT_EQ(differences, (QStringList{QStringLiteral("home/Brevano 5.0/"), QStringLiteral("home/Brevano 5.0/Setup/"),
                                        QStringLiteral("home/Brevano 5.0/Setup/StpProp.ini")}));
    EXPECT_TRUE(prompts().Messages().last().contains(QLatin1String("StpProp.ini")));
}
