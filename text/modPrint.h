#pragma once

#include <QString>
#include <QVariant>

class QPaintDevice;
class QWidget;

namespace platform::richtext {
class ATX32;
} // namespace platform::richtext

// Printing of the document through the rich-text control's print routines,
// with the program's print settings (TextProgram::Print): the range and the
// previewed page are chosen by answering the control's page notices.
namespace text::modPrint {

// Answers of PrintDocument besides 0 (printed).
constexpr int kNotStarted = -1; // the job could not start: nothing printed

// Shows the print window modally for the control; the settings hold the
// control and the window-open mark while it is shown.
void ShowPrintWindow(platform::richtext::ATX32* control);

// Prints the control of the settings on the device with the settings; 0
// when the job ran, kNotStarted when it could not start, the control's
// answer when it failed (the program then beeps).
int PrintDocument(QWidget* window, QPaintDevice* device);
// Starts the job; 0 when it started.
int StartPrint(QWidget* window, QPaintDevice* device);

// The control's page notices (pages from 0).
void StartPageHook(int pageNumber, int topIndent, int leftIndent);
void PrintThisPageFilter(int pageNumber, bool* skipPageFlag);
void EndPageFilter(int pageNumber, bool* skipEndPageFlag);

// A parameter of the embedded object `name`: ExtObjParam becomes
// "name:param", then ExtObjValue is written or read.
void SetExtObjValue(platform::richtext::ATX32& control, const QString& name, const QString& param,
                    const QVariant& value);
void GetExtObjValue(platform::richtext::ATX32& control, const QString& name, const QString& param, QVariant& value);

} // namespace text::modPrint
