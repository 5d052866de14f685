#pragma once

#include <QString>
#include <QtGlobal>

// Procedures of the presentation runtime around the player window and the
// navigation paths.
namespace runtime::Global {

// Stops a playing navigation path, unless the path ignores the mouse and
// force is not set; events then run once. A click on the player window
// calls it with False, Esc and leaving play mode with True.
void StopAutoRoute(bool force);

// Hides every window of the node, the background too, shows the end screen
// with the picture (a full file name, or "" for the built-in one) and ends
// play after the seconds, which are raised to 1 when below. A second call
// while the end screen shows changes nothing.
void ShowEndScreen(const QString& picture, qint16& seconds);

// The player window takes the document's own pointer: the pointer file
// named by the document's properties, or the default pointer. A file that is
// not there is shown in a warning box.
void SetDocumentPointer();

// The document's name as the player's questions and messages carry it in
// their title: the file name, folder and all, without its extension, as the
// system writes it; empty for an empty name.
QString DocumentCaption(const QString& fileName);

} // namespace runtime::Global
