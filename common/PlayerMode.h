#pragma once

#include "common/AppContext.h"

namespace common {

// Whether the running program is the player: classMxApplication.Version 2,
// as the program's variant states it (the player's start-up gives its
// identity the same version). The shared operations whose player branch
// is the version's own take it on this: the caption, the player-only and
// protected old documents, the form databases opened read-only, the player
// window's load, Escape and end-screen countdown, the links that open
// another document without asking, and the end picture at quit. What the
// player merely does not do (edit, save, keep recent documents, save
// recorded paths, show its main window) is a field of the variant.
inline bool IsPlayer()
{
    return App().variant().version == 2;
}

} // namespace common
