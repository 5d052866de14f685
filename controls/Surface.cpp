/*
 * Draws pixels, lines and boxes straight into the memory of a 32-bit image. Writes are clipped to
 * the image and made opaque, so colours may come without alpha. Line sends its horizontal and
 * vertical cases to FillBox and walks other slopes with SetPixel.
 */
#include "controls/Surface.h"

#include <cstdlib>
#include <utility>

namespace mx3d::surface {

void SetPixel(QImage& image, int x, int y, QRgb colour)
{
    if (x >= 0 && y >= 0 && x < image.width() && y < image.height())
        reinterpret_cast<QRgb*>(image.scanLine(y))[x] = colour | 0xFF000000u;
}

// The end point is left out in either direction: x from 2 to 5 covers 2 to 4, from 5 to 2 covers 5
// to 3. Equal points give an empty rectangle.
QRect AxisLineRect(int x1, int y1, int x2, int y2)
{
    if (y1 == y2 && x1 != x2)
        return x1 < x2 ? QRect(QPoint(x1, y1), QPoint(x2 - 1, y1))
                       : QRect(QPoint(x2 + 1, y1), QPoint(x1, y1));
    if (x1 == x2 && y1 != y2)
        return y1 < y2 ? QRect(QPoint(x1, y1), QPoint(x1, y2 - 1))
                       : QRect(QPoint(x1, y2 + 1), QPoint(x1, y1));
    return QRect();
}

void Line(QImage& image, int x1, int y1, int x2, int y2, QRgb colour)
{
    if (x1 == x2 || y1 == y2) {
        const QRect r = AxisLineRect(x1, y1, x2, y2);
        if (!r.isEmpty())
            FillBox(image, r.left(), r.top(), r.right(), r.bottom(), colour);
        return;
    }
    // Any other slope: Bresenham's walk, stopping before the end point.
    const int dx = std::abs(x2 - x1), sx = x1 < x2 ? 1 : -1;
    const int dy = -std::abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
    // From (0,0) to (2,1) the error starts at 2 - 1 = 1; the walk paints (0,0) and (1,1), then
    // stops at (2,1).
    int error = dx + dy;
    int x = x1, y = y1;
    while (x != x2 || y != y2) {
        SetPixel(image, x, y, colour);
        const int e2 = 2 * error;
        if (e2 >= dy) {
            error += dy;
            x += sx;
        }
        if (e2 <= dx) {
            error += dx;
            y += sy;
        }
    }
}

// Unlike Line, includes both corners, given in any order.
void FillBox(QImage& image, int x1, int y1, int x2, int y2, QRgb colour)
{
    if (x1 > x2)
        std::swap(x1, x2);
    if (y1 > y2)
        std::swap(y1, y2);
    const QRect area = QRect(QPoint(x1, y1), QPoint(x2, y2)).intersected(image.rect());
    for (int y = area.top(); y <= area.bottom(); ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = area.left(); x <= area.right(); ++x)
            row[x] = colour | 0xFF000000u;
    }
}

void BoxOutline(QImage& image, int x1, int y1, int x2, int y2, QRgb colour)
{
    FillBox(image, x1, y1, x2, y1, colour);
    FillBox(image, x1, y2, x2, y2, colour);
    FillBox(image, x1, y1, x1, y2, colour);
    FillBox(image, x2, y1, x2, y2, colour);
}

} // namespace mx3d::surface
