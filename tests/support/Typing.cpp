/*
 * Moves the focus and lets pending events run, then sets the text in one go, which emits
 * textChanged but not textEdited.
 */
#include "tests/support/Typing.h"

#include "platform/ui/Events.h"

#include <QLineEdit>

namespace testsupport {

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

} // namespace testsupport
