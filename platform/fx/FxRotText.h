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

protected:
    void PaintLayers(QPainter& painter, const QRect& rect, int layers) const override;
};

} // namespace platform::fx
