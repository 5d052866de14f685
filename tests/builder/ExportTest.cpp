/*
 * Exports documents, presentations and HTML pages through Global::ExportDocument and checks what
 * then lies on the simulated disks or in the target folder. The fixture turns drive A into a small
 * scratch folder through environment variables and lays installation files whose contents tell
 * where they came from. A package test makes and analyses its document first, because an export
 * without a completed analysis is refused, then fills in SetupDef and exports. SetupDef and the
 * wizard's lists last for the whole test, so a second export starts from what the first one left.
 * Answers to prompts are queued before the call that asks, except for the disk questions, which
 * DiskChanger answers itself.
 */
#include "tests/builder/BuilderTestSupport.h"

#include "builder/Global.h"
#include "builder/HtmlExporter.h"
#include "model/classMxButton.h"
#include "model/classMxNode.h"
#include "model/classMxObjBackg.h"
#include "model/classMxWinDatabase.h"
#include "model/classMxWinImage.h"
#include "model/classOvdDocument.h"
#include "model/classPlyDocument.h"
#include "model/classShwDocument.h"
#include "platform/archive/MhZip.h"
#include "platform/core/HostPaths.h"
#include "platform/core/IniFile.h"
#include "tests/support/ConvertedForm.h"

#include <QDirIterator>
#include <QImage>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>

using namespace buildertest;
namespace Global = builder::Global;
using builder::classSetupDef;
using platform::MsgResult;

namespace {

// 65536 bytes, small enough that 100000 bytes of incompressible data cannot fit on one disk.
constexpr int kDiskSize = 64 * 1024;

// Answers the disk questions itself, as a person changing disks: the disk in
// the drive is moved aside into "dischi/<its number>" and the drive is
// empty for the next. Every other prompt goes to the script.
class DiskChanger : public platform::ScriptedPrompts
{
public:
    DiskChanger(QString drive, QString store)
        : m_drive(std::move(drive))
        , m_store(std::move(store))
    {
    }
    // The script is checked when the object goes, so it has to live through the whole export and
    // no longer: a question nobody expected and an answer nobody needed both fail the test.
    ~DiskChanger() override
    {
        for (const QString& line : Unexpected())
            ADD_FAILURE() << "Unexpected prompt: " << line.toStdString();
        EXPECT_TRUE(AllAnswered()) << "Scripted answers were left unused";
    }

    MsgResult Message(const QString& text, platform::MsgIcon icon, platform::MsgButtons buttons,
                      const QString& title) override
    {
        // The disk question is known by its opening words. If that text changes, the question
        // falls through to the script and shows up as an unexpected prompt.
        if (!text.startsWith(QLatin1String("Inserisci il disco ")))
            return ScriptedPrompts::Message(text, icon, buttons, title);
        // Fields are counted from 0, so in "Inserisci il disco 2" the number is field 3 and the
        // result is 2. A field that is not purely a number gives 0.
        const int disk = text.section(QLatin1Char(' '), 3, 3).toInt();
        asked.append(disk);
        // A refused disk is still noted in the asked list, but the one in the drive stays where it
        // is.
        if (disk == cancelAt)
            return MsgResult::Cancel;
        // The old disk goes out before the new number is stored, because RemoveDisk files it under
        // the number still held. At the question for disk 2, the files go to "dischi/1".
        RemoveDisk();
        m_inDrive = disk;
        return MsgResult::Ok;
    }

    // Takes the last disk out.
    void RemoveDisk()
    {
        // Zero means that no disk has been put in yet, as at the first question, so there is
        // nothing to move.
        if (m_inDrive == 0)
            return;
        // QFile::rename does not replace an existing file, so the store has to be empty of earlier
        // disks with the same numbers, or the old files would stay.
        const QString aside = m_store + QLatin1Char('/') + QString::number(m_inDrive);
        QDir().mkpath(aside);
        for (const QString& name : QDir(m_drive).entryList(QDir::Files | QDir::Hidden))
            QFile::rename(m_drive + QLatin1Char('/') + name, aside + QLatin1Char('/') + name);
    }

    QList<int> asked;
    // With 0 no disk numbered from 1 up is refused.
    int cancelAt = 0;

private:
    QString m_drive;
    QString m_store;
    int m_inDrive = 0;
};

class ExportTest : public BuilderTest
{
protected:
    void SetUp() override
    {
        QDir().mkpath(Host(QStringLiteral("floppy")));
        // The drive letter is tied to a host folder here, so what the builder writes to A: can be
        // read back as plain files.
        qputenv("BREVANO_DRIVES", (QStringLiteral("A=") + Host(QStringLiteral("floppy"))).toLocal8Bit());
        qputenv("BREVANO_DISK_SIZE", QByteArray::number(kDiskSize));
        // The suite's prepared installation files.
        for (const char* name : {"Setup.exe", "EngFiles.001", "StpFiles.001", "StpFiles.002", "CmnFiles.001",
                                 "ShwFiles.001", "WebFiles.001", "OvdFiles.001", "MdbFiles.001", "SpkFiles.001",
                                 "SpkFiles.002", "MdbFiles.002", "AtxFiles.001", "PluFiles.001", "PlsFiles.001"})
            Put(QStringLiteral("suite/Setup/") + QLatin1String(name), QByteArray("prepared ") + name);
        // Two programs are called Setup.exe: this one, the "unpacker", goes beside a bare archive,
        // while the one in the folder above belongs to the full installation. Their different
        // contents let a test see which was copied.
        Put(QStringLiteral("suite/Setup/Autorun/Setup.exe"), "unpacker");
        Put(QStringLiteral("suite/Setup/Autorun/Autorun.exe"), "autorun");
        m_builder->setInstallPath(Suite(QStringLiteral("suite")));
    }
    void TearDown() override
    {
        // The variables are process-wide and would give later tests a drive A of this size.
        qunsetenv("BREVANO_DRIVES");
        qunsetenv("BREVANO_DISK_SIZE");
    }

    // Random bytes hardly shrink when compressed, so the archive stays about as large as asked and
    // really spans disks. The size is also the seed: two calls with the same size give the same
    // bytes.
    static QByteArray Noise(int size)
    {
        QByteArray bytes(size, Qt::Uninitialized);
        QRandomGenerator generator(size);
        for (char& byte : bytes)
            byte = char(generator.generate() & 0xFF);
        return bytes;
    }

    // lav/corso/main.ovd: a picture with a blank in its name, a large one,
    // a sound one folder above, a button in DejaVu Sans bold.
    void MakeDocument(int largeSize)
    {
        Put(QStringLiteral("lav/corso/foto mare.jpg"), "foto");
        Put(QStringLiteral("lav/corso/grande.bmp"), Noise(largeSize));
        // This file lies outside the document's folder, which moves the common root up to "lav".
        // Packaged names therefore start with "corso/" or "comune/".
        Put(QStringLiteral("lav/comune/su.wav"), "suono");
        auto document = NewDocument(QStringLiteral("lav/corso/main.ovd"), 1);
        auto node = document->Node(1);
        node->setSndFile(Suite(QStringLiteral("lav/comune/su.wav")));
        auto image = std::make_shared<model::classMxWinImage>();
        image->Initialize();
        node->AddWindow(image, true);
        image->setFileName(Suite(QStringLiteral("lav/corso/foto mare.jpg")));
        auto button = NewButton(*image, QStringLiteral("DejaVu Sans"), true);
        button->setUpImage(Suite(QStringLiteral("lav/corso/grande.bmp")));
        // The analysis below is given a file name, so the document has to be on disk before it.
        document->Save();
        m_builder->SetupDef.DocFile = document->FileName();
        m_builder->SetupDef.SetupType = classSetupDef::MxRuntimeFiles;
        // A failed analysis leaves this helper alone; the test itself runs on and fails again at
        // its export.
        ASSERT_TRUE(Global::AnalyzeDocument(document->FileName()));
    }

    // lav/corso/giro.shw with one slide whose background is large.
    void MakePresentation(int largeSize)
    {
        Put(QStringLiteral("lav/corso/grande.bmp"), Noise(largeSize));
        model::classPlyDocument slide;
        slide.setFileName(Suite(QStringLiteral("lav/corso/scena.ply")));
        auto background = std::make_shared<model::classMxObjBackg>();
        background->Initialize();
        // The name has no folder, and the picture lies beside the slide. Together they keep the
        // presentation's files in one folder, which becomes the common root.
        background->setFileName(QStringLiteral("grande.bmp"));
        slide.AddObj(background);
        // The slide is saved before the presentation that refers to it by name.
        ASSERT_TRUE(slide.Save(false));
        model::classShwDocument presentation;
        presentation.setFileName(Suite(QStringLiteral("lav/corso/giro.shw")));
        presentation.AddItem(slide.FileName(), 5);
        ASSERT_TRUE(presentation.Save());
        m_builder->SetupDef.DocFile = presentation.FileName();
        Global::AnalyzePresentation(presentation.FileName());
    }

    // Every file below a host folder, by its path relative to it.
    QMap<QString, QByteArray> Tree(const QString& relative) const
    {
        QMap<QString, QByteArray> tree;
        // The keys drop the root and the slash after it: below "cd", the file "cd/Setup/Setup.exe"
        // becomes "Setup/Setup.exe". QMap keeps them sorted, so comparisons do not depend on the
        // order in which the folder is read.
        const QString root = Host(relative);
        QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile file(path);
            file.open(QIODevice::ReadOnly);
            tree.insert(path.mid(root.size() + 1), file.readAll());
        }
        return tree;
    }

    // The volumes of the disks joined end to end, as one ZIP file.
    QString JoinVolumes(const QStringList& volumes)
    {
        // The bytes are joined in the order given, so the caller has to pass the volumes in disk
        // order; another order would make a broken archive.
        QByteArray joined;
        for (const QString& volume : volumes)
            joined += Read(volume);
        Put(QStringLiteral("unito/Document.001"), joined);
        return Host(QStringLiteral("unito/Document.001"));
    }

    // The archive's entries and their bytes, read back by the control.
    QMap<QString, QByteArray> Extract(const QString& archiveHost)
    {
        // Setting the action is what starts the work, so archive, target and folder option have to
        // be set before it and the result read after it. The target folder is not emptied here,
        // and older files in it would appear in the returned tree.
        platform::archive::MhZip zip;
        zip.setArchiveFile(platform::SuitePath(archiveHost));
        zip.setKeepFolders(true);
        zip.setTargetFolder(Suite(QStringLiteral("estratto")));
        zip.setAction(platform::archive::ZipAction::Extract);
        EXPECT_EQ(zip.Result(), 0);
        return Tree(QStringLiteral("estratto"));
    }

    // A second opinion from the system's unzip: the "-t" option tests the entries without writing
    // them. It catches an archive that the suite's own control could read back although other
    // programs refuse it.
    static void ExpectUnzipAccepts(const QString& archiveHost)
    {
        const QString unzip = QStandardPaths::findExecutable(QStringLiteral("unzip"));
        ASSERT_FALSE(unzip.isEmpty()) << "unzip is needed (deps.sh)";
        QProcess process;
        process.start(unzip, {QStringLiteral("-t"), archiveHost});
        // The wait is limited to 30 seconds so that a hanging tool fails the test and does not
        // block the run.
        ASSERT_TRUE(process.waitForFinished(30000));
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardOutput().toStdString();
    }
};

QByteArray Lines(std::initializer_list<const char*> lines)
{
    QByteArray bytes;
    // Each line, the last one included, ends with CR LF, as the compared files do. No argument
    // therefore means empty bytes.
    for (const char* line : lines)
        bytes += QByteArray(line) + "\r\n";
    return bytes;
}

TEST_F(ExportTest, FloppyDisksAreAskedForInTheirOrderAndTheArchiveSpansThem)
{
    // The disks field is both the order in which the questions are expected and, through its last
    // number, the count of disks to read back.
    struct Case
    {
        const char* name;
        qint32 kind;
        bool presentation;
        bool speech;
        int largeSize;
        QList<int> disks;
    };
    const Case cases[] = {
        {"archive only", classSetupDef::DocOnFd, false, false, 100000, {1, 2}},
        {"presentation with the player", classSetupDef::DocOnFdWithRuntime, true, false, 100000, {1, 2, 3, 4, 5}},
        {"document with speech", classSetupDef::DocOnFdWithRuntime, false, true, 1000, {1, 2, 3, 4, 5, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture. Without this, files of the last case would block the
        // renaming of disks with the same numbers and turn up among the extracted ones.
        QDir(Host(QStringLiteral("lav"))).removeRecursively();
        QDir(Host(QStringLiteral("dischi"))).removeRecursively();
        QDir(Host(QStringLiteral("estratto"))).removeRecursively();
        wizard().ClearFontsSel();
        if (c.presentation)
            MakePresentation(c.largeSize);
        else
            MakeDocument(c.largeSize);
        m_builder->SetupDef.ExportType = c.kind;
        m_builder->SetupDef.SpeakPresent = c.speech;
        // No fonts on floppy disks: a font file alone would fill many.
        wizard().ClearFontsSel();

        // Made anew for each case, so the numbers asked start empty and the leftover check runs at
        // the end of each turn of the loop.
        DiskChanger changer(Host(QStringLiteral("floppy")), Host(QStringLiteral("dischi")));
        ASSERT_TRUE(Global::ExportDocument());
        // Disks are otherwise moved aside when the next one is asked for, so the last is still in
        // the drive after the export. It has to go to the store before the volumes are gathered
        // there.
        changer.RemoveDisk();
        EXPECT_EQ(changer.asked, c.disks);

        // Every volume but the last fills its disk.
        const int last = c.disks.last();
        QStringList volumes;
        // Counting the disks up keeps the volumes in archive order, where sorting folder names as
        // text would put 10 before 2. A disk without a volume simply adds nothing.
        for (int disk = 1; disk <= last; ++disk) {
            const QString dir = QStringLiteral("dischi/") + QString::number(disk) + QLatin1Char('/');
            for (const QString& name : QDir(Host(dir)).entryList({QStringLiteral("Document.0*")}, QDir::Files))
                volumes.append(dir + name);
        }
        ASSERT_FALSE(volumes.isEmpty());
        for (qsizetype i = 0; i + 1 < volumes.size(); ++i)
            EXPECT_LE(QFileInfo(Host(volumes[i])).size(), kDiskSize) << volumes[i].toStdString();
        // For 100000 bytes of noise one disk of 65536 is too small, so at least two volumes are
        // due. The 1000-byte case promises no such split and is left out.
        if (c.largeSize > kDiskSize) {
            EXPECT_GE(volumes.size(), 2);
        }

        const QString joined = JoinVolumes(volumes);
        ExpectUnzipAccepts(joined);
        const QMap<QString, QByteArray> tree = Extract(joined);
        // A presentation's files all lie in its folder, the common root.
        EXPECT_EQ(tree.value(c.presentation ? QStringLiteral("grande.bmp") : QStringLiteral("corso/grande.bmp")),
                  Read(QStringLiteral("lav/corso/grande.bmp")));
        // The document's root is one folder higher, so its entries carry their folder. The blank
        // in "foto mare.jpg" has to survive packing and unpacking.
        if (!c.presentation) {
            EXPECT_EQ(tree.value(QStringLiteral("comune/su.wav")), QByteArray("suono"));
            EXPECT_EQ(tree.value(QStringLiteral("corso/foto mare.jpg")), QByteArray("foto"));
        }
        if (c.kind == classSetupDef::DocOnFd) {
            EXPECT_EQ(Read(QStringLiteral("dischi/1/Setup.exe")), QByteArray("unpacker"));
        } else {
            // The runtime files disk by disk, the definition on the second.
            EXPECT_TRUE(QFile::exists(Host(QStringLiteral("dischi/1/StpFiles.001"))));
            EXPECT_TRUE(QFile::exists(Host(QStringLiteral("dischi/3/WebFiles.001"))));
            const QString definition = platform::SuitePath(Host(QStringLiteral("dischi/2/StpProp.ini")));
            // The name is relative to the common root and written with a backslash. The
            // presentation lies in the root itself, so its name has no folder; the document lies
            // in "corso" below it.
            EXPECT_EQ(platform::GetProfileString(QStringLiteral("General"), QStringLiteral("DocFile"), QString(), definition),
                      c.presentation ? QStringLiteral("giro.shw") : QStringLiteral("corso\\main.ovd"));
            EXPECT_EQ(platform::GetProfileString(QStringLiteral("Options"), QStringLiteral("SpeakPresent"), QString(),
                                                 definition),
                      c.speech ? QStringLiteral("on") : QStringLiteral("off"));
            // Each kind brings runtime files of its own: the presentation its player on disk 4,
            // speech its second archive on disk 5. That is also why the two cases ask for
            // different numbers of disks.
            EXPECT_TRUE(QFile::exists(Host(c.presentation ? QStringLiteral("dischi/4/PlsFiles.001")
                                                          : QStringLiteral("dischi/5/SpkFiles.002"))));
        }
    }
}

TEST_F(ExportTest, IntoAFolderTheArchiveIsOneVolumeWithItsUnpacker)
{
    // The same amount of noise needs several floppy disks, but a folder has no disk limit, so here
    // it has to stay in one volume.
    MakeDocument(100000);
    m_builder->SetupDef.ExportType = classSetupDef::DocOnHd;
    m_builder->SetupDef.DestDir = Suite(QStringLiteral("uscita/pacchetto"));
    ASSERT_TRUE(Global::ExportDocument());
    // The listing is sorted by name and compared whole, so a file left over by the export would
    // fail it.
    EXPECT_EQ(QDir(Host(QStringLiteral("uscita/pacchetto"))).entryList(QDir::Files),
              (QStringList{QStringLiteral("Document.001"), QStringLiteral("Setup.exe")}));
    ExpectUnzipAccepts(Host(QStringLiteral("uscita/pacchetto/Document.001")));

    platform::archive::MhZip zip;
    zip.setArchiveFile(Suite(QStringLiteral("uscita/pacchetto/Document.001")));
    // This reads the archive's table of entries. After it, the entry index chooses which entry
    // EntryName speaks of.
    zip.setAction(platform::archive::ZipAction::List);
    QStringList entries;
    for (int i = 0; i < zip.EntryCount(); ++i) {
        zip.setEntryIndex(i);
        // Names that end in a slash are folders; the comparison is about files.
        if (!zip.EntryName().endsWith(QLatin1Char('/')))
            entries.append(zip.EntryName());
    }
    // The fonts, then the list's files, each relative to the common root.
    EXPECT_EQ(entries, (QStringList{QStringLiteral("corso/Font/DejaVuSans-Bold.ttf"),
                                    QStringLiteral("corso/Font/Font.lst"), QStringLiteral("corso/main.ovd"),
                                    QStringLiteral("corso/main.ovf"), QStringLiteral("corso/main.ovt"),
                                    QStringLiteral("comune/su.wav"), QStringLiteral("corso/foto mare.jpg"),
                                    QStringLiteral("corso/grande.bmp")}));
    // The author's folder stays as it was: no font folder, no list.
    EXPECT_FALSE(QFileInfo::exists(Host(QStringLiteral("lav/corso/Font"))));
    // The list exists, but in the builder's own folder, so the document's folder must hold none.
    EXPECT_EQ(QDir(Host(QStringLiteral("lav/corso"))).entryList({QStringLiteral("*.lst")}, QDir::Files), QStringList());
}

TEST_F(ExportTest, ABuildFolderGivesThePreparedFilesOfTheInstallationSetItWrites)
{
    // A build folder: the programs in "bin", the installation set in
    // "dist\Setup", no "Setup" of an installed suite.
    Put(QStringLiteral("build/bin/Parcelon"), "program");
    // These contents start with "set" where the fixture's start with "prepared", so a file read
    // back tells which folder it was taken from.
    for (const char* name : {"Setup.exe", "EngFiles.001", "StpFiles.001", "StpFiles.002", "CmnFiles.001",
                             "ShwFiles.001", "WebFiles.001", "OvdFiles.001", "MdbFiles.001", "MdbFiles.002",
                             "AtxFiles.001", "PluFiles.001", "PlsFiles.001"})
        Put(QStringLiteral("build/dist/Setup/") + QLatin1String(name), QByteArray("set ") + name);
    Put(QStringLiteral("build/dist/Setup/Autorun/Setup.exe"), "set unpacker");
    // This replaces the path given in SetUp, so the fixture's own "suite/Setup" plays no part from
    // here on.
    m_builder->setInstallPath(Suite(QStringLiteral("build")));
    EXPECT_EQ(Global::SetupFilesFolder(), Suite(QStringLiteral("build/dist/Setup")));
    MakeDocument(1000);
    // A reference, not a copy: the changes below have to reach the definition that the export
    // reads.
    classSetupDef& def = m_builder->SetupDef;

    def.ExportType = classSetupDef::DocOnCdWithRuntime;
    def.DestDir = Suite(QStringLiteral("cd"));
    ASSERT_TRUE(Global::ExportDocument());
    // An export with the runtime puts the installation files in "Setup" below the target. The bare
    // archive further down has its Setup.exe directly in the target folder.
    EXPECT_EQ(Read(QStringLiteral("cd/Setup/Setup.exe")), QByteArray("set Setup.exe"));
    EXPECT_EQ(Read(QStringLiteral("cd/Setup/PluFiles.001")), QByteArray("set PluFiles.001"));

    // No new analysis is needed: the document has not changed, and the second export works from
    // the one made by MakeDocument.
    def.ExportType = classSetupDef::DocOnHd;
    def.DestDir = Suite(QStringLiteral("archivio"));
    ASSERT_TRUE(Global::ExportDocument());
    EXPECT_EQ(Read(QStringLiteral("archivio/Setup.exe")), QByteArray("set unpacker"));

    // An installed suite's own "Setup" comes first.
    Put(QStringLiteral("build/Setup/Setup.exe"), "installed");
    // The "dist" folder is still there, so this shows the order of preference and not just a
    // search that finds the one folder present.
    EXPECT_EQ(Global::SetupFilesFolder(), Suite(QStringLiteral("build/Setup")));
}

TEST_F(ExportTest, WithoutPreparedFilesTheMissingInstallerIsNamedWhereAnInstalledSuiteKeepsIt)
{
    // This folder is never created, so neither an installed suite's files nor a build's
    // installation set can be found below it.
    m_builder->setInstallPath(Suite(QStringLiteral("vuota")));
    MakeDocument(1000);
    m_builder->SetupDef.ExportType = classSetupDef::DocOnCdWithRuntime;
    m_builder->SetupDef.DestDir = Suite(QStringLiteral("cd"));
    // Abort is the way out of the question: Retry would look again for a file that stays missing.
    prompts().AnswerMessage(MsgResult::Abort);
    EXPECT_FALSE(Global::ExportDocument());
    ASSERT_EQ(prompts().Messages().size(), 1);
    // The message shows the host path, though the install path was given in suite form.
    EXPECT_EQ(prompts().Messages().first(),
              QStringLiteral("Non è possibile individuare il file ") + Host(QStringLiteral("vuota/Setup/Setup.exe")));
}

// An export on disks needs its drive: one this computer does not have stops
// it before anything is asked or written.
TEST_F(ExportTest, AnExportOnDisksToADriveThatIsNotThereStopsBeforeTheFirstDisk)
{
    MakeDocument(1000);
    // SetUp defined drive A, so it is taken away again before the export. The floppy folder itself
    // stays and can show whether anything was written.
    qunsetenv("BREVANO_DRIVES");
    m_builder->SetupDef.ExportType = classSetupDef::DocOnFd;
    m_builder->SetupDef.DestDrive = QStringLiteral("A:");
    prompts().AnswerMessage(MsgResult::Ok);
    EXPECT_FALSE(Global::ExportDocument());
    // The whole list is compared, so a question for the first disk would show up as a second
    // message.
    EXPECT_EQ(prompts().Messages(),
              QStringList(QStringLiteral("Impossibile accedere a A:\n\nL'unità non esiste su questo computer.")));
    EXPECT_TRUE(QDir(Host(QStringLiteral("floppy"))).isEmpty());
}

TEST_F(ExportTest, EscapeWhileCompressingStopsSilentlyAndAStaleListIsNeverExported)
{
    // The archive has to be large enough for progress to be reported somewhere between the start
    // and the end, where the callback presses Escape.
    MakeDocument(100000);
    m_builder->SetupDef.ExportType = classSetupDef::DocOnHd;
    m_builder->SetupDef.DestDir = Suite(QStringLiteral("uscita"));
    // The wizard calls this from within the compression. Values 0 and 100 are passed over, so the
    // key falls while the work is under way, for example at 40.
    wizard().onProgress2 = [this](int percent) {
        if (percent > 0 && percent < 100)
            wizard().setEscPressed(true);
    };
    prompts().AnswerMessage(MsgResult::Yes);
    EXPECT_FALSE(Global::ExportDocument());
    // The question is the one message: an export the user stopped reports no error afterwards.
    EXPECT_EQ(prompts().Messages(), QStringList{QStringLiteral("Vuoi interrompere la compattazione ?")});
    // The partly written archive must not stay behind, where it could be taken for a finished one.
    EXPECT_FALSE(QFile::exists(Host(QStringLiteral("uscita/Document.001"))));
    EXPECT_FALSE(wizard().progressArea);
    // Left in place, the callback would press Escape again in any later compression of this test.
    wizard().onProgress2 = nullptr;

    // An analysis that failed leaves nothing to export, whatever list lies there.
    Put(QStringLiteral("lav/corso/main.ovd"), "danneggiato");
    // The analysis's box on the document, then the export's.
    prompts().AnswerMessage(MsgResult::Ok).AnswerMessage(MsgResult::Ok);
    // MakeDocument's analysis succeeded and left its list. This second one fails on the damaged
    // file, and that has to count for more than the list still lying there.
    EXPECT_FALSE(Global::AnalyzeDocument(m_builder->SetupDef.DocFile));
    EXPECT_FALSE(Global::ExportDocument());
    EXPECT_EQ(prompts().Messages().last(), QStringLiteral("Non è possibile esportare il file ")
                                               + Host(QStringLiteral("lav/corso/main.ovd")) + QStringLiteral(".") + QChar(10)
                                               + QStringLiteral("L'analisi del documento non è stata completata."));
    EXPECT_FALSE(QFile::exists(Host(QStringLiteral("uscita/Document.001"))));
}

TEST_F(ExportTest, ABackgroundPictureOverFiftyKilobytesStopsAFloppyPackageBeforeAnyDisk)
{
    MakeDocument(1000);
    m_builder->SetupDef.ExportType = classSetupDef::DocOnFdWithRuntime;
    // Kilobytes count 1000 bytes here: 51000 bytes are the 51 Kb of the message and exceed 50.
    // Divided by 1024 they would come to 49.8 and pass.
    Put(QStringLiteral("media/sfondo.bmp"), QByteArray(51000, 'x'));
    m_builder->SetupDef.StpImageFile = Suite(QStringLiteral("media/sfondo.bmp"));
    prompts().AnswerMessage(MsgResult::Ok);
    EXPECT_FALSE(Global::ExportDocument());
    EXPECT_EQ(prompts().Messages(),
              QStringList{QStringLiteral("L'immagine selezionata per lo sfondo ha dimensioni maggiori di 50 Kb (51 Kb) e "
                                         "quindi non può essere copiata sul disco. Inserire un'immagine più piccola o "
                                         "scegliere uno sfondo sfumato.")});
    // The picture is checked before the first disk is written, so the user is not stopped halfway
    // through a set.
    EXPECT_TRUE(QDir(Host(QStringLiteral("floppy"))).isEmpty());
}

// The player's copy of the document that cannot be written stops the copy,
// as a slide's does, instead of the package going on without it.
TEST_F(ExportTest, AProtectedDocumentCopyThatCannotBeWrittenFailsTheCopy)
{
    MakeDocument(1000);
    m_builder->SetupDef.ProtectDoc = true;
    const QString source = Suite(QStringLiteral("lav/corso/main.ovd"));
    const QString target = Suite(QStringLiteral("uscita/main.ovd"));
    // An old copy stands in the way and is made read-only, so writing the new one fails. An
    // account that ignores permissions, such as root, would not meet that failure.
    Put(QStringLiteral("uscita/main.ovd"), "vecchia copia");
    QFile::setPermissions(Host(QStringLiteral("uscita/main.ovd")), QFile::ReadOwner);
    // The answers are used in the order they are queued, one for each of the three messages
    // counted below.
    prompts().AnswerMessage(MsgResult::No).AnswerMessage(MsgResult::Ok).AnswerMessage(MsgResult::Ok);
    EXPECT_FALSE(Global::CopyDocumentFile(source, target));
    ASSERT_EQ(prompts().Messages().size(), 3);
    // The third message is the copy's own report. It names source and target as host paths and
    // gives the reason in brackets after a line feed.
    EXPECT_EQ(prompts().Messages()[2], QStringLiteral("Errore nella copia del file ") + Host(QStringLiteral("lav/corso/main.ovd"))
                                           + QStringLiteral(" su ") + Host(QStringLiteral("uscita/main.ovd")) + QChar(10)
                                           + QStringLiteral("(Errore di accesso al percorso o al file)"));
    // The failed write must leave the old file whole, not cut short or empty.
    EXPECT_EQ(Read(QStringLiteral("uscita/main.ovd")), "vecchia copia");
}

TEST_F(ExportTest, ACdFolderGetsTheTreeTheRuntimeFilesTheFontsAndTheAutorun)
{
    MakeDocument(1000);
    classSetupDef& def = m_builder->SetupDef;
    def.ExportType = classSetupDef::DocOnCdWithRuntime;
    def.DestDir = Suite(QStringLiteral("cd"));
    // The last part of this path names the document's folder on the disc: "Corso Storia" stands at
    // the head of the document's files in the listing below.
    def.DefaultInstallDir = QStringLiteral("C:\\Programmi\\Corso Storia");
    def.ProtectDoc = true;
    def.Autorun = true;
    def.AutorunLegend = 2;
    def.IconFile = Suite(QStringLiteral("media/icona.ico"));
    Put(QStringLiteral("media/icona.ico"), "icona");
    QImage picture(320, 300, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    picture.save(Host(QStringLiteral("media/alto.png")));
    // The lower picture is the first 250 rows of the 300-row one. The height is the difference
    // that matters for the legend position in the second export.
    picture.copy(0, 0, 320, 250).save(Host(QStringLiteral("media/basso.png")));
    def.AutorunImage = Suite(QStringLiteral("media/alto.png"));
    // The execute permission is set on the source so that the check on the disc can show that
    // copying keeps it.
    QFile::setPermissions(Host(QStringLiteral("suite/Setup/Autorun/Autorun.exe")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ASSERT_TRUE(Global::ExportDocument());

    const QMap<QString, QByteArray> tree = Tree(QStringLiteral("cd"));
    // The disc's autorun program can start.
    EXPECT_TRUE(QFileInfo(Host(QStringLiteral("cd/Setup/Autorun/Autorun.exe"))).isExecutable());
    // An exact list, so a file too many fails as well as one missing. Keys sort by character code
    // with capitals first, which puts "autorun.sh" after "Setup" and far from "Autorun.inf".
    EXPECT_EQ(tree.keys(),
              (QStringList{QStringLiteral("Autorun.inf"), QStringLiteral("Corso Storia/comune/su.wav"),
                           QStringLiteral("Corso Storia/corso/foto mare.jpg"), QStringLiteral("Corso Storia/corso/grande.bmp"),
                           QStringLiteral("Corso Storia/corso/main.ovd"), QStringLiteral("Corso Storia/corso/main.ovf"),
                           QStringLiteral("Corso Storia/corso/main.ovt"), QStringLiteral("Setup/AtxFiles.001"),
                           QStringLiteral("Setup/Autorun/Autorun.bmp"), QStringLiteral("Setup/Autorun/Autorun.exe"),
                           QStringLiteral("Setup/Autorun/Autorun.ini"), QStringLiteral("Setup/CmnFiles.001"),
                           QStringLiteral("Setup/EngFiles.001"), QStringLiteral("Setup/Font/DejaVuSans-Bold.ttf"),
                           QStringLiteral("Setup/Font/Font.lst"), QStringLiteral("Setup/Icona.ico"),
                           QStringLiteral("Setup/MdbFiles.001"), QStringLiteral("Setup/MdbFiles.002"),
                           QStringLiteral("Setup/OvdFiles.001"), QStringLiteral("Setup/PluFiles.001"),
                           QStringLiteral("Setup/Setup.exe"), QStringLiteral("Setup/ShwFiles.001"),
                           QStringLiteral("Setup/StpFiles.001"), QStringLiteral("Setup/StpFiles.002"),
                           QStringLiteral("Setup/StpProp.ini"), QStringLiteral("Setup/WebFiles.001"),
                           QStringLiteral("autorun.sh")}));
    // The list holds two lines for each font, its name with the style and then its file.
    EXPECT_EQ(tree.value(QStringLiteral("Setup/Font/Font.lst")), Lines({"DejaVu Sans Bold (TrueType)", "DejaVuSans-Bold.ttf"}));
    EXPECT_EQ(tree.value(QStringLiteral("Corso Storia/corso/foto mare.jpg")), QByteArray("foto"));

    // The copied document opens only in the player.
    EXPECT_TRUE(tree.value(QStringLiteral("Corso Storia/corso/main.ovd")).startsWith(model::classOvdDocument::msID_ReadOnly()));
    // Protection belongs to the copy. The author's own document must stay without the mark, or it
    // could no longer be edited.
    EXPECT_FALSE(Read(QStringLiteral("lav/corso/main.ovd")).startsWith(model::classOvdDocument::msID_ReadOnly()));

    // The file is compared byte for byte, so the order of its keys and its line ends count too.
    // LegendaY is 30 for the 300-row picture.
    EXPECT_EQ(tree.value(QStringLiteral("Setup/Autorun/Autorun.ini")),
              Lines({"[Grafica]", "FontDim=10", "FontBold=1", "Modo=2", "LegendaX=50", "LegendaY=30", "RightDist=100",
                     "Esegui=Avvia il documento contenuto in questo CDROM.",
                     "Installa=Installa i file necessari per visualizzare il documento contenuto nel CDROM.",
                     "Disinstalla=Disinstalla i file copiati e toglie l'icona creata per lanciare il documento."}));
    EXPECT_EQ(tree.value(QStringLiteral("Autorun.inf")),
              Lines({"[Autorun]", "Open=setup\\Autorun\\Autorun.exe \\setup\\Autorun\\", "Icon=Setup\\Icona.ico"}));
    // A script without the execute permission could not be started directly from the disc.
    EXPECT_TRUE(QFileInfo(Host(QStringLiteral("cd/autorun.sh"))).isExecutable());
    // Both paths are quoted in the script, so it also works from a folder with a blank in its
    // name.
    EXPECT_TRUE(tree.value(QStringLiteral("autorun.sh")).contains("\"$here/Setup/Autorun/Autorun.exe\" \"$here/Setup/Autorun\""));

    // Again with a lower picture, in English: the archives and the first
    // picture stay, the legend follows the new picture.
    QFile::remove(Host(QStringLiteral("cd/Setup/CmnFiles.001")));
    // One archive was removed and another altered to tell the two rules apart: what is missing is
    // copied again, what is there is kept, whatever it holds.
    Put(QStringLiteral("cd/Setup/ShwFiles.001"), "già sul disco");
    def.AutorunImage = Suite(QStringLiteral("media/basso.png"));
    def.SetupInEnglish = true;
    ASSERT_TRUE(Global::ExportDocument());
    EXPECT_EQ(Read(QStringLiteral("cd/Setup/ShwFiles.001")), QByteArray("già sul disco"));
    EXPECT_EQ(Read(QStringLiteral("cd/Setup/CmnFiles.001")), QByteArray("prepared CmnFiles.001"));
    const QString ini = Suite(QStringLiteral("cd/Setup/Autorun/Autorun.ini"));
    // The settings are written anew even though the archives stay: with 250 rows the legend moves
    // from 30 to 0.
    EXPECT_EQ(platform::GetProfileString(QStringLiteral("Grafica"), QStringLiteral("LegendaY"), QString(), ini),
              QStringLiteral("0"));
    EXPECT_EQ(platform::GetProfileString(QStringLiteral("Grafica"), QStringLiteral("Esegui"), QString(), ini),
              QStringLiteral("Starts the document content in this CDROM"));
    // The target is called ".bmp", yet it has the same bytes as the PNG: the picture is copied as
    // it is. After the second export it still matches the first one chosen.
    EXPECT_EQ(Read(QStringLiteral("cd/Setup/Autorun/Autorun.bmp")), Read(QStringLiteral("media/alto.png")));
}

TEST_F(ExportTest, AMissingAutorunProgramAsksAbortRetryIgnore)
{
    MakeDocument(1000);
    classSetupDef& def = m_builder->SetupDef;
    def.ExportType = classSetupDef::DocOnCdWithRuntime;
    def.DestDir = Suite(QStringLiteral("cd"));
    def.Autorun = true;
    QImage picture(300, 300, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    // QImage::save makes no folders, so "media" has to exist before the picture is written.
    QDir().mkpath(Host(QStringLiteral("media")));
    ASSERT_TRUE(picture.save(Host(QStringLiteral("media/alto.png"))));
    def.AutorunImage = Suite(QStringLiteral("media/alto.png"));
    // The autorun program alone is removed. The unpacker and the installation files stay, so it is
    // the one thing that can be asked about.
    QFile::remove(Host(QStringLiteral("suite/Setup/Autorun/Autorun.exe")));
    // Named as the system writes it, its case kept.
    const QString missing = QStringLiteral("Non è possibile individuare il file ") +
                            Host(QStringLiteral("suite/Setup/Autorun/Autorun.exe"));

    // Abort: the export stops before the runtime files.
    prompts().AnswerMessage(MsgResult::Abort);
    EXPECT_FALSE(Global::ExportDocument());
    // The first prompt is read next, and front() on an empty list would be undefined, so this has
    // to stop the test.
    ASSERT_FALSE(prompts().Asked().empty());
    EXPECT_EQ(prompts().Asked().front().text, missing);
    EXPECT_EQ(prompts().Asked().front().buttons, platform::MsgButtons::AbortRetryIgnore);
    // Setup.exe is one of the runtime files, so its absence places the stop before they are
    // copied.
    EXPECT_FALSE(QFileInfo::exists(Host(QStringLiteral("cd/Setup/Setup.exe"))));

    // Ignore: the export goes on without it, and the autorun's settings are
    // written.
    prompts().AnswerMessage(MsgResult::Ignore);
    // The same export runs again into the same folder, so the different outcome comes from the
    // answer alone.
    ASSERT_TRUE(Global::ExportDocument());
    EXPECT_EQ(prompts().Messages().last(), missing);
    EXPECT_FALSE(QFileInfo::exists(Host(QStringLiteral("cd/Setup/Autorun/Autorun.exe"))));
    EXPECT_TRUE(QFileInfo::exists(Host(QStringLiteral("cd/Setup/Autorun/Autorun.ini"))));
    EXPECT_TRUE(QFileInfo::exists(Host(QStringLiteral("cd/Setup/Setup.exe"))));
}

TEST_F(ExportTest, ListEntriesOutsideTheRootStayOutOfTheCdCopy)
{
    MakeDocument(1000);
    classSetupDef& def = m_builder->SetupDef;
    def.ExportType = classSetupDef::DocOnCdWithRuntime;
    def.DestDir = Suite(QStringLiteral("cd"));
    wizard().ClearFontsSel();
    // An edited list: an absolute name, another drive, a climb above the
    // drive's root (the common root stops there), and one to a file beside
    // the document's folder, which moves the root up one level.
    const QByteArray climb = QByteArray("..\\").repeated(40) + "etc\\passwd";
    // This has to follow MakeDocument, whose analysis writes the list that is replaced here. Two
    // of the five entries, "main.ovd" and "su.wav", name files that can be packaged.
    PutList(QStringLiteral("lav/corso/main.ovd"),
        Lines({"main.ovd", "C:\\etc\\passwd", "D:\\x.bmp", climb.constData(), "..\\comune\\su.wav"}));
    // One answer for each of the three entries that cannot be copied. The export goes on after
    // each message and still succeeds.
    prompts().AnswerMessage(MsgResult::Ok).AnswerMessage(MsgResult::Ok).AnswerMessage(MsgResult::Ok);
    ASSERT_TRUE(Global::ExportDocument());
    // Drive C is shown as a plain host path. D has no folder behind it, as SetUp defines A alone,
    // so its name stays as it was written.
    EXPECT_EQ(prompts().Messages(),
              (QStringList{QStringLiteral("Manca il file /etc/passwd"), QStringLiteral("Manca il file D:\\x.bmp"),
                           QStringLiteral("Manca il file ") + QString::fromLatin1(climb).replace(QLatin1Char('\\'), QLatin1Char('/'))}));
    QStringList copied;
    for (const QString& name : Tree(QStringLiteral("cd")).keys()) {
        // The installation files are left aside, so what remains is what came from the list.
        if (!name.startsWith(QLatin1String("Setup/")))
            copied.append(name);
    }
    // The elements are read by index next, so a wrong count has to end the test here.
    ASSERT_EQ(copied.size(), 2) << copied.join(QLatin1Char(' ')).toStdString();
    // The climbing entry has pushed the common root up to the drive's own, so the copied names
    // carry the whole path down to "lav". They are sorted, which puts "comune" before "corso".
    EXPECT_TRUE(copied[0].endsWith(QLatin1String("/lav/comune/su.wav")));
    EXPECT_TRUE(copied[1].endsWith(QLatin1String("/lav/corso/main.ovd")));
    EXPECT_TRUE(copied[0].startsWith(QLatin1String("Brevano/")));
}

// A database window's form over a database of the older desktop format
// works over the database converted from it: the package carries both, and
// the packaged form opens over the converted one without asking.
TEST_F(ExportTest, AFormOverAConvertedDatabaseIsPackagedWithItAndOpensOverIt)
{
    // An assertion that fails inside the helper returns from the helper alone; this wrapper makes
    // it end the test as well.
    ASSERT_NO_FATAL_FAILURE(testsupport::MakeFormOverConvertedDatabase(Suite(QStringLiteral("lav/corso/schede.frt"))));
    auto document = NewDocument(QStringLiteral("lav/corso/main.ovd"), 1);
    auto window = std::make_shared<model::classMxWinDatabase>();
    window->Initialize();
    document->Node(1)->AddWindow(window, true);
    window->setFileName(Suite(QStringLiteral("lav/corso/schede.frt")));
    ASSERT_TRUE(document->Save().Done());
    classSetupDef& def = m_builder->SetupDef;
    def.DocFile = document->FileName();
    def.SetupType = classSetupDef::MxRuntimeFiles;
    ASSERT_TRUE(Global::AnalyzeDocument(document->FileName()));
    // The names are relative to the document's folder. The window names the form alone; the
    // analysis adds both databases.
    EXPECT_EQ(ReadList(QStringLiteral("lav/corso/main.ovd")),
              Lines({"main.ovd", "main.ovf", "schede.frt", "schede.mdb", "schede.brevano.mdb"}));

    def.ExportType = classSetupDef::DocOnCdWithRuntime;
    def.DestDir = Suite(QStringLiteral("cd"));
    ASSERT_TRUE(Global::ExportDocument());
    QString packaged;
    for (const QString& name : Tree(QStringLiteral("cd")).keys()) {
        // The file is looked for by its ending, so the test does not depend on the name of the
        // folder that the export puts above it.
        if (name.endsWith(QLatin1String("/schede.frt")))
            packaged = Suite(QStringLiteral("cd/") + name);
    }
    ASSERT_FALSE(packaged.isEmpty()) << Tree(QStringLiteral("cd")).keys().join(QLatin1Char(' ')).toStdString();
    // Cutting three characters leaves "schede.", to which "mdb" gives the original database and,
    // below, "brevano.mdb" the converted one.
    EXPECT_TRUE(platform::IsFile(packaged.chopped(3) + QStringLiteral("mdb")));
    ASSERT_TRUE(platform::IsFile(packaged.chopped(3) + QStringLiteral("brevano.mdb")));
    testsupport::ExpectFormOpensOverConvertedDatabase(packaged);
    // This covers the analysis and the export as well as the opening: none of them may have asked
    // anything.
    EXPECT_TRUE(prompts().Asked().empty()) << prompts().Messages().join(QLatin1Char('\n')).toStdString();
}

TEST_F(ExportTest, HtmlPagesGoToTheFolderAndEachLinkedDocumentToAFolderOfItsOwn)
{
    struct RecordingHtml : builder::HtmlExporter
    {
        bool ExportToHtml(const QString& docFile, const QString& folder) override
        {
            calls.append(docFile + QStringLiteral(" -> ") + folder);
            // The call is already in the list when it is compared, so failAt counts from 1: with 2
            // the second call fails, and with 0 none does.
            return calls.size() != failAt;
        }
        QStringList calls;
        qsizetype failAt = 0;
    };
    classSetupDef& def = m_builder->SetupDef;
    def.ExportType = classSetupDef::HtmlPages;
    def.DocFile = Suite(QStringLiteral("lav/corso/main.ovd"));
    wizard().setHtmlDestDir(Suite(QStringLiteral("html")));
    // Neither document is created on disk. The recording writer never opens them, and the export
    // needs just their names.
    wizard().AddLinkedDoc(Suite(QStringLiteral("lav/altro.ovd")));

    // Without the HTML pages' writer the export fails.
    EXPECT_FALSE(Global::ExportDocument());

    auto html = std::make_shared<RecordingHtml>();
    m_builder->setHtml(html);
    ASSERT_TRUE(Global::ExportDocument());
    // The main document comes first and goes to the folder itself. The linked "altro.ovd" gets the
    // folder "altro" below it, named after the file without its extension.
    EXPECT_EQ(html->calls, (QStringList{def.DocFile + QStringLiteral(" -> ") + Suite(QStringLiteral("html")),
                                        Suite(QStringLiteral("lav/altro.ovd")) + QStringLiteral(" -> ")
                                            + Suite(QStringLiteral("html")) + QStringLiteral("\\altro")}));
    EXPECT_TRUE(QFileInfo(Host(QStringLiteral("html/altro"))).isDir());

    // A failed document fails the export; so does a linked document whose
    // folder would be the HTML folder's parent.
    html->calls.clear();
    // The main document is the first call and succeeds, the linked one is the second and fails.
    // The list was emptied because the count is taken from its size.
    html->failAt = 2;
    EXPECT_FALSE(Global::ExportDocument());
    html->calls.clear();
    html->failAt = 0;
    // Without this the earlier linked document would be written too, and the count of calls below
    // would no longer be 1.
    wizard().ClearLinkedDocs();
    // Without its extension ".ovd" this name is "..", so the folder made from it would lead out of
    // the HTML folder.
    wizard().AddLinkedDoc(Suite(QStringLiteral("lav/...ovd")));
    EXPECT_FALSE(Global::ExportDocument());
    // The main document was written. The linked one was refused before the writer was called for
    // it.
    EXPECT_EQ(html->calls.size(), 1);
}

} // namespace
