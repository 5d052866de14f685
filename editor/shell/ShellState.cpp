/*
 * Finds the shell's state in the program's context by its type, and fails the start when none is
 * stored there.
 */
#include "editor/shell/ShellState.h"

#include "editor/shell/frmMain.h"

#include "common/AppContext.h"

namespace editor {

// Defined here because the unique_ptr to frmMain needs the complete class to destroy it, and the
// header only declares it.
ShellState::ShellState() = default;
ShellState::~ShellState() = default;

ShellState& Shell()
{
    const auto state = common::App().Get<ShellState>();
    if (!state)
        common::FailStartUp(QStringLiteral("the editor shell is not installed: a program with the editor shell "
                                           "starts with editor::StartUp::SetGlobalObject"));
    return *state;
}

} // namespace editor
