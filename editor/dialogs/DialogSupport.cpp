/*
 * Holds the shared behaviour of the property dialogs: limits on typed text, confirm buttons,
 * colour labels, change notices, the font choice and picking list rows by typed digits. The text
 * guards for single-line and multi-line boxes follow one rule by different means: the first is a
 * validator object, the second keeps its state in properties of the box. Both compare with the
 * length before the edit, which is renewed only after the edit has been checked.
 */
#include "editor/dialogs/DialogSupport.h"

#include "common/UtilityDialogs.h"

#include "platform/ui/CommonDialog.h"
#include "platform/ui/Prompt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

namespace editor {

BoxGuard::BoxGuard(QLineEdit* box, int maxLength, bool separatorGuard)
    : QValidator(box)
    , m_maxLength(maxLength)
    , m_separatorGuard(separatorGuard)
{
    // The limit binds what the author types or pastes (textEdited comes
    // before textChanged), never a text the program sets.
    connect(box, &QLineEdit::textEdited, this, [this, box](const QString& text) {
        // A text the program set beyond the limit may be kept and edited but not made longer: with
        // a limit of 10 and 14 characters present, 14 is allowed.
        const int allowed = qMax(m_maxLength, m_lengthBefore);
        if (m_maxLength <= 0 || text.size() <= allowed)
            return;
        const int extra = int(text.size()) - allowed;
        // The surplus is taken from just before the cursor, where the new characters stand. With a
        // limit of 5, typing X after "ab" in "abcde" gives "abXcde" with the cursor at 3; one
        // character goes from position 2, and the old text is back.
        const int from = qMax(0, box->cursorPosition() - extra);
        QString cut = text;
        cut.remove(from, extra);
        box->setText(cut);
        box->setCursorPosition(from);
    });
    // The text as it stands: a cut made above comes before the change's own
    // notice.
    connect(box, &QLineEdit::textChanged, this, [this, box] { m_lengthBefore = int(box->text().size()); });
    m_lengthBefore = int(box->text().size());
}

BoxGuard* BoxGuard::Install(QLineEdit* box, int maxLength, bool separatorGuard)
{
    // The box is the guard's parent and deletes it; the caller must not.
    auto* guard = new BoxGuard(box, maxLength, separatorGuard);
    box->setValidator(guard);
    return guard;
}

QValidator::State BoxGuard::validate(QString& input, int& pos) const
{
    if (m_separatorGuard && input.contains(QLatin1Char('|'))) {
        // The cursor moves back by the number of bars that stood before it: "a|b|" with the cursor
        // at 2 becomes "ab" with the cursor at 1. The input is mended in place, so the answer is
        // Acceptable in every case.
        const int before = int(input.left(pos).count(QLatin1Char('|')));
        input.remove(QLatin1Char('|'));
        pos -= before;
        platform::Prompts().Beep();
    }
    return Acceptable;
}

namespace {
const char* const kProgramSets = "guardProgramSets";
const char* const kLengthBefore = "guardLengthBefore";
} // namespace

void GuardPlainText(QPlainTextEdit* box, int maxLength, bool separatorGuard)
{
    box->setProperty(kLengthBefore, int(box->toPlainText().size()));
    QTextDocument* document = box->document();
    QObject::connect(document, &QTextDocument::contentsChange, box,
                     [box, document, maxLength, separatorGuard](int position, int, int added) {
        // Changes made by the program, the removals below included, and pure deletions pass
        // unchecked.
        if (box->property(kProgramSets).toBool() || added <= 0)
            return;
        box->setProperty(kProgramSets, true);
        int end = position + added;
        if (separatorGuard) {
            QTextCursor scan(document);
            bool beeped = false;
            // Going backwards keeps the positions still to be looked at valid after a removal. The
            // end moves back with each bar removed, so the length check below sees only what is
            // left of the insertion.
            for (int at = end - 1; at >= position; --at) {
                if (document->characterAt(at) != QLatin1Char('|'))
                    continue;
                scan.setPosition(at);
                scan.setPosition(at + 1, QTextCursor::KeepAnchor);
                scan.removeSelectedText();
                --end;
                if (!beeped)
                    platform::Prompts().Beep();
                beeped = true;
            }
        }
        const int length = int(box->toPlainText().size());
        const int allowed = qMax(maxLength, box->property(kLengthBefore).toInt());
        if (maxLength > 0 && length > allowed) {
            // Only the tail of the insertion is cut, never older text. With a limit of 10 and 8
            // characters present, pasting 5 at position 3 gives 13; the characters from 5 to 8 go
            // and the first two pasted stay.
            const int extra = qMin(length - allowed, end - position);
            QTextCursor cut(document);
            cut.setPosition(end - extra);
            cut.setPosition(end, QTextCursor::KeepAnchor);
            cut.removeSelectedText();
        }
        box->setProperty(kProgramSets, false);
    });
    QObject::connect(box, &QPlainTextEdit::textChanged, box,
                     [box] { box->setProperty(kLengthBefore, int(box->toPlainText().size())); });
}

void SetGuardedText(QPlainTextEdit* box, const QString& text)
{
    // The flag keeps the guard from stripping or shortening a text set by the program.
    box->setProperty(kProgramSets, true);
    box->setPlainText(text);
    box->setProperty(kProgramSets, false);
    box->setProperty(kLengthBefore, int(text.size()));
}

PropertyDialog::PropertyDialog(QWidget* parent)
    : ShellDialog(parent)
{
}

void PropertyDialog::SetConfirmButtons(QPushButton* ok, QPushButton* cancel)
{
    ok->setDefault(true);
    // With tab focus only, a mouse click leaves the focus in the box being edited, so
    // CheckFocusedNumberBox still finds it. Cancel closes without that check.
    ok->setFocusPolicy(Qt::TabFocus);
    cancel->setFocusPolicy(Qt::TabFocus);
    setCancelButton(cancel);
    connect(ok, &QPushButton::clicked, this, [this] {
        if (CheckFocusedNumberBox())
            common::Utility::DialogClose(this, 1);
    });
    connect(cancel, &QPushButton::clicked, this, [this] { common::Utility::DialogClose(this, 2); });
}

QLabel* PropertyDialog::AddColorLabel(const QString& name, int left, int top, int width, int height,
                                      QWidget* container, std::function<void()> chosen)
{
    auto* label = Add<QLabel>(name, QString(), left, top, width, height, container);
    setLabelColor(label, 0);
    label->setCursor(Qt::PointingHandCursor);
    OnClick(label, [this, label, chosen = std::move(chosen)] {
        // The variable carries the present colour into the dialog and the chosen one out; the
        // callback runs after the label has its new colour.
        quint32 colour = quint32(LabelColor(label));
        if (!common::InputColor(dlgCommon, colour))
            return; // cancelled: the colour stays
        setLabelColor(label, qint32(colour));
        if (chosen)
            chosen();
    });
    return label;
}

void OnChange(QObject* control, QObject* context, const std::function<void()>& changed)
{
    if (auto* box = qobject_cast<QLineEdit*>(control))
        QObject::connect(box, &QLineEdit::textChanged, context, changed);
    else if (auto* text = qobject_cast<QPlainTextEdit*>(control))
        QObject::connect(text, &QPlainTextEdit::textChanged, context, changed);
    else if (auto* check = qobject_cast<QCheckBox*>(control))
        QObject::connect(check, &QCheckBox::toggled, context, changed);
    else if (auto* option = qobject_cast<QRadioButton*>(control))
        QObject::connect(option, &QRadioButton::toggled, context, [changed](bool on) {
            if (on)
                changed();
        });
    else if (auto* list = qobject_cast<QComboBox*>(control); list && list->isEditable())
        QObject::connect(list, &QComboBox::editTextChanged, context, changed);
    else if (list)
        QObject::connect(list, &QComboBox::currentIndexChanged, context, changed);
    else if (auto* slider = qobject_cast<QSlider*>(control))
        QObject::connect(slider, &QSlider::valueChanged, context, changed);
}

bool InputFontFields(QObject* dialog, FontFields& fields)
{
    // An empty name falls back to Arial and a size below 1 is raised to 1, since Qt rejects point
    // sizes of zero or less. The fields are written only after the choice is confirmed.
    QFont font(fields.name.isEmpty() ? QStringLiteral("Arial") : fields.name);
    font.setPointSize(qMax(1, fields.size));
    font.setBold(fields.bold);
    font.setItalic(fields.italic);
    qint32 noColour = -1;
    if (!common::InputFont(dialog, font, noColour))
        return false;
    fields = {font.family(), qMax(1, qRound(font.pointSizeF())), font.bold(), font.italic()};
    return true;
}

bool TypedNumber::KeyPress(QListWidget* list, const QEvent* event, const std::function<void()>& again)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    // Digits count from the main keys and the keypad; with Ctrl, Alt or Shift held the key is left
    // to others.
    if (key->key() < Qt::Key_0 || key->key() > Qt::Key_9 || (key->modifiers() & ~Qt::KeypadModifier))
        return false;
    const int number = Take(key->key() - Qt::Key_0, list->count() - 1);
    // Setting the row that is already current raises no change signal, so the callback stands in
    // for it.
    if (number == list->currentRow())
        again();
    else
        list->setCurrentRow(number);
    return true;
}

int TypedNumber::Take(int digit, int last)
{
    const QString grown = m_buffer + QString::number(digit);
    // Digits join into one number while it stays within the last row. With a last row of 25,
    // typing 1, 2, 3 gives 1, then 12, then 3, because 123 is too large and starts afresh. A
    // buffer of four digits also starts anew.
    if (m_buffer.isEmpty() || m_buffer.size() > 3 || grown.toInt() > last)
        m_buffer = QString::number(digit);
    else
        m_buffer = grown;
    return m_buffer.toInt();
}

} // namespace editor
