#pragma once

#include <QString>

class QWidget;

// F1 in a window that carries a help topic opens the program's help on that
// topic, as the help key did in the forms of the programs. Each program names
// its help file once at start-up; a window's topic is kept as a property of
// the window and applies to every widget inside it, unless a window nearer
// the widget carries its own. Without a topic F1 goes on as any other key,
// so a menu shortcut F1 ("&Sommario") still answers in the main windows.
namespace platform {

// The help file as the programs name it ("...\Help\Show.hlp"). Setting it
// installs the help key on the application once.
void SetHelpFile(const QString& file);
QString HelpFile();

// The help topic of a window; 0 gives it none, whatever its parents carry.
void SetHelpContext(QWidget* window, int topic);
// The topic that applies to a widget: the nearest set up its parents, 0 for none.
int HelpContextOf(const QWidget* widget);

} // namespace platform
