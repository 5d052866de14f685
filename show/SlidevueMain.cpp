// The stand-alone presentation player: "Slidevue [presentation.shw]".
#include "common/AppContext.h"
#include "platform/ui/QtTranslations.h"
#include "platform/ui/SuiteStyle.h"
#include "show/Slidevue.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    platform::InstallQtTranslations();
    platform::InstallSuiteStyle();
    show::Slidevue::StartProgram();
    const int result = show::Slidevue::Main(application.arguments().mid(1).join(QLatin1Char(' ')));
    // The program's windows and state go while the application is still there.
    common::SetApp(nullptr);
    return result;
}
