#pragma once

#include <QString>

namespace platform::fx {
class FxControl;
} // namespace platform::fx

namespace model {

// Gives an FX control the font of a button or text field: the name, or
// "Arial" when there is none or the control does not know it.
void SetShapeFontName(platform::fx::FxControl& control, const QString& name);

} // namespace model
