#pragma once

#include "platform/fx/FxControl.h"

class QPainter;

// The FX picture: a picture file or bitmap with its sizing mode, a colour or
// gradient fill and a frame of border bands. Backgrounds, image objects,
// video stills and the frames of the window viewers are FX pictures.
//
// Autosize: 0 natural size at the top left corner, 1 natural size by
// PictureAlign, 2 stretched, 3 tiled, 4 proportional and whole, 5
// proportional filling the control.
namespace platform::fx {

class FxPicture : public FxControl
{
    Q_OBJECT

public:
    explicit FxPicture(QWidget* parent = nullptr);

    FxKind Kind() const override { return FxKind::Picture; }

    // Takes a bitmap in memory, as a device-independent bitmap handle would.
    void setDib(const QImage& image) { setPicture(image); }

    // Prints the control's look into a rectangle of any paint device.
    void PrintPicture(QPainter& painter, const QRect& target) const;

protected:
    void PaintLayers(QPainter& painter, const QRect& rect, int layers) const override;
    int TextEffectLayers() const override;
    QImage WholeLook() const override;
};

} // namespace platform::fx
