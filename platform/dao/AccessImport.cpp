#include "platform/dao/AccessImport.h"

#include "platform/core/Error.h"
#include "platform/core/FileRead.h"
#include "platform/core/HostPaths.h"
#include "platform/core/SuiteModule.h"
#include "platform/core/SystemLibrary.h"
#include "platform/core/UserPaths.h"
#include "platform/dao/DaoConstants.h"
#include "platform/dao/DaoError.h"
#include "platform/dao/Field.h"
#include "platform/dao/Schema.h"
#include "platform/dao/SqliteLibrary.h"
#include "platform/dao/Statement.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QUuid>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include <iconv.h>
#include <mdbtools.h>

namespace platform::dao {

namespace {

const QString Source = QStringLiteral("AccessImport.Convert");

// The reading library's calls, bound from its own header.
struct MdbApi
{
    decltype(&::mdb_open) open = nullptr;
    decltype(&::mdb_close) close = nullptr;
    decltype(&::mdb_iconv_close) iconv_close = nullptr;
    decltype(&::mdb_read_catalog) read_catalog = nullptr;
    decltype(&::mdb_is_user_table) is_user_table = nullptr;
    decltype(&::mdb_read_table) read_table = nullptr;
    decltype(&::mdb_read_columns) read_columns = nullptr;
    decltype(&::mdb_free_tabledef) free_tabledef = nullptr;
    decltype(&::mdb_rewind_table) rewind_table = nullptr;
    decltype(&::mdb_fetch_row) fetch_row = nullptr;
    decltype(&::mdb_find_row) find_row = nullptr;
    decltype(&::mdb_crack_row) crack_row = nullptr;
    decltype(&::mdb_find_pg_row) find_pg_row = nullptr;
    decltype(&::mdb_unicode2ascii) unicode2ascii = nullptr;
    decltype(&::mdb_col_is_shortdate) col_is_shortdate = nullptr;
    decltype(&::mdb_numeric_to_string) numeric_to_string = nullptr;
    void (*free)(void*) = nullptr; // g_free, for the library's strings
};

// The library, loaded with the first conversion; throws when it is missing.
const MdbApi& Mdb()
{
    struct Loaded
    {
        MdbApi api;
        bool loaded = false;
        QString why;
    };
    static const Loaded library = [] {
        static SystemLibrary file(BREVANO_MDB);
        Loaded made;
        MdbApi& api = made.api;
        made.loaded = file.Load() && file.Bind(api.open, "mdb_open") && file.Bind(api.close, "mdb_close")
                      && file.Bind(api.iconv_close, "mdb_iconv_close")
                      && file.Bind(api.read_catalog, "mdb_read_catalog")
                      && file.Bind(api.is_user_table, "mdb_is_user_table")
                      && file.Bind(api.read_table, "mdb_read_table")
                      && file.Bind(api.read_columns, "mdb_read_columns")
                      && file.Bind(api.free_tabledef, "mdb_free_tabledef")
                      && file.Bind(api.rewind_table, "mdb_rewind_table")
                      && file.Bind(api.fetch_row, "mdb_fetch_row") && file.Bind(api.find_row, "mdb_find_row")
                      && file.Bind(api.crack_row, "mdb_crack_row") && file.Bind(api.find_pg_row, "mdb_find_pg_row")
                      && file.Bind(api.unicode2ascii, "mdb_unicode2ascii")
                      && file.Bind(api.col_is_shortdate, "mdb_col_is_shortdate")
                      && file.Bind(api.numeric_to_string, "mdb_numeric_to_string")
                      && file.Bind(api.free, "g_free");
        if (!made.loaded)
            made.why = file.errorString();
        return made;
    }();
    if (!library.loaded)
        throw Error(ErrorNumber::NoConverter,
                    QStringLiteral("Per convertire il database occorre la libreria libmdb del pacchetto mdbtools, "
                                   "che non è installata."),
                    Source, library.why);
    return library.api;
}

[[noreturn]] void Damaged(const QString& suitePath, const QString& detail)
{
    throw Error(ErrorNumber::DamagedDatabase,
                QStringLiteral("Il database \"%1\" è danneggiato o non è leggibile: non può essere convertito.")
                    .arg(ShownPath(suitePath)),
                Source, detail);
}

[[noreturn]] void CannotWriteBeside(const QString& suitePath)
{
    throw Error(ErrorNumber::CannotOpen,
                QStringLiteral("Il database convertito non può essere scritto nella cartella di \"%1\".")
                    .arg(ShownPath(suitePath)),
                Source);
}

// The file open in the library, closed however the conversion ends.
struct OpenFile
{
    MdbHandle* mdb = nullptr;
    ~OpenFile()
    {
        if (mdb)
            Mdb().close(mdb);
    }
};

// A table read from the file, freed however the conversion ends.
struct OpenTable
{
    MdbTableDef* table = nullptr;
    ~OpenTable()
    {
        if (table)
            Mdb().free_tabledef(table);
    }
};

// Names and texts come out in UTF-8 whatever the environment asks of the
// library (MDBICONV): from the file's code page in the first version of
// the format, from UCS-2 after.
bool ReadTextsAsUtf8(MdbHandle* mdb)
{
    Mdb().iconv_close(mdb);
    QByteArray from = QByteArrayLiteral("UCS-2LE");
    if (mdb->f->jet_version == MDB_VER_JET3) {
        from = QByteArrayLiteral("CP") + QByteArray::number(mdb->f->code_page ? mdb->f->code_page : 1252);
        iconv_t probe = iconv_open("UTF-8", from.constData());
        if (probe == iconv_t(-1))
            from = QByteArrayLiteral("CP1252");
        else
            iconv_close(probe);
    }
    mdb->iconv_in = iconv_open("UTF-8", from.constData());
    mdb->iconv_out = iconv_open(from.constData(), "UTF-8");
    return mdb->iconv_in != iconv_t(-1);
}

struct Column
{
    QString name;
    int mdbType = MDB_TEXT;
    int type = dbMemo;
    bool autoNumber = false;
    bool shortDate = false;
    int scale = 0;
    int precision = 0;
};

int TypeOf(int mdbType)
{
    switch (mdbType) {
    case MDB_BOOL:
    case MDB_BYTE:
    case MDB_INT:
        return dbInteger;
    case MDB_LONGINT:
        return dbLong;
    case MDB_MONEY:
    case MDB_FLOAT:
    case MDB_DOUBLE:
    case MDB_NUMERIC:
        return dbDouble;
    case MDB_OLE:
    case MDB_BINARY:
        return dbLongBinary;
    default:
        return dbMemo;
    }
}

// The size a fixed value of the type takes in a record; 0 for the others.
int FixedSize(int mdbType)
{
    switch (mdbType) {
    case MDB_BYTE: return 1;
    case MDB_INT: return 2;
    case MDB_LONGINT:
    case MDB_FLOAT:
    case MDB_COMPLEX: return 4;
    case MDB_MONEY:
    case MDB_DOUBLE:
    case MDB_DATETIME: return 8;
    case MDB_REPID: return 16;
    case MDB_NUMERIC: return 17;
    default: return 0;
    }
}

std::vector<Column> ReadColumns(MdbTableDef* table)
{
    std::vector<Column> columns;
    bool keyTaken = false; // one key numbered by the engine at most
    for (guint i = 0; i < table->num_cols; ++i) {
        const auto* column = static_cast<const MdbColumn*>(g_ptr_array_index(table->columns, i));
        Column made;
        made.name = QString::fromUtf8(column->name, qstrnlen(column->name, sizeof column->name));
        made.mdbType = column->col_type;
        made.type = TypeOf(column->col_type);
        made.autoNumber = column->col_type == MDB_LONGINT && column->is_long_auto && !keyTaken;
        keyTaken = keyTaken || made.autoNumber;
        made.shortDate = column->col_type == MDB_DATETIME && Mdb().col_is_shortdate(column);
        made.scale = column->col_scale;
        made.precision = column->col_prec;
        columns.push_back(made);
    }
    return columns;
}

// A picture that an OLE object wraps (a header that begins 0x15 0x1C, then
// the object's class and data): the bytes of the picture file inside it.
QByteArray PictureOf(const QByteArray& bytes)
{
    if (!bytes.startsWith(QByteArrayLiteral("\x15\x1c")))
        return bytes;
    static const QByteArray signatures[] = {QByteArrayLiteral("\x89PNG\r\n\x1a\n"), QByteArrayLiteral("\xff\xd8\xff"),
                                            QByteArrayLiteral("GIF87a"), QByteArrayLiteral("GIF89a")};
    qsizetype best = -1;
    for (const QByteArray& signature : signatures) {
        const qsizetype at = bytes.indexOf(signature);
        if (at >= 0 && (best < 0 || at < best))
            best = at;
    }
    // A bitmap: "BM" followed by the file's size, which must fit what is left.
    for (qsizetype at = bytes.indexOf("BM"); at >= 0 && (best < 0 || at < best); at = bytes.indexOf("BM", at + 1)) {
        if (at + 6 > bytes.size())
            break;
        const quint32 size = quint32(quint8(bytes[at + 2])) | quint32(quint8(bytes[at + 3])) << 8
                             | quint32(quint8(bytes[at + 4])) << 16 | quint32(quint8(bytes[at + 5])) << 24;
        if (size >= 26 && qsizetype(size) <= bytes.size() - at) {
            return bytes.mid(at, size);
        }
    }
    return best >= 0 ? bytes.mid(best) : bytes;
}

// A date as the days since 30 December 1899 (the fraction the time of
// day, counted forward from midnight also before that day), as text:
// "aaaa-mm-gg hh:mm:ss", or "aaaa-mm-gg" in a column of short dates. One
// outside the years 100 to 9999 keeps its number.
QString DateText(double days, bool shortDate)
{
    if (!std::isfinite(days) || days < -657434.0 || days >= 2958466.0)
        return QString::number(days, 'g', 17);
    qint64 whole = qint64(std::trunc(days));
    qint64 seconds = qRound64(std::abs(days - double(whole)) * 86400.0);
    if (seconds >= 86400) {
        seconds -= 86400;
        ++whole;
    }
    const QDate date = QDate(1899, 12, 30).addDays(whole);
    if (shortDate)
        return date.toString(QStringLiteral("yyyy-MM-dd"));
    return QDateTime(date, QTime(0, 0).addSecs(int(seconds))).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// What the file converts: its tables, the pages that hold them, and the
// texts in the file's own coding.
class Reader
{
public:
    Reader(const QString& suitePath, MdbHandle* mdb, qint64 pages)
        : m_suitePath(suitePath), m_mdb(mdb), m_pages(pages)
    {
    }

    QString Text(const char* bytes, size_t size) const
    {
        if (size == 0)
            return QLatin1String("");
        // At most three bytes of UTF-8 for each byte read.
        QByteArray out(qsizetype(3 * size + 16), Qt::Uninitialized);
        const int length = Mdb().unicode2ascii(m_mdb, bytes, size, out.data(), size_t(out.size()));
        out.truncate(std::clamp<qsizetype>(length, 0, out.size()));
        return QString::fromUtf8(out);
    }

    // A memo's or an OLE object's bytes: inside the record (flag 0x80), in
    // one record of another page (0x40), or in a chain of such records (0),
    // each record found through the library; a chain is followed for no
    // more than the length it says and the file's pages.
    QByteArray LongValue(const unsigned char* head, int size, const QString& where) const
    {
        if (size < MDB_MEMO_OVERHEAD)
            return QByteArray();
        const quint32 flagged = qFromLittleEndian<quint32>(head);
        const qsizetype length = qsizetype(flagged & 0x3FFFFFFF);
        if (flagged & 0x80000000u)
            return QByteArray(reinterpret_cast<const char*>(head) + MDB_MEMO_OVERHEAD, size - MDB_MEMO_OVERHEAD);
        const bool onePage = (flagged & 0x40000000u) != 0;
        if (!onePage && (flagged & 0xC0000000u) != 0)
            Damaged(m_suitePath, where + QStringLiteral(": long value of kind ") + QString::number(flagged >> 24));
        QByteArray bytes;
        qint32 pageRow = qFromLittleEndian<qint32>(head + 4);
        for (qint64 hops = 0; bytes.size() < length; ++hops) {
            void* page = nullptr;
            int start = 0;
            size_t rowSize = 0;
            if (pageRow == 0 || hops > m_pages || Mdb().find_pg_row(m_mdb, pageRow, &page, &start, &rowSize) != 0
                || start < 0 || qint64(start) + qint64(rowSize) > qint64(m_mdb->fmt->pg_size))
                Damaged(m_suitePath, where + QStringLiteral(": long value record missing"));
            const char* row = static_cast<const char*>(page) + start;
            if (onePage)
                return QByteArray(row, qsizetype(rowSize));
            if (rowSize < 4)
                Damaged(m_suitePath, where + QStringLiteral(": long value record too short"));
            bytes.append(row + 4, qsizetype(rowSize - 4));
            pageRow = qFromLittleEndian<qint32>(row);
            if (pageRow == 0)
                break;
        }
        bytes.truncate(length);
        return bytes;
    }

    QVariant Value(const Column& column, const MdbField& field, const QString& where) const
    {
        if (column.mdbType == MDB_BOOL)
            return qlonglong(field.is_null ? 0 : -1); // the null flag holds the value
        if (field.is_null)
            return QVariant();
        const int pageSize = int(m_mdb->fmt->pg_size);
        if (field.start < 0 || field.siz < 0 || field.start + field.siz > pageSize)
            Damaged(m_suitePath, where + QStringLiteral(": value outside its page"));
        const unsigned char* at = m_mdb->pg_buf + field.start;
        const int fixed = FixedSize(column.mdbType);
        if (fixed > 0 && field.siz < fixed)
            Damaged(m_suitePath, where + QStringLiteral(": value cut short"));
        switch (column.mdbType) {
        case MDB_BYTE: return qlonglong(at[0]);
        case MDB_INT: return qlonglong(qFromLittleEndian<qint16>(at));
        case MDB_LONGINT: return qlonglong(qFromLittleEndian<qint32>(at));
        case MDB_FLOAT: return double(qFromLittleEndian<float>(at));
        case MDB_DOUBLE: return qFromLittleEndian<double>(at);
        case MDB_MONEY: return double(qFromLittleEndian<qint64>(at)) / 10000.0;
        case MDB_NUMERIC: {
            char* text = Mdb().numeric_to_string(m_mdb, field.start, column.scale, column.precision);
            const QString number = QString::fromLatin1(text);
            Mdb().free(text);
            return number.toDouble();
        }
        case MDB_DATETIME: return DateText(qFromLittleEndian<double>(at), column.shortDate);
        case MDB_COMPLEX: return QString::number(qFromLittleEndian<qint32>(at));
        case MDB_REPID: {
            const QUuid id(qFromLittleEndian<quint32>(at), qFromLittleEndian<quint16>(at + 4),
                           qFromLittleEndian<quint16>(at + 6), at[8], at[9], at[10], at[11], at[12], at[13], at[14],
                           at[15]);
            return id.toString(QUuid::WithBraces).toUpper();
        }
        case MDB_TEXT: return Text(reinterpret_cast<const char*>(at), size_t(field.siz));
        case MDB_MEMO: {
            const QByteArray bytes = LongValue(at, field.siz, where);
            return Text(bytes.constData(), size_t(bytes.size()));
        }
        case MDB_OLE: return PictureOf(LongValue(at, field.siz, where));
        case MDB_BINARY: return PictureOf(QByteArray(reinterpret_cast<const char*>(at), field.siz));
        default: return QVariant();
        }
    }

private:
    QString m_suitePath;
    MdbHandle* m_mdb;
    qint64 m_pages;
};

// The connection to the new file, closed however the conversion ends.
struct Connection
{
    sqlite3* db = nullptr;
    ~Connection()
    {
        if (db)
            Sqlite().close_v2(db);
    }
};

qint64 PageSizeOf(const QString& host)
{
    QFile file(host);
    if (!file.open(QIODevice::ReadOnly) || !file.seek(0x14))
        return 1;
    char version = 0;
    return file.getChar(&version) && version == 0 ? 2048 : 4096;
}

void RemoveDatabaseFiles(const QString& host)
{
    QFile::remove(host);
    QFile::remove(host + QStringLiteral("-journal"));
}

// The helper program that reads the file (mdbconvert), beside the programs.
QString ReaderProgram()
{
    return SuiteHelperProgram(QStringLiteral(BREVANO_MDBCONVERT));
}

// Runs the reading in the helper program, which writes the new database at
// staged and says on its output, when it fails, the error it met (a JSON
// object: number, description, source, detail). An end of the helper without
// that, by a fault, a signal or a reading that does not end, is damage.
void ReadInHelper(const QString& suitePath, const QString& host, const QString& staged, qint64 size)
{
    const QString program = ReaderProgram();
    if (program.isEmpty())
        throw Error(ErrorNumber::NoConverter,
                    QStringLiteral("Per convertire il database occorre il programma di conversione dei database "
                                   "(mdbconvert), che non è installato."),
                    Source, QStringLiteral(BREVANO_MDBCONVERT) + QStringLiteral(" not found"));
    QProcess reader;
    reader.setProgram(program);
    // Arguments one by one: no name reaches a shell.
    reader.setArguments({suitePath, host, staged});
    reader.setProcessChannelMode(QProcess::SeparateChannels);
    reader.start();
    if (!reader.waitForStarted())
        throw Error(ErrorNumber::NoConverter,
                    QStringLiteral("Per convertire il database occorre il programma di conversione dei database "
                                   "(mdbconvert), che non si avvia."),
                    Source, reader.errorString());
    // A minute, and two seconds for each megabyte: far more than a whole
    // file takes.
    const int limitMs = int(std::min<qint64>(60000 + size / (1 << 20) * 2000, std::numeric_limits<int>::max()));
    if (!reader.waitForFinished(limitMs)) {
        reader.kill();
        reader.waitForFinished();
        Damaged(suitePath, QStringLiteral("the reading did not end"));
    }
    if (reader.exitStatus() == QProcess::NormalExit && reader.exitCode() == 0)
        return;
    const QJsonObject said = QJsonDocument::fromJson(reader.readAllStandardOutput()).object();
    if (said.contains(QStringLiteral("number")) && said.contains(QStringLiteral("description")))
        throw Error(said.value(QStringLiteral("number")).toInt(), said.value(QStringLiteral("description")).toString(),
                    said.value(QStringLiteral("source")).toString(), said.value(QStringLiteral("detail")).toString());
    // The library's or the system's last words, for the log.
    const QString last = QString::fromLocal8Bit(reader.readAllStandardError()).trimmed().right(2000);
    Damaged(suitePath, (reader.exitStatus() == QProcess::CrashExit
                            ? QStringLiteral("the reading ended by a fault")
                            : QStringLiteral("the reading ended with status %1").arg(reader.exitCode()))
                           + (last.isEmpty() ? QString() : QStringLiteral(": ") + last));
}

} // namespace

bool AccessImport::IsAccessFile(const QString& hostPath)
{
    QFile file(hostPath);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(19);
    return head.size() == 19 && head[0] == '\0'
           && (head.mid(4) == QByteArrayLiteral("Standard Jet DB") || head.mid(4) == QByteArrayLiteral("Standard ACE DB"));
}

QString AccessImport::ConvertedPath(const QString& suitePath)
{
    const qsizetype slash = suitePath.lastIndexOf(QLatin1Char('\\'));
    const qsizetype dot = suitePath.lastIndexOf(QLatin1Char('.'));
    const QString base = dot > slash ? suitePath.left(dot) : suitePath;
    return base + QStringLiteral(".brevano.mdb");
}

bool AccessImport::CanWriteBeside(const QString& suitePath)
{
    const QString target = HostPath(ConvertedPath(suitePath));
    if (target.isEmpty())
        return false;
    const QFileInfo folder(QFileInfo(target).absolutePath());
    return folder.isDir() && folder.isWritable();
}

QString AccessImport::CachedConvertedPath(const QString& suitePath)
{
    const QFileInfo original(HostPath(suitePath));
    if (!original.isFile())
        return QString();
    QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (cache.isEmpty())
        return QString();
    cache += QStringLiteral("/brevano/converted");
    if (!QDir().mkpath(cache))
        return QString();
    QFile::setPermissions(cache, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QCryptographicHash key(QCryptographicHash::Sha256);
    key.addData(original.absoluteFilePath().toUtf8());
    key.addData(QByteArray::number(original.size()));
    key.addData(QByteArray::number(original.lastModified().toMSecsSinceEpoch()));
    const QString name = original.completeBaseName() + QLatin1Char('-')
                         + QString::fromLatin1(key.result().toHex().left(16)) + QStringLiteral(".brevano.mdb");
    return SuitePath(cache + QLatin1Char('/') + name);
}

void AccessImport::Convert(const QString& suitePath, const QString& targetSuitePath)
{
    const QString host = HostPath(suitePath);
    const QString target = HostPath(targetSuitePath);
    if (host.isEmpty() || target.isEmpty())
        Raise(ErrorNumber::CannotOpen, Source, ShownPath(suitePath));
    qint64 size = 0;
    try {
        QFile file;
        OpenToRead(file, host, suitePath, MaxFileSize);
        size = file.size();
    } catch (const Error& error) {
        // Why it cannot be read (too large, no permission) with its name.
        throw Error(error.number(),
                    QStringLiteral("Il database \"%1\" non può essere convertito. ").arg(ShownPath(suitePath))
                        + error.description(),
                    Source);
    }
    if (!IsAccessFile(host))
        Raise(ErrorNumber::NotADatabase, Source, ShownPath(suitePath));
    // Whole pages only: 2 kB in the first version of the format, 4 kB after.
    if (size % PageSizeOf(host) != 0)
        Damaged(suitePath, QStringLiteral("not whole pages"));
    if (QFileInfo::exists(target))
        Raise(ErrorNumber::DatabaseExists, Source, ShownPath(targetSuitePath));
    const QFileInfo folder(QFileInfo(target).absolutePath());
    if (!folder.isDir() || !folder.isWritable())
        CannotWriteBeside(suitePath);

    // Written under a name of its own beside the target, renamed when whole.
    const QString staged = QFileInfo(target).absolutePath() + QStringLiteral("/.") + QFileInfo(target).fileName()
                           + QStringLiteral(".c") + QString::number(QCoreApplication::applicationPid());
    RemoveDatabaseFiles(staged);
    try {
        ReadInHelper(suitePath, host, staged, size);
        // The target's name is taken only now, and never from a file that
        // came meanwhile: another program that converted the same file
        // first has made the same database.
        if (!QFile::rename(staged, target) && !QFileInfo::exists(target))
            CannotWriteBeside(suitePath);
    } catch (...) {
        RemoveDatabaseFiles(staged);
        throw;
    }
    RemoveDatabaseFiles(staged);
}

void AccessImport::ConvertInThisProcess(const QString& suitePath, const QString& host, const QString& newDatabase)
{
    const qint64 size = QFileInfo(host).size();
    // The file is read by the library by its name: no name from the file
    // reaches a command or a statement.
    const MdbApi& mdb = Mdb();
    OpenFile file;
    file.mdb = mdb.open(QFile::encodeName(host).constData(), MDB_NOFLAGS);
    if (!file.mdb)
        Damaged(suitePath, QStringLiteral("not opened"));
    if (!ReadTextsAsUtf8(file.mdb))
        throw Error(ErrorNumber::NoConverter,
                    QStringLiteral("Per convertire il database occorre la conversione dei caratteri del sistema, che "
                                   "non è disponibile."),
                    Source);
    const Reader reader(suitePath, file.mdb, size / file.mdb->fmt->pg_size);
    if (!mdb.read_catalog(file.mdb, MDB_TABLE))
        Damaged(suitePath, QStringLiteral("no catalog"));
    std::vector<MdbCatalogEntry*> tables;
    for (guint i = 0; i < file.mdb->num_catalog; ++i) {
        auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(file.mdb->catalog, i));
        if (entry->object_type == MDB_TABLE && mdb.is_user_table(entry))
            tables.push_back(entry);
    }
    if (tables.empty())
        Damaged(suitePath, QStringLiteral("no tables"));

    Connection connection;
    const int rc = Sqlite(Source).open_v2(newDatabase.toUtf8().constData(), &connection.db,
                                         SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK)
        RaiseEngine(connection.db, rc, Source);
    sqlite3* db = connection.db;
    Sqlite().extended_result_codes(db, 1);
    Statement(db, QStringLiteral("PRAGMA journal_mode = DELETE"), Source).Step();
    Statement(db, QStringLiteral("PRAGMA user_version = 1"), Source).Run();
    Statement(db, QStringLiteral("BEGIN"), Source).Run();
    for (MdbCatalogEntry* entry : tables) {
        const QString table =
            QString::fromUtf8(entry->object_name, qstrnlen(entry->object_name, sizeof entry->object_name));
        // No form could find a table without a name.
        if (table.trimmed().isEmpty())
            Damaged(suitePath, QStringLiteral("a table without a name"));
        OpenTable read;
        read.table = mdb.read_table(entry);
        if (!read.table || !mdb.read_columns(read.table))
            Damaged(suitePath, QStringLiteral("table ") + table + QStringLiteral(" not read"));
        const std::vector<Column> columns = ReadColumns(read.table);
        if (columns.empty())
            Damaged(suitePath, QStringLiteral("no columns in table ") + table);
        QStringList definitions;
        QStringList names;
        QStringList marks;
        for (const Column& column : columns) {
            Field field(column.name, column.type);
            field.setRequired(false);
            if (column.type == dbMemo)
                field.setAllowZeroLength(true);
            if (column.autoNumber)
                field.setAttributes(dbAutoIncrField);
            definitions << Schema::ColumnDefinition(field, false, Source);
            names << Schema::QuoteName(column.name);
            marks << QStringLiteral("?");
        }
        Statement(db,
                  QStringLiteral("CREATE TABLE %1 (%2)")
                      .arg(Schema::QuoteName(table), definitions.join(QStringLiteral(", "))),
                  Source)
            .Run();
        Statement insert(db,
                         QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                             .arg(Schema::QuoteName(table), names.join(QStringLiteral(", ")),
                                  marks.join(QStringLiteral(", "))),
                         Source);
        std::vector<MdbField> fields(columns.size());
        qint64 copied = 0;
        mdb.rewind_table(read.table);
        while (mdb.fetch_row(read.table)) {
            // The record just fetched is on the page in hand: its values, and
            // which are missing, as the library finds them.
            int start = 0;
            size_t length = 0;
            const QString where = table + QStringLiteral(" record ") + QString::number(copied + 1);
            if (mdb.find_row(file.mdb, int(read.table->cur_row) - 1, &start, &length) != 0
                || mdb.crack_row(read.table, start & 0x1FFF, length, fields.data()) < 0)
                Damaged(suitePath, where + QStringLiteral(" not read"));
            QVariantList values;
            for (size_t c = 0; c < columns.size(); ++c)
                values << reader.Value(columns[c], fields[c], where);
            insert.Reset();
            insert.Bind(values);
            insert.Run();
            ++copied;
        }
        // A table whose pages are lost reads short without a word: its own
        // count of records tells.
        if (copied != qint64(read.table->num_rows))
            Damaged(suitePath,
                    QStringLiteral("%1 of %2 records of %3").arg(copied).arg(read.table->num_rows).arg(table));
    }
    Statement(db, QStringLiteral("COMMIT"), Source).Run();
}

} // namespace platform::dao
