#pragma once

#include <QString>

class QTextBrowser;
class QWidget;

// The suite's own help window: the pages of a program's help, drawn by Qt's
// text browser, under the page's own title. Links between the pages work
// inside the window, "Sommario" shows the contents (the folder's
// "index.html"), "Indietro" and "Avanti" walk the pages seen; an address of
// the web goes to the desktop. Each program has one such window, shown again
// with each page.
namespace platform {

// Shows the page (a host path of an existing HTML file) in the help window
// and brings it to the front. Over a modal dialog the window belongs to the
// dialog, so that it takes the mouse and keys while the dialog is open.
void ShowHelpWindow(const QString& hostPage);

// The program's help window; null while none has shown.
QWidget* HelpWindow();
// Its browser, for tests: the page it shows is its source().
QTextBrowser* HelpWindowBrowser();

} // namespace platform
