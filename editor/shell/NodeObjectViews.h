#pragma once

#include <memory>

namespace model {
class classMxWindow;
} // namespace model

// Shows a window's buttons or text fields again on its viewer after the
// editor changed them: the viewer takes the window's collection, its
// composition stops, the one object (or all of them, -1) is drawn, and the
// composition is redrawn. A window without a viewer that draws such objects
// is left alone.
namespace editor::NodeObjectViews {

void ShowButtons(const model::classMxWindow& window, int buttonId = -1);
void ShowTextFields(const model::classMxWindow& window, int fieldId = -1);

} // namespace editor::NodeObjectViews
