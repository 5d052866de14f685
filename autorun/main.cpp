/*
 * Sets up Qt and the suite's services, finds the disc's folder, and shows the autorun window
 * centred on the primary screen until it is closed.
 */
#include "autorun/AutorunDisc.h"
#include "autorun/frmAutorun.h"
#include "common/AppContext.h"
#include "common/ProgramServices.h"

#include <QApplication>
#include <QScreen>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    common::AppContext::Variant variant;
    variant.programName = QStringLiteral("Autorun");
    variant.iniSection = QStringLiteral("Autorun");
    variant.dialogsEnabled = false;
    variant.preferenceKeys.clear();
    common::StartProgram(variant, common::ProgramServices());
    QStringList arguments = QCoreApplication::arguments();
    // The first entry is the program itself; left in, it would be joined to the folder in
    // FolderFrom.
    if (!arguments.isEmpty())
        arguments.removeFirst();
    // Declared before the window, which refers to it, so it is destroyed after it.
    const autorun::AutorunDisc disc(
        autorun::AutorunDisc::FolderFrom(arguments, QCoreApplication::applicationDirPath()));
    autorun::frmAutorun window(disc);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = window.frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        window.move(frame.topLeft());
    }
    window.show();
    return application.exec();
}
