#pragma once

namespace model {
struct ModelServices;
}

namespace editor {

// Puts the authoring program's dialogs in place of the empty ones: the
// model's openers in services. Each family of the model left without a
// dialog here stays as it was.
void InstallDialogs(model::ModelServices& services);

// The editor shell's own dialogs (EditorDialogs()), kept in the running
// program's context: called once the program has started.
void InstallShellDialogs();

} // namespace editor
