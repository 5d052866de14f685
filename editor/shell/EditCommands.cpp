/*
 * Connects the Edit and Insert menu items to their handlers, deletes the selected object or
 * everything in the current node, and places the favourites window beside the main window.
 * Deletion works on the shared model::Selection(): Global removes the object, the stale selection
 * is dropped, Global::SelectWindow is told what is selected now, and the document is marked
 * modified last. Both delete commands do nothing in play mode. The document, node, main window and
 * favourites object are looked up on each call, and a missing one ends the command quietly or
 * skips that step.
 */
#include "editor/shell/EditCommands.h"

#include "editor/shell/Clipboard.h"
#include "editor/shell/Global.h"
#include "editor/shell/MainMenus.h"
#include "editor/shell/classButtonSupply.h"
#include "editor/shell/frmButtonSupply.h"
#include "editor/shell/frmMain.h"

#include "runtime/RuntimeServices.h"
#include "runtime/Visual.h"

#include "common/AppContext.h"
#include "common/EditorServices.h"
#include "common/classRefCntArray.h"
#include "model/EditorSelection.h"
#include "model/classMxNode.h"
#include "model/classMxWinBackg.h"
#include "model/classMxWindow.h"
#include "model/classOvdDocument.h"
#include "platform/core/Numbers.h"
#include "platform/core/ScreenMetrics.h"
#include "platform/ui/Prompt.h"

#include <QAction>

namespace editor::EditCommands {

namespace {

bool PlayMode()
{
    return common::App().PlayMode();
}

std::shared_ptr<model::classMxWindow> SelectedWindow()
{
    return model::Selection().SelectedWindow;
}

void SetModified()
{
    if (const auto document = runtime::Document())
        document->setModified(true);
}

} // namespace

void WireClipboardCommands(MainMenus& menus)
{
    // The command is a plain function pointer, so a lambda passed here must not capture anything.
    // The menus object is the context of each connection, which therefore ends when that object is
    // destroyed.
    const auto wire = [&menus](const char* name, void (*command)()) {
        QObject::connect(&menus.Wired(name), &QAction::triggered, &menus, command);
    };
    wire("mnuEditCopy", [] { Clipboard::Copy(); });
    wire("mnuEditCut", &Clipboard::Cut);
    wire("mnuEditPaste", &Clipboard::Paste);
    wire("mnuEditCopyNode", &Clipboard::CopyNode);
    wire("mnuEditPastenodeAll", &Clipboard::PasteNodeAll);
    wire("mnuEditPastenodeWindows", &Clipboard::PasteNodeWindows);
    wire("mnuEditPastenodeLinks", &Clipboard::PasteNodeLinks);
    wire("mnuEditDeleteObject", &DeleteObject);
    wire("mnuEditDeleteAll", &ClearNode);
    // Play mode is tested when the item is triggered, not when it is wired, so one connection
    // serves both modes.
    wire("mnuInsertTestField", [] {
        if (!PlayMode())
            Global::InsertTextField();
    });
    wire("mnuInsertTestCorrection", [] {
        if (!PlayMode())
            Global::InsertCorrectionButton();
    });
    wire("mnuInsertLink", [] {
        if (!PlayMode())
            Global::InsertLink();
    });
}

// Tries the button first, then the text field, then the window. A button selected inside a window
// therefore goes alone and the window stays. A button or field selected without a window ends at
// the "nothing selected" message.
void DeleteObject()
{
    if (PlayMode())
        return;
    common::ControlMove().ShowHandles(false);
    auto& selection = model::Selection();
    const auto window = SelectedWindow();
    // A button or text field gone, the window that held it stays selected,
    // with the menus of a window: the button's would act on nothing.
    if (selection.SelectedButton && window) {
        Global::RemoveButtonLinks(selection.SelectedButton, window);
        // The reference is dropped only after the removal, which takes the selected button as its
        // argument.
        selection.SelectedButton.reset();
        Global::SelectWindow(window);
        SetModified();
        return;
    }
    if (selection.SelectedTextField && window) {
        Global::RemoveTextField(selection.SelectedTextField, window);
        selection.SelectedTextField.reset();
        Global::SelectWindow(window);
        SetModified();
        return;
    }
    if (!window) {
        platform::MsgBox(QStringLiteral("Non è stato selezionato nessun oggetto."), platform::MsgIcon::Exclamation);
        return;
    }
    // A window that is not primary is there because of a link. The user is sent to delete that
    // link instead, and nothing changes here.
    if (!window->Primary()) {
        platform::MsgBox(QStringLiteral("Per eliminare questa finestra eliminare il collegamento che la fa comparire."),
                         platform::MsgIcon::Information);
        return;
    }
    Global::DeleteWindow(window, true);
    // The deletion may not have happened, so the outcome is read from the node: the same object
    // still found under its Id means that nothing was deleted, and selection and Modified stay as
    // they were.
    const auto node = runtime::CurrentNode();
    if (node && node->FindWinById(window->Id()) == window)
        return; // the author kept it
    // The local shared pointer keeps the deleted window alive, so its type can still be read here.
    // When a background went, the node is shown again.
    if (window->WinType() == model::classMxWinBackg::kWinType)
        runtime::Visual::ShowNode(false);
    selection.SelectedWindow.reset();
    Global::SelectWindow(nullptr);
    SetModified();
}

void ClearNode()
{
    if (PlayMode())
        return;
    const auto document = runtime::Document();
    const auto node = runtime::CurrentNode();
    if (!document || !node)
        return;
    if (node->Win().empty()) {
        platform::MsgBox(QStringLiteral("Nesuna finestra è presente nel nodo"), platform::MsgIcon::Exclamation);
        return;
    }
    if (platform::MsgBox(QStringLiteral("Sei sicuro di voler cancellare l'intero contenuto di questo nodo?"),
                         platform::MsgIcon::Question, platform::MsgButtons::YesNo)
        != platform::MsgResult::Yes)
        return;
    // Every window goes with its names, the ones that links opened too, and
    // the node's sound gives its name back before the node starts afresh.
    for (const auto& window : model::classMxNode::WindowList(node->Win())) {
        // The loop runs over its own copy of the list, so deletions may shrink the node's. If
        // deleting A also takes away B, B is still in the copy but no longer found in the node,
        // and is skipped.
        if (window && node->FindWinById(window->Id()) == window)
            Global::DeleteWindow(window, false);
    }
    // A negative index means no sound, so 0 is a real entry. The index has to be used before
    // Initialize resets the node.
    if (node->SoundIndex() >= 0 && document->FileList())
        document->FileList()->RemoveItem(int(node->SoundIndex()));
    node->Initialize();
    // The whole selection is replaced, because a selected button or text field would belong to a
    // window that is gone.
    model::Selection() = model::EditorSelection();
    Global::SelectWindow(nullptr);
    runtime::Visual::ShowNode(true);
    document->setModified(true);
}

// The room between the favourites palette and the main window's right
// edge, in twips.
constexpr int kFavouritesMargin = 325;

void Favourites()
{
    frmMain* main = LoadedMainForm();
    const auto favourites = common::App().Get<classButtonSupply>();
    if (!main || !favourites)
        return;
    QAction* item = nullptr;
    for (QAction* action : main->findChildren<QAction*>(QStringLiteral("mnuViewFavorites")))
        item = action;
    if (item && item->isChecked()) {
        const QRect frame = main->frameGeometry();
        const double twips = platform::ScreenMetrics::TwipsPerPixelX();
        // The place is worked out in twips. At 15 twips per pixel, a frame ending at pixel 1000
        // with its top at 100 gives 15000 - 1900 = 13100 across and 1500 + 1200 = 2700 down.
        favourites->ShowWindow(int(platform::RoundHalfEven((frame.left() + frame.width()) * twips - 1900)),
                               int(platform::RoundHalfEven(frame.top() * platform::ScreenMetrics::TwipsPerPixelY()
                                                           + 1200)));
        // A palette wider than the narrowest (as wide as its title needs)
        // keeps the same room to the main window's right edge.
        if (QWidget* window = favourites->Window()) {
            // Widget geometry is in pixels, so the margin is converted: 325 / 15 rounds to 22, and
            // a frame ending at 1000 gives a limit of 978. A palette 150 wide standing at 873
            // would end at 1023, so it moves left to 828. This comes after ShowWindow, since it
            // measures the palette as placed.
            const int right = frame.left() + frame.width() - int(platform::RoundHalfEven(kFavouritesMargin / twips));
            if (window->frameGeometry().left() + window->frameGeometry().width() > right)
                window->move(right - window->frameGeometry().width(), window->y());
        }
    } else {
        favourites->HideWindow();
    }
}

// Hides the widget without touching the View item's check, so a later call of Favourites can show
// it again.
void HideFavourites()
{
    if (const auto favourites = common::App().Get<classButtonSupply>(); favourites && favourites->Window())
        favourites->Window()->hide();
}

} // namespace editor::EditCommands
