#include "platform/fx/FxRotText.h"

#include <QPainter>

namespace platform::fx {

FxRotText::FxRotText(QWidget* parent) : FxControl(parent)
{
    setBackStyle(0);
}

void FxRotText::PaintLayers(QPainter& painter, const QRect& rect, int layers) const
{
    const QRect content = (layers & FrameLayer) ? PaintFrame(painter, 0, rect) : FrameInside(rect);
    if (layers & FaceLayer)
        PaintFace(painter, ShapePath(0, QRectF(content)), content);
    if (!(layers & CaptionLayer))
        return;
    CaptionStyle style = MakeCaptionStyle(content);
    const QSize size = CaptionSize(style);
    style.alignment = 7;
    style.offset = QPoint();
    painter.save();
    painter.setClipRect(content);
    painter.translate(QPointF(content.center()) + QPointF(0.5, 0.5) + QPointF(TextX(), TextY()));
    // Qt turns clockwise on screen; the control's angles run counterclockwise.
    painter.rotate(-Angle());
    PaintCaption(painter, QRect(QPoint(-size.width() / 2, -size.height() / 2), size), style);
    painter.restore();
}

} // namespace platform::fx
