#pragma once

#include "platform/dao/Fields.h"

#include <QString>
#include <memory>

namespace platform::dao {

class Database;

// A table's definition: its name and fields in column order. A new one
// (Database::CreateTableDef) is filled with Append and then appended to the
// database's TableDefs; one read from the database, or appended to it,
// changes the table itself when fields are appended or deleted.
class TableDef
{
public:
    explicit TableDef(QString name = QString());

    const QString& Name() const { return m_name; }
    // A copy, so that it outlives a definition that was only a temporary.
    dao::Fields Fields() const { return m_fields; }
    // Whether the definition stands for a table of a database.
    bool IsAppended() const { return m_database != nullptr; }

    // A new field of the given name and type, not yet part of the table.
    Field CreateField(const QString& name, int type) const;
    // Adds the field; on a table of a database it adds the column
    // (TableInUse while a recordset of the table is open, ReadOnly on a
    // read-only database, FieldDefinedTwice for a name already there).
    void Append(const Field& field);
    // Drops the field (NotFound when there is none, TableInUse, ReadOnly).
    void Delete(const QString& fieldName);

private:
    friend class Database;
    friend class TableDefs;
    void ReadFrom(std::shared_ptr<Database> database);

    QString m_name;
    dao::Fields m_fields;
    std::shared_ptr<Database> m_database;
};

} // namespace platform::dao
