// The player: "OrvPlayer [document]". The whole command line names one
// document; without one the file dialog asks for it.
#include "common/AppContext.h"
#include "platform/ui/QtTranslations.h"
#include "platform/ui/SuiteStyle.h"
#include "player/StartUp.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    platform::InstallQtTranslations();
    platform::InstallSuiteStyle();
    player::StartUp::Main(player::StartUp::JoinArguments(application.arguments().mid(1)));
    const int result = application.exec();
    // The program's windows and state go while the application is still there.
    common::SetApp(nullptr);
    return result;
}
