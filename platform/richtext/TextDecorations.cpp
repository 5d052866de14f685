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
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>
#include <functional>

namespace platform::richtext {

namespace {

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
        const QRectF box = text->boundingRect().translated(text->position());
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
    const QRectF box = text.boundingRect().translated(text.position()).adjusted(-1, -1, 1, 1);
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

void DrawDoubleUnderlines(QPainter& painter, const QTextBlock& block, QTextLayout& text)
{
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        const QTextCharFormat format = fragment.charFormat();
        int kind, isDouble, colour;
        GetUnderline(format.intProperty(UnderlineCode), kind, isDouble, colour);
        if (kind == 0 || !isDouble)
            continue;
        const QFontMetricsF metrics(format.font());
        const double thickness = std::max(1.0, std::round(metrics.lineWidth()));
        QPen pen(colour != 0 ? BaseColor(colour) : ColorFromBgr(TextColor(format)), thickness, UnderlinePen(kind));
        pen.setCapStyle(Qt::FlatCap);
        const int from = fragment.position() - block.position();
        const int to = from + fragment.length();
        for (int i = 0; i < text.lineCount(); ++i) {
            const QTextLine line = text.lineAt(i);
            const int start = std::max(from, line.textStart());
            const int end = std::min(to, line.textStart() + line.textLength());
            if (start >= end)
                continue;
            // Qt draws the first line; the second lies two line widths below it.
            const double y = text.position().y() + line.y() + line.ascent() + std::round(metrics.underlinePos())
                + 3 * thickness + thickness / 2;
            const double x1 = text.position().x() + line.cursorToX(start);
            const double x2 = text.position().x() + line.cursorToX(end);
            painter.save();
            painter.setRenderHint(QPainter::Antialiasing, false);
            painter.setPen(pen);
            painter.drawLine(QPointF(std::min(x1, x2), y), QPointF(std::max(x1, x2), y));
            painter.restore();
        }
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
            outline.translate(text.position());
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

void DrawBordersAndUnderlines(QPainter& painter, const QTextDocument& document, const QRectF& clip)
{
    ForVisibleBlocks(document, clip, [&painter](const QTextBlock& block, QTextLayout& text) {
        DrawBorder(painter, block, text);
        DrawDoubleUnderlines(painter, block, text);
    });
}

} // namespace platform::richtext
