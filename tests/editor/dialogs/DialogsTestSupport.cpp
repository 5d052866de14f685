/*
 * Builds the program that the dialog tests run in and supplies the range warning they compare
 * with.
 */
#include "tests/editor/dialogs/DialogsTestSupport.h"

#include "editor/dialogs/InstallDialogs.h"

#include "platform/ui/Events.h"

#include <QLineEdit>

namespace dialogstest {

DialogsTest::DialogsTest()
{
    // The dialogs are installed into the services before these are moved into the program; the
    // shell's dialogs follow once it exists.
    model::ModelServices services;
    editor::InstallDialogs(services);
    m_program = std::make_unique<testsupport::ScopedModelProgram>(common::AppContext::Variant(),
                                                                  common::ProgramServices(), std::move(services));
    editor::InstallShellDialogs();
}

QString RangeMessage(int lower, int upper)
{
    // The bounds fill the placeholders in order: 2 and 256 give "tra 2 e 256."
    return QStringLiteral("Il valore deve essere compreso tra %1 e %2.").arg(lower).arg(upper);
}

} // namespace dialogstest
