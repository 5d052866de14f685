#include "editor/dialogs/ModelDocumentDialogs.h"

// Entries whose dialog is not part of the program yet change nothing; each
// moves beside its dialog as the dialog comes.
namespace editor {

// The document properties.
bool ModelDocumentDialogs::ShowOvdProperties(model::OvdPropertiesDialog&)
{
    return false;
}

} // namespace editor
