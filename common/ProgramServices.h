#pragma once

#include <memory>

namespace common {

class ControlMoveGrid;
class EditorServices;

// What a program hands the common library when it starts (StartProgram):
// the services through which lower layers call back into the program. A
// service left null is one the program does not have; each says what stands
// in for it.
struct ProgramServices
{
    // The editor shell; without one, NullEditorServices answers (programs
    // without an editor).
    std::shared_ptr<EditorServices> editor;
    // The stage's control mover, whose grid the preferences set; without one
    // the grid settings are kept in the preferences only and nothing on the
    // stage is moved by hand (ControlMove() gives a NullControlMoveGrid).
    std::shared_ptr<ControlMoveGrid> controlMoveGrid;
};

} // namespace common
