/*
 * Looks up fields by position or name, handing out copies and raising NotFound for a miss.
 */
#include "platform/dao/Fields.h"

#include "platform/dao/DaoError.h"
#include "platform/dao/Schema.h"

namespace platform::dao {

Field Fields::Item(int index) const
{
    if (index < 0 || index >= Count())
        Raise(ErrorNumber::NotFound, QStringLiteral("Fields.Item"), QString::number(index));
    return m_items[size_t(index)];
}

Field Fields::Item(const QString& name) const
{
    const int index = IndexOf(name);
    // The -1 of a missing name must stop here: cast to size_t it would index far outside the
    // vector.
    if (index < 0)
        Raise(ErrorNumber::NotFound, QStringLiteral("Fields.Item"), name);
    return m_items[size_t(index)];
}

int Fields::IndexOf(const QString& name) const
{
    return Schema::IndexOfName(m_items, name);
}

} // namespace platform::dao
