#include "editor/dialogs/InstallDialogs.h"

#include "editor/dialogs/ButtonDialogs.h"
#include "editor/dialogs/ModelDialogs.h"
#include "editor/dialogs/ModelDocumentDialogs.h"
#include "editor/dialogs/ShellDialogs.h"

#include "model/ModelServices.h"

namespace editor {

void InstallDialogs(model::ModelServices& services)
{
    services.dialogs = std::make_shared<ModelDialogs>();
    services.documentDialogs = std::make_shared<ModelDocumentDialogs>();
    services.buttonDialogs = std::make_shared<ButtonDialogs>();
    services.buttonLibraryDialog = std::make_shared<ButtonLibraryDialogs>();
}

void InstallShellDialogs()
{
    InstallEditorDialogs(std::make_shared<ShellDialogs>());
}

StartUp::DialogInstaller AuthoringDialogs()
{
    return StartUp::DialogInstaller{InstallDialogs, InstallShellDialogs};
}

} // namespace editor
