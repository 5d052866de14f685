#pragma once

#include <QAction>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>
#include <utility>

class QEvent;
class QMenu;

namespace platform {
class CommonDialog;
} // namespace platform

namespace editor {

class frmMain;

// The authoring program's commands on its main window: every menu item and
// tool-bar button is connected here to its command, the eight top menus
// prepare themselves when opened, the window's close box asks as Exit does,
// and its activation shows the tool panel and the status bar as their View
// items say. The player's hidden main window has none of this.
//
// (Kept apart from frmMain, whose file the player's hidden main window
// shares.)
class MainMenus : public QObject
{
    Q_OBJECT

public:
    explicit MainMenus(frmMain& main);
    ~MainMenus() override;

    frmMain& Main() const { return m_main; }
    // The common dialog of the main window (help).
    platform::CommonDialog& dlgCommon() const { return *m_dlgCommon; }

    // A menu item or tool-bar button of the main window by its name
    // ("mnuEditDeleteSound", "tlbToolBar(14)"); null when there is none.
    QAction* Action(const QString& name) const;
    // The same item for wiring a command to it: a name the window does not
    // have is a fault of the program, so the start stops with that name.
    QAction& Wired(const char* name) const;

    // Run when a top menu opens: the stage's note goes, the position mode
    // ends, Restore follows the backup preference.
    void PrepareMenus();

    // The commands that live in the main window.
    void Exit();
    void DeleteSound();
    void GraphEditor();
    void DocumentSettings();
    void NodeSettings();
    void ToggleView(QAction* item);
    void Favourites();
    void Language();
    void JumpToNode();
    void StorePath();
    void EditPath();
    void Notepad();
    void Help(int command);
    void OpenWebSite();
    void MailSupport();
    void About();
    // A tool-bar button of tlbToolBar (1 to 14) or tlbNavigationBar (1 to 8).
    void ToolBarClick(int position);
    void NavigationBarClick(int position);

    // The insert palette and the favourites window go while the document
    // plays, and come back as their View items say.
    void HideToolWindows();
    void ShowToolWindows();

    // The closing of the main window: True when it may close. With the stage
    // shown it asks as Exit does and then ends the program.
    bool CloseRequest();

    // The addresses of the product's web page and of its support.
    static QString WebAddress();
    static QString SupportAddress();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Connect(const char* name, void (MainMenus::*command)());
    template<typename Command>
    void Connect(const char* name, Command&& command)
    {
        connect(&Wired(name), &QAction::triggered, this, std::forward<Command>(command));
    }
    void Activated();
    // The items by name, the first of each name in the window's order; made
    // again when a name is not found there or an item went or was renamed.
    QAction* Indexed(const QString& name) const;

    frmMain& m_main;
    mutable QHash<QString, QPointer<QAction>> m_byName;
    std::unique_ptr<platform::CommonDialog> m_dlgCommon;
};

} // namespace editor
