#pragma once

#include "common/AppContext.h"

#include <functional>

namespace builder {
class frmMain;
} // namespace builder

// The start of the package builder with its wizard window: the program's
// context with the attribute dialogs the settings pages open, the global
// objects, the identity and the settings, and the wizard shown.
namespace builder::StartUp {

// Starts the program's context: the package builder's variant and services
// (StartProgram of the core) with the gradient and effect dialogs installed
// in the model's dialog opener.
common::AppContext& StartWizardProgram();

// The settings and the identity, registered in the program's context, and
// the HTML exporter, which the export and page 16 use, in that order.
void CreateGlobalObjects();

// Brings the program to its wizard window, shown and not modal. `end` is
// what ending the program does once its windows are gone; by default the
// event loop stops. Gives the window.
frmMain* Main(std::function<void()> end = {});

// True once the program was ended (Global::UnloadAllAndEnd).
bool Ended();

} // namespace builder::StartUp

namespace builder::Global {

// Unloads every loaded window, the last loaded first, lets pending events
// run after each, and ends the program. Errors on the way are ignored.
void UnloadAllAndEnd();

} // namespace builder::Global
