#pragma once

#include "platform/dao/DaoError.h"
#include "platform/dao/Fields.h"

#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

namespace platform::dao {

class Database;
class Query;
class Statement;

// The records of a query, one current at a time.
//
// A dynaset holds the rowids of the records in rowid order (the order they
// were added; a list's keys ascending) and reads the current record's fields
// when they are asked for, so it sees changes made since it was opened (and
// committed before the read; see Database for how reads hold the file). A
// snapshot copies the records when it opens and is read-only. RecordCount is
// complete as soon as the recordset is open. Inside the database's held read
// transaction a dynaset's read stays on the record it read, so that a walk
// through the records steps on from one to the next instead of searching
// each.
//
// Editing goes through a row buffer: AddNew or Edit fills it (EditMode 2 or
// 1), field values are set into it, and Update writes it with one bound
// statement, durable at once; CancelUpdate or any move drops it. A record
// added to a dynaset goes at its end, where MoveLast reaches it. After Delete
// the recordset stays on the deleted record's slot: its fields cannot be
// read, and MoveNext and MovePrevious reach its neighbours.
//
// Bof and Eof stand for the BOF and EOF properties (EOF is the C library's
// macro). Failures throw platform::Error: NoCurrentRecord (3021), ReadOnly,
// RecordDeleted, NotFound for an unknown field.
class Recordset : public std::enable_shared_from_this<Recordset>
{
public:
    ~Recordset();
    Recordset(const Recordset&) = delete;
    Recordset& operator=(const Recordset&) = delete;

    // The table the records come from.
    const QString& Name() const { return m_table; }
    // dbOpenDynaset or dbOpenSnapshot.
    int Type() const { return m_type; }
    bool Updatable() const;
    bool IsOpen() const { return !m_closed; }
    void Close();

    // The fields in column order, bound to this recordset's current record.
    const dao::Fields& Fields() const { return m_fields; }
    QVariant Value(int index) const;
    QVariant Value(const QString& name) const;
    void setValue(int index, const QVariant& value);
    void setValue(const QString& name, const QVariant& value);
    qint64 FieldSize(int index) const;

    bool Bof() const { return m_bof; }
    bool Eof() const { return m_eof; }
    int RecordCount() const { return int(m_rowids.size()); }
    // 0-based position of the current record, -1 when there is none; setting
    // a position outside the records gives InvalidArgument.
    int AbsolutePosition() const;
    void setAbsolutePosition(int position);

    void MoveFirst();
    void MoveLast();
    void MoveNext();
    void MovePrevious();

    // The current record's rowid; setting it makes that record current
    // (InvalidBookmark when the recordset does not hold it). Bookmarks of a
    // recordset and of its clones are interchangeable.
    qint64 Bookmark() const;
    void setBookmark(qint64 bookmark);

    // Another recordset over the same records, on its first record.
    std::shared_ptr<Recordset> Clone();

    // Makes current the first record whose column equals the value (texts
    // without regard to case); NoMatch tells when there is none, and the
    // current record then stays.
    void FindFirst(const QString& column, const QVariant& value);
    bool NoMatch() const { return m_noMatch; }

    // dbEditNone, dbEditInProgress or dbEditAdd.
    int EditMode() const { return m_editMode; }
    void AddNew();
    void Edit();
    void Update();
    void CancelUpdate();
    void Delete();

private:
    friend class Database;
    static std::shared_ptr<Recordset> Open(std::shared_ptr<Database> database, const Query& query, int type);
    Recordset(std::shared_ptr<Database> database, QString table, int type, std::vector<Field> fields);
    void BindFields();
    // Called by the database when it closes.
    void Detach();
    // Called by the database before its held read transaction ends: the
    // read that walks on through the records stops, so that no lock stays.
    void StopReading() const;

    void CheckOpen(const QString& source) const;
    void CheckUpdatable(const QString& source) const;
    bool HasCurrent() const;
    void CheckCurrent(const QString& source) const;
    int FieldIndex(const QString& name, const QString& source) const;
    const std::vector<QVariant>& CurrentRow(const QString& source) const;
    // Reads a dynaset's record into m_current; RecordDeleted when it is gone.
    void ReadRecord(qint64 rowid, const QString& source) const;
    void GoTo(int position);
    void MoveToEnd(bool last, const QString& source);
    void AfterMovePast();
    void DropPendingEdit();
    void Insert(const QString& source);
    void Rewrite(const QString& source);

    std::shared_ptr<Database> m_database;
    QString m_table;
    int m_type;
    bool m_closed = false;
    dao::Fields m_fields;

    std::vector<qint64> m_rowids;
    std::vector<std::vector<QVariant>> m_rows; // a snapshot's copies, beside m_rowids
    int m_position = -1;
    bool m_bof = true;
    bool m_eof = true;
    bool m_onDeleted = false;
    mutable std::vector<QVariant> m_current; // a dynaset's current record, read when asked for
    mutable bool m_currentRead = false;
    // The read of a dynaset's records, prepared once: it finds the record
    // asked for and, inside the database's held read transaction, stays on
    // it, so that the next records come by stepping on instead of by a new
    // search each.
    mutable std::unique_ptr<Statement> m_rowRead;
    mutable bool m_rowReadOn = false;  // stands on a record, holding the read
    mutable qint64 m_rowReadAt = 0;    // that record's rowid

    int m_editMode = 0;
    std::vector<QVariant> m_buffer;
    std::vector<bool> m_changed;
    bool m_noMatch = false;
};

} // namespace platform::dao
