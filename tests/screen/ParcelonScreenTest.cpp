// The package builder from a fresh settings folder: the installation it
// runs from (the build folder) stands in for the missing "InstallPath".
#include "tests/support/ProgramScreen.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

using testsupport::TracedWindow;

TEST(ParcelonScreen, AFreshSettingsFolderOpensTheWizardWithoutAnErrorAndWritesNoInstallPath)
{
    testsupport::ProgramScreen screen;
    if (!screen.Available())
        GTEST_SKIP() << "no virtual screen: " << screen.Why().toStdString();
    ASSERT_TRUE(screen.Start(QStringLiteral("Parcelon")));

    // The first window is the wizard, or the box about the settings.
    const auto first = screen.WaitForWindow([](const TracedWindow& w) {
        return w.title.contains(QStringLiteral("Parcelon")) || w.Shows(QStringLiteral("Errore"));
    });
    ASSERT_TRUE(first) << screen.Output().toStdString();
    EXPECT_FALSE(first->Shows(QStringLiteral("Errore"))) << first->Texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(first->title, QStringLiteral("Brevano Parcelon 2.0"));

    // Nothing went into the settings for the user or the installer to find.
    QFile ini(screen.WinDir() + QStringLiteral("/brevano.ini"));
    const QByteArray settings = ini.open(QIODevice::ReadOnly) ? ini.readAll() : QByteArray();
    EXPECT_FALSE(settings.contains("InstallPath")) << settings.toStdString();
}

} // namespace
