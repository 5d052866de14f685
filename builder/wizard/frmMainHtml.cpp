// Page 16: the HTML export's title and its layout dialog.
#include "builder/wizard/frmMain.h"

#include "builder/BuilderProgram.h"
#include "builder/html/classOvd2Html.h"
#include "builder/html/frmHtmlLayout.h"
#include "common/Utility.h"
#include "platform/ui/ScreenPointer.h"

#include <algorithm>

namespace builder {

namespace {

classOvd2Html* Exporter()
{
    return dynamic_cast<classOvd2Html*>(&Program().Html());
}

} // namespace

void frmMain::PrepareHtmlPage()
{
    classOvd2Html* exporter = Exporter();
    if (!exporter || !exporter->DocTitle().trimmed().isEmpty())
        return;
    const QString name = common::Utility::StripPath(Def().DocFile);
    exporter->setDocTitle(name.left(std::max<qsizetype>(0, name.size() - 4)));
}

void frmMain::cmdHtmlLayout_Click()
{
    classOvd2Html* exporter = Exporter();
    if (!exporter)
        return;
    platform::ScopedScreenPointer hourglass(platform::MousePointer::Hourglass);
    frmHtmlLayout::ShowDialog(*exporter, Def().DocFile);
}

} // namespace builder
