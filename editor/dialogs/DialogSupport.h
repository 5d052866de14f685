#pragma once

#include "editor/shell/ShellDialog.h"

#include <QValidator>

#include <QString>
#include <QtGlobal>
#include <functional>
#include <vector>

class QEvent;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace platform {
class CommonDialog;
} // namespace platform

namespace editor {

// What a typed text box accepts: at most maxLength characters typed or
// pasted (0 for no limit) and, with the separator guard, no "|", the
// separator of link data. A refused "|" is dropped with a beep, also from
// pasted text. The limit binds the author only: a longer text set by the
// program is shown whole and may be shortened, never lengthened.
class BoxGuard : public QValidator
{
    Q_OBJECT

public:
    BoxGuard(QLineEdit* box, int maxLength, bool separatorGuard);

    State validate(QString& input, int& pos) const override;

    // Puts a guard on the box.
    static BoxGuard* Install(QLineEdit* box, int maxLength, bool separatorGuard);

private:
    int m_maxLength;
    // The length of the text before the change being checked.
    int m_lengthBefore = 0;
    bool m_separatorGuard;
};

// The same guard for a multi-line box. Texts the program puts in with
// SetGuardedText are taken whole.
void GuardPlainText(QPlainTextEdit* box, int maxLength, bool separatorGuard);
void SetGuardedText(QPlainTextEdit* box, const QString& text);

// Calls changed whenever the control's value changes, also when the program
// sets it: a text box's or multi-line box's text, a check box, an option
// being chosen, a list's choice (an editable list's text), a slider.
void OnChange(QObject* control, QObject* context, const std::function<void()>& changed);

// A font's name, size in points, bold and italic, as buttons and text
// fields keep them.
struct FontFields
{
    QString name;
    int size = 10;
    bool bold = false;
    bool italic = false;
};
// The font chooser (no colour) started on the fields; they change only when
// a font was chosen. An empty name starts from "Arial".
bool InputFontFields(QObject* dialog, FontFields& fields);

// What the property dialogs add to the shared settings dialog: OK and
// "&Annulla" of the dialog protocol, and colour fields that open the colour
// chooser.
class PropertyDialog : public ShellDialog
{
    Q_OBJECT

public:
    explicit PropertyDialog(QWidget* parent = nullptr);

protected:
    // OK closes with "Ok" once the focused box's check passed; "&Annulla"
    // closes with "Cancel". Neither button takes the focus on a click.
    void SetConfirmButtons(QPushButton* ok, QPushButton* cancel);
    // A colour field: a click opens the colour chooser on its colour; a
    // chosen colour is painted and chosen runs.
    QLabel* AddColorLabel(const QString& name, int left, int top, int width, int height, QWidget* container,
                          std::function<void()> chosen);
};

// The range check of a number box against its slider or upside-down scroll
// bar (common::UpdateUpdown); text that is no whole number is refused with
// the same range warning, and the control's value comes back.
inline bool CheckNumberBox(QLineEdit* box, QObject* control)
{
    return ShellDialog::CheckNumber(box, control);
}

// The number typed with the digit keys while an effect list's dialog has the
// focus: digits collect into one number while it stays within the list.
class TypedNumber
{
public:
    // A key press on the list: a digit key selects the entry of the number
    // typed so far, or runs again when that entry is chosen already. True
    // when the key was a digit; the list must not see it then.
    bool KeyPress(QListWidget* list, const QEvent* event, const std::function<void()>& again);

private:
    // Adds the digit and gives the number to select: the buffer starts again
    // from the digit when it was empty, already longer than three characters
    // or would read above last.
    int Take(int digit, int last);

    QString m_buffer;
};

} // namespace editor
