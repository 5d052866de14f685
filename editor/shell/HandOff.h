#pragma once

#include <QString>

class QAction;

namespace editor {

class MainMenus;

// Handing a node's background slide to the slide-show program and a text
// window's file to the text program. A partner that runs gets the file as an
// execute string on its link ("ShowOpenFile " or "TextOpenFile " and the full
// path); one that does not is started from the installation folder with
// "/OrvantoCall" and the path as its arguments. The authoring program does not
// wait for the partner: the partner sends "ovdReloadPly" or "ovdReloadText"
// back to the main window's server when the author returns.
namespace HandOff {

// The link topics the two calls speak to: "Brevano Show|BrevanoShow" and
// "Brevano Text|BrevanoText" unless set. A test serves a fake partner under a
// name of its own; empty restores the usual one.
void setLinkTopics(const QString& slideShow, const QString& text);

// Connects the Edit menu's "Richiama Brevano Show" and "Richiama Brevano Text"
// (and so the tool-bar buttons that trigger them) to the calls below. The text
// program is called only once the node's modified text windows were saved or
// left as they are.
void WireHandOffCommands(MainMenus& menus);

} // namespace HandOff

namespace Global {

// The node's first window, when it is the background showing a slide, goes
// to the slide-show program; a picture background is refused with the
// graphic-editor message, and without a background the author may open the
// program on nothing.
void CallSlideShow();
// The selected text window's file goes to the text program; without one the
// author may open the program on nothing.
void CallTextEditor();

} // namespace Global

} // namespace editor
