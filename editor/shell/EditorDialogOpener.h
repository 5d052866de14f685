#pragma once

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
};

// The running program's opener, or null.
EditorDialogOpener* EditorDialogs();
void InstallEditorDialogs(std::shared_ptr<EditorDialogOpener> opener);

} // namespace editor
