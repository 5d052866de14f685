/*
 * Checks which records a Query finds, and how deletions follow the links between list tables. The
 * fixture makes one table form's table; tests fill it with Add, run a query through Found and
 * compare the texts that come back in the order they were added. Text matching is tried with
 * awkward characters, letter case and nulls, and the last test builds its own chain of three list
 * tables beside the fixture's table.
 */
#include "DaoTestSupport.h"

#include "platform/dao/DaoError.h"
#include "platform/dao/Query.h"
#include "platform/dao/Recordset.h"

using namespace platform::dao;
using namespace daotest;

namespace {

class QueryTest : public DaoTest
{
protected:
    void SetUp() override
    {
        DaoTest::SetUp();
        m_db = NewDatabase();
        CreateTableForm(*m_db, QStringLiteral("Tabella"));
    }
    // The default of -1 is the same value the column "Nodo" gets when it is not set.
    void Add(const QString& text, int node = -1)
    {
        AddRecord(*m_db, QStringLiteral("Tabella"), {QStringLiteral("Field_1"), text, QStringLiteral("Nodo"), node});
    }
    QStringList Found(const Query& query)
    {
        auto records = m_db->OpenRecordset(query);
        return ColumnValues(*records, QStringLiteral("Field_1"));
    }

    // Destroyed before the base class's m_dir, so the fixture lets go of the database before the
    // folder is removed.
    std::shared_ptr<Database> m_db;
};

} // namespace

// What a reader types into a search field is a plain prefix: no character of
// it is a wildcard or ends the text.
TEST_F(QueryTest, APrefixIsTakenLiterally)
{
    // The texts are near misses of one another: were % or _ a wildcard, the prefix 5%_'* would
    // also find 5x_'*, 50_'* or 5%a'*, and a wildcard * would let in 5%_'? as well.
    const QStringList texts{QStringLiteral("5%_'*abc"), QStringLiteral("5x_'*"), QStringLiteral("50_'*"),
                            QStringLiteral("5%a'*"),    QStringLiteral("5%_'?"), QStringLiteral("5%_'*"),
                            QStringLiteral("*uno"),     QStringLiteral("?due"),  QStringLiteral("[a]tre"),
                            QStringLiteral("x\\y")};
    for (const QString& text : texts)
        Add(text);
    struct Case
    {
        QString prefix;
        QStringList found;
    };
    // The prefix 5_ finds nothing because no text has an underscore in second place, though as a
    // wildcard it would find six. A null prefix finds all ten texts, since each record has a text
    // in Field_1.
    const Case cases[] = {
        {QStringLiteral("5%_'*"), {QStringLiteral("5%_'*abc"), QStringLiteral("5%_'*")}},
        {QStringLiteral("5%"), {QStringLiteral("5%_'*abc"), QStringLiteral("5%a'*"), QStringLiteral("5%_'?"), QStringLiteral("5%_'*")}},
        {QStringLiteral("5_"), {}},
        {QStringLiteral("*"), {QStringLiteral("*uno")}},
        {QStringLiteral("?"), {QStringLiteral("?due")}},
        {QStringLiteral("[a]"), {QStringLiteral("[a]tre")}},
        {QStringLiteral("x\\"), {QStringLiteral("x\\y")}},
        {QStringLiteral("'; DROP TABLE Tabella; --"), {}},
        {QString(), texts},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Found(Query(QStringLiteral("Tabella")).Prefix(QStringLiteral("Field_1"), c.prefix)), c.found) << c.prefix.toStdString();
    // The prefix with DROP TABLE was searched for as text, so the table is still there.
    EXPECT_EQ(m_db->TableDefs().Count(), 1);
}

TEST_F(QueryTest, LettersMatchWithoutRegardToCaseAccentedOnesToo)
{
    for (const char* text : {"èra", "Era", "ERA", "éra", "ÈRBA"})
        Add(QString::fromUtf8(text));
    struct Case
    {
        Query query;
        QStringList found;
    };
    // Case is ignored but accents count: È finds èra and ÈRBA, not Era or éra. SQLite's built-in
    // matching folds only ASCII letters, so this needs more than its default. The second case also
    // spells the column in lower case, and the last shows that Equal wants the whole text, as èrb
    // is only the start of ÈRBA.
    const Case cases[] = {
        {Query(QStringLiteral("Tabella")).Prefix(QStringLiteral("Field_1"), QStringLiteral("È")),
         {QStringLiteral("èra"), QStringLiteral("ÈRBA")}},
        {Query(QStringLiteral("Tabella")).Prefix(QStringLiteral("field_1"), QStringLiteral("era")),
         {QStringLiteral("Era"), QStringLiteral("ERA")}},
        {Query(QStringLiteral("Tabella")).Equal(QStringLiteral("Field_1"), QStringLiteral("ÈRA")), {QStringLiteral("èra")}},
        {Query(QStringLiteral("Tabella")).Equal(QStringLiteral("Field_1"), QStringLiteral("èrb")), {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Found(c.query), c.found) << c.query.Conditions().front().value.toString().toStdString();

    auto records = m_db->OpenRecordset(Query(QStringLiteral("Tabella")), dbOpenSnapshot);
    records->FindFirst(QStringLiteral("Field_1"), QStringLiteral("ÉRA"));
    // Positions count from 0, so éra, the fourth text added, is at 3.
    EXPECT_EQ(records->AbsolutePosition(), 3);
}

TEST_F(QueryTest, ConditionsAreJoinedByAnd)
{
    Add(QStringLiteral("alfa"), 1);
    Add(QStringLiteral("alba"), 2);
    Add(QStringLiteral("beta"), 1);
    Add(QStringLiteral("alto"), 1);
    AddRecord(*m_db, QStringLiteral("Tabella"), {QStringLiteral("Nodo"), 1}); // no text at all
    // Field_3 was never filled, so it is null in each record, and even an empty prefix does not
    // match null. That one condition empties a result that otherwise has two records.
    EXPECT_EQ(Found(Query(QStringLiteral("Tabella"))
                        .Equal(QStringLiteral("Nodo"), 1)
                        .Prefix(QStringLiteral("Field_1"), QStringLiteral("al"))
                        .Prefix(QStringLiteral("Field_3"), QString())),
              QStringList());
    EXPECT_EQ(Found(Query(QStringLiteral("Tabella")).Equal(QStringLiteral("Nodo"), 1).Prefix(QStringLiteral("Field_1"), QStringLiteral("al"))),
              (QStringList{QStringLiteral("alfa"), QStringLiteral("alto")}));
    // Null meets no condition.
    EXPECT_EQ(Found(Query(QStringLiteral("Tabella")).Equal(QStringLiteral("Field_1"), QVariant())), QStringList());
    // Four records have node 1: alfa, beta, alto and the one without text. The missing text
    // matters only to conditions on that column.
    EXPECT_EQ(Found(Query(QStringLiteral("Tabella")).Equal(QStringLiteral("Nodo"), 1)).size(), 4);

    EXPECT_EQ(ErrorOf([&] { Found(Query(QStringLiteral("Tabella")).Equal(QStringLiteral("Field_9"), 1)); }),
              ErrorNumber::NotFound);
    EXPECT_EQ(ErrorOf([&] { Found(Query(QStringLiteral("Nessuna"))); }), ErrorNumber::TableNotFound);
    EXPECT_EQ(ErrorOf([&] { m_db->OpenRecordset(Query(QStringLiteral("Tabella")), 3); }), ErrorNumber::InvalidArgument);
}

// Deleting an item of a list removes, list by list, the items that hung from it.
TEST_F(QueryTest, DeletingOrphansDownAChainOfLists)
{
    CreateListTable(*m_db, QStringLiteral("Table_1"));
    CreateListTable(*m_db, QStringLiteral("Table_2"), QStringLiteral("Table_1"));
    CreateListTable(*m_db, QStringLiteral("Table_3"), QStringLiteral("Table_2"));
    for (const char* desc : {"uno", "due"})
        AddRecord(*m_db, QStringLiteral("Table_1"), {QStringLiteral("Desc"), QString::fromLatin1(desc)});
    // Keys are numbered from 1 in the order of adding, so Table_2 gets keys 1, 2, 3 under parents
    // 1, 2, 2, and Table_3 gets keys 1 to 4 under parents 1, 2, 3, 3.
    for (int parent : {1, 2, 2})
        AddRecord(*m_db, QStringLiteral("Table_2"), {QStringLiteral("Desc"), QStringLiteral("figlio"), QStringLiteral("Table_1"), parent});
    for (int parent : {1, 2, 3, 3})
        AddRecord(*m_db, QStringLiteral("Table_3"), {QStringLiteral("Desc"), QStringLiteral("nipote"), QStringLiteral("Table_2"), parent});

    // The calls go from the top of the chain down, because each compares a table only with its
    // direct parent. Removing key 2 of Table_1 orphans keys 2 and 3 of Table_2, and their removal
    // orphans keys 2, 3 and 4 of Table_3. Clearing Table_3 before Table_2 would find nothing to
    // delete.
    EXPECT_EQ(m_db->DeleteWhere(QStringLiteral("Table_1"), QStringLiteral("Table_1"), 2), 1);
    EXPECT_EQ(m_db->DeleteOrphans(QStringLiteral("Table_2"), QStringLiteral("Table_1")), 2);
    EXPECT_EQ(m_db->DeleteOrphans(QStringLiteral("Table_3"), QStringLiteral("Table_2")), 3);
    // Read from outside the DAO layer: one key is left in each table, and 1<1 shows the surviving
    // Table_3 record with its parent.
    EXPECT_EQ(Sqlite(HostFile(QStringLiteral("forms.mdb")),
                     QStringLiteral("SELECT (SELECT group_concat(Table_1) FROM Table_1) || ';' || "
                                    "(SELECT group_concat(Table_2) FROM Table_2) || ';' || "
                                    "(SELECT group_concat(Table_3 || '<' || Table_2) FROM Table_3)")),
              QStringLiteral("1;1;1<1"));
    EXPECT_EQ(m_db->DeleteOrphans(QStringLiteral("Table_3"), QStringLiteral("Table_2")), 0);
    // Table_1 is the top of the chain and has no column named Table_3, so the link itself is what
    // cannot be found.
    EXPECT_EQ(ErrorOf([&] { m_db->DeleteOrphans(QStringLiteral("Table_1"), QStringLiteral("Table_3")); }),
              ErrorNumber::NotFound);
    EXPECT_EQ(ErrorOf([&] { m_db->DeleteWhere(QStringLiteral("Table_9"), QStringLiteral("Desc"), 1); }),
              ErrorNumber::TableNotFound);
}
