// The companion database of a form: what each program creates, opens and
// deletes, the tables and columns of table and list forms checked with the
// sqlite3 program, the recordsets it keeps, and the refusals.
#include "DbFormsTestSupport.h"

#include "dbforms/classDataBase.h"
#include "dbforms/classFrxDocument.h"

#include "common/Utility.h"
#include "platform/core/UserPaths.h"
#include "platform/dao/DaoConstants.h"
#include "platform/dao/DaoError.h"
#include "tests/platform/dao/DaoTestSupport.h"
#include "tests/support/JetFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <functional>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace dbforms;
namespace dao = platform::dao;
using daotest::Fingerprint;
using daotest::Sqlite;

namespace {

// cid|name|type|notnull|default|pk of each column, as the sqlite3 program lists them.
QString TableInfo(const QString& db, const QString& table)
{
    // The table name goes into the SQL as a string literal, so a quote in it is doubled: o'k
    // becomes 'o''k'. The ifnull is needed because || with NULL gives NULL, and group_concat would
    // then drop a column without a default. As an example, Nodo|SMALLINT|0|-1|0 is a column that
    // may be null, defaults to -1 and is not in the primary key.
    return Sqlite(db, QStringLiteral("SELECT group_concat(name || '|' || type || '|' || \"notnull\" || '|' || "
                                     "ifnull(dflt_value, '') || '|' || pk, ' ; ') FROM pragma_table_info('%1')")
                          .arg(QString(table).replace(QLatin1Char('\''), QStringLiteral("''"))));
}

QString Tables(const QString& db)
{
    // The inner query sorts by rowid of sqlite_master, so the names come back in the order of
    // their entries there and not by name. Names starting with sqlite are left out, since the
    // engine keeps those for its own tables.
    return Sqlite(db, QStringLiteral("SELECT group_concat(name, ' ') FROM (SELECT name FROM sqlite_master WHERE "
                                     "type = 'table' AND name NOT LIKE 'sqlite%' ORDER BY rowid)"));
}

// For a database that has nothing to ask.
const common::Asker kNoQuestion = [](const common::Notice& question, platform::MsgButtons, const QString&) {
    // ADD_FAILURE marks the test as failed but does not leave the function, so the answer No still
    // goes back and the code under test runs on as if the user had refused.
    ADD_FAILURE() << "asked " << question.text.toStdString();
    return platform::MsgResult::No;
};

using dbformstest::Answers;

// The kind passed to the constructor decides which program the test plays, and with it what the
// database may create, write and delete. The two fixtures derived from this one change nothing but
// that kind.
class DataBaseTest : public ::testing::Test, public dbformstest::ProgramWithForms
{
protected:
    explicit DataBaseTest(Kind kind = Kind::Designer) : ProgramWithForms(kind) {}

    // A form document named so, not yet saved.
    std::shared_ptr<classFrxDocument> Form(const QString& name)
    {
        // Only the name is set and no file is written. A test that needs the form's file to exist
        // has to write or save it itself, and Finish keeps or removes the database on that ground.
        auto form = std::make_shared<classFrxDocument>();
        form->setFileName(Suite(name));
        return form;
    }

    // A chain of lists as the form designer adds them: each new list hangs
    // from the list that was last before it.
    void AddList(classDataBase& db, int n)
    {
        // The parent is read before AddTable, because afterwards Table() names the new list. With
        // the calls 1, 10, 2 the second list hangs from Table_1 and the third from Table_10.
        const QString parent = db.Table();
        const QString table = QStringLiteral("Table_%1").arg(n);
        // A failed ASSERT leaves this helper and not the test that called it, so the caller goes
        // on with a shorter chain.
        ASSERT_TRUE(db.AddTable(table));
        if (!parent.isEmpty()) {
            // The link is a column named after the parent's table. The first list finds no parent
            // and gets none.
            EXPECT_TRUE(db.AddColumn(table, parent, dao::dbLong).Empty());
        }
    }
};

// The program that shows finished forms: its databases open read-only, though an older one is
// still converted first.
class PlayerDataBaseTest : public DataBaseTest
{
protected:
    PlayerDataBaseTest() : DataBaseTest(Kind::Player) {}
};

// The program that opens existing databases for writing, but neither makes a missing one nor
// removes one at the end.
class AuthoringDataBaseTest : public DataBaseTest
{
protected:
    AuthoringDataBaseTest() : DataBaseTest(Kind::Authoring) {}
};

} // namespace

TEST_F(DataBaseTest, ANewTableFormGetsADatabaseWithItsTableThatFinishRemovesWhileTheFormIsUnsaved)
{
    auto form = Form(QStringLiteral("Clienti.frt"));
    classDataBase db;
    // No form file and no database exist at this point, so Start takes the path that creates one.
    ASSERT_TRUE(db.Start(form, kNoQuestion));
    EXPECT_EQ(db.PhotoType(), 0);
    EXPECT_EQ(db.ConnectString(), Suite(QStringLiteral("Clienti.mdb")));
    EXPECT_EQ(db.FrxDocument(), form);
    EXPECT_FALSE(db.Query()); // NewOpen runs no query
    const QString file = Host(QStringLiteral("Clienti.mdb"));
    // A new table form starts with the single column Nodo, whose default of -1 marks each record
    // that sets nothing else.
    EXPECT_EQ(TableInfo(file, QStringLiteral("Clienti")), QStringLiteral("Nodo|SMALLINT|0|-1|0"));
    // SQLite records WAL mode in the file itself, so the answer "delete" from a separate sqlite3
    // program shows that the database was not left in that mode.
    EXPECT_EQ(Sqlite(file, QStringLiteral("PRAGMA journal_mode")), QStringLiteral("delete"));
    EXPECT_EQ(db.Table(), QStringLiteral("Clienti"));

    // The form was never saved, so the database made for it goes away with it.
    db.Finish();
    EXPECT_FALSE(Exists(QStringLiteral("Clienti.mdb")));

    // Saved once, the form keeps it, even when its file is gone since.
    ASSERT_TRUE(db.Start(form, kNoQuestion));
    form->Save(false);
    // Moving the file away makes sure that Finish cannot judge by the file's presence alone: the
    // form has to remember that it was saved.
    ASSERT_TRUE(QFile::rename(Host(QStringLiteral("Clienti.frt")), Host(QStringLiteral("Altro.frt"))));
    db.Finish();
    EXPECT_TRUE(Exists(QStringLiteral("Clienti.mdb")));
}

TEST_F(DataBaseTest, ANewFormNeverReplacesADatabaseThatIsThere)
{
    // The records of a form renamed since, say.
    {
        // The inner scope lets go of the handle before the fingerprint is taken and before Start
        // meets the file.
        auto existing = dao::Database::CreateDatabase(Suite(QStringLiteral("Tabella.mdb")));
    }
    const QString before = Fingerprint(Host(QStringLiteral("Tabella.mdb")));
    classDataBase db;
    const DbResult started = db.Start(Form(QStringLiteral("Tabella.frt")), kNoQuestion);
    EXPECT_FALSE(started.done);
    EXPECT_EQ(started.notice, (common::Notice{QStringLiteral("Il database \"") + Suite(QStringLiteral("Tabella.mdb"))
                                                   + QStringLiteral("\" esiste già."),
                                               platform::MsgIcon::Exclamation}));
    // Finish is called after a failed Start as well. The form has no file, yet the database must
    // stay, because this object did not create it.
    db.Finish();
    EXPECT_EQ(Fingerprint(Host(QStringLiteral("Tabella.mdb"))), before);
}

TEST_F(DataBaseTest, TheFormsOwnDatabaseIsFinishedWithTheForm)
{
    auto form = Form(QStringLiteral("Prova.frt"));
    // Here the database object belongs to the form it is started with, and nobody calls Finish:
    // the form's end has to do it.
    ASSERT_TRUE(form->Database()->Start(form, kNoQuestion));
    EXPECT_TRUE(Exists(QStringLiteral("Prova.mdb")));
    // This drops the test's own reference. If the database held an owning reference back to its
    // form, nothing would be destroyed here and the file would stay.
    form.reset();
    EXPECT_FALSE(Exists(QStringLiteral("Prova.mdb")));
}

TEST_F(DataBaseTest, AFormFileThatExistsKeepsItsDatabaseWhateverHappensToTheFormAfterwards)
{
    // Opened from an existing form, renamed while open: nothing is deleted.
    Write(QStringLiteral("Ordini.frt"), QByteArray("x"));
    {
        auto existing = dao::Database::CreateDatabase(Suite(QStringLiteral("Ordini.mdb")));
    }
    auto form = Form(QStringLiteral("Ordini.frt"));
    classDataBase db;
    ASSERT_TRUE(db.Start(form, kNoQuestion));
    // The form's file is gone by the time of Finish, so the database is kept because the file was
    // there at Start.
    ASSERT_TRUE(QFile::rename(Host(QStringLiteral("Ordini.frt")), Host(QStringLiteral("Ordini2.frt"))));
    db.Finish();
    EXPECT_TRUE(Exists(QStringLiteral("Ordini.mdb")));

    // A new form whose file appears before the end (written by another
    // program, maybe unreadable to this one) keeps the database too.
    auto fresh = Form(QStringLiteral("Nuovo.frt"));
    ASSERT_TRUE(db.Start(fresh, kNoQuestion));
    // The file is written empty, so its mere presence, and not a readable form inside it, must be
    // enough for Finish to keep the database.
    Write(QStringLiteral("Nuovo.frt"), QByteArray());
    db.Finish();
    EXPECT_TRUE(Exists(QStringLiteral("Nuovo.mdb")));
}

TEST_F(DataBaseTest, TheTableNameComesFromTheFormFileAndAnyNameWorks)
{
    classDataBase db;
    // The table takes the part of the file name before the first dot: a.b.frt gives the table a,
    // and a name without an extension is taken whole.
    const std::pair<const char*, const char*> names[] = {
        {"Clienti.frt", "Clienti"}, {"a.b.frt", "a"}, {"senza", "senza"}};
    for (const auto& [file, table] : names) {
        db.setFrxDocument(Form(QString::fromLatin1(file)));
        // The path of the database follows from the form's file name, so the value set here must
        // not show up in the next check.
        db.setConnectString(QStringLiteral("ignored"));
        EXPECT_EQ(db.ConnectString(), common::Utility::ChangeExtension(Suite(QString::fromLatin1(file)),
                                                                       QStringLiteral("mdb")));
        // NewOpen is called directly, without Start, so the document has to be set first: both the
        // database's path and the table's name come from it.
        ASSERT_TRUE(db.NewOpen(kNoQuestion)) << file;
        EXPECT_EQ(db.Table(), QString::fromLatin1(table));
        // The forms are unsaved, so each pass removes its database again and leaves the object
        // free for the next form.
        db.Finish();
    }
    auto bare = std::make_shared<classFrxDocument>();
    bare->setFileName(QStringLiteral("Senza cartella.frt"));
    db.setFrxDocument(bare);
    EXPECT_EQ(db.PhotoType(), 0);
    bare->setFileName(Suite(QStringLiteral("LISTA.FRL")));
    // The document is handed over again after its name has changed. The kind of form depends on
    // the extension, 0 for frt and 1 for frl, and capital letters make no difference.
    db.setFrxDocument(bare);
    EXPECT_EQ(db.PhotoType(), 1);

    // Quotes, a semicolon and a keyword in the file name stay a name.
    const QString odd = QStringLiteral("o'k \"x\"; drop");
    auto form = Form(odd + QStringLiteral(".frt"));
    ASSERT_TRUE(db.Start(form, kNoQuestion));
    EXPECT_EQ(db.Table(), odd);
    // This must come before AddColumn, which opens the recordset the test then writes to. Without
    // it that recordset would be a snapshot, which takes no new records.
    setDbEditableQueries(true);
    EXPECT_TRUE(db.AddColumn(odd, QStringLiteral("Field_1"), dao::dbMemo).Empty());
    ASSERT_TRUE(db.Query());
    db.Query()->AddNew();
    db.Query()->setValue(QStringLiteral("Field_1"), QStringLiteral("riga"));
    db.Query()->Update();
    // Inside an SQL identifier a double quote is written twice, hence \"\"x\"\" for "x". The
    // record set only Field_1, so the -1 in the result is the default of Nodo.
    EXPECT_EQ(Sqlite(Host(odd + QStringLiteral(".mdb")), QStringLiteral("SELECT Nodo || ' ' || Field_1 FROM \"o'k \"\"x\"\"; drop\"")),
              QStringLiteral("-1 riga"));
}

TEST_F(DataBaseTest, AChainOfListsTheirLinksAndTheirRemoval)
{
    auto form = Form(QStringLiteral("Catalogo.frl"));
    classDataBase db;
    ASSERT_TRUE(db.Start(form, kNoQuestion));
    EXPECT_EQ(db.PhotoType(), 1);
    EXPECT_EQ(db.Table(), QString()); // a new list form has no table
    for (int n = 1; n <= 4; ++n)
        AddList(db, n);
    const QString file = Host(QStringLiteral("Catalogo.mdb"));
    EXPECT_EQ(Tables(file), QStringLiteral("Table_1 Table_2 Table_3 Table_4"));
    // Each list table has a key named after itself. Table_1 is the head of the chain, so it has no
    // link column.
    EXPECT_EQ(TableInfo(file, QStringLiteral("Table_1")),
              QStringLiteral("Table_1|INTEGER|1||1 ; Desc|TEXT|1||0 ; Nodo|SMALLINT|0|-1|0"));
    // The last column is the link to the list above: Table_4 holds Table_3, which may not be null
    // and defaults to 0.
    EXPECT_EQ(TableInfo(file, QStringLiteral("Table_4")),
              QStringLiteral("Table_4|INTEGER|1||1 ; Desc|TEXT|1||0 ; Nodo|SMALLINT|0|-1|0 ; Table_3|INTEGER|1|0|0"));
    EXPECT_EQ(db.Table(), QStringLiteral("Table_4"));
    EXPECT_EQ(db.CurrTable(), QStringLiteral("Table_4")); // AddColumn queried the main table

    EXPECT_TRUE(db.AddColumn(db.Table(), QStringLiteral("Field_5"), dao::dbMemo).Empty());
    struct Link
    {
        const char* name;
        int list;
    };
    // For a list, the link is the number of its parent, so Table_4 gives 3. For a field it is the
    // number of the list that holds it, so Field_5 gives 4. The head of the chain and names found
    // nowhere both give 0, so 0 alone does not tell them apart.
    const Link links[] = {{"Table_4", 3}, {"Table_2", 1}, {"Table_1", 0}, {"Table_9", 0}, {"Field_5", 4}, {"Field_6", 0}};
    for (const Link& link : links)
        EXPECT_EQ(db.GetLink(QString::fromLatin1(link.name)).list, link.list) << link.name;

    // A detail field moved to another list: its column is added there, the old one stays.
    EXPECT_TRUE(db.AlterLink(QStringLiteral("Field_5"), QStringLiteral("Table_2")).Empty());
    EXPECT_EQ(TableInfo(file, QStringLiteral("Table_2")),
              QStringLiteral("Table_2|INTEGER|1||1 ; Desc|TEXT|1||0 ; Nodo|SMALLINT|0|-1|0 ; Table_1|INTEGER|1|0|0 ; "
                             "Field_5|TEXT|0||0"));
    // No table has it: nothing.
    EXPECT_TRUE(db.AlterLink(QStringLiteral("Field_8"), QStringLiteral("Table_2")).Empty());

    // Removing list 3 drops its table and the key its child list kept, even
    // while recordsets of the lists are open.
    ASSERT_TRUE(db.GetQuery(QStringLiteral("Table_4")));
    // The number picks the list: 3 drops Table_3 and also the column Table_3 in its child. Table_4
    // is not linked to Table_2 instead, as its columns below show.
    EXPECT_TRUE(db.RemoveColumn(QString(), 3).Empty());
    EXPECT_EQ(Tables(file), QStringLiteral("Table_1 Table_2 Table_4"));
    EXPECT_EQ(TableInfo(file, QStringLiteral("Table_4")),
              QStringLiteral("Table_4|INTEGER|1||1 ; Desc|TEXT|1||0 ; Nodo|SMALLINT|0|-1|0 ; Field_5|TEXT|0||0"));
    // A detail field goes from every table; one that is nowhere is passed over.
    EXPECT_TRUE(db.RemoveColumn(QString(), 5).Empty());
    EXPECT_TRUE(db.RemoveColumn(QString(), 7).Empty());
    // Field_5 stood in two tables by now, in Table_4 where it was made and in Table_2 where
    // AlterLink added it. Both copies have to go.
    EXPECT_EQ(Sqlite(file, QStringLiteral("SELECT count(*) FROM pragma_table_info('Table_2') WHERE name = 'Field_5'")),
              QStringLiteral("0"));
    EXPECT_EQ(TableInfo(file, QStringLiteral("Table_4")),
              QStringLiteral("Table_4|INTEGER|1||1 ; Desc|TEXT|1||0 ; Nodo|SMALLINT|0|-1|0"));
    EXPECT_TRUE(prompts().Unexpected().isEmpty());
}

TEST_F(DataBaseTest, TheMainTableOfAListFormIsTheLastCreatedNotTheLastByName)
{
    auto form = Form(QStringLiteral("Ordine.frl"));
    classDataBase db;
    ASSERT_TRUE(db.Start(form, kNoQuestion));
    // The order of creation differs from the order of the numbers, where 10 would come last.
    // Table_2 is the main table because it was added last.
    for (int n : {1, 10, 2})
        AddList(db, n);
    EXPECT_EQ(db.Table(), QStringLiteral("Table_2"));
    // The parent's number is read whole: Table_2 hangs from Table_10, so the link is 10 and not 1.
    EXPECT_EQ(db.GetLink(QStringLiteral("Table_2")).list, 10);
    // Tables are found whatever the case of the letters, but the table found keeps the spelling it
    // was created with.
    ASSERT_TRUE(db.GetTable(QStringLiteral("table_10")));
    EXPECT_EQ(db.GetTable(QStringLiteral("table_10"))->Name(), QStringLiteral("Table_10"));
    EXPECT_FALSE(db.GetTable(QStringLiteral("Table_3")));
}

TEST_F(DataBaseTest, AddingAColumnToATableInUseClosesItsRecordsetAndTriesAgain)
{
    auto form = Form(QStringLiteral("Schede.frt"));
    classDataBase db;
    ASSERT_TRUE(db.Start(form, kNoQuestion));
    setDbEditableQueries(true);
    // ExecQuery files its recordset under the current table, so the table has to be set before the
    // query runs.
    db.setCurrTable(db.Table());
    EXPECT_TRUE(db.ExecQuery(dao::Query(db.Table())).Empty());
    const auto before = db.Query();
    ASSERT_TRUE(before);
    // A record with nothing but defaults, there to show that the data survives the closing and
    // reopening caused by the new columns.
    before->AddNew();
    before->Update();

    EXPECT_TRUE(db.AddColumn(QStringLiteral("Schede"), QStringLiteral("Field_1"), dao::dbMemo).Empty());
    EXPECT_TRUE(db.AddColumn(QStringLiteral("Schede"), QStringLiteral("Field_2"), dao::dbLongBinary).Empty());
    EXPECT_TRUE(prompts().Unexpected().isEmpty());
    // The test still holds this recordset, so it is closed on purpose and not merely released.
    // Code that keeps a recordset across AddColumn is left with a closed one and must ask for it
    // again.
    EXPECT_FALSE(before->IsOpen());
    ASSERT_TRUE(db.Query());
    EXPECT_EQ(db.Query(), db.GetQuery(QStringLiteral("schede")));
    // Nodo and the two added fields make three, so the recordset was opened again after the last
    // column went in. It still holds the one record and still accepts writes.
    EXPECT_EQ(db.Query()->Fields().Count(), 3);
    EXPECT_EQ(db.Query()->RecordCount(), 1);
    EXPECT_TRUE(db.Query()->Updatable());
    EXPECT_EQ(TableInfo(Host(QStringLiteral("Schede.mdb")), QStringLiteral("Schede")),
              QStringLiteral("Nodo|SMALLINT|0|-1|0 ; Field_1|TEXT|0||0 ; Field_2|BLOB|0||0"));

    // A column dropped while the table is in use goes the same way.
    EXPECT_TRUE(db.RemoveColumn(QStringLiteral("Schede"), 2).Empty());
    EXPECT_TRUE(db.RemoveColumn(QStringLiteral("Schede"), 9).Empty()); // missing: passed over
    EXPECT_TRUE(prompts().Unexpected().isEmpty());
    EXPECT_EQ(TableInfo(Host(QStringLiteral("Schede.mdb")), QStringLiteral("Schede")),
              QStringLiteral("Nodo|SMALLINT|0|-1|0 ; Field_1|TEXT|0||0"));
    // Dropping a column also ends with a fresh recordset, now with two fields: Nodo and Field_1.
    ASSERT_TRUE(db.Query());
    EXPECT_EQ(db.Query()->Fields().Count(), 2);
}

TEST_F(DataBaseTest, QueriesAreSnapshotsOrDynasetsAndOneIsKeptPerTable)
{
    auto form = Form(QStringLiteral("Elenco.frl"));
    classDataBase db;
    ASSERT_TRUE(db.Start(form, kNoQuestion));
    AddList(db, 1);
    AddList(db, 2);

    // The switch counts when a query runs: off gives a snapshot, on gives a dynaset. A recordset
    // that is already open keeps its type.
    setDbEditableQueries(false); // while the form is laid out
    db.setCurrTable(QStringLiteral("Table_1"));
    EXPECT_TRUE(db.ExecQuery(dao::Query(QStringLiteral("Table_1"))).Empty());
    const auto snapshot = db.Query();
    ASSERT_TRUE(snapshot);
    EXPECT_EQ(snapshot->Type(), dao::dbOpenSnapshot);
    EXPECT_TRUE(snapshot->Bof() && snapshot->Eof()); // empty: at its start and end at once

    setDbEditableQueries(true);
    db.setCurrTable(QStringLiteral("Table_2"));
    EXPECT_TRUE(db.ExecQuery(dao::Query(QStringLiteral("Table_2"))).Empty());
    const auto dynaset = db.Query();
    EXPECT_EQ(dynaset->Type(), dao::dbOpenDynaset);
    // Running a query for one table leaves the recordset kept for another as it was, the very same
    // object.
    EXPECT_EQ(db.GetQuery(QStringLiteral("Table_1")), snapshot);

    // CurrQuery changes the current table and picks up the recordset kept for it, without running
    // a query.
    db.CurrQuery(QStringLiteral("Table_1"));
    EXPECT_EQ(db.Query(), snapshot);
    EXPECT_EQ(db.CurrTable(), QStringLiteral("Table_1"));
    // For a table with no recordset kept, the name still becomes current and Query() is empty, so
    // callers have to check it before use.
    db.CurrQuery(QStringLiteral("Table_7"));
    EXPECT_FALSE(db.Query());
    EXPECT_EQ(db.CurrTable(), QStringLiteral("Table_7"));

    // Running the query of a table again replaces its recordset.
    db.setCurrTable(QStringLiteral("Table_2"));
    // The condition compares the link column Table_1 with 5, that is, the records of this list
    // that belong to record 5 of its parent.
    EXPECT_TRUE(db.ExecQuery(dao::Query(QStringLiteral("Table_2")).Equal(QStringLiteral("Table_1"), 5)).Empty());
    EXPECT_FALSE(dynaset->IsOpen());
    // The test still holds the old recordset, so its address cannot be used again and the
    // comparison really tells two objects apart.
    EXPECT_NE(db.GetQuery(QStringLiteral("Table_2")), dynaset);
}

TEST_F(DataBaseTest, AFailingQueryTellsTheEngineTextAndLeavesNoClosedRecordsetBehind)
{
    auto form = Form(QStringLiteral("Rubrica.frt"));
    classDataBase db;
    ASSERT_TRUE(db.Start(form, kNoQuestion));
    db.setCurrTable(db.Table());
    EXPECT_TRUE(db.ExecQuery(dao::Query(db.Table())).Empty());
    const auto open = db.Query();
    ASSERT_TRUE(open);

    // Field_9 does not exist. The engine's error comes back as a notice for the caller to show;
    // nothing is thrown and no message box appears.
    EXPECT_EQ(db.ExecQuery(dao::Query(db.Table()).Equal(QStringLiteral("Field_9"), 1)),
              (common::Notice{QStringLiteral("Elemento non trovato: \"Field_9\"."), platform::MsgIcon::Exclamation}));
    EXPECT_TRUE(prompts().Unexpected().isEmpty());
    // The old recordset is closed even though the new query failed. Both the current recordset and
    // the one kept for the table must then be empty, or callers would go on with a closed one.
    EXPECT_FALSE(open->IsOpen());
    EXPECT_FALSE(db.Query());
    EXPECT_FALSE(db.GetQuery(db.Table()));
}

TEST_F(DataBaseTest, ReopeningATableFormQueriesItsMainTable)
{
    auto form = Form(QStringLiteral("Schede.frt"));
    classDataBase db;
    ASSERT_TRUE(db.Start(form, kNoQuestion));
    // Unlike Finish, CloseDb leaves the file in place though the form is unsaved, so OpenDb finds
    // it again.
    db.CloseDb();
    EXPECT_FALSE(db.Connection());
    ASSERT_TRUE(db.OpenDb());
    EXPECT_EQ(db.CurrTable(), QStringLiteral("Schede"));
    // Opening an existing table form runs the query of its main table, whereas creating a new one
    // runs none.
    ASSERT_TRUE(db.Query());
    const auto first = db.Query();
    // OpenDb on a database that is already open closes the earlier recordset and ends with an open
    // one again.
    ASSERT_TRUE(db.OpenDb());
    EXPECT_FALSE(first->IsOpen());
    EXPECT_TRUE(db.Query()->IsOpen());
}

TEST_F(AuthoringDataBaseTest, NeverCreatesOrDeletesADatabase)
{
    // No database beside a form that does not exist: the message, nothing made.
    classDataBase db;
    const DbResult started = db.Start(Form(QStringLiteral("Manca.frt")), kNoQuestion);
    EXPECT_FALSE(started.done);
    EXPECT_EQ(started.notice, (common::Notice{QStringLiteral("Non è possibile trovare il database collegato al documento (")
                                                   + Suite(QStringLiteral("Manca.mdb")) + QStringLiteral(").") + QChar(10)
                                                   + QStringLiteral("Il documento non può essere aperto."),
                                               platform::MsgIcon::Critical}));
    EXPECT_FALSE(Exists(QStringLiteral("Manca.mdb")));

    // A database whose form file is missing is opened as it is and kept.
    {
        auto existing = dao::Database::CreateDatabase(Suite(QStringLiteral("Solo.mdb")));
    }
    // Compared after Finish, this shows that opening for writing and closing again does not change
    // the file by itself.
    const QString before = Fingerprint(Host(QStringLiteral("Solo.mdb")));
    ASSERT_TRUE(db.Start(Form(QStringLiteral("Solo.frt")), kNoQuestion));
    EXPECT_TRUE(db.Connection()->Updatable());
    db.Finish();
    EXPECT_EQ(Fingerprint(Host(QStringLiteral("Solo.mdb"))), before);
}

TEST_F(AuthoringDataBaseTest, ADatabaseOfAnotherKindIsOnlyReadAndWithoutTablesIsRefusedUntouched)
{
    // A file of 4096 zero bytes with the format's signature in bytes 4 to 18. That is enough to be
    // recognised and asked about, but there is nothing in it to convert.
    QByteArray jet(4096, '\0');
    jet.replace(4, 15, "Standard Jet DB");
    Write(QStringLiteral("Vecchio.mdb"), jet);
    Write(QStringLiteral("Vecchio.frt"), QByteArray("x"));
    const QString before = Fingerprint(Host(QStringLiteral("Vecchio.mdb")));
    classDataBase db;
    // The answer is Yes, so the refusal comes from the failed conversion and not from the user's
    // choice.
    Answers answers{platform::MsgResult::Yes};
    const DbResult started = db.Start(Form(QStringLiteral("Vecchio.frt")), answers.Asker());
    EXPECT_FALSE(started.done);
    EXPECT_EQ(answers.Asked().size(), 1);
    EXPECT_EQ(started.notice,
              (common::Notice{QStringLiteral("Il database \"") + platform::ShownPath(Suite(QStringLiteral("Vecchio.mdb")))
                                  + QStringLiteral("\" è danneggiato o non è leggibile: non può essere convertito."),
                              platform::MsgIcon::Exclamation}));
    db.Finish();
    EXPECT_EQ(Fingerprint(Host(QStringLiteral("Vecchio.mdb"))), before);
    EXPECT_FALSE(Exists(QStringLiteral("Vecchio.brevano.mdb")));
}

TEST_F(PlayerDataBaseTest, OpensReadOnlyAndRefusesEveryWrite)
{
    {
        // The table is built through the dao layer, named after the form and with the same Nodo
        // column a new form gets. The field goes in before the table is appended, and the scope
        // then closes the database.
        auto made = dao::Database::CreateDatabase(Suite(QStringLiteral("Mostra.mdb")));
        dao::TableDef table = made->CreateTableDef(QStringLiteral("Mostra"));
        dao::Field node = table.CreateField(QStringLiteral("Nodo"), dao::dbInteger);
        node.setDefaultValue(-1);
        table.Append(node);
        made->TableDefs().Append(table);
    }
    Write(QStringLiteral("Mostra.frt"), QByteArray("x"));
    const QString before = Fingerprint(Host(QStringLiteral("Mostra.mdb")));
    classDataBase db;
    ASSERT_TRUE(db.Start(Form(QStringLiteral("Mostra.frt")), kNoQuestion));
    EXPECT_FALSE(db.Connection()->Updatable());
    // Editable queries are switched on deliberately: the read-only connection must win, and AddNew
    // must fail all the same.
    setDbEditableQueries(true);
    db.setCurrTable(db.Table());
    EXPECT_TRUE(db.ExecQuery(dao::Query(db.Table())).Empty());
    ASSERT_TRUE(db.Query());
    EXPECT_EQ(daotest::ErrorOf([&] { db.Query()->AddNew(); }), dao::ErrorNumber::ReadOnly);

    // The same refusal takes two forms: the recordset throws an error with a number, while
    // AddColumn turns it into a notice.
    EXPECT_EQ(db.AddColumn(db.Table(), QStringLiteral("Field_1"), dao::dbMemo),
              (common::Notice{QStringLiteral("Impossibile aggiornare: il database o l'oggetto è di sola lettura."),
                              platform::MsgIcon::Exclamation}));
    db.Finish();
    EXPECT_EQ(Fingerprint(Host(QStringLiteral("Mostra.mdb"))), before);
}

namespace {

// "Schede.frt" with a database of the older desktop format beside it: the
// table form's table with two records.
QByteArray OlderSchede()
{
    using testsupport::JetColumn;
    // The two records differ in Nodo, 2 and -1, and are not in ascending order, so a conversion
    // that sorted them or replaced the values by the default would show.
    return testsupport::JetDatabase({{QStringLiteral("Schede"),
                                      {{QStringLiteral("Nodo"), JetColumn::Integer},
                                       {QStringLiteral("Field_1"), JetColumn::Text}},
                                      {{2, QStringLiteral("Prima")}, {-1, QStringLiteral("Seconda")}}}});
}

QString ConversionQuestion()
{
    // The file names are written out, so this text fits a Schede.mdb in a folder that can be
    // written. For a folder that cannot, the question ends differently.
    return QStringLiteral("Il database Schede.mdb è un database di Microsoft Access, che Brevano non apre "
                          "direttamente.\nConvertirlo in un database di Brevano? Il file originale resta com'è; i dati "
                          "convertiti vanno in Schede.brevano.mdb, nella stessa cartella.");
}

} // namespace

TEST_F(DataBaseTest, AnOlderDatabaseIsConvertedOnceAfterAskingAndTheFormOpensOverIt)
{
    Write(QStringLiteral("Schede.frt"), QByteArray("x"));
    Write(QStringLiteral("Schede.mdb"), OlderSchede());
    const QString before = Fingerprint(Host(QStringLiteral("Schede.mdb")));
    {
        Answers answers{platform::MsgResult::Yes};
        classDataBase db;
        // The form is given as Schede.frt, but from here on the database in use is the converted
        // copy, as the connect string shows.
        ASSERT_TRUE(db.Start(Form(QStringLiteral("Schede.frt")), answers.Asker()));
        EXPECT_EQ(answers.Asked(), QStringList{ConversionQuestion()});
        ASSERT_EQ(answers.Questions().size(), 1u);
        EXPECT_EQ(answers.Questions()[0].first.icon, platform::MsgIcon::Question);
        EXPECT_EQ(answers.Questions()[0].second, platform::MsgButtons::YesNo);
        EXPECT_EQ(db.ConnectString(), Suite(QStringLiteral("Schede.brevano.mdb")));
        EXPECT_EQ(db.Table(), QStringLiteral("Schede"));
        EXPECT_TRUE(db.Connection()->Updatable());
        db.Finish();
    }
    EXPECT_EQ(Fingerprint(Host(QStringLiteral("Schede.mdb"))), before);
    EXPECT_EQ(Sqlite(Host(QStringLiteral("Schede.brevano.mdb")), QStringLiteral("SELECT group_concat(Nodo || ':' || Field_1, ' ') FROM Schede")),
              QStringLiteral("2:Prima -1:Seconda"));

    // Opened again, the converted database serves without a question.
    classDataBase db;
    // A new object with no memory of the first run: the converted file beside the original is what
    // spares the question.
    ASSERT_TRUE(db.Start(Form(QStringLiteral("Schede.frt")), kNoQuestion));
    EXPECT_EQ(db.ConnectString(), Suite(QStringLiteral("Schede.brevano.mdb")));
    db.Finish();
}

TEST_F(DataBaseTest, AnOlderDatabaseNotConvertedOrDamagedOpensNothingAndLeavesNothing)
{
    Write(QStringLiteral("Schede.frt"), QByteArray("x"));
    Write(QStringLiteral("Schede.mdb"), OlderSchede());
    {
        Answers answers{platform::MsgResult::No};
        classDataBase db;
        const DbResult started = db.Start(Form(QStringLiteral("Schede.frt")), answers.Asker());
        EXPECT_FALSE(started.done);
        EXPECT_TRUE(started.notice.Empty()); // the user's own choice: nothing to tell
        EXPECT_EQ(answers.Asked(), QStringList{ConversionQuestion()});
        db.Finish();
    }
    EXPECT_FALSE(Exists(QStringLiteral("Schede.brevano.mdb")));

    // The first 2048 bytes stay intact, so the file is still recognised and the question asked.
    // The filler after them makes the conversion itself fail.
    Write(QStringLiteral("Schede.mdb"), OlderSchede().left(2048) + QByteArray(4096, '\x7f'));
    Answers answers{platform::MsgResult::Yes};
    classDataBase db;
    const DbResult started = db.Start(Form(QStringLiteral("Schede.frt")), answers.Asker());
    EXPECT_FALSE(started.done);
    EXPECT_EQ(answers.Asked(), QStringList{ConversionQuestion()});
    EXPECT_EQ(started.notice.text, QStringLiteral("Il database \"") + platform::ShownPath(Suite(QStringLiteral("Schede.mdb")))
                                       + QStringLiteral("\" è danneggiato o non è leggibile: non può essere convertito."));
    db.Finish();
    // A conversion that fails midway must leave no file behind, or the next Start would open it
    // without asking.
    EXPECT_FALSE(Exists(QStringLiteral("Schede.brevano.mdb")));
}

TEST_F(PlayerDataBaseTest, ConvertsAnOlderDatabaseAndOpensTheConvertedOneReadOnly)
{
    Write(QStringLiteral("Schede.frt"), QByteArray("x"));
    Write(QStringLiteral("Schede.mdb"), OlderSchede());
    Answers answers{platform::MsgResult::Yes};
    classDataBase db;
    ASSERT_TRUE(db.Start(Form(QStringLiteral("Schede.frt")), answers.Asker()));
    EXPECT_EQ(answers.Asked(), QStringList{ConversionQuestion()});
    EXPECT_EQ(db.ConnectString(), Suite(QStringLiteral("Schede.brevano.mdb")));
    // The conversion writes a new file even in this program, but the converted database is then
    // opened read-only like any other.
    EXPECT_FALSE(db.Connection()->Updatable());
    db.setCurrTable(db.Table());
    EXPECT_TRUE(db.ExecQuery(dao::Query(db.Table())).Empty());
    ASSERT_TRUE(db.Query());
    EXPECT_EQ(db.Query()->RecordCount(), 2);
    db.Finish();
}

namespace {

// Runs the check as a user who cannot write where the folder's rights say so.
// The superuser writes anywhere: it runs the check in a child process in a
// user namespace of its own, where the folders belong to a stranger. The
// check returns what went wrong, empty when nothing did. False when the
// machine gives no such namespace, or the stranger cannot read the file to
// read (a folder above the test's own is closed to strangers).
bool AsAnOrdinaryUser(const QString& toRead, const std::function<QString()>& check, QString* failure)
{
    // An ordinary user needs no child process: the check runs right here and its text goes back
    // unchanged.
    if (::geteuid() != 0) {
        *failure = check();
        return true;
    }
    // The child works on a copy of the memory, so nothing it sets reaches the parent except files
    // and the exit status. It is needed because a process cannot go back to its old user
    // namespace, and because unshare refuses CLONE_NEWUSER to a process with several threads.
    const pid_t child = ::fork();
    if (child == 0) {
        // In the new namespace the process loses the superuser's power to pass over the rights of
        // files outside it, so the folder's mode counts. Status 77 means the check could not run,
        // apart from 0 for success and 1 for failure.
        if (::unshare(CLONE_NEWUSER) != 0 || !QFileInfo(toRead).isReadable())
            ::_exit(77);
        const QString what = check();
        // The text itself cannot reach the parent, so it is printed here. The child then leaves by
        // _exit, which skips exit handlers and static destructors that belong to the parent's test
        // run.
        if (!what.isEmpty())
            fprintf(stderr, "%s\n", qPrintable(what));
        ::_exit(what.isEmpty() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // Status 77 returns false and leaves failure untouched. Any other end but a plain 0, a crash
    // by signal included, counts as a failed check.
    if (WIFEXITED(status) && WEXITSTATUS(status) == 77)
        return false;
    *failure = WIFEXITED(status) && WEXITSTATUS(status) == 0 ? QString() : QStringLiteral("the check failed in the child");
    return true;
}

} // namespace

// An original on a disc: the converted database goes to the user's cache,
// under a name of its own, and serves the next time without a question.
TEST_F(PlayerDataBaseTest, AnOlderDatabaseInAFolderThatCannotBeWrittenIsConvertedIntoTheUsersCache)
{
    ASSERT_TRUE(QDir(Host(QString())).mkdir(QStringLiteral("disco")));
    ASSERT_TRUE(QDir(Host(QString())).mkdir(QStringLiteral("cache")));
    Write(QStringLiteral("disco/Schede.frt"), QByteArray("x"));
    Write(QStringLiteral("disco/Schede.mdb"), OlderSchede());
    const QString before = Fingerprint(Host(QStringLiteral("disco/Schede.mdb")));
    // Read, write and enter for the owner, read and enter for everyone else: 0755. The cache gets
    // write for all, 0777, and disco loses the owner's write, 0555.
    const auto all = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup
                     | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther;
    QFile::setPermissions(Host(QString()), all);
    QFile::setPermissions(Host(QStringLiteral("cache")), all | QFileDevice::WriteGroup | QFileDevice::WriteOther);
    QFile::setPermissions(Host(QStringLiteral("disco")), all & ~QFileDevice::WriteOwner);
    // A variable that is not set gives a null array, one set to nothing an empty one. The
    // restoring code below needs the difference.
    const QByteArray oldCache = qgetenv("XDG_CACHE_HOME");
    // Set before the check runs, so that a forked child inherits it and the converted file lands
    // in the test's own folder.
    qputenv("XDG_CACHE_HOME", Host(QStringLiteral("cache")).toUtf8());

    QString failure;
    // The check reports by returned text and not by EXPECT, because failures recorded in a child
    // process would be lost to the parent.
    const bool ran = AsAnOrdinaryUser(
        Host(QStringLiteral("disco/Schede.mdb")),
        [&]() -> QString {
            QString first;
            // The first pass asks and converts. The second starts with a new object and must find
            // the converted file, ask nothing and arrive at the same path.
            for (int time = 0; time < 2; ++time) {
                Answers answers{platform::MsgResult::Yes};
                classDataBase db;
                if (!db.Start(Form(QStringLiteral("disco/Schede.frt")), answers.Asker()))
                    return QStringLiteral("not opened");
                const QStringList question{QStringLiteral(
                    "Il database Schede.mdb è un database di Microsoft Access, che Brevano non apre direttamente.\n"
                    "Convertirlo in un database di Brevano? Il file originale resta com'è; la sua cartella non si può "
                    "scrivere, perciò i dati convertiti vanno tra i dati di Brevano del tuo utente.")};
                if (answers.Asked() != (time == 0 ? question : QStringList()))
                    return QStringLiteral("asked: ") + answers.Asked().join(QLatin1Char('|'));
                const QString at = db.ConnectString();
                // The part of the name after "Schede-" is left open, but it has to be the same in
                // both passes, or the second would not find what the first converted.
                if (!at.startsWith(Suite(QStringLiteral("cache/brevano/converted/Schede-")))
                    || !at.endsWith(QStringLiteral(".brevano.mdb")) || (time == 1 && at != first))
                    return QStringLiteral("converted into ") + at;
                first = at;
                db.setCurrTable(db.Table());
                if (!db.ExecQuery(dao::Query(db.Table())).Empty() || !db.Query() || db.Query()->RecordCount() != 2)
                    return QStringLiteral("records not there");
                db.Finish();
            }
            return QString();
        },
        &failure);
    // Rights and environment are put back before the skip and the checks, since GTEST_SKIP leaves
    // the test at once and would pass over anything after it.
    QFile::setPermissions(Host(QStringLiteral("disco")), all);
    if (oldCache.isNull())
        qunsetenv("XDG_CACHE_HOME");
    else
        qputenv("XDG_CACHE_HOME", oldCache);
    if (!ran)
        GTEST_SKIP() << "no user namespace for the superuser to run as a stranger, or a folder above the test's closed to one";
    EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
    // Checked in the test's own process, on the files the check left: nothing was written beside
    // the original, and the original is unchanged.
    EXPECT_FALSE(Exists(QStringLiteral("disco/Schede.brevano.mdb")));
    EXPECT_EQ(Fingerprint(Host(QStringLiteral("disco/Schede.mdb"))), before);
}
