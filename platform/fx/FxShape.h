#pragma once

#include "platform/fx/FxControl.h"

// The FX shape: an outline with face, border bands, shadow, picture and
// caption. Buttons, text-field frames, slide shapes and lines draw on it.
namespace platform::fx {

class FxShape : public FxControl
{
    Q_OBJECT

public:
    explicit FxShape(QWidget* parent = nullptr);

    FxKind Kind() const override { return FxKind::Shape; }
    bool HitTest(QPoint pixel) const override;

    // The outline as drawn, in pixels of the control.
    QPainterPath Outline() const;

protected:
    void PaintLayers(QPainter& painter, const QRect& rect, int layers) const override;
    QPainterPath ContentOutline() const override;

private:
    int DrawnShape() const { return Shape() < kShapeCount ? Shape() : 0; }
    QRect BodyRect(const QRect& rect) const;
};

} // namespace platform::fx
