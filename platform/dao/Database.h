#pragma once

#include "platform/dao/DaoConstants.h"
#include "platform/dao/DaoError.h"
#include "platform/dao/TableDefs.h"

#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

struct sqlite3;

namespace platform::dao {

class Query;
class Recordset;

// An open database file: a SQLite 3 file, whatever its extension. Opened
// read-write it waits a while for another program that holds the file; opened
// read-only nothing is ever written, and on a read-only medium the file is
// read as it stands. The journal is always a rollback journal deleted after
// each change, never a write-ahead log, so copying the one file copies the
// whole database. Every change is durable when its call returns.
//
// Names and values never become SQL text: tables and columns are quoted,
// values bound. Failures throw platform::Error (numbers in DaoError.h).
//
// Reading records one by one takes a lock on the file for each read, which
// costs more than the read itself. So the reads of a dynaset's records run in
// one read transaction, begun at the first read and held while the program
// runs on. It is given back before any write of the program (on any
// connection), when the database or the recordset closes, when the program's
// event loop next turns, and at the first read after ReadHoldMs: another
// program that writes waits at most about that long, and never while this
// program sits idle. The layer is used from the program's main thread: a
// connection serves one thread at a time and takes no lock of its own.
class Database : public std::enable_shared_from_this<Database>
{
public:
    enum class OpenMode { ReadWrite, ReadOnly };

    // Creates a new, empty database at the suite path (DatabaseExists when a
    // file is there already).
    static std::shared_ptr<Database> CreateDatabase(const QString& suitePath);
    // Opens an existing database. A file that does not begin with the SQLite
    // header is refused with NotADatabase and left untouched; a missing file
    // gives FileNotFound.
    static std::shared_ptr<Database> OpenDatabase(const QString& suitePath, OpenMode mode = OpenMode::ReadWrite);

    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // The suite path it was opened with.
    const QString& Name() const { return m_name; }
    bool IsOpen() const { return m_db != nullptr; }
    // False when opened read-only or when the file cannot be written.
    bool Updatable() const;
    // Closes the database and every recordset still open on it.
    void Close();

    dao::TableDefs TableDefs();
    // A new, empty table definition; TableDefs().Append creates the table.
    TableDef CreateTableDef(const QString& name) const;

    // The records of the query: a dynaset (editable) or a snapshot (a
    // read-only copy). TableNotFound for a missing table, NotFound for a
    // missing column.
    std::shared_ptr<Recordset> OpenRecordset(const Query& query, int type = dbOpenDynaset);

    // Deletes the records of the table whose column equals the value; gives
    // how many were deleted.
    int DeleteWhere(const QString& table, const QString& column, const QVariant& value);
    // True while the connection holds a read transaction for record reads.
    bool HoldsRead() const { return m_readSince >= 0; }
    // Gives back every read transaction held in the program at once: what a
    // program does before it waits, without its event loop, for another
    // program that writes the file.
    static void ReleaseReads();

    // How long a held read transaction serves reads before it is given back.
    static constexpr int ReadHoldMs = 20;

    // Deletes the records of the child table whose column named like the
    // parent table holds a key that the parent's key column (named like the
    // parent table too) no longer holds; gives how many were deleted.
    int DeleteOrphans(const QString& child, const QString& parent);

private:
    friend class Recordset;
    friend class TableDef;
    friend class TableDefs;

    Database(QString name, sqlite3* db);

    // The open connection; ObjectClosed after Close.
    sqlite3* Handle(const QString& source) const;
    void CheckUpdatable(const QString& source) const;
    // TableInUse while a recordset of the table is open.
    void CheckNotInUse(const QString& table, const QString& source) const;
    // The table's stored name; TableNotFound when there is none.
    QString ExistingTable(const QString& table, const QString& source) const;
    // Runs a statement that changes the file (or its settings), after giving
    // back every held read transaction.
    void Execute(const QString& sql, const QVariantList& parameters, const QString& source);
    // The connection for a read of records, inside the held read transaction
    // (begun when none is held).
    sqlite3* ReadHandle(const QString& source);
    void EndRead();
    int Changes() const;
    qint64 LastInsertRowid() const;

    void Register(Recordset* recordset);
    void Unregister(Recordset* recordset);

    QString m_name;
    sqlite3* m_db;
    std::vector<Recordset*> m_recordsets;
    qint64 m_readSince = -1; // when the held read transaction began, -1 for none
    bool m_releasePosted = false;
};

} // namespace platform::dao
