/*
 * Runs the print window and the print job on the control held in the print settings.
 * ShowPrintWindow fills the settings for as long as the window is up; PrintDocument works from
 * them, and the page filters answer page by page from the same settings. Outside that span there
 * is no control to print and the filters let pages pass.
 */
#include "text/modPrint.h"

#include "platform/richtext/ATX32.h"
#include "platform/richtext/ATXLibrary.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/Prompt.h"
#include "text/TextProgram.h"
#include "text/frmMain.h"
#include "text/frmPrint.h"

#include <QPointer>

using platform::richtext::ATX32;

namespace text::modPrint {

void ShowPrintWindow(ATX32* control)
{
    PrintSettings& settings = Program().Print();
    settings.Control = control;
    settings.WindowOpen = true;
    QPointer<frmPrint> window = new frmPrint(Program().MainWindow());
    platform::RunModal(window);
    // The window may delete itself while it runs; the QPointer is null then.
    if (window && !window->IsUnloaded())
        window->Unload();
    settings.Control = nullptr;
    settings.WindowOpen = false;
}

int StartPrint(QWidget* window, QPaintDevice* device)
{
    return platform::richtext::ATX_PRINT_START(window, device, 1, 1);
}

int PrintDocument(QWidget* window, QPaintDevice* device)
{
    PrintSettings& settings = Program().Print();
    auto* control = qobject_cast<ATX32*>(settings.Control.data());
    // The control is checked first, so no job is started without one.
    if (!control || StartPrint(window, device) != 0)
        return kNotStarted;
    int top = settings.ExtraTop;
    const int result = platform::richtext::ATX_PRINT(*control, top, settings.ExtraTop, settings.PrintPageHeight,
                                                     settings.ExtraLeft, settings.PrintWidth, 0, -1, 0);
    if (result != 0)
        platform::Prompts().Beep();
    // A started job is finished even when printing failed; the printing error takes precedence
    // over the finishing one.
    const int finish = platform::richtext::ATX_PRINT_FINISH();
    return result != 0 ? result : finish;
}

void StartPageHook(int, int, int) {}

void PrintThisPageFilter(int pageNumber, bool* skipPageFlag)
{
    PrintSettings& settings = Program().Print();
    if (!settings.WindowOpen)
        return;
    settings.CurrentPage = pageNumber;
    if (settings.PreviewMode) {
        if (pageNumber != settings.FirstPage)
            *skipPageFlag = true;
        return;
    }
    // A negative LastPage means no upper limit. With 2 and 4, pages 2, 3 and 4 are printed.
    if (pageNumber < settings.FirstPage || (settings.LastPage >= 0 && pageNumber > settings.LastPage))
        *skipPageFlag = true;
}

void EndPageFilter(int pageNumber, bool* skipEndPageFlag)
{
    const PrintSettings& settings = Program().Print();
    if (settings.WindowOpen && !settings.PreviewMode && !settings.AllPages && settings.LastPage >= 0
        && pageNumber == settings.LastPage)
        *skipEndPageFlag = true;
}

void SetExtObjValue(ATX32& control, const QString& name, const QString& param, const QVariant& value)
{
    // The parameter is selected first, because the value property acts on the one selected.
    control.setExtObjParam(name + QLatin1Char(':') + param);
    control.setExtObjValue(value);
}

void GetExtObjValue(ATX32& control, const QString& name, const QString& param, QVariant& value)
{
    control.setExtObjParam(name + QLatin1Char(':') + param);
    value = control.ExtObjValue();
}

} // namespace text::modPrint
