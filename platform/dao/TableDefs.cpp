/*
 * Holds a list of table definitions and keeps it in step with the tables it creates and drops
 * itself. Append and Delete change the database first and the list afterwards, so a statement that
 * fails leaves the list as it was. Lookups by name share IndexOf, which ignores case, and Item
 * hands out copies.
 */
#include "platform/dao/TableDefs.h"

#include "platform/dao/DaoError.h"
#include "platform/dao/Database.h"
#include "platform/dao/Schema.h"

namespace platform::dao {

TableDef TableDefs::Item(int index) const
{
    // With three tables the valid positions are 0 to 2; Item(3) throws with "3" as the subject.
    if (index < 0 || index >= Count())
        Raise(ErrorNumber::NotFound, QStringLiteral("TableDefs.Item"), QString::number(index));
    return m_items[size_t(index)];
}

TableDef TableDefs::Item(const QString& name) const
{
    const int index = IndexOf(name);
    if (index < 0)
        Raise(ErrorNumber::NotFound, QStringLiteral("TableDefs.Item"), name);
    return m_items[size_t(index)];
}

bool TableDefs::Contains(const QString& name) const
{
    return IndexOf(name) >= 0;
}

int TableDefs::IndexOf(const QString& name) const
{
    return Schema::IndexOfName(m_items, name);
}

void TableDefs::Append(TableDef& table)
{
    const QString source = QStringLiteral("TableDefs.Append");
    m_database->CheckUpdatable(source);
    if (table.Fields().Count() == 0)
        Raise(ErrorNumber::NoFieldsDefined, source, table.Name());
    QStringList columns;
    for (const Field& field : table.Fields())
        columns << Schema::ColumnDefinition(field, false, source);
    m_database->Execute(
        QStringLiteral("CREATE TABLE %1 (%2)").arg(Schema::QuoteName(table.Name()), columns.join(QStringLiteral(", "))),
        {}, source);
    // Reading back comes before the push, so that the caller's definition and the copy kept here
    // both stand for the new table.
    table.ReadFrom(m_database);
    m_items.push_back(table);
}

void TableDefs::Delete(const QString& name)
{
    const QString source = QStringLiteral("TableDefs.Delete");
    const int index = IndexOf(name);
    if (index < 0)
        Raise(ErrorNumber::NotFound, source, name);
    m_database->CheckUpdatable(source);
    // The name as the list holds it, whatever the caller's capitals: Delete("clienti") checks and
    // drops "Clienti".
    const QString stored = m_items[size_t(index)].Name();
    m_database->CheckNotInUse(stored, source);
    m_database->Execute(QStringLiteral("DROP TABLE %1").arg(Schema::QuoteName(stored)), {}, source);
    m_items.erase(m_items.begin() + index);
}

} // namespace platform::dao
