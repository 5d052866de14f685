#include "editor/dialogs/ModelDialogs.h"

#include "editor/shell/frmNodeProperties.h"

namespace editor {

// The node properties dialog is the editor shell's own.
bool ModelDialogs::ShowNodeProperties(model::NodePropertiesDialog& dialog)
{
    return ShowNodePropertiesDialog(dialog);
}

} // namespace editor
