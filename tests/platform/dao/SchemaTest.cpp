/*
 * Checks the way from field definitions to SQLite tables and back. Tables are built, changed and
 * dropped through TableDefs, and the result is read from both sides: as the sqlite3 program sees
 * the file, through Sqlite and TableInfo, and as the library describes it, through Describe and
 * TableNames. One test goes the other way and reads a table that sqlite3 made. The remaining ones
 * cover awkward names, tables held by open recordsets, and definitions that must be refused
 * without leaving a trace.
 */
#include "DaoTestSupport.h"

#include "platform/dao/DaoError.h"
#include "platform/dao/Query.h"
#include "platform/dao/Recordset.h"

using namespace platform::dao;
using namespace daotest;

namespace {

class SchemaTest : public DaoTest
{
protected:
    QString Db() const { return HostFile(QStringLiteral("forms.mdb")); }
    // cid|name|type|notnull|default|pk per column, as the sqlite3 program lists them.
    QString TableInfo(const QString& table) const
    {
        // The name goes into a quoted SQL text, so a caller must double any apostrophe in it.
        // "notnull" needs its quotes because it is also an SQLite keyword. Without ifnull, a
        // column that has no default would make its whole line Null, and group_concat would leave
        // that column out.
        return Sqlite(Db(), QStringLiteral("SELECT group_concat(name || '|' || type || '|' || \"notnull\" || '|' || "
                                           "ifnull(dflt_value, '') || '|' || pk, ' ; ') FROM pragma_table_info('%1')")
                                .arg(table));
    }
};

// Puts all the properties of a field on one line, so that a failed comparison shows the whole
// field. Flags are printed as 0 or 1, and "none" keeps a missing default apart from one that is an
// empty text.
QString Describe(const Field& field)
{
    return QStringLiteral("%1 type %2 attr %3 req %4 zero %5 default %6")
        .arg(field.Name())
        .arg(field.Type())
        .arg(field.Attributes())
        .arg(field.Required())
        .arg(field.AllowZeroLength())
        .arg(field.DefaultValue().isValid() ? field.DefaultValue().toString() : QStringLiteral("none"));
}

// Keeps the order in which TableDefs gives the tables, since the tests compare order as well as
// names.
QStringList TableNames(Database& db)
{
    QStringList names;
    for (const TableDef& table : db.TableDefs())
        names << table.Name();
    return names;
}

} // namespace

// A table form: "Nodo" (16-bit, default -1, not required), text fields as
// Memo columns that allow "", an image field as a long binary column.
TEST_F(SchemaTest, ATableFormHasItsNodeColumnAndItsFieldColumns)
{
    auto db = NewDatabase();
    CreateTableForm(*db, QStringLiteral("Tabella"));
    // The words IF NOT EXISTS are added by the sqlite3 program when its .schema command prints a
    // quoted table name. The text kept in sqlite_master, which the next test reads, does not have
    // them.
    EXPECT_EQ(Sqlite(Db(), QStringLiteral(".schema")),
              QStringLiteral("CREATE TABLE IF NOT EXISTS \"Tabella\" (\"Nodo\" SMALLINT DEFAULT -1, \"Field_1\" TEXT, "
                             "\"Field_2\" BLOB, \"Field_3\" TEXT);"));
    // Read "Nodo|SMALLINT|0|-1|0" as: may be Null, default -1, not part of the key.
    EXPECT_EQ(TableInfo(QStringLiteral("Tabella")),
              QStringLiteral("Nodo|SMALLINT|0|-1|0 ; Field_1|TEXT|0||0 ; Field_2|BLOB|0||0 ; Field_3|TEXT|0||0"));

    // Tables are found by name without regard to case. The definition is read back from the
    // database here, so the types 3, 12 and 11 are derived from SMALLINT, TEXT and BLOB.
    const TableDef table = db->TableDefs().Item(QStringLiteral("tabella"));
    QStringList fields;
    for (const Field& field : table.Fields())
        fields << Describe(field);
    EXPECT_EQ(fields, (QStringList{QStringLiteral("Nodo type 3 attr 0 req 0 zero 1 default -1"),
                                   QStringLiteral("Field_1 type 12 attr 0 req 0 zero 1 default none"),
                                   QStringLiteral("Field_2 type 11 attr 0 req 0 zero 1 default none"),
                                   QStringLiteral("Field_3 type 12 attr 0 req 0 zero 1 default none")}));
}

// A list form: Table_1 to Table_4, each with its own auto-increment key,
// "Desc" (required, never ""), "Nodo", and from the second on the key of the
// list above it (required; added to the table, so with a default of 0).
TEST_F(SchemaTest, AChainOfListsCarriesTheKeysOfTheListsAbove)
{
    auto db = NewDatabase();
    CreateListTable(*db, QStringLiteral("Table_1"));
    // Each list names the one before it as its parent, so Table_4 gets a column "Table_3" and so
    // on. Table_1 has no parent and no such column.
    for (int n = 2; n <= 4; ++n)
        CreateListTable(*db, QStringLiteral("Table_%1").arg(n), QStringLiteral("Table_%1").arg(n - 1));

    // The parent's key stands last because it is added to a finished table. SQLite refuses to add
    // a NOT NULL column unless it has a default other than Null, which is what the 0 is for.
    EXPECT_EQ(Sqlite(Db(), QStringLiteral("SELECT sql FROM sqlite_master WHERE name = 'Table_3'")),
              QStringLiteral("CREATE TABLE \"Table_3\" (\"Table_3\" INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, "
                             "\"Desc\" TEXT NOT NULL CHECK(length(\"Desc\")>0), \"Nodo\" SMALLINT DEFAULT -1, "
                             "\"Table_2\" INTEGER NOT NULL DEFAULT 0)"));
    EXPECT_EQ(TableInfo(QStringLiteral("Table_1")),
              QStringLiteral("Table_1|INTEGER|1||1 ; Desc|TEXT|1||0 ; Nodo|SMALLINT|0|-1|0"));
    EXPECT_EQ(TableInfo(QStringLiteral("Table_4")),
              QStringLiteral("Table_4|INTEGER|1||1 ; Desc|TEXT|1||0 ; Nodo|SMALLINT|0|-1|0 ; Table_3|INTEGER|1|0|0"));
    // The engine's own table is there, but never among the table definitions.
    EXPECT_EQ(Sqlite(Db(), QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = 'sqlite_sequence'")),
              QStringLiteral("1"));
    EXPECT_EQ(TableNames(*db), (QStringList{QStringLiteral("Table_1"), QStringLiteral("Table_2"),
                                            QStringLiteral("Table_3"), QStringLiteral("Table_4")}));

    QStringList fields;
    // Item counts from 0, so 3 is the fourth table.
    for (const Field& field : db->TableDefs().Item(3).Fields())
        fields << Describe(field);
    // Attribute 16 marks the auto-increment key. "zero 0" on "Desc" goes with its length check,
    // while the parent's key is required but has its default of 0.
    EXPECT_EQ(fields, (QStringList{QStringLiteral("Table_4 type 4 attr 16 req 1 zero 1 default none"),
                                   QStringLiteral("Desc type 12 attr 0 req 1 zero 0 default none"),
                                   QStringLiteral("Nodo type 3 attr 0 req 0 zero 1 default -1"),
                                   QStringLiteral("Table_3 type 4 attr 0 req 1 zero 1 default 0")}));

    // Dropping list 3: its table goes, and the list below loses its key column.
    db->TableDefs().Delete(QStringLiteral("Table_3"));
    // The parent's key is a plain column without a foreign key, so dropping Table_3 leaves it
    // standing in Table_4. It has to be deleted in a step of its own, which would fail with
    // NotFound if the column had gone with the table.
    db->TableDefs().Item(QStringLiteral("Table_4")).Delete(QStringLiteral("Table_3"));
    // SQLite creates sqlite_sequence together with the first AUTOINCREMENT table, hence its second
    // place. It stays when a list is dropped.
    EXPECT_EQ(Sqlite(Db(), QStringLiteral("SELECT group_concat(name, ',') FROM sqlite_master WHERE type = 'table'")),
              QStringLiteral("Table_1,sqlite_sequence,Table_2,Table_4"));
    EXPECT_EQ(TableInfo(QStringLiteral("Table_4")),
              QStringLiteral("Table_4|INTEGER|1||1 ; Desc|TEXT|1||0 ; Nodo|SMALLINT|0|-1|0"));
}

TEST_F(SchemaTest, TablesComeInTheOrderTheyWereCreated)
{
    auto db = NewDatabase();
    // The names are deliberately out of alphabetical order: a sorted list would start with "Alfa".
    for (const char* name : {"Zeta", "Alfa", "Mezzo"})
        CreateTableForm(*db, QString::fromLatin1(name));
    EXPECT_EQ(TableNames(*db), (QStringList{QStringLiteral("Zeta"), QStringLiteral("Alfa"), QStringLiteral("Mezzo")}));
    // A column added later does not move its table.
    db->TableDefs().Item(QStringLiteral("Zeta")).Append(Field(QStringLiteral("Field_9"), dbMemo));
    // A new table goes to the end and does not take the place of a dropped one: after "Alfa" is
    // gone, "Beta" follows "Mezzo".
    db->TableDefs().Delete(QStringLiteral("Alfa"));
    CreateTableForm(*db, QStringLiteral("Beta"));
    EXPECT_EQ(TableNames(*db), (QStringList{QStringLiteral("Zeta"), QStringLiteral("Mezzo"), QStringLiteral("Beta")}));
    EXPECT_EQ(db->TableDefs().Item(db->TableDefs().Count() - 1).Name(), QStringLiteral("Beta"));
}

// Tables made by another program read with the types their declarations give.
TEST_F(SchemaTest, FieldsOfTablesMadeElsewhere)
{
    // The file is made by sqlite3 before the library opens it. A CREATE that works prints nothing,
    // so any output is an error text, and without the table the rest of the test would mean
    // nothing.
    ASSERT_EQ(Sqlite(Db(), QStringLiteral("CREATE TABLE k (id INTEGER PRIMARY KEY AUTOINCREMENT, a SMALLINT DEFAULT 7, "
                                          "b INTEGER NOT NULL, c TEXT NOT NULL CHECK(length(\"c\")>0), d BLOB, "
                                          "e VARCHAR(20) DEFAULT 'l''a', f REAL, g, h BIGINT)")),
              QString());
    // SuiteFile gives the path the library opens, HostFile the one handed to the sqlite3 program;
    // here both lead to the same database.
    auto db = Database::OpenDatabase(SuiteFile(QStringLiteral("forms.mdb")));
    QStringList fields;
    for (const Field& field : db->TableDefs().Item(QStringLiteral("k")).Fields())
        fields << Describe(field);
    // The key is reported as required although its declaration has no NOT NULL. The length check
    // on "c" is recognised and gives "zero 0", and the SQL default 'l''a' comes back unquoted as
    // l'a. A column without a type, "g", reads like a BLOB, and BIGINT reads like INTEGER.
    EXPECT_EQ(fields, (QStringList{QStringLiteral("id type 4 attr 16 req 1 zero 1 default none"),
                                   QStringLiteral("a type 3 attr 0 req 0 zero 1 default 7"),
                                   QStringLiteral("b type 4 attr 0 req 1 zero 1 default none"),
                                   QStringLiteral("c type 12 attr 0 req 1 zero 0 default none"),
                                   QStringLiteral("d type 11 attr 0 req 0 zero 1 default none"),
                                   QStringLiteral("e type 12 attr 0 req 0 zero 1 default l'a"),
                                   QStringLiteral("f type 7 attr 0 req 0 zero 1 default none"),
                                   QStringLiteral("g type 11 attr 0 req 0 zero 1 default none"),
                                   QStringLiteral("h type 4 attr 0 req 0 zero 1 default none")}));
}

// A table form's table is named after its file, which may hold anything; and
// so may a list's key named like its table.
TEST_F(SchemaTest, AnyTableNameWorks)
{
    // The apostrophe would end an SQL text and the double quote an SQL identifier, and the
    // semicolon would then start a new statement. Any place that puts the name into SQL without
    // quoting it properly fails in this test.
    const QString hostile = QStringLiteral("o'k \"x\"; drop");
    auto db = NewDatabase();
    CreateTableForm(*db, QStringLiteral("Altra"));
    CreateListTable(*db, hostile);
    // The awkward name now serves as a column name too, as the parent's key in Table_1.
    CreateListTable(*db, QStringLiteral("Table_1"), hostile);
    AddRecord(*db, hostile, {QStringLiteral("Desc"), QStringLiteral("uno"), QStringLiteral("Nodo"), 4});
    // No "Nodo" is given, so this row keeps the default of -1 and is the only one the query below
    // finds; "uno" has 4.
    AddRecord(*db, hostile, {QStringLiteral("Desc"), QStringLiteral("due")});
    AddRecord(*db, QStringLiteral("Table_1"), {QStringLiteral("Desc"), QStringLiteral("figlio"), hostile, 1});

    auto records = db->OpenRecordset(Query(hostile).Equal(QStringLiteral("Nodo"), -1));
    EXPECT_EQ(ColumnValues(*records, QStringLiteral("Desc")), QStringList{QStringLiteral("due")});
    EXPECT_EQ(records->Value(hostile).toInt(), 2);
    // Must come before the changes to the table further down: an open recordset would make Append
    // and Delete fail with TableInUse.
    records->Close();
    // Matches "uno" without regard to case and returns the number of rows deleted.
    EXPECT_EQ(db->DeleteWhere(hostile, QStringLiteral("Desc"), QStringLiteral("UNO")), 1);
    // "figlio" points to key 1, which was the row "uno". With that row gone it is the one orphan.
    EXPECT_EQ(db->DeleteOrphans(QStringLiteral("Table_1"), hostile), 1);

    TableDef table = db->TableDefs().Item(hostile);
    table.Append(Field(QStringLiteral("a\"b"), dbMemo));
    table.Delete(QStringLiteral("Nodo"));
    // TableInfo does not quote for its caller, so the apostrophe is doubled here. The result holds
    // it once.
    EXPECT_EQ(TableInfo(QStringLiteral("o''k \"x\"; drop")),
              QStringLiteral("o'k \"x\"; drop|INTEGER|1||1 ; Desc|TEXT|1||0 ; a\"b|TEXT|0||0"));
    // The parent's key column goes first, then the parent's table, and "Altra" and Table_1 must be
    // left unharmed.
    db->TableDefs().Item(QStringLiteral("Table_1")).Delete(hostile);
    db->TableDefs().Delete(hostile);
    EXPECT_EQ(TableNames(*db), (QStringList{QStringLiteral("Altra"), QStringLiteral("Table_1")}));
    EXPECT_EQ(TableInfo(QStringLiteral("Table_1")),
              QStringLiteral("Table_1|INTEGER|1||1 ; Desc|TEXT|1||0 ; Nodo|SMALLINT|0|-1|0"));
    // Asks SQLite to check the whole file after columns and tables were added and dropped.
    EXPECT_EQ(Sqlite(Db(), QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
}

TEST_F(SchemaTest, ATableWithAnOpenRecordsetIsInUse)
{
    auto db = NewDatabase();
    CreateTableForm(*db, QStringLiteral("Tabella"));
    CreateListTable(*db, QStringLiteral("Table_1"));
    // A snapshot holds its table as firmly as a dynaset does, although it is a copy that later
    // changes do not reach.
    for (int type : {dbOpenDynaset, dbOpenSnapshot}) {
        auto records = db->OpenRecordset(Query(QStringLiteral("Tabella")), type);
        // Getting the definition is allowed while the table is in use; just changing it is
        // refused.
        TableDef table = db->TableDefs().Item(QStringLiteral("Tabella"));
        EXPECT_EQ(ErrorOf([&] { table.Append(Field(QStringLiteral("Field_4"), dbMemo)); }), ErrorNumber::TableInUse);
        EXPECT_EQ(ErrorOf([&] { table.Delete(QStringLiteral("Field_1")); }), ErrorNumber::TableInUse);
        // The other spelling shows that the check for open recordsets ignores case, as table names
        // do.
        EXPECT_EQ(ErrorOf([&] { db->TableDefs().Delete(QStringLiteral("TABELLA")); }), ErrorNumber::TableInUse);
        // Other tables are free.
        EXPECT_NO_THROW(db->TableDefs().Item(QStringLiteral("Table_1")).Append(Field(QStringLiteral("F"), dbMemo)));
        // Takes the field out again, so that the second round of the loop can add it under the
        // same name.
        db->TableDefs().Item(QStringLiteral("Table_1")).Delete(QStringLiteral("F"));
        // A clone holds the table too; closing every recordset frees it.
        auto clone = records->Clone();
        // Closing the first recordset is not enough as long as its clone lives. Destroying the
        // clone, without an explicit Close, then frees the table.
        records->Close();
        EXPECT_EQ(ErrorOf([&] { table.Append(Field(QStringLiteral("Field_4"), dbMemo)); }), ErrorNumber::TableInUse);
        clone.reset();
        EXPECT_NO_THROW(table.Append(Field(QStringLiteral("Field_4"), dbMemo)));
        // Restores the table for the next round, where "Field_4" must again be a field that could
        // be added.
        table.Delete(QStringLiteral("Field_4"));
    }
}

TEST_F(SchemaTest, DefinitionsThatCannotBeMade)
{
    auto db = NewDatabase();
    CreateTableForm(*db, QStringLiteral("Tabella"));
    // This definition is never appended to the database. Fields can be appended to it all the
    // same, which lets two of the cases test a field without touching a real table.
    TableDef empty = db->CreateTableDef(QStringLiteral("vuota"));
    TableDef table = db->TableDefs().Item(QStringLiteral("Tabella"));
    Field key(QStringLiteral("k"), dbMemo);
    // The auto-increment attribute can be set on a text field without complaint; the pair is
    // refused when the field is appended.
    key.setAttributes(dbAutoIncrField);
    Field wide(QStringLiteral("n"), dbInteger);
    // Lies above 32767, the highest value of a 16-bit field. Setting the default is accepted here
    // as well, and the check comes with Append.
    wide.setDefaultValue(40000);
    struct Case
    {
        const char* name;
        // Runs in the loop below and not while the table of cases is being built, so the objects
        // it captures by reference must outlive that loop.
        std::function<void()> make;
        int error;
    };
    // The cases share one database and two definitions, so a refused call must leave them as they
    // were. Names are compared without regard to case, so "field_1" clashes with "Field_1" and
    // "TABELLA" with "Tabella". The clash of tables is reported as a failure of the engine, the
    // clash of fields with a number of its own.
    const Case cases[] = {
        {"a table without fields", [&] { db->TableDefs().Append(empty); }, ErrorNumber::NoFieldsDefined},
        {"a field twice", [&] { table.Append(Field(QStringLiteral("field_1"), dbMemo)); }, ErrorNumber::FieldDefinedTwice},
        {"an unknown type", [&] { table.Append(Field(QStringLiteral("x"), 99)); }, ErrorNumber::InvalidFieldType},
        {"a text key", [&] { empty.Append(key); }, ErrorNumber::InvalidFieldType},
        {"a 16-bit default out of range", [&] { empty.Append(wide); }, ErrorNumber::NumericOverflow},
        {"a table there already", [&] { CreateTableForm(*db, QStringLiteral("TABELLA")); }, ErrorNumber::EngineFailure},
        {"a missing table", [&] { db->TableDefs().Item(QStringLiteral("nessuna")); }, ErrorNumber::NotFound},
        {"dropping a missing table", [&] { db->TableDefs().Delete(QStringLiteral("nessuna")); }, ErrorNumber::NotFound},
        {"dropping a missing field", [&] { table.Delete(QStringLiteral("Field_9")); }, ErrorNumber::NotFound},
        {"a missing field", [&] { table.Fields().Item(QStringLiteral("Field_9")); }, ErrorNumber::NotFound},
        {"a value of a table's field", [&] { table.Fields().Item(0).Value(); }, ErrorNumber::InvalidOperation},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ErrorOf(c.make), c.error) << c.name;
    // No refused definition may have created a table, and "Tabella" must still have "Nodo" and its
    // three fields.
    EXPECT_EQ(TableNames(*db), QStringList{QStringLiteral("Tabella")});
    EXPECT_EQ(table.Fields().Count(), 4);
}
