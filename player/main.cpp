// The player: "OrvPlayer [document]". The whole command line names one
// document; without one the file dialog asks for it.
#include "common/AppContext.h"
#include "platform/core/StartTrace.h"
#include "platform/ui/QtTranslations.h"
#include "platform/ui/SuiteStyle.h"
#include "player/StartUp.h"

#include <QApplication>

int main(int argc, char** argv)
{
    platform::StartMark("main");
    QApplication application(argc, argv);
    platform::StartMark("application");
    platform::InstallQtTranslations();
    platform::InstallSuiteStyle();
    platform::StartMark("translations and style");
    player::StartUp::Main(player::StartUp::JoinArguments(application.arguments().mid(1)));
    const int result = application.exec();
    // The program's windows and state go while the application is still there.
    common::SetApp(nullptr);
    return result;
}
