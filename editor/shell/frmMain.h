#pragma once

#include <QMainWindow>
#include <QSize>
#include <QString>
#include <memory>
#include <vector>

class QAction;
class QLabel;
class QMenu;
class QProgressBar;
class QToolBar;
class QWidget;

namespace mx3d {
class MxPanel;
} // namespace mx3d

namespace model {
class classMxWindow;
} // namespace model

namespace platform::ipc {
class LinkServer;
} // namespace platform::ipc

namespace platform::sound {
class FxSound;
} // namespace platform::sound

namespace editor {

// The authoring program's main window: the menus, the tool bars, the status
// bar with its panels, the sound preview, and the program's DDE server
// "Brevano Orvanto|BrevanoDoc", through which the slide-show and text
// programs ask it to show a changed file again. The player loads it and
// keeps it hidden: its status panels and menus still take what the runtime
// writes, and its DDE server still answers.
class frmMain : public QMainWindow
{
    Q_OBJECT

public:
    frmMain();
    ~frmMain() override;

    // ---- the status bar (twips as laid out)
    QWidget* pnlStatusBar;
    mx3d::MxPanel* pnlStatusNode;
    mx3d::MxPanel* pnlStatusWin;
    mx3d::MxPanel* pnlStatusMsg;
    QWidget* PicPuls;
    mx3d::MxPanel* pnlStatusPosition;
    mx3d::MxPanel* pnlStatusDimension;
    QToolBar* tlbBottomBar;
    // The loading panel: its label and bar (0 to 100).
    QWidget* pnlStatus;
    QLabel* lblStatus;
    QProgressBar* staStatus;

    // ---- the tool bars
    QWidget* pnlToolbar;
    QToolBar* tlbToolBar;
    QToolBar* tlbNavigationBar;

    // ---- the menus (their actions; a whole menu by its menuAction)
    QMenu* mnuFile;
    QAction* mnuFileNew;
    QAction* mnuFileOpen;
    QAction* mnuFileSave;
    QAction* mnuFileSaveAs;
    QAction* mnuFileRestore;
    QAction* mnuFileSep1;
    QAction* mnuFilePrint;
    QAction* mnuFilePlayer;
    QAction* mnuFileExit;
    QMenu* mnuEdit;
    QAction* mnuEditCut;
    QAction* mnuEditCopy;
    QAction* mnuEditPaste;
    QAction* mnuEditPastenode;
    QAction* mnuEditDeleteObject;
    QAction* mnuEditGraphEditor;
    QAction* mnuEditCallshow;
    QAction* mnuEditCalltext;
    QAction* mnuWinPosition;
    QMenu* mnuInsert;
    QAction* mnuInsertLink;
    QAction* mnuInsertTestButton;
    QAction* mnuInsertTestField;
    QMenu* mnuView;
    QAction* mnuViewButtonsbar;
    QAction* mnuViewStatusbar;
    QAction* mnuViewToolbar;
    QAction* mnuViewNodeinfo;
    QAction* mnuViewMap;
    QMenu* mnuWin;
    QAction* mnuWinOrder;
    QAction* mnuWinSize;
    QAction* mnuWinOptBorder;
    QAction* mnuWinEffects;
    QMenu* mnuWinOpt;
    QAction* mnuWinOptLockorder;
    QAction* mnuWinOptSep1;
    QAction* mnuWinOptBackgtransp;
    QAction* mnuWinOptBackgcolor;
    QMenu* mnuWinOptScrollbars;
    QAction* mnuWinOptScrollbarsType[4];
    QAction* mnuWinSep2;
    QMenu* mnuWinImageMode;
    QAction* mnuWinImageZoomMode;
    QAction* mnuWinImageButtonMode;
    QAction* mnuWinEditLink;
    QAction* mnuWinVideo;
    QAction* mnuWinZoom;
    QMenu* mnuButton;
    QAction* mnuButtonOrder;
    QAction* mnuButtonSize;
    QAction* mnuButtonEffect;
    QAction* mnuButtonBorder;
    QAction* mnuButtonObject;
    QAction* mnuButtonLink;
    QAction* mnuButtonStyle;
    QMenu* mnuOpt;
    QAction* mnuOptStorePath;
    QMenu* mnuHelp;
    QAction* mnuHelpAbout;

    // The preview player of PlaySound.
    platform::sound::FxSound* fxdPreview;

    // Shows the full menu and tool bars (a document is open) or the reduced
    // ones (File with New, Open and Exit, and "?").
    void SetFullMenu(bool full);
    // Title and release, then " - " and the document's name (not in the
    // player), and " (sola lettura)" while the document is open read-only.
    void SetCaption(const QString& docName);
    // Plays a wave or MIDI file in the current language, or stops the one
    // playing. A missing file: "Manca il file: " and the name.
    void PlaySound(const QString& fileName);
    // The inner area in twips (the stage is centred in it).
    QSize InnerSize() const;

    // The DDE server: listening unless another program of the user serves
    // the name already (the authoring program while the player runs), which
    // is no error.
    platform::ipc::LinkServer& DdeServer() const { return *m_server; }
    // The execute request of the DDE server: "ovdReloadText" shows the
    // node's visible text windows again from their files, "ovdReloadPly" the
    // background; anything else is refused (Cancel stays True).
    void LinkExecute(const QString& CmdStr, bool& Cancel);

    // Commands of the authoring program's dialogs; nothing in the player.
    void mnuButtonObject_Click();
    void mnuButtonOrder_Click();
    void mnuWinOrder_Click();
    void mnuViewNodeinfo_click();
    void mnuViewMap_click();
    void mnuHelpAbout_Click();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void MakeMenus();
    void MakeToolBars();
    void MakeStatusBar();
    void Form_Resize();
    void LinkError(int LinkErr);
    // Restores and raises the window for a partner; false while one of the
    // program's dialogs is open.
    bool LinkActivate();
    // Shows the visible text windows again from their files, except those
    // with edits not saved yet (named in pnlStatusMsg).
    void ReloadTextWindows(const std::vector<std::shared_ptr<model::classMxWindow>>& windows);

    std::unique_ptr<platform::ipc::LinkServer> m_server;
};

// The main window of the running program, loaded (hidden) on first use.
frmMain& MainForm();
// The main window when it is loaded, else null.
frmMain* LoadedMainForm();
// The main window that status and menu changes go to. A program that never
// shows it (the player, which makes it after its first node) changes it only
// once it is made: a change nobody sees does not make the window.
frmMain* StatusMainForm();

} // namespace editor
