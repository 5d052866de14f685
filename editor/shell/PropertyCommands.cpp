/*
 * Carries a menu click on the selected window, button or text field through to the model and the
 * stage. WirePropertyCommands ties the menu items to the free functions, which keep no state of
 * their own: they read the shared selection, show a dialog or flip a menu check, and stop early
 * when the selection is missing or nothing was changed. Otherwise the result goes into the model
 * object first, the viewer is updated where the command calls for it, and the document is marked
 * modified. Order, link and object dialogs work on copied lists or links, while border, effect,
 * style and video dialogs are run by the model object itself, which then tells whether it was
 * modified.
 */
#include "editor/shell/PropertyCommands.h"

#include "editor/shell/AuthoringShell.h"
#include "editor/shell/EditorDialogOpener.h"
#include "editor/shell/Global.h"
#include "editor/shell/MainMenus.h"
#include "editor/shell/NodeObjectViews.h"
#include "editor/shell/classSize.h"
#include "editor/shell/frmMain.h"

#include "runtime/CorrectionKeyDialog.h"
#include "runtime/LinkExecutor.h"
#include "runtime/MxSlide.h"
#include "runtime/MxWinImage.h"
#include "runtime/MxWinMovie.h"
#include "runtime/RuntimeServices.h"
#include "runtime/Visual.h"
#include "runtime/WindowViewer.h"

#include "common/AppContext.h"
#include "common/EditorServices.h"
#include "common/Utility.h"
#include "common/UtilityDialogs.h"
#include "common/classCountry.h"
#include "model/EditorSelection.h"
#include "model/LinkActions.h"
#include "model/WindowKinds.h"
#include "model/classFxBorder.h"
#include "model/classFxEffect.h"
#include "model/classMxButton.h"
#include "model/classMxEffect.h"
#include "model/classMxLink.h"
#include "model/classMxNode.h"
#include "model/classMxTextField.h"
#include "model/classMxWinBackg.h"
#include "model/classMxWindow.h"
#include "model/classOvdDocument.h"
#include "model/classZoom.h"
#include "platform/ui/CommonDialog.h"
#include "platform/ui/Events.h"
#include "platform/ui/Prompt.h"

#include <QAction>
#include <QPointer>
#include <QStringList>
#include <QWidget>

namespace editor::PropertyCommands {

namespace {

// The ActionMode value with which WinScrollBars refuses entry 3 while the zoom mode is 0 or 1.
constexpr qint32 kMoveAction = 2;

// May be null, so callers test it. The returned pointer shares ownership: the window stays alive
// for the whole command even if the selection changes while a dialog is open.
std::shared_ptr<model::classMxWindow> SelectedWindow()
{
    return model::Selection().SelectedWindow;
}

bool PlayMode()
{
    return common::App().PlayMode();
}

// Called after the model has taken the change, so the early returns of a command leave the flag as
// it was. Without a document it does nothing.
void SetModified()
{
    if (const auto document = runtime::Document())
        document->setModified(true);
}

bool HasExtension(const QString& file, const QStringList& extensions)
{
    // The whole extension is compared without regard to case: "WMF" matches "wmf", "wm" does not.
    const QString extension = common::Utility::GetExtension(file);
    for (const QString& candidate : extensions)
        if (extension.compare(candidate, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// A new collection of the same objects: what a dialog reorders or replaces
// is the caller's only when it is taken back.
template<typename Collection>
Collection CopyOf(const Collection& collection)
{
    using Items = typename Collection::element_type;
    // A null collection becomes an empty one, so a dialog gets a list it can fill. The elements
    // are shared, hence a change made inside an element shows in the original too.
    return std::make_shared<Items>(collection ? *collection : Items());
}

// Makes the four entries act as one choice: value 2 checks entry 2 and clears 0, 1 and 3.
// setChecked does not emit triggered, so no command runs from here.
void CheckScrollBarEntry(int value)
{
    frmMain& main = MainForm();
    for (int i = 0; i < 4; ++i)
        main.mnuWinOptScrollbarsType[i]->setChecked(i == value);
}

// The two mode entries exclude each other; a mode other than 0 or 1 clears both.
void CheckImageMode(qint32 mode)
{
    frmMain& main = MainForm();
    main.mnuWinImageZoomMode->setChecked(mode == 0);
    main.mnuWinImageButtonMode->setChecked(mode == 1);
}

// Shows the image window again in its new mode.
void ShowInMode(const std::shared_ptr<model::classMxWindow>& window)
{
    // A QPointer turns null if the widget is destroyed, so the test below is meaningful also for a
    // viewer that has gone. The hide is processed by the event loop before the window is shown in
    // its new mode.
    QPointer<QWidget> viewer = window->Viewer();
    if (viewer) {
        viewer->hide();
        platform::DoEvents();
    }
    runtime::Visual::ShowWin(window, true);
}

// The button or text field drawn again on its window's viewer.
void RedrawObject(const model::classMxWindow& window, const std::shared_ptr<model::classMxButton>& button,
                  const std::shared_ptr<model::classMxTextField>& field)
{
    // A button wins when both are given, as ButtonSize may do by passing on the whole selection.
    // With neither, nothing is drawn.
    if (button)
        NodeObjectViews::ShowButtons(window, button->Id());
    else if (field)
        NodeObjectViews::ShowTextFields(window, field->Id());
}

// A command on the selected object, run with none selected (a menu left as
// it was when the object went).
void TellNothingSelected()
{
    platform::MsgBox(QStringLiteral("Non è stato selezionato nessun oggetto."), platform::MsgIcon::Exclamation);
}

// The text is read as Latin-1 and gets the command's name in front, as in
// "frmMain.mnuButtonObject: Impostazione non definita".
void InternalError(const char* message)
{
    common::Utility::ReportError(QStringLiteral("frmMain.mnuButtonObject: ") + QLatin1String(message), false);
}

} // namespace

// ---- the window menu -----------------------------------------------------------------

void WinOrder()
{
    // Reorders the node's windows. This needs edit mode, a dialog opener and a current node; if
    // one is missing the command ends silently.
    EditorDialogOpener* dialogs = EditorDialogs();
    const auto node = runtime::CurrentNode();
    if (PlayMode() || !dialogs || !node)
        return;
    const Hourglass hourglass;
    WinOrderDialog dialog;
    // The dialog starts from the node's present list. If the same order comes back, even
    // confirmed, the stage is not rebuilt and the document stays unmodified.
    dialog.Order = node->Win();
    if (!dialogs->ShowWinOrder(dialog) || dialog.Order == node->Win())
        return;
    // The node can refuse the new order. The windows have not been hidden yet at this point, so
    // the stage stays as it was.
    if (!node->setWin(dialog.Order))
        return;
    // The windows are hidden first and then shown one after the other in list order, so the stage
    // is rebuilt from the new order.
    runtime::Visual::HideNodeWindows(false, true);
    // A copy of the list, so that the loop does not depend on the node's own list while windows
    // are being shown.
    const model::classMxNode::WindowList order = node->Win();
    // Only primary windows are shown again here, and the background window is left out of the
    // loop.
    for (const auto& window : order)
        if (window->Primary() && window->WinType() != model::classMxWinBackg::kWinType)
            runtime::Visual::ShowWin(window, false);
    // The order is stored with the document.
    SetModified();
}

void WinSize()
{
    const auto window = SelectedWindow();
    const auto size = common::App().Get<classSize>();
    // Tested before the selection: without the size object the command stays silent, even with
    // nothing selected.
    if (!size)
        return;
    if (!window) {
        TellNothingSelected();
        return;
    }
    const Hourglass hourglass;
    size->setLeft(window->Left());
    size->setTop(window->top());
    size->setWidth(window->Width());
    size->setHeight(window->Height());
    // The minimum and the original size are set on every run, so no value of an earlier run is
    // left for the dialog.
    size->setMinWidth(150);
    size->setMinHeight(150);
    // Both stay 0 for a window whose viewer is not an image viewer, or which has no viewer.
    qint16 originalWidth = 0;
    qint16 originalHeight = 0;
    // A picture's own size, which the image viewer alone knows.
    if (const auto* viewer = qobject_cast<runtime::MxWinImage*>(window->Viewer())) {
        originalWidth = qint16(viewer->ImageWidth());
        originalHeight = qint16(viewer->ImageHeight());
    }
    size->setOriginalWidth(originalWidth);
    size->setOriginalHeight(originalHeight);
    size->ShowDialog();
    if (!size->Modified())
        return;
    // All four values are stored before ShowWin, which then shows the window with the complete new
    // rectangle.
    window->setLeft(size->Left());
    window->setTop(size->top());
    window->setWidth(size->Width());
    window->setHeight(size->Height());
    runtime::Visual::ShowWin(window, false);
    SetModified();
}

// The dialog edits the window's own border object, so there is nothing to copy back; Modified
// tells whether anything changed.
void WinBorder()
{
    const auto window = SelectedWindow();
    if (!window || !window->FxBorder())
        return;
    const Hourglass hourglass;
    window->FxBorder()->ShowDialog();
    if (!window->FxBorder()->Modified())
        return;
    // The viewer is handed the changed border directly and the window is not shown again. With no
    // viewer of this kind only the model holds the change.
    if (auto* viewer = qobject_cast<runtime::WindowViewer*>(window->Viewer()))
        viewer->setFxBorder(*window->FxBorder());
    SetModified();
}

void WinEffects()
{
    const auto window = SelectedWindow();
    if (!window)
        return;
    const Hourglass hourglass;
    // The background window keeps its effect in FxEffect, every other kind in MxEffect. Each
    // branch tests its own object, which may be null.
    if (window->WinType() == model::classMxWinBackg::kWinType) {
        // The background effect of a file with this extension is not edited here: the user gets a
        // message and no dialog opens.
        if (HasExtension(window->FileName(), {QStringLiteral("ply")})) {
            platform::MsgBox(QStringLiteral("Per cambiare l'effetto sullo sfondo della diapositiva è necessario "
                                            "utilizzare Brevano Show"),
                             platform::MsgIcon::Exclamation);
            return;
        }
        if (!window->FxEffect())
            return;
        // The flag is true for the background, whereas ButtonEffect passes false to the same
        // dialog.
        window->FxEffect()->ShowDialog(true);
        if (window->FxEffect()->Modified())
            SetModified();
        return;
    }
    if (!window->MxEffect())
        return;
    window->MxEffect()->ShowDialog();
    if (window->MxEffect()->Modified())
        SetModified();
}

void WinLockOrder()
{
    const auto window = SelectedWindow();
    if (!window)
        return;
    QAction* item = MainForm().mnuWinOptLockorder;
    // The click handler has already put the check back to its state before the click, so this flip
    // gives the wanted one. An unchecked item is checked by the click, unchecked by the handler
    // and checked again here, and the window gets true.
    item->setChecked(!item->isChecked());
    window->setOptLock(item->isChecked());
    SetModified();
}

void WinScrollBars(int index)
{
    const auto window = SelectedWindow();
    // Also guards direct callers such as WinZoom; an index outside 0 to 3 changes neither the menu
    // nor the window.
    if (!window || index < 0 || index > 3)
        return;
    const Hourglass hourglass;
    // Both scroll bars cannot go with the move action in zoom mode 0 or 1. Entries 0, 1 and 2 pass
    // this test, and so does entry 3 in other zoom modes.
    if (index == 3 && window->ZoomProp()
        && window->ZoomProp()->ActionMode() == kMoveAction
        && (window->ZoomProp()->ZoomMode() == 0 || window->ZoomProp()->ZoomMode() == 1)) {
        platform::MsgBox(QStringLiteral("Non è possibile inserire le barre di scroll nella modalità spostamento"),
                         platform::MsgIcon::Exclamation);
        // The check goes back to the value the window still has.
        CheckScrollBarEntry(window->ScrollBars());
        return;
    }
    // Choosing the present entry again only renews its check, which the click handler has undone;
    // the document is not marked modified.
    if (index == window->ScrollBars()) {
        CheckScrollBarEntry(index);
        return;
    }
    CheckScrollBarEntry(index);
    // The model and the viewer are set separately, since the viewer is not shown anew here.
    window->setScrollBars(index);
    runtime::Visual::SetViewerScrollBars(window, index);
    SetModified();
}

void WinTransparentBackground()
{
    const auto window = SelectedWindow();
    if (!window)
        return;
    const Hourglass hourglass;
    QAction* item = MainForm().mnuWinOptBackgtransp;
    item->setChecked(!item->isChecked());
    // The menu may have disagreed with the window. If the window is transparent but the item was
    // unchecked, the flip makes them agree and nothing is left to store.
    if (window->TranspBackg() == item->isChecked())
        return;
    window->setTranspBackg(item->isChecked());
    runtime::Visual::ShowWin(window, false);
    SetModified();
}

void WinBackgroundColour()
{
    const auto window = SelectedWindow();
    if (!window)
        return;
    // The main window's common dialog; one of its own where the main
    // window's commands are not loaded.
    platform::CommonDialog own;
    // Points at the local dialog until a loaded main window offers its own. The local one lives to
    // the end of the function, so the pointer stays valid.
    platform::CommonDialog* chooser = &own;
    if (AuthoringShell* authoring = LoadedAuthoring(); authoring && authoring->menus)
        chooser = &authoring->menus->dlgCommon();
    // The model stores the colour signed and the dialog takes it unsigned. The casts keep all 32
    // bits, so a value with the top bit set survives the way there and back.
    quint32 colour = quint32(window->BackColor());
    if (!common::InputColor(chooser, colour))
        return;
    // Stored in the model for later displays and passed to the viewer for the present one.
    window->setBackColor(qint32(colour));
    runtime::Visual::SetViewerBackColor(window, qint32(colour));
    SetModified();
}

void WinImageZoomMode()
{
    const auto window = SelectedWindow();
    if (!window || !model::HasZoomModes(window->WinType()))
        return;
    // The mode is already set, so only the check is renewed and the question about the links is
    // not asked.
    if (window->ImageMode() == 0) {
        CheckImageMode(0);
        return;
    }
    const Hourglass hourglass;
    // The warning comes only when there are buttons to lose; an image without buttons changes mode
    // at once.
    if (window->Btn() && !window->Btn()->empty()) {
        if (platform::MsgBox(QStringLiteral("Passando alla modalità \"Zoom\" verranno persi tutti i collegamenti. "
                                            "Vuoi procedere ugualmente?"),
                             platform::MsgIcon::Question, platform::MsgButtons::YesNo)
            != platform::MsgResult::Yes) {
            // After a refusal the menu shows the mode the window still has.
            CheckImageMode(window->ImageMode());
            return;
        }
        // The loop runs over a copy, so the window's own collection may change while the links are
        // removed.
        const model::MxButtonCollection buttons = *window->Btn();
        for (const auto& button : buttons)
            Global::RemoveButtonLinks(button, window);
    }
    CheckImageMode(0);
    // The mode must be stored before ShowInMode, which shows the window again from the model.
    window->setImageMode(0);
    SetModified();
    ShowInMode(window);
}

void WinImageButtonMode()
{
    const auto window = SelectedWindow();
    if (!window || !model::HasZoomModes(window->WinType()))
        return;
    // As in WinImageZoomMode, choosing the present mode only renews the check.
    if (window->ImageMode() == 1) {
        CheckImageMode(1);
        return;
    }
    const Hourglass hourglass;
    // Files of these formats stay in their present mode. The test precedes every change, so a
    // refusal has only the check to put back.
    if (HasExtension(window->FileName(), {QStringLiteral("dcx"), QStringLiteral("dxf"), QStringLiteral("eps"),
                                          QStringLiteral("img"), QStringLiteral("pcd"), QStringLiteral("wmf")})) {
        platform::MsgBox(QStringLiteral("Nella modalità \"Pulsanti\" non sono ammessi i seguenti formati grafici: "
                                        "dcx, dxf, eps, img, pcd, wmf."),
                         platform::MsgIcon::Exclamation);
        CheckImageMode(window->ImageMode());
        return;
    }
    CheckImageMode(1);
    window->setImageMode(1);
    SetModified();
    ShowInMode(window);
}

void WinEditLink()
{
    const auto window = SelectedWindow();
    if (!window || !window->Viewer())
        return;
    const Hourglass hourglass;
    // An id of 0 or less counts as no marked link, and the message is the same as for an id
    // without links.
    const int id = Global::MarkedLinkOf(*window);
    const model::MxLinks links = window->FindLnkById(id);
    if (id <= 0 || !links || links->empty()) {
        platform::MsgBox(QStringLiteral("Il collegamento non è stato definito in questo nodo."),
                         platform::MsgIcon::Exclamation);
        return;
    }
    runtime::LinkExecutor& linker = *runtime::Services().linker;
    // The linker is a shared service: it must be given the links before its dialog opens, and its
    // result is read right after.
    linker.setLinks(links);
    linker.ShowDialog(false);
    if (!linker.Modified())
        return;
    // This pointer keeps the edited set alive while the window drops its own entries for the id.
    const model::MxLinks edited = linker.Links();
    // The whole set is replaced, so a link deleted in the dialog disappears. If set 3 had two
    // links and one was added, three links return, all numbered 3. A null result leaves the id
    // without links.
    window->RemoveLink(id);
    if (edited) {
        for (const auto& link : *edited) {
            // Every link of the set keeps the set's number, also one added
            // in the editor, so the tag or record still reaches it.
            link->setId(id);
            window->AddLink(link, false);
        }
    }
    SetModified();
}

void WinVideo()
{
    const auto window = SelectedWindow();
    if (!window)
        return;
    const Hourglass hourglass;
    // The window runs its own dialog and holds the new values itself; only the viewer has to be
    // told.
    window->ShowDialog();
    if (!window->Modified())
        return;
    // Tool bar and speed are passed to the movie viewer as it stands, without showing the window
    // again. Another kind of viewer gets nothing, but the change is still stored.
    if (auto* viewer = qobject_cast<runtime::MxWinMovie*>(window->Viewer())) {
        viewer->setOptToolBar(window->OptToolBar());
        viewer->setSpeed(window->Speed());
    }
    SetModified();
}

void WinZoom()
{
    const auto window = SelectedWindow();
    if (!window || !window->ZoomProp())
        return;
    const Hourglass hourglass;
    model::classZoom& kept = *window->ZoomProp();
    // The dialog works on this scratch object, so a cancelled dialog leaves the window's zoom
    // settings untouched.
    model::classZoom zoom;
    zoom.Initialize();
    // Gives the dialog the viewer, which is why a cancelled dialog can still have altered the
    // picture on the stage.
    zoom.setWinImage(window->Viewer());
    // Used in both directions, to fill the dialog and to take its result. A setting missing from
    // this list would neither reach the dialog nor be kept.
    const auto copy = [](const model::classZoom& from, model::classZoom& to) {
        to.setActionMode(from.ActionMode());
        to.setMoveMode(from.MoveMode());
        to.setZoomMode(from.ZoomMode());
        to.setActive(from.Active());
        to.setFactor(from.Factor());
        to.setGlassesHeight(from.GlassesHeight());
        to.setGlassesWidth(from.GlassesWidth());
        to.setGlassesFactor(from.GlassesFactor());
        to.setMoveStep(from.MoveStep());
    };
    copy(kept, zoom);
    zoom.ShowDialog();
    if (!zoom.Modified()) {
        // The dialog may have switched a preview on.
        if (auto* viewer = qobject_cast<runtime::MxWinImage*>(window->Viewer()))
            viewer->setZoomActive(kept.Active());
        return;
    }
    copy(zoom, kept);
    // Zoom modes 0 and 1 go without scroll bars. Entry 0 is not caught by the move test in
    // WinScrollBars, so this call goes through whatever the action mode. It comes after the copy,
    // when the window already has its new settings.
    if (kept.ZoomMode() == 0 || kept.ZoomMode() == 1)
        WinScrollBars(0);
    runtime::Visual::ShowWin(window, false);
    SetModified();
}

// ---- the button menu -----------------------------------------------------------------

void ButtonOrder()
{
    EditorDialogOpener* dialogs = EditorDialogs();
    const auto window = SelectedWindow();
    if (!dialogs || !window || !window->Btn())
        return;
    const Hourglass hourglass;
    // The handles go before the dialog opens, and the buttons are drawn again at the end also
    // after a cancel.
    common::ControlMove().ShowHandles(false);
    ButtonOrderDialog dialog;
    dialog.Order = CopyOf(window->Btn());
    // The same buttons in the same order count as unchanged. A new order is written into the
    // existing collection, so whoever shares that collection sees it.
    if (dialogs->ShowButtonOrder(dialog) && dialog.Order && *dialog.Order != *window->Btn()) {
        *window->Btn() = *dialog.Order;
        // The order is stored with the document.
        SetModified();
    }
    NodeObjectViews::ShowButtons(*window);
}

void ButtonSize()
{
    const auto window = SelectedWindow();
    const auto size = common::App().Get<classSize>();
    const auto button = model::Selection().SelectedButton;
    const auto field = model::Selection().SelectedTextField;
    if (!size)
        return;
    // The window is needed for drawing, and either a button or a text field for the values.
    if (!window || (!button && !field)) {
        TellNothingSelected();
        return;
    }
    const Hourglass hourglass;
    // Used for both width and height: 150 for a button, 300 for a text field. The button comes
    // first if both are selected, here and in every branch below.
    const qint16 minimum = button ? 150 : 300;
    if (button) {
        size->setLeft(button->Left());
        size->setTop(button->top());
        size->setWidth(button->Width());
        size->setHeight(button->Height());
    } else {
        size->setLeft(field->Left());
        size->setTop(field->top());
        size->setWidth(field->Width());
        size->setHeight(field->Height());
    }
    size->setMinWidth(minimum);
    size->setMinHeight(minimum);
    // Zero is what WinSize passes too when the window has no image viewer.
    size->setOriginalWidth(0);
    size->setOriginalHeight(0);
    size->ShowDialog();
    if (!size->Modified())
        return;
    if (button) {
        button->setLeft(size->Left());
        button->setTop(size->top());
        button->setWidth(size->Width());
        button->setHeight(size->Height());
    } else {
        field->setLeft(size->Left());
        field->setTop(size->top());
        field->setWidth(size->Width());
        field->setHeight(size->Height());
    }
    // The handles were placed for the old rectangle, so they are removed before the object is
    // drawn at its new one.
    common::ControlMove().ShowHandles(false);
    RedrawObject(*window, button, field);
    SetModified();
}

void ButtonEffect()
{
    const auto button = model::Selection().SelectedButton;
    if (!button || !button->FxEffect())
        return;
    const Hourglass hourglass;
    // The effect object is edited in place, and nothing is drawn again: the change is only marked
    // for saving.
    button->FxEffect()->ShowDialog(false);
    if (button->FxEffect()->Modified())
        SetModified();
}

void ButtonBorder()
{
    const auto field = model::Selection().SelectedTextField;
    const auto window = SelectedWindow();
    // Only a text field has a border to edit here; with a button selected the command ends.
    if (!field || !field->FxBorder())
        return;
    const Hourglass hourglass;
    field->FxBorder()->ShowDialog();
    if (!field->FxBorder()->Modified())
        return;
    // Without a window the border is still changed and marked, just not drawn.
    if (window)
        RedrawObject(*window, nullptr, field);
    SetModified();
}

void ButtonObject()
{
    const auto button = model::Selection().SelectedButton;
    const auto field = model::Selection().SelectedTextField;
    const auto window = SelectedWindow();
    const Hourglass hourglass;
    // Three cases follow: a text field, a button whose first link is a correction key, and any
    // other button. Each has its own dialog data.
    if (field) {
        if (!field->Link()) {
            InternalError("Impostazione non definita");
            return;
        }
        EditorDialogOpener* dialogs = EditorDialogs();
        if (!dialogs)
            return;
        ObjectDialog dialog;
        // The window's other fields: a second description or speech field
        // is refused on editing as on inserting.
        dialog.CheckIfOnlyOneTextField = std::make_shared<model::MxTextFieldCollection>();
        if (window && window->Txf())
            for (const auto& other : *window->Txf())
                if (other != field)
                    dialog.CheckIfOnlyOneTextField->push_back(other);
        dialog.ObjCheckButton = false;
        // The dialog edits a new link filled from the field's own, which is replaced only after
        // confirmation.
        dialog.Link = std::make_shared<model::classMxLink>();
        dialog.Link->Initialize(field->Link().get());
        if (!dialogs->ShowObject(dialog) || !dialog.Link)
            return;
        field->setLink(dialog.Link);
        SetModified();
        return;
    }
    if (!button) {
        InternalError("Oggetto selezionato non valido");
        return;
    }
    // The first link decides which dialog opens, so a missing list, an empty one or a null first
    // entry is reported before it is read.
    if (!button->Lnk() || button->Lnk()->empty() || !button->Lnk()->front()) {
        InternalError("Impostazione non definita");
        return;
    }
    if (button->Lnk()->front()->Action() == model::ActCorrectionKey) {
        runtime::CorrectionKeyDialogOpener* keys = runtime::Services().correctionKeyDialogs.get();
        if (!keys)
            return;
        runtime::CorrectionKeyDialog dialog;
        // The correction key dialog gets the whole list of links, while the general dialog below
        // gets only the first.
        dialog.Links = CopyOf(button->Lnk());
        if (!keys->ShowCorrectionKey(dialog) || !dialog.Links)
            return;
        button->setLnk(dialog.Links);
        SetModified();
        return;
    }
    EditorDialogOpener* dialogs = EditorDialogs();
    if (!dialogs)
        return;
    ObjectDialog dialog;
    dialog.ObjCheckButton = true;
    dialog.Link = std::make_shared<model::classMxLink>();
    dialog.Link->Initialize(button->Lnk()->front().get());
    // Without a window the dialog has no button list, and the write-back below is skipped for the
    // same reason.
    if (window)
        dialog.Buttons = CopyOf(window->Btn());
    if (!dialogs->ShowObject(dialog) || !dialog.Link)
        return;
    // Assigned into the existing collection and not swapped for a new one, so other holders of the
    // collection stay in step with the window.
    if (window && window->Btn() && dialog.Buttons)
        *window->Btn() = *dialog.Buttons;
    // The button receives a new list with the confirmed link as its one entry.
    auto links = std::make_shared<model::MxLinkCollection>();
    links->push_back(dialog.Link);
    button->setLnk(links);
    SetModified();
}

void ButtonLink()
{
    const auto button = model::Selection().SelectedButton;
    if (!button)
        return;
    const Hourglass hourglass;
    runtime::LinkExecutor& linker = *runtime::Services().linker;
    // The linker edits a copied list; a button without links starts with an empty one. Until
    // setLnk below, the button keeps its old list.
    linker.setLinks(CopyOf(button->Lnk()));
    linker.ShowDialog(false);
    if (!linker.Modified())
        return;
    button->setLnk(linker.Links());
    // Comes after setLnk, so that the caption is worked out from the new links.
    Global::UpdateProductCaption(SelectedWindow(), button);
    // Selected again: the status bar describes the new links, and the menus
    // offer what the new links allow.
    Global::SelectObject(button);
    SetModified();
}

void ButtonStyle()
{
    if (PlayMode())
        return;
    const auto window = SelectedWindow();
    const Hourglass hourglass;
    if (const auto button = model::Selection().SelectedButton) {
        // Country and document path are given to the button before its dialog opens. They do not
        // mark the document modified by themselves.
        if (const auto country = common::App().Get<common::classCountry>())
            button->setCountry(country->Current());
        if (const auto document = runtime::Document())
            button->setDocPath(document->Path());
        button->ShowDialog();
        if (!button->Modified())
            return;
        if (window)
            RedrawObject(*window, button, nullptr);
        SetModified();
        return;
    }
    // Reached only when no button is selected; with neither object the command does nothing.
    if (const auto field = model::Selection().SelectedTextField) {
        field->ShowDialog();
        if (!field->Modified())
            return;
        if (window)
            RedrawObject(*window, nullptr, field);
        SetModified();
    }
}

// ---- wiring --------------------------------------------------------------------------

void WirePropertyCommands(MainMenus& menus)
{
    frmMain& main = menus.Main();
    // A checkable item has changed its check by the time triggered comes:
    // the command decides the check, from the state before the click.
    const auto wire = [&menus](QAction* item, void (*command)()) {
        // Item and command are captured by value, because this helper's variables are gone when
        // the click comes. With menus as context, the connections end when it is destroyed.
        QObject::connect(item, &QAction::triggered, &menus, [item, command] {
            if (item->isCheckable())
                item->setChecked(!item->isChecked());
            command();
        });
    };
    wire(main.mnuWinSize, &WinSize);
    wire(main.mnuWinOptBorder, &WinBorder);
    wire(main.mnuWinEffects, &WinEffects);
    wire(main.mnuWinOptLockorder, &WinLockOrder);
    for (int i = 0; i < 4; ++i) {
        QAction* item = main.mnuWinOptScrollbarsType[i];
        // Wired apart from the others because the command needs the entry's index, which is
        // captured by value for each of the four items.
        QObject::connect(item, &QAction::triggered, &menus, [item, i] {
            item->setChecked(!item->isChecked());
            WinScrollBars(i);
        });
    }
    wire(main.mnuWinOptBackgtransp, &WinTransparentBackground);
    wire(main.mnuWinOptBackgcolor, &WinBackgroundColour);
    wire(main.mnuWinImageZoomMode, &WinImageZoomMode);
    wire(main.mnuWinImageButtonMode, &WinImageButtonMode);
    wire(main.mnuWinEditLink, &WinEditLink);
    wire(main.mnuWinVideo, &WinVideo);
    wire(main.mnuWinZoom, &WinZoom);
    wire(main.mnuButtonSize, &ButtonSize);
    wire(main.mnuButtonEffect, &ButtonEffect);
    wire(main.mnuButtonBorder, &ButtonBorder);
    wire(main.mnuButtonLink, &ButtonLink);
    wire(main.mnuButtonStyle, &ButtonStyle);
    // The orders and the settings are frmMain's own items (mnuWinOrder_Click,
    // mnuButtonOrder_Click, mnuButtonObject_Click).
}

} // namespace editor::PropertyCommands
