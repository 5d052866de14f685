/*
 * Runs SQL on a connection through the engine's function table and turns failures into exceptions.
 * The constructor prepares the statement, Bind fills its parameters, Step moves from row to row
 * while Column and Int64 read the current one, and Reset readies it for another run. The variant's
 * type picks the stored type on the way in, and the stored type picks the variant's on the way
 * out. Failures in preparing, binding or stepping go to RaiseEngine, which sorts them by result
 * code.
 */
#include "platform/dao/Statement.h"

#include "platform/dao/DaoError.h"

#include "platform/core/HostPaths.h"
#include "platform/dao/SqliteLibrary.h"


namespace platform::dao {

namespace {

// The part of an engine message after "...: ", which names the table and column.
QString SubjectOf(const QString& message)
{
    // In "NOT NULL constraint failed: T.Nome" the last ": " is at 26, so the text from 28,
    // "T.Nome", is returned. A message without ": " gives an empty string.
    const int colon = message.lastIndexOf(QStringLiteral(": "));
    return colon < 0 ? QString() : message.mid(colon + 2);
}

QString EngineText(int rc)
{
    // The low byte of an extended result code is its primary code: SQLITE_IOERR_READ is 266, and
    // 266 & 0xFF is 10, SQLITE_IOERR. One case thus covers the whole family.
    switch (rc & 0xFF) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return QStringLiteral("Il database è in uso da un altro programma. Riprovare più tardi.");
    case SQLITE_CORRUPT:
        return QStringLiteral("Il database è danneggiato.");
    case SQLITE_FULL:
        return QStringLiteral("Il disco è pieno: il database non può essere aggiornato.");
    case SQLITE_IOERR:
        return QStringLiteral("Errore di input/output sul disco del database.");
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return QStringLiteral("Permesso negato: il database non può essere usato.");
    case SQLITE_NOMEM:
        return QStringLiteral("Memoria esaurita.");
    case SQLITE_TOOBIG:
        return QStringLiteral("Il dato è troppo grande per il database.");
    case SQLITE_CONSTRAINT:
        return QStringLiteral("Il valore non è ammesso dalla tabella.");
    case SQLITE_MISMATCH:
        return QStringLiteral("Valore di tipo non adatto al campo.");
    default:
        return QStringLiteral("Errore del database.");
    }
}

} // namespace

void RaiseEngine(sqlite3* db, int rc, const QString& source)
{
    // Read first, since the connection keeps only the message of its latest call. Without a
    // connection only the general text for rc is available.
    const QString message = db ? QString::fromUtf8(Sqlite().errmsg(db)) : QString::fromUtf8(Sqlite().errstr(rc));
    // The cases that call Raise have no break: they rely on it to throw.
    switch (rc & 0xFF) {
    case SQLITE_READONLY:
        Raise(ErrorNumber::ReadOnly, source);
    case SQLITE_NOTADB:
        Raise(ErrorNumber::NotADatabase, source,
              db ? SuitePath(QString::fromUtf8(Sqlite().db_filename(db, "main"))) : QString());
    case SQLITE_LOCKED:
        throw Error(ErrorNumber::TableInUse, EngineText(rc), source, message);
    default:
        break;
    }
    // Here the whole extended code counts: NOT NULL (1299) and CHECK (275) share the low byte 19.
    // Other constraint failures fall through to the general error below.
    if (rc == SQLITE_CONSTRAINT_NOTNULL)
        Raise(ErrorNumber::RequiredValue, source, SubjectOf(message));
    if (rc == SQLITE_CONSTRAINT_CHECK)
        Raise(ErrorNumber::ZeroLengthText, source, SubjectOf(message));
    throw EngineError(rc, message, source);
}

Error EngineError(int rc, const QString& engineText, const QString& source)
{
    return Error(ErrorNumber::EngineFailure, EngineText(rc), source, engineText);
}

Statement::Statement(sqlite3* db, const QString& sql, QString source)
    : m_db(db)
    , m_source(std::move(source))
{
    const QByteArray text = sql.toUtf8();
    const char* tail = nullptr;
    const int rc = Sqlite().prepare_v2(m_db, text.constData(), int(text.size()), &m_stmt, &tail);
    if (rc != SQLITE_OK)
        RaiseEngine(m_db, rc, m_source);
    // The engine prepares the first statement only and points tail at what follows, inside text,
    // which must therefore still be alive. "SELECT 1; " leaves a blank and passes; "SELECT 1;
    // SELECT 2" throws.
    if (tail && !QByteArray(tail).trimmed().isEmpty()) {
        // A constructor that throws gets no destructor call, so the prepared statement has to be
        // released by hand.
        Sqlite().finalize(m_stmt);
        m_stmt = nullptr;
        throw Error(ErrorNumber::EngineFailure, QStringLiteral("Testo SQL con più di un'istruzione."), m_source);
    }
}

Statement::~Statement()
{
    // Finalizing a null statement does nothing. The result only repeats an earlier step's failure,
    // and a destructor must not throw, so it is dropped.
    Sqlite().finalize(m_stmt);
}

void Statement::Bind(const QVariantList& values)
{
    // The list counts from 0 and parameters from 1. A value too many makes the engine report a
    // range error, which throws; with too few, the remaining parameters keep what they had, Null
    // if never bound.
    for (int i = 0; i < values.size(); ++i)
        Bind(i + 1, values.at(i));
}

// A statement that has been stepped must be Reset before it is bound again, or the engine refuses
// the call.
void Statement::Bind(int index, const QVariant& value)
{
    int rc = SQLITE_OK;
    if (!value.isValid()) {
        rc = Sqlite().bind_null(m_stmt, index);
    } else {
        switch (value.metaType().id()) {
        case QMetaType::Bool:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
            rc = Sqlite().bind_int64(m_stmt, index, value.toLongLong());
            break;
        case QMetaType::Float:
        case QMetaType::Double:
            rc = Sqlite().bind_double(m_stmt, index, value.toDouble());
            break;
        case QMetaType::QByteArray: {
            const QByteArray bytes = value.toByteArray();
            // A null pointer would bind Null; an empty value stays a zero-length BLOB.
            rc = bytes.isEmpty() ? Sqlite().bind_zeroblob(m_stmt, index, 0)
                                 : Sqlite().bind_blob64(m_stmt, index, bytes.constData(), sqlite3_uint64(bytes.size()),
                                                       SQLITE_TRANSIENT);
            break;
        }
        default: {
            const QByteArray text = value.toString().toUtf8();
            // Types without a case of their own go in as their string form. The pointer is never
            // null, so a null QString is stored as '' and not as Null. SQLITE_TRANSIENT makes the
            // engine copy the bytes, as text ends with this block.
            rc = Sqlite().bind_text64(m_stmt, index, text.isEmpty() ? "" : text.constData(), sqlite3_uint64(text.size()),
                                     SQLITE_TRANSIENT, SQLITE_UTF8);
            break;
        }
        }
    }
    if (rc != SQLITE_OK)
        RaiseEngine(m_db, rc, m_source);
}

bool Statement::Step()
{
    const int rc = Sqlite().step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // Asks the connection for the extended code, as RaiseEngine needs it to tell NOT NULL from
    // CHECK.
    RaiseEngine(m_db, Sqlite().extended_errcode(m_db), m_source);
}

void Statement::Run()
{
    // Rows are discarded, but stepping must go on until the engine reports the end, or the
    // statement stays unfinished.
    while (Step()) {
    }
}

void Statement::Reset()
{
    // The code repeats the last step's failure, already reported.
    Sqlite().reset(m_stmt);
}

QVariant Statement::Column(int index) const
{
    // The type of the value in this row decides, not the column's declared type. It is asked
    // before any read, because a converting read can change the answer.
    switch (Sqlite().column_type(m_stmt, index)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(Sqlite().column_int64(m_stmt, index)));
    case SQLITE_FLOAT:
        return QVariant(Sqlite().column_double(m_stmt, index));
    case SQLITE_TEXT: {
        // Text first, then its length: column_text may convert the value, and column_bytes then
        // counts the converted bytes. The explicit length keeps embedded zero characters.
        const auto* text = reinterpret_cast<const char*>(Sqlite().column_text(m_stmt, index));
        return QVariant(QString::fromUtf8(text, Sqlite().column_bytes(m_stmt, index)));
    }
    case SQLITE_BLOB: {
        const auto* data = static_cast<const char*>(Sqlite().column_blob(m_stmt, index));
        const int size = Sqlite().column_bytes(m_stmt, index);
        // The engine returns a null pointer for a zero-length BLOB; QByteArray("") is empty but
        // not null, so it stays distinct from Null.
        return QVariant(size > 0 ? QByteArray(data, size) : QByteArray(""));
    }
    default:
        return QVariant();
    }
}

qint64 Statement::Int64(int index) const
{
    // The engine converts whatever is stored: Null reads as 0, so use Column where the difference
    // matters.
    return Sqlite().column_int64(m_stmt, index);
}

} // namespace platform::dao
