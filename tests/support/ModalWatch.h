#pragma once

#include <QObject>

class QEvent;

// Watches for modal windows that open outside the modal runner: a control
// that runs its own modal loop, a message box shown directly. Such a window
// that no test expected fails the running test at once, with its title and
// texts, and is rejected so that the test goes on instead of waiting. The
// runner's own dialogs are left to its hooks.
namespace testsupport {

class ModalWatch : public QObject
{
public:
    ModalWatch();
    ~ModalWatch() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// While one lives, modal windows outside the runner are expected: the test
// closes them itself.
class ExpectDirectModal
{
public:
    ExpectDirectModal();
    ~ExpectDirectModal();
    ExpectDirectModal(const ExpectDirectModal&) = delete;
    ExpectDirectModal& operator=(const ExpectDirectModal&) = delete;
};

} // namespace testsupport
