#pragma once

#include "model/DocumentDialogOpener.h"

namespace editor {

// The dialogs of the document's own records in the authoring program, each
// entry defined beside its dialog.
class ModelDocumentDialogs final : public model::DocumentDialogOpener
{
public:
    bool ShowOvdProperties(model::OvdPropertiesDialog& dialog) override;
    bool ShowVideoProp(model::VideoPropDialog& dialog) override;
};

} // namespace editor
