#pragma once

#include "platform/dao/TableDef.h"

#include <memory>
#include <vector>

namespace platform::dao {

// The tables of a database in the order they were created (the engine's own
// tables left out), as they stood when the collection was read.
class TableDefs
{
public:
    int Count() const { return int(m_items.size()); }
    // Throws NotFound (3265) for a position or a name it does not hold.
    TableDef Item(int index) const;
    TableDef Item(const QString& name) const;
    bool Contains(const QString& name) const;

    std::vector<TableDef>::const_iterator begin() const { return m_items.begin(); }
    std::vector<TableDef>::const_iterator end() const { return m_items.end(); }

    // Creates the table in the database; the definition then stands for it.
    // NoFieldsDefined for a table without fields, ReadOnly, or the engine's
    // error for a name already taken.
    void Append(TableDef& table);
    // Drops the table (NotFound when there is none, TableInUse while a
    // recordset of it is open, ReadOnly).
    void Delete(const QString& name);

private:
    friend class Database;
    int IndexOf(const QString& name) const;

    std::shared_ptr<Database> m_database;
    std::vector<TableDef> m_items;
};

} // namespace platform::dao
