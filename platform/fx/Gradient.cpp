/*
 * Fills a rectangle of a 32-bit image with a banded gradient between two colours. PaintGradient
 * first builds a table of colour bands, then Position turns each pixel's centre into a place from
 * 0 to 1, which picks a band. Styles that vary along one axis work out a single row or one colour
 * per line; the others are computed pixel by pixel. GradientImage runs the same painting over a
 * new image.
 */
#include "platform/fx/Gradient.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace platform::fx {

namespace {

// Indexed by style number, so the order must match the cases in Position.
const char* const kStyleNames[kGradientStyleCount] = {
    " 0 - Da sinistra verso destra",
    " 1 - Da destra verso sinistra",
    " 2 - Dall' alto verso il basso",
    " 3 - Dal basso verso l' alto",
    " 4 - Dall' esterno verso il centro",
    " 5 - Dal centro verso l'esterno",
    " 6 - Diagonale da AS verso BD",
    " 7 - Diagonale da BD verso AS",
    " 8 - Diagonale da AD verso BS",
    " 9 - Diagonale da BS verso AD",
    "10 - Diagonale da AS-BD verso il centro",
    "11 - Diagonale dal centro verso AS-BD",
    "12 - Diagonale da AD-BS verso il centro",
    "13 - Diagonale dal centro verso AD-BS",
    "14 - Ellisse verso il centro ",
    "15 - Ellisse verso dal centro ",
    "16 - Verticale verso il centro",
    "17 - Verticale  dal centro",
    "18 - Orizzontale verso il centro",
    "19 - Orizzontale dal centro",
};

// Position of a pixel along the gradient: 0 at the start colour, 1 at the
// end colour. x and y are 0..1 across the rectangle, nx and ny -1..1 from
// its centre.
double Position(int style, double x, double y)
{
    const double nx = 2 * x - 1, ny = 2 * y - 1;
    switch (style) {
    case 0: return x;
    case 1: return 1 - x;
    case 2: return y;
    case 3: return 1 - y;
    case 4: return 1 - std::max(std::abs(nx), std::abs(ny));
    case 5: return std::max(std::abs(nx), std::abs(ny));
    case 6: return (x + y) / 2;
    case 7: return 1 - (x + y) / 2;
    case 8: return ((1 - x) + y) / 2;
    case 9: return 1 - ((1 - x) + y) / 2;
    case 10: return 1 - std::abs(x + y - 1);
    // Styles 10 to 13 measure the distance from a diagonal: here the top left and bottom right
    // corners give 0, and the line x + y = 1 between the other two gives 1.
    case 11: return std::abs(x + y - 1);
    case 12: return 1 - std::abs(y - x);
    case 13: return std::abs(y - x);
    // The corners lie at a distance of about 1.41; the cap at 1 keeps all outside the ellipse in
    // one colour.
    case 14: return 1 - std::min(1.0, std::sqrt(nx * nx + ny * ny));
    case 15: return std::min(1.0, std::sqrt(nx * nx + ny * ny));
    case 16: return 1 - std::abs(ny);
    case 17: return std::abs(ny);
    case 18: return 1 - std::abs(nx);
    case 19: return std::abs(nx);
    default: return x;
    }
}

// A style listed here or below gets a fixed 0.5 for the other coordinate, so its case in Position
// must not use that one.
bool DependsOnXOnly(int style) { return style == 0 || style == 1 || style == 18 || style == 19; }
bool DependsOnYOnly(int style) { return style == 2 || style == 3 || style == 16 || style == 17; }

} // namespace

QString GradientStyleName(int style)
{
    if (style < 0 || style >= kGradientStyleCount)
        return QString();
    return QString::fromUtf8(kStyleNames[style]);
}

void PaintGradient(QImage& image, const QRect& rect, const GradientSpec& spec)
{
    // Only the writing is clipped: fx and fy still measure from the full rect, so a partly hidden
    // gradient keeps its shape.
    const QRect r = rect.intersected(image.rect());
    if (r.isEmpty() || image.depth() != 32)
        return;
    // At least 2, as the division by steps - 1 below needs.
    const int steps = std::clamp(spec.steps, 2, 256);
    std::vector<QRgb> bands(steps);
    for (int i = 0; i < steps; ++i) {
        const double f = double(i) / (steps - 1);
        auto mix = [f](int a, int b) { return int(std::lround(a + (b - a) * f)); };
        // qRgb makes every band opaque, whatever alpha the two colours carry.
        bands[i] = qRgb(mix(qRed(spec.startColor), qRed(spec.endColor)),
                        mix(qGreen(spec.startColor), qGreen(spec.endColor)),
                        mix(qBlue(spec.startColor), qBlue(spec.endColor)));
    }
    // With 4 steps, 0.5 picks band 2; 1.0 would give 4 and is held to 3.
    auto band = [&](double u) { return bands[std::clamp(int(u * steps), 0, steps - 1)]; };
    const int style = (spec.style >= 0 && spec.style < kGradientStyleCount) ? spec.style : 0;
    const double w = rect.width(), h = rect.height();
    // Half a pixel is added to sample centres: a width of 4 gives 0.125, 0.375, 0.625 and 0.875.
    auto fx = [&](int x) { return (x - rect.left() + 0.5) / w; };
    auto fy = [&](int y) { return (y - rect.top() + 0.5) / h; };

    if (DependsOnXOnly(style) || DependsOnYOnly(style)) {
        std::vector<QRgb> row(r.width());
        if (DependsOnXOnly(style))
            for (int x = r.left(); x <= r.right(); ++x)
                row[x - r.left()] = band(Position(style, fx(x), 0.5));
        for (int y = r.top(); y <= r.bottom(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y)) + r.left();
            if (DependsOnYOnly(style))
                std::fill(line, line + r.width(), band(Position(style, 0.5, fy(y))));
            else
                std::copy(row.begin(), row.end(), line);
        }
        return;
    }
    for (int y = r.top(); y <= r.bottom(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        const double vy = fy(y);
        for (int x = r.left(); x <= r.right(); ++x)
            line[x] = band(Position(style, fx(x), vy));
    }
}

QImage GradientImage(const QSize& size, const GradientSpec& spec)
{
    // The pixels start uninitialised; painting the whole rectangle sets them all. An empty size
    // gives a null image, which PaintGradient leaves alone.
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    PaintGradient(image, image.rect(), spec);
    return image;
}

} // namespace platform::fx
