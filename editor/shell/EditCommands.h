#pragma once

namespace editor {

class MainMenus;

// The Edit and Insert commands on the selection and the node: the private
// clipboard, deleting the selected object or the whole node's content, the
// inserts of text fields, correction keys and links, and the favourites
// window of the View menu.
namespace EditCommands {

// Connects the commands to their items of the main window's menus.
void WireClipboardCommands(MainMenus& menus);

// Delete of the Edit menu: the selected button, text field or primary
// window, with what depends on it.
void DeleteObject();
// Every window of the current node, its sound and settings.
void ClearNode();
// Shows or hides the favourites window as its View item is checked; Hide
// hides it while the document plays.
void Favourites();
void HideFavourites();

} // namespace EditCommands

} // namespace editor
