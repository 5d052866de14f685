#include "platform/dao/Database.h"

#include "platform/core/Clock.h"
#include "platform/core/HostPaths.h"
#include "platform/dao/DaoError.h"
#include "platform/dao/Query.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/Schema.h"
#include "platform/dao/SqliteLibrary.h"
#include "platform/dao/Statement.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <QThread>
#include <QUrl>
#include <algorithm>

namespace platform::dao {

namespace {

// How long a change waits for another program that holds the file.
constexpr int BusyTimeoutMs = 5000;

// The connections of the program that hold a read transaction.
std::vector<Database*>& Readers()
{
    static std::vector<Database*> readers;
    return readers;
}

// The first 16 bytes of every SQLite 3 file.
const QByteArray Header("SQLite format 3\0", 16);

[[noreturn]] void OpenFailed(sqlite3* db, int rc, const QString& source, const QString& name)
{
    const QString message = db ? QString::fromUtf8(Sqlite().errmsg(db)) : QString::fromUtf8(Sqlite().errstr(rc));
    Sqlite().close_v2(db);
    if ((rc & 0xFF) == SQLITE_NOTADB)
        Raise(ErrorNumber::NotADatabase, source, name);
    if ((rc & 0xFF) == SQLITE_CANTOPEN)
        Raise(ErrorNumber::CannotOpen, source, name);
    throw EngineError(rc, message, source);
}

sqlite3* OpenConnection(const QString& target, int flags, const QString& source, const QString& name)
{
    sqlite3* db = nullptr;
    const int rc = Sqlite(source).open_v2(target.toUtf8().constData(), &db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK)
        OpenFailed(db, rc, source, name);
    Sqlite().extended_result_codes(db, 1);
    // A quoted name that names no column is an error, never the text of the
    // name: a column another program took away must not read as its name.
    Sqlite().db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    Schema::RegisterFunctions(db);
    return db;
}

} // namespace

Database::Database(QString name, sqlite3* db)
    : m_name(std::move(name))
    , m_db(db)
{
}

Database::~Database()
{
    Close();
}

std::shared_ptr<Database> Database::CreateDatabase(const QString& suitePath)
{
    const QString source = QStringLiteral("Database.CreateDatabase");
    const QString host = HostPath(suitePath);
    if (host.isEmpty())
        Raise(ErrorNumber::CannotOpen, source, suitePath);
    if (QFileInfo::exists(host))
        Raise(ErrorNumber::DatabaseExists, source, suitePath);
    sqlite3* db = OpenConnection(host, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, source, suitePath);
    std::shared_ptr<Database> database(new Database(suitePath, db));
    try {
        Sqlite().busy_timeout(db, BusyTimeoutMs);
        database->Execute(QStringLiteral("PRAGMA journal_mode = DELETE"), {}, source);
        // Writes the header at once: the file is a database even before its first table.
        database->Execute(QStringLiteral("PRAGMA user_version = 1"), {}, source);
    } catch (...) {
        database->Close();
        QFile::remove(host);
        throw;
    }
    return database;
}

std::shared_ptr<Database> Database::OpenDatabase(const QString& suitePath, OpenMode mode)
{
    const QString source = QStringLiteral("Database.OpenDatabase");
    const QString host = HostPath(suitePath);
    if (host.isEmpty() || !QFileInfo(host).isFile())
        Raise(ErrorNumber::FileNotFound, source, suitePath);
    {
        // Only a file that begins as a SQLite file reaches the engine; any
        // other (an older database, a stray file) is refused unread beyond this.
        QFile file(host);
        if (!file.open(QIODevice::ReadOnly))
            Raise(ErrorNumber::CannotOpen, source, suitePath);
        if (file.read(Header.size()) != Header)
            Raise(ErrorNumber::NotADatabase, source, suitePath);
    }

    sqlite3* db = nullptr;
    if (mode == OpenMode::ReadOnly) {
        if (QStorageInfo(host).isReadOnly()) {
            // Nothing can change the file on a read-only medium, so the engine
            // need not look for locks or journals beside it.
            const QString uri = QStringLiteral("file:") + QString::fromLatin1(QUrl::toPercentEncoding(host, "/"))
                                + QStringLiteral("?immutable=1");
            db = OpenConnection(uri, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, source, suitePath);
        } else {
            db = OpenConnection(host, SQLITE_OPEN_READONLY, source, suitePath);
            // A read waits, as a change does, while another program commits.
            Sqlite().busy_timeout(db, BusyTimeoutMs);
        }
    } else {
        db = OpenConnection(host, SQLITE_OPEN_READWRITE, source, suitePath);
        Sqlite().busy_timeout(db, BusyTimeoutMs);
    }
    std::shared_ptr<Database> database(new Database(suitePath, db));
    if (mode == OpenMode::ReadWrite && database->Updatable())
        database->Execute(QStringLiteral("PRAGMA journal_mode = DELETE"), {}, source);
    // Reads the schema once, so that a damaged file fails here and not later.
    Schema::TableNames(db, source);
    return database;
}

bool Database::Updatable() const
{
    return m_db && Sqlite().db_readonly(m_db, "main") == 0;
}

void Database::Close()
{
    if (!m_db)
        return;
    const std::vector<Recordset*> recordsets = std::move(m_recordsets);
    m_recordsets.clear();
    for (Recordset* recordset : recordsets)
        recordset->Detach();
    EndRead();
    Sqlite().close_v2(m_db);
    m_db = nullptr;
}

dao::TableDefs Database::TableDefs()
{
    const QString source = QStringLiteral("Database.TableDefs");
    dao::TableDefs tables;
    tables.m_database = shared_from_this();
    for (const QString& name : Schema::TableNames(Handle(source), source)) {
        TableDef table(name);
        table.ReadFrom(tables.m_database);
        tables.m_items.push_back(std::move(table));
    }
    return tables;
}

TableDef Database::CreateTableDef(const QString& name) const
{
    return TableDef(name);
}

std::shared_ptr<Recordset> Database::OpenRecordset(const Query& query, int type)
{
    return Recordset::Open(shared_from_this(), query, type);
}

int Database::DeleteWhere(const QString& table, const QString& column, const QVariant& value)
{
    const QString source = QStringLiteral("Database.DeleteWhere");
    CheckUpdatable(source);
    const QString stored = ExistingTable(table, source);
    QVariantList parameters;
    const QString where = Schema::WhereClause(Query(stored).Equal(column, value),
                                              Schema::ReadFields(m_db, stored, source), parameters, source);
    Execute(QStringLiteral("DELETE FROM ") + Schema::QuoteName(stored) + where, parameters, source);
    return Changes();
}

int Database::DeleteOrphans(const QString& child, const QString& parent)
{
    const QString source = QStringLiteral("Database.DeleteOrphans");
    CheckUpdatable(source);
    const QString childTable = ExistingTable(child, source);
    const QString parentTable = ExistingTable(parent, source);
    auto columnNamed = [&](const QString& table) {
        const std::vector<Field> fields = Schema::ReadFields(m_db, table, source);
        const int found = Schema::IndexOfName(fields, parentTable);
        if (found < 0)
            Raise(ErrorNumber::NotFound, source, parentTable);
        return Schema::QuoteName(fields[size_t(found)].Name());
    };
    const QString link = columnNamed(childTable);
    const QString key = columnNamed(parentTable);
    Execute(QStringLiteral("DELETE FROM %1 WHERE %2 NOT IN (SELECT %3 FROM %4 WHERE %3 IS NOT NULL)")
                .arg(Schema::QuoteName(childTable), link, key, Schema::QuoteName(parentTable)),
            {}, source);
    return Changes();
}

sqlite3* Database::Handle(const QString& source) const
{
    if (!m_db)
        Raise(ErrorNumber::ObjectClosed, source);
    return m_db;
}

void Database::CheckUpdatable(const QString& source) const
{
    Handle(source);
    if (!Updatable())
        Raise(ErrorNumber::ReadOnly, source);
}

void Database::CheckNotInUse(const QString& table, const QString& source) const
{
    for (const Recordset* recordset : m_recordsets) {
        if (recordset->Name().compare(table, Qt::CaseInsensitive) == 0)
            Raise(ErrorNumber::TableInUse, source, table);
    }
}

QString Database::ExistingTable(const QString& table, const QString& source) const
{
    const QString stored = Schema::StoredTableName(Handle(source), table, source);
    if (stored.isEmpty())
        Raise(ErrorNumber::TableNotFound, source, table);
    return stored;
}

void Database::Execute(const QString& sql, const QVariantList& parameters, const QString& source)
{
    sqlite3* db = Handle(source);
    // A write of this connection must not land inside the read transaction
    // (it would not be durable until that ends), and one of another
    // connection would wait for it.
    ReleaseReads();
    Statement statement(db, sql, source);
    statement.Bind(parameters);
    statement.Run();
}

sqlite3* Database::ReadHandle(const QString& source)
{
    sqlite3* db = Handle(source);
    if (HoldsRead() && MonotonicMilliseconds() - m_readSince < ReadHoldMs)
        return db;
    EndRead();
    // Only a program whose event loop will give the transaction back holds
    // one; elsewhere each read takes its own lock, as the engine does alone.
    QCoreApplication* application = QCoreApplication::instance();
    if (!application || application->thread() != QThread::currentThread() || !Sqlite().get_autocommit(db))
        return db;
    if (Sqlite().exec(db, "BEGIN DEFERRED", nullptr, nullptr, nullptr) != SQLITE_OK)
        return db;
    m_readSince = MonotonicMilliseconds();
    Readers().push_back(this);
    if (!m_releasePosted) {
        m_releasePosted = true;
        QMetaObject::invokeMethod(
            application,
            [weak = weak_from_this()] {
                if (const auto database = weak.lock()) {
                    database->m_releasePosted = false;
                    database->EndRead();
                }
            },
            Qt::QueuedConnection);
    }
    return db;
}

void Database::EndRead()
{
    if (!HoldsRead())
        return;
    m_readSince = -1;
    auto& readers = Readers();
    readers.erase(std::remove(readers.begin(), readers.end(), this), readers.end());
    // A read left standing on a record would keep the file locked.
    for (Recordset* recordset : m_recordsets)
        recordset->StopReading();
    // Only reads ran inside it: ending it cannot lose anything.
    if (m_db && !Sqlite().get_autocommit(m_db) && Sqlite().exec(m_db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
        Sqlite().exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
}

void Database::ReleaseReads()
{
    const std::vector<Database*> readers = Readers();
    for (Database* database : readers)
        database->EndRead();
}

int Database::Changes() const
{
    return m_db ? Sqlite().changes(m_db) : 0;
}

qint64 Database::LastInsertRowid() const
{
    return m_db ? Sqlite().last_insert_rowid(m_db) : 0;
}

void Database::Register(Recordset* recordset)
{
    m_recordsets.push_back(recordset);
}

void Database::Unregister(Recordset* recordset)
{
    m_recordsets.erase(std::remove(m_recordsets.begin(), m_recordsets.end(), recordset), m_recordsets.end());
}

} // namespace platform::dao
