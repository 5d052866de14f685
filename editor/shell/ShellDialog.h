#pragma once

#include "common/DialogForm.h"

#include <QString>
#include <QtGlobal>
#include <functional>
#include <utility>
#include <vector>

class QEvent;
class QLabel;
class QLineEdit;

namespace platform {
class CommonDialog;
} // namespace platform

namespace editor {

// What the editor's settings and property dialogs share: number boxes
// (paired with an upside-down scroll bar or a slider, or with a check of
// their own) checked when they lose the focus and, for the one holding the
// focus, before OK takes the values, since Enter leaves the focus where it
// is; colour fields, a window without a close box and the common dialog
// behind the colour chooser.
class ShellDialog : public common::DialogForm
{
    Q_OBJECT

public:
    explicit ShellDialog(QWidget* parent = nullptr);

    // The colour a colour field shows, 0x00BBGGRR.
    static qint32 LabelColor(const QLabel* label);
    static void setLabelColor(QLabel* label, qint32 colour);

    // The range check of a number box against its control (UpdateUpdown):
    // text that is no whole number is refused with the same range warning,
    // and the control's value comes back into the box. True when taken.
    static bool CheckNumber(QLineEdit* box, QObject* control);

    platform::CommonDialog* dlgCommon;

protected:
    // The box selects its whole text when it gets the focus and is checked
    // against its control when it loses it (while it is enabled).
    void AddNumberBox(QLineEdit* box, QObject* control);
    // The same with a check of its own, run whenever the box loses the
    // focus; check answers false when it refused the text.
    void AddNumberBox(QLineEdit* box, std::function<bool()> check);
    // The check of the enabled number box holding the focus; True when there
    // is none.
    bool CheckFocusedNumberBox();
    // The window keeps its title but has no close box.
    void RemoveCloseBox();

    // A focus that leaves with the window (a message box, another program)
    // does not count as leaving a number box.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::vector<std::pair<QLineEdit*, std::function<bool()>>> m_numberBoxes;
};

} // namespace editor
