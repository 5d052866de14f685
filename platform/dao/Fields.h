#pragma once

#include "platform/dao/Field.h"

#include <vector>

namespace platform::dao {

// The fields of a table or a recordset in column order. Names are found
// without regard to case, as the database finds them.
class Fields
{
public:
    int Count() const { return int(m_items.size()); }
    // Throws NotFound (3265) for a position or a name it does not hold. The
    // field comes as a copy, which stays bound to its recordset.
    Field Item(int index) const;
    Field Item(const QString& name) const;
    // The position of the named field, -1 when there is none.
    int IndexOf(const QString& name) const;
    bool Contains(const QString& name) const { return IndexOf(name) >= 0; }

    std::vector<Field>::const_iterator begin() const { return m_items.begin(); }
    std::vector<Field>::const_iterator end() const { return m_items.end(); }

private:
    friend class TableDef;
    friend class Recordset;
    std::vector<Field> m_items;
};

} // namespace platform::dao
