#pragma once

#include <QImage>
#include <QRect>
#include <QString>

// The 20 gradient styles of the suite. A gradient runs from its start colour
// to its end colour in a number of visible bands; the style says where the
// start colour lies and which way the bands run.
namespace platform::fx {

constexpr int kGradientStyleCount = 20;

struct GradientSpec
{
    QRgb startColor = qRgb(0, 0, 255);
    QRgb endColor = qRgb(0, 0, 0);
    int steps = 16;  // 2 to 256 bands; other values are clamped
    int style = 0;   // 0 to 19
};

// The text of style n in the gradient list (" 0 - Da sinistra verso destra").
QString GradientStyleName(int style);

// Paints the gradient over rect of an image of 32 bits per pixel, opaque.
void PaintGradient(QImage& image, const QRect& rect, const GradientSpec& spec);

// A gradient picture of the given size (Format_ARGB32_Premultiplied).
QImage GradientImage(const QSize& size, const GradientSpec& spec);

} // namespace platform::fx
