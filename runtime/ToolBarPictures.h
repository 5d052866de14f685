#pragma once

#include <QPixmap>
#include <QString>

namespace runtime {

// The pictures of the authoring program's tool bars (the main, navigation
// and bottom bars of its main window) and of the player's navigator bar,
// which shares them, by the buttons' keys: "New", "Open", "Save", "Info",
// "EditGraph", "Show", "Text", "JumpToNode", "Map", "PlayMode", "Print",
// "PlayVideo", "PlaySound", "FirstNode", "PrevSection", "PrevNode",
// "BuildMode", "MoveArea", "Help". 16 x 16, drawn by the program in black
// and greys with a touch of colour; a null pixmap for any other key.
QPixmap ToolBarPicture(const QString& key);

} // namespace runtime
