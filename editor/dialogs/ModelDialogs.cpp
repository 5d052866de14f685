#include "editor/dialogs/ModelDialogs.h"

// Entries whose dialog is not part of the program yet change nothing; each
// moves beside its dialog as the dialog comes.
namespace editor {

// The transition effect dialog.
bool ModelDialogs::ShowFxEffect(model::FxEffectDialog&)
{
    return false;
}

// The zoom dialog.
bool ModelDialogs::ShowZoom(model::ZoomDialog&)
{
    return false;
}

// The node properties.
bool ModelDialogs::ShowNodeProperties(model::NodePropertiesDialog&)
{
    return false;
}

} // namespace editor
