#include "editor/dialogs/ModelDialogs.h"

// Entries whose dialog is not part of the program yet change nothing; each
// moves beside its dialog as the dialog comes.
namespace editor {

// The node properties.
bool ModelDialogs::ShowNodeProperties(model::NodePropertiesDialog&)
{
    return false;
}

} // namespace editor
