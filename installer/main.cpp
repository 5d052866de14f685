/*
 * Starts the installer: fills a variant with dialogs disabled and no preference keys, passes it to
 * StartProgram, then returns the result of StartUp::Main as exit code.
 */
#include "common/AppContext.h"
#include "common/ProgramServices.h"
#include "installer/StartUp.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    common::AppContext::Variant variant;
    variant.programName = QStringLiteral("MxSetup");
    variant.iniSection = QStringLiteral("MxSetup");
    variant.dialogsEnabled = false;
    variant.preferenceKeys.clear();
    common::StartProgram(variant, common::ProgramServices());
    QStringList arguments = QCoreApplication::arguments();
    // takeFirst needs a list that is not empty, hence the test.
    const QString program = arguments.isEmpty() ? QString() : arguments.takeFirst();
    return installer::StartUp::Main(arguments, program);
}
