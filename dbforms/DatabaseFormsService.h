#pragma once

#include "runtime/DatabaseForms.h"

namespace dbforms {

// The database forms as the runtime reaches them: form viewers MxFormViewer
// over the real viewer MxForm, and the program's switch of editable records
// (dbforms::DbEditableQueries).
class DatabaseFormsService : public runtime::DatabaseForms
{
public:
    runtime::FormViewer* CreateFormViewer(QWidget* parent) override;
    QString Unavailable() const override { return QString(); }
    bool DbEditableQueries() const override;
    void setDbEditableQueries(bool value) override;
};

} // namespace dbforms
