#pragma once

#include "model/classMxLink.h"
#include "model/classMxNode.h"
#include "model/classMxWindow.h"

#include <QtGlobal>
#include <memory>

namespace editor {

// What the position and size dialog frmSize exchanges with its caller, all
// in pixels. The caller fills the limits, the values, the stored slot and
// what may be edited; the dialog writes the values, the slot and Modified
// back.
struct SizeDialog
{
    qint16 MinWidth = 0;
    qint16 MaxWidth = 1280;
    qint16 MinHeight = 0;
    qint16 MaxHeight = 1024;
    qint16 Left = 0;
    qint16 Top = 0;
    qint16 Width = 0;
    qint16 Height = 0;
    // The "Memorizza"/"Richiama" slot; "Richiama" is off while nothing is stored.
    qint16 SaveLeft = 0;
    qint16 SaveTop = 0;
    qint16 SaveWidth = 0;
    qint16 SaveHeight = 0;
    bool RecallEnabled = false;
    bool LeftEnabled = true;
    bool TopEnabled = true;
    bool WidthEnabled = true;
    bool HeightEnabled = true;
    // "Dimensioni originali", offered when the content has a size of its own.
    bool OriginalEnabled = false;
    qint16 OriginalWidth = 0;
    qint16 OriginalHeight = 0;
    // Set by the dialog: the values changed.
    bool Modified = false;
};

// What the settings dialog of choice keys and text fields frmObject
// ("Oggetti") exchanges with its caller, in the order the caller fills it:
// the window's text fields (only when a text field is inserted: a second
// description or speech field is refused), the kind of object, the link
// (SetLink: the dialog edits its own copy) and, for a choice key, the
// window's buttons. Confirmed with changes, Link holds the edited link
// (GetLink) and Buttons the window's buttons with the shared answer tokens
// of the edited question rewritten.
struct ObjectDialog
{
    model::MxTextFields CheckIfOnlyOneTextField;
    bool ObjCheckButton = false;
    std::shared_ptr<model::classMxLink> Link;
    model::MxButtons Buttons;
    // Set by the dialog: the settings changed.
    bool Modified = false;
};

// frmWinOrder ("Ordine di visualizzazione finestre"): Order is the node's
// window collection; confirmed with changes, the primary windows in their new
// order followed by the others.
struct WinOrderDialog
{
    model::classMxNode::WindowList Order;
    bool Modified = false;
};

// frmButtonOrder ("Ordine di visualizzazione pulsanti"): Order is the
// window's button collection; confirmed with changes, the same buttons in
// their new order.
struct ButtonOrderDialog
{
    model::MxButtons Order;
    bool Modified = false;
};

// The authoring program's editing dialogs that the shell's objects open. The
// dialogs' own layer installs its opener at start-up (InstallDialogs); with
// none installed, as in the player, every dialog changes nothing.
class EditorDialogOpener
{
public:
    virtual ~EditorDialogOpener() = default;

    // frmSize: true when closed with OK and the values changed. The slot comes
    // back whichever button closed it.
    virtual bool ShowSize(SizeDialog& dialog) = 0;

    // Each of these answers true when its dialog was closed with OK and
    // changes; where the dialog has not come yet nothing changes (false).
    virtual bool ShowObject(ObjectDialog&) { return false; }
    virtual bool ShowWinOrder(WinOrderDialog&) { return false; }
    virtual bool ShowButtonOrder(ButtonOrderDialog&) { return false; }
};

// The running program's opener, or null.
EditorDialogOpener* EditorDialogs();
void InstallEditorDialogs(std::shared_ptr<EditorDialogOpener> opener);

} // namespace editor
