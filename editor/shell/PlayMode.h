#pragma once

// Play mode inside the authoring program: the stage container moves into the
// full-screen player window and the document runs there; edit mode brings it
// back into the stage form on the node shown last.
namespace editor::Global {

// Play mode: nothing happens when a text or OLE window prompt is cancelled
// (the editor stays in edit mode with an empty selection).
void EnterPlayMode();
// Back to edit mode on the node the player shows.
void EnterEditMode();
// Moves the stage container, which the player window holds, to the
// document's resolution centred on the screen (by the screen metrics).
void PlaceContainerOnScreen();

} // namespace editor::Global
