#pragma once

namespace editor {

class MainMenus;

// The two "&Proprietà" menus of the main window: mnuWin on the selected
// window, mnuButton on the selected button or text field. Each command hands
// copies of the object's values to its dialog, takes them back only when the
// dialog was confirmed with changes, shows the object again on the stage and
// marks the document modified; a cancelled dialog, or one the program does not
// have, changes nothing. Commands on windows do nothing without a selected
// window, those on buttons and text fields nothing without the object.
namespace PropertyCommands {

// Connects the commands to their items of the main window's menus. A click
// on a checkable item leaves its check to the command.
void WirePropertyCommands(MainMenus& menus);

// ---- mnuWin
void WinOrder();
void WinSize();
void WinBorder();
void WinEffects();
void WinLockOrder();
// Entry 0 none, 1 horizontal, 2 vertical, 3 both.
void WinScrollBars(int index);
void WinTransparentBackground();
void WinBackgroundColour();
void WinImageZoomMode();
void WinImageButtonMode();
void WinEditLink();
void WinVideo();
void WinZoom();

// ---- mnuButton
void ButtonOrder();
void ButtonSize();
void ButtonEffect();
void ButtonBorder();
void ButtonObject();
void ButtonLink();
void ButtonStyle();

} // namespace PropertyCommands

} // namespace editor
