/*
 * Drives recordsets over a list table whose rows are "A", "B" and "C" with the keys 1 to 3, and
 * checks moving, adding, editing, deleting, cloning and snapshots. A test acts through the
 * recordset, then checks the result twice where it matters: in the recordset itself and, with
 * Stored, in the database file as the sqlite3 program reads it. Calls that must fail run inside
 * ErrorOf, which hands back the error number to compare. The last test builds a table form's table
 * of its own and reads it through a second, read-only opening of the file.
 */
#include "DaoTestSupport.h"

#include "platform/dao/DaoError.h"
#include "platform/dao/Query.h"
#include "platform/dao/Recordset.h"

using namespace platform::dao;
using namespace daotest;

namespace {

class RecordsetTest : public ListTableTest
{
protected:
    // The query has neither filter nor sort order, so the tests count on the rows coming in key
    // order. Without an argument the recordset is a dynaset, which can be written; a snapshot has
    // to be asked for.
    std::shared_ptr<Recordset> Open(int type = dbOpenDynaset)
    {
        return m_db->OpenRecordset(Query(QStringLiteral("Table_1")), type);
    }
    QString CurrentDesc(Recordset& records) { return records.Value(QStringLiteral("Desc")).toString(); }
    // Reads the file from outside the library while m_db may still be open, so a match shows that
    // a change reached the file and not just the row buffer. Columns come back joined by "|".
    QString Stored(const QString& select) { return Sqlite(HostFile(QStringLiteral("forms.mdb")), select); }
};

} // namespace

TEST_F(RecordsetTest, MovesStopAtBothEnds)
{
    auto records = Open();
    EXPECT_EQ(records->RecordCount(), 3);
    EXPECT_FALSE(records->Bof());
    EXPECT_FALSE(records->Eof());
    EXPECT_EQ(records->AbsolutePosition(), 0);
    EXPECT_EQ(CurrentDesc(*records), QStringLiteral("A"));

    // One step back from position 0 is allowed and leads in front of the first record, where the
    // position is -1 and nothing can be read. Only a second step back is an error, and MoveNext
    // returns to "A".
    records->MovePrevious();
    EXPECT_TRUE(records->Bof());
    EXPECT_FALSE(records->Eof());
    EXPECT_EQ(records->AbsolutePosition(), -1);
    EXPECT_EQ(ErrorOf([&] { records->Value(QStringLiteral("Desc")); }), ErrorNumber::NoCurrentRecord);
    EXPECT_EQ(ErrorOf([&] { records->MovePrevious(); }), ErrorNumber::NoCurrentRecord);
    records->MoveNext();
    EXPECT_EQ(CurrentDesc(*records), QStringLiteral("A"));

    records->MoveLast();
    EXPECT_EQ(CurrentDesc(*records), QStringLiteral("C"));
    // The end works the same way: one step past "C" is allowed, the next one fails, and
    // MovePrevious comes back to "C".
    records->MoveNext();
    EXPECT_TRUE(records->Eof());
    EXPECT_FALSE(records->Bof());
    EXPECT_EQ(ErrorOf([&] { records->Bookmark(); }), ErrorNumber::NoCurrentRecord);
    EXPECT_EQ(ErrorOf([&] { records->MoveNext(); }), ErrorNumber::NoCurrentRecord);
    records->MovePrevious();
    EXPECT_EQ(CurrentDesc(*records), QStringLiteral("C"));

    // Positions run from 0 to RecordCount() - 1, so with three records 3 is the first one refused.
    // A refused position leaves the recordset where it was, here on 1.
    records->setAbsolutePosition(1);
    EXPECT_EQ(CurrentDesc(*records), QStringLiteral("B"));
    EXPECT_EQ(ErrorOf([&] { records->setAbsolutePosition(3); }), ErrorNumber::InvalidArgument);
    EXPECT_EQ(ErrorOf([&] { records->setAbsolutePosition(-1); }), ErrorNumber::InvalidArgument);
    EXPECT_EQ(records->AbsolutePosition(), 1);
    records->MoveFirst();
    EXPECT_EQ(CurrentDesc(*records), QStringLiteral("A"));
}

TEST_F(RecordsetTest, AnEmptyRecordsetIsAtItsStartAndEndAtOnce)
{
    // None of the three rows has 5 in "Nodo", so the filter leaves no record.
    auto records = m_db->OpenRecordset(Query(QStringLiteral("Table_1")).Equal(QStringLiteral("Nodo"), 5));
    EXPECT_TRUE(records->Bof());
    EXPECT_TRUE(records->Eof());
    EXPECT_EQ(records->RecordCount(), 0);
    EXPECT_EQ(records->AbsolutePosition(), -1);
    // With no record to go to, even MoveFirst and MoveLast fail instead of doing nothing. The loop
    // runs over member pointers, hence the (object.*move)() form of the call.
    for (auto move : {&Recordset::MoveFirst, &Recordset::MoveLast, &Recordset::MoveNext, &Recordset::MovePrevious})
        EXPECT_EQ(ErrorOf([&] { ((*records).*move)(); }), ErrorNumber::NoCurrentRecord);

    // A record added to it becomes its current record.
    records->AddNew();
    // "Nodo" is not set and so keeps its default of -1, which the filter for 5 would not match.
    // The record still joins the recordset, because Update does not apply the filter again.
    records->setValue(QStringLiteral("Desc"), QStringLiteral("D"));
    records->Update();
    EXPECT_EQ(records->RecordCount(), 1);
    EXPECT_EQ(records->AbsolutePosition(), 0);
    EXPECT_EQ(CurrentDesc(*records), QStringLiteral("D"));
}

TEST_F(RecordsetTest, AnAddedRecordGoesAtTheEndAndIsStoredAtOnce)
{
    auto records = Open();
    // Standing on "B" lets the check after Update tell a position that was kept from one that went
    // back to the first record or on to the new one.
    records->MoveNext();
    records->AddNew();
    EXPECT_EQ(records->EditMode(), dbEditAdd);
    // A new record starts from the defaults; its key comes with Update.
    EXPECT_EQ(records->Value(QStringLiteral("Nodo")).toInt(), -1);
    EXPECT_TRUE(records->Fields().Item(QStringLiteral("Table_1")).IsNull());
    // The key is an auto-increment number, so it is refused even in a new record, and already by
    // setValue, before any Update.
    EXPECT_EQ(ErrorOf([&] { records->setValue(QStringLiteral("Table_1"), 9); }), ErrorNumber::FieldNotUpdatable);
    // A value can be written through its Field or through the recordset; both end up in the same
    // pending record, as the stored row 4|D|7 shows.
    records->Fields().Item(QStringLiteral("Desc")).setValue(QStringLiteral("D"));
    records->setValue(QStringLiteral("Nodo"), 7);
    records->Update();

    EXPECT_EQ(records->EditMode(), dbEditNone);
    EXPECT_EQ(records->RecordCount(), 4);
    EXPECT_EQ(CurrentDesc(*records), QStringLiteral("B")); // the current record stays
    records->MoveLast();
    EXPECT_EQ(CurrentDesc(*records), QStringLiteral("D"));
    EXPECT_EQ(records->Value(QStringLiteral("Table_1")).toInt(), 4);
    // Another program sees it while the database is still open.
    EXPECT_EQ(Stored(QStringLiteral("SELECT Table_1, Desc, Nodo FROM Table_1 WHERE Desc = 'D'")),
              QStringLiteral("4|D|7"));
}

TEST_F(RecordsetTest, EditingGoesThroughARowBuffer)
{
    auto records = Open();
    // Moves to "B", whose key is 2; the last query of this test looks the row up by that key.
    records->MoveNext();
    // Outside Edit or AddNew there is no row buffer, so both setting a value and Update are
    // refused with the same number.
    EXPECT_EQ(ErrorOf([&] { records->setValue(QStringLiteral("Desc"), QStringLiteral("x")); }),
              ErrorNumber::UpdateWithoutEdit);
    EXPECT_EQ(ErrorOf([&] { records->Update(); }), ErrorNumber::UpdateWithoutEdit);

    records->Edit();
    EXPECT_EQ(records->EditMode(), dbEditInProgress);
    records->setValue(QStringLiteral("Desc"), QStringLiteral("B2"));
    // While an edit is pending, reading gives the buffered value; after CancelUpdate the same call
    // gives the stored one again.
    EXPECT_EQ(CurrentDesc(*records), QStringLiteral("B2"));
    records->CancelUpdate();
    EXPECT_EQ(records->EditMode(), dbEditNone);
    EXPECT_EQ(CurrentDesc(*records), QStringLiteral("B"));

    // A move drops a pending edit.
    records->Edit();
    records->setValue(QStringLiteral("Desc"), QStringLiteral("lost"));
    // The edit is dropped without an error, so a caller who forgets Update before moving loses the
    // change silently.
    records->MoveNext();
    EXPECT_EQ(records->EditMode(), dbEditNone);
    records->MovePrevious();
    EXPECT_EQ(CurrentDesc(*records), QStringLiteral("B"));

    records->Edit();
    records->setValue(QStringLiteral("Desc"), QStringLiteral("perché"));
    // Text given to a number field is converted and the blanks around it are ignored: " 12 " is
    // stored as 12, and typeof shows that it went in as an integer and not as text.
    records->setValue(QStringLiteral("Nodo"), QStringLiteral(" 12 "));
    records->Update();
    EXPECT_EQ(CurrentDesc(*records), QStringLiteral("perché"));
    EXPECT_EQ(Stored(QStringLiteral("SELECT Desc, Nodo, typeof(Nodo) FROM Table_1 WHERE Table_1 = 2")),
              QStringLiteral("perché|12|integer"));
}

TEST_F(RecordsetTest, ValuesTheFieldsCannotHoldAreRefusedAndNothingIsWritten)
{
    auto records = Open();
    struct Case
    {
        const char* name;
        const char* field;
        // A QVariant without a value stands for Null, while one that holds a null QString counts
        // as empty text. That is why the two "Desc" cases expect different error numbers.
        QVariant value;
        int error;
    };
    const Case cases[] = {
        {"no text for a required field", "Desc", QVariant(), ErrorNumber::RequiredValue},
        {"an empty text where it is refused", "Desc", QString(), ErrorNumber::ZeroLengthText},
        {"above 16 bits", "Nodo", 32768, ErrorNumber::NumericOverflow},
        {"below 16 bits", "Nodo", -32769, ErrorNumber::NumericOverflow},
        {"a word for a number", "Nodo", QStringLiteral("dodici"), ErrorNumber::TypeConversion},
        {"bytes for a number", "Nodo", QByteArray("12"), ErrorNumber::TypeConversion},
    };
    for (const Case& c : cases) {
        records->AddNew();
        // Fills the required field first, so that the "Nodo" cases can fail on "Nodo" alone. In
        // the "Desc" cases the value under test replaces this one.
        records->setValue(QStringLiteral("Desc"), QStringLiteral("E"));
        // The lambda holds both calls, so a case passes whether the value is refused when it is
        // set or when the record is written.
        EXPECT_EQ(ErrorOf([&] {
                      records->setValue(QString::fromLatin1(c.field), c.value);
                      records->Update();
                  }),
                  c.error)
            << c.name;
        // The add stays pending until it is cancelled.
        EXPECT_EQ(records->EditMode(), dbEditAdd) << c.name;
        // Brings the edit mode back to none, so that the next case begins with an AddNew of its
        // own.
        records->CancelUpdate();
    }
    // None of the six refused adds may have left a row, neither in the recordset nor in the file.
    EXPECT_EQ(records->RecordCount(), 3);
    EXPECT_EQ(Stored(QStringLiteral("SELECT count(*) FROM Table_1")), QStringLiteral("3"));
    // The limits themselves fit.
    records->Edit();
    // The field takes the signed 16-bit range from -32768 to 32767; the cases above were each one
    // step outside it. The refused adds did not move the recordset, so this edits the first
    // record.
    records->setValue(QStringLiteral("Nodo"), -32768);
    records->Update();
    records->Edit();
    records->setValue(QStringLiteral("Nodo"), 32767);
    records->Update();
    EXPECT_EQ(records->Value(QStringLiteral("Nodo")).toInt(), 32767);
    // The database itself refuses an empty "Desc", whoever writes it.
    EXPECT_TRUE(Stored(QStringLiteral("INSERT INTO Table_1 (Desc) VALUES ('')")).startsWith(QStringLiteral("error:")));
}

TEST_F(RecordsetTest, AfterDeleteTheRecordsetStaysOnTheDeletedSlot)
{
    auto records = Open();
    records->MoveNext();
    // The count drops at once, but the recordset does not slide on to a neighbour: it stands on a
    // slot without a record, with position -1, and reading or editing there gives RecordDeleted
    // until a move leaves it.
    records->Delete();
    EXPECT_EQ(records->RecordCount(), 2);
    EXPECT_EQ(records->AbsolutePosition(), -1);
    EXPECT_EQ(ErrorOf([&] { records->Value(QStringLiteral("Desc")); }), ErrorNumber::RecordDeleted);
    EXPECT_EQ(ErrorOf([&] { records->Edit(); }), ErrorNumber::RecordDeleted);
    records->MoveNext();
    EXPECT_EQ(CurrentDesc(*records), QStringLiteral("C"));
    EXPECT_EQ(Stored(QStringLiteral("SELECT group_concat(Desc) FROM Table_1")), QStringLiteral("A,C"));

    // Deleting the last record: the next move is past the end, the previous one reaches its neighbour.
    records->Delete();
    // "B" is gone already, so the record before the slot of "C" is "A".
    records->MovePrevious();
    EXPECT_EQ(CurrentDesc(*records), QStringLiteral("A"));
    records->Delete();
    // Deleting the only record left does not set Eof by itself. The next move does, without an
    // error, and from then on the recordset looks like one that was opened empty.
    EXPECT_FALSE(records->Eof());
    records->MoveNext();
    EXPECT_TRUE(records->Bof());
    EXPECT_TRUE(records->Eof());
    EXPECT_EQ(records->RecordCount(), 0);
    EXPECT_EQ(Stored(QStringLiteral("SELECT count(*) FROM Table_1")), QStringLiteral("0"));
}

TEST_F(RecordsetTest, ClonesFindFirstAndBookmarks)
{
    auto records = Open();
    // Puts the recordset on "C" before cloning, which shows that the clone has a position of its
    // own and starts on the first record.
    records->MoveLast();
    auto clone = records->Clone();
    EXPECT_EQ(CurrentDesc(*clone), QStringLiteral("A"));
    EXPECT_EQ(clone->RecordCount(), 3);

    clone->FindFirst(QStringLiteral("Table_1"), 2);
    EXPECT_FALSE(clone->NoMatch());
    EXPECT_EQ(CurrentDesc(*clone), QStringLiteral("B"));
    // Text is compared without regard to case, so "c" finds "C".
    clone->FindFirst(QStringLiteral("Desc"), QStringLiteral("c"));
    EXPECT_FALSE(clone->NoMatch());
    EXPECT_EQ(CurrentDesc(*clone), QStringLiteral("C"));
    // A search without a hit sets NoMatch and leaves the current record alone. A field name that
    // does not exist is an error instead, as the search for "Nessuno" shows.
    clone->FindFirst(QStringLiteral("Desc"), QStringLiteral("Z"));
    EXPECT_TRUE(clone->NoMatch());
    EXPECT_EQ(CurrentDesc(*clone), QStringLiteral("C"));
    EXPECT_EQ(ErrorOf([&] { clone->FindFirst(QStringLiteral("Nessuno"), 1); }), ErrorNumber::NotFound);

    // A change through the clone shows in the recordset when it reads the record again.
    clone->FindFirst(QStringLiteral("Table_1"), 1);
    clone->Edit();
    clone->setValue(QStringLiteral("Desc"), QStringLiteral("A2"));
    clone->Update();
    // Bookmarks can be passed between a recordset and its clone. Setting one reads the record
    // again, which is how the new text "A2" shows up here.
    records->setBookmark(clone->Bookmark());
    EXPECT_EQ(CurrentDesc(*records), QStringLiteral("A2"));
    // A bookmark that belongs to no record is refused, and the current record stays.
    EXPECT_EQ(ErrorOf([&] { records->setBookmark(99); }), ErrorNumber::InvalidBookmark);
    EXPECT_EQ(CurrentDesc(*records), QStringLiteral("A2"));

    // A record the clone deleted cannot be read by the recordset any more.
    clone->Delete();
    // Both stood on the deleted record. Moving away and back makes the recordset read it again,
    // and the check accepts the error from whichever of the three calls raises it.
    EXPECT_EQ(ErrorOf([&] { records->MoveNext(); records->MovePrevious(); CurrentDesc(*records); }),
              ErrorNumber::RecordDeleted);
}

TEST_F(RecordsetTest, ASnapshotIsAReadOnlyCopy)
{
    auto snapshot = Open(dbOpenSnapshot);
    EXPECT_FALSE(snapshot->Updatable());
    EXPECT_EQ(snapshot->RecordCount(), 3);

    // One row is deleted and another changed after the snapshot was opened. It must still list A,
    // B and C, while the dynaset opened afterwards lists X and B.
    m_db->DeleteWhere(QStringLiteral("Table_1"), QStringLiteral("Desc"), QStringLiteral("C"));
    auto records = Open();
    records->Edit();
    records->setValue(QStringLiteral("Desc"), QStringLiteral("X"));
    records->Update();

    EXPECT_EQ(ColumnValues(*snapshot, QStringLiteral("Desc")),
              (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
    snapshot->FindFirst(QStringLiteral("Desc"), QStringLiteral("b"));
    EXPECT_EQ(snapshot->AbsolutePosition(), 1);
    // The clone of a snapshot shares its copy: reading the table again would give 2 records.
    EXPECT_EQ(snapshot->Clone()->RecordCount(), 3);
    // Each of the three ways to start a change is refused at once, before any value is set.
    for (auto write : {&Recordset::AddNew, &Recordset::Edit, &Recordset::Delete})
        EXPECT_EQ(ErrorOf([&] { ((*snapshot).*write)(); }), ErrorNumber::ReadOnly);
    EXPECT_EQ(ColumnValues(*records, QStringLiteral("Desc")), (QStringList{QStringLiteral("X"), QStringLiteral("B")}));
}

TEST_F(RecordsetTest, FieldsComeInColumnOrderWithTheirValues)
{
    CreateTableForm(*m_db, QStringLiteral("Tabella"));
    QByteArray picture(70000, '\0');
    // Byte i is (7i + i/256) modulo 251, so the bytes 256 apart differ by 1793 modulo 251, which
    // is 36. A block that was lost, doubled or swapped on the way would therefore show. At 70000
    // bytes the picture is also longer than a 16-bit length could tell.
    for (int i = 0; i < picture.size(); ++i)
        picture[i] = char((i * 7 + i / 256) % 251);
    AddRecord(*m_db, QStringLiteral("Tabella"),
              {QStringLiteral("Field_1"), QStringLiteral("città"), QStringLiteral("Field_2"), picture,
               QStringLiteral("Field_3"), QString()});
    AddRecord(*m_db, QStringLiteral("Tabella"), {QStringLiteral("Field_2"), QByteArray()});
    // Closing first makes sure that what follows comes from the file and from nothing the first
    // opening still holds.
    m_db->Close();

    auto db = Database::OpenDatabase(SuiteFile(QStringLiteral("forms.mdb")), Database::OpenMode::ReadOnly);
    auto records = db->OpenRecordset(Query(QStringLiteral("Tabella")));
    QStringList names;
    for (const Field& field : records->Fields())
        names << QStringLiteral("%1:%2").arg(field.Name()).arg(field.Type());
    EXPECT_EQ(names, (QStringList{QStringLiteral("Nodo:3"), QStringLiteral("Field_1:12"), QStringLiteral("Field_2:11"),
                                  QStringLiteral("Field_3:12")}));

    // The reference is kept across the MoveNext further down: the same Fields object then gives
    // the values of the new current record.
    const Fields& fields = records->Fields();
    // The record was added without "Nodo", so this is the column's default. Numbers come out as
    // 64-bit values even from a 16-bit column.
    EXPECT_EQ(fields.Item(0).Value(), QVariant(qlonglong(-1)));
    EXPECT_EQ(fields.Item(1).Value().toString(), QStringLiteral("città"));
    // The size counts UTF-8 bytes and not characters: "città" has five letters, and the "à" takes
    // two bytes.
    EXPECT_EQ(fields.Item(1).FieldSize(), 6);
    EXPECT_EQ(fields.Item(2).FieldSize(), 70000);
    EXPECT_EQ(fields.Item(2).Value().toByteArray(), picture);
    EXPECT_FALSE(fields.Item(3).IsNull()); // "" is not Null
    EXPECT_EQ(fields.Item(3).Value().toString(), QString());
    // SQLite counts from 1, so substr from 69998 gives the last three of the 70000 bytes. Its hex
    // writes capitals, hence toUpper on the expected side.
    EXPECT_EQ(Stored(QStringLiteral("SELECT length(Field_2), hex(substr(Field_2, 69998)), typeof(Field_3) FROM Tabella "
                                    "WHERE Field_1 = 'città'")),
              QStringLiteral("70000|%1|text").arg(QString::fromLatin1(picture.right(3).toHex().toUpper())));

    // The second record was given "Field_2" only, so "Field_1" is Null. Null and an empty value
    // both have size 0, and only IsNull tells them apart.
    records->MoveNext();
    EXPECT_TRUE(fields.Item(1).IsNull());
    EXPECT_EQ(fields.Item(1).FieldSize(), 0);
    EXPECT_FALSE(fields.Item(2).IsNull()); // a picture of no bytes is not Null either
    EXPECT_EQ(fields.Item(2).FieldSize(), 0);
}
