#pragma once

#include <QString>
#include <memory>

namespace model {
class classFrxDocument;
} // namespace model

namespace platform::dao {
class Query;
} // namespace platform::dao

namespace runtime {

// The companion database of a form viewer (FormViewer::Database), as the
// display of a database window uses it.
class FormDatabase
{
public:
    virtual ~FormDatabase() = default;

    // Binds the form document to its companion database; False after its
    // own message when that failed.
    virtual bool Start(const std::shared_ptr<model::classFrxDocument>& document) = 0;
    // The form's main table, "" when there is none.
    virtual QString Table() const = 0;
    // Whether the database holds a table of that name.
    virtual bool HasTable(const QString& name) const = 0;
    // The table of the next query.
    virtual void setCurrTable(const QString& table) = 0;
    // Opens the query's records for CurrTable; False after its own message
    // when they could not be opened.
    virtual bool ExecQuery(const platform::dao::Query& query) = 0;
};

} // namespace runtime
