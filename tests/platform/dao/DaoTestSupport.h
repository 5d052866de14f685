#pragma once

#include "platform/core/Error.h"
#include "platform/dao/Database.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace daotest {

// A folder of its own for each test, and suite paths into it.
class DaoTest : public ::testing::Test
{
protected:
    void SetUp() override;

    QString HostFile(const QString& name) const;
    QString SuiteFile(const QString& name) const;
    std::shared_ptr<platform::dao::Database> NewDatabase(const QString& name = QStringLiteral("forms.mdb"));

    QTemporaryDir m_dir;
};

// A list table "Table_1" holding "A", "B" and "C" (keys 1 to 3) in a new
// database.
class ListTableTest : public DaoTest
{
protected:
    void SetUp() override;

    std::shared_ptr<platform::dao::Database> m_db;
};

// What the sqlite3 program prints for one command on the file; a failure of
// the command (exit code not 0) comes back as "error: " and its message.
QString Sqlite(const QString& hostFile, const QString& command);

// The bytes and time of a file, to show it was left untouched.
QString Fingerprint(const QString& hostFile);

// A list table as list forms make them: the key named like the table, "Desc",
// "Nodo", then the parent's key when there is a parent.
void CreateListTable(platform::dao::Database& db, const QString& name, const QString& parent = QString());
// A table form's table: "Nodo", then Memo text fields and a long binary field.
void CreateTableForm(platform::dao::Database& db, const QString& name);

// Adds a record with these values (column, value pairs) through a dynaset.
void AddRecord(platform::dao::Database& db, const QString& table, const QVariantList& columnsAndValues);

// The values of one column of the recordset's records, first to last; the
// recordset ends where it was.
QStringList ColumnValues(platform::dao::Recordset& recordset, const QString& column);

// Runs the statement and gives the number of the platform::Error it throws,
// 0 when it throws none.
template<typename F>
int ErrorOf(F&& run)
{
    try {
        run();
    } catch (const platform::Error& error) {
        return error.number();
    }
    return 0;
}

} // namespace daotest
