// The package builder: "Parcelon", without arguments.
#include "builder/wizard/WizardStartUp.h"
#include "common/AppContext.h"
#include "platform/ui/QtTranslations.h"
#include "platform/ui/SuiteStyle.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    platform::InstallQtTranslations();
    platform::InstallSuiteStyle();
    builder::StartUp::StartWizardProgram();
    builder::StartUp::Main();
    int result = 0;
    if (!builder::StartUp::Ended())
        result = application.exec();
    // The program's windows and state go while the application is still there.
    common::SetApp(nullptr);
    return result;
}
