/*
 * Draws an outlined shape from the back forward: surround, shadow, face, frame, picture and
 * caption, as the layer flags ask. BodyRect first sets aside room for the shadow, and painting,
 * hit testing and the content outline all start from that reduced body, so they stay in agreement.
 */
#include "platform/fx/FxShape.h"

#include "platform/fx/FxColor.h"

#include <QPainter>
#include <cstdlib>

namespace platform::fx {

FxShape::FxShape(QWidget* parent) : FxControl(parent) {}

QRect FxShape::BodyRect(const QRect& rect) const
{
    if (ShadowStyle() == 0)
        return rect;
    // The shadow takes its offset from the side it falls on.
    const int dx = ShadowDropX(), dy = ShadowDropY();
    // A drop of 4, -3 in 100 by 50 leaves a body of 96 by 47 starting 3 down; the shadow moved by
    // the drop then just reaches the top and right edges.
    return rect.adjusted(dx < 0 ? -dx : 0, dy < 0 ? -dy : 0, dx > 0 ? -dx : 0, dy > 0 ? -dy : 0);
}

QPainterPath FxShape::Outline() const
{
    return ShapePath(DrawnShape(), QRectF(BodyRect(QRect(QPoint(0, 0), PixelSize()))));
}

QPainterPath FxShape::ContentOutline() const
{
    return FrameInsidePath(DrawnShape(), BodyRect(QRect(QPoint(0, 0), PixelSize())));
}

bool FxShape::HitTest(QPoint pixel) const
{
    // Tests the middle of the pixel, not its corner.
    return Outline().contains(QPointF(pixel) + QPointF(0.5, 0.5));
}

void FxShape::PaintLayers(QPainter& painter, const QRect& rect, int layers) const
{
    const int shape = DrawnShape();
    const QRect body = BodyRect(rect);
    const QPainterPath outline = ShapePath(shape, QRectF(body));
    if (layers & FaceLayer) {
        if (FillStyle() == 2) {
            QPainterPath outside;
            outside.addRect(QRectF(rect));
            painter.fillPath(outside.subtracted(outline), ColorFromRef(SurroundColor()));
        }
        if (ShadowStyle() != 0) {
            const QPainterPath shadow = outline.translated(ShadowDropX(), ShadowDropY());
            // Only the part beyond the outline is painted, so the shadow does not show through a
            // face that leaves the inside open.
            painter.fillPath(shadow.subtracted(outline), ColorFromRef(ShadowColor()));
        }
        PaintFace(painter, outline, body);
    }
    // The content lies inside the frame whether or not it is drawn.
    const QRect content = FrameInside(body);
    const QPainterPath inside = (layers & FrameLayer) ? PaintFramePath(painter, shape, body) : FrameInsidePath(shape, body);
    if ((layers & PictureLayer) && PictureVisible() && !Picture().isNull()) {
        painter.save();
        // Keeps the picture within the shape; the restore ends both this clip and the multiply
        // mode before the caption is drawn.
        painter.setClipPath(inside);
        if (BackStyle() == 5)
            painter.setCompositionMode(QPainter::CompositionMode_Multiply);
        PaintPicture(painter, content, ShownPicture(), 1, PictureAlign(), QPoint(PictureX(), PictureY()));
        painter.restore();
    }
    if (layers & CaptionLayer)
        PaintCaption(painter, content, MakeCaptionStyle(content));
}

} // namespace platform::fx
