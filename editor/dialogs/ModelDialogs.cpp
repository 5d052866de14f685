#include "editor/dialogs/ModelDialogs.h"

// Entries whose dialog is not part of the program yet change nothing; each
// moves beside its dialog as the dialog comes.
namespace editor {

// The gradient dialog.
bool ModelDialogs::ShowGradient(model::GradientDialog&)
{
    return false;
}

// The border dialog.
bool ModelDialogs::ShowFxBorder(model::FxBorderDialog&)
{
    return false;
}

// The transition effect dialog.
bool ModelDialogs::ShowFxEffect(model::FxEffectDialog&)
{
    return false;
}

// The entrance effect dialog.
bool ModelDialogs::ShowMxEffect(model::MxEffectDialog&)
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
