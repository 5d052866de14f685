#pragma once

#include "common/Utility.h"

#include "platform/core/Error.h"
#include "platform/ui/ControlArray.h"

#include <QString>

class QFont;
class QObject;
class QWidget;

namespace common {

// The colour and font choosers over a common dialog control (CommonDialog),
// and the check of a number typed in a text box that goes with a slider or a
// vertical scroll bar (platform::ScrollBar).
//
// InputColor: True with the chosen colour; False, silently, when the chooser
// was cancelled or failed. Another kind of control is reported.
bool InputColor(QObject* dialog, quint32& colour);
// InputFont: the font chooser started on the font; a colour of -1 asks for
// no colour, any other also offers the colour and takes it back. A failure is
// reported; a cancel gives False silently. The font is changed only on True.
bool InputFont(QObject* dialog, QFont& font, qint32& colour);
// Takes the text box's leading number into the control when it lies within
// the control's bounds; otherwise warns with the bounds and shows the
// control's value again. True when the number was taken.
bool UpdateUpdown(QObject* textBox, QObject* control);

// The dialog protocol, the window helpers and the small input dialogs.
namespace Utility {

// True when the form's Tag is "Ok".
bool DialogOk(QObject* form);
// Mode 1 marks the form "Ok" and hides it, 2 marks it "Cancel" and hides it,
// any other mode unloads it; then pending events run.
void DialogClose(QObject* form, int mode);
// Moves the form to the middle of the screen.
void CenterForm(QWidget* form);
// Selects the whole text of a text box.
void SelectControlText(QObject* control);

// The clock that WaitSeconds measures with: monotonic seconds, so a wait
// across midnight lasts its full time. A start handed to WaitSeconds is a
// reading of this clock.
double WaitClock();
// Waits the seconds while events run; gives False. Returns at once once the
// program is quitting (platform::Quitting).
bool WaitSeconds(double seconds);
// Does not wait: True when the clock has reached start + seconds, or once
// the program is quitting. Callers loop on it, letting events run between
// calls.
bool WaitSeconds(double seconds, double start);

// Places a tool bar at the top given (twips) and, with a frame, the frame at
// 375 twips: the flat style of the old tool bar is the tool bar's own here.
void FlatToolbar(QWidget* toolbar, int top, QWidget* frame);
// The folder chooser, opening in the start folder (a suite path; the home
// folder when none is given): the chosen folder as a suite path, "" on
// cancel.
QString BrowseFolder(const QString& title, QWidget* owner, const QString& startFolder = QString());

// Loads one more element of a numbered set of controls; nothing happens when
// it is loaded already. Failures are reported; the element or null.
template <class W>
W* LoadControl(platform::ControlArray<W>& controls, int index)
{
    try {
        return controls.Load(index);
    } catch (const platform::Error& error) {
        ReportError(QStringLiteral("Global.LoadControl: Errore non previsto (") + error.description()
                        + QLatin1Char(')'),
                    false, &error);
        return nullptr;
    }
}

// Opens the picture in the picture editor of the preferences and waits until
// the editor ends, the windows still repainting. False when there is no
// picture or no editor; True otherwise, also when the editor did not start.
bool RunGraphEditor(const QString& pictureFile);

// Asks for one value in frmInputValue. True when confirmed, the value then
// holding what was typed. Picture 1 marks a password question (masked).
bool InputValue(const QString& prompt, QString& value, bool wide, int picture);

// The new-document prompt: the path of the new document and its resolution
// in pixels. True when confirmed. The prompt line is the dialog's own.
bool AskDocumentName(const QString& prompt, QString& path, int& width, int& height);

// The colour chooser and the range check, as the programs that keep them in
// this module call them.
using common::InputColor;
using common::UpdateUpdown;

// The Windows folder as a suite path with one final backslash.
QString GetWindowsDir();
// A string value of the registry store; "" on any failure.
QString ReadRegistryValue(const QString& hive, const QString& keyPath, const QString& valueName);

} // namespace Utility

} // namespace common
