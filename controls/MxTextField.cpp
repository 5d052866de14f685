#include "controls/MxTextField.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>

#include "controls/OleColor.h"
#include "controls/PropertyBag.h"

namespace mx3d {

namespace {

constexpr qint16 kEnter = 13;
constexpr qint16 kTab = 9;
constexpr qint16 kBackspace = 8;
constexpr qint16 kEscape = 27;

// The suite keeps line breaks as CR LF; the boxes use LF.
QString ToBoxText(const QString& text)
{
    QString boxText = text;
    boxText.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return boxText;
}

QString FromBoxText(const QString& boxText)
{
    QString text = boxText;
    text.replace(QChar(10), QStringLiteral("\r\n"));
    return text;
}

// The character code a key brings, or 0 for a key that types nothing
// (arrows, function keys). Codes are those of the character.
qint16 KeyCode(const QKeyEvent* key)
{
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return kEnter;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return kTab;
    case Qt::Key_Backspace:
        return kBackspace;
    case Qt::Key_Escape:
        return kEscape;
    default:
        break;
    }
    const QString text = key->text();
    if (text.isEmpty() || text.at(0).unicode() == 127)
        return 0;
    return qint16(text.at(0).unicode());
}

} // namespace

MxTextField::MxTextField(QWidget* parent)
    : ControlExtender(parent)
{
    static const char* const names[kBoxCount] = {"txtFieldS0A0", "txtFieldS1A0", "txtFieldS0A1",
                                                 "txtFieldS1A1"};
    for (int i = 0; i < kBoxCount; ++i) {
        auto* box = new QPlainTextEdit(this);
        box->setObjectName(QString::fromLatin1(names[i]));
        box->setFrameShape(QFrame::NoFrame);
        box->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        const bool scroll = i == S1A0 || i == S1A1;
        box->setVerticalScrollBarPolicy(scroll ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        QTextOption option = box->document()->defaultTextOption();
        option.setAlignment(i == S0A1 || i == S1A1 ? Qt::AlignRight : Qt::AlignLeft);
        box->document()->setDefaultTextOption(option);
        box->installEventFilter(this);
        box->viewport()->installEventFilter(this);
        connect(box, &QPlainTextEdit::textChanged, this, [this, box] { OnBoxTextChanged(box); });
        box->setVisible(i == S0A0);
        m_boxes[i] = box;
    }
    // A new field shows its initial values at once, not the box's own look.
    QPlainTextEdit* first = m_boxes[S0A0];
    ApplyColours(first);
    ApplyFont(first);
    first->setGeometry(rect());
    setFocusProxy(first);
}

void MxTextField::ReadProperties(const PropertyBag& bag)
{
    bool enabled = true;
    if (bag.ReadBoolean(QStringLiteral("Enabled"), true, enabled))
        QWidget::setEnabled(enabled);
}

void MxTextField::WriteProperties(PropertyBag& bag) const
{
    bag.WriteProperty(QStringLiteral("Enabled"), PropertyBag::Boolean(Enabled()), PropertyBag::Boolean(true));
}

void MxTextField::setEnabled(bool value)
{
    QWidget::setEnabled(value);
    emit PropertyChanged(QStringLiteral("Enabled"));
}

void MxTextField::setAlignment(int alignment)
{
    m_alignment = alignment;
    ShowActiveTextBox();
}

void MxTextField::setScrollBars(bool value)
{
    m_scrollBars = value;
    ShowActiveTextBox();
}

void MxTextField::setBackColor(quint32 colour)
{
    m_backColor = colour;
    ApplyColours(ActiveTextBox());
}

void MxTextField::setForeColor(quint32 colour)
{
    m_foreColor = colour;
    ApplyColours(ActiveTextBox());
}

void MxTextField::setFontBold(bool value)
{
    m_fontBold = value;
    ApplyFont(ActiveTextBox());
}

void MxTextField::setFontItalic(bool value)
{
    m_fontItalic = value;
    ApplyFont(ActiveTextBox());
}

void MxTextField::setFontName(const QString& name)
{
    m_fontName = name;
    ApplyFont(ActiveTextBox());
}

void MxTextField::setFontSize(qint16 points)
{
    m_fontSize = points;
    ApplyFont(ActiveTextBox());
}

void MxTextField::setFontStrikethru(bool value)
{
    m_fontStrikethru = value;
    ApplyFont(ActiveTextBox());
}

void MxTextField::setFontUnderline(bool value)
{
    m_fontUnderline = value;
    ApplyFont(ActiveTextBox());
}

void MxTextField::setText(const QString& text)
{
    m_text = text;
    SetBoxText(ActiveTextBox(), text);
}

void MxTextField::SelectControlText()
{
    QPlainTextEdit* box = ActiveTextBox();
    box->setFocus();
    box->selectAll();
}

void MxTextField::ShowActiveTextBox()
{
    int chosen = -1;
    if (m_alignment == mxtLeftAlignment)
        chosen = m_scrollBars ? S1A0 : S0A0;
    else if (m_alignment == mxtRightAlignment)
        chosen = m_scrollBars ? S1A1 : S0A1;
    if (chosen < 0 || chosen == m_active)
        return;
    for (QPlainTextEdit* box : m_boxes)
        box->hide();
    m_active = chosen;
    QPlainTextEdit* box = m_boxes[m_active];
    ApplyColours(box);
    ApplyFont(box);
    // Setting the text raises Change once more when the box held another.
    SetBoxText(box, m_text);
    box->setGeometry(rect());
    setFocusProxy(box);
    box->show();
}

void MxTextField::ApplyColours(QPlainTextEdit* box) const
{
    QPalette colours = box->palette();
    colours.setColor(QPalette::Base, TranslateColor(m_backColor, palette()));
    colours.setColor(QPalette::Text, TranslateColor(m_foreColor, palette()));
    box->setPalette(colours);
}

void MxTextField::ApplyFont(QPlainTextEdit* box) const
{
    QFont font = box->font();
    font.setFamily(m_fontName.trimmed());
    if (m_fontSize > 0)
        font.setPointSize(m_fontSize);
    font.setBold(m_fontBold);
    font.setItalic(m_fontItalic);
    font.setStrikeOut(m_fontStrikethru);
    font.setUnderline(m_fontUnderline);
    box->setFont(font);
}

void MxTextField::SetBoxText(QPlainTextEdit* box, const QString& text)
{
    const QString boxText = ToBoxText(text);
    if (box->toPlainText() != boxText)
        box->setPlainText(boxText);
}

void MxTextField::OnBoxTextChanged(QPlainTextEdit* box)
{
    m_text = FromBoxText(box->toPlainText());
    emit Change();
}

bool MxTextField::HandleKey(QPlainTextEdit* box, QKeyEvent* key)
{
    const qint16 original = KeyCode(key);
    if (original == 0)
        return false;
    qint16 code = original;
    emit KeyPress(code);
    const bool scroll = box == m_boxes[S1A0] || box == m_boxes[S1A1];
    if (code == kTab || (code == kEnter && !scroll))
        code = 0;
    if (code == original)
        return false;
    if (code == 0)
        return true;
    // The host gave another key: type that one instead.
    if (code == kEnter)
        box->insertPlainText(QStringLiteral("\n"));
    else if (code == kBackspace)
        box->textCursor().deletePreviousChar();
    else if (code > 31)
        box->insertPlainText(QString(QChar(ushort(code))));
    return true;
}

bool MxTextField::eventFilter(QObject* watched, QEvent* event)
{
    for (QPlainTextEdit* box : m_boxes) {
        if (!box)
            continue; // still being made
        if (watched == box && event->type() == QEvent::KeyPress)
            return HandleKey(box, static_cast<QKeyEvent*>(event));
        if (watched == box->viewport() && event->type() == QEvent::MouseButtonRelease
            && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            emit Click();
            break;
        }
    }
    return ControlExtender::eventFilter(watched, event);
}

void MxTextField::resizeEvent(QResizeEvent* event)
{
    ActiveTextBox()->setGeometry(rect());
    ControlExtender::resizeEvent(event);
}

} // namespace mx3d
