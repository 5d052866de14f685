// The text editor: "text [file]" or "text /OrvantoCall file".
#include "common/AppContext.h"
#include "platform/ui/QtTranslations.h"
#include "platform/ui/SuiteStyle.h"
#include "text/StartUp.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    platform::InstallQtTranslations();
    platform::InstallSuiteStyle();
    common::StartProgram(text::StartUp::ProgramVariant(), common::ProgramServices());
    text::StartUp::Main(text::StartUp::JoinArguments(application.arguments().mid(1)));
    const int result = application.exec();
    // The program's windows and state go while the application is still there.
    common::SetApp(nullptr);
    return result;
}
