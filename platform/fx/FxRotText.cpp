/*
 * Measures and draws a caption turned about its own centre. The room methods take the unturned
 * size from CaptionSize and work out the box the turned text needs with offset and frame; painting
 * moves the painter's origin to the middle of the content, turns it and draws the caption around
 * that origin.
 */
#include "platform/fx/FxRotText.h"

#include <QPainter>
#include <QtMath>

#include <cmath>

namespace platform::fx {

FxRotText::FxRotText(QWidget* parent) : FxControl(parent)
{
    setBackStyle(0);
}

namespace {

// The box around a caption of that size turned by the angle about its centre,
// and moved by the offset.
QSize TurnedRoom(const QSize& caption, double degrees, QPoint offset, int frame)
{
    const double a = qDegreesToRadians(degrees);
    const double w = std::abs(caption.width() * std::cos(a)) + std::abs(caption.height() * std::sin(a));
    const double h = std::abs(caption.width() * std::sin(a)) + std::abs(caption.height() * std::cos(a));
    // The small subtraction absorbs rounding: 100 by 20 at 90 degrees gives a hair over 20, which
    // would round up to 21. The offset counts twice because the room stays centred while the text
    // moves to one side.
    return QSize(int(std::ceil(w - 1e-9)) + 2 * std::abs(offset.x()) + frame,
                 int(std::ceil(h - 1e-9)) + 2 * std::abs(offset.y()) + frame);
}

} // namespace

QSize FxRotText::CaptionRoom() const
{
    const QSize caption = CaptionSize(MakeCaptionStyle(QRect()));
    if (caption.isEmpty())
        return QSize(2 * FrameWidth(), 2 * FrameWidth());
    return TurnedRoom(caption, Angle(), QPoint(TextX(), TextY()), 2 * FrameWidth());
}

QSize FxRotText::TurningCaptionRoom() const
{
    const QSize caption = CaptionSize(MakeCaptionStyle(QRect()));
    if (caption.isEmpty())
        return QSize(2 * FrameWidth(), 2 * FrameWidth());
    // The circle through the corners holds every turn.
    const int diameter = int(std::ceil(std::hypot(caption.width(), caption.height()) - 1e-9));
    return TurnedRoom(QSize(diameter, diameter), 0, QPoint(TextX(), TextY()), 2 * FrameWidth());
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
    // The translation below already holds the offset, so leaving it in the style would apply it
    // twice, and along the turned axes.
    style.alignment = 7;
    style.offset = QPoint();
    painter.save();
    painter.setClipRect(content);
    painter.translate(QPointF(content.center()) + QPointF(0.5, 0.5) + QPointF(TextX(), TextY()));
    // Qt turns clockwise on screen; the control's angles run counterclockwise.
    painter.rotate(-Angle());
    // The rectangle lies around the origin, which makes the rotation turn the text about its
    // middle.
    PaintCaption(painter, QRect(QPoint(-size.width() / 2, -size.height() / 2), size), style);
    painter.restore();
}

} // namespace platform::fx
