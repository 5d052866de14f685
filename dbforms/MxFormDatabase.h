#pragma once

#include "runtime/FormDatabase.h"

#include <memory>

namespace dbforms {

class classDataBase;

// A form viewer's companion database (classDataBase) as the display of a
// database window uses it: the stage's side of the database, which shows
// what the database tells and asks its questions in boxes.
class MxFormDatabase : public runtime::FormDatabase
{
public:
    explicit MxFormDatabase(std::shared_ptr<classDataBase> database);

    bool Start(const std::shared_ptr<model::classFrxDocument>& document) override;
    QString Table() const override;
    bool HasTable(const QString& name) const override;
    void setCurrTable(const QString& table) override;
    bool ExecQuery(const platform::dao::Query& query) override;

private:
    std::shared_ptr<classDataBase> m_Database;
};

} // namespace dbforms
