#pragma once

#include <functional>

class QDialog;

// Every modal dialog of the suite is shown through RunModal. Without a hook
// it is QDialog::exec(); a test installs a hook that gets the dialog, already
// shown, and fills and closes it instead of a user.
namespace platform {

using ModalHookFunction = std::function<void(QDialog& dialog)>;

// Shows the dialog modally and returns its result (QDialog::Accepted or
// Rejected; Rejected when the dialog was deleted meanwhile). A form that
// unloaded itself while shown is deleted here, after the modal loop ended.
int RunModal(QDialog* dialog);

// How many modal runs are under way (nested dialogs count each).
int ModalDepth();

// Installs a hook for its lifetime, restoring the one before it. A dialog the
// hook leaves open is closed as if rejected, so a test never blocks. An empty
// hook function lets the real modal loop run under it, as with no hook.
class ModalHook
{
public:
    explicit ModalHook(ModalHookFunction hook);
    ~ModalHook();
    ModalHook(const ModalHook&) = delete;
    ModalHook& operator=(const ModalHook&) = delete;

    // Dialogs handed to this hook so far, and those it left open.
    int Calls() const { return m_calls; }
    int LeftOpen() const { return m_leftOpen; }

private:
    friend int RunModal(QDialog* dialog);
    ModalHookFunction m_hook;
    ModalHook* m_previous;
    int m_calls = 0;
    int m_leftOpen = 0;
};

} // namespace platform
