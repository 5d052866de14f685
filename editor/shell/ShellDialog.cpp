/*
 * Gives dialogs number boxes that follow a slider or scroll bar, and labels that show a colour.
 * AddNumberBox stores a check for each box and runs it when the box loses focus;
 * CheckFocusedNumberBox runs the same check for the box that still has it. The event filter treats
 * a change of active window apart from a move to another control.
 */
#include "editor/shell/ShellDialog.h"

#include "common/UtilityDialogs.h"

#include "platform/ui/BgrColor.h"
#include "platform/ui/CommonDialog.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/ScrollBar.h"

#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSlider>
#include <algorithm>

namespace editor {

namespace {

// The label keeps the raw colour value under this name, so LabelColor need not read it back from
// the style sheet.
const char* const kColourProperty = "bgrColor";

} // namespace

ShellDialog::ShellDialog(QWidget* parent) : common::DialogForm(parent), dlgCommon(new platform::CommonDialog(this))
{
    dlgCommon->setObjectName(QStringLiteral("dlgCommon"));
    // Every settings and property dialog is laid out for its one size.
    SetFixedFrame();
}

qint32 ShellDialog::LabelColor(const QLabel* label)
{
    return label->property(kColourProperty).toInt();
}

void ShellDialog::setLabelColor(QLabel* label, qint32 colour)
{
    label->setProperty(kColourProperty, colour);
    label->setStyleSheet(QStringLiteral("QLabel { background-color: %1; border: 1px solid black; }")
                             .arg(platform::ColorFromBgr(quint32(colour)).name()));
}

bool ShellDialog::CheckNumber(QLineEdit* box, QObject* control)
{
    // Blanks around the number and a sign are allowed. With a slider from 0 to 100 standing at 40,
    // "12a" brings the message, the box returns to 40 and the result is false.
    static const QRegularExpression wholeNumber(QStringLiteral("^\\s*[-+]?\\d+\\s*$"));
    if (wholeNumber.match(box->text()).hasMatch())
        return common::UpdateUpdown(box, control);
    int lower = 0, upper = 0, current = 0;
    if (const auto* slider = qobject_cast<QSlider*>(control)) {
        lower = slider->minimum();
        upper = slider->maximum();
        current = slider->value();
    } else if (const auto* bar = qobject_cast<platform::ScrollBar*>(control)) {
        // Min may be the larger end of a scroll bar: 100 and 0 are reported as 0 to 100.
        lower = std::min(bar->Min(), bar->Max());
        upper = std::max(bar->Min(), bar->Max());
        current = bar->Value();
    } else {
        return common::UpdateUpdown(box, control);
    }
    platform::MsgBox(QStringLiteral("Il valore deve essere compreso tra ") + QString::number(lower)
                         + QStringLiteral(" e ") + QString::number(upper) + QLatin1Char('.'),
                     platform::MsgIcon::Exclamation);
    box->setText(QString::number(current));
    return false;
}

void ShellDialog::AddNumberBox(QLineEdit* box, QObject* control)
{
    // A disabled box counts as valid, so its text is not tested.
    AddNumberBox(box, [box, control] { return !box->isEnabled() || CheckNumber(box, control); });
}

void ShellDialog::AddNumberBox(QLineEdit* box, std::function<bool()> check)
{
    SelectTextOnFocus(box);
    // The check is copied here before it is moved into the list below; the reverse order would
    // leave this handler empty.
    OnLostFocus(box, [check] { check(); });
    m_numberBoxes.emplace_back(box, std::move(check));
}

bool ShellDialog::CheckFocusedNumberBox()
{
    const QWidget* focus = focusWidget();
    for (const auto& [box, check] : m_numberBoxes)
        if (box == focus && box->isEnabled())
            return check();
    // With the focus elsewhere nothing is pending.
    return true;
}

void ShellDialog::RemoveCloseBox()
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
}

bool ShellDialog::eventFilter(QObject* watched, QEvent* event)
{
    // When a number box loses focus to another window, such as a message box, the event skips
    // DialogForm's filter and goes to the base form's.
    if (event->type() == QEvent::FocusOut && static_cast<QFocusEvent*>(event)->reason() == Qt::ActiveWindowFocusReason)
        for (const auto& entry : m_numberBoxes)
            if (entry.first == watched)
                return platform::Form::eventFilter(watched, event);
    return common::DialogForm::eventFilter(watched, event);
}

} // namespace editor
