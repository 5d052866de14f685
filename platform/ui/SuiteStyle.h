#pragma once

// The programs' style: the platform's own, except that its standard icons
// (the arrows of a menu or tool bar's extension button, the pictures of
// buttons and message boxes) are read when they are first drawn rather than
// when they are asked for. Qt's style reads them asking every image-format
// plugin first, which loads them all; a menu bar asks for its icon when it
// is made, so every program with one would load them at start.
class QStyle;

namespace platform {

// Makes the programs' style the application's (once; later calls do
// nothing). Each program calls it at start, before its first window.
void InstallSuiteStyle();

// The style over the base (null: the platform's default style).
QStyle* NewSuiteStyle(QStyle* base = nullptr);

} // namespace platform
