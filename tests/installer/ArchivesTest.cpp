#include "InstallerTestSupport.h"

#include "platform/core/VersionNote.h"

#include <csignal>
#include <sys/resource.h>

using installertest::InstallerFixture;
using installertest::ReadBytes;
using installertest::WriteBytes;
using installertest::WriteZip;
using platform::MsgResult;

namespace {

QByteArray FixtureBytes(const char* path)
{
    return ReadBytes(QString::fromLatin1(path));
}

// Ends a run the test expects to end, with its exit code.
template <typename F>
int EndedWith(F&& action)
{
    try {
        action();
    } catch (const installer::SetupEnded& ended) {
        return ended.exitCode;
    }
    return -1;
}

} // namespace

class ArchivesTest : public InstallerFixture
{
protected:
    ArchivesTest() { StartProgress(); }
};

TEST_F(ArchivesTest, SharedFilesGoIntoTheLibraryFolderByVersion)
{
    WriteBytes(Target() + QStringLiteral("/lib/libnew.so"), FixtureBytes(VERSION_FIXTURE_4_9_9_9));
    WriteBytes(Target() + QStringLiteral("/lib/libsame.so"), FixtureBytes(VERSION_FIXTURE_5_0_0_0));
    WriteZip(Source() + QStringLiteral("/CmnFiles.001"),
             {{"libnew.so", FixtureBytes(VERSION_FIXTURE_5_0_0_1)},
              {"libsame.so", FixtureBytes(VERSION_FIXTURE_5_0_0_0)},
              {"libold.so", FixtureBytes(VERSION_FIXTURE_4_0_0_0)},
              {"sub/libdeep.so", FixtureBytes(VERSION_FIXTURE_5_0_0_1)}});
    // Found without regard to case, as the package builder writes it.
    installer::StartUp::ExtractArchive(run().SourcePath + QStringLiteral("CMNFiles.001"));

    EXPECT_EQ(platform::ReadVersionNote(Target() + QStringLiteral("/lib/libnew.so")), (platform::FileVersion{5, 0, 0, 1}));
    EXPECT_EQ(platform::ReadVersionNote(Target() + QStringLiteral("/lib/libsame.so")), (platform::FileVersion{5, 0, 0, 0}));
    EXPECT_EQ(platform::ReadVersionNote(Target() + QStringLiteral("/lib/libold.so")), (platform::FileVersion{4, 0, 0, 0}));
    // The extracted copies are gone; an entry with a folder is not installed.
    EXPECT_EQ(QDir(Target()).entryList(QDir::Files | QDir::Hidden), QStringList());
    EXPECT_FALSE(QFileInfo::exists(Target() + QStringLiteral("/lib/libdeep.so")));
    EXPECT_FALSE(QFileInfo::exists(Target() + QStringLiteral("/sub")));
    ASSERT_EQ(run().Errors.size(), 1);
    EXPECT_TRUE(run().Errors.first().contains(QLatin1String("sub/libdeep.so")));
}

TEST_F(ArchivesTest, HostileEntriesWriteNothingOutside)
{
    const auto before = installertest::Tree(Root());
    WriteZip(Source() + QStringLiteral("/Document.001"),
             {{"corso/a.ovd", "documento"}, {"../../../fuori.txt", "x"}, {"corso/../../fuori2.txt", "x"}});
    WriteZip(Source() + QStringLiteral("/CmnFiles.001"), {{"../libfuori.so", "x"}, {"/tmp/assoluto.so", "x"}});
    // Each refused entry is an extraction error: Ignore leaves it out.
    prompts().AnswerMessage(MsgResult::Ignore).AnswerMessage(MsgResult::Ignore);
    run().ExtractingDocument = true;
    installer::StartUp::ExtractArchiveTo(run().SourcePath + QStringLiteral("Document.001"),
                                         run().TargetPath + QStringLiteral("Document\\"));
    run().ExtractingDocument = false;
    installer::StartUp::ExtractArchive(run().SourcePath + QStringLiteral("CmnFiles.001"));

    EXPECT_EQ(ReadBytes(Target() + QStringLiteral("/Document/corso/a.ovd")), QByteArray("documento"));
    auto after = installertest::Tree(Root());
    QStringList added;
    for (auto it = after.cbegin(); it != after.cend(); ++it) {
        if (!before.contains(it.key()))
            added.append(it.key());
    }
    for (const QString& path : added)
        EXPECT_TRUE(path.startsWith(QLatin1String("home/Corsi/")) || path.startsWith(QLatin1String("cd/")) ||
                    path.startsWith(QLatin1String("windows/")))
            << path.toStdString();
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/tmp/assoluto.so")));
    EXPECT_EQ(prompts().Messages().size(), 2);
}

TEST_F(ArchivesTest, CancelAtADiskPromptEndsTheInstallation)
{
    home().Set("BREVANO_DRIVES", QStringLiteral("A=") + Root() + QStringLiteral("/floppy"));
    QDir().mkpath(Root() + QStringLiteral("/floppy"));
    run().SourcePath = QStringLiteral("A:\\");
    prompts().AnswerMessage(MsgResult::Cancel).AnswerMessage(MsgResult::Ok);
    EXPECT_EQ(EndedWith([&] { installer::StartUp::ExtractArchive(QStringLiteral("A:\\CMNFiles.001")); }),
              installer::ExitCode::NotInstalled);
    ASSERT_EQ(prompts().Messages().size(), 2);
    EXPECT_EQ(prompts().Messages().at(0), QStringLiteral("Inserire il disco numero 3 e premere OK per continuare."));
    EXPECT_TRUE(prompts().Messages().at(1).startsWith(QStringLiteral("Il programma non è stato installato correttamente.")))
        << prompts().Messages().join(QLatin1Char('|')).toStdString();
}

TEST_F(ArchivesTest, CancelAtTheArchivesOwnDiskRequestEndsTheInstallation)
{
    // An archive cut into 64 KiB volumes on drive A, its second disk missing.
    const QString floppy = Root() + QStringLiteral("/floppy");
    home().Set("BREVANO_DRIVES", QStringLiteral("A=") + floppy);
    home().Set("BREVANO_DISK_SIZE", QStringLiteral("65536"));
    QDir().mkpath(floppy);
    QByteArray noise(150000, '\0');
    quint32 seed = 7;
    for (char& c : noise)
        c = char((seed = seed * 1103515245 + 12345) >> 16);
    WriteBytes(Root() + QStringLiteral("/data/grande.bin"), noise);
    {
        platform::archive::MhZip writer;
        QObject::connect(&writer, &platform::archive::MhZip::Prompt,
                         [](int, int, int*, const QString&, const QString&, int* reply) { *reply = 1; });
        writer.setArchiveFile(QStringLiteral("A:\\Document.001"));
        writer.setBaseFolder(platform::SuitePath(Root() + QStringLiteral("/data")));
        writer.setFileList(QStringLiteral("grande.bin"));
        writer.setAction(platform::archive::ZipAction::Compress);
        ASSERT_EQ(writer.Result(), 0);
    }
    ASSERT_TRUE(QFileInfo::exists(floppy + QStringLiteral("/Document.002")));
    QDir().mkpath(Root() + QStringLiteral("/aside"));
    ASSERT_TRUE(QFile::rename(floppy + QStringLiteral("/Document.002"), Root() + QStringLiteral("/aside/Document.002")));

    run().FirstDisk = 4;
    prompts().AnswerMessage(MsgResult::Cancel).AnswerMessage(MsgResult::Ok);
    EXPECT_EQ(EndedWith([&] {
                  installer::StartUp::ExtractArchiveTo(QStringLiteral("A:\\Document.001"),
                                                       run().TargetPath + QStringLiteral("Document\\"));
              }),
              installer::ExitCode::NotInstalled);
    ASSERT_EQ(prompts().Messages().size(), 2);
    // The control's disk 2 of an archive whose first disk is 4.
    EXPECT_EQ(prompts().Messages().at(0), QStringLiteral("Inserire il disco numero 5 e premere OK per continuare."));
    EXPECT_FALSE(QFileInfo::exists(Target() + QStringLiteral("/Document/grande.bin")));
}

TEST_F(ArchivesTest, AFailedCopyKeepsTheOldFile)
{
    const QString lib = Target() + QStringLiteral("/lib");
    // A source that cannot be read: the box, and no file is made.
    prompts().AnswerMessage(MsgResult::Ok);
    EXPECT_FALSE(installer::StartUp::InstallFile(run().SourcePath, run().SystemPath, QStringLiteral("manca.so"),
                                                 QStringLiteral("manca.so")));
    EXPECT_EQ(prompts().Messages().last(), run().SystemPath + QStringLiteral("manca.so\n\nImpossibile leggere il file "
                                                                             "sorgente.\nNon è stato possibile installare "
                                                                             "il file."));
    EXPECT_FALSE(QFileInfo::exists(lib + QStringLiteral("/manca.so")));

    // A disk that fills up while copying: Abort, Retry, Ignore; Ignore keeps
    // the old file whole and leaves no temporary copy.
    WriteBytes(Source() + QStringLiteral("/libx.so"), FixtureBytes(VERSION_FIXTURE_5_0_0_1));
    WriteBytes(lib + QStringLiteral("/libx.so"), "vecchio");
    prompts().AnswerMessage(MsgResult::Retry).AnswerMessage(MsgResult::Ignore);
    struct rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    small.rlim_cur = 1024;
    setrlimit(RLIMIT_FSIZE, &small);
    const bool installed = installer::StartUp::InstallFile(run().SourcePath, run().SystemPath, QStringLiteral("libx.so"),
                                                           QStringLiteral("libx.so"));
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_FALSE(installed);
    EXPECT_EQ(prompts().Messages().last(),
              run().SystemPath + QStringLiteral("libx.so\n\nSpazio insufficiente nel disco di destinazione."));
    EXPECT_EQ(ReadBytes(lib + QStringLiteral("/libx.so")), QByteArray("vecchio"));
    EXPECT_EQ(QDir(lib).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("libx.so")});

    // With room, the new version replaces it.
    EXPECT_TRUE(installer::StartUp::InstallFile(run().SourcePath, run().SystemPath, QStringLiteral("libx.so"),
                                                QStringLiteral("libx.so")));
    EXPECT_EQ(ReadBytes(lib + QStringLiteral("/libx.so")), FixtureBytes(VERSION_FIXTURE_5_0_0_1));
}

TEST_F(ArchivesTest, MissingAndDamagedArchivesCanBeLeftOut)
{
    // Elsewhere than on drive A a missing archive is asked for with Abort,
    // Retry, Ignore; Ignore passes it over.
    prompts().AnswerMessage(MsgResult::Retry).AnswerMessage(MsgResult::Ignore);
    installer::StartUp::ExtractArchiveTo(run().SourcePath + QStringLiteral("PLUFiles.001"), run().TargetPath);
    ASSERT_EQ(prompts().Messages().size(), 2);
    EXPECT_EQ(prompts().Messages().at(0), QStringLiteral("Non è possibile trovare il file ") + run().SourcePath +
                                              QStringLiteral("PLUFiles.001"));

    // A damaged archive fails before any entry is named: Ignore ends it
    // without further questions.
    WriteZip(Source() + QStringLiteral("/ExeFiles.001"), {{"Orvanto", "programma"}});
    QByteArray damaged = ReadBytes(Source() + QStringLiteral("/ExeFiles.001"));
    damaged.replace(0, 2, "XX");
    WriteBytes(Source() + QStringLiteral("/ExeFiles.001"), damaged);
    prompts().AnswerMessage(MsgResult::Ignore);
    installer::StartUp::ExtractArchiveTo(run().SourcePath + QStringLiteral("EXEFiles.001"), run().TargetPath);
    ASSERT_EQ(prompts().Messages().size(), 3);
    EXPECT_TRUE(prompts().Messages().at(2).startsWith(run().SourcePath + QStringLiteral("EXEFiles.001\nErrore durante la "
                                                                                         "scompattazione del file.")))
        << prompts().Messages().at(2).toStdString();
    EXPECT_TRUE(prompts().Messages().at(2).endsWith(QLatin1String(" in )")));
    EXPECT_EQ(QDir(Target()).entryList(QDir::Files), QStringList());
}
