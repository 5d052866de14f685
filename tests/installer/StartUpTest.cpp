/*
 * Checks how the setup program reads its command line and carries a run through to its exit code.
 * One test calls ReadCommandLine by itself; the others call ConfirmExitSetup or Main and read back
 * the messages that prompts() recorded. Answers and the hook for modal dialogs are set up first,
 * because the questions and the folder dialog come up inside the call under test. The last two
 * tests build installation files in the source folder, let the hook fill in frmPath, and check
 * what reaches the target folder.
 */
#include "InstallerTestSupport.h"

#include "installer/frmPath.h"
#include "platform/core/IniFile.h"
#include "platform/shell/RecordingOpener.h"

#include <QLineEdit>
#include <QPushButton>
#include <QUrl>

using installer::StartUp::ReadCommandLine;
using installertest::InstallerFixture;
using installertest::ReadBytes;
using installertest::WriteBytes;

TEST(CommandLineTest, SourceAndSwitches)
{
    // A switch glued to the path is cut off at the slash, so "A:\/NoReg" gives the source "A:\"
    // and sets noReg. In the wrong case it is still cut off but sets nothing. Arguments split at a
    // blank are joined again: "C:\Il" and "Corso\/NoReg" give "C:\Il Corso\". A host path keeps
    // its slashes as folders and comes back in suite form, its switch being an argument of its
    // own.
    const struct
    {
        const char* name;
        QStringList arguments;
        QString source;
        bool noReg;
        bool uninstall;
    } rows[] = {
        {"suite path with switch", {QStringLiteral("A:\\/NoReg")}, QStringLiteral("A:\\"), true, false},
        {"suite path alone", {QStringLiteral("A:\\")}, QStringLiteral("A:\\"), false, false},
        {"switch compared exactly", {QStringLiteral("A:\\/noreg")}, QStringLiteral("A:\\"), false, false},
        {"blanks around", {QStringLiteral("  D:\\Setup  ")}, QStringLiteral("D:\\Setup"), false, false},
        {"split by the shell", {QStringLiteral("C:\\Il"), QStringLiteral("Corso\\/NoReg")}, QStringLiteral("C:\\Il Corso\\"), true, false},
        {"host path and switch", {QStringLiteral("/media/cd/Setup"), QStringLiteral("NoReg")}, QStringLiteral("C:\\media\\cd\\Setup"), true, false},
        {"host path to remove", {QStringLiteral("/home/ann/Corsi"), QStringLiteral("Uninstall")}, QStringLiteral("C:\\home\\ann\\Corsi"), false, true},
        {"blanks only", {QStringLiteral("   ")}, QString(), false, false},
        {"nothing", {}, QString(), false, false},
    };
    for (const auto& row : rows) {
        const auto line = ReadCommandLine(row.arguments);
        EXPECT_EQ(line.source, row.source) << row.name;
        EXPECT_EQ(line.noReg, row.noReg) << row.name;
        EXPECT_EQ(line.uninstall, row.uninstall) << row.name;
    }
}

using StartUpTest = InstallerFixture;

TEST_F(StartUpTest, FatalStartMessages)
{
    // One answer for each call of Main below, as each failed start shows one message.
    prompts().AnswerMessage(platform::MsgResult::Ok).AnswerMessage(platform::MsgResult::Ok);
    EXPECT_EQ(installer::StartUp::Main({QStringLiteral("  ")}, QStringLiteral("/usr/bin/MxSetup")),
              installer::ExitCode::NoSource);
    // Here a folder is given but holds no definition file. The exit code is the same as for
    // blanks, so only the texts tell the two failures apart.
    EXPECT_EQ(installer::StartUp::Main({Source()}, QStringLiteral("/usr/bin/MxSetup")), installer::ExitCode::NoSource);
    const QStringList messages = prompts().Messages();
    ASSERT_EQ(messages.size(), 2);
    EXPECT_EQ(messages.at(0), QStringLiteral("Non è stata specificata la locazione dei file di installazione\n"
                                             "L'installazione verrà terminata."));
    EXPECT_EQ(messages.at(1), QStringLiteral("Non è stato individuato il file di installazione ") + Source() +
                                  QStringLiteral("/STPPROP.INI.\nL'installazione verrà terminata."));
}

TEST_F(StartUpTest, ConfirmExitSetup)
{
    // English texts need both fields: the suite's own setup stays Italian even with SetupInEnglish
    // set, as the Background test in WindowsTest.cpp expects.
    run().Def.SetupType = 1;
    run().Def.SetupInEnglish = true;
    prompts().AnswerMessage(platform::MsgResult::No);
    EXPECT_NO_THROW(installer::StartUp::ConfirmExitSetup(true));
    // Yes uses up a second answer, for the notice shown before SetupEnded is thrown.
    prompts().AnswerMessage(platform::MsgResult::Yes).AnswerMessage(platform::MsgResult::Ok);
    try {
        installer::StartUp::ConfirmExitSetup(true);
        ADD_FAILURE() << "the run goes on";
    } catch (const installer::SetupEnded& ended) {
        EXPECT_EQ(ended.exitCode, installer::ExitCode::NotInstalled);
    }
    EXPECT_EQ(prompts().Messages().last(),
              QStringLiteral("Brevano is not correctly installed. Run SETUP.EXE to complete the installation."));
    // Messages pile up over both calls, so the first is the question that was answered with No.
    EXPECT_EQ(prompts().Messages().first(), QStringLiteral("Are you sure you want to exit from Setup?"));
}

// A package whose shared archive holds a file in a folder: the run goes on,
// the final message says the installation is not complete, in the package's
// language, and the ReadMe opens at the end.
TEST_F(StartUpTest, StepsThatGoOnAfterAnErrorMakeTheFinalMessageSaySo)
{
    platform::shell::RecordingOpener desktop;
    const QString definition = run().SourcePath + QStringLiteral("StpProp.ini");
    const auto write = [&](const char* section, const char* key, const char* value) {
        platform::WriteProfileString(QString::fromLatin1(section), QString::fromLatin1(key), QString::fromLatin1(value),
                                     definition);
    };
    write("Brevano", "SetupType", "MxRuntimeFiles");
    write("General", "DocFile", "corso.ovd");
    write("General", "ExportType", "DocOnHd");
    write("Options", "SetupInEnglish", "on");
    // Only the proposal: the path typed into the dialog below takes its place.
    write("Options", "DefaultInstallDir", "C:\\Corso");
    write("SetupPref", "Title", "Corso di storia");
    write("Readme", "Readme", "on");
    WriteBytes(Source() + QStringLiteral("/ReadMe.txt"), "leggimi");
    installertest::WriteZip(Source() + QStringLiteral("/CmnFiles.001"), {{"sotto/libx.so", "x"}});
    // Valid but empty archives, so the failure reported at the end comes from the entry above.
    for (const char* name : {"ShwFiles.001", "WebFiles.001", "OvdFiles.001", "MdbFiles.001", "AtxFiles.001",
                             "MdbFiles.002", "PluFiles.001"})
        installertest::WriteZip(Source() + QLatin1Char('/') + QLatin1String(name), {});
    const QString target = Home() + QStringLiteral("/Storia");
    // Registered before Main, which opens the dialog itself. A failed ASSERT in here leaves only
    // the lambda, not the test.
    program().onModal([&](QDialog& dialog) {
        auto* path = qobject_cast<installer::frmPath*>(&dialog);
        ASSERT_TRUE(path);
        path->txtDestPath->setText(platform::SuitePath(target));
        path->CmdOK->click();
    });
    prompts().AnswerMessage(platform::MsgResult::Ok);
    // The exit code stays Installed despite the failed step; the message alone tells of it.
    EXPECT_EQ(installer::StartUp::Main({Source()}, QStringLiteral("/usr/bin/MxSetup")), installer::ExitCode::Installed);
    ASSERT_EQ(prompts().Messages().size(), 1);
    EXPECT_TRUE(prompts().Messages().first().startsWith(
        QStringLiteral("Setup has ended, but the installation is not complete: some steps failed.")))
        << prompts().Messages().first().toStdString();
    EXPECT_TRUE(prompts().Messages().first().contains(QLatin1String("sotto/libx.so")));
    EXPECT_EQ(prompts().Asked().front().title, QStringLiteral("Corso di storia"));
    EXPECT_EQ(ReadBytes(target + QStringLiteral("/ReadMe.txt")), QByteArray("leggimi"));
    ASSERT_EQ(desktop.Calls().size(), 1u);
    // The copy in the target folder is opened, not the one beside the archives.
    EXPECT_EQ(desktop.Calls().front().target, QUrl::fromLocalFile(target + QStringLiteral("/ReadMe.txt")).toString());
    // Only the player's folder is written for a package.
    EXPECT_EQ(platform::GetProfileString(QStringLiteral("Player"), QStringLiteral("InstallPath"), QString(),
                                         QStringLiteral("Brevano.ini")),
              platform::SuitePath(target));
    // Getting the default "-" back shows that the key is absent, not merely empty. A folder stored
    // here would be proposed by later setups, as the ProposedFolder test in WindowsTest.cpp
    // expects.
    EXPECT_EQ(platform::GetProfileString(QStringLiteral("Brevano"), QStringLiteral("InstallPath"), QStringLiteral("-"),
                                         QStringLiteral("Brevano.ini")),
              QStringLiteral("-"));
}

// Started as "Setup.exe" with no arguments beside a lone archive (a document
// exported into a folder or on disks), it unpacks the archive into the
// folder the user chooses.
TEST_F(StartUpTest, SetupBesideALoneArchiveUnpacksIt)
{
    installertest::WriteZip(Source() + QStringLiteral("/Document.001"),
                            {{"corso/lezione.ovd", "documento"}, {"corso/Font/Font.lst", ""}});
    const QString target = Home() + QStringLiteral("/Lezioni");
    program().onModal([&](QDialog& dialog) {
        auto* path = qobject_cast<installer::frmPath*>(&dialog);
        ASSERT_TRUE(path);
        path->txtDestPath->setText(platform::SuitePath(target));
        path->CmdOK->click();
    });
    prompts().AnswerMessage(platform::MsgResult::Ok);
    // With no arguments the source is the folder of the program's own path, here the one holding
    // Document.001.
    EXPECT_EQ(installer::StartUp::Main({}, Source() + QStringLiteral("/Setup.exe")), installer::ExitCode::Installed);
    EXPECT_TRUE(prompts().Messages().first().startsWith(QStringLiteral("L'installazione è avvenuta correttamente.")))
        << prompts().Messages().first().toStdString();
    // The folder inside the archive is kept below the target, unlike the shared archive's entry in
    // the test above, which is an error.
    EXPECT_EQ(ReadBytes(target + QStringLiteral("/corso/lezione.ovd")), QByteArray("documento"));
    // The archive has no such entry, so the run itself puts this file there.
    EXPECT_TRUE(QFileInfo::exists(target + QStringLiteral("/MxSetup.lst")));
    // Another program's name without arguments has no source.
    prompts().AnswerMessage(platform::MsgResult::Ok);
    // The archive still lies in the same folder; only the program's name differs from the call
    // above.
    EXPECT_EQ(installer::StartUp::Main({}, Source() + QStringLiteral("/MxSetup")), installer::ExitCode::NoSource);
}
