#pragma once

#include <QString>
#include <memory>

namespace model {
class classMxNode;
} // namespace model

// The authoring program's private clipboard: windows, buttons and text
// fields are copied into "mxClip.dat", whole nodes into "mxClipNode.dat",
// each with the names of the files and fonts its records use, so that a paste
// registers them again in the receiving document's lists. What "mxClip.dat"
// holds is known only to the running program (ClipboardKind): the two files
// lie in a folder of the program's own, private to the user, removed when the
// program ends.
//
// "mxClip.dat" by kind: 1 a window: WinType (32-bit), the window's record,
// its file name, then for a background or an image window per button its
// up picture, down picture and font, and for a background per text field its
// font; 2 a button: its record, up picture, down picture, font; 3 a text
// field: its record and font. Names are counted strings with full paths.
// "mxClipNode.dat": the node's record, the document's file list and its font
// list.
namespace editor::Clipboard {

// The kinds of ClipboardKind.
enum Kind : qint16 { kNothing = 0, kWindow = 1, kButton = 2, kTextField = 3 };

// The program's clipboard folder (a suite path), made on first use.
QString Folder();
QString ClipFile();
QString NodeFile();
// Removes the folder and its files (the program ends).
void RemoveFiles();

// Copy of the Edit menu: the selected button, text field or primary window.
// False when the copy was refused or could not be written.
bool Copy();
// Copy, then the Delete command on the same selection; nothing is deleted
// when the copy failed.
void Cut();
// Pastes what Copy wrote, by ClipboardKind.
void Paste();

// The current node into "mxClipNode.dat".
void CopyNode();
// The node of "mxClipNode.dat" in a document of its own whose lists hold the
// copied names and whose folder is the current document's; null after the
// message when it cannot be read.
std::shared_ptr<model::classMxNode> LoadClipNode();
// The whole node in place of the current one.
void PasteNodeAll();
// The copied node's primary windows in place of the current node's of the
// same kinds; the buttons stay the node's own.
void PasteNodeWindows();
// The copied node's buttons of the selected window's kind, added to it.
void PasteNodeLinks();

} // namespace editor::Clipboard
