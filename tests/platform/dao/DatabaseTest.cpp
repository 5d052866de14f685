/*
 * Checks how databases are created, opened, closed and refused, and which errors come out when
 * that fails. Most tests prepare a file through the DAO layer, the sqlite3 program or raw bytes,
 * act on it through Database, then look at the file from outside to see what changed. Handles are
 * dropped or closed before such a look where the result depends on it, which is why several tests
 * open their database in an inner block.
 */
#include "DaoTestSupport.h"

#include "platform/dao/DaoError.h"
#include "platform/dao/Query.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/Statement.h"

#include <QDir>
#include <QFile>
#include <functional>
#include <sqlite3.h>

using namespace platform::dao;
using namespace daotest;

namespace {

class DatabaseTest : public DaoTest
{
};

// Opening with WriteOnly cuts the file to nothing first, so a later case fully replaces the bytes
// of the one before. The QFile closes on return, so the bytes are written out before the caller
// takes a fingerprint.
void WriteFile(const QString& hostFile, const QByteArray& bytes)
{
    QFile file(hostFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

TEST_F(DatabaseTest, CreatesASqliteFileWithARollbackJournal)
{
    {
        auto db = NewDatabase();
        EXPECT_TRUE(db->IsOpen());
        EXPECT_TRUE(db->Updatable());
        EXPECT_EQ(db->TableDefs().Count(), 0);
    }
    // A new database is a database at once, even with no table in it.
    QFile file(HostFile(QStringLiteral("forms.mdb")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The header is 15 characters and a closing zero byte, so the length 16 is given: without it
    // the QByteArray would end before the zero and the comparison would fail.
    EXPECT_EQ(file.read(16), QByteArray("SQLite format 3\0", 16));
    EXPECT_EQ(Sqlite(file.fileName(), QStringLiteral("PRAGMA journal_mode")), QStringLiteral("delete"));
    EXPECT_NO_THROW(Database::OpenDatabase(SuiteFile(QStringLiteral("forms.mdb"))));

    // The file from the block above still exists, so creating it again must fail rather than
    // replace it.
    EXPECT_EQ(ErrorOf([&] { NewDatabase(); }), ErrorNumber::DatabaseExists);
    EXPECT_EQ(ErrorOf([&] { NewDatabase(QStringLiteral("missing/folder/x.mdb")); }), ErrorNumber::CannotOpen);
}

TEST_F(DatabaseTest, AWriteAheadLogIsTurnedBackIntoARollbackJournal)
{
    const QString file = HostFile(QStringLiteral("wal.mdb"));
    ASSERT_EQ(Sqlite(file, QStringLiteral("PRAGMA journal_mode=WAL; CREATE TABLE t(x INTEGER); INSERT INTO t VALUES (1);")),
              QStringLiteral("wal"));
    {
        auto db = Database::OpenDatabase(SuiteFile(QStringLiteral("wal.mdb")));
        AddRecord(*db, QStringLiteral("t"), {QStringLiteral("x"), 2});
    }
    // SQLite's name for the ordinary rollback journal is "delete". Asking from another process
    // shows what the file itself records, not a setting of the closed connection.
    EXPECT_EQ(Sqlite(file, QStringLiteral("PRAGMA journal_mode")), QStringLiteral("delete"));
    EXPECT_EQ(Sqlite(file, QStringLiteral("SELECT group_concat(x) FROM t")), QStringLiteral("1,2"));
    EXPECT_FALSE(QFile::exists(file + QStringLiteral("-wal")));
}

TEST_F(DatabaseTest, FilesThatAreNotSqliteDatabasesAreRefusedUntouched)
{
    // The text holds zero bytes, so its length comes from sizeof less the closing zero: 4 + 14 =
    // 18 bytes. They replace the first 18 of the 4096 zeros, and the size stays 4096.
    static const char olderHeader[] = "\x00\x01\x00\x00Older database";
    QByteArray older(4096, '\0');
    older.replace(0, sizeof olderHeader - 1, QByteArray(olderHeader, sizeof olderHeader - 1));
    struct Case
    {
        const char* name;
        QByteArray bytes;
    };
    // SQLite itself takes an empty file for an empty database, so that refusal has to come from
    // the layer above it. The "format 2" bytes differ from a good 16-byte header only in the
    // digit, and their length of 31 is given because of the zero inside.
    const Case cases[] = {
        {"a database of an older kind", older},
        {"an empty file", QByteArray()},
        {"a header cut short", QByteArray("SQLite for")},
        {"another format version", QByteArray("SQLite format 2\0 and more bytes", 31)},
        {"text", QByteArray("Nodo;Desc\n1;uno\n")},
    };
    for (const Case& c : cases) {
        const QString name = QStringLiteral("foreign.mdb");
        WriteFile(HostFile(name), c.bytes);
        // Taken once before both modes, so neither the read-write nor the read-only attempt may
        // change the bytes or the time.
        const QString before = Fingerprint(HostFile(name));
        for (auto mode : {Database::OpenMode::ReadWrite, Database::OpenMode::ReadOnly}) {
            try {
                Database::OpenDatabase(SuiteFile(name), mode);
                ADD_FAILURE() << c.name << " was opened";
            } catch (const platform::Error& error) {
                EXPECT_EQ(error.number(), ErrorNumber::NotADatabase) << c.name;
                EXPECT_EQ(error.description(),
                          QStringLiteral("Il file \"%1\" non è un database riconosciuto.").arg(SuiteFile(name)))
                    << c.name;
            }
        }
        EXPECT_EQ(Fingerprint(HostFile(name)), before) << c.name;
        // The folder must hold this one file and nothing else, so a journal left by the attempt
        // would fail here.
        EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList{name}) << c.name << ": side files";
    }
}

TEST_F(DatabaseTest, AMissingFileIsNotCreated)
{
    EXPECT_EQ(ErrorOf([&] { Database::OpenDatabase(SuiteFile(QStringLiteral("none.mdb"))); }),
              ErrorNumber::FileNotFound);
    EXPECT_EQ(ErrorOf([&] { Database::OpenDatabase(SuiteFile(QStringLiteral("none.mdb")), Database::OpenMode::ReadOnly); }),
              ErrorNumber::FileNotFound);
    EXPECT_TRUE(QDir(m_dir.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(DatabaseTest, AReadOnlyDatabaseRefusesEveryWrite)
{
    {
        // The writable handle is gone before the fingerprint is taken, so the later comparison
        // covers the read-only connection alone.
        auto db = NewDatabase();
        CreateListTable(*db, QStringLiteral("Table_1"));
        AddRecord(*db, QStringLiteral("Table_1"), {QStringLiteral("Desc"), QStringLiteral("uno")});
    }
    const QString before = Fingerprint(HostFile(QStringLiteral("forms.mdb")));
    auto db = Database::OpenDatabase(SuiteFile(QStringLiteral("forms.mdb")), Database::OpenMode::ReadOnly);
    EXPECT_FALSE(db->Updatable());
    auto records = db->OpenRecordset(Query(QStringLiteral("Table_1")));
    EXPECT_FALSE(records->Updatable());
    // No move is needed first: a recordset with records opens standing on the first one.
    EXPECT_EQ(records->Value(QStringLiteral("Desc")).toString(), QStringLiteral("uno"));

    struct Case
    {
        const char* name;
        std::function<void()> write;
    };
    // The order matters: the first three cases need the recordset open, and "a new field" closes
    // it before its own write, so cases that use it have to stand before that one.
    const Case cases[] = {
        {"AddNew", [&] { records->AddNew(); }},
        {"Edit", [&] { records->Edit(); }},
        {"Delete", [&] { records->Delete(); }},
        {"DeleteWhere", [&] { db->DeleteWhere(QStringLiteral("Table_1"), QStringLiteral("Table_1"), 1); }},
        {"DeleteOrphans", [&] { db->DeleteOrphans(QStringLiteral("Table_1"), QStringLiteral("Table_1")); }},
        {"a new table",
         [&] {
             TableDef table = db->CreateTableDef(QStringLiteral("x"));
             table.Append(table.CreateField(QStringLiteral("a"), dbMemo));
             db->TableDefs().Append(table);
         }},
        {"a new field",
         [&] {
             records->Close();
             db->TableDefs().Item(QStringLiteral("Table_1")).Append(Field(QStringLiteral("Field_1"), dbMemo));
         }},
        {"dropping a table", [&] { db->TableDefs().Delete(QStringLiteral("Table_1")); }},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ErrorOf(c.write), ErrorNumber::ReadOnly) << c.name;
    db->Close();
    EXPECT_EQ(Fingerprint(HostFile(QStringLiteral("forms.mdb"))), before);
}

TEST_F(DatabaseTest, ClosingTheDatabaseClosesItsRecordsets)
{
    auto db = NewDatabase();
    CreateListTable(*db, QStringLiteral("Table_1"));
    AddRecord(*db, QStringLiteral("Table_1"), {QStringLiteral("Desc"), QStringLiteral("uno")});
    auto records = db->OpenRecordset(Query(QStringLiteral("Table_1")));
    // The Field is a separate object but still reads through its recordset, so its value is lost
    // when the recordset closes.
    const Field desc = records->Fields().Item(QStringLiteral("Desc"));
    db->Close();
    EXPECT_FALSE(db->IsOpen());
    EXPECT_FALSE(records->IsOpen());
    EXPECT_EQ(ErrorOf([&] { records->MoveNext(); }), ErrorNumber::ObjectClosed);
    EXPECT_EQ(ErrorOf([&] { desc.Value(); }), ErrorNumber::ObjectClosed);
    EXPECT_EQ(ErrorOf([&] { db->TableDefs(); }), ErrorNumber::ObjectClosed);
    // A field outliving its recordset fails the same way.
    records.reset();
    EXPECT_EQ(ErrorOf([&] { desc.Value(); }), ErrorNumber::ObjectClosed);
}

// The engine's failures reach the user in Italian, naming files as the
// suite does; the engine's own words stay in the error's detail, for the log.
TEST_F(DatabaseTest, EngineFailuresAreToldInItalianWithTheEnginesWordsApart)
{
    struct Case
    {
        const char* name;
        int rc;
        const char* shown;
    };
    const Case cases[] = {
        {"locked", SQLITE_BUSY, "Il database è in uso da un altro programma. Riprovare più tardi."},
        {"malformed", SQLITE_CORRUPT, "Il database è danneggiato."},
        {"full", SQLITE_FULL, "Il disco è pieno: il database non può essere aggiornato."},
        {"input/output", SQLITE_IOERR, "Errore di input/output sul disco del database."},
        {"other", SQLITE_ERROR, "Errore del database."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            // With no connection to ask, the detail can only be SQLite's general text for the
            // code, which is what sqlite3_errstr returns.
            RaiseEngine(nullptr, c.rc, QStringLiteral("prova"));
        } catch (const platform::Error& error) {
            EXPECT_EQ(error.description(), QString::fromUtf8(c.shown));
            EXPECT_EQ(error.detail(), QString::fromUtf8(sqlite3_errstr(c.rc)));
        }
    }

    // A database whose pages were damaged after its header: found at the
    // first reading, said in words.
    ASSERT_EQ(Sqlite(HostFile(QStringLiteral("rovinato.mdb")),
                     QStringLiteral("CREATE TABLE t(x TEXT); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 "
                                    "FROM n WHERE i < 200) INSERT INTO t SELECT printf('%.100c', 'x') FROM n;")),
              QString());
    QFile file(HostFile(QStringLiteral("rovinato.mdb")));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // 200 rows of 100 characters make over 20000 bytes, so the block overwritten below, bytes 4096
    // to 8191, lies inside the file. The header at the start stays whole and the file still looks
    // like a database.
    ASSERT_GT(file.size(), 8192);
    file.seek(4096);
    file.write(QByteArray(4096, '\x5A'));
    file.close();
    // The damage may be noticed on opening or only while reading, so the block covers both and
    // either of two messages is accepted.
    try {
        auto db = Database::OpenDatabase(SuiteFile(QStringLiteral("rovinato.mdb")));
        auto records = db->OpenRecordset(Query(QStringLiteral("t")));
        while (!records->Eof())
            records->MoveNext();
        ADD_FAILURE() << "a damaged database was read";
    } catch (const platform::Error& error) {
        EXPECT_TRUE(error.description() == QStringLiteral("Il database è danneggiato.")
                    || error.description().startsWith(QStringLiteral("Il file \"") + SuiteFile(QStringLiteral("rovinato.mdb"))))
            << error.description().toStdString();
        // A slash would mean that a host path had slipped into the message in place of the suite
        // path.
        EXPECT_FALSE(error.description().contains(QLatin1Char('/'))) << error.description().toStdString();
    }
}
