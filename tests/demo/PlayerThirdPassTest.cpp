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
    // The area of the screen once drawn whole: two grabs in a row agree.
    // From the picture given; null when it never settles.
    QImage Settled(const QRect& area, QImage last)
    {
        const QImage settled = m_screen.WaitForScreen([&](const QImage& s) {
            const QImage now = s.copy(area);
            const bool same = now == last;
            last = now;
            return same;
        }, kStepMs);
        return settled.isNull() ? QImage() : last;
    }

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
    // Node 3's picture as it first shows, before any click zoomed it: its
    // window drawn over the node's background, which a loaded machine may
    // show alone a while first.
    const QRect picture = m_demo->OnScreen(layout::Nodes()[2].windowPlace);
    const QImage background = m_demo->Picture(3).copy(layout::Nodes()[2].windowPlace);
    // The share of the picture's pixels on the screen that stand apart from
    // those of another picture of the same size.
    const auto apart = [&](const QImage& s, const QImage& other) {
        const QImage now = s.copy(picture);
        qint64 count = 0;
        for (int y = 0; y < now.height(); ++y)
            for (int x = 0; x < now.width(); ++x)
                count += !DemoOnScreen::Near(now.pixel(x, y), other.pixel(x, y), 24);
        return double(count) / (qint64(now.width()) * now.height());
    };
    const auto pictureDrawn = [&](const QImage& s) { return apart(s, background) > 0.95; };
    ASSERT_TRUE(Until([&] { return m_screen.Click(m_demo->Button(1, QStringLiteral("Avanti"))); },
                      [&](const QImage& s) { return m_demo->Shows(s, 2); }, kStepMs));
    ASSERT_TRUE(Until([&] { return m_screen.Click(m_demo->Button(2, QStringLiteral("Avanti"))); },
                      [&](const QImage& s) { return m_demo->Shows(s, 3); }, kStepMs));
    const QImage drawn = m_screen.WaitForScreen(pictureDrawn, kStepMs);
    ASSERT_FALSE(drawn.isNull()) << m_screen.Keep(QStringLiteral("nodo3")).toStdString();
    // Drawn whole once two grabs agree.
    const QImage firstPicture = Settled(picture, drawn.copy(picture));
    ASSERT_FALSE(firstPicture.isNull());
    // As first shown, but for a few pixels (a zoom changes nearly all): a
    // picture drawn again may smooth its edges otherwise.
    const auto unzoomed = [&](const QImage& s) { return m_demo->Shows(s, 3) && apart(s, firstPicture) < 0.02; };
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
// once the window has taken the click nothing of it changes as a caret would
// blink.
TEST_F(ThirdPass, AReadersTextShowsNoCaret)
{
    ASSERT_TRUE(StartPlayer({m_demo->Document()})) << m_screen.Output().toStdString();
    const QRect text = m_demo->OnScreen(layout::Nodes()[1].windowPlace);
    ASSERT_TRUE(Until([&] { return m_screen.Click(m_demo->Button(1, QStringLiteral("Avanti"))); },
                      [&](const QImage& s) { return m_demo->Shows(s, 2); }, kStepMs));
    // The text drawn: two grabs a moment apart agree.
    QImage before = Settled(text, m_screen.Grab().copy(text));
    ASSERT_FALSE(before.isNull());

    // Into the text, below its title.
    ASSERT_TRUE(m_screen.Click(text.topLeft() + QPoint(text.width() / 3, 90)));
    const int blinking = 2 * std::max(QApplication::cursorFlashTime(), 1000);
    // The window taking the focus may draw itself again once, as a whole;
    // a caret is then what would still change, as it blinks.
    before = Settled(text, before);
    ASSERT_FALSE(before.isNull());
    QRect changed;
    EXPECT_TRUE(m_screen.WaitForScreen([&](const QImage& s) {
                    const QImage now = s.copy(text);
                    changed = QRect();
                    for (int y = 0; y < now.height(); ++y)
                        for (int x = 0; x < now.width(); ++x)
                            if (now.pixel(x, y) != before.pixel(x, y))
                                changed |= QRect(x, y, 1, 1);
                    return !changed.isEmpty();
                }, blinking).isNull())
        << "the text window changed at " << changed.x() << "," << changed.y() << " " << changed.width() << "x"
        << changed.height() << ": " << m_screen.Keep(QStringLiteral("cursore")).toStdString();
}

// Each link that names a file, on a button of its own: a missing file is
// named as the link gives it, and a name of its own place outside the
// document's folder (a path from the root, in the system's form and in the
// drive form) gets the folder rule's refusal, as ".." does, and opens
// nothing, though the file is there.
TEST_F(ThirdPass, LinksNameTheirFilesAsTheyGiveThemAndReadNothingOutsideTheFolder)
{
    const QString outside = m_screen.Folder(QStringLiteral("altro"));
    for (const char* name : {"x.png", "x.txt", "x.wav", "x.nav", "x.ovd"}) {
        QFile file(outside + QLatin1Char('/') + QLatin1String(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("fuori");
    }
    const QString host = outside + QStringLiteral("/x");
    const QString drive = platform::SuitePath(host);
    const auto refused = [](const QString& file) { return QStringLiteral("Il file ") + file + kOutside; };
    const struct
    {
        const char* name;
        qint32 action;
        QString data;
        QString message;
    } rows[] = {
        {"print, missing", model::ActPrint, QStringLiteral("1|manca.txt|0|0|0|0"),
         QStringLiteral("Manca il file: manca.txt")},
        {"print", model::ActPrint, QStringLiteral("1|%1.txt|0|0|0|0").arg(host), refused(host + ".txt")},
        {"print, drive", model::ActPrint, QStringLiteral("1|%1.txt|0|0|0|0").arg(drive), refused(host + ".txt")},
        {"window", model::ActShowWindow, QStringLiteral("0||%1.png||0|0|0").arg(host), refused(host + ".png")},
        {"window, drive", model::ActShowWindow, QStringLiteral("0||%1.png||0|0|0").arg(drive), refused(host + ".png")},
        {"note", model::ActTextNote, QStringLiteral("%1.txt|0|DejaVu Sans|14|0|0|0|0|0|0").arg(drive),
         refused(host + ".txt")},
        {"sound", model::ActPlaySound, QStringLiteral("0|%1.wav|0").arg(host), refused(host + ".wav")},
        {"file", model::ActShellFile, QStringLiteral("1|%1.txt|").arg(drive), refused(host + ".txt")},
        {"path", model::ActPlayPath, drive + QStringLiteral(".nav"), refused(host + ".nav")},
        {"document", model::ActOpenOvd, QStringLiteral("%1.ovd|1").arg(host), refused(host + ".ovd")},
    };
    ASSERT_NO_FATAL_FAILURE(Change([&](model::classOvdDocument& document) {
        const auto node = document.Node(1);
        int slot = 0;
        for (const auto& row : rows) {
            // Two columns of buttons over the node's text.
            const QRect place(60 + (slot % 2) * 230, 130 + (slot / 2) * 70, 210, 50);
            ASSERT_NO_FATAL_FAILURE(AddButton(*node, place, QString::fromLatin1(row.name), {Link(row.action, row.data)}));
            ++slot;
        }
    }));
    ASSERT_TRUE(StartPlayer({m_demo->Document()})) << m_screen.Output().toStdString();

    int slot = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const QPoint at = m_demo->OnScreen(QRect(60 + (slot % 2) * 230, 130 + (slot / 2) * 70, 210, 50).center());
        ++slot;
        const auto box = AskByClick(at, row.message.section(QLatin1Char(' '), 0, 2));
        ASSERT_TRUE(box) << m_screen.Keep(QStringLiteral("messaggio")).toStdString() << BoxesShown().toStdString();
        EXPECT_EQ(box->Texts().join(QLatin1Char('|')).toStdString(), (row.message + QStringLiteral("|OK")).toStdString());
        ASSERT_TRUE(m_screen.Click(*box, QStringLiteral("button"), QStringLiteral("OK")));
        // Gone once its OK is clicked, within the suite's wait for an event;
        // if not, where the box stands now and whether it holds the focus.
        ASSERT_TRUE(m_screen.WaitForNoWindow([&](const TracedWindow& w) { return w.id == box->id; }))
            << m_screen.Situation().toStdString() << m_screen.Keep(QStringLiteral("senza-risposta")).toStdString();
        // The node stays, and no second box stands.
        ASSERT_FALSE(m_screen.WaitForScreen([&](const QImage& s) { return m_demo->Shows(s, 1); }, kStepMs).isNull())
            << m_screen.Keep(QStringLiteral("nodo1")).toStdString() << BoxesShown().toStdString();
        EXPECT_FALSE(m_screen.WaitForWindow([](const TracedWindow& w) { return w.modal; }, 0))
            << BoxesShown().toStdString();
    }
    EXPECT_FALSE(ErrorShown()) << BoxesShown().toStdString();
}

// The window kind of a show-window link is a number: an empty field reads
// as 0, a picture, in the link's description, which the authoring program's
// status bar shows for the button selected.
TEST_F(ThirdPass, ALinkWithAnEmptyWindowKindIsDescribedAsAPicture)
{
    // A button over the whole background: a click on the stage selects it.
    const QRect place(0, 0, 1000, 700);
    ASSERT_NO_FATAL_FAILURE(Change([&](model::classOvdDocument& document) {
        ASSERT_NO_FATAL_FAILURE(AddButton(*document.Node(1), place, QStringLiteral("Finestra"),
                                          {Link(model::ActShowWindow, QStringLiteral("||foto.png||0|0|0"))}));
    }));
    ASSERT_TRUE(m_screen.Start(QStringLiteral("Orvanto"), {m_demo->Document()}));
    const auto status = [](const TracedWindow& w) {
        const TracedItem* cell = w.Named(QStringLiteral("pnlStatusMsg"));
        return cell ? cell->text : QString();
    };
    const auto main = m_screen.WaitForWindow(
        [&](const TracedWindow& w) {
            return w.className == QLatin1String("editor::frmMain") && w.title.contains(QStringLiteral(" - "));
        },
        kStartMs);
    ASSERT_TRUE(main) << m_screen.Output().toStdString() << m_screen.Situation().toStdString();
    // The stage where the node's band shows it: its top left corner.
    QRect band;
    ASSERT_FALSE(m_screen.WaitForScreen([&](const QImage& s) {
                     band = Where(s, main->client, layout::Nodes()[0].band);
                     return band.width() > 400;
                 }, kStartMs).isNull())
        << m_screen.Keep(QStringLiteral("stage")).toStdString();
    const QString described = QStringLiteral("Visualizza in una finestra Immagine il file foto.png");
    std::optional<TracedWindow> shown;
    for (int attempt = 0; attempt < kAttempts && !shown; ++attempt) {
        ASSERT_TRUE(m_screen.Click(band.topLeft() + QPoint(300, 225)));
        shown = m_screen.WaitForWindow([&](const TracedWindow& w) { return w.id == main->id && status(w) == described; },
                                       kAnswerMs);
    }
    EXPECT_TRUE(shown) << status(*m_screen.Now(*main)).toStdString() << " "
                       << m_screen.Keep(QStringLiteral("descrizione")).toStdString();
}

// A document named through a symbolic link in its folder ("ovd_link" for
// "demo.ovd") is that document: its lists of names come with it, so its
// pictures and buttons show, with no box, and its buttons lead on.
TEST_F(ThirdPass, ADocumentOpenedThroughALinkInItsFolderShowsWhole)
{
    const QString link = m_folder + QStringLiteral("/ovd_link");
    ASSERT_TRUE(QFile::link(QString::fromLatin1(layout::kDocument), link));
    ASSERT_TRUE(StartPlayer({link})) << m_screen.Keep(QStringLiteral("collegamento")).toStdString()
                                     << BoxesShown().toStdString();
    EXPECT_FALSE(m_screen.WaitForWindowShown([](const TracedWindow& w) { return w.modal; }, 0))
        << BoxesShown().toStdString();
    // Its window is named after the link as it is.
    EXPECT_TRUE(m_screen.WaitForWindow([&](const TracedWindow& w) { return w.title == link; }, kStepMs))
        << BoxesShown().toStdString();
    EXPECT_TRUE(Until([&] { return m_screen.Click(m_demo->Button(1, QStringLiteral("Avanti"))); },
                      [&](const QImage& s) { return m_demo->Shows(s, 2); }, kStepMs))
        << m_screen.Keep(QStringLiteral("avanti")).toStdString();
}

} // namespace
