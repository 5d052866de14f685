#pragma once

namespace editor::Global {

// The authoring program's end: viewers, CD and sounds stopped, the stage
// container back in the stage form, then the main window's place written,
// the start-up component told (it stores the recent documents) and the
// favourite buttons saved, and the rest of the shell's end (speech, the forms
// last first, the exit). The questions come before it, from its callers.
//
// (The authoring build of Global::QuitApplication, to be joined with it.)
void QuitAuthoring();

} // namespace editor::Global
