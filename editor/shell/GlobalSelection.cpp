/*
 * Keeps the main window's menus, insert palette and status bar in step with the author's
 * selection, and also runs the text search in a node and the stage's window-position mode.
 * Selecting a window first sets a common baseline for the menus; a table keyed by window kind then
 * picks one function that changes what differs, so the baseline has to come first. Buttons and
 * text fields take a separate route that swaps the window menu for the button menu and clears the
 * other of the two in the shared editor selection. Search text, options and place live in the
 * shell's find settings and carry over between calls.
 */
#include "editor/shell/Global.h"

#include "editor/shell/ShellState.h"
#include "editor/shell/frmMain.h"
#include "editor/shell/frmToolbar.h"

#include "runtime/LinkExecutor.h"
#include "runtime/MxWinText.h"
#include "runtime/Navigator.h"
#include "runtime/RuntimeServices.h"
#include "runtime/frmBuilder.h"

#include "common/AppContext.h"
#include "common/EditorServices.h"
#include "common/Utility.h"
#include "common/UtilityDialogs.h"
#include "common/WindowKinds.h"
#include "common/frmFindText.h"
#include "controls/MxPanel.h"
#include "model/EditorSelection.h"
#include "model/LinkActions.h"
#include "model/WindowKinds.h"
#include "model/classMxButton.h"
#include "model/classMxLink.h"
#include "model/classMxNode.h"
#include "model/classMxNodeProperties.h"
#include "model/classMxTextField.h"
#include "model/classMxWinBackg.h"
#include "model/classMxWinBrowser.h"
#include "model/classMxWinDatabase.h"
#include "model/classMxWinImage.h"
#include "model/classMxWinInternet.h"
#include "model/classMxWinMovie.h"
#include "model/classMxWinOle.h"
#include "model/classMxWinText.h"
#include "model/classMxWindow.h"
#include "platform/core/Numbers.h"
#include "platform/core/ScreenMetrics.h"
#include "platform/core/UserPaths.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/Prompt.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QPointer>
#include <array>

namespace editor::Global {

using platform::ScreenMetrics;

namespace {

// Red sits in the low byte and blue in the high one, the reverse of the usual RRGGBB order:
// 0x0000FF is red and 0xFF0000 is blue.
constexpr quint32 kBlack = 0x000000;
constexpr quint32 kWhite = 0xFFFFFF;
constexpr quint32 kRed = 0x0000FF;
constexpr quint32 kBlue = 0xFF0000;
constexpr quint32 kButtonFace = 0x8000000F;

void Show(QAction* action, bool visible)
{
    action->setVisible(visible);
}

// A submenu's entry in its parent is its menuAction. Calling setVisible on the QMenu itself would
// act on the popup, not on the entry.
void Show(QMenu* menu, bool visible)
{
    menu->menuAction()->setVisible(visible);
}

void Enable(QAction* action, bool enabled)
{
    action->setEnabled(enabled);
}

void Enable(QMenu* menu, bool enabled)
{
    menu->menuAction()->setEnabled(enabled);
}

// The kind's caption in pnlStatusWin, "" for a code that names no kind.
QString KindCaption(qint32 winType)
{
    const model::WindowKindInfo* kind = model::FindWindowKind(winType);
    return kind ? model::KindText(kind->statusCaption) : QString();
}

// The kind's picture in the palette's pictures, 0 for none.
int KindPicture(qint32 winType)
{
    const model::WindowKindInfo* kind = model::FindWindowKind(winType);
    return kind ? kind->palettePicture : 0;
}

// The links are set on the shared link executor and stay there after the caption is written;
// nothing here puts the earlier ones back.
void ShowLinkDescr(const model::MxLinks& links)
{
    runtime::LinkExecutor& linker = *runtime::Services().linker;
    linker.setLinks(links);
    MainForm().pnlStatusMsg->setCaption(linker.LinkDescr());
}

// The status bar's place and size cells: the selected object's, in pixels
// ("47,47" and "67x33"), or empty with nothing selected.
template<typename Object>
void ShowPlace(frmMain& main, const Object* object)
{
    if (!object) {
        main.pnlStatusPosition->setCaption(QString());
        main.pnlStatusDimension->setCaption(QString());
        return;
    }
    // Objects keep their place and size in twips. At 15 twips to the pixel a Left of 705 shows as
    // 47 and a Width of 1005 as 67.
    const int x = ScreenMetrics::TwipsPerPixelX();
    const int y = ScreenMetrics::TwipsPerPixelY();
    main.pnlStatusPosition->setCaption(QString::number(object->Left() / x) + QLatin1Char(',')
                                       + QString::number(object->top() / y));
    main.pnlStatusDimension->setCaption(QString::number(object->Width() / x) + QLatin1Char('x')
                                        + QString::number(object->Height() / y));
}

// Exactly one of the four items matches a value from 0 to 3. Any other value, such as the -1 that
// SelectWindow passes, matches none and so clears all the marks.
void CheckScrollBars(frmMain& main, qint32 value)
{
    for (int i = 0; i < 4; ++i)
        main.mnuWinOptScrollbarsType[i]->setChecked(i == value);
}

} // namespace

// ---- finding a text ----------------------------------------------------------------

void FindTextInNode(bool findNext)
{
    FindSettings& find = Shell().find;
    // Find-next without a remembered text turns into a new search with the dialog. The inner call
    // passes false, so it cannot come back through here.
    if (findNext && find.Text.isEmpty()) {
        FindTextInNode(false);
        return;
    }
    if (!findNext) {
        // The place is reset before the dialog opens. Cancelling therefore keeps the old text and
        // options, but the next find-next starts again from the first viewer.
        find.LastViewer = 0;
        // The modal loop can destroy the form, and the QPointer then reads null. In that case
        // there is nothing left to read or delete.
        QPointer<common::frmFindText> form = new common::frmFindText;
        if (!find.Text.trimmed().isEmpty())
            form->TextWhat->addItem(find.Text);
        platform::RunModal(form);
        if (!form)
            return;
        if (!common::Utility::DialogOk(form)) {
            delete form;
            return;
        }
        // The answers are copied into the shell's settings before the form goes, because a later
        // find-next reads them from there without showing the dialog.
        find.Text = form->FindWhat();
        find.Forward = form->Forward();
        find.MatchCase = form->CaseSensitive();
        delete form;
    }
    runtime::frmBuilder* stage = runtime::LoadedBuilder();
    if (stage) {
        const int count = stage->mxwText.UBound() + 1;
        // The search resumes at the viewer that held the last hit. With LastViewer at 2, viewers 0
        // and 1 are skipped; the -1 left by a failed search is raised to 0.
        for (int i = qMax(0, int(find.LastViewer)); i < count; ++i) {
            runtime::MxWinText* viewer = stage->mxwText.Item(i);
            if (!viewer || !viewer->isVisible())
                continue;
            // The third argument is false just for the viewer the search resumes in and true for
            // those after it. After a failed search LastViewer is -1, so it is true for viewer 0
            // as well.
            if (viewer->SearchText(find.Text, findNext, i != find.LastViewer, find.Forward, find.MatchCase)) {
                find.LastViewer = qint16(i);
                return;
            }
        }
    }
    platform::MsgBox(QStringLiteral("Ricerca nel nodo completata. L'elemento ricercato non è stato trovato."),
                     platform::MsgIcon::Information);
    // Also reached when no stage is loaded. The text stays remembered, so another find-next runs
    // through the viewers from the start.
    find.LastViewer = -1;
}

namespace {

// The insert palette's buttons at the positions, when the palette is loaded.
void EnablePalette(std::initializer_list<int> positions, bool enabled)
{
    if (frmToolbar* palette = LoadedToolbar()) {
        for (int position : positions)
            palette->Button(position)->setEnabled(enabled);
    }
}

void LockOrder(frmMain& main, const model::classMxWindow& window)
{
    main.mnuWinOptLockorder->setChecked(window.OptLock());
}

// The menus a selected window of each kind shows and enables, over what
// every window's selection sets.
void BackgMenus(frmMain& main, const model::classMxWindow&)
{
    // SelectWindow has just turned these three positions off. Position 16 goes with mnuInsertLink:
    // the functions for the kinds enable both or neither, so change them together.
    EnablePalette({12, 13, 16}, true);
    for (QAction* action : {main.mnuInsertLink, main.mnuInsertTestButton, main.mnuInsertTestField,
                            main.mnuEditGraphEditor, main.mnuEditCallshow})
        Enable(action, true);
    // SelectWindow switches each of these back on at the next selected window, so the changes need
    // no undoing here.
    Enable(main.mnuWinSize, false);
    Enable(main.mnuWinOptBorder, false);
    Show(main.mnuWinOpt, false);
    Show(main.mnuWinOptScrollbars, false);
    Show(main.mnuWinSep2, false);
}

// Apart from the lock mark a browser window keeps the baseline, so its scroll-bar items stay
// visible with none of them checked.
void BrowserMenus(frmMain& main, const model::classMxWindow& window)
{
    LockOrder(main, window);
}

void DatabaseMenus(frmMain& main, const model::classMxWindow& window)
{
    EnablePalette({16}, true);
    Enable(main.mnuInsertLink, true);
    Enable(main.mnuWinOptBorder, false);
    LockOrder(main, window);
    Show(main.mnuWinOptScrollbars, false);
    Show(main.mnuWinOptSep1, false);
    Show(main.mnuWinEditLink, true);
}

void ImageMenus(frmMain& main, const model::classMxWindow& window)
{
    EnablePalette({16}, true);
    Enable(main.mnuInsertLink, true);
    Enable(main.mnuEditGraphEditor, true);
    LockOrder(main, window);
    // An image leaves scroll-bar types 0 and 3 to choose from. The check mark still follows the
    // window's value, so a stored 1 would show as a greyed, checked item.
    Enable(main.mnuWinOptScrollbarsType[1], false);
    Enable(main.mnuWinOptScrollbarsType[2], false);
    CheckScrollBars(main, window.ScrollBars());
    Show(main.mnuWinImageMode, true);
    Show(main.mnuWinOptBackgcolor, true);
    // Mode 1 is the button mode and any other value counts as zoom. Both items are set each time,
    // because the baseline does not clear their marks; the zoom menu does start hidden and appears
    // just in zoom mode.
    if (window.ImageMode() == 1) {
        main.mnuWinImageButtonMode->setChecked(true);
        main.mnuWinImageZoomMode->setChecked(false);
        Show(main.mnuWinOptSep1, false);
    } else {
        main.mnuWinImageZoomMode->setChecked(true);
        main.mnuWinImageButtonMode->setChecked(false);
        Show(main.mnuWinZoom, true);
    }
}

void InternetMenus(frmMain& main, const model::classMxWindow& window)
{
    Show(main.mnuWinOptSep1, false);
    Show(main.mnuWinOptScrollbars, false);
    Show(main.mnuWinSep2, false);
    LockOrder(main, window);
}

void MovieMenus(frmMain& main, const model::classMxWindow& window)
{
    Show(main.mnuWinOptSep1, false);
    Show(main.mnuWinVideo, true);
    LockOrder(main, window);
    Show(main.mnuWinOptScrollbars, false);
}

void OleMenus(frmMain& main, const model::classMxWindow& window)
{
    Show(main.mnuWinOptBackgtransp, true);
    // The baseline hides this item and clears its mark, so showing it must go together with
    // setting the mark from the window.
    main.mnuWinOptBackgtransp->setChecked(window.TranspBackg());
    LockOrder(main, window);
    CheckScrollBars(main, window.ScrollBars());
    Show(main.mnuWinSep2, false);
    Show(main.mnuWinOptBackgcolor, true);
}

void TextMenus(frmMain& main, const model::classMxWindow& window)
{
    EnablePalette({16}, true);
    Enable(main.mnuInsertLink, true);
    Enable(main.mnuEditCalltext, true);
    Show(main.mnuWinOptBackgtransp, true);
    main.mnuWinOptBackgtransp->setChecked(window.TranspBackg());
    LockOrder(main, window);
    CheckScrollBars(main, window.ScrollBars());
    Show(main.mnuWinEditLink, true);
    Show(main.mnuWinOptBackgcolor, true);
}

// One row ties a window kind's code to its menu function. The functions run after SelectWindow's
// baseline and may rely on it.
struct KindMenus
{
    common::WinTypeCode code;
    void (*menus)(frmMain& main, const model::classMxWindow& window);
};

// SelectWindow finds the row by code, which replaces a switch over the kinds; the assertion below
// checks the rows when the program is built.
constexpr KindMenus kKindMenus[] = {
    {common::kWinTypeBackg, &BackgMenus},       {common::kWinTypeBrowser, &BrowserMenus},
    {common::kWinTypeDatabase, &DatabaseMenus}, {common::kWinTypeImage, &ImageMenus},
    {common::kWinTypeInternet, &InternetMenus}, {common::kWinTypeMovie, &MovieMenus},
    {common::kWinTypeOle, &OleMenus},           {common::kWinTypeText, &TextMenus},
};
static_assert(model::OneRowPerKind(kKindMenus), "a selected window's menus for each kind, by code");

} // namespace

// ---- selection -----------------------------------------------------------------------

void SelectWindow(const std::shared_ptr<model::classMxWindow>& window)
{
    // Comes before the main form is looked up, so the old selection's handles disappear even when
    // there is no form or no window.
    common::ControlMove().ShowHandles(false);
    frmMain* shown = StatusMainForm();
    if (!shown)
        return;
    frmMain& main = *shown;
    Show(main.mnuButton, false);
    Show(main.mnuWin, true);
    EnablePalette({12, 13, 16}, false);
    Enable(main.mnuEditCopy, true);
    Enable(main.mnuEditCut, true);
    Enable(main.mnuEditDeleteObject, true);
    for (QAction* action : {main.mnuEditGraphEditor, main.mnuEditCallshow, main.mnuEditCalltext, main.mnuInsertLink,
                            main.mnuInsertTestButton, main.mnuInsertTestField})
        Enable(action, false);

    ShowPlace(main, window.get());
    // With no window the three edit commands enabled above are taken back. The window menu stays
    // visible but greyed, and the baseline further down is not applied.
    if (!window) {
        main.pnlStatusWin->setPicture(QPixmap());
        main.pnlStatusWin->setCaption(QString());
        main.pnlStatusMsg->setCaption(QString());
        Enable(main.mnuEditCopy, false);
        Enable(main.mnuEditCut, false);
        Enable(main.mnuEditDeleteObject, false);
        Enable(main.mnuWin, false);
        Enable(main.mnuButton, false);
        return;
    }

    // From here on follows the baseline for a real window. What one kind's function hides or
    // disables has to be restored here, or it would leak into the next selection: after an image,
    // scroll-bar types 1 and 2 would stay greyed for a text window.
    Enable(main.mnuWin, true);
    Enable(main.mnuWinOptBorder, true);
    Enable(main.mnuWinSize, true);
    Show(main.mnuWinOpt, true);
    Show(main.mnuWinOptSep1, true);
    Show(main.mnuWinSep2, true);
    Show(main.mnuWinOptScrollbars, true);
    Enable(main.mnuWinOptScrollbarsType[1], true);
    Enable(main.mnuWinOptScrollbarsType[2], true);
    CheckScrollBars(main, -1);
    Show(main.mnuWinOptBackgtransp, false);
    main.mnuWinOptBackgtransp->setChecked(false);
    for (QAction* action : {main.mnuWinOptBackgcolor, main.mnuWinEditLink, main.mnuWinVideo, main.mnuWinZoom})
        Show(action, false);
    Show(main.mnuWinImageMode, false);

    // A kind without a row keeps the plain baseline, and the status bar's picture, caption and
    // file are not written.
    const KindMenus* kind = model::RowOfKind(kKindMenus, window->WinType());
    if (!kind)
        return;
    kind->menus(main, *window);
    main.pnlStatusWin->setPicture(frmToolbar::Picture(KindPicture(window->WinType())));
    main.pnlStatusWin->setCaption(KindCaption(window->WinType()));
    // A window that is not primary has its caption in red.
    main.pnlStatusWin->setForeColor(window->Primary() ? kBlack : kRed);
    ShowWindowFile(window);
}

void ShowWindowFile(const std::shared_ptr<model::classMxWindow>& window)
{
    // Checks form and window for itself, since it can also be called without going through
    // SelectWindow.
    frmMain* main = StatusMainForm();
    if (!main || !window)
        return;
    // A page's address shows as it is; the background's slide, named whole
    // or by its bare name, and any other window's file as the system writes
    // its path.
    const QString file = window->FileName();
    if (window->WinType() == model::classMxWinBrowser::kWinType)
        main->pnlStatusMsg->setCaption(file);
    else if (window->WinType() == model::classMxWinBackg::kWinType)
        main->pnlStatusMsg->setCaption(platform::ShownPath(file));
    else
        main->pnlStatusMsg->setCaption(platform::ShownPath(common::Utility::NormalizePath(file)));
}

void SelectObject(const std::shared_ptr<model::ModelObject>& object)
{
    // The object's real type is found by casting, field first and then button. A null object fails
    // both casts and ends in the error report at the bottom.
    frmMain& main = MainForm();
    Show(main.mnuWin, false);
    Show(main.mnuButton, true);
    Enable(main.mnuButton, true);
    model::EditorSelection& selection = model::Selection();
    if (const auto field = std::dynamic_pointer_cast<model::classMxTextField>(object)) {
        ShowPlace(main, field.get());
        Enable(main.mnuButtonOrder, false);
        Show(main.mnuButtonEffect, false);
        Show(main.mnuButtonLink, false);
        Show(main.mnuButtonBorder, true);
        Show(main.mnuButtonObject, true);
        // A field has at most one link, while ShowLinkDescr takes a collection. Without a link it
        // receives an empty collection, not a null one.
        auto links = std::make_shared<model::MxLinkCollection>();
        if (field->Link())
            links->push_back(field->Link());
        ShowLinkDescr(links);
        // A button and a field are not selected together, so each branch clears the other one.
        // Setting the object's own entry is left to the caller.
        selection.SelectedButton.reset();
        return;
    }
    if (const auto button = std::dynamic_pointer_cast<model::classMxButton>(object)) {
        ShowPlace(main, button.get());
        const model::MxLinks& links = button->Lnk();
        // The collection itself may be null, so this test has to precede each use of front().
        const bool hasLinks = links && !links->empty();
        // Must be tested before the plain hasLinks case. Only the first link counts: a button
        // whose first link is the correction key lands here whatever its second link does.
        if (button->CheckButton()
            || (hasLinks && links->front() && links->front()->Action() == model::ActCorrectionKey)) {
            Enable(main.mnuButtonOrder, true);
            Show(main.mnuButtonEffect, true);
            Show(main.mnuButtonObject, true);
            Show(main.mnuButtonBorder, false);
            Show(main.mnuButtonLink, false);
        } else if (hasLinks) {
            Enable(main.mnuButtonOrder, true);
            Show(main.mnuButtonEffect, true);
            Show(main.mnuButtonLink, true);
            Show(main.mnuButtonBorder, false);
            Show(main.mnuButtonObject, false);
        } else {
            // A button without links offers what a linked button offers.
            Enable(main.mnuButtonOrder, true);
            Show(main.mnuButtonEffect, true);
            Show(main.mnuButtonLink, true);
            Show(main.mnuButtonBorder, false);
            Show(main.mnuButtonObject, false);
        }
        selection.SelectedTextField.reset();
        // A button without links has nothing to describe.
        if (hasLinks)
            ShowLinkDescr(links);
        else
            main.pnlStatusMsg->setCaption(QString());
        return;
    }
    common::Utility::ReportError(QStringLiteral("Global.SelectObject: Oggetto non valido"), false);
}

void SetWinPositionMode(bool on)
{
    common::AppContext& app = common::App();
    // Menus and tool bars call this with false on each use. Without the early return those calls
    // would drop the selected button or field every time.
    if (app.WinPositionMode() == on)
        return;
    if (frmToolbar* palette = LoadedToolbar(); palette && MainForm().mnuViewButtonsbar->isChecked())
        palette->ShowPositionMode(on);
    runtime::frmBuilder& stage = runtime::Builder();
    // Disabling the container also disables the widgets inside it, so the stage's contents take no
    // mouse or keyboard input while the mode is on.
    stage.picContainer->setEnabled(!on);
    common::ControlMoveGrid& mover = common::ControlMove();
    mover.ShowHandles(false);
    // The mover lets go of its control before the selection is cleared, so it does not hold on to
    // an object that is no longer selected.
    mover.setControl(nullptr);
    model::Selection().SelectedButton.reset();
    model::Selection().SelectedTextField.reset();
    if (on)
        stage.setCursor(runtime::frmBuilder::PointerOf(stage.Cur_MoveWin));
    else
        stage.unsetCursor();
    // QAction::setChecked emits toggled but not triggered, so updating the mark does not run the
    // menu command that calls this function.
    MainForm().mnuWinPosition->setChecked(on);
    app.setWinPositionMode(on);
}

void UpdateNodeStatus()
{
    frmMain& main = MainForm();
    const qint16 number = runtime::Services().navigator->CurrNode();
    main.pnlStatusNode->setCaption(QString::number(number));
    // In play mode just the number changes; the cell keeps the colours it had.
    if (common::App().PlayMode())
        return;
    const auto node = runtime::CurrentNode();
    if (!node)
        return;
    // A password wins over a section: a node with both shows red, not blue.
    if (!node->Prop()->Password().isEmpty()) {
        main.pnlStatusNode->setBackColor(kRed);
        main.pnlStatusNode->setForeColor(kWhite);
    } else if (node->Prop()->Section()) {
        main.pnlStatusNode->setBackColor(kBlue);
        main.pnlStatusNode->setForeColor(kWhite);
    } else {
        main.pnlStatusNode->setBackColor(kButtonFace);
        main.pnlStatusNode->setForeColor(kBlack);
    }
}

void CenterBuilder(bool showLower)
{
    runtime::frmBuilder* stage = runtime::LoadedBuilder();
    if (!stage)
        return;
    // Works in twips throughout and converts back to pixels for the move. With an inner height of
    // 12000 and a stage of 480 pixels at 15 twips, height is 7200 and half is 2400, so the top
    // lands at pixel 160.
    const int inner = MainForm().InnerSize().height();
    const int height = stage->height() * ScreenMetrics::kTwipsPerPixel;
    const int half = int(platform::RoundHalfEven((inner - height) / 2.0));
    // Twice the half margin brings the stage's lower edge to the window's: in the example above
    // 4800 + 7200 = 12000. For a stage taller than the window half is negative; centring then
    // stops at 0 to keep the top in view, while showLower lets the top run out above.
    const int top = showLower ? 2 * half : qMax(half, 0);
    stage->move(stage->x(), ScreenMetrics::TwipsToPixels(top));
}

} // namespace editor::Global
