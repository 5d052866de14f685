#pragma once

#include "platform/fx/FxControl.h"

// The FX rotating text: a caption turned about the control's centre by
// Angle, in whole degrees counterclockwise.
namespace platform::fx {

class FxRotText : public FxControl
{
    Q_OBJECT

public:
    explicit FxRotText(QWidget* parent = nullptr);

    FxKind Kind() const override { return FxKind::RotText; }

    // The caption turned by Angle about the centre, moved by its offset,
    // inside the frame.
    QSize CaptionRoom() const override;
    // The same for a caption that turns through every angle.
    QSize TurningCaptionRoom() const;

protected:
    void PaintLayers(QPainter& painter, const QRect& rect, int layers) const override;
};

} // namespace platform::fx
