// Page 16: the HTML export's title and its layout dialog.
#include "builder/wizard/frmMain.h"

namespace builder {

void frmMain::PrepareHtmlPage()
{
}

void frmMain::cmdHtmlLayout_Click()
{
}

} // namespace builder
