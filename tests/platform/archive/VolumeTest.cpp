/*
 * Drives the archive control through ZIP files cut into numbered volumes, spread over floppy disks
 * or lying side by side in a folder. The fixture maps drive A: to a folder through environment
 * variables and plays the user: when the control asks for a disk, the handler moves files between
 * the drive folder and a folder for that disk, then replies. Settings stay in the control between
 * actions, so a test sets just what changes, and the result is read right after setAction. Further
 * helpers build a ZIP file byte by byte, so reading is also checked against input the control did
 * not write.
 */
#include "ArchiveTestSupport.h"

#include <QDir>

using namespace platform::archive;
using namespace archivetest;

namespace {

// Small enough that the noise files alone need four disks: 70000 + 50000 + 90000 = 210000 bytes,
// while three disks hold 3 * 65536 = 196608.
constexpr qint64 kDiskSize = 64 * 1024;

// Hidden files move too, subfolders stay behind. QFile::rename does not overwrite, so a name
// already present in the target fails the assertion. ASSERT_TRUE returns from this function alone:
// the caller goes on with the failure recorded.
void MoveFiles(const QString& fromHost, const QString& toHost)
{
    QDir().mkpath(toHost);
    for (const QString& name : QDir(fromHost).entryList(QDir::Files | QDir::Hidden))
        ASSERT_TRUE(QFile::rename(fromHost + QLatin1Char('/') + name, toHost + QLatin1Char('/') + name)) << name.toStdString();
}

// A drive A: standing for a floppy drive, and the disks taken out of it as
// folders of their own ("disks/1", "disks/2" ...).
class VolumeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QDir().mkpath(Floppy());
        // The variables belong to the whole process, so TearDown removes them. The control is a
        // member and is built before SetUp runs, so it has to look them up later than in its
        // constructor.
        qputenv("BREVANO_DRIVES", (QStringLiteral("A=") + Floppy()).toLocal8Bit());
        qputenv("BREVANO_DISK_SIZE", QByteArray::number(kDiskSize));

        // 24 bytes repeated 800 times are 19200 bytes that shrink to very little, so the 70000
        // bytes of the first picture start early on disk 1 and run over onto disk 2.
        WriteBytes(m_scratch.Host(QStringLiteral("root/doc.ovd")), QByteArray("nodo 1 salta al nodo 2\r\n").repeated(800));
        WriteBytes(m_scratch.Host(QStringLiteral("root/img/p1.bmp")), NoiseBytes(70000, 7));
        WriteBytes(m_scratch.Host(QStringLiteral("root/img/p2.bmp")), NoiseBytes(50000, 8));
        WriteBytes(m_scratch.Host(QStringLiteral("root/snd/suono.wav")), NoiseBytes(90000, 9));
        WriteBytes(m_scratch.Host(QStringLiteral("root/Font/Font.lst")), "Arial (TrueType)\r\narial.ttf\r\n");
        m_zip.setKeepFolders(true);
        m_zip.setBaseFolder(m_scratch.Suite(QStringLiteral("root")));
        m_zip.setFileList(QStringLiteral("doc.ovd img snd Font\\Font.lst"));
    }
    void TearDown() override
    {
        qunsetenv("BREVANO_DRIVES");
        qunsetenv("BREVANO_DISK_SIZE");
    }

    QString Floppy() const { return m_scratch.Host(QStringLiteral("floppy")); }
    QString Disk(int number) const { return m_scratch.Host(QStringLiteral("disks/%1").arg(number)); }

    // Answers each request for a disk with `answer` after recording it.
    void AnswerPrompts(std::function<int(int disk, const QString& volume)> answer)
    {
        // A signal emitted in the thread of m_zip, the context object, is delivered directly, so
        // *reply is filled in before the emit returns. Each call adds a connection: one made
        // earlier has to be disconnected first, or both would record the same request.
        QObject::connect(&m_zip, &MhZip::Prompt, &m_zip,
                         [this, answer](int, int type, int* disk, const QString&, const QString& volume, int* reply) {
                             EXPECT_EQ(type, ZipCode::NextDisk);
                             m_asked.append(*disk);
                             *reply = answer(*disk, volume);
                         });
    }

    // Writes "A:\Document.001" over as many disks as it takes, each full
    // disk moved aside when the next one is asked for; the number of disks.
    int WriteOnDisks()
    {
        // Something already on the first disk. The first volume is still expected to reach 65536
        // bytes, so these 10000 are not taken off its room.
        WriteBytes(Floppy() + QStringLiteral("/Setup.exe"), QByteArray(10000, 'x'));
        // The request names the disk that comes next, so the full one in the drive is disk - 1: a
        // request for disk 2 must name A:\Document.002 and sends the files to disks/1. The move
        // empties the drive, as putting in a blank disk would.
        AnswerPrompts([this](int disk, const QString& volume) {
            EXPECT_EQ(volume, QStringLiteral("A:\\Document.%1").arg(disk, 3, 10, QLatin1Char('0')));
            MoveFiles(Floppy(), Disk(disk - 1));
            return ZipReply::GoOn;
        });
        m_zip.setArchiveFile(QStringLiteral("A:\\Document.001"));
        m_zip.setAction(ZipAction::Compress);
        EXPECT_EQ(m_zip.Result(), ZipCode::Ok);
        // Writing asks from disk 2 on, so requests for 2, 3 and 4 mean four disks. No request
        // follows the last disk, which is why it is moved aside here.
        const int disks = int(m_asked.size()) + 1;
        MoveFiles(Floppy(), Disk(disks));
        // Lets a test connect its own handler. m_asked is kept, for the test to check and then
        // clear.
        QObject::disconnect(&m_zip, &MhZip::Prompt, nullptr, nullptr);
        return disks;
    }

    Scratch m_scratch;
    MhZip m_zip;
    QList<int> m_asked;
};

} // namespace

TEST_F(VolumeTest, ArchiveSpansDisksAndReadsBackOneDiskAtATime)
{
    const int disks = WriteOnDisks();
    ASSERT_GE(disks, 4);
    QList<int> expected;
    for (int disk = 2; disk <= disks; ++disk)
        expected.append(disk);
    EXPECT_EQ(m_asked, expected);

    // Every full disk holds a volume of the disk's size; joined in order
    // they are one plain ZIP file.
    QByteArray joined;
    for (int disk = 1; disk <= disks; ++disk) {
        const QString volume = Disk(disk) + QStringLiteral("/Document.%1").arg(disk, 3, 10, QLatin1Char('0'));
        const QByteArray bytes = ReadBytes(volume);
        // The last volume takes what is left, so just an upper bound is known for it.
        if (disk < disks)
            EXPECT_EQ(bytes.size(), kDiskSize) << disk;
        else
            EXPECT_LE(bytes.size(), kDiskSize);
        joined += bytes;
    }
    EXPECT_EQ(QDir(Disk(1)).entryList(QDir::Files | QDir::Hidden),
              (QStringList{QStringLiteral("Document.001"), QStringLiteral("Setup.exe")}));
    WriteBytes(m_scratch.Host(QStringLiteral("joined.zip")), joined);
    QByteArray output;
    // unzip returns 0 when it has neither an error nor a warning, so the offsets in the central
    // directory must count from the start of the first volume, not from the start of each.
    EXPECT_EQ(RunTool(QStringLiteral("unzip"), {QStringLiteral("-tqq"), m_scratch.Host(QStringLiteral("joined.zip"))}, &output), 0)
        << output.toStdString();

    // Reading from the drive: each disk is asked for once, in order (the
    // first too, since the last one is still in the drive), and the tree
    // comes back whole.
    m_asked.clear();
    // 0 stands for an empty drive: the first request has no disk to put back. Later ones return
    // the present disk to its folder before the next goes in, so two disks never mix in the drive.
    int inDrive = 0;
    AnswerPrompts([&](int disk, const QString&) {
        if (inDrive)
            MoveFiles(Floppy(), Disk(inDrive));
        MoveFiles(Disk(disk), Floppy());
        inDrive = disk;
        return ZipReply::GoOn;
    });
    m_zip.setTargetFolder(m_scratch.Suite(QStringLiteral("out")));
    m_zip.setAction(ZipAction::Extract);
    ASSERT_EQ(m_zip.Result(), ZipCode::Ok);
    expected.prepend(1);
    EXPECT_EQ(m_asked, expected);
    EXPECT_EQ(Tree(m_scratch.Host(QStringLiteral("out"))), Tree(m_scratch.Host(QStringLiteral("root"))));

    // The volumes copied side by side into a folder read without a question.
    QObject::disconnect(&m_zip, &MhZip::Prompt, nullptr, nullptr);
    for (int disk = 1; disk <= disks; ++disk) {
        const QString name = QStringLiteral("/Document.%1").arg(disk, 3, 10, QLatin1Char('0'));
        QDir().mkpath(m_scratch.Host(QStringLiteral("cd")));
        // The disk read last is still in the drive, so its volume is taken from there. Copies get
        // upper case names, DOCUMENT.001, while the archive is opened as Document.001: volumes
        // must be found whatever their case.
        QFile::copy((disk == inDrive ? Floppy() : Disk(disk)) + name, m_scratch.Host(QStringLiteral("cd")) + name.toUpper());
    }
    m_zip.setArchiveFile(m_scratch.Suite(QStringLiteral("cd\\Document.001")));
    m_zip.setAction(ZipAction::List);
    EXPECT_EQ(m_zip.Result(), ZipCode::Ok);
    // Font/ has no entry, because the list names the file in it and not the folder.
    EXPECT_EQ(m_zip.EntryCount(), 7); // doc.ovd, img/ and its 2 pictures, snd/ and its sound, Font/Font.lst
    m_zip.setTargetFolder(m_scratch.Suite(QStringLiteral("out2")));
    m_zip.setAction(ZipAction::Extract);
    EXPECT_EQ(m_zip.Result(), ZipCode::Ok);
    EXPECT_EQ(Tree(m_scratch.Host(QStringLiteral("out2"))), Tree(m_scratch.Host(QStringLiteral("root"))));
}

TEST_F(VolumeTest, RefusingADiskStopsWithMinusFour)
{
    // While writing: the first disk stays whole, nothing half-written.
    Recorder recorder;
    recorder.Attach(m_zip);
    AnswerPrompts([](int, const QString&) { return ZipReply::Stop; });
    m_zip.setArchiveFile(QStringLiteral("A:\\Document.001"));
    m_zip.setAction(ZipAction::Compress);
    EXPECT_EQ(m_zip.Result(), ZipCode::Stopped);
    EXPECT_EQ(recorder.Types().last(), ZipCode::Stopped);
    // The braces make a list of one element, 2, not a list of two elements: one request was made,
    // and the refusal was not followed by another.
    EXPECT_EQ(m_asked, QList<int>{2});
    EXPECT_EQ(QDir(Floppy()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Document.001")});
    EXPECT_EQ(QFileInfo(Floppy() + QStringLiteral("/Document.001")).size(), kDiskSize);

    // While reading: the second volume is missing beside the first.
    m_asked.clear();
    // The volume fills its disk, 65536 bytes, so the archive is taken to go on and disk 2 is asked
    // for. A shorter volume would be reported as truncated instead.
    m_zip.setAction(ZipAction::List);
    EXPECT_EQ(m_zip.Result(), ZipCode::Stopped);
    EXPECT_EQ(m_asked, QList<int>{2});

    // With nobody to ask, the missing volume and the full disk are errors.
    QObject::disconnect(&m_zip, &MhZip::Prompt, nullptr, nullptr);
    m_zip.setTargetFolder(m_scratch.Suite(QStringLiteral("out")));
    m_zip.setAction(ZipAction::Extract);
    EXPECT_EQ(m_zip.Result(), ZipCode::ArchiveNotFound);
    EXPECT_EQ(recorder.Types().last(), ZipCode::ArchiveNotFound);
    m_zip.setArchiveFile(QStringLiteral("A:\\Other.001"));
    m_zip.setAction(ZipAction::Compress);
    EXPECT_EQ(m_zip.Result(), ZipCode::WriteError);
    // The failed Other.001 must be gone, whereas the volume left by the refusal above is still
    // there.
    EXPECT_EQ(QDir(Floppy()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Document.001")});
}

TEST_F(VolumeTest, ArchivesNamedLikeVolumesAreReadAlone)
{
    // "SpkFiles.002" is an archive of its own, not the second volume of
    // "SpkFiles.001".
    QDir().mkpath(m_scratch.Host(QStringLiteral("setup")));
    m_zip.setArchiveFile(m_scratch.Suite(QStringLiteral("setup\\SpkFiles.001")));
    m_zip.setFileList(QStringLiteral("doc.ovd"));
    m_zip.setAction(ZipAction::Compress);
    ASSERT_EQ(m_zip.Result(), ZipCode::Ok);
    m_zip.setArchiveFile(m_scratch.Suite(QStringLiteral("setup\\SpkFiles.002")));
    m_zip.setFileList(QStringLiteral("Font\\Font.lst"));
    m_zip.setAction(ZipAction::Compress);
    ASSERT_EQ(m_zip.Result(), ZipCode::Ok);

    // A request for a disk would be refused and recorded, so a wrong guess shows both in the
    // result and in m_asked.
    AnswerPrompts([](int, const QString&) { return ZipReply::Stop; });
    // std::pair deduces const char* for both members, which gives the two elements one type
    // although their literals differ in length. The letter case differs from the files on disk on
    // purpose.
    for (const auto& [archive, entry] : {std::pair{"SPKFILES.001", "doc.ovd"}, std::pair{"spkfiles.002", "Font/Font.lst"}}) {
        m_zip.setArchiveFile(m_scratch.Suite(QStringLiteral("setup\\") + QLatin1String(archive)));
        m_zip.setAction(ZipAction::List);
        EXPECT_EQ(m_zip.Result(), ZipCode::Ok) << archive;
        EXPECT_EQ(m_zip.EntryCount(), 1) << archive;
        // No entry index is set, so a listing must leave the first entry current.
        EXPECT_EQ(m_zip.EntryName(), QLatin1String(entry));
    }
    EXPECT_TRUE(m_asked.isEmpty());
}

namespace {

// The CRC-32 that ZIP uses, worked out bit by bit from the low end. Empty input gives 0, the
// complement of the starting value.
quint32 Crc32(const QByteArray& bytes)
{
    quint32 crc = 0xFFFFFFFFu;
    for (char c : bytes) {
        // The cast matters where char is signed: the byte 0xC3 of an accented letter would
        // otherwise become 0xFFFFFFC3 and flip the upper 24 bits too.
        crc ^= quint8(c);
        // 0u - (crc & 1u) is all ones when the low bit is set and 0 otherwise, so the polynomial
        // is applied without a branch.
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Appends the low bytes of the value, lowest first: 0x04034b50 with width 4 gives 50 4b 03 04.
// Higher bytes are dropped silently, and a width above 4 would shift by 32 bits or more, which is
// undefined.
void Put(QByteArray& out, quint32 value, int width)
{
    for (int i = 0; i < width; ++i)
        out.append(char((value >> (8 * i)) & 0xff));
}

// A ZIP file of stored entries written field by field: local headers, the
// central directory, the end-of-archive record.
QByteArray StoredZip(const QList<std::pair<QByteArray, QByteArray>>& entries, bool spoilLastCrc = false)
{
    QByteArray zip;
    QByteArray central;
    // Seconds are kept in units of two, so 3 means 6 seconds; years count from 1980, so 2001 is
    // 21.
    const quint16 time = (4 << 11) | (5 << 5) | 3;          // 04:05:06
    const quint16 date = ((2001 - 1980) << 9) | (2 << 5) | 3; // 2001-02-03
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const auto& [name, data] = entries.at(i);
        // Plain ASCII reads the same both ways and needs no flag; a name with an accented letter
        // differs and gets it.
        const bool utf8 = QString::fromUtf8(name) != QString::fromLatin1(name);
        quint32 crc = Crc32(data);
        // The changed checksum goes into both headers of the entry, so they agree with each other
        // and only the data can show the damage.
        if (spoilLastCrc && i == entries.size() - 1)
            crc ^= 1;
        // Taken before the local header is appended, because the central directory has to point at
        // where that header starts.
        const quint32 offset = quint32(zip.size());
        // The run of fields that a local header and a central record have in common, in the same
        // order. What differs is written around it.
        auto common = [&](QByteArray& out) {
            Put(out, 10, 2);                // version needed
            Put(out, utf8 ? 0x800 : 0, 2);  // flags: UTF-8 name
            Put(out, 0, 2);                 // stored
            Put(out, time, 2);
            Put(out, date, 2);
            Put(out, crc, 4);
            Put(out, quint32(data.size()), 4);
            Put(out, quint32(data.size()), 4);
            Put(out, quint32(name.size()), 2);
            Put(out, 0, 2);                 // extra
        };
        Put(zip, 0x04034b50, 4);
        common(zip);
        zip += name + data;
        Put(central, 0x02014b50, 4);
        Put(central, 0x0314, 2);            // made by: Unix
        common(central);
        Put(central, 0, 2);                 // comment
        Put(central, 0, 2);                 // disk
        Put(central, 0, 2);                 // internal attributes
        // With Unix as the maker the upper 16 bits hold the file mode: 0x81a4 is octal 100644.
        Put(central, 0x81a40000u, 4);       // external: plain file, rw-r--r--
        Put(central, offset, 4);
        central += name;
    }
    // Both the start and the size of the directory go into the end record, so the start is noted
    // before the directory is appended.
    const quint32 centralAt = quint32(zip.size());
    zip += central;
    Put(zip, 0x06054b50, 4);
    Put(zip, 0, 2);
    Put(zip, 0, 2);
    Put(zip, quint32(entries.size()), 2);
    Put(zip, quint32(entries.size()), 2);
    Put(zip, quint32(central.size()), 4);
    Put(zip, centralAt, 4);
    Put(zip, 0, 2);
    return zip;
}

} // namespace

TEST_F(VolumeTest, HandWrittenArchiveCutInTwoVolumesIsReadAsOne)
{
    const QList<std::pair<QByteArray, QByteArray>> entries = {
        {"a.txt", "hello"}, {"dir/b.txt", "world, and more"}, {"città.txt", "Perché"}};
    const QByteArray zip = StoredZip(entries);
    // The cut falls exactly between two entries: a header of 30 bytes, 5 of name and 5 of data
    // make 40. The second volume thus begins with a local header, like an archive of its own, but
    // its directory offsets count from the start of the first.
    WriteBytes(m_scratch.Host(QStringLiteral("cd/Pack.001")), zip.left(40));
    WriteBytes(m_scratch.Host(QStringLiteral("cd/Pack.002")), zip.mid(40));
    AnswerPrompts([](int, const QString&) { return ZipReply::Stop; });

    m_zip.setArchiveFile(m_scratch.Suite(QStringLiteral("cd\\Pack.001")));
    m_zip.setAction(ZipAction::List);
    ASSERT_EQ(m_zip.Result(), ZipCode::Ok);
    QStringList names;
    for (int i = 0; i < m_zip.EntryCount(); ++i) {
        m_zip.setEntryIndex(i);
        names.append(m_zip.EntryName());
    }
    EXPECT_EQ(names, (QStringList{QStringLiteral("a.txt"), QStringLiteral("dir/b.txt"), QStringLiteral("città.txt")}));

    m_zip.setTargetFolder(m_scratch.Suite(QStringLiteral("out")));
    m_zip.setAction(ZipAction::Extract);
    ASSERT_EQ(m_zip.Result(), ZipCode::Ok);
    // The archive has no entry for dir/, so extraction must create the folder for the file in it.
    const QMap<QString, QByteArray> tree = {{QStringLiteral("a.txt"), "hello"},
                                            {QStringLiteral("città.txt"), "Perché"},
                                            {QStringLiteral("dir/"), {}},
                                            {QStringLiteral("dir/b.txt"), "world, and more"}};
    EXPECT_EQ(Tree(m_scratch.Host(QStringLiteral("out"))), tree);
    EXPECT_TRUE(m_asked.isEmpty());

    // A damaged entry is an error and never reaches its name; the entries
    // before it stay.
    WriteBytes(m_scratch.Host(QStringLiteral("bad.zip")), StoredZip(entries.mid(0, 2), true));
    m_zip.setArchiveFile(m_scratch.Suite(QStringLiteral("bad.zip")));
    m_zip.setTargetFolder(m_scratch.Suite(QStringLiteral("bad")));
    m_zip.setAction(ZipAction::Extract);
    EXPECT_EQ(m_zip.Result(), ZipCode::BadArchive);
    EXPECT_EQ(m_zip.FailureReason(), ZipFailure::DamagedEntry);
    EXPECT_EQ(m_zip.FailedEntry(), QStringLiteral("dir/b.txt"));
    // The folder is made before the data of its file are checked, so it stays although the file
    // does not.
    EXPECT_EQ(Tree(m_scratch.Host(QStringLiteral("bad"))),
              (QMap<QString, QByteArray>{{QStringLiteral("a.txt"), "hello"}, {QStringLiteral("dir/"), {}}}));
}

TEST_F(VolumeTest, ACutVolumeIsDamagedNotTheEndOfADisk)
{
    // The first disk of a set, cut inside the data of its first picture: on
    // the drive, where it did not fill its disk, and in a folder, where the
    // next volume could only lie beside it.
    const int disks = WriteOnDisks();
    ASSERT_GE(disks, 2);
    const QByteArray cut = ReadBytes(Disk(1) + QStringLiteral("/Document.001")).left(40000);
    WriteBytes(Floppy() + QStringLiteral("/Document.001"), cut);
    WriteBytes(m_scratch.Host(QStringLiteral("cd/Document.001")), cut);
    m_asked.clear();
    // Goes on without putting in any disk. No request is expected, and one would be caught by the
    // check of m_asked at the end.
    AnswerPrompts([](int, const QString&) { return ZipReply::GoOn; });
    Recorder recorder;
    recorder.Attach(m_zip);

    const QStringList archives = {QStringLiteral("A:\\Document.001"), m_scratch.Suite(QStringLiteral("cd\\Document.001"))};
    for (qsizetype i = 0; i < archives.size(); ++i) {
        const QString& archive = archives.at(i);
        m_zip.setArchiveFile(archive);
        m_zip.setAction(ZipAction::List);
        EXPECT_EQ(m_zip.Result(), ZipCode::BadArchive) << archive.toStdString();
        EXPECT_EQ(m_zip.FailureReason(), ZipFailure::Truncated) << archive.toStdString();

        // A folder for each archive, so that files from the first round cannot pass for results of
        // the second.
        const QString out = QStringLiteral("out") + QString::number(i);
        m_zip.setTargetFolder(m_scratch.Suite(out));
        m_zip.setAction(ZipAction::Extract);
        EXPECT_EQ(m_zip.Result(), ZipCode::BadArchive) << archive.toStdString();
        EXPECT_EQ(m_zip.FailureReason(), ZipFailure::Truncated);
        EXPECT_EQ(m_zip.FailedEntry(), QStringLiteral("img/p1.bmp"));
        // Progress reports carry the full target path with backslashes, and the last one must be
        // of the file that failed.
        EXPECT_EQ(recorder.progress.last().file, m_scratch.Suite(out + QStringLiteral("\\img\\p1.bmp")));
        // What came before the cut is there; nothing half-written is.
        EXPECT_EQ(Tree(m_scratch.Host(out)).keys(),
                  (QStringList{QStringLiteral("doc.ovd"), QStringLiteral("img/")}));
    }
    EXPECT_TRUE(m_asked.isEmpty()) << m_asked.size();
}
