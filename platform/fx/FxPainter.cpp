/*
 * Builds outlines as painter paths, paints bands and borders inward from them, and draws pictures
 * and captions. PaintBand and PaintBorder return the outline left inside what they painted, so a
 * caller can nest them by passing one result to the next call. CaptionSize and PaintCaption share
 * the line breaking and the relief margins, so a change to either helper alters measuring and
 * drawing together. Nothing is kept between calls, and painter state changed on the way is
 * restored before returning.
 */
#include "platform/fx/FxPainter.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPathStroker>
#include <QPolygonF>
#include <QStringList>
#include <QtMath>
#include <algorithm>
#include <cmath>

namespace platform::fx {

namespace {

QPainterPath Polygon(std::initializer_list<QPointF> points)
{
    QPainterPath path;
    path.addPolygon(QPolygonF(QList<QPointF>(points)));
    path.closeSubpath();
    return path;
}

// The corners lie on the ellipse that fills r, so an oblong r gives a stretched polygon. Angles
// run counterclockwise because y is subtracted: five corners from 90 degrees start at the top
// centre and go on to 162 degrees, at the upper left.
QPainterPath Regular(const QRectF& r, int corners, double startDegrees)
{
    QPolygonF poly;
    for (int i = 0; i < corners; ++i) {
        const double a = qDegreesToRadians(startDegrees + 360.0 * i / corners);
        poly << QPointF(r.center().x() + r.width() / 2 * std::cos(a),
                        r.center().y() - r.height() / 2 * std::sin(a));
    }
    QPainterPath path;
    path.addPolygon(poly);
    path.closeSubpath();
    return path;
}

// The largest square centred in r: a 100 by 40 rectangle at 0, 0 gives a side of 40 at 30, 0.
QRectF Squared(const QRectF& r)
{
    const double s = std::min(r.width(), r.height());
    return QRectF(r.center().x() - s / 2, r.center().y() - s / 2, s, s);
}

// f of 0 gives a and 1 gives b. The alpha of both is dropped, so the result is opaque.
QColor Mix(const QColor& a, const QColor& b, double f)
{
    return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * f,
                            a.greenF() + (b.greenF() - a.greenF()) * f,
                            a.blueF() + (b.blueF() - a.blueF()) * f);
}

QStringList Lines(const QString& text)
{
    QString t = text;
    // The pair goes first; otherwise its two characters would count as two breaks and put an empty
    // line between the lines.
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t.split(QLatin1Char('\n'));
}

// The caption's lines, each broken between its words where it is wider than
// the room (a single word wider than the room stays whole).
QStringList Lines(const QString& text, const QFontMetrics& fm, int room)
{
    const QStringList lines = Lines(text);
    // A wrap width of 0 arrives here as 0 or less once the relief margins are off, which is how
    // lines stay whole by default.
    if (room <= 0)
        return lines;
    QStringList broken;
    for (const QString& line : lines) {
        if (fm.horizontalAdvance(line) <= room) {
            broken << line;
            continue;
        }
        QString current;
        // Double spaces give empty words, which put the spaces back as they are joined. Leading
        // spaces of a broken line are lost, since current is still empty then.
        for (const QString& word : line.split(QLatin1Char(' '))) {
            const QString longer = current.isEmpty() ? word : current + QLatin1Char(' ') + word;
            // Without the test for an empty current, a first word wider than the room would put an
            // empty line before itself.
            if (!current.isEmpty() && fm.horizontalAdvance(longer) > room) {
                broken << current;
                current = word;
            } else {
                current = longer;
            }
        }
        broken << current;
    }
    return broken;
}

// Room the relief takes on each side: left, top, right, bottom.
QMargins ReliefMargins(const CaptionStyle& s)
{
    // These margins must match the offsets PaintCaption draws at. Bold relief shifts its copies by
    // 2 both ways, so it takes 2 on each side; a drop of -3, 2 takes 3 at the left and 2 at the
    // bottom. A negative block size counts by its amount, there as here.
    const int b = std::abs(s.blockSize);
    switch (s.font3D) {
    case 1: case 3: return QMargins(1, 1, 1, 1);
    case 2: case 4: return QMargins(2, 2, 2, 2);
    case 5: return QMargins(s.dropX < 0 ? -s.dropX : 0, s.dropY < 0 ? -s.dropY : 0,
                            std::max(0, s.dropX), std::max(0, s.dropY));
    case 6: return QMargins(0, 0, b, b);
    case 7: return QMargins(1, 1, b + 1, b + 1);
    default: return QMargins();
    }
}

} // namespace

int PointsToPixels(double points)
{
    // 12 points give 16 pixels, 10 give 13, and 0.5 is first raised to 1 point, which rounds to 1
    // pixel.
    return std::max(1, int(std::lround(std::max(1.0, points) * 96.0 / 72.0)));
}

QPainterPath ShapePath(int shape, const QRectF& r)
{
    QPainterPath path;
    const double x0 = r.left(), y0 = r.top(), x1 = r.right(), y1 = r.bottom();
    const double xc = r.center().x(), yc = r.center().y();
    switch (shape) {
    case 1: path.addRect(Squared(r)); return path;
    case 2: path.addEllipse(r); return path;
    case 3: path.addEllipse(Squared(r)); return path;
    case 4: {
        const double rad = std::min(r.width(), r.height()) / 4;
        path.addRoundedRect(r, rad, rad);
        return path;
    }
    case 5: {
        const QRectF s = Squared(r);
        path.addRoundedRect(s, s.width() / 4, s.width() / 4);
        return path;
    }
    case 6: {
        // Cutting 0.29 off the shorter side makes the octagon in a square nearly regular: a side
        // of 100 leaves straight edges of 42 beside slanted ones of about 41.
        const double c = std::min(r.width(), r.height()) * 0.29;
        return Polygon({{x0 + c, y0}, {x1 - c, y0}, {x1, y0 + c}, {x1, y1 - c},
                        {x1 - c, y1}, {x0 + c, y1}, {x0, y1 - c}, {x0, y0 + c}});
    }
    case 7: {
        QPolygonF poly;
        // Ten corners 36 degrees apart, starting with the top tip: even ones are tips on the
        // ellipse filling r, odd ones are notches at 0.38 of its radius.
        for (int i = 0; i < 10; ++i) {
            const double a = qDegreesToRadians(90.0 + 36.0 * i);
            const double k = (i % 2) ? 0.38 : 1.0;
            poly << QPointF(xc + r.width() / 2 * k * std::cos(a), yc - r.height() / 2 * k * std::sin(a));
        }
        path.addPolygon(poly);
        path.closeSubpath();
        return path;
    }
    case 8: {
        // The side is held back by the width or by the height, whichever is tighter. In 100 by 50
        // the height allows only about 57.7, and the triangle is then exactly 50 high.
        const double side = std::min(r.width(), r.height() * 2 / std::sqrt(3.0));
        const double h = side * std::sqrt(3.0) / 2;
        return Polygon({{xc - side / 2, yc + h / 2}, {xc, yc - h / 2}, {xc + side / 2, yc + h / 2}});
    }
    case 9: return Polygon({{x0, y0}, {x1, yc}, {x0, y1}});
    case 10: return Polygon({{x0, y1}, {xc, y0}, {x1, y1}});
    case 11: return Polygon({{x1, y0}, {x1, y1}, {x0, yc}});
    case 12: return Polygon({{x0, y0}, {x1, y0}, {xc, y1}});
    case 13: return Polygon({{xc, y0}, {x1, yc}, {xc, y1}, {x0, yc}});
    case 14: return Regular(r, 5, 90);
    case 15: {
        const double q = r.width() / 4;
        return Polygon({{x0, yc}, {x0 + q, y0}, {x1 - q, y0}, {x1, yc}, {x1 - q, y1}, {x0 + q, y1}});
    }
    default: path.addRect(r); return path;
    }
}

QRect AlignedRect(int alignment, const QRect& area, const QSize& size, QPoint offset)
{
    // Alignment 5 gives column 1 and row 2, the right bottom. Note that column 1 is the right and
    // column 2 the centre, while rows run top, centre, bottom. Numbers out of range act as 7,
    // centred both ways.
    const int column = (alignment >= 0 && alignment <= 8) ? alignment / 3 : 2;
    const int row = (alignment >= 0 && alignment <= 8) ? alignment % 3 : 1;
    // Edges are reckoned from left and width, since QRect::right() is one pixel less than their
    // sum. An item larger than the area gets a negative difference and hangs over it.
    int x = area.left();
    if (column == 1)
        x = area.left() + area.width() - size.width();
    else if (column == 2)
        x = area.left() + (area.width() - size.width()) / 2;
    int y = area.top();
    if (row == 1)
        y = area.top() + (area.height() - size.height()) / 2;
    else if (row == 2)
        y = area.top() + area.height() - size.height();
    return QRect(QPoint(x, y) + offset, size);
}

QPainterPath InsetPath(const QPainterPath& outline, double d)
{
    if (d <= 0)
        return outline;
    // What lies farther than d from the edge: the outline less a stroke of
    // 2d along it. Mitred joins keep the corners of polygons sharp.
    QPainterPathStroker stroker;
    stroker.setWidth(2 * d);
    stroker.setJoinStyle(Qt::MiterJoin);
    stroker.setMiterLimit(16);
    stroker.setCapStyle(Qt::FlatCap);
    // The stroke straddles the outline, so only its inner half takes anything away. A shape no
    // wider than 2d disappears and gives an empty path.
    return outline.subtracted(stroker.createStroke(outline)).simplified();
}

QPainterPath PaintBand(QPainter& painter, const QPainterPath& outline, const QRectF& bounds,
                       const BandStyle& style)
{
    if (!style.visible())
        return outline;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    // The light side is the upper left half of the outline.
    QPainterPath upperLeft;
    // The dividing diagonal runs from the top right to the bottom left corner.
    upperLeft.addPolygon(QPolygonF({bounds.topLeft(), QPointF(bounds.right() + 1, bounds.top()),
                                    QPointF(bounds.left(), bounds.bottom() + 1)}));
    upperLeft.closeSubpath();
    QPainterPath lowerRight;
    // Taking the triangle away from the grown bounds makes the halves complementary, so no part of
    // a ring is painted both light and dark.
    lowerRight.addRect(bounds.adjusted(-1, -1, 1, 1));
    lowerRight = lowerRight.subtracted(upperLeft);
    QPainterPath outer = outline;
    for (int i = 0; i < style.width; ++i) {
        // Measured from the original outline each time, not from the last ring, so that errors of
        // the path arithmetic do not add up.
        const QPainterPath inner = InsetPath(outline, i + 1);
        // The ring of pixels i across from the outline.
        QPainterPath ring = outer;
        // With the odd-even fill the inner path becomes a hole. If it is empty, the ring is all
        // that is left of the shape.
        ring.addPath(inner);
        ring.setFillRule(Qt::OddEvenFill);
        // f runs from 0 at the outer ring to 1 at the innermost; a single ring takes 0, which
        // avoids dividing by zero.
        const double f = style.width > 1 ? double(i) / (style.width - 1) : 0.0;
        QColor light, dark;
        if (style.gradient == 0) {
            light = style.color2;
            dark = style.color1;
        } else {
            // For a width of 5, f is 0, 0.25, 0.5, 0.75, 1. The single gradient uses it as it is,
            // the double one turns it into 0, 0.5, 1, 0.5, 0.
            const double g = style.gradient == 1 ? f : 1.0 - std::abs(2 * f - 1);
            light = Mix(style.color1, style.color2, g);
            dark = Mix(style.color2, style.color1, g);
        }
        // Without relief the light colour goes all the way round; the dark one, which runs through
        // the gradient the other way, is used only by the two halves of a relief.
        if (style.relief == 0) {
            painter.fillPath(ring, light);
        } else {
            const bool raised = style.relief == 2;
            painter.save();
            painter.setClipPath(upperLeft, Qt::IntersectClip);
            painter.fillPath(ring, raised ? light : dark);
            painter.restore();
            painter.save();
            painter.setClipPath(lowerRight, Qt::IntersectClip);
            painter.fillPath(ring, raised ? dark : light);
            painter.restore();
        }
        outer = inner;
        // The band is wider than the shape: the empty path goes back to the caller as the inside.
        if (outer.isEmpty())
            break;
    }
    painter.restore();
    return outer;
}

QPainterPath PaintBorder(QPainter& painter, const QPainterPath& outline, int width, int style,
                         const QColor& color)
{
    if (width <= 0 || style == 0)
        return outline;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    const QPainterPath inner = InsetPath(outline, width);
    QPainterPath ring = outline;
    ring.addPath(inner);
    ring.setFillRule(Qt::OddEvenFill);
    if (style == 1) {
        painter.fillPath(ring, color);
    } else {
        // Dashes and dots: a pattern along the outline, clipped to the ring.
        painter.setClipPath(ring);
        // Half of a pen centred on the outline falls outside and is clipped away, hence the double
        // width: a border of 3 needs a pen of 6. Qt measures dashes in pen widths, so their length
        // grows with it too.
        QPen pen(color, 2.0 * width, style == 2 ? Qt::DashLine : Qt::DotLine, Qt::FlatCap);
        painter.strokePath(outline, pen);
    }
    painter.restore();
    return inner;
}

void PaintPicture(QPainter& painter, const QRect& area, const QImage& picture, int mode,
                  int alignment, QPoint offset)
{
    // Leaving on a null picture also keeps the tiling loops below from stepping by 0 for ever.
    if (picture.isNull() || area.isEmpty())
        return;
    painter.save();
    // Natural, cropped, tiled and offset pictures can all reach past the area; the clip cuts them
    // there.
    painter.setClipRect(area, Qt::IntersectClip);
    const QSize natural = picture.size();
    switch (mode) {
    case 2:
        painter.drawImage(area.translated(offset), picture);
        break;
    case 3:
        // Tiles start at the offset and run right and down. A picture 40 wide in an area of 100 is
        // drawn at 0, 40 and 80, the last one cut by the clip.
        for (int y = area.top() + offset.y(); y < area.bottom() + 1; y += natural.height())
            for (int x = area.left() + offset.x(); x < area.right() + 1; x += natural.width())
                painter.drawImage(QPoint(x, y), picture);
        break;
    case 4:
    case 5: {
        // A 200 by 100 picture in a 100 by 100 area becomes 100 by 50 in mode 4, and stays 200 by
        // 100 in mode 5, losing 50 at either side. Both are centred whatever the alignment says.
        QSize s = natural.scaled(area.size(), mode == 4 ? Qt::KeepAspectRatio : Qt::KeepAspectRatioByExpanding);
        painter.drawImage(AlignedRect(7, area, s, offset), picture);
        break;
    }
    case 1:
        painter.drawImage(AlignedRect(alignment, area, natural, offset).topLeft(), picture);
        break;
    default:
        painter.drawImage(area.topLeft() + offset, picture);
        break;
    }
    painter.restore();
}

QImage KeyedPicture(const QImage& picture, QRgb key)
{
    // The loop below reads pixels as QRgb, which needs this 32-bit format.
    QImage out = picture.convertToFormat(QImage::Format_ARGB32);
    // Alpha is left out of the comparison, but the colour must match exactly. Matching pixels
    // become 0, which is fully transparent.
    const QRgb k = key & 0xFFFFFF;
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            if ((line[x] & 0xFFFFFF) == k)
                line[x] = 0;
    }
    return out;
}

QSize CaptionSize(const CaptionStyle& style)
{
    if (style.text.trimmed().isEmpty())
        return QSize(0, 0);
    const QFontMetrics fm(style.font);
    int w = 0;
    const QMargins m = ReliefMargins(style);
    // The wrap width includes the relief, so the margins come off first: 100 with raised bold
    // leaves 96 for the letters.
    const QStringList lines = Lines(style.text, fm, style.wrapWidth - m.left() - m.right());
    for (const QString& line : lines)
        w = std::max(w, fm.horizontalAdvance(line));
    return QSize(w + m.left() + m.right(), fm.height() * int(lines.size()) + m.top() + m.bottom());
}

void PaintCaption(QPainter& painter, const QRect& area, const CaptionStyle& style)
{
    if (style.text.isEmpty())
        return;
    const QFontMetrics fm(style.font);
    const QMargins m = ReliefMargins(style);
    const QStringList lines = Lines(style.text, fm, style.wrapWidth - m.left() - m.right());
    // The block is aligned with its relief included, then the margins are taken off to find where
    // the letters go.
    const QRect block = AlignedRect(style.alignment, area, CaptionSize(style), style.offset);
    const QRect textArea = block.marginsRemoved(m);
    // Places each line within the block by the same columns as AlignedRect, so short lines of a
    // right-aligned caption end at its right edge.
    const int column = (style.alignment >= 0 && style.alignment <= 8) ? style.alignment / 3 : 2;

    QPainterPath text;
    for (int i = 0; i < lines.size(); ++i) {
        const int lw = fm.horizontalAdvance(lines[i]);
        int x = textArea.left();
        if (column == 1)
            x = textArea.right() + 1 - lw;
        else if (column == 2)
            x = textArea.left() + (textArea.width() - lw) / 2;
        // addText takes the baseline, so the ascent is added to the top of the line. The line
        // pitch must stay the one CaptionSize counts with.
        text.addText(x, textArea.top() + fm.ascent() + i * fm.height(), style.font, lines[i]);
    }

    painter.save();
    // Smoothed: at a button's few pixels a letter's edges drawn hard lose
    // their shape ("t" reads as "l").
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    auto at = [&](int dx, int dy, const QBrush& brush) { painter.fillPath(text.translated(dx, dy), brush); };
    switch (style.font3D) {
    case 1: case 2: case 3: case 4: {
        const int depth = (style.font3D == 2 || style.font3D == 4) ? 2 : 1;
        const bool raised = style.font3D <= 2;
        // The farthest copies go first, so that nearer ones lie over them.
        for (int k = depth; k >= 1; --k) {
            at(-k, -k, raised ? style.highlight : style.shadow);
            at(k, k, raised ? style.shadow : style.highlight);
        }
        break;
    }
    case 5:
        at(style.dropX, style.dropY, style.shadow);
        break;
    case 6: case 7: {
        const int n = std::abs(style.blockSize);
        // A block size of 3 draws copies at 3, 2 and 1, which run together into a solid body.
        for (int k = n; k >= 1; --k)
            at(k, k, style.shadow);
        // Copies at the eight neighbouring pixels form the outline. They go over the block and
        // under the face.
        if (style.font3D == 7)
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if (dx || dy)
                        at(dx, dy, style.outline);
        break;
    }
    default:
        break;
    }
    // The face comes last, since it has to cover the middle of all the relief copies.
    at(0, 0, style.fore);
    painter.restore();
}

} // namespace platform::fx
