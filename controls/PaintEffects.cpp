/*
 * Composes pictures into a 32-bit destination image, mostly pixel by pixel. The transparent and
 * disabled StdPic methods turn a pixmap into a source image with SourceOf and hand it to
 * PaintTransparentDC or PaintDisabledDC; the corner variants choose the key themselves and then
 * take the same path. Colours travel as OLE numbers until Resolve makes them RGB without alpha,
 * the form in which PixelAt gives pixels, so that the two can be compared. PaintNormalStdPic draws
 * through QPainter instead, and PaintGreyScaleCornerStdPic builds on it.
 */
#include "controls/PaintEffects.h"

#include <QPainter>
#include <QSet>

#include <vector>

#include "controls/Surface.h"

namespace mx3d {

namespace {

// Kept without alpha, as PixelAt gives its pixels; with an alpha byte the ink test in
// PaintDisabledDC would never match it.
constexpr QRgb kWhite = 0xFFFFFF;
constexpr quint32 kLightGrey = 0xC0C0C0;

QRgb Rgb(QRgb pixel)
{
    return pixel & 0xFFFFFFu;
}

// OLE colour (0x00BBGGRR) from a pixel.
quint32 OleOf(QRgb pixel)
{
    return quint32(qRed(pixel)) | (quint32(qGreen(pixel)) << 8) | (quint32(qBlue(pixel)) << 16);
}

bool Inside(const QImage& image, int x, int y)
{
    return x >= 0 && y >= 0 && x < image.width() && y < image.height();
}

// The point must lie inside the image and the image must hold 32-bit pixels; callers test the
// point with Inside first.
QRgb PixelAt(const QImage& image, int x, int y)
{
    return Rgb(reinterpret_cast<const QRgb*>(image.constScanLine(y))[x]);
}

bool IsIcon(const QPixmap& picture)
{
    return picture.hasAlphaChannel();
}

// A key that no opaque pixel of the icon uses, so that none of its own
// colours turns transparent with the background.
quint32 UnusedKey(const QPixmap& icon)
{
    const QImage image = icon.toImage().convertToFormat(QImage::Format_ARGB32);
    QSet<QRgb> used;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        // Pixels under half opacity do not count as used.
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(row[x]) >= 128)
                used.insert(Rgb(row[x]));
    }
    // The candidates are in pixel order (red high), the result in OLE order, so OleOf swaps the
    // bytes; Resolve later swaps them back to the same pixel value.
    for (QRgb candidate : {QRgb(0xFF00FF), QRgb(0x00FF00), QRgb(0x0000FF), QRgb(0x000000)})
        if (!used.contains(candidate))
            return OleOf(candidate);
    // Reached only when the icon uses all four candidates; counts up to the first colour it does
    // not use.
    QRgb candidate = 0x010203;
    while (used.contains(candidate))
        ++candidate;
    return OleOf(candidate);
}

} // namespace

PaintEffects::PaintEffects(const QPalette& palette)
    : m_palette(palette)
{
}

// A palette given by the call wins over the one from the constructor. A system index that has no
// colour resolves to black.
QRgb PaintEffects::Resolve(quint32 oleColour, const QPalette* palette) const
{
    const QColor colour = TranslateColor(oleColour, palette ? *palette : m_palette);
    return colour.isValid() ? Rgb(colour.rgb()) : 0;
}

quint32 PaintEffects::CornerKey(const QImage& source)
{
    // An image without pixels has no corner to read.
    if (!Inside(source, 0, 0))
        return kLightGrey;
    return OleOf(PixelAt(source, 0, 0));
}

QImage PaintEffects::SourceOf(const QPixmap& picture, int width, int height, quint32 iconKey) const
{
    if (!IsIcon(picture))
        return picture.toImage().convertToFormat(QImage::Format_RGB32);
    // The icon is drawn unscaled at the corner of an image as large as the area, so parts beyond
    // the area are cut off and parts it does not cover keep the key colour. Transparent pixels of
    // the icon show the key too, and are later skipped as background.
    QImage composed(qMax(width, 0), qMax(height, 0), QImage::Format_RGB32);
    composed.fill(Resolve(iconKey, nullptr) | 0xFF000000u);
    QPainter painter(&composed);
    painter.drawPixmap(0, 0, picture);
    return composed;
}

void PaintEffects::PaintTransparentDC(QImage& dest, int xDest, int yDest, int width, int height,
                                      const QImage& source, int xSrc, int ySrc, quint32 clrMask,
                                      const QPalette* palette) const
{
    const QRgb key = Resolve(clrMask, palette);
    for (int j = 0; j < height; ++j)
        for (int i = 0; i < width; ++i) {
            // An area larger than the source leaves the surplus of the destination untouched.
            if (!Inside(source, xSrc + i, ySrc + j))
                continue;
            const QRgb pixel = PixelAt(source, xSrc + i, ySrc + j);
            if (pixel != key)
                surface::SetPixel(dest, xDest + i, yDest + j, pixel);
        }
}

void PaintEffects::PaintDisabledDC(QImage& dest, int xDest, int yDest, int width, int height,
                                   const QImage& source, int xSrc, int ySrc, quint32 clrMask,
                                   quint32 clrHighlight, quint32 clrShadow,
                                   const QPalette* palette) const
{
    // Besides having nothing to draw, a negative size would turn into a huge number in the size_t
    // product below.
    if (width <= 0 || height <= 0)
        return;
    const QRgb shadow = Resolve(clrShadow, palette);
    const QRgb highlight = Resolve(clrHighlight, palette);
    const QRgb key = Resolve(clrMask, palette);

    // Ink: every pixel that is neither the key nor white.
    std::vector<bool> ink(size_t(width) * size_t(height), false);
    // The ink is collected before anything is drawn, because both passes below need it. Pixels
    // outside the source stay false and so leave the destination as it was.
    for (int j = 0; j < height; ++j)
        for (int i = 0; i < width; ++i)
            if (Inside(source, xSrc + i, ySrc + j)) {
                const QRgb pixel = PixelAt(source, xSrc + i, ySrc + j);
                ink[size_t(j) * width + i] = pixel != key && pixel != kWhite;
            }

    // The highlight copy one pixel right and down stays inside the area, so
    // ink in its last row and column casts none.
    for (int j = 0; j + 1 < height; ++j)
        for (int i = 0; i + 1 < width; ++i)
            if (ink[size_t(j) * width + i])
                surface::SetPixel(dest, xDest + i + 1, yDest + j + 1, highlight);
    // The shadow goes second so that it wins where both copies meet. With ink at (0,0) and (1,1),
    // the first pixel casts its highlight on (1,1), and this pass covers it with shadow; only the
    // highlight at (2,2) stays visible, if the area reaches that far.
    for (int j = 0; j < height; ++j)
        for (int i = 0; i < width; ++i)
            if (ink[size_t(j) * width + i])
                surface::SetPixel(dest, xDest + i, yDest + j, shadow);
}

bool PaintEffects::PaintTransparentStdPic(QImage& dest, int xDest, int yDest, int width, int height,
                                          const QPixmap& picSource, int xSrc, int ySrc,
                                          quint32 clrMask, const QPalette* palette) const
{
    if (picSource.isNull())
        return false;
    const bool icon = IsIcon(picSource);
    const QImage source = SourceOf(picSource, width, height, clrMask);
    // A composed icon already starts at the area's corner, so the source offset counts for bitmaps
    // only.
    PaintTransparentDC(dest, xDest, yDest, width, height, source, icon ? 0 : xSrc, icon ? 0 : ySrc,
                       clrMask, palette);
    return true;
}

bool PaintEffects::PaintDisabledStdPic(QImage& dest, int xDest, int yDest, int width, int height,
                                       const QPixmap& picSource, int xSrc, int ySrc, quint32 clrMask,
                                       quint32 clrHighlight, quint32 clrShadow,
                                       const QPalette* palette) const
{
    if (picSource.isNull())
        return false;
    const bool icon = IsIcon(picSource);
    const QImage source = SourceOf(picSource, width, height, clrMask);
    // As in PaintTransparentStdPic, the source offset is dropped for an icon.
    PaintDisabledDC(dest, xDest, yDest, width, height, source, icon ? 0 : xSrc, icon ? 0 : ySrc,
                    clrMask, clrHighlight, clrShadow, palette);
    return true;
}

bool PaintEffects::PaintNormalStdPic(QImage& dest, int xDest, int yDest, int width, int height,
                                     const QPixmap& picSource, int xSrc, int ySrc) const
{
    if (picSource.isNull())
        return false;
    QPainter painter(&dest);
    // An icon is stretched to the area and its source offset ignored; a bitmap is copied unscaled
    // from the offset, with width and height choosing the part to take.
    if (IsIcon(picSource))
        painter.drawPixmap(QRect(xDest, yDest, width, height), picSource);
    else
        painter.drawPixmap(xDest, yDest, picSource, xSrc, ySrc, width, height);
    return true;
}

void PaintEffects::PaintTransCornerDC(QImage& dest, int x, int y, int width, int height,
                                      const QImage& source, int xSrc, int ySrc) const
{
    // The key is read from the top-left pixel of the whole source, not from the pixel at xSrc,
    // ySrc. A strip of several pictures therefore shares one key.
    PaintTransparentDC(dest, x, y, width, height, source, xSrc, ySrc, CornerKey(source));
}

void PaintEffects::PaintDisabledCornerDC(QImage& dest, int x, int y, int width, int height,
                                         const QImage& source, int xSrc, int ySrc) const
{
    // With no palette given, the two system colours resolve through the constructor's palette.
    PaintDisabledDC(dest, x, y, width, height, source, xSrc, ySrc, CornerKey(source),
                    kButtonHighlight, kButtonShadow);
}

bool PaintEffects::PaintTransCornerStdPic(QImage& dest, int xDest, int yDest, int width, int height,
                                          const QPixmap& picSource, int xSrc, int ySrc,
                                          const QPalette* palette) const
{
    if (picSource.isNull())
        return false;
    // The corner of an icon may be transparent or part of its drawing, so an icon gets a key that
    // cannot clash with its own colours; a bitmap's corner is taken as its background.
    const quint32 key = IsIcon(picSource) ? UnusedKey(picSource)
                                          : CornerKey(picSource.toImage());
    return PaintTransparentStdPic(dest, xDest, yDest, width, height, picSource, xSrc, ySrc, key,
                                  palette);
}

bool PaintEffects::PaintDisabledCornerStdPic(QImage& dest, int xDest, int yDest, int width,
                                             int height, const QPixmap& picSource, int xSrc,
                                             int ySrc, const QPalette* palette) const
{
    if (picSource.isNull())
        return false;
    // The key only keeps the background out of the ink: white pixels are left out as well,
    // whichever key is chosen.
    const quint32 key = IsIcon(picSource) ? UnusedKey(picSource)
                                          : CornerKey(picSource.toImage());
    return PaintDisabledStdPic(dest, xDest, yDest, width, height, picSource, xSrc, ySrc, key,
                               kButtonHighlight, kButtonShadow, palette);
}

// The picture is drawn from its corner: the source offset is not used.
bool PaintEffects::PaintGreyScaleCornerStdPic(QImage& dest, int xDest, int yDest, int width,
                                              int height, const QPixmap& picSource, int, int) const
{
    if (picSource.isNull())
        return false;
    // The picture is drawn whole onto a copy, so that an icon's transparent parts blend with the
    // real background before half of the pixels are carried over.
    QImage drawn = dest.copy();
    PaintNormalStdPic(drawn, xDest, yDest, width, height, picSource, 0, 0);
    // The pattern counts from the area's corner, not the destination's: offsets (0,0), (2,0) and
    // (1,1) take the picture, (1,0) and (0,1) keep the old surface.
    for (int j = 0; j < height; ++j)
        for (int i = 0; i < width; ++i)
            if ((i + j) % 2 == 0 && Inside(drawn, xDest + i, yDest + j))
                surface::SetPixel(dest, xDest + i, yDest + j, PixelAt(drawn, xDest + i, yDest + j));
    return true;
}

// Averages each channel on its own, rounding down: red 255 and red 0 give 127. Both colours are
// read as plain 0x00BBGGRR; no palette is consulted.
quint32 PaintEffects::AverageColors(quint32 colour1, quint32 colour2)
{
    const quint32 red = (GetRedAmount(colour1) + GetRedAmount(colour2)) / 2;
    const quint32 green = (GetGreenAmount(colour1) + GetGreenAmount(colour2)) / 2;
    const quint32 blue = (GetBlueAmount(colour1) + GetBlueAmount(colour2)) / 2;
    return red | (green << 8) | (blue << 16);
}

} // namespace mx3d
