#pragma once

#include "model/ModelServices.h"

#include "common/AppContext.h"

#include <memory>

namespace runtime {

class MediaControl;

// Everything through which the presentation runtime reaches what the program
// installs, given once to StartProgram.
struct RuntimeServices
{
    // The media-control interface of Global::MciCommand: the sound recorder
    // and the audio CD. Null: the runtime's own, recording from the default
    // input and playing back through the shared mixer.
    std::shared_ptr<MediaControl> mediaControl;
};

// What the runtime keeps for the running program beside its services.
struct RuntimeState
{
    // The code of the last media-control command (Global::MciCommand).
    int lastMciError = 0;
};

// The runtime's part of a program's context, stored there by type.
struct RuntimeProgram
{
    RuntimeServices services;
    RuntimeState state;
};

// The runtime's services and state of the running program. A program started
// without them stops here with a message saying so.
const RuntimeServices& Services();
RuntimeState& State();

// Starts a program that plays documents: the model's StartProgram with the
// variant and the program's and model's services, then the runtime's own.
common::AppContext& StartProgram(common::AppContext::Variant variant, common::ProgramServices program,
                                 model::ModelServices model, RuntimeServices services = RuntimeServices());

} // namespace runtime
