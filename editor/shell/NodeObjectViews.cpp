/*
 * Picks the drawing steps by the viewer's actual type: buttons are shown on either kind of viewer,
 * text fields on a MxSlide alone. A null viewer fails each cast, so nothing happens.
 */
#include "editor/shell/NodeObjectViews.h"

#include "runtime/MxSlide.h"
#include "runtime/MxWinImage.h"

#include "model/classMxWindow.h"

namespace editor::NodeObjectViews {

void ShowButtons(const model::classMxWindow& window, int buttonId)
{
    if (auto* stage = dynamic_cast<runtime::MxSlide*>(window.Viewer())) {
        stage->setButtons(window.Btn());
        // The two UpdateBackg calls enclose the drawing and belong together: without the second,
        // the composition would stay stopped.
        stage->UpdateBackg(false);
        stage->ShowButtons(false, buttonId);
        stage->UpdateBackg(true, true);
    } else if (auto* image = dynamic_cast<runtime::MxWinImage*>(window.Viewer())) {
        image->setButtons(window.Btn());
        image->UpdateBackg(false);
        image->ShowButtons(false, buttonId);
        image->UpdateBackg(true, true);
    }
}

void ShowTextFields(const model::classMxWindow& window, int fieldId)
{
    if (auto* stage = dynamic_cast<runtime::MxSlide*>(window.Viewer())) {
        stage->setTextFields(window.Txf());
        stage->UpdateBackg(false);
        stage->ShowTextFields(false, false, fieldId);
        stage->UpdateBackg(true, true);
    }
}

} // namespace editor::NodeObjectViews
