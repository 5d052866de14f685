#pragma once

class QLineEdit;
class QString;
class QWidget;

// Typing into a dialog's box as a user does, so that the box's focus
// events run as they do on a real keyboard.
namespace testsupport {

// Gives the box the focus and types the text, leaving the focus in it.
void TypeAndStay(QLineEdit* box, const QString& text);
// The same, then the focus goes to next, so the box's checks on leaving run.
void TypeAndLeave(QLineEdit* box, const QString& text, QWidget* next);

} // namespace testsupport
