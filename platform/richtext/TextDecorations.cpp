#include "platform/richtext/TextDecorations.h"

#include "platform/richtext/TextAttributes.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QRectF>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>
#include <functional>

namespace platform::richtext {

namespace {

// Where a paragraph's layout stands in the text: Qt places the paragraphs
// of a table cell or frame from the frame's corner.
QPointF Origin(const QTextBlock& block, const QTextLayout& text)
{
    const QRectF box = block.document()->documentLayout()->blockBoundingRect(block);
    return box.isNull() ? text.position() : box.topLeft();
}

// Calls `visit` for each laid-out paragraph that may reach into `clip`, from
// the first one the clip's top touches.
void ForVisibleBlocks(const QTextDocument& document, const QRectF& clip,
                      const std::function<void(const QTextBlock&, QTextLayout&)>& visit)
{
    QAbstractTextDocumentLayout* layout = document.documentLayout();
    const int hit = layout->hitTest(QPointF(clip.left(), std::max(0.0, clip.top())), Qt::FuzzyHit);
    QTextBlock block = hit >= 0 ? document.findBlock(hit) : document.begin();
    // A paragraph above may carry a shadow or a border reaching down into the clip.
    for (int i = 0; i < 2 && block.previous().isValid(); ++i)
        block = block.previous();
    for (; block.isValid(); block = block.next()) {
        QTextLayout* text = block.layout();
        if (!text || text->lineCount() == 0)
            continue;
        const QRectF box = text->boundingRect().translated(Origin(block, *text));
        if (box.top() > clip.bottom() + 20)
            break;
        visit(block, *text);
    }
}

QColor BaseColor(int index) { return ColorFromBgr(BaseColors()[std::clamp(index, 0, 15)]); }

Qt::PenStyle UnderlinePen(int kind)
{
    switch (kind) {
    case 2: return Qt::DashLine;
    case 3: return Qt::DotLine;
    case 4: return Qt::DashDotLine;
    case 5: return Qt::DashDotDotLine;
    default: return Qt::SolidLine;
    }
}

void DrawBorder(QPainter& painter, const QTextBlock& block, QTextLayout& text)
{
    const QTextBlockFormat format = block.blockFormat();
    int sides, line, shadow;
    GetBorder(format.intProperty(BorderCode), sides, line, shadow);
    if (sides == 0)
        return;
    // One unit of room between the text and its border.
    const QRectF box = text.boundingRect().translated(Origin(block, text)).adjusted(-1, -1, 1, 1);
    const QColor colour = format.hasProperty(BorderColor) ? ColorFromBgr(quint32(format.intProperty(BorderColor)))
                                                          : QColor(Qt::black);
    double width = 1;
    if (line == 1)
        width = 2;
    else if (format.hasProperty(BorderWidthTw))
        width = std::max(1.0, std::round(TwipsToUnits(format.intProperty(BorderWidthTw))));
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    const auto drawSides = [&](const QRectF& r) {
        // Each side a filled band, so widths come out whole on every device.
        if (sides & 1)
            painter.fillRect(QRectF(r.left(), r.top(), width, r.height()), colour);
        if (sides & 2)
            painter.fillRect(QRectF(r.right() - width, r.top(), width, r.height()), colour);
        if (sides & 4)
            painter.fillRect(QRectF(r.left(), r.top(), r.width(), width), colour);
        if (sides & 8)
            painter.fillRect(QRectF(r.left(), r.bottom() - width, r.width(), width), colour);
    };
    drawSides(box);
    // A double border: the second line outside the first, the text keeping its room.
    if (line == 2)
        drawSides(box.adjusted(-width - 1, -width - 1, width + 1, width + 1));
    if (shadow) {
        const QColor grey = ColorFromBgr(0x808080);
        if (sides & 2)
            painter.fillRect(QRectF(box.right(), box.top() + 2, 2, box.height()), grey);
        if (sides & 8)
            painter.fillRect(QRectF(box.left() + 2, box.bottom(), box.width(), 2), grey);
    }
    painter.restore();
}

// The number or bullet of a paragraph whose list Qt cannot draw, where and
// as Qt draws the others: right-aligned a space before the first line.
void DrawListMarker(QPainter& painter, const QTextBlock& block, QTextLayout& text)
{
    if (!ShowsOwnListMarker(block))
        return;
    const QString marker = ListItemText(block);
    const QTextCharFormat format = QTextCursor(block).charFormat();
    QPaintDevice* device = block.document()->documentLayout()->paintDevice();
    const QFont font = device ? QFont(format.font(), device) : format.font();
    const QFontMetrics metrics(font);
    const QTextLine first = text.lineAt(0);
    const QPoint at = Origin(block, text).toPoint() + first.naturalTextRect().topLeft().toPoint();
    const double x = at.x() - metrics.horizontalAdvance(QLatin1Char(' ')) - metrics.horizontalAdvance(marker);
    QTextLayout layout(marker, font, device);
    layout.setCacheEnabled(true);
    layout.setTextOption(QTextOption(Qt::AlignLeft | Qt::AlignAbsolute));
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid())
        line.setLeadingIncluded(true);
    layout.endLayout();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QBrush foreground = format.foreground();
    painter.setPen(QPen(foreground.style() != Qt::NoBrush ? foreground : QBrush(Qt::black), 0));
    layout.draw(&painter, QPointF(x, at.y()));
    painter.restore();
}

// Calls `visit` with the line and the x span (in the text) of each piece of
// characters from..to (of the paragraph) on each of its lines; with
// `wordsOnly` the spaces between words are left out.
void ForSpans(const QTextBlock& block, QTextLayout& text, int from, int to, bool wordsOnly,
              const std::function<void(const QTextLine&, double, double)>& visit)
{
    const QPointF origin = Origin(block, text);
    const QString characters = block.text();
    for (int i = 0; i < text.lineCount(); ++i) {
        const QTextLine line = text.lineAt(i);
        const int lineFrom = std::max(from, line.textStart());
        const int lineTo = std::min(to, line.textStart() + line.textLength());
        for (int start = lineFrom; start < lineTo;) {
            int end = lineTo;
            if (wordsOnly) {
                while (start < lineTo && characters.at(start).isSpace())
                    ++start;
                end = start;
                while (end < lineTo && !characters.at(end).isSpace())
                    ++end;
                if (start >= end)
                    break;
            }
            const double x1 = origin.x() + line.cursorToX(start);
            const double x2 = origin.x() + line.cursorToX(end);
            visit(line, std::min(x1, x2), std::max(x1, x2));
            start = end;
        }
    }
}

// A wave from x1 to x2 around y, rising and falling by `amplitude`.
void DrawWave(QPainter& painter, double x1, double x2, double y, double amplitude)
{
    const double step = 2 * amplitude + 1; // half a wave
    QPainterPath wave(QPointF(x1, y));
    for (double x = x1, side = -1; x < x2; x += step, side = -side)
        wave.quadTo(QPointF(std::min(x + step / 2, x2), y + 2 * side * amplitude), QPointF(std::min(x + step, x2), y));
    painter.drawPath(wave);
}

// The underlines Qt does not draw: the second line of double underlines,
// all the lines of thick underlines, of those of words only and of double
// waves, and the second line of a double strikethrough.
void DrawLines(QPainter& painter, const QTextBlock& block, QTextLayout& text)
{
    const QPointF origin = Origin(block, text);
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        const QTextCharFormat format = fragment.charFormat();
        int kind, isDouble, colour;
        GetUnderline(format.intProperty(UnderlineCode), kind, isDouble, colour);
        const int variant = UnderlineVariantOf(format);
        const bool whole = UnderlineDrawnWhole(format);
        const bool strike = format.fontStrikeOut() && format.boolProperty(DoubleStrike);
        if (!whole && !(kind != 0 && isDouble) && !strike)
            continue;
        const QFontMetricsF metrics(format.font());
        const double thickness = std::max(1.0, std::round(metrics.lineWidth()));
        const QColor textColour = ColorFromBgr(TextColor(format));
        const int from = fragment.position() - block.position();
        const int to = from + fragment.length();
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing, false);
        if (strike) {
            // Qt draws the upper line; the lower one lies two line widths below it.
            painter.setPen(QPen(textColour, thickness, Qt::SolidLine, Qt::FlatCap));
            ForSpans(block, text, from, to, false, [&](const QTextLine& line, double x1, double x2) {
                const double y = origin.y() + line.y() + line.ascent() - std::round(metrics.strikeOutPos())
                    + 2 * thickness + thickness / 2;
                painter.drawLine(QPointF(x1, y), QPointF(x2, y));
            });
        }
        if (kind != 0 && (whole || isDouble)) {
            const bool wave = variant & UnderlineWave;
            const double width = (variant & UnderlineThick) ? 2 * thickness : thickness;
            QPen pen(format.hasProperty(QTextFormat::TextUnderlineColor) ? format.underlineColor() : textColour, width,
                     UnderlinePen(kind));
            pen.setCapStyle(Qt::FlatCap);
            painter.setPen(pen);
            painter.setBrush(Qt::NoBrush);
            const double amplitude = width;
            ForSpans(block, text, from, to, variant & UnderlineWordsOnly, [&](const QTextLine& line, double x1, double x2) {
                const double first = origin.y() + line.y() + line.ascent() + std::round(metrics.underlinePos()) + width / 2;
                // The second line lies two line widths below the first (which Qt draws where it can).
                const double second = first + (wave ? 2 * amplitude + 1 : width) + 2 * thickness;
                for (double y : {first, second}) {
                    if ((y == first && !whole) || (y == second && !isDouble))
                        continue;
                    if (wave)
                        DrawWave(painter, x1, x2, y, amplitude);
                    else
                        painter.drawLine(QPointF(x1, y), QPointF(x2, y));
                }
            });
        }
        painter.restore();
    }
}

// The leaders that fill the space of each tab before a stop that has one:
// dots on the line, dots in the middle, hyphens, a line, a thick line or
// an equal sign, drawn as shapes in the tab's character colour.
void DrawTabLeaders(QPainter& painter, const QTextBlock& block, QTextLayout& text)
{
    const QList<TabStop> stops = TabStops(block.blockFormat());
    if (std::none_of(stops.begin(), stops.end(), [](const TabStop& s) { return s.leader != LeaderNone; }))
        return;
    const QPointF origin = Origin(block, text);
    const QString characters = block.text();
    for (int i = characters.indexOf(QLatin1Char('\t')); i >= 0; i = characters.indexOf(QLatin1Char('\t'), i + 1)) {
        const QTextLine line = text.lineForTextPosition(i);
        if (!line.isValid())
            continue;
        const double x1 = line.cursorToX(i), x2 = line.cursorToX(i + 1);
        // The stop the tab goes to is the first beyond where it starts.
        const auto stop = std::find_if(stops.begin(), stops.end(),
                                       [&](const TabStop& s) { return TwipsToUnits(s.twips) > x1 + 0.01; });
        if (stop == stops.end() || stop->leader == LeaderNone || x2 - x1 < 1)
            continue;
        QTextCursor at(block);
        at.setPosition(block.position() + i + 1);
        const QTextCharFormat format = at.charFormat();
        const QFontMetricsF metrics(format.font());
        const double thickness = std::max(1.0, std::round(metrics.lineWidth()));
        const double baseline = origin.y() + line.y() + line.ascent();
        const double middle = baseline - std::round(metrics.xHeight() / 2);
        const double left = origin.x() + std::min(x1, x2) + thickness, right = origin.x() + std::max(x1, x2) - thickness;
        const QColor colour = ColorFromBgr(TextColor(format));
        // Marks stand on a grid of the text, so the leaders of lines one
        // under another line up.
        const double pitch = std::max(3.0, std::round(metrics.horizontalAdvance(QLatin1Char('.'))));
        const auto marks = [&](const std::function<void(double)>& mark) {
            for (double x = std::ceil((left - origin.x()) / pitch) * pitch + origin.x(); x + thickness <= right; x += pitch)
                mark(x);
        };
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing, false);
        switch (stop->leader) {
        case LeaderDots:
            marks([&](double x) { painter.fillRect(QRectF(x, baseline - thickness, thickness, thickness), colour); });
            break;
        case LeaderMiddleDots:
            marks([&](double x) { painter.fillRect(QRectF(x, middle - thickness, thickness, thickness), colour); });
            break;
        case LeaderHyphens:
            marks([&](double x) {
                painter.fillRect(QRectF(x, middle - thickness, std::max(thickness, pitch - thickness - 1), thickness),
                                 colour);
            });
            break;
        case LeaderUnderline:
        case LeaderThickLine: {
            const double width = stop->leader == LeaderThickLine ? 2 * thickness : thickness;
            painter.fillRect(QRectF(left, baseline + std::round(metrics.underlinePos()), right - left, width), colour);
            break;
        }
        case LeaderEquals:
            painter.fillRect(QRectF(left, middle - 2 * thickness, right - left, thickness), colour);
            painter.fillRect(QRectF(left, middle + thickness, right - left, thickness), colour);
            break;
        default:
            break;
        }
        painter.restore();
    }
}

} // namespace

void DrawCharacterShadows(QPainter& painter, const QTextDocument& document, const QRectF& clip)
{
    ForVisibleBlocks(document, clip, [&painter](const QTextBlock& block, QTextLayout& text) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            int upper, lower, upperColour, lowerColour;
            GetShadow(fragment.charFormat().intProperty(ShadowCode), upper, lower, upperColour, lowerColour);
            if (upper == 0 && lower == 0)
                continue;
            // The shadow is drawn as outlines, never as text: a printed or
            // exported page keeps each word once in its text.
            QPainterPath outline;
            for (const QGlyphRun& run : text.glyphRuns(fragment.position() - block.position(), fragment.length())) {
                const QRawFont font = run.rawFont();
                const QList<quint32> glyphs = run.glyphIndexes();
                const QList<QPointF> positions = run.positions();
                for (qsizetype g = 0; g < glyphs.size() && g < positions.size(); ++g)
                    outline.addPath(font.pathForGlyph(glyphs[g]).translated(positions[g]));
            }
            outline.translate(Origin(block, text));
            painter.save();
            painter.setPen(Qt::NoPen);
            for (const auto& [count, colour, step] : {std::tuple{upper, upperColour, -1}, std::tuple{lower, lowerColour, 1}}) {
                painter.setBrush(BaseColor(colour));
                for (int k = count; k >= 1; --k)
                    painter.drawPath(outline.translated(k * step, k * step));
            }
            painter.restore();
        }
    });
}

void DrawOverText(QPainter& painter, const QTextDocument& document, const QRectF& clip)
{
    ForVisibleBlocks(document, clip, [&painter](const QTextBlock& block, QTextLayout& text) {
        DrawBorder(painter, block, text);
        DrawLines(painter, block, text);
        DrawTabLeaders(painter, block, text);
        DrawListMarker(painter, block, text);
    });
}

} // namespace platform::richtext
