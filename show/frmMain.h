#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <array>
#include <memory>
#include <vector>

class QAction;
class QFrame;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QProgressBar;
class QToolBar;

namespace mx3d {
class MxPanel;
} // namespace mx3d

namespace runtime {
class MxSlide;
} // namespace runtime

namespace platform::fx {
class FxVideo;
} // namespace platform::fx

namespace platform::ipc {
class LinkClient;
class LinkExecuteRequest;
class LinkServer;
} // namespace platform::ipc

namespace show {

class frmBuilder;

// The main window: an MDI frame holding the editing surface frmBuilder and
// the presentation window as borderless children, with the menus, the slide
// and presentation tool bars, the status cells and the loading panel. It
// serves the authoring program's requests ("Brevano Show|BrevanoShow") and
// sends the slide back to it through lblDDE.
class frmMain : public QMainWindow
{
    Q_OBJECT

public:
    frmMain();
    ~frmMain() override;

    // ---- menus
    QMenu* mnuFile;
    QMenu* mnuFileNew;
    QAction* mnuFileNewSlide;
    QAction* mnuFileNewPresent;
    QAction* mnuFileOpen;
    QAction* mnuFileSave;
    QAction* mnuFileSaveAs;
    QAction* mnuFileRestore;
    QAction* mnuFileSep1;
    QAction* mnuFilePlay;
    QAction* mnuFileOrvanto;
    QAction* mnuFileReturnToSHW;
    QAction* mnuFileExit;
    QMenu* mnuEdit;
    QAction* mnuEditUndo;
    QAction* mnuEditCut;
    QAction* mnuEditCopy;
    QAction* mnuEditPaste;
    QAction* mnuEditDelete;
    QAction* mnuEditTofront;
    QAction* mnuEditToback;
    QAction* mnuEditChangeImage;
    QAction* mnuEditChangeImageSep;
    QAction* mnuEditGraphEditor;
    QMenu* mnuInsert;
    QAction* mnuInsertBackg;
    QAction* mnuInsertImage;
    QAction* mnuInsertText;
    QAction* mnuInsertRotattext;
    QAction* mnuInsertMovingtext;
    QMenu* mnuInsertShape;
    QMenu* mnuInsertTriangle;
    // The sixteen shape entries by shape number.
    std::array<QAction*, 16> mnuInsertShapes{};
    QAction* mnuInsertLine;
    QAction* mnuInsertAnimation;
    QAction* mnuInsertVideo;
    QMenu* mnuOptions;
    QAction* mnuOptionsPreferencies;
    QAction* mnuOptionsDragDrop;
    QAction* mnuOptionsToolbar;
    QAction* mnuOptionsStatusbar;
    QAction* mnuOptionsSlideinfo;
    QAction* mnuOptionsCountry;
    QAction* mnuOptionsBrowser;
    QMenu* mnuObjects;
    QAction* mnuObjectsOrder;
    QAction* mnuObjectsSize;
    QAction* mnuObjectsBorder;
    QAction* mnuObjectsEffect;
    QAction* mnuObjectsSound;
    QAction* mnuObjectsDragDrop;
    QAction* mnuObjectsBackg;
    QAction* mnuObjectsImage;
    QAction* mnuObjectsText;
    QAction* mnuObjectsShape;
    QAction* mnuObjectsLine;
    QAction* mnuObjectsAnimation;
    QAction* mnuObjectsVideo;
    QAction* mnuObjectsTesteffect;
    QMenu* mnuSHWOption;
    QAction* mnuSHWToolBar;
    QAction* mnuSHWPreview;
    QAction* mnuSHWPresNoeffect;
    QAction* mnuSHWLanguage;
    QAction* mnuSHWModifySlide;
    QMenu* mnuSHWPres;
    QAction* mnuSHWPresAdd;
    QAction* mnuSHWPresRemove;
    QAction* mnuSHWPresMoveBefore;
    QAction* mnuSHWPresMoveAfter;
    QAction* mnuSHWPresMoveToStart;
    QAction* mnuSHWPresMoveToEnd;
    QAction* mnuSHWPreferences;
    QMenu* mnuHelp;
    QAction* mnuHelpContents;
    QAction* mnuHelpSearch;
    QAction* mnuHelpWeb;
    QAction* mnuHelpMailTo;
    QAction* mnuHelpAbout;

    // ---- bars
    QWidget* pnlToolBar;
    mx3d::MxPanel* mxpSlideBar;
    mx3d::MxPanel* mxpPresentBar;
    QToolBar* tlbSlideBar;
    QToolBar* tlbPresentBar;
    QToolBar* tlbBottomBar;
    QFrame* LinBar;
    // The slide bar's buttons 1 to 23 (index 0 unused; separators null), and
    // the presentation bar's 1 to 16.
    std::vector<QAction*> SlideButtons;
    std::vector<QAction*> PresentButtons;
    // "Spostamento area" and "Help" of the bottom bar.
    QAction* tlbShiftArea;
    QAction* tlbHelp;
    QWidget* pnlStatusBar;
    mx3d::MxPanel* pnlStatusOrder;
    mx3d::MxPanel* pnlStatusObject;
    mx3d::MxPanel* pnlStatusMsg;
    mx3d::MxPanel* pnlStatusPosition;
    mx3d::MxPanel* pnlStatusDimension;
    QWidget* pnlStatus;
    QLabel* lblStatus;
    QProgressBar* staStatus;
    QWidget* PicPuls;
    // The client link to the authoring program.
    platform::ipc::LinkClient* lblDDE;
    QMdiArea* mdiArea;

    // The hidden video control that makes a video's still picture, made at first use.
    platform::fx::FxVideo* VideoBuffer();
    // A stage that is never shown, on which dialogs draw their previews.
    runtime::MxSlide* PreviewStage();

    frmBuilder* Builder() const { return m_builder; }
    QMdiSubWindow* BuilderWindow() const { return m_builderWindow; }
    // The editing surface is shown.
    bool BuilderActive() const;
    void ShowBuilder(bool show);

    // 0 no document, 1 slide, 2 presentation.
    void SetMenu(int kind);
    // "Brevano Show 3.0", and " - " with the file.
    void SetCaption(const QString& fileName);
    void UpdateRestoreMenu();
    // Shows the slide tool bar (and hides the presentation's), or the other way.
    void ShowSlideBars(bool slide);
    void ShowStatusBar(bool show);

    // The status cells of the selected object's place and size, pixels.
    void SetPlaceCells(int left, int top, int width, int height);
    void ClearPlaceCells();
    void LoadingProgress(int percentage);
    // The "&Proprietà" menu at the pointer.
    void PopupObjectMenu();
    // The property command of an object of that kind.
    void ObjectProperties(int kind);

    void SetTextProp();
    void SetShapeProp();
    void SetImageProp();
    void SetBackgProp();
    void SetAnimationProp();
    void SetVideoProp();

    // The server's handlers.
    void Form_LinkExecute(platform::ipc::LinkExecuteRequest& request);
    bool Form_LinkActivate();
    void Form_LinkError();
    // Starts serving the program's link; false when another program serves it.
    bool StartServer();
    // "&Ritorna ad Brevano Orvanto".
    void mnuFileOrvanto_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void MakeMenus();
    void MakeBars();
    void MakeStatusBar();
    void Connect();
    QAction* Item(QMenu* menu, const char* name, const QString& caption, const QKeySequence& key = {});
    void ToggleBar(QAction* item, QWidget* bar);
    void About();
    void Exit();
    // The shape picker under the tool bar's shape button; a chosen shape is
    // inserted into the slide.
    void ShowShapeMenu();
    // Runs an object command with the hourglass, its errors told.
    template<typename Command>
    void Run(Command command);

    frmBuilder* m_builder;
    platform::fx::FxVideo* m_videoBuffer = nullptr;
    runtime::MxSlide* m_previewStage = nullptr;
    QWidget* m_shapeMenu = nullptr;
    QMdiSubWindow* m_builderWindow;
    std::unique_ptr<platform::ipc::LinkServer> m_server;
    bool m_closing = false;
};

} // namespace show
