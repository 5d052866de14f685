// The package builder from a fresh settings folder: the installation it
// runs from (the build folder) stands in for the missing "InstallPath".
#include "tests/support/ProgramScreen.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <climits>

namespace {

using testsupport::TracedItem;
using testsupport::TracedWindow;

// What stands too close or reads badly in the wizard: buttons less than
// four pixels apart, a wrapped text its label cuts or that ends less than
// half a line above the control under it,
// a word broken at its hyphen.
QStringList LayoutFaults(const TracedWindow& window)
{
    QStringList faults;
    QList<const TracedItem*> buttons;
    for (const TracedItem& item : window.items)
        if (item.className == QLatin1String("QPushButton") && !item.rect.isEmpty())
            buttons.append(&item);
    for (qsizetype i = 0; i < buttons.size(); ++i)
        for (qsizetype j = i + 1; j < buttons.size(); ++j)
            if (buttons[i]->rect.adjusted(-4, -4, 4, 4).intersects(buttons[j]->rect))
                faults << QStringLiteral("\"%1\" touches \"%2\"").arg(buttons[i]->text, buttons[j]->text);
    for (const TracedItem& text : window.items) {
        if (text.lines.isEmpty())
            continue;
        if (text.textRect.bottom() > text.rect.bottom())
            faults << QStringLiteral("\"%1\" is cut at its foot").arg(text.text);
        for (qsizetype k = 0; k + 1 < text.lines.size(); ++k)
            if (text.lines[k].trimmed().endsWith(QLatin1Char('-')) && !text.lines[k + 1].isEmpty()
                && text.lines[k + 1].front().isLetterOrNumber())
                faults << QStringLiteral("\"%1\" breaks a word at its hyphen").arg(text.text);
        int below = INT_MAX;
        for (const TracedItem& other : window.items)
            if (&other != &text && !other.rect.isEmpty() && other.rect.top() > text.rect.top()
                && other.rect.left() <= text.textRect.right() && other.rect.right() >= text.textRect.left())
                below = qMin(below, other.rect.top());
        const int line = text.textRect.height() / int(text.lines.size());
        if (below != INT_MAX && below - text.textRect.bottom() - 1 < line / 2)
            faults << QStringLiteral("\"%1\" ends %2 pixels above the control under it")
                          .arg(text.text)
                          .arg(below - text.textRect.bottom() - 1);
    }
    return faults;
}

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

// Each page on the way to a CD package, at the font the screen gives: its
// texts read whole and apart from the controls under them, its buttons
// stand apart, and "CD-ROM" stays on one line.
TEST(ParcelonScreen, ThePagesTextsAndButtonsStandApartAndKeepTheirWordsWhole)
{
    testsupport::ProgramScreen screen;
    if (!screen.Available())
        GTEST_SKIP() << "no virtual screen: " << screen.Why().toStdString();
    const QString folder = screen.Folder(QStringLiteral("demo"));
    for (const QString& name : QDir(QStringLiteral(BREVANO_DEMO_DIR)).entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(QStringLiteral(BREVANO_DEMO_DIR "/") + name, folder + QLatin1Char('/') + name));
    ASSERT_TRUE(screen.Start(QStringLiteral("Parcelon")));
    const auto page = [&](const QString& control) {
        return screen.WaitForWindow([&](const TracedWindow& w) {
            return w.title == QLatin1String("Brevano Parcelon 2.0") && w.Named(control);
        });
    };
    const auto check = [&](const TracedWindow& w, const char* name) {
        EXPECT_EQ(LayoutFaults(w).join(QLatin1Char('\n')).toStdString(), "")
            << name << ": " << screen.Keep(QString::fromLatin1(name)).toStdString();
    };

    auto wizard = page(QStringLiteral("lblLabel(2)"));
    ASSERT_TRUE(wizard) << screen.Output().toStdString();
    check(*wizard, "benvenuto");
    ASSERT_TRUE(screen.Click(wizard->Named(QStringLiteral("cmdNext"))->rect.center()));
    wizard = page(QStringLiteral("cmdDocFile"));
    ASSERT_TRUE(wizard);
    check(*wizard, "documento");

    const QString document = folder + QStringLiteral("/demo.ovd");
    ASSERT_TRUE(screen.Click(wizard->Named(QStringLiteral("cmdDocFile"))->rect.center()));
    const auto files = screen.WaitForWindow([](const TracedWindow& w) {
        return w.title == QLatin1String("Scegli il documento da esportare") && w.Named(QStringLiteral("txtFileName"));
    });
    ASSERT_TRUE(files) << screen.Keep(QStringLiteral("scegli")).toStdString();
    ASSERT_TRUE(screen.Click(files->Named(QStringLiteral("txtFileName"))->rect.center()));
    ASSERT_TRUE(screen.Key(QStringLiteral("ctrl+a")));
    ASSERT_TRUE(screen.Type(document));
    ASSERT_TRUE(screen.Key(QStringLiteral("Return")));
    wizard = screen.WaitForWindow([&](const TracedWindow& w) {
        const TracedItem* box = w.Named(QStringLiteral("cboDocFile"));
        const TracedItem* next = w.Named(QStringLiteral("cmdNext"));
        return box && box->text == document && next && next->enabled;
    });
    ASSERT_TRUE(wizard) << screen.Keep(QStringLiteral("scelto")).toStdString();
    ASSERT_TRUE(screen.Click(wizard->Named(QStringLiteral("cmdNext"))->rect.center()));
    wizard = page(QStringLiteral("optExpDocOnCdWithRuntime"));
    ASSERT_TRUE(wizard) << screen.Keep(QStringLiteral("modalita")).toStdString();
    check(*wizard, "modalita");
    ASSERT_TRUE(screen.Click(wizard->Named(QStringLiteral("optExpDocOnCdWithRuntime"))->rect.center()));
    wizard = screen.WaitForWindow([](const TracedWindow& w) {
        const TracedItem* cd = w.Named(QStringLiteral("optExpDocOnCdWithRuntime"));
        return cd && cd->checked;
    });
    ASSERT_TRUE(wizard) << screen.Keep(QStringLiteral("cd")).toStdString();

    // The pages that follow, as far as the choice of customising the
    // installer; the document decides whether the first two come.
    const QStringList marks{QStringLiteral("lblLabel(7)"), QStringLiteral("lblLabel(9)"),
                            QStringLiteral("txtDestPathCD"), QStringLiteral("optDefaultPref")};
    qsizetype reached = -1;
    while (reached + 1 < marks.size()) {
        ASSERT_TRUE(screen.Click(wizard->Named(QStringLiteral("cmdNext"))->rect.center()));
        wizard = screen.WaitForWindow([&](const TracedWindow& w) {
            for (qsizetype m = reached + 1; m < marks.size(); ++m)
                if (w.title == QLatin1String("Brevano Parcelon 2.0") && w.Named(marks[m]))
                    return true;
            return false;
        });
        ASSERT_TRUE(wizard) << screen.Keep(QStringLiteral("pagina")).toStdString();
        for (qsizetype m = marks.size() - 1; m > reached; --m)
            if (wizard->Named(marks[m])) {
                reached = m;
                break;
            }
        check(*wizard, marks[reached].toLatin1().constData());
    }
}

} // namespace
