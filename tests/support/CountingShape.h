#pragma once

#include "platform/fx/FxShape.h"

#include <QPainter>

namespace testsupport {

// An effects shape that counts the times its look is drawn.
class CountingShape : public platform::fx::FxShape
{
public:
    using FxShape::FxShape;
    mutable int drawn = 0;

protected:
    void PaintLayers(QPainter& painter, const QRect& rect, int layers) const override
    {
        ++drawn;
        FxShape::PaintLayers(painter, rect, layers);
    }
};

} // namespace testsupport
