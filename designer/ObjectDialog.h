#pragma once

#include "editor/dialogs/DialogSupport.h"

#include <QString>
#include <QtGlobal>
#include <functional>

class QLineEdit;
class QPushButton;
class QSlider;
class QTabWidget;
class QWidget;

namespace platform {
class ScrollBar;
} // namespace platform

namespace platform::fx {
class FxControl;
} // namespace platform::fx

namespace designer {

// What the object property dialogs of the slide-show program share: number
// boxes paired with an upside-down scroll bar, the tab control of their
// pages, the picture of a fill and the files they bring into the slide's
// folder. Names of pictures and sounds resolve against the program's
// current folder, which the program keeps at the slide's folder.
class ObjectDialog : public editor::PropertyDialog
{
    Q_OBJECT

public:
    explicit ObjectDialog(QWidget* parent = nullptr);

    // Marks the dialog modified as a change handler does.
    void Touch() { MarkModified(); }
    // The caller filled the controls: what their handlers marked is no change.
    void FillDone() { ClearModified(); }

protected:
    // A box of at most maxLength characters with its scroll bar, whose top
    // end is the larger value: the bar writes its value into the box and
    // runs changed; the box selects its text on focus and hands its value to
    // the bar when it loses it (refused out of range). Both are named
    // "txt" + name and "vsb" + name.
    QLineEdit* AddNumberPair(const QString& name, platform::ScrollBar*& bar, int left, int top, int lowest,
                             int highest, int maxLength, QWidget* container, std::function<void(int)> changed);
    // A box and its horizontal slider, named "txt" + name and "sld" + name:
    // the slider writes its value into the box and runs changed; typing
    // into the box moves the slider, checked against its range at every
    // change (a sign or an empty box is a number still being typed).
    QSlider* AddSliderBox(const QString& name, QLineEdit*& box, int boxLeft, int sliderLeft, int top,
                          int sliderWidth, int lowest, int highest, QWidget* container,
                          std::function<void(int)> changed);
    // The box that holds the focus while a preview plays, named txtFocus:
    // it takes the focus but shows nothing and takes no typing; losing the
    // focus runs lost.
    QLineEdit* AddFocusHolder(int left, int top, std::function<void()> lost);
    // The tab control tabProperties with its pages, page 0 selected.
    QTabWidget* AddPages(const QString& name, const QStringList& captions, int left, int top, int width,
                         int height);
    QWidget* Page(QTabWidget* tabs, int index) const;
    // Narrows the padding of the tabs when the visible ones are wider
    // together than the control, so that the whole row shows without
    // scrolling; a row that fits keeps the style's own tabs.
    static void FitTabRow(QTabWidget* tabs);
    // Runs the work once the events pending now have run. Activation
    // handlers use it in place of letting events run inside the activation,
    // which could delete the window that was active before this one while
    // the activation still refers to it.
    void AfterPendingEvents(std::function<void()> work);
    // OK closes with "Ok" when the focused number box passed its check and
    // canClose agrees; "&Annulla" closes with "Cancel".
    void SetConfirmButtons(QPushButton* ok, QPushButton* cancel, std::function<bool()> canClose);
    using editor::PropertyDialog::SetConfirmButtons;
    // Delete, Backspace and the Cancel key (Ctrl+Break) in a read-only file
    // box run cleared, which empties it.
    void AddClearKeys(QLineEdit* box, std::function<void()> cleared);
    // The colour field with its chooser, marking the dialog modified when a
    // colour was chosen, after chosen.
    QLabel* AddColorField(const QString& name, int left, int top, int width, int height, QWidget* container,
                          std::function<void()> chosen);
};

// The end of every object dialog: shows the filled form modally and lets
// pending events run; when it was confirmed and changed, copyBack runs.
// The form is unloaded. True when the values were copied back.
bool RunAndCopyBack(common::DialogForm* form, const std::function<void()>& copyBack);

// A picture file into an FX control. A blank name clears its picture. A
// missing file gives "Manca il file: " and a file that cannot be read
// "Errore nel caricamento del file: " with the error, both warnings; false
// then, and the control keeps no picture. A picture just chosen in a picker
// that cannot be read gives "Errore nel caricamento del file " with the
// critical icon when chosenInPicker says so.
bool LoadPreviewPicture(platform::fx::FxControl& control, const QString& name, bool chosenInPicker = false);
// The picture chosen by the user in the suite's file dialog with the given
// title (pictures previewed, no copy box): the trimmed full path, "" when
// cancelled. The types are the shorter picture list
// (common::ShortPictureFileTypes).
QString ChoosePictureFile(const QString& title);
// The wave file chosen in the suite's file dialog: full path or "".
QString ChooseSoundFile(const QString& title);
// A file kept by a dialog (full path, or a name in the current folder)
// brought into the slide's folder: its name without folder, also when the
// copy failed (the copy reported why). "" for a blank file.
QString BringIntoFolder(const QString& file, const QString& docPath);
// A gradient record made of the four values, opened in the gradient dialog
// with the hourglass meanwhile; true, with the values changed, when the
// record reports Modified.
bool ChooseGradient(qint32& startColor, qint32& endColor, int& steps, int& style);
// The colour of a window's frame, for previews that show it through.
qint32 FrameColor(const QWidget* frame);
// The full suite path of a name, against the current folder.
QString CurrentFolderPath(const QString& name);

} // namespace designer
