#pragma once

#include "platform/core/Error.h"

#include <QString>
#include <QVariant>
#include <QVariantList>

struct sqlite3;
struct sqlite3_stmt;

namespace platform::dao {

// One prepared statement of the layer's own SQL text. Exactly one statement
// is prepared from a text, and every value goes in as a bound parameter, so
// nothing a document or a reader typed can change what runs.
class Statement
{
public:
    Statement(sqlite3* db, const QString& sql, QString source);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Binds the values to the parameters 1, 2 ... in order. An invalid
    // QVariant is Null; an empty QByteArray is a zero-length BLOB.
    void Bind(const QVariantList& values);
    void Bind(int index, const QVariant& value);

    // Runs to the next row: true when one is ready. Throws on failure.
    bool Step();
    // Runs to the end.
    void Run();
    // Back to before the first step, bindings kept, so that the statement
    // can run again; a statement that stands reset holds no lock on the file.
    void Reset();
    // The name failures are reported under.
    void setSource(const QString& source) { m_source = source; }

    // A column of the row: Null as an invalid QVariant, integers as qlonglong,
    // texts as QString, BLOBs as QByteArray.
    QVariant Column(int index) const;
    qint64 Int64(int index) const;

private:
    sqlite3* m_db;
    sqlite3_stmt* m_stmt = nullptr;
    QString m_source;
};

// Throws the engine's failure rc on the connection: read-only, constraint and
// format failures get the numbers of DaoError.h, anything else EngineFailure.
// The text shown is always Italian; the engine's own text is the error's
// detail, for the log.
[[noreturn]] void RaiseEngine(sqlite3* db, int rc, const QString& source);
// The EngineFailure error of the engine's result rc and its own text.
Error EngineError(int rc, const QString& engineText, const QString& source);

} // namespace platform::dao
