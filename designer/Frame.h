#pragma once

#include "designer/ToolPictures.h"

#include <QKeySequence>
#include <QString>
#include <array>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

class QAction;
class QHBoxLayout;
class QMenu;
class QMenuBar;
class QObject;
class QProgressBar;
class QToolBar;
class QWidget;

namespace mx3d {
class MxPanel;
} // namespace mx3d

// The pieces of the main window that the slide-show program and the form
// designer build alike: menu items by name, caption and key, the shape
// menu, the edit and help menus, tool bars from tables, the status cells,
// the caption and the loading progress. Each window keeps its own controls;
// these fill them.
namespace designer::Frame {

// A menu item named as its control, with its caption and shortcut.
QAction* MenuItem(QMenu* menu, const char* name, const QString& caption, const QKeySequence& key = {});
// A checked item that the user ticks on and off.
QAction* CheckedItem(QMenu* menu, const char* name, const QString& caption);

// A sunken status cell of a width in twips, with its tip.
mx3d::MxPanel* StatusCell(QWidget* parent, const char* name, const QString& tip, int widthTwips);

// "&Figura" under the insert menu: the shapes by their numbers 0 to 15, the
// triangles 8 to 12 under "&Triangolo".
QMenu* AddShapeMenu(QMenu* insert, std::array<QAction*, 16>& shapes, QMenu*& triangle);

// A menu entry as a row of a table: where the window keeps it, its control
// name, caption, shortcut ("Ctrl+J", "F4") and state. A row without a
// caption is a separator, kept and named when the row says so.
struct MenuRow
{
    enum Flags { Hidden = 1, Disabled = 2, Checkable = 4, Checked = 8 | Checkable };

    QAction** item = nullptr;
    const char* name = nullptr;
    const char* caption = nullptr;
    const char* key = nullptr;
    int flags = 0;
};
// Adds the rows to the menu in their order.
void AddMenuRows(QMenu* menu, std::initializer_list<MenuRow> rows);

// Each menu-building function below fills the window's own controls, named
// in the structure it takes.

// The help menu "&?", its About item captioned for the program.
struct HelpItems
{
    QMenu*& menu;
    QAction*& contents;
    QAction*& search;
    QAction*& web;
    QAction*& mailTo;
    QAction*& about;
};
void AddHelpMenu(QMenuBar* bar, const QString& aboutCaption, const HelpItems& items);

// A tool bar filled from its table, a row a button; a row without a tip is
// a separator. The buttons are numbered from 1 in their names
// ("tlbToolBar(1)"); a separator keeps its place in the list as an action
// of its own or as null.
struct ToolButton
{
    const char* tip;
    ToolPicture picture;
};
enum class Separators { Actions, Null };
std::vector<QAction*> AddToolButtons(QToolBar* bar, const ToolButton* buttons, std::size_t count,
                                     Separators separators);

// The status bar's cells: the object's order and kind, the message cell
// that takes the room left, and on the right PicPuls with the object's
// place and size and the bottom tool bar ("Spostamento area", off, and
// "Help").
struct StatusCells
{
    mx3d::MxPanel*& order;
    mx3d::MxPanel*& object;
    mx3d::MxPanel*& message;
    QWidget*& picPuls;
    mx3d::MxPanel*& position;
    mx3d::MxPanel*& dimension;
    QToolBar*& bottomBar;
    QAction*& shiftArea;
    QAction*& help;
};
void AddStatusCells(QWidget* statusBar, const StatusCells& cells);

// The help menu's commands: contents and search in the program's help
// file (its name under the installation folder, "\\help\\show.hlp"), the
// support's web site and mail, and About.
void ConnectHelpMenu(QObject* receiver, const HelpItems& items, const QString& helpFile,
                     const std::function<void()>& about);
// The help file's contents or search (the common dialog's help commands).
void ShowHelp(const QString& helpFile, int command);

// Each button of the list (by its number) runs its menu command.
void ForwardButtons(const std::vector<QAction*>& buttons, std::initializer_list<std::pair<int, QAction*>> commands);

// The window's caption: the title, and " - " and the file when there is one.
QString Caption(const QString& title, const QString& fileName);
// The selected object's place ("left,top") and size ("widthxheight"), pixels.
void WritePlaceCells(mx3d::MxPanel* position, mx3d::MxPanel* dimension, int left, int top, int width, int height);
// The loading bar at the percentage; the panel goes when it passes 98.
void ShowProgress(QWidget* panel, QProgressBar* bar, int percentage);

} // namespace designer::Frame
