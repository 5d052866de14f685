// The package builder from a fresh settings folder: the installation it
// runs from (the build folder) stands in for the missing "InstallPath".
#include "tests/support/ProgramScreen.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

using testsupport::TracedItem;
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

// A document the builder cannot read is told once, in the analysis's own box
// with the reason the reading gave; the reading itself shows no box of its
// own, and the wizard stays on the choice of the document.
TEST(ParcelonScreen, ADamagedDocumentIsToldInTheAnalysisBoxAlone)
{
    testsupport::ProgramScreen screen;
    if (!screen.Available())
        GTEST_SKIP() << "no virtual screen: " << screen.Why().toStdString();
    const QString document = screen.Folder(QStringLiteral("corso")) + QStringLiteral("/rotto.ovd");
    {
        QFile file(document);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("non è un documento");
    }
    ASSERT_TRUE(screen.Start(QStringLiteral("Parcelon")));
    const auto welcome = screen.WaitForWindow(testsupport::Titled(QStringLiteral("Parcelon")));
    ASSERT_TRUE(welcome) << screen.Output().toStdString();
    ASSERT_TRUE(screen.Click(*welcome, QStringLiteral("button"), QStringLiteral("Avanti >")));
    const auto choice = screen.WaitForWindow(testsupport::Showing(QStringLiteral("Scelta del documento")));
    ASSERT_TRUE(choice);
    // The document's "Scegli...", the upper of the page's two.
    const TracedItem* choose = nullptr;
    for (const TracedItem& item : choice->items) {
        if (item.kind == QLatin1String("button") && item.text == QLatin1String("Scegli...")
            && (!choose || item.rect.top() < choose->rect.top()))
            choose = &item;
    }
    ASSERT_NE(choose, nullptr);
    ASSERT_TRUE(screen.Click(choose->rect.center()));
    const auto chooser = screen.WaitForWindow(testsupport::Titled(QStringLiteral("Scegli il documento")));
    ASSERT_TRUE(chooser);
    ASSERT_TRUE(screen.Key(QStringLiteral("ctrl+a")));
    ASSERT_TRUE(screen.Type(document));
    ASSERT_TRUE(screen.Click(*chooser, QStringLiteral("button"), QStringLiteral("OK")));

    // The first box after the chooser is the analysis's, with the reason.
    const auto box = screen.WaitForWindow([](const TracedWindow& w) {
        return w.modal && !w.title.contains(QStringLiteral("Scegli")) && w.Find(QStringLiteral("button"), QStringLiteral("OK"));
    });
    ASSERT_TRUE(box);
    const QString text = box->Texts().join(QLatin1Char('|'));
    EXPECT_TRUE(box->Shows(QStringLiteral("Non è possibile leggere il file. Il documento non verrà analizzato.")))
        << text.toStdString();
    EXPECT_TRUE(box->Shows(QStringLiteral("Formato del file non riconosciuto"))) << text.toStdString();
    ASSERT_TRUE(screen.Click(*box, QStringLiteral("button"), QStringLiteral("OK")));

    // The analysis has ended: the wizard offers "Avanti >" again, and no
    // further box stands over it.
    const auto back = screen.WaitForWindow([](const TracedWindow& w) {
        const TracedItem* next = w.Find(QStringLiteral("button"), QStringLiteral("Avanti >"));
        return w.Shows(QStringLiteral("Scelta del documento")) && next && next->enabled;
    });
    ASSERT_TRUE(back);
    for (const TracedWindow& w : screen.Windows())
        EXPECT_FALSE(w.modal) << w.Texts().join(QLatin1Char('|')).toStdString();
}

} // namespace
