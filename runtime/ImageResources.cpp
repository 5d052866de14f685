/*
 * Draws the image viewer's pictures and pointers with QPainter on transparent 32 by 32 images.
 * Picture looks a key up in a table and has Draw make the image on the first request; Draw chooses
 * the glass, hand or arrow routine from the key. Cursor builds on Picture and adds the hot spot,
 * while ArrowAndGlasses paints its own image on each call.
 */
#include "runtime/ImageResources.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <cmath>

namespace runtime::ImageResources {

namespace {

// The fixed coordinates in the drawing routines assume this size; only the centre of the arrows
// and the default hot spot are computed from it.
constexpr int kSize = 32;

QImage Blank()
{
    QImage image(kSize, kSize, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, so it must be cleared before anything is painted on
    // it.
    image.fill(Qt::transparent);
    return image;
}

// A lens with its handle, black over a white outline so that it shows on
// any picture.
void DrawGlass(QPainter& p, QPointF centre, double radius)
{
    // The handle starts just outside the rim: for centre 12 and radius 8 it runs from (18, 18) to
    // (27.2, 27.2).
    const QPointF grip = centre + QPointF(radius * 0.75, radius * 0.75);
    const QPointF end = centre + QPointF(radius * 1.9, radius * 1.9);
    p.setPen(QPen(Qt::white, 5, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(centre, radius, radius);
    p.drawLine(grip, end);
    p.setPen(QPen(Qt::black, 2));
    p.setBrush(QColor(200, 230, 255, 120));
    p.drawEllipse(centre, radius, radius);
    p.setPen(QPen(Qt::black, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(grip, end);
}

// An open hand seen from its palm.
void DrawHand(QPainter& p)
{
    QPainterPath hand;
    hand.addRoundedRect(QRectF(8, 14, 16, 14), 5, 5);
    // Left edge and top of each finger; the height 22 - top makes them all end at y = 22, inside
    // the palm.
    const double fingers[4][2] = {{9, 6}, {13, 3}, {17, 4}, {21, 7}};
    for (const auto& f : fingers)
        hand.addRoundedRect(QRectF(f[0], f[1], 3.5, 16 - f[1] + 6), 1.75, 1.75);
    hand.addRoundedRect(QRectF(3, 15, 8, 3.5), 1.75, 1.75); // thumb
    // Merges the overlapping shapes into one outline, so that the pen draws no lines where fingers
    // and palm meet.
    hand = hand.simplified();
    p.setPen(QPen(Qt::black, 1.5));
    p.setBrush(Qt::white);
    p.drawPath(hand);
}

// An arrow from the middle towards (dx, dy), each -1, 0 or 1.
void DrawArrow(QPainter& p, int dx, int dy)
{
    // Scaling by the length gives diagonal arrows the same size as straight ones. dx and dy must
    // not both be 0, which would divide by zero.
    const double length = std::hypot(double(dx), double(dy));
    const QPointF dir(dx / length, dy / length);
    const QPointF normal(-dir.y(), dir.x());
    const QPointF centre(kSize / 2.0, kSize / 2.0);
    const QPointF tip = centre + dir * 13;
    const QPointF back = centre - dir * 11;
    const QPointF head = tip - dir * 9;
    QPolygonF arrow;
    arrow << tip << head + normal * 7 << head + normal * 2.5 << back + normal * 2.5 << back - normal * 2.5
          << head - normal * 2.5 << head - normal * 7;
    p.setPen(QPen(Qt::white, 1.5));
    p.setBrush(Qt::black);
    p.drawPolygon(arrow);
}

bool ArrowDigits(const QString& key, int& vertical, int& horizontal)
{
    // Nine characters of prefix and two digits make 11; the size test also keeps at(9) and at(10)
    // in range.
    if (!key.startsWith(QLatin1String("CUR_Arrow")) || key.size() != 11)
        return false;
    vertical = key.at(9).digitValue();
    horizontal = key.at(10).digitValue();
    // A character that is no digit reads as -1 and fails the range test; zone 22, the middle, has
    // no direction and is refused too.
    return vertical >= 1 && vertical <= 3 && horizontal >= 1 && horizontal <= 3 && !(vertical == 2 && horizontal == 2);
}

QImage Draw(const QString& key)
{
    QImage image = Blank();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    int vertical = 0, horizontal = 0;
    if (key == QLatin1String("CUR_Glasses") || key == QLatin1String("IMG_Glasses")) {
        DrawGlass(p, QPointF(12, 12), 8);
    } else if (key == QLatin1String("CUR_Hand") || key == QLatin1String("IMG_Hand")) {
        DrawHand(p);
    } else if (ArrowDigits(key, vertical, horizontal)) {
        // Zones 1 to 3 become -1 to 1: "CUR_Arrow13" gives dx = 1 and dy = -1, up and right.
        DrawArrow(p, horizontal - 2, vertical - 2);
    } else {
        p.end();
        return QImage();
    }
    p.end();
    return image;
}

} // namespace

QImage Picture(const QString& key)
{
    static QHash<QString, QImage> pictures;
    auto it = pictures.find(key);
    // The null image of an unknown key is stored as well, so each key is drawn at most once.
    if (it == pictures.end())
        it = pictures.insert(key, Draw(key));
    return it.value();
}

QCursor Cursor(const QString& key)
{
    const QImage picture = Picture(key);
    if (picture.isNull())
        return QCursor(Qt::ArrowCursor);
    // The hot spot is the lens centre that Draw uses, (12, 12); the two must change together.
    if (key.endsWith(QLatin1String("Glasses")))
        return QCursor(QPixmap::fromImage(picture), 12, 12);
    return QCursor(QPixmap::fromImage(picture), kSize / 2, kSize / 2);
}

QCursor ArrowAndGlasses()
{
    QImage image = Blank();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QPolygonF arrow;
    arrow << QPointF(1, 1) << QPointF(1, 17) << QPointF(5, 13) << QPointF(8, 20) << QPointF(11, 19)
          << QPointF(8, 12) << QPointF(13, 12);
    p.setPen(QPen(Qt::white, 1.5));
    p.setBrush(Qt::black);
    p.drawPolygon(arrow);
    DrawGlass(p, QPointF(20, 20), 5);
    p.end();
    // The hot spot (1, 1) is the tip of the arrow, not the lens.
    return QCursor(QPixmap::fromImage(image), 1, 1);
}

} // namespace runtime::ImageResources
