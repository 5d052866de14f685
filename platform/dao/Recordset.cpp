/*
 * Keeps a cursor over a list of rowids taken once, at open, and reads or writes the record at the
 * cursor by its rowid. Open fills the list, registers the recordset with its database and stands
 * on the first record. The moves change position and flags alone; CurrentRow fetches a dynaset's
 * record when a value is asked for. Edits gather in m_buffer, reach the table in Update through
 * Insert or Rewrite, and are dropped by a move. Detach leaves an empty, closed object on which
 * reads and moves raise ObjectClosed.
 */
#include "platform/dao/Recordset.h"

#include "platform/dao/DaoConstants.h"
#include "platform/dao/DaoError.h"
#include "platform/dao/Database.h"
#include "platform/dao/Query.h"
#include "platform/dao/Schema.h"
#include "platform/dao/Statement.h"

#include <algorithm>
#include <unordered_set>

namespace platform::dao {

namespace {

// How far ahead of the record the read stands on a record is reached by
// stepping on rather than by a new search.
constexpr int StepsBeforeSearch = 16;

} // namespace

std::shared_ptr<Recordset> Recordset::Open(std::shared_ptr<Database> database, const Query& query, int type)
{
    const QString source = QStringLiteral("Database.OpenRecordset");
    if (type != dbOpenDynaset && type != dbOpenSnapshot)
        Raise(ErrorNumber::InvalidArgument, source);
    const QString table = database->ExistingTable(query.Table(), source);
    std::vector<Field> fields = Schema::ReadFields(database->Handle(source), table, source);
    QVariantList parameters;
    // Fills parameters in the order of the question marks in the clause, which is the order Bind
    // needs below.
    const QString where = Schema::WhereClause(query, fields, parameters, source);

    // A dynaset keeps the rowids alone; a snapshot copies the records too.
    const QString columns = type == dbOpenSnapshot ? QStringLiteral("rowid, ") + Schema::ColumnList(fields)
                                                   : QStringLiteral("rowid");
    Statement statement(database->Handle(source),
                        QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM ") + Schema::QuoteName(table) + where
                            + QStringLiteral(" ORDER BY rowid"),
                        source);
    statement.Bind(parameters);

    // The constructor is private, so make_shared cannot reach it.
    std::shared_ptr<Recordset> recordset(new Recordset(database, table, type, std::move(fields)));
    const int fieldCount = recordset->m_fields.Count();
    while (statement.Step()) {
        recordset->m_rowids.push_back(statement.Int64(0));
        if (type == dbOpenSnapshot) {
            std::vector<QVariant> row;
            row.reserve(size_t(fieldCount));
            // Column 0 is the rowid, so field i stands in result column i + 1: with two fields the
            // values come from columns 1 and 2.
            for (int i = 0; i < fieldCount; ++i)
                row.push_back(statement.Column(i + 1));
            recordset->m_rows.push_back(std::move(row));
        }
    }
    // weak_from_this is empty until a shared_ptr owns the object, so the fields cannot be bound in
    // the constructor.
    recordset->BindFields();
    database->Register(recordset.get());
    // An empty result keeps the initial state: position -1, with Bof and Eof both true.
    if (!recordset->m_rowids.empty())
        recordset->GoTo(0);
    return recordset;
}

Recordset::Recordset(std::shared_ptr<Database> database, QString table, int type, std::vector<Field> fields)
    : m_database(std::move(database))
    , m_table(std::move(table))
    , m_type(type)
{
    m_fields.m_items = std::move(fields);
}

Recordset::~Recordset()
{
    // Register was given a plain pointer to this object, so it has to be withdrawn before the
    // memory goes.
    Close();
}

// Gives each field its index and a weak reference to this recordset. A shared one would form a
// cycle, since the recordset holds its fields, and neither would be freed.
void Recordset::BindFields()
{
    for (size_t i = 0; i < m_fields.m_items.size(); ++i) {
        m_fields.m_items[i].m_recordset = weak_from_this();
        m_fields.m_items[i].m_index = int(i);
    }
}

void Recordset::Close()
{
    if (m_closed)
        return;
    // Both calls go through m_database, which Detach releases, so Detach comes last.
    m_database->Unregister(this);
    m_database->EndRead();
    Detach();
}

// Puts the object in its closed state without calling the database. The table name and the field
// list stay, so Name and Fields still answer afterwards.
void Recordset::Detach()
{
    m_closed = true;
    // The prepared statement belongs to the database's connection, so it goes before m_database,
    // which may be the last reference to the Database.
    m_rowRead.reset();
    m_rowReadOn = false;
    m_database.reset();
    m_rowids.clear();
    m_rows.clear();
    m_current.clear();
    m_currentRead = false;
    m_position = -1;
    m_bof = m_eof = true;
    m_onDeleted = false;
    DropPendingEdit();
}

bool Recordset::Updatable() const
{
    // m_closed is tested first because m_database is null once the recordset is detached.
    return !m_closed && m_type == dbOpenDynaset && m_database->Updatable();
}

void Recordset::CheckOpen(const QString& source) const
{
    if (m_closed)
        Raise(ErrorNumber::ObjectClosed, source);
}

void Recordset::CheckUpdatable(const QString& source) const
{
    CheckOpen(source);
    if (!Updatable())
        Raise(ErrorNumber::ReadOnly, source);
}

bool Recordset::HasCurrent() const
{
    // m_position alone does not tell: it is -1 before the first record, RecordCount past the last,
    // and on a deleted slot it is the index of the record that followed.
    return !m_closed && !m_bof && !m_eof && !m_onDeleted && m_position >= 0 && m_position < RecordCount();
}

void Recordset::CheckCurrent(const QString& source) const
{
    // HasCurrent is false on a deleted slot too, so this test has to come first or the caller
    // would get NoCurrentRecord instead of RecordDeleted.
    if (m_onDeleted)
        Raise(ErrorNumber::RecordDeleted, source);
    if (!HasCurrent())
        Raise(ErrorNumber::NoCurrentRecord, source);
}

int Recordset::FieldIndex(const QString& name, const QString& source) const
{
    const int index = m_fields.IndexOf(name);
    if (index < 0)
        Raise(ErrorNumber::NotFound, source, name);
    return index;
}

// Returns a reference into m_rows or m_current. ReadRecord refills m_current, so a caller that
// keeps the values past another read must copy them, as Value and Edit do.
const std::vector<QVariant>& Recordset::CurrentRow(const QString& source) const
{
    CheckOpen(source);
    CheckCurrent(source);
    if (m_type == dbOpenSnapshot)
        return m_rows[size_t(m_position)];
    if (!m_currentRead) {
        // The flag is set after the read has succeeded; if ReadRecord throws, the next request
        // tries again instead of serving old values.
        ReadRecord(m_rowids[size_t(m_position)], source);
        m_currentRead = true;
    }
    return m_current;
}

// Looks for the first rowid at or above the wanted one, so that one running statement can go on to
// later records. With records 10, 11 and 12, standing on 10 and asked for 12, it steps twice;
// asked for 9, it resets and searches. Landing on another rowid means the wanted record is gone.
void Recordset::ReadRecord(qint64 rowid, const QString& source) const
{
    // Taking the read handle may end a held read transaction, and with it
    // the walk of the read (StopReading).
    sqlite3* db = m_database->ReadHandle(source);
    // The engine prepares the statement again by itself after a change of
    // the schema; one that can no longer run fails like a new one.
    if (!m_rowRead)
        m_rowRead = std::make_unique<Statement>(db,
                                                QStringLiteral("SELECT rowid, ") + Schema::ColumnList(m_fields.m_items)
                                                    + QStringLiteral(" FROM ") + Schema::QuoteName(m_table)
                                                    + QStringLiteral(" WHERE rowid >= ? ORDER BY rowid"),
                                                source);
    Statement& statement = *m_rowRead;
    // The statement outlives this call, so the source it reports has to be renewed for the present
    // caller.
    statement.setSource(source);
    bool found = false;
    try {
        // A record a few ahead of the one the read stands on (the next
        // record, or the next of a query's that skips a few) comes by
        // stepping on; any other by a new search.
        bool on = m_rowReadOn && m_rowReadAt <= rowid;
        // Ends with on false when 16 steps were not enough or the rows ran out, which leads to a
        // new search. If 12 is wanted but deleted, stepping from 10 may land on 13: on stays true,
        // no search follows, and found below becomes false.
        for (int steps = 0; on && m_rowReadAt < rowid; ++steps) {
            on = steps < StepsBeforeSearch && statement.Step();
            if (on)
                m_rowReadAt = statement.Int64(0);
        }
        if (!on) {
            // SQLite refuses to bind a parameter while a statement is running, so the reset must
            // come before the bind.
            statement.Reset();
            statement.Bind(1, rowid);
            on = statement.Step();
            if (on)
                m_rowReadAt = statement.Int64(0);
        }
        m_rowReadOn = on;
        found = on && m_rowReadAt == rowid;
        if (found) {
            m_current.clear();
            for (int i = 0; i < m_fields.Count(); ++i)
                m_current.push_back(statement.Column(i + 1));
        }
    } catch (...) {
        // After a failure the place of the statement is unknown, so it is reset and the next read
        // starts with a search.
        StopReading();
        throw;
    }
    // Only inside the held read transaction may the read stay on a record:
    // elsewhere a statement left running would keep the file locked.
    if (!found || !m_database->HoldsRead())
        StopReading();
    if (!found)
        Raise(ErrorNumber::RecordDeleted, source);
}

// Resets the statement but keeps it prepared, so the next read needs a new search but no new
// preparation.
void Recordset::StopReading() const
{
    if (m_rowRead)
        m_rowRead->Reset();
    m_rowReadOn = false;
}

QVariant Recordset::Value(int index) const
{
    const QString source = QStringLiteral("Recordset.Value");
    CheckOpen(source);
    if (index < 0 || index >= m_fields.Count())
        m_fields.Item(index); // NotFound for a position it does not hold
    // During an edit the buffer answers, so a value just set is read back. After AddNew the fields
    // give their defaults, even when there is no current record.
    if (m_editMode != dbEditNone)
        return m_buffer[size_t(index)];
    return CurrentRow(source)[size_t(index)];
}

QVariant Recordset::Value(const QString& name) const
{
    return Value(FieldIndex(name, QStringLiteral("Recordset.Value")));
}

void Recordset::setValue(int index, const QVariant& value)
{
    const QString source = QStringLiteral("Recordset.Value");
    CheckOpen(source);
    m_fields.Item(index); // NotFound for a position it does not hold
    const Field& field = m_fields.m_items[size_t(index)];
    if (m_editMode == dbEditNone)
        Raise(ErrorNumber::UpdateWithoutEdit, source);
    if (field.IsAutoIncrement())
        Raise(ErrorNumber::FieldNotUpdatable, source, field.Name());
    // The value is converted before anything is stored. One that does not fit raises here, not in
    // Update, and leaves the buffer and the changed mark as they were.
    m_buffer[size_t(index)] = Schema::FitValue(field, value, source);
    m_changed[size_t(index)] = true;
}

void Recordset::setValue(const QString& name, const QVariant& value)
{
    setValue(FieldIndex(name, QStringLiteral("Recordset.Value")), value);
}

// Gives the size in bytes, not characters: the text "né" counts 3, as it takes three bytes in
// UTF-8. Numbers and Null give 0. During an edit it measures the buffered value, since it asks
// Value.
qint64 Recordset::FieldSize(int index) const
{
    const QVariant value = Value(index);
    switch (value.metaType().id()) {
    case QMetaType::QByteArray:
        return value.toByteArray().size();
    case QMetaType::QString:
        return value.toString().toUtf8().size();
    default:
        return 0;
    }
}

int Recordset::AbsolutePosition() const
{
    return HasCurrent() ? m_position : -1;
}

void Recordset::setAbsolutePosition(int position)
{
    const QString source = QStringLiteral("Recordset.AbsolutePosition");
    CheckOpen(source);
    if (position < 0 || position >= RecordCount())
        Raise(ErrorNumber::InvalidArgument, source);
    // Comes after the range check, so a refused position leaves a pending edit alone. MoveNext and
    // MovePrevious drop the edit before they test for an end.
    DropPendingEdit();
    GoTo(position);
}

// Checks nothing: callers pass a position from 0 to RecordCount - 1 and have dropped the pending
// edit where one can exist. Going to the same position again also forgets the read values, so a
// dynaset fetches them anew.
void Recordset::GoTo(int position)
{
    m_position = position;
    m_bof = m_eof = false;
    m_onDeleted = false;
    m_currentRead = false;
}

// Finishes a step off either end. If the sole record was deleted, MoveNext finds target 0 and
// count 0 and sets Eof alone; here Bof is set as well and the position becomes -1, as in a
// recordset opened empty.
void Recordset::AfterMovePast()
{
    m_onDeleted = false;
    m_currentRead = false;
    if (RecordCount() == 0) {
        m_bof = m_eof = true;
        m_position = -1;
    }
}

void Recordset::MoveFirst()
{
    MoveToEnd(false, QStringLiteral("Recordset.MoveFirst"));
}

void Recordset::MoveLast()
{
    MoveToEnd(true, QStringLiteral("Recordset.MoveLast"));
}

void Recordset::MoveToEnd(bool last, const QString& source)
{
    CheckOpen(source);
    DropPendingEdit();
    if (RecordCount() == 0)
        Raise(ErrorNumber::NoCurrentRecord, source);
    GoTo(last ? RecordCount() - 1 : 0);
}

void Recordset::MoveNext()
{
    const QString source = QStringLiteral("Recordset.MoveNext");
    CheckOpen(source);
    DropPendingEdit();
    if (m_eof)
        Raise(ErrorNumber::NoCurrentRecord, source);
    // On a deleted slot the next record already stands at the same position.
    const int target = m_onDeleted ? m_position : m_position + 1;
    // Before the first record m_position is -1, so the target is 0 and the move reaches the first
    // record.
    if (target < RecordCount()) {
        GoTo(target);
        return;
    }
    // One past the last record, so that MovePrevious comes back to it: with 3 records the position
    // is 3 and the next target 2.
    m_position = RecordCount();
    m_eof = true;
    m_bof = false;
    AfterMovePast();
}

void Recordset::MovePrevious()
{
    const QString source = QStringLiteral("Recordset.MovePrevious");
    CheckOpen(source);
    DropPendingEdit();
    if (m_bof)
        Raise(ErrorNumber::NoCurrentRecord, source);
    // Needs no special case for a deleted slot: after the record at 2 is deleted, position 2 holds
    // its follower and 1 is still the neighbour before it.
    const int target = m_position - 1;
    if (target >= 0) {
        GoTo(target);
        return;
    }
    m_position = -1;
    m_bof = true;
    m_eof = false;
    AfterMovePast();
}

qint64 Recordset::Bookmark() const
{
    const QString source = QStringLiteral("Recordset.Bookmark");
    CheckOpen(source);
    CheckCurrent(source);
    return m_rowids[size_t(m_position)];
}

void Recordset::setBookmark(qint64 bookmark)
{
    const QString source = QStringLiteral("Recordset.Bookmark");
    CheckOpen(source);
    // Delete removes the rowid from this list, so the bookmark of a record deleted through this
    // recordset raises InvalidBookmark.
    const auto found = std::find(m_rowids.begin(), m_rowids.end(), bookmark);
    if (found == m_rowids.end())
        Raise(ErrorNumber::InvalidBookmark, source);
    // Nothing has changed before this point, so an unknown bookmark leaves both the current record
    // and a pending edit in place.
    DropPendingEdit();
    GoTo(int(found - m_rowids.begin()));
}

// Copies the rowids and a snapshot's rows instead of running the query again. Position, edits and
// list are separate from then on: a record added or deleted through one recordset does not change
// the list of the other.
std::shared_ptr<Recordset> Recordset::Clone()
{
    CheckOpen(QStringLiteral("Recordset.Clone"));
    std::shared_ptr<Recordset> clone(new Recordset(m_database, m_table, m_type, m_fields.m_items));
    clone->m_rowids = m_rowids;
    clone->m_rows = m_rows;
    // The copied fields still refer to the source recordset; without this they would show its
    // current record.
    clone->BindFields();
    m_database->Register(clone.get());
    if (!clone->m_rowids.empty())
        clone->GoTo(0);
    return clone;
}

void Recordset::FindFirst(const QString& column, const QVariant& value)
{
    const QString source = QStringLiteral("Recordset.FindFirst");
    CheckOpen(source);
    const int index = FieldIndex(column, source);
    // A pending edit is dropped even when the search then finds nothing.
    DropPendingEdit();
    int found = -1;
    if (m_type == dbOpenSnapshot) {
        for (size_t i = 0; i < m_rows.size() && found < 0; ++i) {
            if (Schema::ValuesEqual(m_rows[i][size_t(index)], value))
                found = int(i);
        }
    } else {
        QVariantList parameters;
        const QString where = Schema::WhereClause(Query(m_table).Equal(m_fields.m_items[size_t(index)].Name(), value),
                                                  m_fields.m_items, parameters, source);
        Statement statement(m_database->Handle(source),
                            QStringLiteral("SELECT rowid FROM ") + Schema::QuoteName(m_table) + where, source);
        statement.Bind(parameters);
        std::unordered_set<qint64> matching;
        while (statement.Step())
            matching.insert(statement.Int64(0));
        // The SQL looked through the whole table, without the conditions the recordset was opened
        // with, so the matches are checked against the rowids held here, in their order. Holding
        // 3, 8 and 9 with matches 5 and 9, the result is position 2.
        for (size_t i = 0; i < m_rowids.size() && found < 0; ++i) {
            if (matching.count(m_rowids[i]))
                found = int(i);
        }
    }
    m_noMatch = found < 0;
    if (found >= 0)
        GoTo(found);
}

void Recordset::AddNew()
{
    CheckUpdatable(QStringLiteral("Recordset.AddNew"));
    // Must empty the buffer first, since the loop appends to it and index i has to stay field i.
    DropPendingEdit();
    for (const Field& field : m_fields)
        m_buffer.push_back(field.IsAutoIncrement() ? QVariant() : field.DefaultValue());
    // Insert does not look at these marks; they are sized here so that setValue can set them by
    // index.
    m_changed.assign(m_buffer.size(), false);
    m_editMode = dbEditAdd;
}

void Recordset::Edit()
{
    const QString source = QStringLiteral("Recordset.Edit");
    CheckUpdatable(source);
    DropPendingEdit();
    m_buffer = CurrentRow(source);
    m_changed.assign(m_buffer.size(), false);
    // Set last, so a record that cannot be read leaves no edit open.
    m_editMode = dbEditInProgress;
}

void Recordset::Update()
{
    const QString source = QStringLiteral("Recordset.Update");
    CheckOpen(source);
    if (m_editMode == dbEditNone)
        Raise(ErrorNumber::UpdateWithoutEdit, source);
    CheckUpdatable(source);
    for (int i = 0; i < m_fields.Count(); ++i) {
        const Field& field = m_fields.m_items[size_t(i)];
        // An edit checks changed fields alone, so a record with an old value that breaks a rule
        // can still be updated elsewhere. A new record has its defaults checked too, since Insert
        // writes them.
        if (field.IsAutoIncrement() || (m_editMode == dbEditInProgress && !m_changed[size_t(i)]))
            continue;
        const QVariant& value = m_buffer[size_t(i)];
        if (field.Required() && !value.isValid())
            Raise(ErrorNumber::RequiredValue, source, field.Name());
        // The same rule as the CHECK written by Schema::ZeroLengthCheck, tested here to give its
        // own error and the field's name. Null passes.
        if (field.Type() == dbMemo && !field.AllowZeroLength() && value.isValid() && value.toString().isEmpty())
            Raise(ErrorNumber::ZeroLengthText, source, field.Name());
    }
    if (m_editMode == dbEditAdd)
        Insert(source);
    else
        Rewrite(source);
    // Reached on success alone: after an error the buffer and edit mode remain, so the caller can
    // correct a value and call Update again.
    DropPendingEdit();
    m_currentRead = false;
}

void Recordset::Insert(const QString& source)
{
    QStringList columns;
    QStringList marks;
    QVariantList values;
    for (int i = 0; i < m_fields.Count(); ++i) {
        if (m_fields.m_items[size_t(i)].IsAutoIncrement())
            continue;
        columns << Schema::QuoteName(m_fields.m_items[size_t(i)].Name());
        marks << QStringLiteral("?");
        values << m_buffer[size_t(i)];
    }
    const QString table = Schema::QuoteName(m_table);
    // A table with nothing but an automatic key takes DEFAULT VALUES, because SQLite accepts no
    // empty column list. The three-argument arg fills its places in one pass, so a name that
    // contains %2 is not replaced again.
    m_database->Execute(columns.isEmpty() ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table)
                                          : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                                .arg(table, columns.join(QStringLiteral(", ")),
                                                     marks.join(QStringLiteral(", "))),
                        values, source);
    // Taken before the list grows. At Eof the position must grow with the list: with 3 records it
    // goes from 3 to 4, and MovePrevious then reaches the new record at 3.
    const bool wasEmpty = RecordCount() == 0;
    // Read straight after the insert, as a later one on the connection would replace it. The rowid
    // joins the list even if the record does not meet the query's conditions.
    m_rowids.push_back(m_database->LastInsertRowid());
    // The record added to an empty recordset becomes its current record;
    // otherwise the current record stays.
    if (wasEmpty)
        GoTo(0);
    else if (m_eof)
        m_position = RecordCount();
}

// Writes the changed columns alone, so changes made elsewhere to the other columns survive. With
// just Size changed, the statement sets "Size" = ? and the values are the new size and the rowid.
void Recordset::Rewrite(const QString& source)
{
    QStringList assignments;
    QVariantList values;
    for (int i = 0; i < m_fields.Count(); ++i) {
        if (!m_changed[size_t(i)])
            continue;
        assignments << Schema::QuoteName(m_fields.m_items[size_t(i)].Name()) + QStringLiteral(" = ?");
        values << m_buffer[size_t(i)];
    }
    if (assignments.isEmpty())
        return;
    // Still the record that Edit read, since moves and Delete drop the edit. It is added last
    // because the WHERE mark follows the assignments.
    values << m_rowids[size_t(m_position)];
    m_database->Execute(QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?")
                            .arg(Schema::QuoteName(m_table), assignments.join(QStringLiteral(", "))),
                        values, source);
    if (m_database->Changes() == 0)
        Raise(ErrorNumber::RecordDeleted, source);
}

void Recordset::CancelUpdate()
{
    CheckOpen(QStringLiteral("Recordset.CancelUpdate"));
    DropPendingEdit();
}

void Recordset::Delete()
{
    const QString source = QStringLiteral("Recordset.Delete");
    CheckUpdatable(source);
    DropPendingEdit();
    CheckCurrent(source);
    m_database->Execute(QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(Schema::QuoteName(m_table)),
                        {m_rowids[size_t(m_position)]}, source);
    const bool wasThere = m_database->Changes() > 0;
    // The slot goes even when the row had already vanished, and the error is raised afterwards.
    // m_position stays, so it now names the following record; m_onDeleted keeps that one from
    // being read as current.
    m_rowids.erase(m_rowids.begin() + m_position);
    m_onDeleted = true;
    m_currentRead = false;
    if (!wasThere)
        Raise(ErrorNumber::RecordDeleted, source);
}

void Recordset::DropPendingEdit()
{
    m_editMode = dbEditNone;
    m_buffer.clear();
    m_changed.clear();
}

} // namespace platform::dao
