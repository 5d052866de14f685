/*
 * Runs MhZip through compressing, listing and extracting, and checks the results against the files
 * on disk, the bytes of the archive and the progress events. The fixture builds a small document
 * folder and sets it as the base with its file list; the helpers set the paths, start an action
 * and return its outcome. Settings stay in the one MhZip between actions, so a test changes only
 * what differs and later steps inherit the rest. Archives are judged from outside as well, by the
 * unzip tool and by reading the central directory.
 */
#include "ArchiveTestSupport.h"

#include "platform/archive/ZipNames.h"
#include "platform/core/Error.h"

#include <sys/stat.h>
#include <QDir>

#include <clocale>
#include <string>

using namespace platform::archive;
using namespace archivetest;

namespace {

// A document folder as the package builder archives it: the document, its
// pictures and sounds in subfolders, names with blanks, commas and accents.
class MhZipTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        WriteBytes(m_scratch.Host(QStringLiteral("root/doc.ovd")), QByteArray(3000, 'd'));
        WriteBytes(m_scratch.Host(QStringLiteral("root/img/a b.bmp")), NoiseBytes(5000, 1));
        WriteBytes(m_scratch.Host(QStringLiteral("root/img/sub/c,d.wav")), QByteArray("RIFF....WAVE"));
        WriteBytes(m_scratch.Host(QStringLiteral("root/testo è.txt")), QByteArray("Perché no?\r\n").repeated(200));
        WriteBytes(m_scratch.Host(QStringLiteral("root/Font/Font.lst")), QByteArray("Arial (TrueType)\r\narial.ttf\r\n"));
        m_zip.setKeepFolders(true);
        m_zip.setBaseFolder(m_scratch.Suite(QStringLiteral("root")));
        // Blanks separate the entries, quotes hold a name with blanks together, and a comma is an
        // ordinary character. Backslashes separate folders here, while the archive stores "/".
        m_zip.setFileList(QStringLiteral("doc.ovd \"img\\a b.bmp\" \"img\\sub\\c,d.wav\" \"testo è.txt\" Font\\Font.lst"));
    }

    // Starts the action through its member number, where Extract below uses the named setter, so
    // both ways are exercised. The action has finished when the call returns, and its result can
    // be read at once.
    int Compress(const QString& archive)
    {
        m_zip.setArchiveFile(archive);
        m_zip.SetProperty(17, ZipAction::Compress);
        return m_zip.Result();
    }

    // Uses the file spec, exclude list and folder switch as they were last set; a test that needs
    // others sets them first.
    int Extract(const QString& archive, const QString& target)
    {
        m_zip.setArchiveFile(archive);
        m_zip.setTargetFolder(target);
        m_zip.setAction(ZipAction::Extract);
        return m_zip.Result();
    }

    // Runs a List action, so afterwards the Result is that of the listing and the archive setting
    // points to this archive. A failed listing gives an empty list, and the caller reads Result to
    // learn why.
    QStringList Listed(const QString& archive)
    {
        m_zip.setArchiveFile(archive);
        m_zip.setAction(ZipAction::List);
        QStringList names;
        for (int i = 0; i < m_zip.EntryCount(); ++i) {
            m_zip.setEntryIndex(i);
            names.append(m_zip.EntryName());
        }
        return names;
    }

    // The names as the archive stores them, in the order of the file list in SetUp. The two must
    // change together.
    const QStringList m_names = {QStringLiteral("doc.ovd"), QStringLiteral("img/a b.bmp"),
                                 QStringLiteral("img/sub/c,d.wav"), QStringLiteral("testo è.txt"),
                                 QStringLiteral("Font/Font.lst")};
    Scratch m_scratch;
    MhZip m_zip;
};

} // namespace

// Sets members by number and reads them back by name, and the other way round. So the numbers 6,
// 11, 13, 15, 16 and 17 are fixed parts of the interface that callers may rely on.
TEST_F(MhZipTest, MembersAnswerByNumberAndByName)
{
    m_zip.SetProperty(6, QStringLiteral("A:\\Document.001"));
    m_zip.SetProperty(11, false);
    m_zip.SetProperty(13, QStringLiteral("a b"));
    m_zip.SetProperty(16, true);
    EXPECT_EQ(m_zip.ArchiveFile(), QStringLiteral("A:\\Document.001"));
    EXPECT_FALSE(m_zip.KeepFolders());
    EXPECT_EQ(m_zip.FileList(), QStringLiteral("a b"));
    EXPECT_TRUE(m_zip.Cancel());
    EXPECT_EQ(m_zip.Property(6), m_zip.Property(QStringLiteral("ArchiveFile")));
    m_zip.SetProperty(QStringLiteral("FileSpec"), QStringLiteral("x.dll"));
    EXPECT_EQ(m_zip.FileSpec(), QStringLiteral("x.dll"));

    // 17 runs the action; an unknown action is refused with a result.
    m_zip.SetProperty(17, 99);
    EXPECT_EQ(m_zip.Property(15).toInt(), ZipCode::BadSettings);
    EXPECT_FALSE(m_zip.Cancel()); // every action starts with the switch off

    // 15 is the result, which can be read but not set, and 99 is no member at all. Both refuse a
    // value with the same error number.
    for (int number : {15, 99}) {
        try {
            m_zip.SetProperty(number, 1);
            ADD_FAILURE() << "member " << number << " took a value";
        } catch (const platform::Error& error) {
            EXPECT_EQ(error.number(), 438);
        }
    }
    EXPECT_THROW(m_zip.Property(QStringLiteral("NoSuchThing")), platform::Error);
}

TEST_F(MhZipTest, ArchiveHoldsTheListedFilesWithTheirFoldersAndUnzipAcceptsIt)
{
    Recorder recorder;
    recorder.Attach(m_zip);
    const QString archive = m_scratch.Suite(QStringLiteral("out/Document.001"));
    // The folder must exist beforehand, since compressing into a missing folder ends in
    // WriteError.
    QDir().mkpath(m_scratch.Host(QStringLiteral("out")));
    ASSERT_EQ(Compress(archive), ZipCode::Ok);

    // No current folder moved, one volume in a folder, no scratch files left.
    EXPECT_EQ(QDir(m_scratch.Host(QStringLiteral("out"))).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("Document.001")});

    const QString host = m_scratch.Host(QStringLiteral("out/Document.001"));
    QByteArray output;
    // unzip -t unpacks every entry in memory and checks its checksum; exit code 0 means that it
    // found no error.
    EXPECT_EQ(RunTool(QStringLiteral("unzip"), {QStringLiteral("-tqq"), host}, &output), 0) << output.toStdString();

    // The central directory, read by its field table: names relative to the
    // base with "/", in list order, UTF-8 flagged when not plain ASCII,
    // deflated at level 6 (the size zlib gives at that level).
    const QList<CentralEntry> entries = CentralDirectory(ReadBytes(host));
    // Must hold before the loop, which uses the same index for the entries, the names and the
    // source files.
    ASSERT_EQ(entries.size(), m_names.size());
    const QStringList sources = {QStringLiteral("doc.ovd"), QStringLiteral("img/a b.bmp"),
                                 QStringLiteral("img/sub/c,d.wav"), QStringLiteral("testo è.txt"),
                                 QStringLiteral("Font/Font.lst")};
    for (int i = 0; i < entries.size(); ++i) {
        const CentralEntry& entry = entries.at(i);
        EXPECT_EQ(QString::fromUtf8(entry.name), m_names.at(i));
        // Method 8 is deflate.
        EXPECT_EQ(entry.method, 8) << i;
        // Both decodings agree only when all bytes are below 0x80. The "è" is two bytes in UTF-8
        // and so two characters in Latin-1, which makes "testo è.txt" the one name that needs the
        // flag.
        const bool ascii = QString::fromUtf8(entry.name) == QString::fromLatin1(entry.name);
        EXPECT_EQ((entry.flags & 0x800) != 0, !ascii) << i;
        const QByteArray content = ReadBytes(m_scratch.Host(QStringLiteral("root/") + sources.at(i)));
        EXPECT_EQ(entry.size, quint32(content.size())) << i;
        // qCompress: 4 bytes of length, then a zlib stream (2 header, 4 check).
        EXPECT_EQ(entry.compressed, quint32(qCompress(content, 6).size() - 10)) << i;
    }

    // Progress: each file as it is taken, a percent of the whole that never
    // falls, and 100 at the end.
    const QStringList files = recorder.FilesOfType(ZipCode::Ok);
    EXPECT_TRUE(files.contains(m_scratch.Suite(QStringLiteral("root/img/a b.bmp"))));
    int last = 0;
    // Each percent is compared with the one before it, so repeated values are accepted and a step
    // back is not.
    for (const Recorder::Event& event : recorder.progress) {
        EXPECT_EQ(event.operation, ZipAction::Compress);
        EXPECT_GE(event.percent, last);
        last = event.percent;
    }
    EXPECT_EQ(last, 100);
}

// A folder in the list brings all it holds, with entries for the folders themselves and for empty
// ones. Symbolic links inside it are left out without making the action fail.
TEST_F(MhZipTest, FolderEntriesBringTheirTreeWithoutFollowingLinks)
{
    WriteBytes(m_scratch.Host(QStringLiteral("outside/secret.txt")), "no");
    QDir().mkpath(m_scratch.Host(QStringLiteral("root/img/empty")));
    ASSERT_TRUE(QFile::link(m_scratch.Host(QStringLiteral("outside")), m_scratch.Host(QStringLiteral("root/img/link"))));
    // Points back to a folder above itself, so a walk that followed it would meet the same tree
    // again and again.
    ASSERT_TRUE(QFile::link(m_scratch.Host(QStringLiteral("root")), m_scratch.Host(QStringLiteral("root/img/loop"))));
    // A folder name and a pattern in one list. The results keep the order of the list, so the
    // whole img tree stands before doc.ovd.
    m_zip.setFileList(QStringLiteral("img *.ovd"));
    ASSERT_EQ(Compress(m_scratch.Suite(QStringLiteral("t.zip"))), ZipCode::Ok);
    EXPECT_EQ(Listed(m_scratch.Suite(QStringLiteral("t.zip"))),
              (QStringList{QStringLiteral("img/"), QStringLiteral("img/a b.bmp"), QStringLiteral("img/empty/"),
                           QStringLiteral("img/sub/"), QStringLiteral("img/sub/c,d.wav"), QStringLiteral("doc.ovd")}));
}

TEST_F(MhZipTest, MissingAndOutsideEntriesAreReportedAndLeftOut)
{
    WriteBytes(m_scratch.Host(QStringLiteral("outside.txt")), "fuori");
    Recorder recorder;
    recorder.Attach(m_zip);
    // The file exists, so it is left out for lying outside the base folder and not for being
    // missing.
    const QString absolute = m_scratch.Suite(QStringLiteral("outside.txt"));
    m_zip.setFileList(QStringLiteral("manca.txt ..\\outside.txt ") + QuoteListEntry(absolute)
                      + QStringLiteral(" D:\\x.txt doc.ovd"));
    // Four of the five entries are left out and the result is still Ok, because one file remained.
    // Callers learn of the others only through the progress events.
    ASSERT_EQ(Compress(m_scratch.Suite(QStringLiteral("t.zip"))), ZipCode::Ok);
    // The file that is missing under the base is reported by its full path; the entries that point
    // outside are reported as they were written in the list.
    EXPECT_EQ(recorder.FilesOfType(ZipCode::MissingFile),
              (QStringList{m_scratch.Suite(QStringLiteral("root\\manca.txt")), QStringLiteral("..\\outside.txt"),
                           absolute, QStringLiteral("D:\\x.txt")}));
    EXPECT_EQ(Listed(m_scratch.Suite(QStringLiteral("t.zip"))), QStringList{QStringLiteral("doc.ovd")});

    // Nothing found at all is an error, and writes no archive.
    m_zip.setFileList(QStringLiteral("manca.txt"));
    EXPECT_EQ(Compress(m_scratch.Suite(QStringLiteral("u.zip"))), ZipCode::NothingToCompress);
    EXPECT_FALSE(QFileInfo::exists(m_scratch.Host(QStringLiteral("u.zip"))));
}

// Files made elsewhere go in under names of their own, before the list:
// the folder the archive is made from stays as it was. A listed file of the
// same name yields to the placed one; a placed name that would leave the
// base is reported and left out.
TEST_F(MhZipTest, PlacedFilesComeFirstUnderTheirOwnNames)
{
    // Differs from the Font.lst of the base folder, so the content extracted later tells which of
    // the two went in.
    WriteBytes(m_scratch.Host(QStringLiteral("builder/fonts.lst")), "elenco nuovo");
    WriteBytes(m_scratch.Host(QStringLiteral("builder/f.ttf")), "font");
    Recorder recorder;
    recorder.Attach(m_zip);
    m_zip.PlaceFile(QStringLiteral("Font\\f.ttf"), m_scratch.Suite(QStringLiteral("builder/f.ttf")));
    m_zip.PlaceFile(QStringLiteral("Font\\Font.lst"), m_scratch.Suite(QStringLiteral("builder/fonts.lst")));
    // Has an existing source and a name that climbs out of the base. The report below gives the
    // source path, not the refused name.
    m_zip.PlaceFile(QStringLiteral("..\\fuori.txt"), m_scratch.Suite(QStringLiteral("builder/f.ttf")));
    m_zip.setFileList(QStringLiteral("doc.ovd Font\\Font.lst"));
    ASSERT_EQ(Compress(m_scratch.Suite(QStringLiteral("p.zip"))), ZipCode::Ok);
    // Only the refused name is reported. The listed Font.lst that yields to the placed one counts
    // neither as missing nor as a second entry.
    EXPECT_EQ(recorder.FilesOfType(ZipCode::MissingFile), QStringList{m_scratch.Suite(QStringLiteral("builder/f.ttf"))});
    EXPECT_EQ(Listed(m_scratch.Suite(QStringLiteral("p.zip"))),
              (QStringList{QStringLiteral("Font/f.ttf"), QStringLiteral("Font/Font.lst"), QStringLiteral("doc.ovd")}));
    ASSERT_EQ(Extract(m_scratch.Suite(QStringLiteral("p.zip")), m_scratch.Suite(QStringLiteral("fuori"))), ZipCode::Ok);
    EXPECT_EQ(ReadBytes(m_scratch.Host(QStringLiteral("fuori/Font/Font.lst"))), QByteArray("elenco nuovo"));
    EXPECT_FALSE(QFileInfo::exists(m_scratch.Host(QStringLiteral("root/Font/f.ttf"))));
}

TEST_F(MhZipTest, CancelStopsWithMinusFourAndKeepsTheOldArchive)
{
    WriteBytes(m_scratch.Host(QStringLiteral("out/Document.001")), "old archive");
    Recorder recorder;
    recorder.Attach(m_zip);
    // Raises the switch from inside the running action, at the first file reported. Setting it
    // before Compress would have no effect, because every action starts by clearing it.
    QObject::connect(&m_zip, &MhZip::Progress, &m_zip, [this](int, int type, int, int, const QString&, const QString&) {
        if (type == ZipCode::Ok && m_zip.Property(16).toBool() == false)
            m_zip.SetProperty(16, true);
    });
    EXPECT_EQ(Compress(m_scratch.Suite(QStringLiteral("out/Document.001"))), ZipCode::Stopped);
    EXPECT_EQ(recorder.Types().last(), ZipCode::Stopped);
    // Neither the old content nor the folder may change: a stopped run leaves no partial archive
    // and no temporary file, hidden ones included.
    EXPECT_EQ(ReadBytes(m_scratch.Host(QStringLiteral("out/Document.001"))), QByteArray("old archive"));
    EXPECT_EQ(QDir(m_scratch.Host(QStringLiteral("out"))).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("Document.001")});
}

TEST_F(MhZipTest, ExtractionGivesBackTheTreeBySpecificationAndExclusions)
{
    const QString archive = m_scratch.Suite(QStringLiteral("t.zip"));
    ASSERT_EQ(Compress(archive), ZipCode::Ok);
    EXPECT_EQ(Listed(archive), m_names);
    // One past the last entry; the name is then empty and nothing is thrown.
    m_zip.setEntryIndex(m_names.size());
    EXPECT_EQ(m_zip.EntryName(), QString());

    // Everything, with folders: the same tree back, each file reported by
    // its target path before it is written.
    Recorder recorder;
    // Attached after compressing and listing, so the first event it holds belongs to the
    // extraction.
    recorder.Attach(m_zip);
    ASSERT_EQ(Extract(archive, m_scratch.Suite(QStringLiteral("all"))), ZipCode::Ok);
    // Compares names and contents of the whole tree. No file spec has been set up to here, so the
    // default takes every entry.
    EXPECT_EQ(Tree(m_scratch.Host(QStringLiteral("all"))), Tree(m_scratch.Host(QStringLiteral("root"))));
    EXPECT_EQ(recorder.FilesOfType(ZipCode::Ok).first(), m_scratch.Suite(QStringLiteral("all\\doc.ovd")));
    // The time of each file comes back, to the second the archive keeps.
    EXPECT_EQ(QFileInfo(m_scratch.Host(QStringLiteral("all/doc.ovd"))).lastModified().toSecsSinceEpoch(),
              QFileInfo(m_scratch.Host(QStringLiteral("root/doc.ovd"))).lastModified().toSecsSinceEpoch());

    struct Row
    {
        const char* what;
        QString spec;
        QString exclude;
        bool keepFolders;
        int result;
        QStringList files;
    };
    // The files column holds the complete tree, so folders made on the way count too: one file in
    // img/sub brings "img/" and "img/sub/". With folders off, only the bare file names remain.
    const Row rows[] = {
        {"one entry by its name", QStringLiteral("img/sub/c,d.wav"), QString(), true, ZipCode::Ok,
         {QStringLiteral("img/"), QStringLiteral("img/sub/"), QStringLiteral("img/sub/c,d.wav")}},
        {"a pattern, less an exclusion", QStringLiteral("*.*"), QStringLiteral("doc.ovd \"img\\a b.bmp\" Font\\Font.lst"),
         true, ZipCode::Ok,
         {QStringLiteral("img/"), QStringLiteral("img/sub/"), QStringLiteral("img/sub/c,d.wav"), QStringLiteral("testo è.txt")}},
        {"bare names without folders", QStringLiteral("*.bmp *.wav"), QString(), false, ZipCode::Ok,
         {QStringLiteral("a b.bmp"), QStringLiteral("c,d.wav")}},
        {"everything excluded", QStringLiteral("*.*"), QStringLiteral("*.*"), true, ZipCode::NothingToExtract, {}},
        {"nothing matches", QStringLiteral("*.exe"), QString(), true, ZipCode::NothingToExtract, {}},
    };
    int n = 0;
    for (const Row& row : rows) {
        const QString target = QStringLiteral("t%1").arg(n++);
        // All three are set for every row, since they would otherwise carry over from the row
        // before.
        m_zip.setFileSpec(row.spec);
        m_zip.setExcludeList(row.exclude);
        m_zip.setKeepFolders(row.keepFolders);
        EXPECT_EQ(Extract(archive, m_scratch.Suite(target)), row.result) << row.what;
        // Also covers the rows that extract nothing: the target must then hold no files and no
        // folders.
        EXPECT_EQ(Tree(m_scratch.Host(target)).keys(), row.files) << row.what;
    }
}

TEST_F(MhZipTest, FilesComeBackWithTheirModes)
{
    WriteBytes(m_scratch.Host(QStringLiteral("modes/avvia.sh")), "#!/bin/sh\necho ok\n");
    // Two literals, because a hex escape takes every hex digit that follows and would swallow the
    // E.
    WriteBytes(m_scratch.Host(QStringLiteral("modes/bin/programma")), "\x7f" "ELF");
    WriteBytes(m_scratch.Host(QStringLiteral("modes/privato.txt")), "p");
    WriteBytes(m_scratch.Host(QStringLiteral("modes/gruppo.txt")), "g");
    const std::pair<QString, mode_t> files[] = {{QStringLiteral("avvia.sh"), 0750},
                                                {QStringLiteral("bin/programma"), 0755},
                                                {QStringLiteral("privato.txt"), 0600},
                                                {QStringLiteral("gruppo.txt"), 0664}};
    // chmod sets the exact mode, whatever creation mask the test runs under.
    for (const auto& [name, mode] : files)
        ASSERT_EQ(::chmod(QFile::encodeName(m_scratch.Host(QStringLiteral("modes/") + name)).constData(), mode), 0);
    m_zip.setBaseFolder(m_scratch.Suite(QStringLiteral("modes")));
    m_zip.setFileList(QStringLiteral("avvia.sh bin\\programma privato.txt gruppo.txt"));
    const QString archive = m_scratch.Suite(QStringLiteral("modes.zip"));
    ASSERT_EQ(Compress(archive), ZipCode::Ok);

    // The central directory keeps each mode for other readers too.
    const QList<CentralEntry> entries = CentralDirectory(ReadBytes(m_scratch.Host(QStringLiteral("modes.zip"))));
    ASSERT_EQ(entries.size(), 4);
    // The upper 16 bits of the external attributes hold the Unix mode, and 07777 cuts off the file
    // type. Entries come in list order, so the index fits the files table.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ((entries.at(i).external >> 16) & 07777, files[i].second) << i;

    // Extraction honours the creation mask, as any new file does: under 027
    // group write and every right of others go.
    const mode_t previousMask = ::umask(027);
    const int extracted = Extract(archive, m_scratch.Suite(QStringLiteral("out")));
    ::umask(previousMask);
    ASSERT_EQ(extracted, ZipCode::Ok);
    // With mask 027, 0755 becomes 0750 and 0664 becomes 0640, while 0750 and 0600 stay as they
    // are.
    for (const auto& [name, mode] : files)
        EXPECT_EQ(ModeOf(m_scratch.Host(QStringLiteral("out/") + name)), mode & ~mode_t(027)) << name.toStdString();
    QByteArray output;
    // Runs the extracted script itself, which works only if the owner's execute bit came back with
    // its content.
    EXPECT_EQ(RunTool(m_scratch.Host(QStringLiteral("out/avvia.sh")), {}, &output), 0);
    EXPECT_EQ(output, QByteArray("ok\n"));
}

TEST_F(MhZipTest, MissingOrForeignArchivesAreErrors)
{
    WriteBytes(m_scratch.Host(QStringLiteral("not.zip")), QByteArray("just some text, not an archive").repeated(50));
    // Listed returns an empty list for both bad archives, so the result read after each call is
    // what tells a missing file from one that is no archive.
    EXPECT_EQ(Listed(m_scratch.Suite(QStringLiteral("none.zip"))), QStringList());
    EXPECT_EQ(m_zip.Result(), ZipCode::ArchiveNotFound);
    EXPECT_EQ(Listed(m_scratch.Suite(QStringLiteral("not.zip"))), QStringList());
    EXPECT_EQ(m_zip.Result(), ZipCode::BadArchive);
    EXPECT_EQ(Extract(m_scratch.Suite(QStringLiteral("not.zip")), m_scratch.Suite(QStringLiteral("x"))), ZipCode::BadArchive);
    // A file that is no archive leaves nothing behind in the target.
    EXPECT_TRUE(Tree(m_scratch.Host(QStringLiteral("x"))).isEmpty());
    // A folder that cannot hold the archive.
    EXPECT_EQ(Compress(m_scratch.Suite(QStringLiteral("no/such/folder/t.zip"))), ZipCode::WriteError);
    EXPECT_EQ(Compress(QString()), ZipCode::BadSettings);
}

TEST_F(MhZipTest, AccentedNamesSurviveAProgramInThePlainCLocale)
{
    // Kept as a string of its own, because a later setlocale call may overwrite the text that the
    // pointer refers to.
    const std::string previous = std::setlocale(LC_CTYPE, nullptr);
    std::setlocale(LC_CTYPE, "C");
    const QString archive = m_scratch.Suite(QStringLiteral("t.zip"));
    const int compressed = Compress(archive);
    const QStringList listed = Listed(archive);
    // The locale is put back before anything is checked, so a failure cannot leave the plain C
    // locale to the tests that follow. The results wait in variables until then.
    std::setlocale(LC_CTYPE, previous.c_str());
    EXPECT_EQ(compressed, ZipCode::Ok);
    EXPECT_EQ(listed, m_names);
}
