/*
 * Each variant starts from the defaults of common::StageVariant, with at most one flag set to
 * false.
 */
#include "runtime/StageVariant.h"

namespace runtime {

common::StageVariant AuthoringStage()
{
    return common::StageVariant{};
}

common::StageVariant PlayerStage()
{
    common::StageVariant stage;
    stage.raiseStatus = false;
    return stage;
}

common::StageVariant SlideShowStage()
{
    common::StageVariant stage;
    stage.windowObjects = false;
    return stage;
}

} // namespace runtime
