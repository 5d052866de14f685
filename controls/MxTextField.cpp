#include "controls/MxTextField.h"

#include <QAbstractTextDocumentLayout>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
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

// The suite keeps line breaks as CR LF; the boxes use LF. A lone CR and
// the paragraph and line separators break lines in a box too, and a box
// gives them back as LF.
QString ToBoxText(const QString& text)
{
    QString boxText = text;
    boxText.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    for (QChar& c : boxText) {
        if (c == QChar(13) || c == QChar::ParagraphSeparator || c == QChar::LineSeparator)
            c = QChar(10);
    }
    return boxText;
}

QString FromBoxText(const QString& boxText)
{
    QString text = boxText;
    text.replace(QChar(10), QStringLiteral("\r\n"));
    return text;
}

// A text up to this length keeps its shaped glyphs between layout and
// painting (some 30 bytes a character); a longer one (a whole memo) gives
// them back, and is shaped again where it is drawn.
constexpr int kKeptShapesLength = 16384;

// Puts another text into a box as setting its text would (the caret at the
// start, nothing to undo, the document unmodified), but in the document it
// has: its formats and layouts are kept, and only the new text is laid out.
// The text is shaped once: the edit is one block of changes, so the caret's
// place is not measured in the middle of it, and its lines keep their shapes
// for the caret and the paint that follow.
void ReplaceText(QPlainTextEdit& box, const QString& text)
{
    QTextDocument* document = box.document();
    const bool undo = document->isUndoRedoEnabled();
    document->setUndoRedoEnabled(false);
    QTextCursor all(document);
    all.beginEditBlock();
    all.select(QTextCursor::Document);
    all.insertText(text);
    const bool keepShapes = text.size() <= kKeptShapesLength;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        block.layout()->setCacheEnabled(keepShapes);
    all.endEditBlock();
    document->setUndoRedoEnabled(undo);
    document->setModified(false);
    box.setTextCursor(QTextCursor(document));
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
        box->setAttribute(Qt::WA_OpaquePaintEvent);
        const bool scroll = i == S1A0 || i == S1A1;
        // A box with a scroll bar wraps its lines; one without takes no
        // line break and is a one-line field: it scrolls sideways to the
        // caret, and never wraps a long value into lines it cannot show.
        box->setLineWrapMode(scroll ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
        box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        box->setVerticalScrollBarPolicy(scroll ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        QTextOption option = box->document()->defaultTextOption();
        option.setAlignment(i == S0A1 || i == S1A1 ? Qt::AlignRight : Qt::AlignLeft);
        box->document()->setDefaultTextOption(option);
        box->installEventFilter(this);
        box->viewport()->installEventFilter(this);
        connect(box, &QPlainTextEdit::textChanged, this, [this, i] { OnBoxTextChanged(i); });
        if (i == S0A1)
            connect(box->document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
                    [this] { FitRightAlignedLine(); });
        box->setVisible(i == S0A0);
        m_boxes[i] = box;
    }
    // A new field shows its initial values at once, not the box's own look.
    QPlainTextEdit* first = m_boxes[S0A0];
    ApplyColours(first);
    ApplyFont(first);
    first->setGeometry(rect());
    setFocusProxy(first);
    // The active box covers the field, and a box's area and scroll bar
    // cover the box: a new text paints the box alone, not the form under it.
    setAttribute(Qt::WA_OpaquePaintEvent);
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
    ApplyColours(m_boxes[m_active]);
}

void MxTextField::setForeColor(quint32 colour)
{
    m_foreColor = colour;
    ApplyColours(m_boxes[m_active]);
}

void MxTextField::setFontBold(bool value)
{
    m_fontBold = value;
    ApplyFont(m_boxes[m_active]);
}

void MxTextField::setFontItalic(bool value)
{
    m_fontItalic = value;
    ApplyFont(m_boxes[m_active]);
}

void MxTextField::setFontName(const QString& name)
{
    m_fontName = name;
    ApplyFont(m_boxes[m_active]);
}

void MxTextField::setFontSize(qint16 points)
{
    m_fontSize = points;
    ApplyFont(m_boxes[m_active]);
}

void MxTextField::setFontStrikethru(bool value)
{
    m_fontStrikethru = value;
    ApplyFont(m_boxes[m_active]);
}

void MxTextField::setFontUnderline(bool value)
{
    m_fontUnderline = value;
    ApplyFont(m_boxes[m_active]);
}

void MxTextField::setText(const QString& text)
{
    m_text = text;
    SetBoxText(text);
}

QPlainTextEdit* MxTextField::ActiveTextBox() const
{
    ApplyBoxText();
    return m_boxes[m_active];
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
    ApplyBoxText(); // the box left holds what it was given
    for (QPlainTextEdit* box : m_boxes)
        box->hide();
    m_active = chosen;
    QPlainTextEdit* box = m_boxes[m_active];
    ApplyColours(box);
    ApplyFont(box);
    // Setting the text raises Change once more when the box held another.
    SetBoxText(m_text);
    ApplyBoxText();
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

void MxTextField::SetBoxText(const QString& text)
{
    QString boxText = ToBoxText(text);
    if (boxText == m_boxTexts[m_active])
        return;
    m_text = FromBoxText(boxText);
    m_boxTexts[m_active] = std::move(boxText);
    m_textPending = true;
    if (!m_applyPosted) {
        m_applyPosted = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_applyPosted = false;
                ApplyBoxText();
            },
            Qt::QueuedConnection);
    }
    emit Change();
}

void MxTextField::ApplyBoxText() const
{
    if (!m_textPending)
        return;
    m_textPending = false;
    QPlainTextEdit* box = m_boxes[m_active];
    const QString& boxText = m_boxTexts[m_active];
    if (box->toPlainText() == boxText)
        return;
    m_applying = true;
    ReplaceText(*box, boxText);
    m_applying = false;
}

void MxTextField::OnBoxTextChanged(int index)
{
    // A text given by the program raised Change when it was given.
    if (m_applying)
        return;
    m_boxTexts[index] = m_boxes[index]->toPlainText();
    m_text = FromBoxText(m_boxTexts[index]);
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
    // Whatever reaches the active box (a key, the mouse, a paint) finds the
    // text in it.
    if (m_textPending && (watched == m_boxes[m_active] || watched == m_boxes[m_active]->viewport()))
        ApplyBoxText();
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
    m_boxes[m_active]->setGeometry(rect());
    FitRightAlignedLine();
    ControlExtender::resizeEvent(event);
}

void MxTextField::FitRightAlignedLine()
{
    // A line laid out right of a box too narrow for it would start left of
    // the box, where no scrolling reaches: it is laid out from the left
    // instead, and shows its end against the right edge when scrolled there.
    QPlainTextEdit* box = m_boxes[S0A1];
    QTextDocument* document = box->document();
    // The layout's width holds the line and the margins on both sides.
    const bool fits = document->documentLayout()->documentSize().width() <= box->viewport()->width();
    QTextOption option = document->defaultTextOption();
    const Qt::Alignment wanted = fits ? Qt::AlignRight : Qt::AlignLeft;
    if ((option.alignment() & Qt::AlignHorizontal_Mask) == wanted)
        return;
    option.setAlignment(wanted);
    document->setDefaultTextOption(option);
    box->ensureCursorVisible();
}

} // namespace mx3d
