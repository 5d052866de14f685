// The suite's help window on its own, as the menu's "Guida di ..." entries
// open it: "MxHelp FILE" shows the contents of the help file FILE (a path
// ending ".hlp", whose pages lie in the folder of that name, see
// platform/ui/CommonDialog.h) and ends when the window closes. It needs
// no browser: the pages show as F1 shows them in every program.
#include "platform/core/HostPaths.h"
#include "platform/ui/CommonDialog.h"
#include "platform/ui/HelpWindow.h"
#include "platform/ui/QtTranslations.h"
#include "platform/ui/SuiteStyle.h"

#include <QApplication>
#include <QFileInfo>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    application.setApplicationName(QStringLiteral("MxHelp"));
    platform::InstallQtTranslations();
    platform::InstallSuiteStyle();
    const QStringList arguments = application.arguments();
    platform::CommonDialog help;
    if (arguments.size() > 1)
        help.setHelpFile(platform::SuitePath(QFileInfo(arguments.at(1)).absoluteFilePath()));
    help.setHelpCommand(platform::CommonDialog::kHelpContents);
    // A help file not named or not found is told in a box, and the program
    // ends with it.
    help.ShowHelp();
    if (!platform::HelpWindow() || !platform::HelpWindow()->isVisible())
        return 1;
    return application.exec();
}
