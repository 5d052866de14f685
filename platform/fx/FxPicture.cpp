#include "platform/fx/FxPicture.h"

#include "platform/fx/FxColor.h"
#include "platform/fx/Gradient.h"

#include <QPainter>

namespace platform::fx {

FxPicture::FxPicture(QWidget* parent) : FxControl(parent)
{
    setBackStyle(0);
}

int FxPicture::TextEffectLayers() const
{
    // The text effect of a picture plays its colour or gradient fill.
    return (FillEnabled() && FillMode() == 8) ? FaceLayer : 0;
}

void FxPicture::PaintLayers(QPainter& painter, const QRect& rect, int layers) const
{
    const QRect content = FrameInside(rect);
    if ((layers & FaceLayer) && FillEnabled()) {
        if (FillMode() == 8 && FillColor1() != FillColor2()) {
            QImage fill(content.size(), QImage::Format_ARGB32_Premultiplied);
            PaintGradient(fill, fill.rect(), {RgbFromRef(FillColor1()), RgbFromRef(FillColor2()), FillGSteps(), FillGStyle()});
            painter.drawImage(content.topLeft(), fill);
        } else {
            painter.fillRect(content, ColorFromRef(FillMode() == 8 ? FillColor1() : BackColor()));
        }
    } else if ((layers & FaceLayer) && BackStyle() != 0) {
        PaintFace(painter, ShapePath(0, QRectF(content)), content);
    }
    if (layers & FrameLayer)
        PaintFrame(painter, 0, rect);
    if ((layers & PictureLayer) && PictureVisible())
        PaintPicture(painter, content, ShownPicture(), Autosize(), PictureAlign(), QPoint(PictureX(), PictureY()));
}

QImage FxPicture::WholeLook() const
{
    // An opaque picture of the control's size, at its place, with nothing
    // drawn under, over or around it: drawn, its pixels would be copied as
    // they are, since opaque pixels of 32 bits are the same premultiplied.
    const QImage picture = Picture();
    if (picture.format() != QImage::Format_RGB32 || picture.size() != PixelSize() || !PictureVisible()
        || FillEnabled() || BackStyle() != 0 || FrameWidth() != 0 || BOuterRelief() != 0 || BOuterGrad() != 0
        || BInnerRelief() != 0 || BInnerGrad() != 0 || BorderStyle() != 0 || Rotated() || Flipped() || Reversed()
        || Transparent() || PictureX() != 0 || PictureY() != 0)
        return {};
    return QImage(picture.constBits(), picture.width(), picture.height(), picture.bytesPerLine(),
                  QImage::Format_ARGB32_Premultiplied, [](void* kept) { delete static_cast<QImage*>(kept); },
                  new QImage(picture));
}

void FxPicture::PrintPicture(QPainter& painter, const QRect& target) const
{
    painter.drawImage(target, RenderImage());
}

} // namespace platform::fx
