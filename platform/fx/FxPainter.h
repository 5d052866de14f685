#pragma once

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainterPath>
#include <QPoint>
#include <QRect>
#include <QString>

class QPainter;

// Drawing pieces shared by the FX controls: outlines, relief and gradient
// bands, pictures and captions with their 3-D looks. All draw without
// antialiasing, so that pixels are where the widths say.
namespace platform::fx {

constexpr int kShapeCount = 16;

// Outline of shape 0 to 15 (rectangle, square, oval, circle, rounded
// rectangle, rounded square, octagon, star, equilateral triangle, triangles
// pointing right, up, left and down, rhombus, pentagon, hexagon) inside
// rect; any other number gives the rectangle.
QPainterPath ShapePath(int shape, const QRectF& rect);

// Where an item of the given size lies in area by an alignment 0 to 8, which
// run column by column: 0 left top, 1 left centre, 2 left bottom, 3 right
// top, 4 right centre, 5 right bottom, 6 centred top, 7 centred centre,
// 8 centred bottom. The offset moves it afterwards.
QRect AlignedRect(int alignment, const QRect& area, const QSize& size, QPoint offset = {});

// Relief of a band: 0 none, 1 sunken, 2 raised. Gradient: 0 none, 1 single
// (colour 1 outside to colour 2 inside), 2 double (colour 1 at both edges).
struct BandStyle
{
    int relief = 0;
    int gradient = 0;
    int width = 1;
    QColor color1 = QColor(128, 128, 128);
    QColor color2 = Qt::white;

    bool visible() const { return (relief != 0 || gradient != 0) && width > 0; }
};

// The outline moved inward by d pixels on every side, so that a band between
// the two is d pixels across wherever the outline runs, slanted or curved.
QPainterPath InsetPath(const QPainterPath& outline, double d);

// Paints a band inward from the outline, style.width pixels across, and
// returns the outline inside it. The light side of a relief is the upper
// left half of bounds.
QPainterPath PaintBand(QPainter& painter, const QPainterPath& outline, const QRectF& bounds,
                       const BandStyle& style);

// Paints a plain border of width pixels inward from the outline: style 1
// solid, 2 dashed, 3 dotted, 0 nothing. Returns the outline inside it.
QPainterPath PaintBorder(QPainter& painter, const QPainterPath& outline, int width, int style,
                         const QColor& color);

// Picture sizing modes: 0 natural size at the corner, 1 natural size by the
// alignment, 2 stretched, 3 tiled, 4 proportional (whole picture, centred),
// 5 proportional filling the area (cropped).
void PaintPicture(QPainter& painter, const QRect& area, const QImage& picture, int mode,
                  int alignment, QPoint offset = {});

// The picture with its key colour made transparent.
QImage KeyedPicture(const QImage& picture, QRgb key);

// A caption with its relief. Font3D: 0 none, 1 raised, 2 raised bold,
// 3 sunken, 4 sunken bold, 5 normal shadow, 6 solid shadow, 7 solid shadow
// with outlined text.
struct CaptionStyle
{
    QString text;
    QFont font;
    int alignment = 7;
    QPoint offset;
    int font3D = 0;
    QBrush fore = QBrush(Qt::black);
    QColor outline = Qt::yellow;
    QColor shadow = QColor(128, 128, 128);
    QColor highlight = Qt::white;
    int dropX = 2;
    int dropY = 2;
    int blockSize = 2;
    // Lines wider than this many pixels, with their relief, break between
    // their words; 0 keeps every line whole.
    int wrapWidth = 0;
};

// Size of the caption with the room its relief takes.
QSize CaptionSize(const CaptionStyle& style);

void PaintCaption(QPainter& painter, const QRect& area, const CaptionStyle& style);

// Pixel size of a font size in points at the suite's 96 dots per inch; a
// size below 1 point is drawn at 1 point.
int PointsToPixels(double points);

} // namespace platform::fx
