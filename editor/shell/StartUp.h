#pragma once

#include "common/AppContext.h"

#include "runtime/RuntimeServices.h"

#include <functional>

namespace model {
struct ModelServices;
}

// The start-up steps that the authoring program and the player share.
namespace editor::StartUp {

// Starts the program with the editor shell: creates the program's context
// through the one start-up contract and the program's singletons in their
// order (settings, identity, document, navigator, link executor,
// questionnaire, control mover, size, language, order, speech, insert
// offset, favourite buttons). The editor's services, the database forms and
// the dialog openers the variant asks for are installed here. A runtime
// service given in runtime replaces the one the shell would install (tests).
common::AppContext& SetGlobalObject(common::AppContext::Variant variant,
                                    runtime::RuntimeServices runtime = runtime::RuntimeServices());

// The authoring program's dialogs: the dialogs' layer gives the routine that
// puts its openers into the model's services (and the editor's own opener);
// SetGlobalObject calls it. The player gives none and has no dialogs.
using DialogInstaller = std::function<void(model::ModelServices&)>;
void setDialogInstaller(DialogInstaller installer);

// The editing environment: the reduced menu of the main window, the eight
// grips on the stage, the rich-text control's extensions.
void InitEnvironment();

} // namespace editor::StartUp
