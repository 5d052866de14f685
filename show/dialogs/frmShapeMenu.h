#pragma once

#include "designer/frmShapeMenu.h"

namespace show::dialogs {

// The shape picker is the designers' own; the slide editor's dialogs name it too.
using designer::frmShapeMenu;

} // namespace show::dialogs
