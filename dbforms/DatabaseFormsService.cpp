/*
 * Passes the runtime's requests on to the viewer class and the program-wide switch, keeping no
 * state itself.
 */
#include "dbforms/DatabaseFormsService.h"

#include "dbforms/DbForms.h"
#include "dbforms/MxFormViewer.h"

namespace dbforms {

runtime::FormViewer* DatabaseFormsService::CreateFormViewer(QWidget* parent)
{
    auto* viewer = new MxFormViewer(parent);
    viewer->hide();
    return viewer;
}

bool DatabaseFormsService::DbEditableQueries() const
{
    // The qualifier is needed: the bare name would find this method and recurse.
    return dbforms::DbEditableQueries();
}

void DatabaseFormsService::setDbEditableQueries(bool value)
{
    dbforms::setDbEditableQueries(value);
}

} // namespace dbforms
