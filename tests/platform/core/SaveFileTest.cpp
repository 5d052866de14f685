// Atomic saves keep what the old file had (permissions, owner, a symbolic
// link in its place) and report failures in Italian; files are read only
// when they can be, and huge ones not at all.
#include "platform/core/Error.h"
#include "platform/core/FileRead.h"
#include "platform/core/HostPaths.h"
#include "platform/core/SaveFile.h"

#include "tests/support/FileTrials.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

using namespace platform;

namespace {

class SaveFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_root = QDir(m_dir.path()).canonicalPath();
    }
    QString Host(const QString& name) const { return m_root + QLatin1Char('/') + name; }
    QString Suite(const QString& name) const { return SuitePath(Host(name)); }
    void Write(const QString& name, const QByteArray& bytes) const
    {
        QFile file(Host(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
    QByteArray Read(const QString& name) const
    {
        QFile file(Host(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
    }
    struct stat Stat(const QString& name) const
    {
        struct stat info = {};
        ::lstat(QFile::encodeName(Host(name)).constData(), &info);
        return info;
    }
    // What a failed read or save says.
    template<typename F>
    QString Failure(F&& step)
    {
        try {
            step();
        } catch (const Error& error) {
            EXPECT_TRUE(error.detail().isEmpty() || error.detail() != error.description());
            return error.description();
        }
        return QStringLiteral("<no error>");
    }

    QTemporaryDir m_dir;
    QString m_root;
};

} // namespace

TEST_F(SaveFileTest, KeepsPermissionsAndGivesNewFilesTheUsualOnes)
{
    for (const mode_t mode : {mode_t(0600), mode_t(0640), mode_t(0444), mode_t(0755)}) {
        SCOPED_TRACE(mode);
        Write("doc.ovd", "old");
        ASSERT_EQ(::chmod(QFile::encodeName(Host("doc.ovd")).constData(), mode), 0);
        WriteFileAtomically(Suite("doc.ovd"), "new");
        EXPECT_EQ(Read("doc.ovd"), "new");
        EXPECT_EQ(Stat("doc.ovd").st_mode & 07777, mode);
    }
    const mode_t mask = ::umask(022);
    ::umask(mask);
    WriteFileAtomically(Suite("nuovo.ovd"), "x");
    EXPECT_EQ(Stat("nuovo.ovd").st_mode & 07777, 0666 & ~mask);
    // Nothing of the saves is left beside the files.
    EXPECT_EQ(QDir(m_root).entryList(QDir::Files | QDir::Hidden), (QStringList{"doc.ovd", "nuovo.ovd"}));
}

TEST_F(SaveFileTest, KeepsTheOwnerWhereTheSystemAllows)
{
    Write("doc.ovd", "old");
    if (::chown(QFile::encodeName(Host("doc.ovd")).constData(), 65534, 65534) != 0)
        GTEST_SKIP() << "only a privileged user can give a file away to prepare this case";
    WriteFileAtomically(Suite("doc.ovd"), "new");
    EXPECT_EQ(Stat("doc.ovd").st_uid, 65534u);
    EXPECT_EQ(Stat("doc.ovd").st_gid, 65534u);
}

TEST_F(SaveFileTest, WritesThroughSymbolicLinks)
{
    // A link to a link to a file in another folder, and a link whose file
    // is not there yet.
    ASSERT_TRUE(QDir(m_root).mkdir("altrove"));
    Write("altrove/vero.ovd", "old");
    ASSERT_EQ(::chmod(QFile::encodeName(Host("altrove/vero.ovd")).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link("altrove/vero.ovd", Host("medio.ovd")));
    ASSERT_TRUE(QFile::link("medio.ovd", Host("doc.ovd")));
    ASSERT_TRUE(QFile::link("altrove/futuro.ovd", Host("nuovo.ovd")));

    WriteFileAtomically(Suite("doc.ovd"), "new");
    WriteFileAtomically(Suite("nuovo.ovd"), "born");

    EXPECT_TRUE(S_ISLNK(Stat("doc.ovd").st_mode));
    EXPECT_TRUE(S_ISLNK(Stat("medio.ovd").st_mode));
    EXPECT_TRUE(S_ISLNK(Stat("nuovo.ovd").st_mode));
    EXPECT_EQ(Read("altrove/vero.ovd"), "new");
    EXPECT_EQ(Stat("altrove/vero.ovd").st_mode & 07777, 0600u);
    EXPECT_EQ(Read("altrove/futuro.ovd"), "born");

    // A loop of links is refused in words.
    ASSERT_TRUE(QFile::link("giro2", Host("giro1")));
    ASSERT_TRUE(QFile::link("giro1", Host("giro2")));
    EXPECT_EQ(Failure([&] { WriteFileAtomically(Suite("giro1"), "x"); }),
              "Troppi collegamenti simbolici nel percorso");
}

TEST_F(SaveFileTest, TwoSavesOfOneFileAtOnceEachWriteTheirOwnFile)
{
    Write("doc.ovd", "old");
    SaveFile first(Suite("doc.ovd"));
    SaveFile second(Suite("doc.ovd"));
    first.Open();
    second.Open();
    first.Device()->write("primo");
    second.Device()->write("secondo");
    second.Commit();
    EXPECT_EQ(Read("doc.ovd"), "secondo");
    first.Commit();
    EXPECT_EQ(Read("doc.ovd"), "primo");
}

// A save stopped midway leaves its temporary file behind, unmarked: the next
// save of that file removes it, and only it; one a save still writes stays.
TEST_F(SaveFileTest, ASaveRemovesWhatStoppedSavesOfItsFileLeftBehind)
{
    Write("doc.ply", "old");
    SaveFile writing(Suite("doc.ply"));
    writing.Open();
    const struct
    {
        const char* name;
        bool removed;
    } rows[] = {
        {".doc.ply.Ab3dEf7h.tmp", true},  // a stopped save of the file
        {".doc.ply.Ab3dEf7.tmp", false},  // not a name a save gives
        {".doc.ply.Ab-dEf7h.tmp", false},
        {".altro.ply.Ab3dEf7h.tmp", false}, // another file's
        {"doc.ply.Ab3dEf7h.tmp", false},
    };
    for (const auto& row : rows)
        Write(row.name, "parte");
    QDir(m_root).mkdir(".doc.ply.Cartella.tmp"); // a folder is no temporary file
    WriteFileAtomically(Suite("doc.ply"), "new");
    for (const auto& row : rows)
        EXPECT_EQ(QFile::exists(Host(row.name)), !row.removed) << row.name;
    EXPECT_TRUE(QFileInfo(Host(".doc.ply.Cartella.tmp")).isDir());
    // The save still writing keeps its file and finishes.
    writing.Device()->write("ultimo");
    writing.Commit();
    EXPECT_EQ(Read("doc.ply"), "ultimo");
    QStringList left = QDir(m_root).entryList({".doc.ply.*.tmp"}, QDir::Files | QDir::Hidden);
    left.sort();
    EXPECT_EQ(left, QStringList({".doc.ply.Ab-dEf7h.tmp", ".doc.ply.Ab3dEf7.tmp"}));
}

TEST_F(SaveFileTest, FailuresAreToldInItalian)
{
    ASSERT_TRUE(QDir(m_root).mkdir("chiusa"));
    ASSERT_EQ(::chmod(QFile::encodeName(Host("chiusa")).constData(), 0555), 0);
    const testsupport::FileRightsHeld rights;
    EXPECT_EQ(Failure([&] { WriteFileAtomically(Suite("chiusa/doc.ovd"), "x"); }), "Permesso negato");
    EXPECT_EQ(Failure([&] { WriteFileAtomically(Suite("manca/doc.ovd"), "x"); }), "Percorso non trovato");
}

TEST_F(SaveFileTest, ABatchGivesTheFilesTheirNamesOnlyOnceAllAreOnTheDisk)
{
    Write("vecchio.htm", "old");
    ASSERT_EQ(::chmod(QFile::encodeName(Host("vecchio.htm")).constData(), 0640), 0);
    // The sync the batch makes, counted; a failing one in the cases below.
    int syncs = 0;
    int failWith = 0;
    SaveBatch::SetFileSystemSyncForTests([&](int fd) {
        ++syncs;
        if (failWith) {
            errno = failWith;
            return -1;
        }
        return ::syncfs(fd);
    });
    struct Reset
    {
        ~Reset() { SaveBatch::SetFileSystemSyncForTests({}); }
    } reset;
    const auto save = [&] {
        WriteFileAtomically(Suite("vecchio.htm"), "new");
        WriteFileAtomically(Suite("nuovo.htm"), "born");
        WriteFileAtomically(Suite("nuovo.htm"), "born again");
    };
    const QStringList before{"vecchio.htm"};
    const auto files = [&] { return QDir(m_root).entryList(QDir::Files | QDir::Hidden, QDir::Name); };

    {
        SaveBatch batch;
        save();
        EXPECT_EQ(batch.Pending(), 3);
        // Nothing has its name before Finish.
        EXPECT_EQ(Read("vecchio.htm"), "old");
        EXPECT_FALSE(QFile::exists(Host("nuovo.htm")));
        batch.Finish();
        EXPECT_EQ(batch.Pending(), 0);
    }
    EXPECT_EQ(syncs, 1);
    EXPECT_EQ(Read("vecchio.htm"), "new");
    EXPECT_EQ(Stat("vecchio.htm").st_mode & 07777, 0640u);
    EXPECT_EQ(Read("nuovo.htm"), "born again");
    EXPECT_EQ(files(), (QStringList{"nuovo.htm", "vecchio.htm"}));

    // A sync that fails renames nothing and says why; a batch left without
    // Finish changes nothing either. No temporary file stays behind.
    ASSERT_TRUE(QFile::remove(Host("nuovo.htm")));
    Write("vecchio.htm", "old");
    failWith = EIO;
    {
        SaveBatch batch;
        save();
        EXPECT_EQ(Failure([&] { batch.Finish(); }), "Errore di input/output sul disco");
    }
    EXPECT_EQ(Read("vecchio.htm"), "old");
    EXPECT_EQ(files(), before);
    failWith = 0;
    {
        SaveBatch batch;
        save();
    }
    EXPECT_EQ(Read("vecchio.htm"), "old");
    EXPECT_EQ(files(), before);

    // A folder that cannot be written fails its file at once; the others
    // of the batch are untouched by it.
    ASSERT_TRUE(QDir(m_root).mkdir("chiusa"));
    ASSERT_EQ(::chmod(QFile::encodeName(Host("chiusa")).constData(), 0555), 0);
    const testsupport::FileRightsHeld rights;
    {
        SaveBatch batch;
        WriteFileAtomically(Suite("vecchio.htm"), "new");
        EXPECT_EQ(Failure([&] { WriteFileAtomically(Suite("chiusa/pagina.htm"), "x"); }), "Permesso negato");
        batch.Finish();
    }
    EXPECT_EQ(Read("vecchio.htm"), "new");
    EXPECT_TRUE(QDir(Host("chiusa")).isEmpty());
}

// A file opened in a batch but committed once the batch has finished, or is
// gone, is no longer the batch's: it is saved alone and synced, never handed
// to an ended batch (that would drop it) nor to a later one in its place.
TEST_F(SaveFileTest, AFileCommittedAfterItsBatchEndedIsSavedAlone)
{
    for (const bool finished : {true, false}) {
        SCOPED_TRACE(finished ? "finished" : "gone");
        ASSERT_TRUE(!QFile::exists(Host("tardi.htm")) || QFile::remove(Host("tardi.htm")));
        SaveFile late(Suite("tardi.htm"));
        {
            SaveBatch batch;
            late.Open();
            late.Write("late");
            if (finished) {
                batch.Finish();
                late.Commit();
                EXPECT_EQ(batch.Pending(), 0);
            }
        }
        if (!finished) {
            SaveBatch later;
            late.Commit();
            EXPECT_EQ(later.Pending(), 0);
        }
        EXPECT_EQ(Read("tardi.htm"), "late");
        EXPECT_EQ(QDir(m_root).entryList(QDir::Files | QDir::Hidden), QStringList{"tardi.htm"});
    }
}

TEST_F(SaveFileTest, ReadersSayWhyAFileCannotBeRead)
{
    Write("chiuso.ovd", "x");
    ASSERT_EQ(::chmod(QFile::encodeName(Host("chiuso.ovd")).constData(), 0), 0);
    ASSERT_TRUE(QDir(m_root).mkpath("cartella.ovd"));
    ASSERT_TRUE(QDir(m_root).mkpath("sbarrata"));
    Write("sbarrata/doc.ovd", "x");
    ASSERT_EQ(::chmod(QFile::encodeName(Host("sbarrata")).constData(), 0600), 0);
    ASSERT_EQ(::mkfifo(QFile::encodeName(Host("canale.ovd")).constData(), 0600), 0);
    Write("giusto.ovd", "12345");

    struct Case
    {
        const char* name;
        const char* file;
        const char* said;
    };
    const Case cases[] = {
        {"missing", "manca.ovd", "File non trovato"},
        {"folder", "cartella.ovd", "Il file non può essere letto: è una cartella"},
        {"no permission", "chiuso.ovd", "Il file non può essere letto: mancano i permessi per leggerlo"},
        {"folder closed", "sbarrata/doc.ovd",
         "Il file non può essere letto: la cartella che lo contiene non è accessibile (permessi)"},
        // A named pipe would keep a reader waiting for ever.
        {"pipe", "canale.ovd", "Il file non può essere letto: non è un file ma una periferica o un canale"},
    };
    const testsupport::FileRightsHeld rights;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Failure([&] { ReadWholeFile(Suite(c.file), 100); }), QString::fromUtf8(c.said));
    }
    EXPECT_EQ(ReadWholeFile(Suite("giusto.ovd"), 5), "12345");
    EXPECT_TRUE(Failure([&] { ReadWholeFile(Suite("giusto.ovd"), 4); }).startsWith("Il file è troppo grande"));
    ::chmod(QFile::encodeName(Host("sbarrata")).constData(), 0700);
}

// Files of every size come back whole: empty, small, about the size the
// reader takes in one piece, and larger; each also at exactly its limit and
// refused one byte under it. The kernel's own files say they hold nothing
// and are read all the same.
TEST_F(SaveFileTest, ReadersTakeTheWholeFileWhateverItsSize)
{
    for (const qsizetype size : {qsizetype(0), qsizetype(1), qsizetype(4096), qsizetype(1 << 20) - 1,
                                 qsizetype(1 << 20), qsizetype(1 << 20) + 1, qsizetype(2 << 20) + 3}) {
        SCOPED_TRACE(size);
        QByteArray content(size, Qt::Uninitialized);
        for (qsizetype i = 0; i < size; ++i)
            content[i] = char('a' + i % 23);
        Write("intero.ovd", content);
        EXPECT_EQ(ReadWholeFile(Suite("intero.ovd"), FileLimit::Document), content);
        EXPECT_EQ(ReadWholeFile(Suite("intero.ovd"), size), content);
        if (size > 0) {
            EXPECT_TRUE(Failure([&] { ReadWholeFile(Suite("intero.ovd"), size - 1); }).startsWith("Il file è troppo grande"));
        }
    }
    EXPECT_TRUE(ReadWholeHostFile(QStringLiteral("/proc/self/status"), QString(), 1 << 20).contains("Name:"));
}

TEST_F(SaveFileTest, AHugeFileIsRefusedBeforeItIsRead)
{
    ASSERT_TRUE(testsupport::MakeSparseFile(Host("enorme.ovd"), 1ll << 30, "inizio"));
    const testsupport::ReadWatch watch;
    EXPECT_EQ(Failure([&] { ReadWholeFile(Suite("enorme.ovd"), FileLimit::Document); }),
              "Il file è troppo grande (1024 MB; un file di questo tipo ne occupa al massimo 128 MB)");
    EXPECT_LT(watch.BytesRead(), 1 << 20);
    EXPECT_LT(watch.PeakGrowth(), 16 << 20);
}
