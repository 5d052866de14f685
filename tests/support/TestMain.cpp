// Entry point of every test program: a QApplication on the offscreen
// platform and a Windows folder of its own, so that test programs running
// side by side never share an INI file or a log.
#include <QApplication>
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
    return RUN_ALL_TESTS();
}
