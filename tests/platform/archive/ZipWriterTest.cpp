/*
 * Checks how archive data are written, once through the archive control and then on the writer
 * itself. The first test compresses files of different content and compares their share of the
 * archive with set limits, then reads them back. The others hand the writer a callback that
 * receives the bytes, and go through its order of calls: Add, Write and EndFile for each entry,
 * then Finish.
 */
#include "ArchiveTestSupport.h"

#include "platform/archive/ZipWriter.h"

using namespace platform::archive;
using namespace archivetest;

namespace {

// The line number makes each line differ, and the cut at the end gives exactly the size asked for,
// even in the middle of a line.
QByteArray TextBytes(qsizetype size)
{
    QByteArray text;
    for (int line = 0; text.size() < size; ++line)
        text += "Riga " + QByteArray::number(line) + ": il nodo salta alla diapositiva seguente.\r\n";
    text.truncate(size);
    return text;
}

// Files of every kind of content through the archive control and back,
// with the share of its size each takes in the archive at most and at least.
TEST(ZipWriterTest, DataThatDoNotCompressAreStoredAndEveryReaderTakesThem)
{
    struct Case
    {
        const char* name;
        QByteArray content;
        double most;  // compressed / size
        double least;
    };
    const QByteArray noise = NoiseBytes(1536 * 1024, 7);
    const QByteArray text = TextBytes(1536 * 1024);
    // In the mixed files half of the 3 MiB is noise, a share of about 0.5. The change falls inside
    // the second megabyte; were that one stored whole, the share would be about 2/3, still below
    // 0.75. A file stored throughout would reach 1.0 and fail.
    const Case cases[] = {
        {"testo.txt", TextBytes(200 * 1024), 0.2, 0.0},
        {"foto.jpg", NoiseBytes(300 * 1024, 3), 1.001, 1.0},
        // The samples of each megabyte follow the content.
        {"prima foto poi testo.dat", noise + text, 0.75, 0.45},
        {"prima testo poi foto.dat", text + noise, 0.75, 0.45},
        // Bytes spread evenly that repeat still compress.
        {"ripetuto.bin", NoiseBytes(1000, 5).repeated(300), 0.05, 0.0},
        {"vuoto.txt", QByteArray(), 1.0, 0.0},
        {"piccolo.bin", NoiseBytes(100, 9), 1.1, 0.0},
    };
    Scratch scratch;
    for (const Case& c : cases)
        WriteBytes(scratch.Host(QStringLiteral("root/") + QLatin1String(c.name)), c.content);

    MhZip zip;
    zip.setKeepFolders(true);
    zip.setBaseFolder(scratch.Suite(QStringLiteral("root")));
    zip.setFileList(QStringLiteral("*.*"));
    zip.setArchiveFile(scratch.Suite(QStringLiteral("t.zip")));
    zip.setAction(ZipAction::Compress);
    ASSERT_EQ(zip.Result(), ZipCode::Ok);

    QByteArray output;
    EXPECT_EQ(RunTool(QStringLiteral("unzip"), {QStringLiteral("-tqq"), scratch.Host(QStringLiteral("t.zip"))}, &output),
              0)
        << output.toStdString();
    for (const CentralEntry& entry : CentralDirectory(ReadBytes(scratch.Host(QStringLiteral("t.zip"))))) {
        for (const Case& c : cases) {
            if (entry.name != c.name)
                continue;
            // Method 8 is deflate, expected for noise and empty files too: data that do not
            // compress are kept in stored blocks inside the deflate stream, not under method 0.
            EXPECT_EQ(entry.method, 8) << c.name;
            EXPECT_EQ(entry.size, quint32(c.content.size())) << c.name;
            // An empty file has no share: the division would be by zero.
            if (c.content.isEmpty())
                continue;
            const double share = double(entry.compressed) / double(c.content.size());
            EXPECT_LE(share, c.most) << c.name;
            EXPECT_GE(share, c.least) << c.name;
        }
    }

    zip.setArchiveFile(scratch.Suite(QStringLiteral("t.zip")));
    zip.setTargetFolder(scratch.Suite(QStringLiteral("out")));
    zip.setAction(ZipAction::Extract);
    ASSERT_EQ(zip.Result(), ZipCode::Ok);
    EXPECT_EQ(Tree(scratch.Host(QStringLiteral("out"))), Tree(scratch.Host(QStringLiteral("root"))));
}

// More entries than the end record counts take the Zip64 end records.
TEST(ZipWriterTest, ManyEntriesTakeTheZip64End)
{
    // Above 65535, the largest count that the 16-bit fields of the plain end record can hold.
    constexpr int kEntries = 70000;
    Scratch scratch;
    QFile file(scratch.Host(QStringLiteral("many.zip")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    {
        // A short write counts as a failure. The callback refers to the file, which therefore has
        // to outlive the writer.
        ZipWriter writer([&file](const char* data, qint64 size) { return file.write(data, size) == size; });
        for (int i = 0; i < kEntries; ++i) {
            const QByteArray content = QByteArray::number(i);
            ZipWriter::Entry entry;
            entry.name = "f" + QByteArray::number(i) + ".txt";
            entry.mode = 0644;
            entry.size = content.size();
            entry.modified = 1700000000;
            ASSERT_TRUE(writer.Add(entry));
            ASSERT_TRUE(writer.Write(content.constData(), content.size()));
            ASSERT_TRUE(writer.EndFile());
        }
        ASSERT_TRUE(writer.Finish());
    }
    // Flushes what QFile still buffers, so that unzip sees the whole archive.
    file.close();

    QByteArray output;
    EXPECT_EQ(RunTool(QStringLiteral("unzip"), {QStringLiteral("-tqq"), file.fileName()}, &output), 0)
        << output.toStdString();
    MhZip zip;
    zip.setArchiveFile(scratch.Suite(QStringLiteral("many.zip")));
    zip.setAction(ZipAction::List);
    ASSERT_EQ(zip.Result(), ZipCode::Ok);
    ASSERT_EQ(zip.EntryCount(), kEntries);
    zip.setEntryIndex(kEntries - 1);
    EXPECT_EQ(zip.EntryName(), QStringLiteral("f69999.txt"));
}

// A file's data must be what its entry declared.
TEST(ZipWriterTest, DataThatDifferFromTheDeclaredSizeAreRefused)
{
    QByteArray archive;
    ZipWriter writer([&archive](const char* data, qint64 size) {
        archive.append(data, size);
        return true;
    });
    ZipWriter::Entry entry;
    entry.name = "a.txt";
    entry.size = 4;
    ASSERT_TRUE(writer.Add(entry));
    // A refused write must count for nothing: afterwards 3 bytes and then 1 still add up to the
    // declared 4. The callback accepts everything, so each refusal here comes from the writer's
    // own checks.
    EXPECT_FALSE(writer.Write("12345", 5));
    ASSERT_TRUE(writer.Write("123", 3));
    EXPECT_FALSE(writer.EndFile()); // one byte short
    EXPECT_FALSE(writer.Add(entry)); // the entry is still open
    ASSERT_TRUE(writer.Write("4", 1));
    EXPECT_TRUE(writer.EndFile());
    EXPECT_TRUE(writer.Finish());
}

} // namespace
