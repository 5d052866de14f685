// A dynaset's reads of records while this program and others write: the read
// transaction they share is given back in time, and the prepared read
// follows changes of the table.
#include "DaoTestSupport.h"

#include "platform/dao/DaoError.h"
#include "platform/dao/Query.h"
#include "platform/dao/Recordset.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>

using namespace platform::dao;
using namespace daotest;

namespace {

class RecordReadTest : public ListTableTest
{
protected:
    std::shared_ptr<Recordset> Open(Database& db) { return db.OpenRecordset(Query(QStringLiteral("Table_1"))); }
    static QString Desc(Recordset& records) { return records.Value(QStringLiteral("Desc")).toString(); }
    // The sqlite3 program, which does not wait for a lock: a write fails at
    // once while this program holds the file.
    QString Outside(const QString& command) { return Sqlite(HostFile(QStringLiteral("forms.mdb")), command); }
    static void TurnEventLoop() { QCoreApplication::sendPostedEvents(); }
};

} // namespace

TEST_F(RecordReadTest, ReadLockGivenBackAtTheNextTurnOnCloseAndBeforeWrites)
{
    auto records = Open(*m_db);
    EXPECT_EQ(Desc(*records), QStringLiteral("A"));
    EXPECT_TRUE(m_db->HoldsRead());
    TurnEventLoop();
    EXPECT_FALSE(m_db->HoldsRead());
    EXPECT_EQ(Outside(QStringLiteral("UPDATE Table_1 SET Desc = 'B2' WHERE Table_1 = 2")), QString());
    records->MoveNext();
    EXPECT_EQ(Desc(*records), QStringLiteral("B2")) << "a dynaset sees what others wrote";

    // Closing the recordset, or the database, gives it back at once.
    records->MoveNext();
    EXPECT_EQ(Desc(*records), QStringLiteral("C"));
    records->Close();
    EXPECT_FALSE(m_db->HoldsRead());
    EXPECT_EQ(Outside(QStringLiteral("UPDATE Table_1 SET Desc = 'C2' WHERE Table_1 = 3")), QString());
    records = Open(*m_db);
    EXPECT_EQ(Desc(*records), QStringLiteral("A"));
    m_db->Close();
    EXPECT_EQ(Outside(QStringLiteral("UPDATE Table_1 SET Desc = 'A2' WHERE Table_1 = 1")), QString());
}

TEST_F(RecordReadTest, WritesOfTheProgramEndTheHeldRead)
{
    auto records = Open(*m_db);
    EXPECT_EQ(Desc(*records), QStringLiteral("A"));

    // Another connection of the program writes without waiting for the read.
    auto other = Database::OpenDatabase(SuiteFile(QStringLiteral("forms.mdb")));
    EXPECT_EQ(other->DeleteWhere(QStringLiteral("Table_1"), QStringLiteral("Desc"), QStringLiteral("B")), 1);
    EXPECT_FALSE(m_db->HoldsRead());
    records->MoveNext();
    EXPECT_EQ(ErrorOf([&] { Desc(*records); }), ErrorNumber::RecordDeleted);

    // A write of the recordset itself is durable when Update returns, and
    // leaves the file free.
    records->MoveNext();
    records->Edit();
    records->setValue(QStringLiteral("Desc"), QStringLiteral("Cc"));
    records->Update();
    EXPECT_EQ(Outside(QStringLiteral("SELECT group_concat(Desc, ',') FROM Table_1")), QStringLiteral("A,Cc"));
    EXPECT_EQ(Outside(QStringLiteral("UPDATE Table_1 SET Nodo = 4")), QString());
    EXPECT_EQ(records->Value(QStringLiteral("Nodo")).toInt(), 4);
}

TEST_F(RecordReadTest, PreparedReadFollowsChangesOfTheTable)
{
    auto records = Open(*m_db);
    EXPECT_EQ(Desc(*records), QStringLiteral("A"));
    TurnEventLoop();
    ASSERT_EQ(Outside(QStringLiteral("ALTER TABLE Table_1 ADD COLUMN Extra TEXT DEFAULT 'x'; "
                                     "UPDATE Table_1 SET Desc = 'B2', Nodo = 7 WHERE Table_1 = 2")),
              QString());
    records->MoveNext();
    EXPECT_EQ(Desc(*records), QStringLiteral("B2"));
    EXPECT_EQ(records->Value(QStringLiteral("Nodo")).toInt(), 7);
    EXPECT_EQ(records->Fields().Count(), 3) << "the fields stay those of the opening";

    // A column it reads taken away: the read fails (the name is never read as
    // a text), and nothing stays locked.
    TurnEventLoop();
    ASSERT_EQ(Outside(QStringLiteral("ALTER TABLE Table_1 DROP COLUMN Nodo")), QString());
    records->MoveNext();
    EXPECT_NE(ErrorOf([&] { Desc(*records); }), 0);
    TurnEventLoop();
    ASSERT_EQ(Outside(QStringLiteral("ALTER TABLE Table_1 ADD COLUMN Nodo SMALLINT DEFAULT 5")), QString());
    EXPECT_EQ(Desc(*records), QStringLiteral("C"));
    EXPECT_EQ(records->Value(QStringLiteral("Nodo")).toInt(), 5);
}

// Another program writing while this one reads on, its event loop never
// turning: the writer waits about one hold, far less than its own patience.
TEST_F(RecordReadTest, AnotherProgramWritesWhileRecordsAreRead)
{
    for (const auto mode : {Database::OpenMode::ReadWrite, Database::OpenMode::ReadOnly}) {
        SCOPED_TRACE(mode == Database::OpenMode::ReadOnly ? "read-only" : "read-write");
        m_db->Close();
        ASSERT_EQ(Outside(QStringLiteral("UPDATE Table_1 SET Desc = 'A' WHERE Table_1 = 1")), QString());
        m_db = Database::OpenDatabase(SuiteFile(QStringLiteral("forms.mdb")), mode);
        auto records = Open(*m_db);
        EXPECT_EQ(Desc(*records), QStringLiteral("A"));

        QProcess writer;
        writer.start(QStringLiteral("sqlite3"),
                     {QStringLiteral("-batch"), QStringLiteral("-cmd"), QStringLiteral(".timeout 4000"),
                      HostFile(QStringLiteral("forms.mdb")),
                      QStringLiteral("UPDATE Table_1 SET Desc = 'nuovo' WHERE Table_1 = 1")});
        ASSERT_TRUE(writer.waitForStarted(5000));
        QElapsedTimer timer;
        timer.start();
        QString seen;
        int errors = 0;
        while (seen != QStringLiteral("nuovo") && timer.elapsed() < 8000) {
            records->MoveFirst();
            try {
                seen = Desc(*records);
            } catch (const platform::Error&) {
                ++errors;
            }
        }
        Database::ReleaseReads();
        ASSERT_TRUE(writer.waitForFinished(10000));
        EXPECT_EQ(writer.exitCode(), 0) << writer.readAllStandardError().toStdString();
        EXPECT_EQ(seen, QStringLiteral("nuovo"));
        EXPECT_EQ(errors, 0) << "a read waits while the other program commits";
    }
}

// Inside the held read a dynaset walks on through the records instead of
// searching each: whatever order the records are visited in (the next, a few
// ahead, far ahead, back, across the gaps a query and deleted records leave),
// each read gives that record, as a snapshot of the same query does.
TEST_F(RecordReadTest, RecordsReadInAnyOrderAsASnapshotHasThem)
{
    m_db->Close();
    ASSERT_EQ(Outside(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 4 UNION ALL SELECT i + 1 FROM n WHERE i < 120) "
                                     "INSERT INTO Table_1 (Table_1, Desc, Nodo) SELECT i, 'R' || i, i % 3 FROM n; "
                                     "DELETE FROM Table_1 WHERE Table_1 BETWEEN 30 AND 75")),
              QString());
    m_db = Database::OpenDatabase(SuiteFile(QStringLiteral("forms.mdb")));
    for (const Query& query : {Query(QStringLiteral("Table_1")), Query(QStringLiteral("Table_1")).Equal(
                                                                      QStringLiteral("Nodo"), 1)}) {
        SCOPED_TRACE(query.Conditions().empty() ? "every record" : "every third record");
        auto copy = m_db->OpenRecordset(query, dbOpenSnapshot);
        const QStringList expected = ColumnValues(*copy, QStringLiteral("Desc"));
        copy->Close();
        ASSERT_GT(expected.size(), 20);
        auto records = m_db->OpenRecordset(query);
        const int last = int(expected.size()) - 1;
        std::vector<int> order;
        for (int i = 0; i <= last; ++i)
            order.push_back(i);
        for (const int i : {last, 0, 5, 3, 4, 4, 21, last - 1, 1, last, 2})
            order.push_back(i);
        for (const int position : order) {
            records->setAbsolutePosition(position);
            EXPECT_EQ(Desc(*records), expected[position]) << "at " << position;
        }
        EXPECT_TRUE(m_db->HoldsRead());
        records->Close();
        EXPECT_EQ(Outside(QStringLiteral("UPDATE Table_1 SET Desc = 'X' WHERE Table_1 = 1")), QString())
            << "nothing stays locked";
    }
}
