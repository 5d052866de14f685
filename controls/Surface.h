#pragma once

#include <QImage>
#include <QRect>
#include <QRgb>

// Pixel-exact drawing on a control's surface image, with the rules the
// controls are drawn by: a line covers its pixels from the first point up to
// the second, the second excluded; a filled box covers both corners; a box
// outline is the border of that area. Everything is clipped to the image.
namespace mx3d::surface {

void SetPixel(QImage& image, int x, int y, QRgb colour);
void Line(QImage& image, int x1, int y1, int x2, int y2, QRgb colour);
void FillBox(QImage& image, int x1, int y1, int x2, int y2, QRgb colour);
void BoxOutline(QImage& image, int x1, int y1, int x2, int y2, QRgb colour);

// The pixels of an axis-parallel line, the end point excluded; empty for a
// line of no length.
QRect AxisLineRect(int x1, int y1, int x2, int y2);

} // namespace mx3d::surface
