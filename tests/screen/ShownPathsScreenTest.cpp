// Paths the user reads on screen are written as the system writes them: the
// player's and the authoring program's message of a missing file, the
// authoring program's status bar and the file box of printing to PDF, each
// program started from build/bin with a fresh settings folder and home on a
// screen with a window manager. What the user types there is taken in the
// system's form.
#include "tests/support/ProgramScreen.h"

#include <QDir>
#include <QFile>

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

    ProgramScreen screen;
    QString folder;
};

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
