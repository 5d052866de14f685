/*
 * Unpacks small zips and copies single files through the installer's StartUp calls, then compares
 * the target tree, run().Errors and the recorded messages with what is expected. Source() and
 * Target() are host paths, while run().SourcePath and run().TargetPath spell the same places for
 * the installer and end in a separator. Answers are queued with AnswerMessage before the call that
 * will ask and are used up in order. ExtractArchive handles the shared libraries, ExtractArchiveTo
 * unpacks into a given folder and InstallFile copies one file. Two tests lower a limit of the
 * whole process and restore it before they check results.
 */
#include "InstallerTestSupport.h"

#include "platform/core/VersionNote.h"
#include "platform/core/UserPaths.h"

#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>

using installertest::EndedWith;
using installertest::InstallerFixture;
using installertest::ReadBytes;
using installertest::WriteBytes;
using installertest::WriteZip;
using platform::MsgResult;

namespace {

// The version that ReadVersionNote finds travels inside the bytes, not in the file name, so one
// fixture can serve under different library names and inside a zip.
QByteArray FixtureBytes(const char* path)
{
    return ReadBytes(QString::fromLatin1(path));
}

} // namespace

class ArchivesTest : public InstallerFixture
{
protected:
    // GoogleTest makes a new fixture object for each test, so progress is in place before a test
    // body calls the installer.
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
    // The lowest version of the archive is still installed, because no file of that name stood in
    // the folder.
    EXPECT_EQ(platform::ReadVersionNote(Target() + QStringLiteral("/lib/libold.so")), (platform::FileVersion{4, 0, 0, 0}));
    // The extracted copies are gone; an entry with a folder is not installed.
    EXPECT_EQ(QDir(Target()).entryList(QDir::Files | QDir::Hidden), QStringList());
    // The entry must neither be flattened into lib under its bare name nor bring its own folder
    // along.
    EXPECT_FALSE(QFileInfo::exists(Target() + QStringLiteral("/lib/libdeep.so")));
    EXPECT_FALSE(QFileInfo::exists(Target() + QStringLiteral("/sub")));
    // An ASSERT, because first() may not be called on an empty list.
    ASSERT_EQ(run().Errors.size(), 1);
    EXPECT_TRUE(run().Errors.first().contains(QLatin1String("sub/libdeep.so")));
}

// The button library of an earlier installation is the user's: a new
// installation writes only the files that are missing.
TEST_F(ArchivesTest, AnArchiveKeepingExistingFilesWritesOnlyTheMissingOnes)
{
    const QString buttons = Target() + QStringLiteral("/Pulsanti");
    // The old text differs from the one in the archive, so the contents tell which copy is
    // standing.
    WriteBytes(buttons + QStringLiteral("/btnlib.ubl"), "la libreria dell'utente");
    WriteZip(Source() + QStringLiteral("/BtnFiles.001"),
             {{"btnlib.ubl", "la libreria nuova"}, {"btnlib.fol", "Arial\r\n"}, {"btnlib.fil", ""}});
    // With true as third argument btnlib.ubl, which exists, is passed over, while btnlib.fol and
    // btnlib.fil are missing and get written.
    installer::StartUp::ExtractArchiveTo(run().SourcePath + QStringLiteral("BTNFiles.001"),
                                         run().TargetPath + QStringLiteral("Pulsanti\\"), true);
    EXPECT_EQ(ReadBytes(buttons + QStringLiteral("/btnlib.ubl")), QByteArray("la libreria dell'utente"));
    EXPECT_EQ(ReadBytes(buttons + QStringLiteral("/btnlib.fol")), QByteArray("Arial\r\n"));
    // An entry of zero bytes still has to make a file. Existence is tested because empty contents
    // would prove nothing.
    EXPECT_TRUE(QFileInfo::exists(buttons + QStringLiteral("/btnlib.fil")));
    EXPECT_TRUE(run().Errors.isEmpty()) << run().Errors.join(QLatin1Char('\n')).toStdString();
    // Keeping a file is no failure: it leaves no error behind and asks no question.
    EXPECT_TRUE(prompts().Messages().isEmpty());

    // Without the switch every file is written.
    installer::StartUp::ExtractArchiveTo(run().SourcePath + QStringLiteral("BTNFiles.001"),
                                         run().TargetPath + QStringLiteral("Pulsanti\\"));
    // Overwriting is the default, so a caller that wants to spare the user's files has to pass
    // true.
    EXPECT_EQ(ReadBytes(buttons + QStringLiteral("/btnlib.ubl")), QByteArray("la libreria nuova"));
}

TEST_F(ArchivesTest, HostileEntriesWriteNothingOutside)
{
    // Taken before the zips are written, so the zips themselves count as additions in the
    // comparison below.
    const auto before = installertest::Tree(Root());
    // Seen from the Document folder, the second name climbs three levels. The third goes down one
    // and up two, ending one level above, so a look at the start of the name would not catch it.
    WriteZip(Source() + QStringLiteral("/Document.001"),
             {{"corso/a.ovd", "documento"}, {"../../../fuori.txt", "x"}, {"corso/../../fuori2.txt", "x"}});
    WriteZip(Source() + QStringLiteral("/CmnFiles.001"), {{"../libfuori.so", "x"}, {"/tmp/assoluto.so", "x"}});
    // Each refused entry is an extraction error: Ignore leaves it out.
    prompts().AnswerMessage(MsgResult::Ignore).AnswerMessage(MsgResult::Ignore);
    installer::StartUp::ExtractArchiveTo(run().SourcePath + QStringLiteral("Document.001"),
                                         run().TargetPath + QStringLiteral("Document\\"));
    installer::StartUp::ExtractArchive(run().SourcePath + QStringLiteral("CmnFiles.001"));

    EXPECT_EQ(ReadBytes(Target() + QStringLiteral("/Document/corso/a.ovd")), QByteArray("documento"));
    auto after = installertest::Tree(Root());
    // The keys are paths relative to Root(); a key missing from the first tree is something that
    // appeared during the test.
    QStringList added;
    for (auto it = after.cbegin(); it != after.cend(); ++it) {
        if (!before.contains(it.key()))
            added.append(it.key());
    }
    for (const QString& path : added)
        EXPECT_TRUE(path.startsWith(QLatin1String("home/Corsi/")) || path.startsWith(QLatin1String("cd/")) ||
                    path.startsWith(QLatin1String("windows/")))
            << path.toStdString();
    // An absolute name would land outside Root(), where the comparison of trees cannot see it.
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/tmp/assoluto.so")));
    // Both messages belong to Document.001, one for each climbing entry. CmnFiles.001 adds none:
    // as with sub/libdeep.so in the first test, ExtractArchive passes over a name with a folder
    // without asking.
    EXPECT_EQ(prompts().Messages().size(), 2);
}

TEST_F(ArchivesTest, CancelAtADiskPromptEndsTheInstallation)
{
    // Letter A is mapped to an empty folder, so the archive is missing on the drive of the disks
    // and the installer asks for a disk.
    home().Set("BREVANO_DRIVES", QStringLiteral("A=") + Root() + QStringLiteral("/floppy"));
    QDir().mkpath(Root() + QStringLiteral("/floppy"));
    run().SourcePath = QStringLiteral("A:\\");
    // Cancel answers the disk request; Ok closes the closing message that the installation failed.
    prompts().AnswerMessage(MsgResult::Cancel).AnswerMessage(MsgResult::Ok);
    // ExtractArchive ends the installation from inside the call; EndedWith hands that end back as
    // an exit code, so the test can go on.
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
    // Noise hardly compresses, so 150000 bytes need three volumes of 65536. A buffer left at zero
    // would shrink into one volume, and no second disk would be asked for.
    QByteArray noise(150000, '\0');
    // A fixed seed gives the same bytes on each run. The unsigned product wraps modulo 2^32 and
    // the shift takes bits 16 to 23, since the lowest bits of such a generator repeat quickly.
    // From 7 the seed becomes 3429651764, which yields the byte 108.
    quint32 seed = 7;
    for (char& c : noise)
        c = char((seed = seed * 1103515245 + 12345) >> 16);
    WriteBytes(Root() + QStringLiteral("/data/grande.bin"), noise);
    {
        // The writer has its own block so that it is gone before its volumes are looked for and
        // moved.
        platform::archive::MhZip writer;
        // The writer asks for the next disk through this signal. The reply 1 lets it go on at
        // once, which is enough because the volumes have different names and share one folder.
        QObject::connect(&writer, &platform::archive::MhZip::Prompt,
                         [](int, int, int*, const QString&, const QString&, int* reply) { *reply = 1; });
        writer.setArchiveFile(QStringLiteral("A:\\Document.001"));
        writer.setBaseFolder(platform::SuitePath(Root() + QStringLiteral("/data")));
        writer.setFileList(QStringLiteral("grande.bin"));
        // The action comes last: the archive, folder and file list must be known by then, and
        // Result() is read straight after it.
        writer.setAction(platform::archive::ZipAction::Compress);
        ASSERT_EQ(writer.Result(), 0);
    }
    // Confirms that the archive really was cut; with a single volume the extraction below would
    // have no disk to ask for.
    ASSERT_TRUE(QFileInfo::exists(floppy + QStringLiteral("/Document.002")));
    QDir().mkpath(Root() + QStringLiteral("/aside"));
    // The first volume stays readable, so the extraction starts normally and misses its second
    // disk in the middle of grande.bin.
    ASSERT_TRUE(QFile::rename(floppy + QStringLiteral("/Document.002"), Root() + QStringLiteral("/aside/Document.002")));

    // The archive counts its disks from 1 and the package from FirstDisk, so the archive's disk 2
    // is asked for as 4 + 2 - 1 = 5.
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
    // What was unpacked from the first volume must not remain as a partial file.
    EXPECT_FALSE(QFileInfo::exists(Target() + QStringLiteral("/Document/grande.bin")));
}

TEST_F(ArchivesTest, AFailedCopyKeepsTheOldFile)
{
    const QString lib = Target() + QStringLiteral("/lib");
    // A source that cannot be read: the box, and no file is made.
    prompts().AnswerMessage(MsgResult::Ok);
    // The arguments are the source folder, the destination folder and the file's name on either
    // side.
    EXPECT_FALSE(installer::StartUp::InstallFile(run().SourcePath, run().SystemPath, QStringLiteral("manca.so"),
                                                 QStringLiteral("manca.so")));
    // The box names the destination in the host's spelling, although it is the source that cannot
    // be read.
    EXPECT_EQ(prompts().Messages().last(), lib + QStringLiteral("/manca.so\n\nImpossibile leggere il file "
                                                                "sorgente.\nNon è stato possibile installare "
                                                                "il file."));
    EXPECT_FALSE(QFileInfo::exists(lib + QStringLiteral("/manca.so")));

    // A disk that fills up while copying: Abort, Retry, Ignore; Ignore keeps
    // the old file whole and leaves no temporary copy.
    WriteBytes(Source() + QStringLiteral("/libx.so"), FixtureBytes(VERSION_FIXTURE_5_0_0_1));
    WriteBytes(lib + QStringLiteral("/libx.so"), "vecchio");
    // Retry runs the copy again under the same limit, so it fails a second time and Ignore then
    // gives up.
    prompts().AnswerMessage(MsgResult::Retry).AnswerMessage(MsgResult::Ignore);
    struct rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    // A write beyond RLIMIT_FSIZE raises SIGXFSZ, which by default ends the process. Once it is
    // ignored, the write fails with an error that the installer can handle like a full disk.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    // Just the soft limit goes down. The hard limit stays as it was, so an ordinary process may
    // raise the soft one again.
    small.rlim_cur = 1024;
    setrlimit(RLIMIT_FSIZE, &small);
    // The result is kept and checked later, so that output of the test framework does not fall
    // under the small limit.
    const bool installed = installer::StartUp::InstallFile(run().SourcePath, run().SystemPath, QStringLiteral("libx.so"),
                                                           QStringLiteral("libx.so"));
    // The limit is restored before the handler. The other way round, a write in between could meet
    // the small limit with the signal deadly again.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_FALSE(installed);
    EXPECT_EQ(prompts().Messages().last(),
              lib + QStringLiteral("/libx.so\n\nSpazio insufficiente nel disco di destinazione."));
    EXPECT_EQ(ReadBytes(lib + QStringLiteral("/libx.so")), QByteArray("vecchio"));
    // Hidden files are listed as well, so a temporary copy whose name starts with a dot would show
    // up.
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
    // Retry looks for the file again and, as it is still missing, leads to a second question;
    // Ignore then lets the call return.
    installer::StartUp::ExtractArchiveTo(run().SourcePath + QStringLiteral("PLUFiles.001"), run().TargetPath);
    ASSERT_EQ(prompts().Messages().size(), 2);
    EXPECT_EQ(prompts().Messages().at(0),
              QStringLiteral("Non è possibile trovare il file ") + Source() + QStringLiteral("/PLUFiles.001"));

    // A damaged archive fails before any entry is named: Ignore ends it
    // without further questions.
    WriteZip(Source() + QStringLiteral("/ExeFiles.001"), {{"Orvanto", "programma"}});
    QByteArray damaged = ReadBytes(Source() + QStringLiteral("/ExeFiles.001"));
    // A zip begins with the letters PK. Replacing them spoils the header of the first entry and
    // leaves the length unchanged.
    damaged.replace(0, 2, "XX");
    WriteBytes(Source() + QStringLiteral("/ExeFiles.001"), damaged);
    prompts().AnswerMessage(MsgResult::Ignore);
    installer::StartUp::ExtractArchiveTo(run().SourcePath + QStringLiteral("EXEFiles.001"), run().TargetPath);
    // Messages add up within a test: two for the missing archive and one for this damaged one,
    // which is therefore at index 2.
    ASSERT_EQ(prompts().Messages().size(), 3);
    EXPECT_TRUE(prompts().Messages().at(2).startsWith(Source() + QStringLiteral("/ExeFiles.001\nErrore durante la "
                                                                                  "scompattazione del file.")))
        << prompts().Messages().at(2).toStdString();
    // The place for the entry's name before the bracket is empty, because the failure came before
    // an entry was known.
    EXPECT_TRUE(prompts().Messages().at(2).endsWith(QStringLiteral(" in )\nIl file non è un archivio valido oppure è danneggiato.")))
        << prompts().Messages().at(2).toStdString();
    EXPECT_EQ(QDir(Target()).entryList(QDir::Files), QStringList());
}

namespace {

// Scripted answers that first run a step of the test, as a user who frees
// some room before answering.
class PromptsWithStep : public platform::ScriptedPrompts
{
public:
    // May stay empty; the class then answers just like ScriptedPrompts.
    std::function<void()> step;
    MsgResult Message(const QString& text, platform::MsgIcon icon, platform::MsgButtons buttons,
                      const QString& title) override
    {
        // Runs before the base class hands out the next answer, so the installer acts on that
        // answer in the changed surroundings. It runs at each message, so a step must bear being
        // repeated.
        if (step)
            step();
        return ScriptedPrompts::Message(text, icon, buttons, title);
    }
};

} // namespace

TEST_F(ArchivesTest, IgnoreLeavesOutTheEntryThatFailedAndNoOther)
{
    // Two refused entries, and files of the same name in two folders.
    WriteZip(Source() + QStringLiteral("/HlpFiles.001"), {{"a.txt", "a"},
                                                          {"../x", "x"},
                                                          {"b/c.txt", "c"},
                                                          {"../y", "y"},
                                                          {"e.txt", "e"},
                                                          {"b/a.txt", "a2"}});
    // One answer for each refused entry. These stand second and fourth, with good entries before,
    // between and after them, so going on after Ignore is tested both times.
    prompts().AnswerMessage(MsgResult::Ignore).AnswerMessage(MsgResult::Ignore);
    installer::StartUp::ExtractArchiveTo(run().SourcePath + QStringLiteral("HLPFiles.001"),
                                         run().TargetPath + QStringLiteral("Help\\"));

    // Messages name the archive as it is found on the disk, HlpFiles.001, while run().Errors keeps
    // the caller's spelling, HLPFiles.001.
    const QString archive = Source() + QStringLiteral("/HlpFiles.001");
    const QString why = QStringLiteral("\nIl nome del file porterebbe fuori dalla cartella di destinazione.");
    // The whole list is compared, so an extra question or another order fails too.
    EXPECT_EQ(prompts().Messages(),
              (QStringList{archive + QStringLiteral("\nErrore durante la scompattazione del file. (Errore -5:-5 in ../x)") + why,
                           archive + QStringLiteral("\nErrore durante la scompattazione del file. (Errore -5:-5 in ../y)") + why}));
    // Tree() lists a folder with a trailing slash and no bytes. The contents a and a2 show that
    // the two files named a.txt were not mixed up.
    const QMap<QString, QByteArray> help = {{QStringLiteral("a.txt"), "a"},  {QStringLiteral("b/"), {}},
                                            {QStringLiteral("b/a.txt"), "a2"}, {QStringLiteral("b/c.txt"), "c"},
                                            {QStringLiteral("e.txt"), "e"}};
    EXPECT_EQ(installertest::Tree(Target() + QStringLiteral("/Help")), help);
    // The final message will say what was left out.
    EXPECT_EQ(run().Errors, (QStringList{QStringLiteral("Il file ../x dell'archivio HLPFiles.001 non è stato installato."),
                                         QStringLiteral("Il file ../y dell'archivio HLPFiles.001 non è stato installato.")}));
}

TEST_F(ArchivesTest, RetryWritesTheEntryThatFailedAgain)
{
    // At 4096 bytes this entry breaks the limit of 1024, while its neighbours of one byte fit.
    const QByteArray large(4096, 'g');
    WriteZip(Source() + QStringLiteral("/ExeFiles.001"), {{"a.txt", "a"}, {"grande.bin", large}, {"c.txt", "c"}});
    // The disk is full while the large file is written; the user makes room
    // and answers Retry.
    struct rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    small.rlim_cur = 1024;
    // Making this object is enough for the installer's messages to reach it; no other call
    // connects it.
    PromptsWithStep prompts;
    // Lifts the limit while the question is open, so the write that follows Retry has room for the
    // 4096 bytes.
    prompts.step = [&] { setrlimit(RLIMIT_FSIZE, &saved); };
    prompts.AnswerMessage(MsgResult::Retry);
    // Lowered once the zip and the prompts are ready, so that the limit meets the extraction and
    // not the preparations.
    setrlimit(RLIMIT_FSIZE, &small);
    installer::StartUp::ExtractArchiveTo(run().SourcePath + QStringLiteral("EXEFiles.001"), run().TargetPath);
    // Restores the limit even if no message came and the step did not run; otherwise later tests
    // would inherit it.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    ASSERT_EQ(prompts.Messages().size(), 1);
    EXPECT_TRUE(prompts.Messages().first().endsWith(
        QStringLiteral("(Errore -6:-6 in grande.bin)\nSpazio insufficiente nel disco di destinazione.")))
        << prompts.Messages().first().toStdString();
    // Equality also shows that the second try starts from the beginning: bytes added to a partial
    // first try would make the file too long.
    EXPECT_EQ(ReadBytes(Target() + QStringLiteral("/grande.bin")), large);
    EXPECT_EQ(ReadBytes(Target() + QStringLiteral("/c.txt")), QByteArray("c"));
    EXPECT_EQ(QDir(Target()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{QStringLiteral("a.txt"), QStringLiteral("c.txt"), QStringLiteral("grande.bin")}));
}

TEST_F(ArchivesTest, ACutArchiveIsDamagedAndAsksForNoDisk)
{
    // On the drive of the disks and in a folder alike: the archive ends
    // inside its file, and its disk is not full.
    QByteArray noise(50000, '\0');
    // The same generator as above with another seed; its noise keeps the packed entry close to
    // 50000 bytes.
    quint32 seed = 11;
    for (char& c : noise)
        c = char((seed = seed * 1103515245 + 12345) >> 16);
    WriteZip(Root() + QStringLiteral("/whole.zip"), {{"primo.txt", "uno"}, {"rumore.bin", noise}});
    // The cut at 30000 falls inside rumore.bin, after primo.txt. The directory at the end of the
    // zip is lost with the rest.
    const QByteArray cut = ReadBytes(Root() + QStringLiteral("/whole.zip")).left(30000);
    const QString floppy = Root() + QStringLiteral("/floppy");
    home().Set("BREVANO_DRIVES", QStringLiteral("A=") + floppy);
    WriteBytes(floppy + QStringLiteral("/Document.001"), cut);
    WriteBytes(Source() + QStringLiteral("/Document.001"), cut);

    for (const QString& archive : {QStringLiteral("A:\\Document.001"), run().SourcePath + QStringLiteral("Document.001")}) {
        // One answer for each pass, as a cut archive should raise a single question.
        prompts().AnswerMessage(MsgResult::Ignore);
        installer::StartUp::ExtractArchiveTo(archive, run().TargetPath + QStringLiteral("Document\\"));
        ASSERT_FALSE(prompts().Messages().isEmpty());
        EXPECT_EQ(prompts().Messages().last(),
                  platform::ShownPath(archive)
                      + QStringLiteral("\nErrore durante la scompattazione del file. (Errore -2:-2 in rumore.bin)\n"
                                           "L'archivio è incompleto: si interrompe prima della fine (il file è stato "
                                           "troncato oppure manca il volume successivo)."));
    }
    // One message from each pass, so drive A did not lead to a disk request either.
    EXPECT_EQ(prompts().Messages().size(), 2) << prompts().Messages().join(QLatin1Char('|')).toStdString();
    // primo.txt lay whole before the cut and stays; the unfinished rumore.bin is taken away.
    EXPECT_EQ(QDir(Target() + QStringLiteral("/Document")).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("primo.txt")});
}

TEST_F(ArchivesTest, InstalledFilesNeverKeepSetUserOrSetGroupBits)
{
    WriteBytes(Source() + QStringLiteral("/libx.so"), FixtureBytes(VERSION_FIXTURE_5_0_0_1));
    WriteBytes(Source() + QStringLiteral("/Setup.exe"), "#!/bin/sh\n");
    // 06755 is set-user (04000) and set-group (02000) on top of the plain mode 0755.
    for (const char* name : {"libx.so", "Setup.exe"})
        ASSERT_EQ(::chmod(QFile::encodeName(Source() + QLatin1Char('/') + QLatin1String(name)).constData(), 06755), 0);
    // The mask drops the file type and keeps the permissions with the special bits. If stat fails
    // the result is 07777, which cannot equal source & 0777, so a missing file fails the checks
    // below.
    const auto modeOf = [](const QString& path) {
        struct stat info{};
        return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : mode_t(07777);
    };
    // What the system let the source keep of the two bits.
    const mode_t source = modeOf(Source() + QStringLiteral("/libx.so"));
    // If the system had dropped both bits at chmod, the copies would lack them anyway and the test
    // would prove nothing.
    ASSERT_NE(source & 06000, 0u) << "the system keeps neither bit on the test's files";

    EXPECT_TRUE(installer::StartUp::InstallFile(run().SourcePath, run().SystemPath, QStringLiteral("libx.so"),
                                                QStringLiteral("libx.so")));
    installer::StartUp::CopySetupFiles();
    // The ordinary permissions must survive: 06755 & 0777 leaves 0755.
    EXPECT_EQ(modeOf(Target() + QStringLiteral("/lib/libx.so")), source & 0777);
    EXPECT_EQ(modeOf(Target() + QStringLiteral("/Setup/Setup.exe")), source & 0777);
}
