/*
 * Paints a label from back to front inside one content rectangle: frame, face, picture, then
 * caption, each layer only when the caller asks for it.
 */
#include "platform/fx/FxLabel.h"

#include <QPainter>

namespace platform::fx {

FxLabel::FxLabel(QWidget* parent) : FxControl(parent)
{
    setBackStyle(0);
}

void FxLabel::PaintLayers(QPainter& painter, const QRect& rect, int layers) const
{
    // Without the frame layer its inside is still measured, so the content keeps its place when
    // layers are drawn apart.
    const QRect content = (layers & FrameLayer) ? PaintFrame(painter, 0, rect) : FrameInside(rect);
    if (layers & FaceLayer) {
        if (BackStyle() == 5) {
            if (!Picture().isNull())
                painter.drawImage(content, ShownPicture());
        } else {
            PaintFace(painter, ShapePath(0, QRectF(content)), content);
        }
    }
    // Skipped when the picture already serves as the face (5) or fills the characters (4).
    if ((layers & PictureLayer) && PictureVisible() && BackStyle() != 5 && ForeStyle() != 4)
        PaintPicture(painter, content, ShownPicture(), 1, PictureAlign(), QPoint(PictureX(), PictureY()));
    if (layers & CaptionLayer)
        PaintCaption(painter, content, MakeCaptionStyle(content));
}

} // namespace platform::fx
