/*
 * Paints the demonstration's images in memory with QPainter. A node's picture is built in layers
 * whose order matters: the gradient fills everything, the shapes go over it, the band covers the
 * top, and the texts and a translucent strip come last. The landscape is stacked in the same way,
 * from the sky to the front hills. Positions come from the arguments by fixed arithmetic, with no
 * stored state or chance, so the same input gives the same layout.
 */
#include "demo/DemoPictures.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
#include <QRadialGradient>

#include <cmath>

namespace demo {

namespace {

QFont Font(int pixels, bool bold)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// A few shapes in the node's colours, different on every node, below the
// caption (along the right side beside a node's lines).
void DrawShapes(QPainter& painter, const layout::Node& node, int number)
{
    const QColor band(node.band);
    painter.setPen(QPen(band.darker(130), 3));
    QColor fill = band.lighter(160);
    fill.setAlpha(150);
    painter.setBrush(fill);
    // With body text the shapes keep to a column from x 520 to 800. They start 20 pixels inside
    // it, at 540, while the text box of NodePicture ends at 530.
    const QRectF area(node.body.isEmpty() ? 0 : 520, layout::kWindowTop, node.body.isEmpty() ? layout::kStageWidth : 280,
                      400);
    // Multiplying and wrapping with fmod scatters the shapes repeatably. For node 1 beside body
    // text, shape 0 gets x = 520 + 20 + 61 = 601 and size 30 + 11 = 41, and shape 2 gets 407
    // wrapped at 160, so x = 627.
    for (int i = 0; i < 3 + number; ++i) {
        const double x = area.left() + 20 + std::fmod(i * 173.0 + number * 61.0, area.width() - 120);
        const double y = area.top() + 20 + std::fmod(i * 97.0 + number * 37.0, area.height() - 120);
        const double size = 30 + (i * 23 + number * 11) % 60;
        // Adding the node number shifts the cycle, so node 1 begins with a rounded rectangle and
        // node 2 with a triangle.
        switch ((i + number) % 3) {
        case 0:
            painter.drawEllipse(QRectF(x, y, size, size));
            break;
        case 1:
            painter.drawRoundedRect(QRectF(x, y, size * 1.4, size), 8, 8);
            break;
        default: {
            QPolygonF triangle;
            triangle << QPointF(x + size / 2, y) << QPointF(x + size, y + size) << QPointF(x, y + size);
            painter.drawPolygon(triangle);
        }
        }
    }
}

} // namespace

QImage DemoPictures::NodePicture(const layout::Node& node, int number, int nodeCount)
{
    QImage image(layout::kStageWidth, layout::kStageHeight, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);

    // Body: the gradient from white to the node's deep colour.
    QLinearGradient body(0, layout::kBandHeight, 0, layout::kStageHeight);
    body.setColorAt(0, Qt::white);
    body.setColorAt(1, QColor(node.deep));
    // A new QImage has undefined pixels, so this fill must cover the whole image before the
    // half-transparent shapes blend with it.
    painter.fillRect(image.rect(), body);
    DrawShapes(painter, node, number);

    // The band: one plain colour, the title and the node's place.
    painter.fillRect(QRect(0, 0, layout::kStageWidth, layout::kBandHeight), QColor(node.band));
    painter.setPen(Qt::white);
    painter.setFont(Font(40, true));
    painter.drawText(QRect(30, 0, 560, layout::kBandHeight), Qt::AlignVCenter | Qt::AlignLeft, node.title);
    painter.setFont(Font(16, false));
    painter.drawText(QRect(560, 50, 180, 30), Qt::AlignRight | Qt::AlignVCenter,
                     QStringLiteral("Nodo %1 di %2").arg(number).arg(nodeCount));

    // The caption line and a bar behind the buttons.
    painter.setPen(QColor(node.band).darker(140));
    painter.setFont(CaptionFont());
    painter.drawText(layout::kCaptionLine, Qt::AlignLeft | Qt::AlignVCenter, node.caption);
    // DrawShapes makes the same test to leave this area free; the two must stay in step.
    if (!node.body.isEmpty()) {
        painter.setPen(QColor(0x1F, 0x29, 0x37));
        painter.setFont(Font(22, false));
        painter.drawText(QRect(50, 160, 480, 320), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, node.body);
    }
    // Drawn last with alpha 120 of 255, so whatever lies beneath is lightened but still shows.
    painter.fillRect(QRect(0, 525, layout::kStageWidth, 65), QColor(255, 255, 255, 120));
    painter.end();
    return image;
}

QFont DemoPictures::CaptionFont()
{
    // NodePicture draws the caption with this same font, so text measured with it matches the
    // picture.
    return Font(20, false);
}

QImage DemoPictures::Landscape(const QSize& size)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const double w = size.width();
    const double h = size.height();

    QLinearGradient sky(0, 0, 0, h * 0.6);
    sky.setColorAt(0, QColor(0x1D, 0x4E, 0xD8));
    // The sky's last colour continues below 0.6 of the height, but the first hills, whose crest
    // stays between 0.42 and 0.58, cover that part.
    sky.setColorAt(1, QColor(0xBA, 0xE6, 0xFD));
    painter.fillRect(image.rect(), sky);

    QRadialGradient sun(w * 0.78, h * 0.2, h * 0.12);
    sun.setColorAt(0, QColor(0xFD, 0xE0, 0x47));
    sun.setColorAt(1, QColor(0xF5, 0x9E, 0x0B));
    painter.setPen(Qt::NoPen);
    painter.setBrush(sun);
    // The disc's radius is smaller than the gradient's, so the rim stops at about 83% of the way
    // to the outer colour.
    painter.drawEllipse(QPointF(w * 0.78, h * 0.2), h * 0.1, h * 0.1);

    // Three rows of hills, farther ones paler.
    const QColor greens[] = {QColor(0x86, 0xEF, 0xAC), QColor(0x22, 0xC5, 0x5E), QColor(0x15, 0x80, 0x3D)};
    // Rows are painted back to front, with base lines at 0.5, 0.65 and 0.8 of the height, so each
    // nearer row overlaps the one behind.
    for (int row = 0; row < 3; ++row) {
        QPainterPath hills;
        const double base = h * (0.5 + 0.15 * row);
        hills.moveTo(0, h);
        hills.lineTo(0, base);
        // Each crest is a sine sampled every 8 pixels. Row 0 has 1.5 waves across the width and
        // row 1 has 2.5, and adding the row shifts the phase so that the crests do not line up.
        for (int x = 0; x <= int(w); x += 8)
            hills.lineTo(x, base - h * 0.08 * std::sin(x / w * 6.28 * (1.5 + row) + row));
        hills.lineTo(w, h);
        hills.closeSubpath();
        painter.setBrush(greens[row]);
        painter.drawPath(hills);
    }

    painter.setPen(Qt::white);
    painter.setFont(Font(int(h / 14), true));
    painter.drawText(QRectF(0, h * 0.82, w, h * 0.15), Qt::AlignCenter, QStringLiteral("Le colline al tramonto"));
    painter.end();
    return image;
}

} // namespace demo
