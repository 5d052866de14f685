#pragma once

#include "editor/dialogs/ButtonDialogs.h"
#include "editor/shell/StartUp.h"

namespace model {
struct ModelServices;
}

namespace editor {

// Puts the authoring program's dialogs in place of the empty ones: the
// model's openers in services. Each family of the model left without a
// dialog here stays as it was.
void InstallDialogs(model::ModelServices& services);
// The same with the button dialogs of another program's variant.
void InstallDialogs(model::ModelServices& services, const ButtonDialogVariant& buttons);

// The editor shell's own dialogs (EditorDialogs()), kept in the running
// program's context: called once the program's context stands.
void InstallShellDialogs();

// Both of the above for the shell's start-up: a program that starts through
// it gets every dialog with StartUp::setDialogInstaller(AuthoringDialogs()).
StartUp::DialogInstaller AuthoringDialogs();

} // namespace editor
