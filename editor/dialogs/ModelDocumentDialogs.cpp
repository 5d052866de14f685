#include "editor/dialogs/ModelDocumentDialogs.h"

#include "editor/shell/frmOvdProperties.h"

namespace editor {

// The document properties dialog is the editor shell's own.
bool ModelDocumentDialogs::ShowOvdProperties(model::OvdPropertiesDialog& dialog)
{
    return ShowOvdPropertiesDialog(dialog);
}

} // namespace editor
