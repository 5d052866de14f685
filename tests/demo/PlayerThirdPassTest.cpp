// The player, and the authoring program where the player's messages come
// from it, on the demonstration with what a reader and an author met a step
// beside the main paths: the titles of the player's boxes, hypertext words
// clicked and double clicked, the caret of a reader's text, the names a
// link's message gives, names outside the document's folder, a document
// opened through a symbolic link, and the description of a link whose
// window kind is empty.
#include "tests/demo/DemoOnScreen.h"
#include "tests/support/ProgramScreen.h"
#include "tests/support/ScopedModelProgram.h"

#include "model/LinkActions.h"
#include "model/classMxButton.h"
#include "model/classMxLink.h"
#include "model/classMxNode.h"
#include "model/classMxWinBackg.h"
#include "model/classMxWinImage.h"
#include "model/classMxWinText.h"
#include "model/classOvdDocument.h"
#include "platform/core/HostPaths.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace layout = demo::layout;

namespace {

using testsupport::Showing;
using testsupport::TracedItem;
using testsupport::TracedWindow;

constexpr int kStartMs = 60000;
constexpr int kStepMs = 20000;
constexpr int kAnswerMs = 6000;
constexpr int kAttempts = 4;
const QString kProgramTitle = QStringLiteral("Brevano Orvanto");
const QString kInternalError = QStringLiteral("Errore interno");
const QString kOutside = QStringLiteral(" è fuori dalla cartella del documento e non viene aperto.");

// Colours no node of the demonstration wears: the picture a word shows, the
// note's paper, and the three hypertext words of the text node.
const QRgb kCover = qRgb(0xC8, 0x1E, 0x50);
const QRgb kNotePaper = qRgb(0xFF, 0xF0, 0x60);
const QRgb kPictureWord = qRgb(0xD0, 0x00, 0x00);
const QRgb kNoteWord = qRgb(0x00, 0x00, 0xD0);
const QRgb kJumpWord = qRgb(0x00, 0x90, 0x00);
// The picture's place on the stage, right of the words.
const QRect kCoverPlace(480, 160, 220, 120);

// 0x00BBGGRR, as documents keep colours.
qint32 Stored(QRgb rgb)
{
    return qint32(qRed(rgb) | (qGreen(rgb) << 8) | (qBlue(rgb) << 16));
}

std::shared_ptr<model::classMxLink> Link(qint32 action, const QString& data, qint16 id = 0)
{
    auto link = std::make_shared<model::classMxLink>();
    link->setAction(action);
    link->setData(data);
    if (id != 0)
        link->setId(id);
    return link;
}

QString RtfColour(QRgb rgb)
{
    return QStringLiteral("\\red%1\\green%2\\blue%3;").arg(qRed(rgb)).arg(qGreen(rgb)).arg(qBlue(rgb));
}

// The text node's text: three hypertext words, each in a colour of its own
// (tags 1 to 3), over a line of plain text.
QByteArray TaggedText()
{
    const QString text =
        QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss DejaVu Sans;}}{\\colortbl;")
        + RtfColour(kPictureWord) + RtfColour(kNoteWord) + RtfColour(kJumpWord)
        + QStringLiteral("}\n"
                         "\\pard\\sa200{\\f0\\fs48 Vedi la }{\\f0\\fs48\\b\\cf1{\\*\\atxhtag1}COPERTINA}\\par\n"
                         "\\pard\\sa200{\\f0\\fs48 Leggi la }{\\f0\\fs48\\b\\cf2{\\*\\atxhtag2}NOTA}\\par\n"
                         "\\pard\\sa200{\\f0\\fs48 Vai }{\\f0\\fs48\\b\\cf3{\\*\\atxhtag3}AVANTI}\\par\n"
                         "\\pard{\\f0\\fs28 Una riga di testo da leggere, senza collegamenti.}\\par\n}");
    return text.toLatin1();
}

// Where the screen shows the colour inside the area: the bounds of its
// pixels (empty when none).
QRect Where(const QImage& shot, const QRect& area, QRgb colour)
{
    QRect found;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (DemoOnScreen::Near(shot.pixel(x, y), colour, 24))
                found |= QRect(x, y, 1, 1);
    return found;
}

class ThirdPass : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!m_screen.Available())
            GTEST_SKIP() << "no virtual screen: " << m_screen.Why().toStdString();
        m_folder = m_screen.Folder(QStringLiteral("Lavori"));
        m_demo.emplace(m_folder, m_screen.Screen().Size());
    }

    // The demonstration as a model object, changed by the step, saved.
    void Change(const std::function<void(model::classOvdDocument&)>& step, const QString& document = QString())
    {
        auto loaded = std::make_shared<model::classOvdDocument>();
        loaded->setFileName(platform::SuitePath(document.isEmpty() ? m_demo->Document() : document));
        ASSERT_TRUE(loaded->Load());
        step(*loaded);
        ASSERT_TRUE(loaded->Save().Done());
    }

    static std::shared_ptr<model::classMxWinBackg> Background(const model::classMxNode& node)
    {
        for (const auto& window : node.Win())
            if (auto found = std::dynamic_pointer_cast<model::classMxWinBackg>(window))
                return found;
        return nullptr;
    }

    // A button of the node's background at a place of the stage, with links.
    static void AddButton(model::classMxNode& node, const QRect& place, const QString& caption,
                          const model::MxLinkCollection& links)
    {
        auto button = std::make_shared<model::classMxButton>();
        button->Initialize();
        const auto background = Background(node);
        ASSERT_TRUE(background);
        background->AddButton(button);
        const QRect twips = layout::Twips(place);
        button->setLeft(qint16(twips.x()));
        button->setTop(qint16(twips.y()));
        button->setWidth(twips.width());
        button->setHeight(twips.height());
        button->setCaption(caption);
        button->setFontName(QStringLiteral("DejaVu Sans"));
        button->setFontSize(10);
        for (const auto& link : links)
            button->AddLink(link, true);
    }

    // Does something until the screen passes the test: the first click may
    // come before the node started, as for a user, who then clicks again.
    bool Until(const std::function<bool()>& act, const std::function<bool(const QImage&)>& test,
               int timeoutMs = kAnswerMs)
    {
        for (int attempt = 0; attempt < kAttempts; ++attempt) {
            if (!act())
                return false;
            if (!m_screen.WaitForScreen(test, timeoutMs).isNull())
                return true;
        }
        return false;
    }

    // Starts the player on the document and waits for node 1.
    bool StartPlayer(const QStringList& arguments)
    {
        if (!m_screen.Start(QStringLiteral("OrvPlayer"), arguments))
            return false;
        return !m_screen.WaitForScreen([&](const QImage& s) { return m_demo->Shows(s, 1); }, kStartMs).isNull();
    }

    // Clicks a point of the stage until a box showing the text comes.
    std::optional<TracedWindow> AskByClick(const QPoint& at, const QString& text)
    {
        for (int attempt = 0; attempt < kAttempts; ++attempt) {
            if (!m_screen.Click(at))
                return std::nullopt;
            if (auto box = m_screen.WaitForWindow(Showing(text), kAnswerMs))
                return box;
        }
        return std::nullopt;
    }

    // Whether some window said an internal error since the program started.
    bool ErrorShown()
    {
        return m_screen.WaitForWindowShown(Showing(kInternalError), 0).has_value();
    }

    // The texts of the boxes shown so far, for a failure.
    QString BoxesShown()
    {
        QStringList texts;
        for (const TracedWindow& window : m_screen.Windows())
            texts << window.title + QStringLiteral(": ") + window.Texts().join(QLatin1Char('|'));
        return texts.join(QLatin1Char('\n'));
    }

    // How many pixels of the stage wear the colour.
    int Count(const QImage& screen, QRgb colour) const
    {
        const QRect stage = m_demo->OnScreen(QRect(0, 0, layout::kStageWidth, layout::kStageHeight));
        int count = 0;
        for (int y = stage.top(); y <= stage.bottom(); y += 2)
            for (int x = stage.left(); x <= stage.right(); x += 2)
                count += DemoOnScreen::Near(screen.pixel(x, y), colour, 4) ? 1 : 0;
        return count;
    }

    testsupport::ScopedModelProgram m_program;
    testsupport::ProgramScreen m_screen;
    QString m_folder;
    std::optional<DemoOnScreen> m_demo;
};

// The player's own boxes carry the program's title, as the authoring
// program's do; the quit link's question alone carries the document's name
// without its extension. One start for the boxes of a playing document, and
// one on a document whose last node holds a window of no known kind.
TEST_F(ThirdPass, ThePlayersBoxesCarryTheProgramsTitleAndTheQuitLinkTheDocuments)
{
    // "Ascolta" opens the document again at a node it does not have.
    ASSERT_NO_FATAL_FAILURE(Change([](model::classOvdDocument& document) {
        const auto& buttons = *Background(*document.Node(1))->Btn();
        *buttons.at(0)->Lnk() = {Link(model::ActOpenOvd, QStringLiteral("demo.ovd|9"))};
    }));
    ASSERT_TRUE(StartPlayer({m_demo->Document()})) << m_screen.Output().toStdString();

    const struct
    {
        const char* name;
        std::function<bool()> ask;
        QString text;
        QString title;
        QString answer;
    } rows[] = {
        {"Esc", [&] { return m_screen.Key(QStringLiteral("Escape")); }, QStringLiteral("Sei sicuro di voler uscire?"),
         kProgramTitle, QStringLiteral("No")},
        {"the quit link", [&] { return m_screen.Click(m_demo->Button(1, QStringLiteral("Esci"))); },
         QStringLiteral("Sei sicuro di voler uscire?"), m_demo->ShownNameWithoutExtension(), QStringLiteral("No")},
        {"a node that does not exist", [&] { return m_screen.Click(m_demo->Button(1, QStringLiteral("Ascolta"))); },
         QStringLiteral("Il nodo 9 non esiste. Verrà visualizzato il primo nodo del documento"), kProgramTitle,
         QStringLiteral("OK")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        std::optional<TracedWindow> box;
        for (int attempt = 0; attempt < kAttempts && !box; ++attempt) {
            ASSERT_TRUE(row.ask());
            box = m_screen.WaitForWindow(Showing(row.text), kAnswerMs);
        }
        ASSERT_TRUE(box) << m_screen.Keep(QStringLiteral("riquadro")).toStdString() << BoxesShown().toStdString();
        EXPECT_EQ(box->title.toStdString(), row.title.toStdString());
        ASSERT_TRUE(m_screen.Click(*box, QStringLiteral("button"), row.answer));
        ASSERT_TRUE(m_screen.WaitForNoWindow(Showing(row.text), kStepMs));
        ASSERT_FALSE(m_screen.WaitForScreen([&](const QImage& s) { return m_demo->Shows(s, 1); }, kStepMs).isNull())
            << m_screen.Keep(QStringLiteral("nodo1")).toStdString();
    }
    m_screen.Process().kill();
    m_screen.WaitForEnd();

    // A window of no known kind on the last node: the internal error.
    ASSERT_NO_FATAL_FAILURE(Change([](model::classOvdDocument& document) {
        const auto node = document.Node(int(layout::Nodes().size()));
        auto strange = std::make_shared<model::classMxWinImage>();
        strange->Initialize();
        ASSERT_TRUE(node->AddWindow(strange, false));
        strange->setWinType(9);
    }));
    ASSERT_TRUE(m_screen.Start(QStringLiteral("OrvPlayer"), {m_demo->Document()}));
    const auto error = m_screen.WaitForWindow(Showing(QStringLiteral("tipo di finestra non riconosciuto")), kStartMs);
    ASSERT_TRUE(error) << m_screen.Keep(QStringLiteral("errore")).toStdString() << m_screen.Output().toStdString();
    EXPECT_TRUE(error->Shows(kInternalError)) << error->Texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(error->title.toStdString(), kProgramTitle.toStdString());
}

// A hypertext word is a link: a click runs it, and so does a double click,
// once (the picture a word shows and hides in turn stays shown), with no
// internal error; the same for a word that shows a note and one that jumps
// to the next node.
TEST_F(ThirdPass, ADoubleClickOnAHypertextWordIsItsClick)
{
    ASSERT_NO_FATAL_FAILURE(Change([&](model::classOvdDocument& document) {
        QFile text(m_folder + QLatin1Char('/') + QLatin1String(layout::kText));
        ASSERT_TRUE(text.open(QIODevice::WriteOnly | QIODevice::Truncate));
        text.write(TaggedText());
        text.close();
        QFile note(m_folder + QStringLiteral("/nota.txt"));
        ASSERT_TRUE(note.open(QIODevice::WriteOnly));
        note.write("Una nota per chi legge");
        note.close();
        QImage cover(kCoverPlace.size(), QImage::Format_RGB32);
        cover.fill(kCover);
        ASSERT_TRUE(cover.save(m_folder + QStringLiteral("/copertina.png")));

        const auto node = document.Node(2);
        auto picture = std::make_shared<model::classMxWinImage>();
        picture->Initialize();
        ASSERT_TRUE(node->AddWindow(picture, false));
        picture->setFileName(platform::SuitePath(m_folder + QStringLiteral("/copertina.png")));
        const QRect twips = layout::Twips(kCoverPlace);
        picture->setLeft(qint16(twips.x()));
        picture->setTop(qint16(twips.y()));
        picture->setWidth(qint16(twips.width()));
        picture->setHeight(qint16(twips.height()));
        picture->setBackColor(Stored(kCover));
        std::shared_ptr<model::classMxWindow> words;
        for (const auto& window : node->Win())
            if (std::dynamic_pointer_cast<model::classMxWinText>(window))
                words = window;
        ASSERT_TRUE(words);
        // The picture is shown and hidden in turn (3); the note at the word.
        words->AddLink(Link(model::ActShowWindow, QStringLiteral("0|%1|copertina.png||3|0|0").arg(picture->Id()), 1),
                       false);
        words->AddLink(Link(model::ActTextNote,
                            QStringLiteral("nota.txt|0|DejaVu Sans|14|0|0|0|0|0|%1").arg(Stored(kNotePaper)), 2),
                       false);
        words->AddLink(Link(model::ActJumpToNode, QStringLiteral("3"), 3), false);
    }));
    ASSERT_TRUE(StartPlayer({m_demo->Document()})) << m_screen.Output().toStdString();
    const QRect text = m_demo->OnScreen(layout::Nodes()[1].windowPlace);
    // Node 2 with its words drawn, from the button of the node shown.
    const auto toNode2 = [&](int from, const QString& button) {
        return Until([&] { return m_screen.Click(m_demo->Button(from, button)); },
                     [&](const QImage& s) { return m_demo->Shows(s, 2) && !Where(s, text, kJumpWord).isEmpty(); },
                     kStepMs);
    };
    // Node 3's picture as it first shows, before any click zoomed it.
    const QRect picture = m_demo->OnScreen(layout::Nodes()[2].windowPlace);
    QImage firstPicture;
    ASSERT_TRUE(Until([&] { return m_screen.Click(m_demo->Button(1, QStringLiteral("Avanti"))); },
                      [&](const QImage& s) { return m_demo->Shows(s, 2); }, kStepMs));
    ASSERT_TRUE(Until([&] { return m_screen.Click(m_demo->Button(2, QStringLiteral("Avanti"))); },
                      [&](const QImage& s) {
                          firstPicture = s.copy(picture);
                          return m_demo->Shows(s, 3);
                      },
                      kStepMs));
    // Drawn whole once two grabs agree.
    ASSERT_FALSE(m_screen.WaitForScreen([&](const QImage& s) {
                     const QImage now = s.copy(picture);
                     const bool same = now == firstPicture;
                     firstPicture = now;
                     return same;
                 }, kStepMs).isNull());
    const auto unzoomed = [&](const QImage& s) { return m_demo->Shows(s, 3) && s.copy(picture) == firstPicture; };
    const auto coverShown = [&](const QImage& s) { return Count(s, kCover) > 1000; };
    const auto noteShown = [&](const QImage& s) { return Count(s, kNotePaper) > 100; };

    const struct
    {
        const char* name;
        QRgb word;
        bool twice;
        std::function<bool(const QImage&)> shown;
        std::function<bool()> away; // back to node 2 as it was
    } rows[] = {
        {"a picture, clicked", kPictureWord, false, coverShown,
         [&] { return Until([&] { return m_screen.Click(Where(m_screen.Grab(), text, kPictureWord).center()); },
                            [&](const QImage& s) { return !coverShown(s); }); }},
        {"a picture, double clicked", kPictureWord, true, coverShown,
         [&] { return Until([&] { return m_screen.Click(Where(m_screen.Grab(), text, kPictureWord).center()); },
                            [&](const QImage& s) { return !coverShown(s); }); }},
        {"a note, double clicked", kNoteWord, true, noteShown,
         [&] { return Until([&] { return m_screen.Click(m_demo->OnScreen(QPoint(700, 100))); },
                            [&](const QImage& s) { return !noteShown(s); }); }},
        {"a jump, double clicked", kJumpWord, true, unzoomed,
         [&] { return toNode2(3, QStringLiteral("Indietro")); }},
    };
    ASSERT_TRUE(toNode2(3, QStringLiteral("Indietro"))) << m_screen.Keep(QStringLiteral("nodo2")).toStdString();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const QRect word = Where(m_screen.Grab(), text, row.word);
        ASSERT_FALSE(word.isEmpty()) << m_screen.Keep(QStringLiteral("parola")).toStdString();
        ASSERT_TRUE(m_screen.WaitForFocus());
        ASSERT_TRUE(row.twice ? m_screen.Screen().DoubleClick(word.center()) : m_screen.Click(word.center()));
        EXPECT_FALSE(m_screen.WaitForScreen(row.shown, kStepMs).isNull())
            << m_screen.Keep(QStringLiteral("collegamento")).toStdString();
        // A second run of the link would have hidden the picture again, a
        // second press on node 3 would have zoomed its picture.
        EXPECT_TRUE(row.shown(m_screen.Grab())) << m_screen.Keep(QStringLiteral("due-volte")).toStdString();
        EXPECT_FALSE(ErrorShown()) << BoxesShown().toStdString();
        ASSERT_TRUE(row.away()) << m_screen.Keep(QStringLiteral("ritorno")).toStdString();
    }
}

} // namespace

namespace {

// A reader's text is there to be read: a click into it shows no caret, so
// nothing of the text window changes, at once or as a caret would blink.
TEST_F(ThirdPass, AReadersTextShowsNoCaret)
{
    ASSERT_TRUE(StartPlayer({m_demo->Document()})) << m_screen.Output().toStdString();
    const QRect text = m_demo->OnScreen(layout::Nodes()[1].windowPlace);
    ASSERT_TRUE(Until([&] { return m_screen.Click(m_demo->Button(1, QStringLiteral("Avanti"))); },
                      [&](const QImage& s) { return m_demo->Shows(s, 2); }, kStepMs));
    // The text drawn: two grabs a moment apart agree.
    QImage before = m_screen.Grab().copy(text);
    ASSERT_FALSE(m_screen.WaitForScreen([&](const QImage& s) {
                     const QImage now = s.copy(text);
                     const bool same = now == before;
                     before = now;
                     return same;
                 }, kStepMs).isNull());

    // Into the text, below its title.
    ASSERT_TRUE(m_screen.Click(text.topLeft() + QPoint(text.width() / 3, 90)));
    const int blinking = 2 * std::max(QApplication::cursorFlashTime(), 1000);
    EXPECT_TRUE(m_screen.WaitForScreen([&](const QImage& s) { return s.copy(text) != before; }, blinking).isNull())
        << "the text window changed: " << m_screen.Keep(QStringLiteral("cursore")).toStdString();
}

} // namespace
