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

// The authoring program's dialogs, given by the dialogs' layer; SetGlobalObject
// calls both parts at their moment. The player gives none and has no dialogs.
struct DialogInstaller
{
    // Puts the dialog openers into the model's services before the program
    // starts with them.
    std::function<void(model::ModelServices&)> model;
    // Installs the editor's own opener (EditorDialogs()) once the program's
    // context stands.
    std::function<void()> editor;
};
void setDialogInstaller(DialogInstaller installer);

// The editing environment: the reduced menu of the main window, the eight
// grips on the stage, the rich-text control's extensions.
void InitEnvironment();
// Its parts: the main window's reduced menu (the window made when needed),
// and the grips on the stage with what the stage needs besides.
void InitMainMenus();
void InitStageEnvironment();

} // namespace editor::StartUp
