#pragma once

#include "platform/fx/FxControl.h"

// The FX label: a caption with its relief and fill styles, over a face and a
// picture that SetTextPos and SetPicturePos move inside the label. Texts,
// moving texts and the first frames of animations are FX labels.
namespace platform::fx {

class FxLabel : public FxControl
{
    Q_OBJECT

public:
    explicit FxLabel(QWidget* parent = nullptr);

    FxKind Kind() const override { return FxKind::Label; }

protected:
    void PaintLayers(QPainter& painter, const QRect& rect, int layers) const override;
};

} // namespace platform::fx
