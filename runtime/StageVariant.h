#pragma once

#include "common/AppContext.h"

// How the programs' stages differ (common::StageVariant, in the program's
// variant): the variants the programs state at start-up.
namespace runtime {

// The authoring program: buttons and text fields, progress reported.
common::StageVariant AuthoringStage();
// The player: buttons and text fields, no progress.
common::StageVariant PlayerStage();
// The slide-show program: slides only.
common::StageVariant SlideShowStage();

} // namespace runtime
