#pragma once

#include <QFlags>
#include <qnamespace.h>

class QWidget;

// How the programs' dialogs and message boxes are framed by the desktop's
// window manager. A dialog is neither minimised nor maximised on its own: it
// asks for a title bar with its close button (where it has one) and no
// minimise or maximise button, and it stands over the window it belongs to,
// so that it never hides behind it and takes no place of its own among the
// desktop's windows. A dialog of a fixed size tells the window manager so:
// no sizing border and no maximise, even under managers that draw every
// button they are not told to leave out. Fixed are a message box, a dialog
// with Qt::MSWindowsFixedSizeDialogHint and a platform::Form framed as a
// dialog, unless the form gives itself a least size (then the user sizes
// it, and it places its controls on each size). A dialog the user may size
// keeps its sizing border.
//
// One rule for every program: once the application runs, each top-level
// dialog (Qt::Dialog, a QDialog, a form, a message box) is framed so just
// before it shows (see InstallDialogFrames), wherever it was made.
namespace platform {

// Whether a top-level window of these flags is a dialog with a frame.
bool IsFramedDialog(Qt::WindowFlags flags);

// The flags of a top-level window framed as a dialog. A dialog with a frame
// keeps its type, its title and its close button as it asked for them and
// loses its minimise and maximise buttons; any other kind of window (a main
// window, a tool window, a frameless one) keeps its flags.
Qt::WindowFlags DialogFrameFlags(Qt::WindowFlags flags);

// The window a dialog belongs to: its parent's window, else the program's
// modal dialog or active window, else its one main window in sight; null
// when there is none (or only the dialog itself). A minimised or hidden
// window owns no dialog.
QWidget* DialogOwner(const QWidget& dialog);

// The width a window needs for the window manager to write its title whole:
// the title in bold, as window managers write it, beside the frame's icon and
// buttons. A message box is made at least that wide.
int TitleWidth(const QWidget& window);

// Frames a top-level dialog as above; what is not a top-level dialog stays
// as it is. Called just before the dialog maps (its Show event).
void FrameAsDialog(QWidget& dialog);

// Frames every dialog of the application as it shows. Done once, when the
// application starts.
void InstallDialogFrames();

// The least width of a window whose frame shows its title whole: the window
// manager writes the title in its bar beside the frame's picture and three
// buttons, in a font not known here (the window's own in bold, which is no
// narrower, stands for it). At most three quarters of the screen.
int TitleBarWidth(const QWidget& window);

} // namespace platform
