// Entry point of every test program: a QApplication on the offscreen
// platform and a Windows folder of its own, so that test programs running
// side by side never share an INI file or a log. Prompts and modal dialogs
// that no test scripted fail the test at once instead of waiting for a user.
#include "tests/support/ModalWatch.h"
#include "tests/support/StrictPrompts.h"

#include "platform/core/SuiteModule.h"
#include "platform/ui/ModalRunner.h"

#include <QApplication>
#include <QDialog>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("BREVANO_AUDIO"))
        qputenv("BREVANO_AUDIO", "null");
    QTemporaryDir windir;
    qputenv("BREVANO_WINDIR", windir.path().toLocal8Bit());

    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    // A test program runs outside the build's "bin": the suite's modules
    // and helper programs are where the build put them.
    platform::SetBuildFoldersForTests(QStringLiteral(BREVANO_BUILD_MODULE_DIR), QStringLiteral(BREVANO_BUILD_BIN_DIR));

    platform::SetPromptService(std::make_unique<testsupport::StrictPrompts>());
    // Under every hook a test installs: a dialog no hook was set for fails
    // the test and is closed as rejected.
    platform::ModalHook strict([](QDialog& dialog) {
        ADD_FAILURE() << "Unexpected modal dialog \"" << dialog.objectName().toStdString() << "\" titled \""
                      << dialog.windowTitle().toStdString() << '"';
    });
    testsupport::ModalWatch watch;
    const int result = RUN_ALL_TESTS();
    platform::SetPromptService(nullptr);
    return result;
}
