/*
 * Extracts zip archives built to break out of their target folder or to fill the disk, and checks
 * that nothing outside the target changes and that the refusal names its reason and entry. The
 * archives come from libarchive; where it cannot write a wanted lie, the finished bytes are
 * patched in place at the local headers. A test then runs one MhZip over the archive in a scratch
 * folder, and compares the result code, the failure details, the target's tree and a snapshot of
 * everything around it. Snapshots are taken after the archive is written and before the
 * extraction, since the archive lies in the same scratch folder.
 */
#include "ArchiveTestSupport.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <archive.h>
#include <archive_entry.h>

#include <QDir>
#include <QtEndian>

#include <csignal>

#include <utility>

using namespace platform::archive;
using namespace archivetest;

namespace {

// Decides how ZipBytes writes an entry. Only Symlink gets a file type of its own from the writer;
// HardLink is a regular entry with a link target, and Device is written as a regular file whose
// mode MakeDevice changes afterwards.
enum class Kind { File, Symlink, HardLink, Device };

struct Entry
{
    QByteArray name;
    Kind kind = Kind::File;
    QByteArray data;   // content, or the link's target
    // Handed to libarchive as it stands, so special bits go into the archive too, as 04755 does
    // for a setuid entry.
    mode_t perm = 0644;
};

// Puts the device type into the mode that a local header's "xl" field
// carries (the zip writer stores no devices), so that a reader of the byte
// stream sees a character device.
void MakeDevice(QByteArray& zip, const QByteArray& name)
{
    // Goes from one local header signature to the next. The same four bytes could also turn up
    // inside file data, so the name comparison below decides whether this is the wanted header.
    for (qsizetype at = zip.indexOf("PK\x03\x04"); at >= 0; at = zip.indexOf("PK\x03\x04", at + 4)) {
        // A local header has 30 fixed bytes, with the name length at offset 26 and the extra
        // length at 28. The name starts at 30 and the extra fields follow it directly.
        const quint16 nameLength = qFromLittleEndian<quint16>(zip.constData() + at + 26);
        const quint16 extraLength = qFromLittleEndian<quint16>(zip.constData() + at + 28);
        if (zip.mid(at + 30, nameLength) != name)
            continue;
        qsizetype field = at + 30 + nameLength;
        const qsizetype end = field + extraLength;
        // Each extra field is a two-byte id, a two-byte size and then that many bytes, so at least
        // 4 bytes must remain before the next one can be read.
        while (field + 4 <= end) {
            const quint16 id = qFromLittleEndian<quint16>(zip.constData() + field);
            const quint16 size = qFromLittleEndian<quint16>(zip.constData() + field + 2);
            // The id is "xl" read as a little-endian number. The mode lies 11 bytes into the
            // field, and octal 0020644 is the character device type 0020000 with the permissions
            // 0644.
            if (id == 0x6c78) {
                // bitmap, made by (2), internal (2), external (4): mode in the high half.
                qToLittleEndian<quint16>(quint16(0020644), zip.data() + field + 4 + 1 + 2 + 2 + 2);
                return;
            }
            field += 4 + size;
        }
    }
    // Without this failure the entry would stay a plain file, and the device row would be testing
    // something else.
    ADD_FAILURE() << "no extended field for " << name.toStdString();
}

// An archive written with libarchive itself, as anyone could make one; with
// zip64, each local header declares its sizes in 64-bit fields.
QByteArray ZipBytes(const QList<Entry>& entries, bool zip64 = false)
{
    struct archive* zip = archive_write_new();
    archive_write_set_format_zip(zip);
    // Lets a reader of the byte stream see each entry's type.
    archive_write_set_format_option(zip, "zip", "experimental", "1");
    if (zip64)
        archive_write_set_format_option(zip, "zip", "zip64", "1");
    // libarchive writes straight into this megabyte, so the compressed archive must fit in it, and
    // the array must not be resized or reallocated until the writer is closed.
    QByteArray bytes(1 << 20, '\0');
    size_t used = 0;
    EXPECT_EQ(archive_write_open_memory(zip, bytes.data(), size_t(bytes.size()), &used), ARCHIVE_OK);
    for (const Entry& item : entries) {
        struct archive_entry* entry = archive_entry_new();
        archive_entry_set_pathname(entry, item.name.constData());
        archive_entry_set_perm(entry, item.perm);
        archive_entry_set_filetype(entry, item.kind == Kind::Symlink ? AE_IFLNK : AE_IFREG);
        if (item.kind == Kind::Symlink)
            archive_entry_set_symlink(entry, item.data.constData());
        if (item.kind == Kind::HardLink)
            archive_entry_set_hardlink(entry, item.data.constData());
        // A link keeps its target in the entry's header, so it declares size 0 and gets no data.
        // For the other two kinds, the size declared here matches the bytes written below.
        const bool content = item.kind == Kind::File || item.kind == Kind::Device;
        archive_entry_set_size(entry, content ? item.data.size() : 0);
        EXPECT_EQ(archive_write_header(zip, entry), ARCHIVE_OK) << item.name.toStdString();
        if (content)
            archive_write_data(zip, item.data.constData(), size_t(item.data.size()));
        archive_entry_free(entry);
    }
    // Closing writes the central directory, so only after it does the used count cover the whole
    // archive and the truncation below cut at the right place.
    archive_write_close(zip);
    archive_write_free(zip);
    bytes.truncate(qsizetype(used));
    // The patch overwrites two bytes with two bytes, so no offset in the central directory moves.
    for (const Entry& item : entries) {
        if (item.kind == Kind::Device)
            MakeDevice(bytes, item.name);
    }
    return bytes;
}

void WriteZip(const QString& hostPath, const QList<Entry>& entries)
{
    WriteBytes(hostPath, ZipBytes(entries));
}

// Makes the local header of the entry declare another uncompressed size (0
// with a data descriptor: none), in its 64-bit field when it has one.
void Declare(QByteArray& zip, const QByteArray& name, quint64 size)
{
    // Only the local header is changed; the central directory keeps the true size. The first
    // header with this name is patched and the search ends there.
    for (qsizetype at = zip.indexOf("PK\x03\x04"); at >= 0; at = zip.indexOf("PK\x03\x04", at + 4)) {
        const quint16 nameLength = qFromLittleEndian<quint16>(zip.constData() + at + 26);
        const quint16 extraLength = qFromLittleEndian<quint16>(zip.constData() + at + 28);
        if (zip.mid(at + 30, nameLength) != name)
            continue;
        // The uncompressed size is at offset 22. All bits set there means that the real value is
        // in the zip64 extra field; any other value is the size itself and is overwritten
        // directly.
        if (qFromLittleEndian<quint32>(zip.constData() + at + 22) != 0xFFFFFFFFu) {
            qToLittleEndian<quint32>(quint32(size), zip.data() + at + 22);
            return;
        }
        for (qsizetype field = at + 30 + nameLength; field + 4 <= at + 30 + nameLength + extraLength;) {
            const quint16 id = qFromLittleEndian<quint16>(zip.constData() + field);
            // The zip64 field has id 1 and holds the uncompressed size first, so its eight bytes
            // begin right after the id and the field size.
            if (id == 0x0001) {
                qToLittleEndian<quint64>(size, zip.data() + field + 4);
                return;
            }
            field += 4 + qFromLittleEndian<quint16>(zip.constData() + field + 2);
        }
    }
    ADD_FAILURE() << "no local header for " << name.toStdString();
}

// Gives each test a scratch folder with a file to protect and one MhZip that extracts with
// folders. Targets must have names beginning with "target", because Surroundings leaves those out
// of its comparison.
class HostileArchiveTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The link entries in the tests point at this file or its folder. Were a link followed,
        // the content would change and the comparison of the surroundings would show it.
        WriteBytes(Outside() + QStringLiteral("/victim"), "untouched");
        m_zip.setKeepFolders(true);
        m_zip.setFileSpec(QStringLiteral("*.*"));
    }

    QString Outside() const { return m_scratch.Host(QStringLiteral("outside")); }

    // Setting the action runs the extraction, so archive and target must be set before it, and the
    // result is read after it. The file spec and the exclude list stay as the test last set them.
    int Extract(const QString& archive, const QString& target)
    {
        m_zip.setArchiveFile(m_scratch.Suite(archive));
        m_zip.setTargetFolder(m_scratch.Suite(target));
        m_zip.setAction(ZipAction::Extract);
        return m_zip.Result();
    }

    // Everything of the scratch folder but the targets.
    QMap<QString, QByteArray> Surroundings() const
    {
        // Tree gives paths relative to the scratch folder, so the prefix removes target0, target1
        // and so on with all they hold. The archives and the outside folder stay in.
        QMap<QString, QByteArray> tree = Tree(m_scratch.Host());
        for (auto it = tree.begin(); it != tree.end();) {
            if (it.key().startsWith(QLatin1String("target")))
                it = tree.erase(it);
            else
                ++it;
        }
        return tree;
    }

    Scratch m_scratch;
    MhZip m_zip;
};

} // namespace

// Every row puts its hostile entries between two harmless ones. After a refusal only ok1.txt is
// there, which shows that the extraction stopped at the bad entry, kept what came before it and
// did not go on to ok2.txt.
TEST_F(HostileArchiveTest, EntriesThatWouldLeaveTheTargetWriteNothingOutsideIt)
{
    const QByteArray outside = QFile::encodeName(Outside());
    // The machine running the test may have such a file already, so its presence and content are
    // compared with what they were, not expected to be absent.
    const bool etcHadX = QFileInfo::exists(QStringLiteral("/etc/x"));
    const QByteArray etcBefore = ReadBytes(QStringLiteral("/etc/x"));
    struct Row
    {
        const char* what;
        QList<Entry> hostile;
        int result;
        int reason;
        // Must be in sorted order, because it is compared with the keys of a QMap. So "hl" stands
        // before "ok1.txt".
        QStringList target; // what the target holds afterwards
    };
    const QStringList refusedTarget = {QStringLiteral("ok1.txt")};
    // The climbing row shows why names have to be followed step by step: "a/../../x" enters a,
    // comes back to the target and then leaves it, although it starts with an ordinary folder
    // name.
    const Row rows[] = {
        {"parent folder", {{"../x", Kind::File, "evil"}}, ZipCode::EntryRefused, ZipFailure::UnsafeName, refusedTarget},
        {"absolute path", {{outside + "/x", Kind::File, "evil"}}, ZipCode::EntryRefused, ZipFailure::UnsafeName,
         refusedTarget},
        {"absolute system path", {{"/etc/x", Kind::File, "evil"}}, ZipCode::EntryRefused, ZipFailure::UnsafeName,
         refusedTarget},
        {"drive name", {{"C:\\x", Kind::File, "evil"}}, ZipCode::EntryRefused, ZipFailure::UnsafeName, refusedTarget},
        {"climbing out through a folder", {{"a/../../x", Kind::File, "evil"}}, ZipCode::EntryRefused,
         ZipFailure::UnsafeName, refusedTarget},
        {"symbolic link, then a file through it",
         {{"lnk", Kind::Symlink, outside}, {"lnk/victim", Kind::File, "evil"}}, ZipCode::EntryRefused,
         ZipFailure::LinkEntry, refusedTarget},
        {"device", {{"dev", Kind::Device, "\x01\x03"}}, ZipCode::EntryRefused, ZipFailure::SpecialEntry, refusedTarget},
        // The ZIP format has no hard links: the entry arrives as an empty
        // plain file inside the target.
        {"hard link", {{"hl", Kind::HardLink, outside + "/victim"}}, ZipCode::Ok, ZipFailure::None,
         {QStringLiteral("hl"), QStringLiteral("ok1.txt"), QStringLiteral("ok2.txt")}},
    };
    int n = 0;
    for (const Row& row : rows) {
        QList<Entry> entries = {{"ok1.txt", Kind::File, "one"}};
        entries += row.hostile;
        entries.append({"ok2.txt", Kind::File, "two"});
        const QString archive = QStringLiteral("archives/%1.zip").arg(n);
        // The counter goes up only at its second use, so archive and target share a number:
        // archives/0.zip goes to target0.
        const QString target = QStringLiteral("target%1").arg(n++);
        WriteZip(m_scratch.Host(archive), entries);
        const auto before = Surroundings();
        Recorder recorder;
        recorder.Attach(m_zip);

        EXPECT_EQ(Extract(archive, target), row.result) << row.what;
        // Compares the whole tree, so a stray folder or leftover part would fail the row as well
        // as a hostile file.
        EXPECT_EQ(Tree(m_scratch.Host(target)).keys(), row.target) << row.what;
        EXPECT_EQ(Surroundings(), before) << row.what;
        // A refusal says why, and names the entry.
        EXPECT_EQ(m_zip.FailureReason(), row.reason) << row.what;
        EXPECT_EQ(m_zip.FailureText().isEmpty(), row.reason == ZipFailure::None) << row.what;
        if (row.result != ZipCode::Ok) {
            EXPECT_EQ(recorder.Types().last(), row.result) << row.what;
            // The first hostile entry is the one named. In the symbolic link row that is "lnk"
            // itself, so the link is refused before the file behind it is reached.
            EXPECT_EQ(m_zip.FailedEntry(), QString::fromUtf8(row.hostile.first().name)) << row.what;
        }
        // The MhZip outlives the recorder, which ends with this pass of the loop; the next row
        // attaches a new one.
        QObject::disconnect(&m_zip, &MhZip::Progress, nullptr, nullptr);
    }
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/x")));
    EXPECT_EQ(QFileInfo::exists(QStringLiteral("/etc/x")), etcHadX);
    EXPECT_EQ(ReadBytes(QStringLiteral("/etc/x")), etcBefore);
}

// Here the archive holds only plain files and the links wait on the disk. A link in the place of a
// file gives way to the file, while a link in the place of a folder blocks the entry.
TEST_F(HostileArchiveTest, LinksAlreadyInTheTargetAreNeverFollowed)
{
    WriteZip(m_scratch.Host(QStringLiteral("a.zip")),
             {{"ok1.txt", Kind::File, "one"}, {"lnk/victim", Kind::File, "evil"}});
    const QString target = m_scratch.Host(QStringLiteral("target"));
    QDir().mkpath(target);
    // A link named like a file of the archive is replaced, not written through.
    ASSERT_TRUE(QFile::link(Outside() + QStringLiteral("/victim"), target + QStringLiteral("/ok1.txt")));
    // Through this link "lnk/victim" would be the file in the outside folder, whose content the
    // comparison below checks.
    ASSERT_TRUE(QFile::link(Outside(), target + QStringLiteral("/lnk")));
    const auto before = Surroundings();

    EXPECT_EQ(Extract(QStringLiteral("a.zip"), QStringLiteral("target")), ZipCode::EntryRefused);
    EXPECT_EQ(m_zip.FailureReason(), ZipFailure::FolderBlocked);
    EXPECT_EQ(m_zip.FailedEntry(), QStringLiteral("lnk/victim"));
    EXPECT_EQ(Surroundings(), before);
    EXPECT_FALSE(QFileInfo(target + QStringLiteral("/ok1.txt")).isSymLink());
    EXPECT_EQ(ReadBytes(target + QStringLiteral("/ok1.txt")), QByteArray("one"));
}

TEST_F(HostileArchiveTest, ARefusedEntryCanBeLeftOutAndTheRestExtracted)
{
    // The way the installer goes on after a refused entry: it excludes the
    // entry and extracts again.
    const QByteArray outside = QFile::encodeName(Outside());
    WriteZip(m_scratch.Host(QStringLiteral("a.zip")),
             {{"lnk", Kind::Symlink, outside}, {"lnk/victim", Kind::File, "inside"}, {"ok.txt", Kind::File, "ok"}});
    EXPECT_EQ(Extract(QStringLiteral("a.zip"), QStringLiteral("target")), ZipCode::EntryRefused);
    // Excludes the link entry alone: "lnk/victim" is still extracted, now into a real folder that
    // is made for it.
    m_zip.setExcludeList(QStringLiteral("lnk"));
    const auto before = Surroundings();
    EXPECT_EQ(Extract(QStringLiteral("a.zip"), QStringLiteral("target")), ZipCode::Ok);
    EXPECT_EQ(Surroundings(), before);
    // Tree lists a folder with a closing slash and empty content, so "lnk/" here shows a folder
    // where the archive had a link.
    const QMap<QString, QByteArray> tree = {{QStringLiteral("lnk/"), {}},
                                            {QStringLiteral("lnk/victim"), "inside"},
                                            {QStringLiteral("ok.txt"), "ok"}};
    EXPECT_EQ(Tree(m_scratch.Host(QStringLiteral("target"))), tree);
}

TEST_F(HostileArchiveTest, SpecialModeBitsAreNeverExtracted)
{
    WriteZip(m_scratch.Host(QStringLiteral("a.zip")),
             {{"setuid", Kind::File, "#!/bin/sh\n", 04755}, {"setgid", Kind::File, "x", 02750},
              {"sticky", Kind::File, "x", 01666}});
    // With no mask, the modes on disk show what the extraction itself takes away. The old mask is
    // put back before the ASSERT, which would leave the test on failure.
    const mode_t previousMask = ::umask(0);
    const int extracted = Extract(QStringLiteral("a.zip"), QStringLiteral("target"));
    ::umask(previousMask);
    ASSERT_EQ(extracted, ZipCode::Ok);
    // Only the three special bits go: 04755 becomes 0755, 02750 becomes 0750 and 01666 becomes
    // 0666.
    const std::pair<const char*, mode_t> rows[] = {{"setuid", 0755}, {"setgid", 0750}, {"sticky", 0666}};
    for (const auto& [name, mode] : rows) {
        EXPECT_EQ(ModeOf(m_scratch.Host(QStringLiteral("target/") + QLatin1String(name))), mode) << name;
    }
}

TEST_F(HostileArchiveTest, WhatAnEntryWritesIsBoundedBeforeItFillsTheDisk)
{
    // A file of zeros expands about a thousand times: far past the bound.
    const QByteArray zeros(kExpansionFloor + 16 * 1024 * 1024, '\0');
    QByteArray honestBomb = ZipBytes({{"ok1.txt", Kind::File, "one"}, {"bomb", Kind::File, zeros}, {"ok2.txt", Kind::File, "two"}});
    // A copy that Declare can change without touching the honest archive, since QByteArray
    // separates shared data on the first write.
    QByteArray silentBomb = honestBomb;
    Declare(silentBomb, "bomb", 0);
    QByteArray liar = ZipBytes({{"ok1.txt", Kind::File, "one"}, {"bomb", Kind::File, QByteArray(10000, 'x')},
                                {"ok2.txt", Kind::File, "two"}});
    // The entry holds 10000 bytes and declares 100, so the surplus shows only while its data is
    // being unpacked.
    Declare(liar, "bomb", 100);
    QByteArray huge = ZipBytes({{"ok1.txt", Kind::File, "one"}, {"bomb", Kind::File, "small"}, {"ok2.txt", Kind::File, "two"}},
                               true);
    // Two to the power of 60 does not fit in a 32-bit size, hence the zip64 archive. The entry
    // really holds five bytes, so only the declared size can cause the failure.
    Declare(huge, "bomb", quint64(1) << 60);
    struct Row
    {
        const char* what;
        QByteArray archive;
        int result;
        int reason;
    };
    const Row rows[] = {
        {"more data than it declares", liar, ZipCode::EntryRefused, ZipFailure::LargerThanDeclared},
        {"declares more than the disk holds", huge, ZipCode::ExtractError, ZipFailure::DiskFull},
        {"expands beyond reason, its size declared", honestBomb, ZipCode::EntryRefused, ZipFailure::AbsurdExpansion},
        {"expands beyond reason, no size declared", silentBomb, ZipCode::EntryRefused, ZipFailure::AbsurdExpansion},
    };
    // No file of this process may grow much past the bound: were the bound
    // not kept, writing would fail for a full disk instead.
    struct rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Exceeding the file size limit raises SIGXFSZ, which would end the process. Ignored, it lets
    // the write fail with an error instead.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit bounded = saved;
    // The limit is 4 MiB above the bound and the bomb is 16 MiB above it, so an unbounded
    // extraction would hit the limit. Only the soft limit is lowered, so it can be raised again.
    bounded.rlim_cur = rlim_t(kExpansionFloor + 4 * 1024 * 1024);
    int n = 0;
    for (const Row& row : rows) {
        const QString archive = QStringLiteral("archives/bound%1.zip").arg(n);
        const QString target = QStringLiteral("target%1").arg(n++);
        WriteBytes(m_scratch.Host(archive), row.archive);
        // Holds for the extraction alone: the archive is already written, and the old limit
        // returns before the checks.
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &bounded), 0);
        const int result = Extract(archive, target);
        setrlimit(RLIMIT_FSIZE, &saved);
        EXPECT_EQ(result, row.result) << row.what;
        EXPECT_EQ(m_zip.FailureReason(), row.reason) << row.what;
        EXPECT_EQ(m_zip.FailedEntry(), QStringLiteral("bomb")) << row.what;
        // Nothing of the refused entry stays, not even a part.
        EXPECT_EQ(QDir(m_scratch.Host(target)).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("ok1.txt")})
            << row.what;
    }
    std::signal(SIGXFSZ, previousHandler);
}
