// The help of the common dialog: which page a help file, command and topic
// name, and how a page is opened or found missing.
#include "platform/core/HostPaths.h"
#include "platform/shell/RecordingOpener.h"
#include "platform/ui/CommonDialog.h"
#include "platform/ui/HelpIndex.h"
#include "platform/ui/HelpWindow.h"
#include "platform/ui/ScriptedPrompts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QUrl>
#include <gtest/gtest.h>

using namespace platform;

TEST(CommonDialogHelp, TheFileCommandAndTopicNameOnePage)
{
    struct Case
    {
        const char* name;
        QString file;
        qint32 command;
        qint32 context;
        QString page;
    };
    const Case cases[] = {
        {"contents", QStringLiteral("C:\\Brevano\\Help\\Text.hlp"), CommonDialog::kHelpContents, 0,
         QStringLiteral("C:\\Brevano\\Help\\Text\\index.html")},
        {"key-word search starts from the contents", QStringLiteral("C:\\Brevano\\help\\orvantoh.hlp"),
         CommonDialog::kHelpPartialKey, 7, QStringLiteral("C:\\Brevano\\help\\orvantoh\\index.html")},
        {"a topic", QStringLiteral("C:\\Brevano\\Help\\Orvantoh.hlp"), CommonDialog::kHelpContext, 999,
         QStringLiteral("C:\\Brevano\\Help\\Orvantoh\\999.html")},
        {"a dot in a folder only", QStringLiteral("C:\\Bre.vano\\Help\\Text"), CommonDialog::kHelpContents, 0,
         QStringLiteral("C:\\Bre.vano\\Help\\Text\\index.html")},
        {"quit names no page", QStringLiteral("C:\\Brevano\\Help\\Text.hlp"), CommonDialog::kHelpQuit, 0,
         QString()},
        {"no help file", QStringLiteral("  "), CommonDialog::kHelpContents, 0, QString()},
    };
    for (const Case& c : cases) {
        CommonDialog dialog;
        dialog.setHelpFile(c.file);
        dialog.setHelpCommand(c.command);
        dialog.setHelpContext(c.context);
        EXPECT_EQ(dialog.HelpPage(), c.page) << c.name;
    }
}

namespace {

void WritePage(const QString& folder, const QString& name, const QByteArray& html)
{
    QFile page(folder + QLatin1Char('/') + name);
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.write(html);
}

} // namespace

namespace {

// The page the suite's help window shows, as a host path; "" without one.
QString PageInHelpWindow()
{
    QTextBrowser* browser = HelpWindowBrowser();
    return browser && HelpWindow()->isVisible() ? browser->source().toLocalFile() : QString();
}

} // namespace

// Help shows once, in the suite's own window under the page's title, also
// where the desktop has a browser; a missing topic is told.
TEST(CommonDialogHelp, APageShowsInTheSuitesWindowAndAMissingOneIsTold)
{
    QTemporaryDir folder;
    ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("Help/Text")));
    QFile page(folder.path() + QStringLiteral("/Help/Text/index.html"));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.write("<html><head><title>Sommario</title></head><body>Il testo</body></html>");
    page.close();

    shell::RecordingOpener desktop;
    ScriptedPrompts prompts;
    CommonDialog dialog;
    dialog.setHelpFile(SuitePath(folder.path()) + QStringLiteral("\\help\\TEXT.HLP"));
    dialog.setHelpCommand(CommonDialog::kHelpContents);
    dialog.ShowHelp();
    EXPECT_TRUE(desktop.Calls().empty());
    EXPECT_EQ(QFileInfo(PageInHelpWindow()), QFileInfo(page.fileName()));
    EXPECT_EQ(HelpWindow()->windowTitle(), QStringLiteral("Sommario"));
    HelpWindow()->close();

    // Topic 5 has no page.
    prompts.AnswerMessage(MsgResult::Ok);
    dialog.setHelpCommand(CommonDialog::kHelpContext);
    dialog.setHelpContext(5);
    dialog.ShowHelp();
    ASSERT_EQ(prompts.Asked().size(), 1u);
    // The page as the system writes its path, the folders as they are.
    EXPECT_EQ(prompts.Asked()[0].text, QStringLiteral("Impossibile trovare la pagina della guida ") + folder.path()
                                           + QStringLiteral("/Help/Text/5.html."));
    EXPECT_EQ(prompts.Asked()[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(PageInHelpWindow(), QString());

    // The quit command closes nothing and says nothing.
    dialog.setHelpCommand(CommonDialog::kHelpQuit);
    dialog.ShowHelp();
    EXPECT_EQ(prompts.Asked().size(), 1u);
    EXPECT_EQ(PageInHelpWindow(), QString());
    EXPECT_TRUE(desktop.Calls().empty());
}

// In the suite's help window links lead from page to page, "Sommario" to the
// contents, "Indietro" and "Avanti" through the pages seen; an address of
// the web goes to the desktop, and one window serves every page.
TEST(CommonDialogHelp, TheSuitesHelpWindowFollowsLinksBetweenPagesAndToTheContents)
{
    QTemporaryDir folder;
    const QString pages = folder.path() + QStringLiteral("/Help/Orvantoh");
    ASSERT_TRUE(QDir().mkpath(pages));
    WritePage(pages, QStringLiteral("index.html"),
              "<html><head><title>Guida di Orvanto</title></head><body><a href=\"310.html\">Nodi</a></body></html>");
    WritePage(pages, QStringLiteral("310.html"),
              "<html><head><title>Nodi</title></head><body><p>Un nodo.</p>"
              "<a href=\"https://www.example.it/\">In rete</a> <a href=\"index.html#fine\">Sommario</a></body></html>");

    shell::RecordingOpener desktop;
    desktop.setHasProgram(false);
    CommonDialog dialog;
    dialog.setHelpFile(SuitePath(folder.path()) + QStringLiteral("\\Help\\Orvantoh.hlp"));
    dialog.setHelpCommand(CommonDialog::kHelpContext);
    dialog.setHelpContext(310);
    dialog.ShowHelp();
    QWidget* window = HelpWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(desktop.Calls().empty());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Nodi"));
    QTextBrowser* browser = HelpWindowBrowser();
    EXPECT_TRUE(browser->toPlainText().contains(QStringLiteral("Un nodo.")));
    auto* contents = window->findChild<QPushButton*>(QStringLiteral("cmdContents"));
    auto* back = window->findChild<QPushButton*>(QStringLiteral("cmdBack"));
    auto* forward = window->findChild<QPushButton*>(QStringLiteral("cmdForward"));
    ASSERT_TRUE(contents && back && forward);
    EXPECT_FALSE(back->isEnabled());

    contents->click();
    EXPECT_EQ(QFileInfo(PageInHelpWindow()), QFileInfo(pages + QStringLiteral("/index.html")));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Guida di Orvanto"));
    // The link of the contents, as a click on it hands it over.
    emit browser->anchorClicked(QUrl(QStringLiteral("310.html")));
    EXPECT_EQ(QFileInfo(PageInHelpWindow()), QFileInfo(pages + QStringLiteral("/310.html")));
    ASSERT_TRUE(back->isEnabled());
    back->click();
    EXPECT_EQ(QFileInfo(PageInHelpWindow()), QFileInfo(pages + QStringLiteral("/index.html")));
    ASSERT_TRUE(forward->isEnabled());
    forward->click();
    EXPECT_EQ(QFileInfo(PageInHelpWindow()), QFileInfo(pages + QStringLiteral("/310.html")));

    // An address of the web is the desktop's.
    emit browser->anchorClicked(QUrl(QStringLiteral("https://www.example.it/")));
    ASSERT_EQ(desktop.Calls().size(), 1u);
    EXPECT_EQ(desktop.Calls()[0].target, QStringLiteral("https://www.example.it/"));
    EXPECT_EQ(QFileInfo(PageInHelpWindow()), QFileInfo(pages + QStringLiteral("/310.html")));

    // Another topic comes into the same window.
    dialog.setHelpCommand(CommonDialog::kHelpContents);
    dialog.ShowHelp();
    EXPECT_EQ(HelpWindow(), window);
    EXPECT_EQ(QFileInfo(PageInHelpWindow()), QFileInfo(pages + QStringLiteral("/index.html")));
    window->close();
}


TEST(CommonDialogHelp, TheKeyWordSearchFindsTheTopicsThatSpeakOfTheWords)
{
    QTemporaryDir folder;
    WritePage(folder.path(), QStringLiteral("300.html"),
              "<html><head><title>Testo - Guida</title></head><body><h1>Propriet&agrave; del testo</h1>"
              "<p>Il <b>colore</b> dello sfondo e l&#39;allineamento.</p></body></html>");
    WritePage(folder.path(), QStringLiteral("310.html"),
              "<html><head><title>Rotazione - Guida</title></head><body><h1>Testo ruotato</h1>"
              "<p>L'angolo della rotazione, il colore casuale.</p></body></html>");
    WritePage(folder.path(), QStringLiteral("index.html"),
              "<html><head><title>Guida</title></head><body><h1>Sommario</h1><p>Argomenti</p></body></html>");
    WritePage(folder.path(), QStringLiteral("notes.txt"), "colore");
    const HelpIndex index = HelpIndex::Load(folder.path());
    ASSERT_EQ(index.Topics().size(), 3u);

    struct Case
    {
        const char* typed;
        QStringList pages; // in the order of the titles
    };
    const Case cases[] = {
        {"", {"300.html", "index.html", "310.html"}}, // Proprietà, Sommario, Testo ruotato
        {"colore", {"300.html", "310.html"}},
        {"COL", {"300.html", "310.html"}},
        {"proprieta", {"300.html"}},          // accents and case do not count
        {"ALLINEA", {"300.html"}},            // an apostrophe ends a word
        {"colore rot", {"310.html"}},         // every word typed
        {"ruotato", {"310.html"}},            // the heading's words
        {"guida", {}},                        // the window title is not the page
        {"x", {}},
        {"  ", {"300.html", "index.html", "310.html"}},
    };
    for (const Case& c : cases) {
        QStringList pages;
        for (const HelpIndex::Topic* topic : index.Find(QString::fromUtf8(c.typed)))
            pages.append(topic->page);
        EXPECT_EQ(pages, c.pages) << c.typed;
    }
    EXPECT_EQ(index.Topics().front().title, QStringLiteral("Proprietà del testo"));
}

TEST(CommonDialogHelp, CercaArgomentoOpensTheTopicChosen)
{
    QTemporaryDir folder;
    ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("Help/Show")));
    const QString pages = folder.path() + QStringLiteral("/Help/Show");
    WritePage(pages, QStringLiteral("index.html"), "<h1>Guida</h1><p>Sommario</p>");
    WritePage(pages, QStringLiteral("320.html"), "<h1>Testo in movimento</h1><p>La velocit&agrave;</p>");

    shell::RecordingOpener desktop;
    ScriptedPrompts prompts;
    CommonDialog dialog;
    dialog.setHelpFile(SuitePath(folder.path()) + QStringLiteral("\\Help\\Show.hlp"));
    dialog.setHelpCommand(CommonDialog::kHelpPartialKey);

    prompts.AnswerHelpSearch(QStringLiteral("velocità"));
    dialog.ShowHelp();
    EXPECT_EQ(QFileInfo(PageInHelpWindow()), QFileInfo(pages + QStringLiteral("/320.html")));
    EXPECT_EQ(prompts.Asked().at(0).kind, ScriptedPrompts::Kind::HelpSearch);
    HelpWindow()->close();

    // A cancelled search opens nothing; a help folder that is not there is told.
    prompts.AnswerHelpSearch(std::nullopt).AnswerMessage(MsgResult::Ok);
    dialog.ShowHelp();
    dialog.setHelpFile(SuitePath(folder.path()) + QStringLiteral("\\Help\\Form.hlp"));
    dialog.ShowHelp();
    EXPECT_EQ(PageInHelpWindow(), QString());
    EXPECT_TRUE(desktop.Calls().empty());
    EXPECT_TRUE(prompts.AllAnswered());
    EXPECT_EQ(prompts.Messages(),
              QStringList{QStringLiteral("Impossibile trovare la guida ") + folder.path() + QStringLiteral("/Help/Form.")});
}
