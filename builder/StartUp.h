#pragma once

#include "common/AppContext.h"
#include "model/ModelServices.h"
#include "runtime/RuntimeServices.h"

// How the package builder differs from the programs whose code it shares: it
// reads documents, slides, forms and presentations but never edits or plays
// them. Its settings read only the suite's installation folder (at most 99
// characters); player-only documents open like any other; movements are
// never played and rest where they stop outside play mode; the navigator and
// navigation paths do nothing; the file dialog takes any existing file and
// previews pictures, icons and sounds only; the small input and new-document
// dialogs ask nothing; the transition-effect dialog has no further effects.
namespace builder::StartUp {

common::AppContext::Variant BuilderVariant();
// The model's services: no dialogs of the model, form documents from the
// database forms, movements as the package builder places them.
model::ModelServices BuilderModelServices();
// The runtime's services: a navigator and a path player that do nothing.
runtime::RuntimeServices BuilderRuntimeServices();

// Starts the package builder's context with all of the above.
common::AppContext& StartProgram();

} // namespace builder::StartUp
