/*
 * Shows one header or footer of a text in a small editor under a grey caption, with a dotted rule
 * towards the text. Load picks a part out of the PageParts and decodes it into the editor; Store
 * encodes it again under the same kind, but only when there is something to write. m_shown holds
 * the part's bytes as last loaded or stored, and m_loading silences the editor's signals while the
 * code itself changes it. The band does not resize itself: it emits HeightChanged, and HeightFor
 * gives the height it needs.
 */
#include "text/PagePartBand.h"

#include "platform/core/Error.h"
#include "platform/richtext/ATX32.h"
#include "platform/richtext/RtfWriter.h"
#include "platform/richtext/TextAttributes.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScopeGuard>
#include <QTextDocument>
#include <QtMath>
#include <algorithm>

using platform::richtext::ATX32;
using platform::richtext::PageParts;

namespace text {

namespace {

// Room for the rule between the band and the text.
constexpr int kRuleGap = 5;
const QColor kGuideColour(128, 128, 128);

// What the caption calls a part of that kind.
QString CaptionOf(const QString& kind)
{
    const bool footer = kind.startsWith(QLatin1String("footer"));
    const QString name = footer ? QStringLiteral("Piè di pagina") : QStringLiteral("Intestazione");
    // "header" and "footer" have six letters, so a seventh is the variant. Without the size check
    // the final "r" of the plain names would read as right-hand pages.
    switch (kind.size() > 6 ? kind.back().unicode() : 0) {
    case 'f': return name + QStringLiteral(" della prima pagina");
    case 'l': return name + QStringLiteral(" delle pagine di sinistra");
    case 'r': return name + QStringLiteral(" delle pagine di destra");
    default: return name;
    }
}

} // namespace

PagePartBand::PagePartBand(bool footer, QWidget* parent)
    : QWidget(parent)
    , m_footer(footer)
    , m_kind(footer ? QStringLiteral("footer") : QStringLiteral("header"))
    , m_caption(new QLabel(this))
    , m_edit(new ATX32(this))
{
    setObjectName(footer ? QStringLiteral("bndFooter") : QStringLiteral("bndHeader"));
    m_caption->setObjectName(footer ? QStringLiteral("lblFooter") : QStringLiteral("lblHeader"));
    QPalette grey = m_caption->palette();
    grey.setColor(QPalette::WindowText, kGuideColour);
    m_caption->setPalette(grey);
    QFont small = m_caption->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    m_caption->setFont(small);
    m_caption->setText(CaptionOf(m_kind));

    m_edit->setObjectName(footer ? QStringLiteral("txtFooter") : QStringLiteral("txtHeader"));
    m_edit->setFrameShape(QFrame::NoFrame);
    m_edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_edit->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_edit->setContextMenuPolicy(Qt::NoContextMenu);
    m_edit->setTextFileType(3);
    // A band is part of every page: it takes no page break.
    m_edit->installEventFilter(this);
    // What is typed beside a page number is text, not more of the number.
    connect(m_edit, &QTextEdit::currentCharFormatChanged, this, [this](const QTextCharFormat& format) {
        // With a selection the format is left alone, since setting it would strip the field
        // property from the selected page numbers. Once cleared, the property no longer passes
        // this test, so a signal raised by the call below ends here.
        if (format.boolProperty(platform::richtext::PageNumberField) && !m_edit->textCursor().hasSelection()) {
            QTextCharFormat typed = format;
            typed.clearProperty(platform::richtext::PageNumberField);
            m_edit->setCurrentCharFormat(typed);
        }
    });
    connect(m_edit, &QTextEdit::textChanged, this, [this] {
        if (m_loading)
            return;
        if (m_edit->DataChanged())
            emit Changed();
        // Compared with the height PlaceChildren last recorded, so typing within a line does not
        // ask for a new layout.
        if (HeightFor(QWIDGETSIZE_MAX) != m_lastHeight)
            emit HeightChanged();
    });
}

bool PagePartBand::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true swallows Ctrl with either Enter key before the editor sees it.
    if (watched == m_edit && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            && (key->modifiers() & Qt::ControlModifier))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

void PagePartBand::Load(const PageParts& parts)
{
    const QString base = m_footer ? QStringLiteral("footer") : QStringLiteral("header");
    m_kind = base;
    // The first kind present wins, the plain one before right, left and first page. When there is
    // none, m_kind stays plain, and text typed into the empty band is stored under that kind.
    for (const QString& kind : {base, base + u'r', base + u'l', base + u'f'}) {
        if (parts.parts.contains(kind)) {
            m_kind = kind;
            break;
        }
    }
    m_caption->setText(CaptionOf(m_kind));
    m_shown = parts.parts.value(m_kind).toByteArray();
    m_readable = true;
    m_loading = true;
    // The guard resets the flag on every way out, also when an exception not caught below passes
    // through.
    const auto loaded = qScopeGuard([this] { m_loading = false; });
    try {
        if (m_shown.isEmpty())
            m_edit->ClearText();
        else
            m_edit->LoadRtf(m_shown);
    } catch (const platform::Error&) {
        // The band is shown empty, but m_shown still holds the bytes; this flag keeps Store from
        // taking the emptiness for a deletion.
        m_readable = false;
        m_edit->ClearText();
    }
    m_edit->setDataChanged(false);
    PlaceChildren();
    emit HeightChanged();
}

bool PagePartBand::Store(PageParts& parts)
{
    // State before the write, needed for the result: true means the part appeared, vanished or got
    // other bytes. An edit that encodes to the same bytes gives false.
    const bool had = parts.parts.contains(m_kind);
    const QByteArray kept = parts.parts.value(m_kind).toByteArray();
    // A part the band could not read is given back only once the user wrote
    // another in its place.
    if (!m_edit->DataChanged() && (kept == m_shown || !m_readable))
        return false;
    // Emptying the band deletes the part instead of storing an empty one.
    if (m_edit->document()->isEmpty())
        parts.parts.remove(m_kind);
    else
        parts.parts.insert(m_kind, platform::richtext::RtfWriter::Write(*m_edit->document(),
                                                                        platform::richtext::RtfWriter::Flavour::Atx));
    // Read back from the parts, so that the next Store without an edit finds equal bytes and
    // returns early; a removed part reads as empty.
    m_shown = parts.parts.value(m_kind).toByteArray();
    m_readable = true;
    m_edit->setDataChanged(false);
    return parts.parts.contains(m_kind) != had || m_shown != kept;
}

int PagePartBand::CaptionHeight() const
{
    return m_caption->sizeHint().height();
}

int PagePartBand::HeightFor(int most) const
{
    const QTextDocument* document = m_edit->document();
    const int margin = qCeil(document->documentMargin());
    const int oneLine = m_edit->fontMetrics().lineSpacing() + 2 * margin;
    // The upper bound is never below one line, as std::clamp needs ordered bounds: with one line
    // at 24 and most at 10 the result is 24. The limit covers the lines alone; caption and rule
    // gap are added on top.
    const int lines = std::clamp(qCeil(document->size().height()), oneLine, std::max(oneLine, most));
    return CaptionHeight() + lines + kRuleGap;
}

void PagePartBand::Align(int textLeft, int docWidth)
{
    m_textLeft = textLeft;
    // The band's lines wrap where the text's do.
    if (m_edit->DocWidth() != docWidth) {
        // Rewrapping is not an edit, so a textChanged raised by it must emit nothing.
        // PlaceChildren below records the new height.
        m_loading = true;
        m_edit->setDocWidth(docWidth);
        m_loading = false;
    }
    PlaceChildren();
}

void PagePartBand::PlaceChildren()
{
    const int captionHeight = CaptionHeight();
    const int margin = qCeil(m_edit->document()->documentMargin());
    const int width = std::max(0, this->width() - m_textLeft);
    // The gap for the rule lies above a footer's caption but below a header's lines. In a band 60
    // high with a caption of 15, a header's editor covers 15 to 54 and a footer's 20 to 59.
    const int top = m_footer ? kRuleGap : 0;
    // The caption stands where the band's lines start.
    m_caption->setGeometry(m_textLeft + margin, top, std::max(0, width - margin), captionHeight);
    m_edit->setGeometry(m_textLeft, top + captionHeight, width,
                        std::max(0, height() - captionHeight - kRuleGap));
    // Measured without a limit, just as the textChanged handler does, so the two values can be
    // compared.
    m_lastHeight = HeightFor(QWIDGETSIZE_MAX);
}

void PagePartBand::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    PlaceChildren();
}

void PagePartBand::paintEvent(QPaintEvent*)
{
    // A thin rule on the side of the text.
    QPainter painter(this);
    painter.setPen(QPen(kGuideColour, 1, Qt::DotLine));
    // The middle of the five-pixel gap: row 2 in a footer, row 57 in a header 60 high.
    const int y = m_footer ? kRuleGap / 2 : height() - 1 - kRuleGap / 2;
    painter.drawLine(m_textLeft, y, width() - 1, y);
}

} // namespace text
