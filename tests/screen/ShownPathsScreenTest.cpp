// Paths the user reads on screen are written as the system writes them: the
// player's and the authoring program's message of a missing file, the
// authoring program's status bar and the file box of printing to PDF, the
// package builder's help, boxes and last page, each program started from
// build/bin with a fresh settings folder and home on a screen with a window
// manager. What the user types there is taken in the system's form, and no
// window shows a path in the drive form ("C:\").
#include "tests/support/ProgramScreen.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <optional>

namespace {

using testsupport::ProgramScreen;
using testsupport::Showing;
using testsupport::TracedItem;
using testsupport::TracedWindow;

// The texts of a window, one a line, for a failure.
std::string TextsOf(const TracedWindow& window)
{
    return window.Texts().join(QLatin1Char('\n')).toStdString();
}

class ShownPaths : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!screen.Available())
            GTEST_SKIP() << "no virtual screen: " << screen.Why().toStdString();
        folder = screen.Folder(QStringLiteral("demo"));
        for (const QString& name : QDir(QStringLiteral(BREVANO_DEMO_DIR)).entryList(QDir::Files))
            ASSERT_TRUE(QFile::copy(QStringLiteral(BREVANO_DEMO_DIR "/") + name, folder + QLatin1Char('/') + name));
    }

    // The modal message box that shows the part.
    std::optional<TracedWindow> Message(const QString& part)
    {
        return screen.WaitForWindow([part](const TracedWindow& w) { return w.modal && w.Shows(part); });
    }

    // The message box that shows the text, with no drive form in it,
    // answered; fails the test when none shows.
    void AnswerMessage(const QString& text)
    {
        const auto box = Message(text);
        ASSERT_TRUE(box) << screen.Keep(QStringLiteral("messaggio")).toStdString() << screen.Output().toStdString();
        EXPECT_FALSE(box->Shows(QStringLiteral("C:\\"))) << TextsOf(*box);
        ASSERT_TRUE(screen.Click(*box, QStringLiteral("button"), QStringLiteral("OK")));
        EXPECT_TRUE(screen.WaitForNoWindow(Showing(text)));
    }

    // The authoring program's main window once it shows node 1.
    std::optional<TracedWindow> AuthoringMain()
    {
        return screen.WaitForWindow([](const TracedWindow& w) {
            return w.className == QLatin1String("editor::frmMain") && w.title.contains(QStringLiteral("demo.ovd"))
                   && w.Find(QStringLiteral("control"), QStringLiteral("1"));
        });
    }

    // Jumps with "Vai al nodo"; the main window once it shows the node's
    // number. A message the node brings up may stand over it.
    std::optional<TracedWindow> GoToNode(const TracedWindow& main, int node)
    {
        if (!screen.Click(main, QStringLiteral("button"), QStringLiteral("Vai al nodo"))
            || !Message(QStringLiteral("numero del nodo")))
            return std::nullopt;
        const QString number = QString::number(node);
        if (!screen.Type(number) || !screen.Key(QStringLiteral("Return")))
            return std::nullopt;
        return screen.WaitForWindow([&](const TracedWindow& w) {
            return w.className == QLatin1String("editor::frmMain") && w.Find(QStringLiteral("control"), number);
        });
    }

    // No window of the test named a path in the suite's drive form.
    void TearDown() override
    {
        if (screen.Available()) {
            EXPECT_EQ(screen.DriveFormsShown(), QStringList());
        }
    }

    ProgramScreen screen;
    QString folder;
};

// The package builder's wizard once it shows the named control.
std::optional<TracedWindow> WizardShowing(ProgramScreen& screen, const QString& control)
{
    return screen.WaitForWindow([&](const TracedWindow& w) {
        return w.title == QLatin1String("Brevano Parcelon 2.0") && w.Named(control);
    });
}

// Clicks "Avanti >" until the wizard shows the named control; the window
// then.
std::optional<TracedWindow> NextUntil(ProgramScreen& screen, const QString& control)
{
    for (int page = 0; page < 8; ++page) {
        const auto shown = WizardShowing(screen, QStringLiteral("cmdNext"));
        if (!shown)
            return std::nullopt;
        if (shown->Named(control))
            return shown;
        const TracedItem* next = shown->Named(QStringLiteral("cmdNext"));
        if (!next->enabled || !screen.Click(next->rect.center()))
            return std::nullopt;
        if (auto reached = screen.WaitForWindow(
                [&](const TracedWindow& w) { return w.title == shown->title && w.Named(control); }, 3000))
            return reached;
    }
    return std::nullopt;
}

} // namespace

// Node 1's own sound is gone: the player names the file where the system has
// it, never in the suite's drive form, and goes on showing the node.
TEST_F(ShownPaths, ThePlayerNamesAMissingFileAsTheSystemWritesIt)
{
    ASSERT_TRUE(QFile::remove(folder + QStringLiteral("/benvenuto.wav")));
    ASSERT_TRUE(screen.Start(QStringLiteral("OrvPlayer"), {folder + QStringLiteral("/demo.ovd")}));
    AnswerMessage(QStringLiteral("Manca il file ") + folder + QStringLiteral("/benvenuto.wav."));
}

// In the authoring program a text window whose file is gone is told with the
// file's path as the system writes it; the status bar names the selected
// window's file the same way.
TEST_F(ShownPaths, TheAuthoringProgramNamesFilesAsTheSystemWritesThem)
{
    ASSERT_TRUE(QFile::remove(folder + QStringLiteral("/testo.atx")));
    ASSERT_TRUE(screen.Start(QStringLiteral("Orvanto"), {folder + QStringLiteral("/demo.ovd")}));
    const auto main = AuthoringMain();
    ASSERT_TRUE(main) << screen.Keep(QStringLiteral("principale")).toStdString() << screen.Output().toStdString();

    ASSERT_TRUE(GoToNode(*main, 2));
    AnswerMessage(QStringLiteral("Impossibile trovare il file ") + folder + QStringLiteral("/testo.atx"));

    // The picture of node 3, selected: the status bar names its file.
    const auto third = GoToNode(*main, 3);
    ASSERT_TRUE(third) << screen.Keep(QStringLiteral("nodo3")).toStdString();
    // The node shows its number before its picture window: a click that
    // comes first selects the background ("Sfondo"), a later one the picture.
    const QString picture = folder + QStringLiteral("/colline.png");
    bool named = false;
    for (int attempt = 0; attempt < 5 && !named; ++attempt) {
        ASSERT_TRUE(screen.Click(QPoint(third->client.left() + 400, third->client.top() + 330)));
        const auto selected = screen.WaitForWindow([&](const TracedWindow& w) {
            return w.className == QLatin1String("editor::frmMain")
                   && (w.Shows(picture) || w.Find(QStringLiteral("control"), QStringLiteral("Sfondo")));
        });
        ASSERT_TRUE(selected) << screen.Keep(QStringLiteral("stato")).toStdString();
        named = selected->Shows(picture);
        // The background names its slide the same way.
        EXPECT_TRUE(named || selected->Shows(folder + QStringLiteral("/nodo3.ply")))
            << screen.Keep(QStringLiteral("sfondo")).toStdString();
    }
    EXPECT_TRUE(named) << screen.Keep(QStringLiteral("stato")).toStdString();
}

// Printing with no print queue writes a PDF file: its box proposes one in the
// home folder as the system writes paths, and takes a path typed that way.
TEST_F(ShownPaths, ThePdfFileBoxShowsAndTakesTheSystemsPaths)
{
    ASSERT_TRUE(screen.Start(QStringLiteral("Orvanto"), {folder + QStringLiteral("/demo.ovd")}));
    const auto main = AuthoringMain();
    ASSERT_TRUE(main) << screen.Keep(QStringLiteral("principale")).toStdString() << screen.Output().toStdString();
    const TracedItem* print = nullptr;
    for (const TracedItem& item : main->items)
        if (item.kind == QLatin1String("button") && item.tip == QLatin1String("Stampa"))
            print = &item;
    ASSERT_TRUE(print);
    ASSERT_TRUE(screen.Click(print->rect.center()));
    const auto options = screen.WaitForWindow([](const TracedWindow& w) {
        return w.title == QLatin1String("Stampa") && w.Named(QStringLiteral("cmdOk")) && w.Framed();
    });
    ASSERT_TRUE(options) << screen.Keep(QStringLiteral("stampa")).toStdString();
    ASSERT_TRUE(screen.Click(*options, QStringLiteral("button"), QStringLiteral("OK")));

    const auto pdf = screen.WaitForWindow([](const TracedWindow& w) {
        return w.title == QLatin1String("Stampa su file PDF") && w.Named(QStringLiteral("txtFileName")) && w.Framed();
    });
    ASSERT_TRUE(pdf) << screen.Keep(QStringLiteral("pdf")).toStdString() << screen.Output().toStdString();
    EXPECT_EQ(pdf->Named(QStringLiteral("txtFileName"))->text, screen.Home() + QStringLiteral("/Stampa.pdf"))
        << screen.Keep(QStringLiteral("pdf-nome")).toStdString();

    // A path typed as the system writes it is where the printout goes.
    const QString typed = folder + QStringLiteral("/nodo.pdf");
    ASSERT_TRUE(screen.Click(pdf->Named(QStringLiteral("txtFileName"))->rect.center()));
    ASSERT_TRUE(screen.Key(QStringLiteral("ctrl+a")));
    ASSERT_TRUE(screen.Type(typed));
    ASSERT_TRUE(screen.Key(QStringLiteral("Return")));
    ASSERT_TRUE(screen.WaitForNoWindow(testsupport::Titled(QStringLiteral("Stampa su file PDF"))))
        << screen.Keep(QStringLiteral("pdf-ok")).toStdString();
    EXPECT_TRUE(testsupport::WaitForFile(typed).startsWith("%PDF")) << screen.Output().toStdString();
}

// The package builder as a new user meets it on this system: its help window
// shows no drive form; the document box shows the document as the system
// writes its path; no floppy drive is offered where none is, and a floppy export stops
// before it starts; the CD folder is typed as the system writes it, "/" and
// all, and the last page names it that way.
TEST_F(ShownPaths, TheWizardTakesAndShowsPathsAsTheSystemWritesThem)
{
    // Nothing on the desktop shows pages.
    QFile handler(screen.Folder(QStringLiteral("strumenti")) + QStringLiteral("/xdg-open"));
    ASSERT_TRUE(handler.open(QIODevice::WriteOnly));
    handler.write("#!/bin/sh\nexit 3\n");
    handler.close();
    handler.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    screen.HideTheMachinesPrograms();
    screen.Environment().insert(QStringLiteral("PATH"),
                                screen.Folder(QStringLiteral("strumenti")) + QLatin1Char(':') + qEnvironmentVariable("PATH"));
    ASSERT_TRUE(screen.Start(QStringLiteral("Parcelon")));
    auto wizard = WizardShowing(screen, QStringLiteral("cmdHelp"));
    ASSERT_TRUE(wizard) << screen.Output().toStdString();

    ASSERT_TRUE(screen.Click(*wizard, QStringLiteral("button"), QStringLiteral("Help")));
    // Nothing on the desktop shows pages: the suite's own help window does.
    const auto help = screen.WaitForWindow(testsupport::Titled(QStringLiteral("Guida")));
    ASSERT_TRUE(help) << screen.Keep(QStringLiteral("guida")).toStdString();
    ASSERT_TRUE(screen.Click(*help, QStringLiteral("button"), QStringLiteral("&Chiudi")));
    ASSERT_TRUE(screen.WaitForNoWindow(testsupport::Titled(QStringLiteral("Guida"))));

    // The document, typed into the file dialog as the system writes it.
    wizard = NextUntil(screen, QStringLiteral("cmdDocFile"));
    ASSERT_TRUE(wizard) << screen.Keep(QStringLiteral("documento")).toStdString();
    ASSERT_TRUE(screen.Click(wizard->Named(QStringLiteral("cmdDocFile"))->rect.center()));
    const auto files = screen.WaitForWindow([](const TracedWindow& w) {
        return w.title == QLatin1String("Scegli il documento da esportare") && w.Named(QStringLiteral("txtFileName"));
    });
    ASSERT_TRUE(files) << screen.Keep(QStringLiteral("scegli")).toStdString();
    EXPECT_FALSE(files->Find(QStringLiteral("button"), QStringLiteral("Copia nella cartella di lavoro")));
    const QString document = folder + QStringLiteral("/demo.ovd");
    ASSERT_TRUE(screen.Click(files->Named(QStringLiteral("txtFileName"))->rect.center()));
    ASSERT_TRUE(screen.Key(QStringLiteral("ctrl+a")));
    ASSERT_TRUE(screen.Type(document));
    ASSERT_TRUE(screen.Key(QStringLiteral("Return")));
    wizard = screen.WaitForWindow([&](const TracedWindow& w) {
        const TracedItem* box = w.Named(QStringLiteral("cboDocFile"));
        const TracedItem* next = w.Named(QStringLiteral("cmdNext"));
        return w.title == wizard->title && box && box->text == document && next && next->enabled;
    });
    ASSERT_TRUE(wizard) << screen.Keep(QStringLiteral("scelto")).toStdString();

    // Floppy disks: no drive of this computer takes them.
    wizard = NextUntil(screen, QStringLiteral("cboDestDrive"));
    ASSERT_TRUE(wizard) << screen.Keep(QStringLiteral("unita")).toStdString();
    EXPECT_TRUE(wizard->Named(QStringLiteral("cboDestDrive"))->text.isEmpty());
    ASSERT_TRUE(screen.Click(*wizard, QStringLiteral("button"), QStringLiteral("Avanti >")));
    const auto missing = Message(QStringLiteral("L'unità non esiste su questo computer."));
    ASSERT_TRUE(missing) << screen.Keep(QStringLiteral("nessuna-unita")).toStdString();
    EXPECT_TRUE(missing->Shows(QStringLiteral("Impossibile accedere a A:")));
    ASSERT_TRUE(screen.Click(*missing, QStringLiteral("button"), QStringLiteral("OK")));
    ASSERT_TRUE(screen.WaitForNoWindow(testsupport::Showing(QStringLiteral("L'unità non esiste"))));
    ASSERT_TRUE(WizardShowing(screen, QStringLiteral("cboDestDrive"))) << "the export went on";

    // Back to the kinds: document and player in a CD folder typed as the
    // system writes it.
    std::optional<TracedWindow> kinds;
    for (int back = 0; back < 4 && !kinds; ++back) {
        ASSERT_TRUE(screen.Click(*WizardShowing(screen, QStringLiteral("cmdBack")), QStringLiteral("button"),
                                 QStringLiteral("< Indietro")));
        kinds = screen.WaitForWindow(
            [](const TracedWindow& w) { return w.Named(QStringLiteral("optExpDocOnCdWithRuntime")); }, 3000);
    }
    ASSERT_TRUE(kinds) << screen.Keep(QStringLiteral("tipi")).toStdString();
    ASSERT_TRUE(screen.Click(kinds->Named(QStringLiteral("optExpDocOnCdWithRuntime"))->rect.center()));
    wizard = NextUntil(screen, QStringLiteral("txtDestPathCD"));
    ASSERT_TRUE(wizard) << screen.Keep(QStringLiteral("cartella")).toStdString();
    EXPECT_EQ(wizard->Named(QStringLiteral("txtDestPathCD"))->text, screen.Home() + QStringLiteral("/CDRom"));
    const QString cd = screen.Temp() + QStringLiteral("/dischi/CDpkg");
    ASSERT_TRUE(screen.Click(wizard->Named(QStringLiteral("txtDestPathCD"))->rect.center()));
    ASSERT_TRUE(screen.Key(QStringLiteral("ctrl+a")));
    ASSERT_TRUE(screen.Type(cd));
    ASSERT_TRUE(screen.WaitForWindow([&](const TracedWindow& w) {
        const TracedItem* box = w.Named(QStringLiteral("txtDestPathCD"));
        return box && box->text == cd;
    })) << screen.Keep(QStringLiteral("cartella-scritta")).toStdString();
    wizard = NextUntil(screen, QStringLiteral("optDefaultPref"));
    ASSERT_TRUE(wizard) << screen.Keep(QStringLiteral("personalizza")).toStdString();
    ASSERT_TRUE(screen.Click(wizard->Named(QStringLiteral("optDefaultPref"))->rect.center()));
    wizard = NextUntil(screen, QStringLiteral("txtSaveTemplFile"));
    ASSERT_TRUE(wizard) << screen.Keep(QStringLiteral("modello")).toStdString();
    EXPECT_EQ(wizard->Named(QStringLiteral("txtSaveTemplFile"))->text, folder + QStringLiteral("/demo.pkm"));
    ASSERT_TRUE(screen.Click(*wizard, QStringLiteral("button"), QStringLiteral("Avanti >")));
    const auto ready = screen.WaitForWindow(
        [](const TracedWindow& w) { return w.Find(QStringLiteral("button"), QStringLiteral("Avvia")); });
    ASSERT_TRUE(ready) << screen.Keep(QStringLiteral("avvia")).toStdString();
    ASSERT_TRUE(screen.Click(*ready, QStringLiteral("button"), QStringLiteral("Avvia")));

    // The last page names the CD folder as it was typed.
    const QString told = QStringLiteral("Per creare il CD ROM è necessario copiare tutto il contenuto della cartella ")
                         + cd + QStringLiteral(" sul CD-ROM.");
    const auto last = screen.WaitForWindow(
        [&](const TracedWindow& w) { return w.Shows(told) || (w.modal && w.title != QLatin1String("Brevano Parcelon 2.0")); },
        120000);
    ASSERT_TRUE(last) << screen.Keep(QStringLiteral("fine")).toStdString();
    EXPECT_TRUE(last->Shows(told)) << TextsOf(*last);
    EXPECT_TRUE(QFileInfo::exists(cd + QStringLiteral("/Setup/Setup.exe")));
}
