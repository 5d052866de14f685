#include "dbforms/MxFormDatabase.h"

#include "dbforms/classDataBase.h"

namespace dbforms {

MxFormDatabase::MxFormDatabase(std::shared_ptr<classDataBase> database) : m_Database(std::move(database)) {}

bool MxFormDatabase::Start(const std::shared_ptr<model::classFrxDocument>& document)
{
    // Form documents of this program are made by the database forms
    // (Install); any other kind has no companion database.
    const auto form = std::dynamic_pointer_cast<classFrxDocument>(document);
    if (!form)
        return false;
    const DbResult started = m_Database->Start(form, common::AskInBox);
    common::ShowNotice(started.notice);
    return started.done;
}

QString MxFormDatabase::Table() const
{
    return m_Database->Table();
}

bool MxFormDatabase::HasTable(const QString& name) const
{
    return !name.isEmpty() && m_Database->GetTable(name).has_value();
}

void MxFormDatabase::setCurrTable(const QString& table)
{
    m_Database->setCurrTable(table);
}

bool MxFormDatabase::ExecQuery(const platform::dao::Query& query)
{
    common::ShowNotice(m_Database->ExecQuery(query));
    // A failed query has left no recordset for the table (after its message).
    return m_Database->GetQuery(m_Database->CurrTable()) != nullptr;
}

} // namespace dbforms
