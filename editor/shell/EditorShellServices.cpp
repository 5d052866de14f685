/*
 * Carries requests from the lower layers to the Global procedures and to the widgets of the main
 * window. The status and menu calls fetch the main window anew each time and do nothing, or answer
 * false, when there is none; InnerSize and PlaySound take it by reference through MainForm() and
 * make no such test. Entering edit mode and asking for a route to save also depend on the
 * program's variant. The one state kept here is the timer that limits how often the loading bar is
 * painted.
 */
#include "editor/shell/EditorShellServices.h"

#include "editor/shell/Global.h"
#include "editor/shell/PlayMode.h"
#include "editor/shell/frmMain.h"
#include "editor/shell/frmSaveRoute.h"

#include "runtime/PathPlayer.h"
#include "runtime/RuntimeServices.h"

#include "common/AppContext.h"
#include "controls/MxPanel.h"

#include <QAction>
#include <QCursor>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QToolBar>

namespace editor {

namespace {

// For the two popup menus this gives the action that stands for the menu as a whole, so enabling
// or renaming it acts on the entry that opens it. An unlisted value gives null, which the callers
// test for.
QAction* MenuAction(frmMain& main, common::EditorServices::Menu menu)
{
    switch (menu) {
    case common::EditorServices::Menu::mnuWin: return main.mnuWin->menuAction();
    case common::EditorServices::Menu::mnuButton: return main.mnuButton->menuAction();
    case common::EditorServices::Menu::mnuWinEditLink: return main.mnuWinEditLink;
    case common::EditorServices::Menu::mnuOptStorePath: return main.mnuOptStorePath;
    }
    return nullptr;
}

} // namespace

bool EditorShellServices::AskSaveChanges()
{
    return Global::AskSaveChanges();
}

void EditorShellServices::EnterEditMode()
{
    // The player never leaves play mode.
    if (common::App().variant().editsDocuments)
        Global::EnterEditMode();
}

void EditorShellServices::FindTextInNode(bool continueSearch)
{
    Global::FindTextInNode(continueSearch);
}

int EditorShellServices::InsertWindow(qint32 winType, const QString& file, bool primary)
{
    // Global gets a local copy of the name, so a change made to it there does not reach the
    // caller.
    QString name = file;
    return Global::InsertWindowOfKind(winType, name, primary);
}

void EditorShellServices::InsertDraggedButton(int number, int x, int y)
{
    Global::InsertDraggedButton(number, float(x), float(y));
}

void EditorShellServices::OpenDocument(const QString& file, int node, bool storeNode)
{
    // The node number is narrowed to 16 bits, so callers must stay within -32768 to 32767.
    Global::OpenDocument(file, qint16(node), storeNode);
}

void EditorShellServices::QuitApplication()
{
    Global::QuitApplication();
}

bool EditorShellServices::SaveOleWindows()
{
    return Global::SaveOleWindows();
}

bool EditorShellServices::SaveTextWindows()
{
    return Global::SaveTextWindows();
}

void EditorShellServices::SetWinPositionMode(bool on)
{
    Global::SetWinPositionMode(on);
}

void EditorShellServices::UpdateNodeStatus()
{
    if (StatusMainForm())
        Global::UpdateNodeStatus();
}

void EditorShellServices::setStatusCaption(StatusPanel panel, const QString& caption)
{
    frmMain* main = StatusMainForm();
    if (!main)
        return;
    switch (panel) {
    case StatusPanel::pnlStatusNode: main->pnlStatusNode->setCaption(caption); break;
    case StatusPanel::pnlStatusMsg: main->pnlStatusMsg->setCaption(caption); break;
    case StatusPanel::pnlStatusPosition: main->pnlStatusPosition->setCaption(caption); break;
    case StatusPanel::pnlStatusDimension: main->pnlStatusDimension->setCaption(caption); break;
    }
}

bool EditorShellServices::StatusVisible() const
{
    const frmMain* main = StatusMainForm();
    // isHidden asks about the panel's own state, so the answer can be true while the main window
    // itself is not on screen. isVisible would answer false then.
    return main && !main->pnlStatus->isHidden();
}

void EditorShellServices::setStatusVisible(bool visible)
{
    frmMain* main = StatusMainForm();
    if (!main)
        return;
    main->pnlStatus->setVisible(visible);
    // Raised so that sibling widgets overlapping the panel do not cover it.
    if (visible)
        main->pnlStatus->raise();
}

void EditorShellServices::setStatusLabel(const QString& caption)
{
    if (frmMain* main = StatusMainForm())
        main->lblStatus->setText(caption);
}

void EditorShellServices::setStatusValue(int percent)
{
    frmMain* main = StatusMainForm();
    if (!main)
        return;
    QProgressBar* bar = main->staStatus;
    const int value = qBound(0, percent, 100);
    // The bar paints itself at once each time it grows, which a read that
    // tells every node's progress turns into a hundred paints in a few
    // milliseconds. It is painted at once at most once a screen frame, and
    // at its ends; in between it takes the value and is painted with the
    // next pass of the events (or the next value a frame later).
    constexpr qint64 kFrameMs = 16;
    // The quiet way is taken only between the ends and within 16 ms of the last immediate paint.
    // If updates are already off, it is passed over, because switching them on again below would
    // undo what another caller set.
    if (value > 0 && value < 100 && m_statusPainted.isValid() && m_statusPainted.elapsed() < kFrameMs
        && bar->updatesEnabled()) {
        // With updates off, setValue cannot paint at once; switching them on again queues an
        // ordinary repaint. For example, 0 is painted at 0 ms, 5 at 4 ms is only queued, 30 at 17
        // ms is painted at once, and 100 is painted whenever it comes.
        bar->setUpdatesEnabled(false);
        bar->setValue(value);
        bar->setUpdatesEnabled(true);
        return;
    }
    bar->setValue(value);
    // Only an immediate paint restarts the clock. If queued values did so too, a fast run of them
    // could put off the next immediate paint until the end.
    m_statusPainted.start();
}

void EditorShellServices::PopupMenu(Menu menu)
{
    // The main window of the player is never shown, nor are its menus.
    frmMain* main = LoadedMainForm();
    if (!main || !main->isVisible())
        return;
    // Only the two real menus can pop up; the other values name single items and are ignored.
    if (menu == Menu::mnuWin)
        main->mnuWin->popup(QCursor::pos());
    else if (menu == Menu::mnuButton)
        main->mnuButton->popup(QCursor::pos());
}

void EditorShellServices::setMenuEnabled(Menu menu, bool enabled)
{
    frmMain* main = StatusMainForm();
    if (QAction* action = main ? MenuAction(*main, menu) : nullptr)
        action->setEnabled(enabled);
}

void EditorShellServices::setMenuCaption(Menu menu, const QString& caption)
{
    frmMain* main = StatusMainForm();
    if (QAction* action = main ? MenuAction(*main, menu) : nullptr)
        action->setText(caption);
}

bool EditorShellServices::AskSaveRoute(SaveRouteOptions& options)
{
    // frmSaveRoute belongs to the authoring program's dialogs; the player
    // records no paths.
    if (!common::App().variant().dialogsEnabled)
        return false;
    const auto& recorder = runtime::Services().pathPlayer;
    // Without a path recorder the dialog starts from an empty base path.
    return ShowSaveRouteDialog(options, recorder ? recorder->BasePath() : QString());
}

QSize EditorShellServices::InnerSize() const
{
    return MainForm().InnerSize();
}

bool EditorShellServices::SetFocus()
{
    frmMain* main = LoadedMainForm();
    if (!main || !main->isVisible())
        return false;
    main->activateWindow();
    // True says that activation was requested. The window system may still leave the focus
    // elsewhere.
    return true;
}

void EditorShellServices::setBottomBarButton1(bool enabled)
{
    frmMain* main = StatusMainForm();
    if (!main)
        return;
    const QList<QAction*> buttons = main->tlbBottomBar->actions();
    if (buttons.isEmpty())
        return;
    // The button is found by its position, so an action inserted before it in the toolbar would be
    // switched in its place.
    QAction* area = buttons.front();
    // Blocks the action's signals to the end of the method, so unchecking it here does not run the
    // handlers that a user's click would.
    const QSignalBlocker quiet(area);
    area->setChecked(false);
    area->setEnabled(enabled);
}

void EditorShellServices::PlaySound(const QString& file)
{
    MainForm().PlaySound(file);
}

} // namespace editor
