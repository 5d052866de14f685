/*
 * Fills the services with dialogs and then moves them into the scoped model program that prompts()
 * and OnDialog() work on. gtest constructs the fixture anew for each test, so no scripted answers
 * carry over.
 */
#include "tests/form/dialogs/FormDialogsTestSupport.h"

#include "form/dialogs/FormObjectDialogs.h"

#include "dbforms/DbForms.h"
#include "editor/dialogs/InstallDialogs.h"
#include "platform/ui/Events.h"

#include <QLineEdit>

namespace formdialogstest {

FormDialogsTest::FormDialogsTest()
{
    model::ModelServices services;
    editor::InstallDialogs(services, form::kDesignerButtonDialogs);
    dbforms::Options forms;
    forms.dialogs = form::ObjectDialogs();
    dbforms::Install(services, forms);
    m_program = std::make_unique<testsupport::ScopedModelProgram>(common::AppContext::Variant(),
                                                                  common::ProgramServices(), std::move(services));
}

} // namespace formdialogstest
