#pragma once

#include "platform/dao/Field.h"

#include <QStringList>
#include <QVariantList>
#include <vector>

struct sqlite3;

namespace platform::dao {
class Query;
} // namespace platform::dao

// The SQL text of the layer, built in one place: identifiers always quoted,
// values always left to bound parameters, declared column types mapped to
// field types and back.
namespace platform::dao::Schema {

// "name" with every " doubled: safe for any table or column name.
QString QuoteName(const QString& name);

// The position of the item of that name (found without regard to case, as
// the database finds tables and columns), -1 when there is none.
template<typename Named>
int IndexOfName(const std::vector<Named>& items, const QString& name)
{
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i].Name().compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}
// The fields' names quoted and joined by commas, for SELECT and INSERT.
QString ColumnList(const std::vector<Field>& fields);

// Letters without regard to case, accented ones too ("È" and "è").
QString FoldCase(const QString& text);

// The tables in the order they were created; the engine's own tables are left out.
QStringList TableNames(sqlite3* db, const QString& source);
// The table's name as the database stores it, "" when there is no such table.
QString StoredTableName(sqlite3* db, const QString& name, const QString& source);
// The table's columns in column order, with types, requirements and defaults.
std::vector<Field> ReadFields(sqlite3* db, const QString& table, const QString& source);

// The column's text in CREATE TABLE or ALTER TABLE ... ADD COLUMN. A required
// column added to a table gets a default (0, '', x''), as the engine needs one.
QString ColumnDefinition(const Field& field, bool addedToTable, const QString& source);

// A value made fit for the field: numbers for integer fields (16 or 32 bits
// checked), text for memo fields, bytes for long binary fields. Throws
// TypeConversion or NumericOverflow; Null stays Null.
QVariant FitValue(const Field& field, const QVariant& value, const QString& source);

// " WHERE ..." for the query's conditions (empty without any), with their
// values appended to the parameters; throws NotFound for a column the
// fields do not hold.
QString WhereClause(const Query& query, const std::vector<Field>& fields, QVariantList& parameters,
                    const QString& source);

// Whether a stored value equals a wanted one as an equality condition does.
bool ValuesEqual(const QVariant& stored, const QVariant& wanted);

// The functions the conditions call, registered on each connection.
void RegisterFunctions(sqlite3* db);

} // namespace platform::dao::Schema
