#include "platform/ui/ModalRunner.h"

#include "platform/ui/Events.h"
#include "platform/ui/Form.h"

#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace platform {

namespace {
ModalHook* g_hook = nullptr;
int g_depth = 0;

// A control that holds the mouse (a button following the pointer to see it
// leave) would take every click meant for the dialog, which then answers
// only the keyboard. The dialog takes the mouse; the control is told that
// it lost it, as when another window takes it away.
void TakeMouseFrom(const QDialog& dialog)
{
    QWidget* grabber = QWidget::mouseGrabber();
    if (!grabber || grabber == &dialog || dialog.isAncestorOf(grabber))
        return;
    grabber->releaseMouse();
    QEvent lost(QEvent::UngrabMouse);
    QCoreApplication::sendEvent(grabber, &lost);
}

} // namespace

int ModalDepth()
{
    return g_depth;
}

ModalHook::ModalHook(ModalHookFunction hook)
    : m_hook(std::move(hook)), m_previous(g_hook)
{
    g_hook = this;
}

ModalHook::~ModalHook()
{
    g_hook = m_previous;
}

int RunModal(QDialog* dialog)
{
    QPointer<Form> form(qobject_cast<Form*>(dialog));
    if (!dialog || (form && form->IsUnloaded()))
        return QDialog::Rejected; // an unloaded form is never shown again
    QPointer<QDialog> guard(dialog);
    TakeMouseFrom(*dialog);
    if (!guard)
        return QDialog::Rejected;
    if (form)
        form->EnterModalRun();
    ++g_depth;

    int result = QDialog::Rejected;
    if (ModalHook* hook = g_hook; hook && hook->m_hook) {
        dialog->setResult(QDialog::Rejected);
        dialog->setWindowModality(Qt::ApplicationModal);
        dialog->show();
        DoEvents(); // show and activation events, as a user would see them
        ++hook->m_calls;
        if (guard)
            hook->m_hook(*dialog);
        if (guard && guard->isVisible()) {
            ++hook->m_leftOpen;
            guard->hide();
            guard->setResult(QDialog::Rejected);
        }
        if (guard)
            result = guard->result();
    } else {
        result = dialog->exec();
    }

    --g_depth;
    if (form && form->LeaveModalRun())
        delete form.data(); // unloaded while shown: deleted now that its loop has ended
    return result;
}

} // namespace platform
