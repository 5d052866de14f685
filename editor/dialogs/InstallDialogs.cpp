/*
 * Fills the model's and the shell's dialog slots with the authoring program's dialogs, and bundles
 * both steps for start-up. The two button openers are built from the same variant, so they agree
 * on which features are on.
 */
#include "editor/dialogs/InstallDialogs.h"

#include "editor/dialogs/ButtonDialogs.h"
#include "editor/dialogs/ModelDialogs.h"
#include "editor/dialogs/ModelDocumentDialogs.h"
#include "editor/dialogs/ShellDialogs.h"

#include "model/ModelServices.h"

namespace editor {

void InstallDialogs(model::ModelServices& services)
{
    InstallDialogs(services, ButtonDialogVariant());
}

void InstallDialogs(model::ModelServices& services, const ButtonDialogVariant& buttons)
{
    services.dialogs = std::make_shared<ModelDialogs>();
    services.documentDialogs = std::make_shared<ModelDocumentDialogs>();
    services.buttonDialogs = std::make_shared<ButtonDialogs>(buttons);
    services.buttonLibraryDialog = std::make_shared<ButtonLibraryDialogs>(buttons);
}

void InstallShellDialogs()
{
    InstallEditorDialogs(std::make_shared<ShellDialogs>());
}

StartUp::DialogInstaller AuthoringDialogs()
{
    // The lambda picks the overload with the default button variant; another variant needs the
    // two-argument call.
    return StartUp::DialogInstaller{[](model::ModelServices& services) { InstallDialogs(services); },
                                    InstallShellDialogs};
}

} // namespace editor
