// The authoring program: "Orvanto [document]". The whole command line names
// one document; without one the start dialog asks what to do.
#include "editor/dialogs/InstallDialogs.h"
#include "editor/shell/StartUp.h"
#include "editor/shell/StartUpEditor.h"

#include "common/AppContext.h"
#include "platform/ui/FontSetup.h"
#include "platform/ui/QtTranslations.h"
#include "platform/ui/SuiteStyle.h"

#include <QApplication>

int main(int argc, char** argv)
{
    // The fonts are made ready while the application, the program's
    // services and its splash are made; the main window's text waits for
    // them.
    platform::BeginFontSetup();
    QApplication application(argc, argv);
    platform::ContinueFontSetup();
    platform::InstallQtTranslations();
    platform::InstallSuiteStyle();
    editor::StartUp::setDialogInstaller(editor::AuthoringDialogs());
    editor::StartUp::Main(editor::StartUp::JoinArguments(application.arguments().mid(1)));
    platform::FinishFontSetup(); // done by now, unless the start stopped early
    const int result = application.exec();
    // The program's windows and state go while the application is still there.
    common::SetApp(nullptr);
    return result;
}
