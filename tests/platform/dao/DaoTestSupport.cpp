/*
 * Gives the DAO tests a scratch folder, ready-made tables and an outside view of the database
 * file. The fixtures create databases through suite paths, while Sqlite and Fingerprint take host
 * paths and look at the same file without the DAO layer, so a test can check what was really
 * stored. A table has to exist before AddRecord can fill it, and ColumnValues reads the records
 * back.
 */
#include "DaoTestSupport.h"

#include "platform/core/HostPaths.h"
#include "platform/dao/Query.h"
#include "platform/dao/Recordset.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

using namespace platform::dao;

namespace daotest {

void DaoTest::SetUp()
{
    ASSERT_TRUE(m_dir.isValid());
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("sqlite3")).isEmpty())
        << "the sqlite3 program is needed (deps.sh installs it)";
}

QString DaoTest::HostFile(const QString& name) const
{
    return QDir(m_dir.path()).filePath(name);
}

QString DaoTest::SuiteFile(const QString& name) const
{
    return platform::SuitePath(HostFile(name));
}

std::shared_ptr<Database> DaoTest::NewDatabase(const QString& name)
{
    return Database::CreateDatabase(SuiteFile(name));
}

void ListTableTest::SetUp()
{
    DaoTest::SetUp();
    m_db = NewDatabase();
    CreateListTable(*m_db, QStringLiteral("Table_1"));
    for (const char* desc : {"A", "B", "C"})
        AddRecord(*m_db, QStringLiteral("Table_1"), {QStringLiteral("Desc"), QString::fromLatin1(desc)});
}

QString Sqlite(const QString& hostFile, const QString& command)
{
    QProcess process;
    process.start(QStringLiteral("sqlite3"), {QStringLiteral("-batch"), hostFile, command});
    // waitForFinished is false after ten seconds and also when the program could not be started,
    // so both give this same text.
    if (!process.waitForFinished(10000))
        return QStringLiteral("error: sqlite3 did not finish");
    if (process.exitCode() != 0)
        return QStringLiteral("error: ") + QString::fromUtf8(process.readAllStandardError()).trimmed();
    // Trimming drops the newline that ends the output, so callers compare exact text, and a
    // command that prints nothing gives an empty string.
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

QString Fingerprint(const QString& hostFile)
{
    QFile file(hostFile);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray hash = QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex();
    // The modification time shows a rewrite that left the same bytes, which the hash alone would
    // miss.
    return QString::fromLatin1(hash) + QLatin1Char(' ')
           + QString::number(QFileInfo(hostFile).lastModified().toMSecsSinceEpoch());
}

void CreateListTable(Database& db, const QString& name, const QString& parent)
{
    TableDef table = db.CreateTableDef(name);
    Field key = table.CreateField(name, dbLong);
    key.setAttributes(dbAutoIncrField);
    key.setRequired(true);
    table.Append(key);
    Field desc = table.CreateField(QStringLiteral("Desc"), dbMemo);
    desc.setRequired(true);
    desc.setAllowZeroLength(false);
    table.Append(desc);
    Field node = table.CreateField(QStringLiteral("Nodo"), dbInteger);
    node.setDefaultValue(-1);
    table.Append(node);
    db.TableDefs().Append(table);
    // The link is appended once the table has joined the database, so it is added to an existing
    // table, unlike the three fields before it.
    if (!parent.isEmpty()) {
        Field link = table.CreateField(parent, dbLong);
        link.setRequired(true);
        table.Append(link);
    }
}

void CreateTableForm(Database& db, const QString& name)
{
    TableDef table = db.CreateTableDef(name);
    Field node = table.CreateField(QStringLiteral("Nodo"), dbInteger);
    node.setDefaultValue(-1);
    table.Append(node);
    db.TableDefs().Append(table);
    table.Append(table.CreateField(QStringLiteral("Field_1"), dbMemo));
    table.Append(table.CreateField(QStringLiteral("Field_2"), dbLongBinary));
    table.Append(table.CreateField(QStringLiteral("Field_3"), dbMemo));
}

void AddRecord(Database& db, const QString& table, const QVariantList& columnsAndValues)
{
    auto recordset = db.OpenRecordset(Query(table));
    recordset->AddNew();
    // The bound i + 1 skips a last column that has no value: of three entries, only the pair at 0
    // and 1 is set.
    for (int i = 0; i + 1 < columnsAndValues.size(); i += 2)
        recordset->setValue(columnsAndValues.at(i).toString(), columnsAndValues.at(i + 1));
    recordset->Update();
}

QStringList ColumnValues(Recordset& recordset, const QString& column)
{
    QStringList values;
    if (recordset.RecordCount() == 0)
        return values;
    // The loop runs past the last record, so the position is taken first and set back afterwards,
    // unless it is negative.
    const int position = recordset.AbsolutePosition();
    for (recordset.MoveFirst(); !recordset.Eof(); recordset.MoveNext())
        values << recordset.Value(column).toString();
    if (position >= 0)
        recordset.setAbsolutePosition(position);
    return values;
}

} // namespace daotest
