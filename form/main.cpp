// The form designer: "form [file]".
#include "common/AppContext.h"
#include "form/FormProgram.h"
#include "form/StartUp.h"
#include "platform/ui/QtTranslations.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    platform::InstallQtTranslations();
    form::StartUp::StartProgram();
    form::StartUp::Main(form::StartUp::JoinArguments(application.arguments().mid(1)));
    int result = 0;
    if (!form::Program().Ended())
        result = application.exec();
    // The program's windows and state go while the application is still there.
    common::SetApp(nullptr);
    return result;
}
