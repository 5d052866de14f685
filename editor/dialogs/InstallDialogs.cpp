#include "editor/dialogs/InstallDialogs.h"

#include "editor/dialogs/ModelDialogs.h"

#include "model/ModelServices.h"

namespace editor {

void InstallDialogs(model::ModelServices& services)
{
    services.dialogs = std::make_shared<ModelDialogs>();
}

} // namespace editor
