/*
 * Sets a control's font name, falling back to Arial for a blank name or one the control rejects
 * with an error.
 */
#include "model/FxShapeFont.h"

#include "platform/core/Error.h"
#include "platform/fx/FxControl.h"

namespace model {

void SetShapeFontName(platform::fx::FxControl& control, const QString& name)
{
    const QString arial = QStringLiteral("Arial");
    try {
        // Trimming serves the test only; other names are passed on with their blanks.
        control.setFontName(name.trimmed().isEmpty() ? arial : name);
    } catch (const platform::Error&) {
        control.setFontName(arial);
    }
}

} // namespace model
