#pragma once

#include "designer/DesignerWindow.h"

#include <QString>
#include <memory>
#include <vector>

class QAction;
class QMenu;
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
class frmMain : public designer::DesignerWindow
{
    Q_OBJECT

public:
    frmMain();
    ~frmMain() override;

    // ---- menus beyond the designers' common ones
    QAction* mnuFileNewSlide;
    QAction* mnuFileNewPresent;
    QAction* mnuFileSep1;
    QAction* mnuFilePlay;
    QAction* mnuFileOrvanto;
    QAction* mnuFileReturnToSHW;
    QAction* mnuEditTofront;
    QAction* mnuEditToback;
    QAction* mnuEditChangeImage;
    QAction* mnuEditChangeImageSep;
    QAction* mnuInsertImage;
    QAction* mnuInsertRotattext;
    QAction* mnuInsertMovingtext;
    QAction* mnuInsertAnimation;
    QAction* mnuInsertVideo;
    QAction* mnuOptionsDragDrop;
    QAction* mnuOptionsSlideinfo;
    QAction* mnuOptionsBrowser;
    QAction* mnuObjectsOrder;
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

    // ---- bars
    mx3d::MxPanel* mxpSlideBar;
    mx3d::MxPanel* mxpPresentBar;
    QToolBar* tlbSlideBar;
    QToolBar* tlbPresentBar;
    // The slide bar's buttons 1 to 23 (index 0 unused; separators null), and
    // the presentation bar's 1 to 16.
    std::vector<QAction*> SlideButtons;
    std::vector<QAction*> PresentButtons;
    // The client link to the authoring program.
    platform::ipc::LinkClient* lblDDE;

    // The hidden video control that makes a video's still picture, made at first use.
    platform::fx::FxVideo* VideoBuffer();
    // A stage that is never shown, on which dialogs draw their previews.
    runtime::MxSlide* PreviewStage();

    frmBuilder* Builder() const { return m_builder; }
    // The editing surface is shown.
    bool BuilderActive() const;

    // 0 no document, 1 slide, 2 presentation.
    void SetMenu(int kind);
    // Shows the slide tool bar (and hides the presentation's), or the other way.
    void ShowSlideBars(bool slide);
    void ShowStatusBar(bool show);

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
    void Exit() override;

protected:
    void MakeBars(QVBoxLayout* column) override;
    void AddMenuItems(MenuPlace place, QMenu* menu) override;
    void PlaceLoadingPanel() override;
    bool DocumentBusy() const override;
    // With the hourglass, its errors told.
    void RunCommand(const std::function<void()>& command) override;

    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void AddMenus();
    void Connect();
    // Fits the document shown to the work area's present size.
    void FitToArea();

    frmBuilder* m_builder = nullptr;
    platform::fx::FxVideo* m_videoBuffer = nullptr;
    runtime::MxSlide* m_previewStage = nullptr;
    std::unique_ptr<platform::ipc::LinkServer> m_server;
    bool m_fitQueued = false;
};

} // namespace show
