#include "InstallerTestSupport.h"

using installer::StartUp::ReadCommandLine;
using installertest::InstallerFixture;

TEST(CommandLineTest, SourceAndSwitches)
{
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
    prompts().AnswerMessage(platform::MsgResult::Ok).AnswerMessage(platform::MsgResult::Ok);
    EXPECT_EQ(installer::StartUp::Main({QStringLiteral("  ")}, QStringLiteral("/usr/bin/MxSetup")),
              installer::ExitCode::NoSource);
    EXPECT_EQ(installer::StartUp::Main({Source()}, QStringLiteral("/usr/bin/MxSetup")), installer::ExitCode::NoSource);
    const QStringList messages = prompts().Messages();
    ASSERT_EQ(messages.size(), 2);
    EXPECT_EQ(messages.at(0), QStringLiteral("Non è stata specificata la locazione dei file di installazione\n"
                                             "L'installazione verrà terminata."));
    EXPECT_EQ(messages.at(1), QStringLiteral("Non è stato individuato il file di installazione ") +
                                  platform::SuitePath(Source()) + QStringLiteral("\\STPPROP.INI.\n"
                                                                                 "L'installazione verrà terminata."));
}

TEST_F(StartUpTest, ConfirmExitSetup)
{
    run().Def.SetupType = 1;
    run().Def.SetupInEnglish = true;
    prompts().AnswerMessage(platform::MsgResult::No);
    EXPECT_NO_THROW(installer::StartUp::ConfirmExitSetup(true));
    prompts().AnswerMessage(platform::MsgResult::Yes).AnswerMessage(platform::MsgResult::Ok);
    try {
        installer::StartUp::ConfirmExitSetup(true);
        ADD_FAILURE() << "the run goes on";
    } catch (const installer::SetupEnded& ended) {
        EXPECT_EQ(ended.exitCode, installer::ExitCode::NotInstalled);
    }
    EXPECT_EQ(prompts().Messages().last(),
              QStringLiteral("Brevano is not correctly installed. Run SETUP.EXE to complete the installation."));
    EXPECT_EQ(prompts().Messages().first(), QStringLiteral("Are you sure you want to exit from Setup?"));
}
