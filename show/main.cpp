// The slide-show program: "show [file]" or "show /OrvantoCall file".
#include "common/AppContext.h"
#include "platform/ui/QtTranslations.h"
#include "show/StartUp.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    platform::InstallQtTranslations();
    show::StartUp::StartProgram();
    show::StartUp::Main(show::StartUp::JoinArguments(application.arguments().mid(1)));
    int result = 0;
    if (!show::Program().Ended())
        result = application.exec();
    // The program's windows and state go while the application is still there.
    common::SetApp(nullptr);
    return result;
}
