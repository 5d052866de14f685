/*
 * Gathers a table name and its conditions in call order; each call returns the query itself, and
 * columns are first checked in Schema::WhereClause.
 */
#include "platform/dao/Query.h"

namespace platform::dao {

Query::Query(QString table)
    : m_table(std::move(table))
{
}

Query& Query::Equal(const QString& column, const QVariant& value)
{
    m_conditions.push_back({Condition::Equal, column, value});
    return *this;
}

Query& Query::Prefix(const QString& column, const QString& text)
{
    m_conditions.push_back({Condition::Prefix, column, QVariant(text)});
    return *this;
}

} // namespace platform::dao
