/*
 * Gives callers the installed editor services and control mover, or one shared do-nothing object
 * of each, so they need no null check.
 */
#include "common/EditorServices.h"

#include "common/AppContext.h"

namespace common {

EditorServices& Editor()
{
    if (const auto& services = App().Services().editor)
        return *services;
    static NullEditorServices none;
    return none;
}

ControlMoveGrid& ControlMove()
{
    if (const auto& mover = App().Services().controlMoveGrid)
        return *mover;
    static NullControlMoveGrid none;
    return none;
}

} // namespace common
