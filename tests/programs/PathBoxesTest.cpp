// Every box of the suite that takes a path takes it as the system writes it
// ("/tmp/.../Corsi") and in the drive form of the older suite
// ("C:\tmp\...\Corsi"), and both reach the same folder.
#include "tests/programs/PathBoxes.h"

#include "platform/core/HostPaths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

struct PathBox
{
    const char* name;
    std::function<QString(const QString&)> take;
    bool file; // takes a file of the folder, not the folder itself
};

} // namespace

TEST(ShownPaths, EveryPathBoxTakesThePathAsTheSystemWritesItAndInTheDriveForm)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = QDir::cleanPath(dir.path()) + QStringLiteral("/Corsi di storia");
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile document(folder + QStringLiteral("/lezione.ovd"));
    ASSERT_TRUE(document.open(QIODevice::WriteOnly));
    document.close();

    const PathBox boxes[] = {
        {"installer destination", &pathboxes::InstallerDestination, false},
        {"Parcelon's export folder", [](const QString& t) { return pathboxes::WizardFolder(QStringLiteral("txtDestPathCD"), t); }, false},
        {"Parcelon's HTML folder", [](const QString& t) { return pathboxes::WizardFolder(QStringLiteral("txtHtmlDestDir"), t); }, false},
        {"Parcelon's installation folder",
         [](const QString& t) { return pathboxes::WizardFolder(QStringLiteral("txtDefaultInstallDir"), t); }, false},
        {"link's folder to show", [](const QString& t) { return pathboxes::LinkFolder(QStringLiteral("txtExePath"), t); }, false},
        {"link's questionnaire folder",
         [](const QString& t) { return pathboxes::LinkFolder(QStringLiteral("txtQSTSave"), t); }, false},
        {"file dialog's File: box", &pathboxes::FileDialogFile, true},
    };
    for (const PathBox& box : boxes) {
        const QString wanted = box.file ? folder + QStringLiteral("/lezione.ovd") : folder;
        for (const QString& typed : {wanted, platform::SuitePath(wanted)}) {
            SCOPED_TRACE(std::string(box.name) + ": " + typed.toStdString());
            const QString taken = box.take(typed);
            ASSERT_FALSE(taken.isEmpty());
            // Files keep the drive form; the system's place is the same.
            EXPECT_TRUE(taken.startsWith(QStringLiteral("C:\\"), Qt::CaseInsensitive)) << taken.toStdString();
            EXPECT_EQ(QDir::cleanPath(platform::HostPath(taken)), wanted);
        }
    }
}
