#pragma once

namespace model {
struct ModelServices;
}

namespace editor {

// Puts the authoring program's dialogs in place of the empty ones: the model's
// openers in services, and the editor shell's own opener (EditorDialogs()).
// Each family of the model left without a dialog here stays as it was.
void InstallDialogs(model::ModelServices& services);

} // namespace editor
