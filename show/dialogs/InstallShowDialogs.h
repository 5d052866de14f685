#pragma once

#include <memory>

namespace common {
class PreferencesDialog;
} // namespace common

namespace model {
class SlideDialogOpener;
} // namespace model

// The dialogs of the slide-show program that other programs (the form
// designer) carry as they are.
namespace show::dialogs {

// The preferences dialog frmPreferencies as the program's own
// (common::ProgramServices::preferencesDialog): picture editor, grid and
// backup; a confirmed change writes "GraphEditor", "GridProp" (" x, y,snap")
// and "DoBackup", and gives the stage's control mover the grid.
std::shared_ptr<common::PreferencesDialog> PreferencesDialog();

// The property dialogs of the slide objects (model::ModelServices::
// slideDialogs): text, shape and line, background and image, animation and
// video, sound and wait, drag and drop.
std::shared_ptr<model::SlideDialogOpener> SlideDialogs();

} // namespace show::dialogs
