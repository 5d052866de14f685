#pragma once

#include <QImage>
#include <QPalette>
#include <QPixmap>
#include <QtGlobal>

#include "controls/OleColor.h"

// Draws a picture onto a button's surface in one of three looks: unchanged,
// transparent (pixels of a key colour let the surface show through), or
// disabled (embossed: the picture's ink in the shadow colour over a copy in
// the highlight colour one pixel right and down). The key is given or read
// from the picture's top-left pixel. Private to the library.
//
// A picture is a pixmap: one without an alpha channel is a bitmap, one with
// an alpha channel is an icon, which is first composed on the key colour.
// The picture operations return false, drawing nothing, for a missing
// picture (the invalid-picture error of the old control).
namespace mx3d {

class PaintEffects
{
public:
    // The palette turns system colours into RGB when a call gives none.
    explicit PaintEffects(const QPalette& palette);

    bool PaintDisabledStdPic(QImage& dest, int xDest, int yDest, int width, int height,
                             const QPixmap& picSource, int xSrc, int ySrc, quint32 clrMask,
                             quint32 clrHighlight = kButtonHighlight,
                             quint32 clrShadow = kButtonShadow,
                             const QPalette* palette = nullptr) const;
    void PaintDisabledDC(QImage& dest, int xDest, int yDest, int width, int height,
                         const QImage& source, int xSrc, int ySrc, quint32 clrMask,
                         quint32 clrHighlight, quint32 clrShadow,
                         const QPalette* palette = nullptr) const;
    void PaintTransparentDC(QImage& dest, int xDest, int yDest, int width, int height,
                            const QImage& source, int xSrc, int ySrc, quint32 clrMask,
                            const QPalette* palette = nullptr) const;
    bool PaintTransparentStdPic(QImage& dest, int xDest, int yDest, int width, int height,
                                const QPixmap& picSource, int xSrc, int ySrc, quint32 clrMask,
                                const QPalette* palette = nullptr) const;
    bool PaintNormalStdPic(QImage& dest, int xDest, int yDest, int width, int height,
                           const QPixmap& picSource, int xSrc, int ySrc) const;

    void PaintTransCornerDC(QImage& dest, int x, int y, int width, int height,
                            const QImage& source, int xSrc, int ySrc) const;
    void PaintDisabledCornerDC(QImage& dest, int x, int y, int width, int height,
                               const QImage& source, int xSrc, int ySrc) const;
    bool PaintTransCornerStdPic(QImage& dest, int xDest, int yDest, int width, int height,
                                const QPixmap& picSource, int xSrc, int ySrc,
                                const QPalette* palette = nullptr) const;
    bool PaintDisabledCornerStdPic(QImage& dest, int xDest, int yDest, int width, int height,
                                   const QPixmap& picSource, int xSrc, int ySrc,
                                   const QPalette* palette = nullptr) const;
    // The picture over every other pixel of the area (a checkerboard), the
    // rest of the area left as it was.
    bool PaintGreyScaleCornerStdPic(QImage& dest, int xDest, int yDest, int width, int height,
                                    const QPixmap& picSource, int xSrc, int ySrc) const;

    static int GetRedAmount(qint64 colour) { return int(colour % 256); }
    static int GetGreenAmount(qint64 colour) { return int((colour / 256) % 256); }
    static int GetBlueAmount(qint64 colour) { return int((colour / 65536) % 256); }
    static quint32 AverageColors(quint32 colour1, quint32 colour2);

    // The key a corner operation uses: the top-left pixel, or light grey
    // 0xC0C0C0 when the source has none.
    static quint32 CornerKey(const QImage& source);

private:
    QRgb Resolve(quint32 oleColour, const QPalette* palette) const;
    // A picture as a source image with its key: a bitmap as it is, an icon
    // composed on the key over the area's size.
    QImage SourceOf(const QPixmap& picture, int width, int height, quint32 iconKey) const;

    QPalette m_palette;
};

} // namespace mx3d
