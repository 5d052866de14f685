#include "tests/editor/dialogs/DialogsTestSupport.h"

#include "editor/dialogs/InstallDialogs.h"

#include "platform/ui/Events.h"

#include <QLineEdit>

namespace dialogstest {

DialogsTest::DialogsTest()
{
    model::ModelServices services;
    editor::InstallDialogs(services);
    m_program = std::make_unique<testsupport::ScopedModelProgram>(common::AppContext::Variant(),
                                                                  common::ProgramServices(), std::move(services));
    editor::InstallShellDialogs();
}

void TypeAndStay(QLineEdit* box, const QString& text)
{
    box->setFocus();
    platform::DoEvents();
    box->setText(text);
}

void TypeAndLeave(QLineEdit* box, const QString& text, QWidget* next)
{
    TypeAndStay(box, text);
    next->setFocus();
    platform::DoEvents();
}

QString RangeMessage(int lower, int upper)
{
    return QStringLiteral("Il valore deve essere compreso tra %1 e %2.").arg(lower).arg(upper);
}

} // namespace dialogstest
