// The text editor: "text [file]" or "text /OrvantoCall file".
#include "common/AppContext.h"
#include "platform/ui/QtTranslations.h"
#include "text/StartUp.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    platform::InstallQtTranslations();
    common::StartProgram(text::StartUp::ProgramVariant(), common::ProgramServices());
    text::StartUp::Main(text::StartUp::JoinArguments(application.arguments().mid(1)));
    return application.exec();
}
