#pragma once

#include "common/AppContext.h"

namespace common {

// Whether the running program is the player: classMxApplication.Version 2,
// as the program's variant states it (the player's start-up gives its
// identity the same version). The shared operations take their player
// branches on this, and on nothing else.
inline bool IsPlayer()
{
    return App().variant().version == 2;
}

} // namespace common
