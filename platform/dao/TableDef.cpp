/*
 * Edits a table's field list in two modes, told apart by whether m_database is set. Without a
 * database, Append and Delete change only the list in memory; with one, they check that the change
 * is allowed, run ALTER TABLE and reload the list through ReadFrom, so that it shows what the
 * database really holds.
 */
#include "platform/dao/TableDef.h"

#include "platform/dao/DaoError.h"
#include "platform/dao/Database.h"
#include "platform/dao/Schema.h"

namespace platform::dao {

TableDef::TableDef(QString name)
    : m_name(std::move(name))
{
}

Field TableDef::CreateField(const QString& name, int type) const
{
    return Field(name, type);
}

void TableDef::Append(const Field& field)
{
    const QString source = QStringLiteral("TableDef.Append");
    if (m_fields.Contains(field.Name()))
        Raise(ErrorNumber::FieldDefinedTwice, source, field.Name());
    if (!m_database) {
        Schema::ColumnDefinition(field, false, source); // refuses a type it cannot store now, not at the table's creation
        // The field may come from an open recordset; the copy is cut loose from it, so that the
        // definition holds a plain description.
        Field copy = field;
        copy.m_recordset.reset();
        copy.m_index = -1;
        m_fields.m_items.push_back(copy);
        return;
    }
    m_database->CheckUpdatable(source);
    m_database->CheckNotInUse(m_name, source);
    m_database->Execute(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2")
                            .arg(Schema::QuoteName(m_name), Schema::ColumnDefinition(field, true, source)),
                        {}, source);
    ReadFrom(m_database);
}

void TableDef::Delete(const QString& fieldName)
{
    const QString source = QStringLiteral("TableDef.Delete");
    const int index = m_fields.IndexOf(fieldName);
    if (index < 0)
        Raise(ErrorNumber::NotFound, source, fieldName);
    if (!m_database) {
        m_fields.m_items.erase(m_fields.m_items.begin() + index);
        return;
    }
    m_database->CheckUpdatable(source);
    m_database->CheckNotInUse(m_name, source);
    m_database->Execute(QStringLiteral("ALTER TABLE %1 DROP COLUMN %2")
                            .arg(Schema::QuoteName(m_name), Schema::QuoteName(m_fields.Item(index).Name())),
                        {}, source);
    ReadFrom(m_database);
}

void TableDef::ReadFrom(std::shared_ptr<Database> database)
{
    const QString source = QStringLiteral("TableDef.Fields");
    // The fields are read before m_database is set: if reading throws, a new definition still
    // counts as not appended. The pointer is taken by value because callers also pass m_database
    // itself.
    m_fields.m_items = Schema::ReadFields(database->Handle(source), m_name, source);
    m_database = std::move(database);
}

} // namespace platform::dao
