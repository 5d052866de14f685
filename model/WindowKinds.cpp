#include "model/classMxWindow.h"

#include "model/classMxWinBackg.h"
#include "model/classMxWinBrowser.h"
#include "model/classMxWinDatabase.h"
#include "model/classMxWinImage.h"
#include "model/classMxWinInternet.h"
#include "model/classMxWinMovie.h"
#include "model/classMxWinOle.h"
#include "model/classMxWinText.h"

namespace model {

namespace {

template<typename Kind>
void Install()
{
    classMxWindow::SetKindCreator(Kind::kWinType, [] { return std::make_shared<Kind>(); });
}

} // namespace

void InstallWindowKinds()
{
    Install<classMxWinBackg>();
    Install<classMxWinBrowser>();
    Install<classMxWinDatabase>();
    Install<classMxWinImage>();
    Install<classMxWinInternet>();
    Install<classMxWinMovie>();
    Install<classMxWinOle>();
    Install<classMxWinText>();
}

} // namespace model
