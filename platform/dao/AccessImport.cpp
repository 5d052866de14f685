#include "platform/dao/AccessImport.h"

#include "platform/core/Error.h"
#include "platform/core/FileRead.h"
#include "platform/core/HostPaths.h"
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
#include <QRegularExpression>
#include <QStandardPaths>
#include <functional>
#include <vector>

namespace platform::dao {

namespace {

const QString Source = QStringLiteral("AccessImport.Convert");

// How long a reading program may stay silent before the file is taken for
// one it cannot get through.
constexpr int SilenceMs = 120000;

struct Column
{
    QString name;
    int type = dbMemo;
    bool autoNumber = false;
};

[[noreturn]] void Damaged(const QString& suitePath, const QString& detail)
{
    throw Error(ErrorNumber::DamagedDatabase,
                QStringLiteral("Il database \"%1\" è danneggiato o non è leggibile: non può essere convertito.")
                    .arg(suitePath),
                Source, detail);
}

QString Program(const QString& name)
{
    const QString found = QStandardPaths::findExecutable(name);
    if (found.isEmpty())
        throw Error(ErrorNumber::NoConverter,
                    QStringLiteral("Per convertire il database occorre il programma %1 del pacchetto mdbtools, che "
                                   "non è installato.")
                        .arg(name),
                    Source);
    return found;
}

// Runs a reading program on the file and hands each line of its output to
// take; a program that fails, ends abnormally, stays silent too long or
// writes more than the file could explain gives a damaged file.
void RunLines(const QString& suitePath, const QString& program, const QStringList& arguments, qint64 maxOutput,
              const std::function<void(const QByteArray&)>& take)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.setStandardInputFile(QProcess::nullDevice());
    // Numbers with a point and texts in UTF-8, whatever the user's language.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    environment.remove(QStringLiteral("MDBICONV"));
    process.setProcessEnvironment(environment);
    process.start(Program(program), arguments, QIODevice::ReadOnly);
    if (!process.waitForStarted())
        Damaged(suitePath, program + QStringLiteral(": ") + process.errorString());
    qint64 total = 0;
    QByteArray pending;
    QByteArray errors; // the last words of the program, for the log
    auto drain = [&] {
        errors += process.readAllStandardError();
        if (errors.size() > (64 << 10))
            errors = errors.right(64 << 10);
        const QByteArray chunk = process.readAllStandardOutput();
        total += chunk.size();
        if (total > maxOutput) {
            process.kill();
            process.waitForFinished();
            Damaged(suitePath, program + QStringLiteral(": output beyond ") + QString::number(maxOutput));
        }
        pending += chunk;
        qsizetype start = 0;
        for (qsizetype end = pending.indexOf('\n'); end >= 0; end = pending.indexOf('\n', start)) {
            take(pending.mid(start, end - start));
            start = end + 1;
        }
        pending.remove(0, start);
    };
    while (process.state() != QProcess::NotRunning) {
        if (!process.waitForReadyRead(SilenceMs) && process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished();
            Damaged(suitePath, program + QStringLiteral(": no answer"));
        }
        drain();
    }
    drain();
    if (!pending.isEmpty())
        take(pending);
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        Damaged(suitePath, program + QStringLiteral(": ") + QString::fromLocal8Bit(errors));
}

int TypeOf(const QString& declared)
{
    static const QStringList whole{QStringLiteral("Boolean"), QStringLiteral("Byte"), QStringLiteral("Integer")};
    static const QStringList real{QStringLiteral("Single"), QStringLiteral("Double"), QStringLiteral("Currency"),
                                  QStringLiteral("Numeric"), QStringLiteral("Decimal")};
    const QString base = declared.section(QLatin1Char('('), 0, 0).trimmed();
    if (whole.contains(base, Qt::CaseInsensitive))
        return dbInteger;
    if (base.compare(QLatin1String("Long Integer"), Qt::CaseInsensitive) == 0)
        return dbLong;
    if (real.contains(base, Qt::CaseInsensitive))
        return dbDouble;
    if (base.startsWith(QLatin1String("OLE"), Qt::CaseInsensitive)
        || base.startsWith(QLatin1String("Binary"), Qt::CaseInsensitive))
        return dbLongBinary;
    return dbMemo;
}

// The columns of a table as the schema program declares them: the lines
// "[name] type" of its CREATE TABLE, in order; automatic numbers from the
// same table declared for another engine ("serial").
std::vector<Column> ReadColumns(const QString& suitePath, const QString& host, const QString& table)
{
    std::vector<Column> columns;
    static const QRegularExpression accessLine(QStringLiteral("^\\s*\\[(.+)\\]\\s+(\\S.*?)\\s*,?\\s*$"));
    bool inside = false;
    RunLines(suitePath, QStringLiteral("mdb-schema"), {QStringLiteral("-T"), table, QStringLiteral("--"), host},
             4 << 20, [&](const QByteArray& bytes) {
                 const QString line = QString::fromUtf8(bytes);
                 if (line.startsWith(QLatin1String("CREATE TABLE")))
                     inside = true;
                 else if (inside && line.trimmed().startsWith(QLatin1Char(')')))
                     inside = false;
                 else if (inside) {
                     const QRegularExpressionMatch match = accessLine.match(line);
                     if (match.hasMatch())
                         columns.push_back({match.captured(1), TypeOf(match.captured(2)), false});
                 }
             });
    if (columns.empty())
        Damaged(suitePath, QStringLiteral("no columns in table ") + table);

    int position = 0;
    inside = false;
    RunLines(suitePath, QStringLiteral("mdb-schema"),
             {QStringLiteral("-T"), table, QStringLiteral("--"), host, QStringLiteral("postgres")}, 4 << 20,
             [&](const QByteArray& bytes) {
                 const QString line = QString::fromUtf8(bytes).trimmed();
                 if (line.startsWith(QLatin1String("CREATE TABLE")))
                     inside = true;
                 else if (inside && line.startsWith(QLatin1Char(')')))
                     inside = false;
                 else if (inside && line.startsWith(QLatin1Char('"'))) {
                     if (line.contains(QLatin1String("SERIAL"), Qt::CaseInsensitive)
                         && size_t(position) < columns.size() && columns[size_t(position)].type == dbLong)
                         columns[size_t(position)].autoNumber = true;
                     ++position;
                 }
             });
    // One key numbered by the engine at most.
    bool keyTaken = false;
    for (Column& column : columns) {
        column.autoNumber = column.autoNumber && !keyTaken;
        keyTaken = keyTaken || column.autoNumber;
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

QVariant ValueOf(const Column& column, const QJsonValue& value)
{
    if (value.isNull() || value.isUndefined())
        return QVariant();
    switch (column.type) {
    case dbInteger:
    case dbLong:
        if (value.isBool())
            return qlonglong(value.toBool() ? -1 : 0);
        if (value.isDouble())
            return qlonglong(value.toDouble());
        return value.toVariant();
    case dbDouble:
        return value.isString() ? QVariant(value.toString().trimmed().toDouble()) : QVariant(value.toDouble());
    case dbLongBinary:
        if (value.isObject())
            return PictureOf(QByteArray::fromBase64(value.toObject().value(QLatin1String("$binary")).toString().toLatin1()));
        return PictureOf(value.toString().toUtf8());
    default:
        if (value.isDouble()) {
            const double number = value.toDouble();
            return number == double(qlonglong(number)) ? QString::number(qlonglong(number)) : QString::number(number, 'g', 17);
        }
        if (value.isBool())
            return QString(value.toBool() ? QStringLiteral("-1") : QStringLiteral("0"));
        return value.toString();
    }
}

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
        Raise(ErrorNumber::CannotOpen, Source, suitePath);
    qint64 size = 0;
    {
        QFile file;
        OpenToRead(file, host, suitePath, MaxFileSize);
        size = file.size();
    }
    if (!IsAccessFile(host))
        Raise(ErrorNumber::NotADatabase, Source, suitePath);
    // Whole pages only: 2 kB in the first version of the format, 4 kB after.
    if (size % PageSizeOf(host) != 0)
        Damaged(suitePath, QStringLiteral("not whole pages"));
    if (QFileInfo::exists(target))
        Raise(ErrorNumber::DatabaseExists, Source, targetSuitePath);
    const QFileInfo folder(QFileInfo(target).absolutePath());
    if (!folder.isDir() || !folder.isWritable())
        throw Error(ErrorNumber::CannotOpen,
                    QStringLiteral("Il database convertito non può essere scritto nella cartella di \"%1\".")
                        .arg(suitePath),
                    Source);

    // What the programs print stays within a few times the file: text comes
    // out escaped and bytes in base 64.
    const qint64 maxOutput = 8 * size + (1 << 20);

    QStringList tables;
    RunLines(suitePath, QStringLiteral("mdb-tables"), {QStringLiteral("-1"), QStringLiteral("--"), host}, maxOutput,
             [&](const QByteArray& line) {
                 const QString name = QString::fromUtf8(line);
                 if (!name.isEmpty())
                     tables << name;
             });
    if (tables.isEmpty())
        Damaged(suitePath, QStringLiteral("no tables"));

    // Written under a name of its own beside the target, renamed when whole.
    const QString staged = QFileInfo(target).absolutePath() + QStringLiteral("/.") + QFileInfo(target).fileName()
                           + QStringLiteral(".c") + QString::number(QCoreApplication::applicationPid());
    RemoveDatabaseFiles(staged);
    try {
        {
            Connection connection;
            const int rc = Sqlite(Source).open_v2(staged.toUtf8().constData(), &connection.db,
                                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
            if (rc != SQLITE_OK)
                RaiseEngine(connection.db, rc, Source);
            sqlite3* db = connection.db;
            Sqlite().extended_result_codes(db, 1);
            Statement(db, QStringLiteral("PRAGMA journal_mode = DELETE"), Source).Step();
            Statement(db, QStringLiteral("PRAGMA user_version = 1"), Source).Run();
            Statement(db, QStringLiteral("BEGIN"), Source).Run();
            for (const QString& table : tables) {
                const std::vector<Column> columns = ReadColumns(suitePath, host, table);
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
                qint64 copied = 0;
                Statement insert(db,
                                 QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                     .arg(Schema::QuoteName(table), names.join(QStringLiteral(", ")),
                                          marks.join(QStringLiteral(", "))),
                                 Source);
                RunLines(suitePath, QStringLiteral("mdb-json"),
                         {QStringLiteral("-D"), QStringLiteral("%Y-%m-%d"), QStringLiteral("-T"),
                          QStringLiteral("%Y-%m-%d %H:%M:%S"), QStringLiteral("--"), host, table},
                         maxOutput, [&](const QByteArray& line) {
                             if (line.trimmed().isEmpty())
                                 return;
                             QJsonParseError error{};
                             const QJsonDocument document = QJsonDocument::fromJson(line, &error);
                             if (!document.isObject())
                                 Damaged(suitePath, QStringLiteral("a record of ") + table + QStringLiteral(": ")
                                                        + error.errorString());
                             const QJsonObject record = document.object();
                             QVariantList values;
                             for (const Column& column : columns)
                                 values << ValueOf(column, record.value(column.name));
                             for (auto it = record.begin(); it != record.end(); ++it) {
                                 const bool known = std::any_of(columns.begin(), columns.end(),
                                                                [&](const Column& c) { return c.name == it.key(); });
                                 if (!known)
                                     Damaged(suitePath, QStringLiteral("unknown column ") + it.key());
                             }
                             insert.Reset();
                             insert.Bind(values);
                             insert.Run();
                             ++copied;
                         });
                // A table whose pages are lost reads short without a word:
                // its own count of records tells.
                qint64 count = -1;
                RunLines(suitePath, QStringLiteral("mdb-count"), {QStringLiteral("--"), host, table}, 64,
                         [&](const QByteArray& line) {
                             bool ok = false;
                             const qint64 value = line.trimmed().toLongLong(&ok);
                             if (ok)
                                 count = value;
                         });
                if (count != copied)
                    Damaged(suitePath, QStringLiteral("%1 of %2 records of %3").arg(copied).arg(count).arg(table));
            }
            Statement(db, QStringLiteral("COMMIT"), Source).Run();
        }
        // The target's name is taken only now, and never from a file that
        // came meanwhile: another program that converted the same file
        // first has made the same database.
        if (!QFile::rename(staged, target) && !QFileInfo::exists(target)) {
            throw Error(ErrorNumber::CannotOpen,
                        QStringLiteral("Il database convertito non può essere scritto nella cartella di \"%1\".")
                            .arg(suitePath),
                        Source);
        }
    } catch (...) {
        RemoveDatabaseFiles(staged);
        throw;
    }
    RemoveDatabaseFiles(staged);
}

} // namespace platform::dao
