#pragma once

#include "common/DialogForm.h"

#include <QString>
#include <QtGlobal>
#include <utility>
#include <vector>

class QEvent;
class QLabel;
class QLineEdit;

namespace platform {
class CommonDialog;
} // namespace platform

namespace editor {

// What the editor shell's settings dialogs share: number boxes paired with an
// upside-down scroll bar or a slider, checked when they lose the focus (and,
// for the one holding the focus, before OK takes the values, since Enter
// leaves the focus where it is), colour fields, a window without a close box
// and the common dialog behind the colour chooser.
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
    // against its control when it loses it.
    void AddNumberBox(QLineEdit* box, QObject* control);
    // The check of the number box holding the focus; True when there is none.
    bool CheckFocusedNumberBox();
    // The window keeps its title but has no close box.
    void RemoveCloseBox();

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::vector<std::pair<QLineEdit*, QObject*>> m_numberBoxes;
};

} // namespace editor
