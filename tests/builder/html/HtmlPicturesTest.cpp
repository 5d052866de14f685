/*
 * Runs the HTML export against small courses built on disk, then judges the result by what it left
 * there: picture sizes and sampled pixels, page text, copied sounds, and files that must be
 * absent. A test first saves a document, queues the answers to the questions it expects, and then
 * exports, since the exporter is given paths and not objects. The return value tells whether the
 * export ran to its end, and the recorded messages tell what was asked on the way. Documents are
 * addressed through Suite paths for the program and Host paths for Qt's own file access, both
 * leading to the same files.
 */
#include "tests/builder/html/HtmlTestSupport.h"

#include "builder/html/frmHtmlLayout.h"
#include "common/AppContext.h"
#include "common/frmInputValue.h"
#include "model/classMxNode.h"
#include "model/classMxLink.h"
#include "model/classMxWinImage.h"
#include "model/classMxWinText.h"
#include "model/classOvdDocument.h"
#include "model/classOvdProperties.h"
#include "platform/core/HostPaths.h"
#include "platform/richtext/ATX32.h"
#include "platform/ui/ScriptedPrompts.h"
#include "platform/ui/ModalRunner.h"
#include "runtime/MxSlide.h"

#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

#include <optional>

using htmltest::HtmlTest;

namespace {

class HtmlPicturesTest : public HtmlTest
{
protected:
    // Needs BuildCourse to have written lav/main.ovd. It can be called again within a test,
    // because mkpath also succeeds on a folder that already exists.
    bool ExportCourse()
    {
        QDir().mkpath(Host(QStringLiteral("html")));
        return m_exporter.ExportToHtml(Suite(QStringLiteral("lav/main.ovd")), Suite(QStringLiteral("html")));
    }
};

// JPEG is lossy, so an exact match would fail even on flat colour. Each channel may be off by 16:
// for (0, 200, 0) a pixel (6, 190, 12) passes, while white fails on red and blue by 255.
bool Near(QRgb pixel, const QColor& colour)
{
    return std::abs(qRed(pixel) - colour.red()) <= 16 && std::abs(qGreen(pixel) - colour.green()) <= 16
        && std::abs(qBlue(pixel) - colour.blue()) <= 16;
}

TEST_F(HtmlPicturesTest, PicturesTakeTheirSizesAndColoursWithoutAWindowShown)
{
    BuildCourse();
    // The current folder is moved to the root of the suite's drive, the first two characters of
    // the path plus a backslash, so that a change made by the export shows up.
    platform::SetCurrentFolder(Suite(QStringLiteral("html")).left(2) + QStringLiteral("\\"));
    // Read back instead of reusing the string just set, so the later comparison is between two
    // answers of the same function.
    const QString folder = platform::CurrentFolder();
    ASSERT_TRUE(ExportCourse());
    EXPECT_EQ(prompts().Unexpected(), QStringList());

    const QImage background(Host(QStringLiteral("html/sfondo1.jpg")));
    // Stops here if the file is missing or cannot be decoded, as the pixel reads below need a real
    // image.
    ASSERT_FALSE(background.isNull());
    EXPECT_EQ(background.size(), QSize(320, 240));
    // Away from the buttons the picture's own green.
    EXPECT_TRUE(Near(background.pixel(300, 220), QColor(0, 200, 0))) << std::hex << background.pixel(300, 220);
    // The buttons drawn over it as the audience sees them.
    EXPECT_FALSE(Near(background.pixel(26, 15), QColor(0, 200, 0))) << std::hex << background.pixel(26, 15);
    // The text field's box, white, at (200, 50) and 100 x 20 pixels.
    EXPECT_TRUE(Near(background.pixel(250, 60), QColor(255, 255, 255))) << std::hex << background.pixel(250, 60);
    const QImage second(Host(QStringLiteral("html/sfondo2.jpg")));
    EXPECT_TRUE(Near(second.pixel(300, 100), QColor(0, 0, 200)));
    // The image window at half scale: 3000 x 1500 twips are 100 x 50 pixels.
    const QImage image(Host(QStringLiteral("html/_foto.jpg")));
    // At 15 twips to the pixel the window is 200 x 100 pixels, halved by the export.
    EXPECT_EQ(image.size(), QSize(100, 50));
    // A point close to the lower right corner: a picture drawn too small inside the 100 x 50 image
    // would leave it uncovered.
    EXPECT_TRUE(Near(image.pixel(90, 45), QColor(200, 0, 0))) << std::hex << image.pixel(90, 45);

    // The renderers were never shown and everything is as it was.
    builder::frmHtmlLayout& renderers = m_exporter.Renderers();
    EXPECT_FALSE(renderers.isVisible());
    EXPECT_FALSE(renderers.mxsSlide->isVisible());
    EXPECT_FALSE(common::App().PlayMode());
    EXPECT_EQ(platform::CurrentFolder(), folder);
    EXPECT_EQ(renderers.mxsSlide->FileFolder(), QString());
}

// The order of the nodes matters: a page with a button is followed by one without, first on the
// same background and then on another, so leftovers of either kind would be seen.
TEST_F(HtmlPicturesTest, EachNodesPictureShowsItsOwnButtonsOnly)
{
    // Node after node on one stage: what one node drew never stays in the
    // picture of the next, with or without buttons of its own.
    const QColor green(0, 200, 0);
    const QColor blue(0, 0, 200);
    WritePicture(QStringLiteral("lav/verde.png"), 640, 480, green);
    WritePicture(QStringLiteral("lav/blu.png"), 640, 480, blue);
    // Rectangles are in twips. The lower one starts at 6000 / 15 = 400 and 4500 / 15 = 300 pixels,
    // which at half size is (200, 150).
    const QRect topLeft(0, 0, 1500, 600);
    const QRect lower(6000, 4500, 1500, 600);
    WriteBackgrounds(QStringLiteral("lav/nodi.ovd"), {{QStringLiteral("verde.png"), {topLeft}},
                                                      {QStringLiteral("verde.png"), {}},
                                                      {QStringLiteral("blu.png"), {lower}},
                                                      {QStringLiteral("blu.png"), {}}});
    QDir().mkpath(Host(QStringLiteral("html")));
    ASSERT_TRUE(m_exporter.ExportToHtml(Suite(QStringLiteral("lav/nodi.ovd")), Suite(QStringLiteral("html"))));
    EXPECT_EQ(prompts().Unexpected(), QStringList());

    // At half size the buttons are 50 x 20 pixels at (0, 0) and (200, 150).
    const QPoint inTopLeft(25, 10);
    const QPoint inLower(225, 160);
    const struct
    {
        QColor colour;
        // Empty for a node without buttons. An empty optional equals no point, so both sample
        // points are then expected to show the background.
        std::optional<QPoint> button;
    } nodes[] = {{green, inTopLeft}, {green, std::nullopt}, {blue, inLower}, {blue, std::nullopt}};
    // The picture's name is taken from the page itself, so the test follows what a browser would
    // load and assumes nothing about how the pictures are numbered.
    static const QRegularExpression source(QStringLiteral("<IMG [^>]*SRC=\"([^\"]+)\""));
    for (int n = 0; n < 4; ++n) {
        const auto& node = nodes[n];
        // Pages count from 1 with four digits: n = 0 gives sfondo0001.htm.
        const QString page = QStringLiteral("html/sfondo%1.htm").arg(n + 1, 4, 10, QLatin1Char('0'));
        const QRegularExpressionMatch match = source.match(Page(page));
        ASSERT_TRUE(match.hasMatch()) << page.toStdString();
        SCOPED_TRACE(match.captured(1).toStdString());
        const QImage picture(Host(QStringLiteral("html/") + match.captured(1)));
        ASSERT_EQ(picture.size(), QSize(320, 240));
        for (const QPoint at : {inTopLeft, inLower}) {
            const bool button = node.button == at;
            // Exactly one of the two may be true: background colour or button. For the first node
            // (25, 10) must differ from green and (225, 160) must be green.
            EXPECT_NE(Near(picture.pixel(at), node.colour), button) << at.x() << "," << at.y();
        }
        if (node.button)
            continue;
        // Without buttons the picture is its colour all over.
        int others = 0;
        // Counts strays over all 320 x 240 pixels and checks the sum once, so a failure reports
        // one number instead of thousands of lines.
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                others += Near(picture.pixel(x, y), node.colour) ? 0 : 1;
        EXPECT_EQ(others, 0);
    }
}

// A refused picture costs its own page and image but not the export, which still returns true
// after the message is acknowledged.
TEST_F(HtmlPicturesTest, AZoomedMetafileIsReportedAndGetsNoPage)
{
    BuildCourse();
    auto document = NewDocument(QStringLiteral("lav/vettore.ovd"), 1);
    document->Prop()->setDocResX(640);
    document->Prop()->setDocResY(480);
    auto window = std::make_shared<model::classMxWinImage>();
    window->Initialize();
    document->Node(1)->AddWindow(window, true);
    Put(QStringLiteral("lav/disegno.wmf"), "wmf");
    window->setFileName(Suite(QStringLiteral("lav/disegno.wmf")));
    window->setWidth(1500);
    window->setHeight(1500);
    document->Save();
    QDir().mkpath(Host(QStringLiteral("html")));
    prompts().AnswerMessage(platform::MsgResult::Ok);
    ASSERT_TRUE(m_exporter.ExportToHtml(Suite(QStringLiteral("lav/vettore.ovd")), Suite(QStringLiteral("html"))));
    EXPECT_EQ(prompts().Messages(),
              QStringList(Suite(QStringLiteral("lav/disegno.wmf"))
                          + QStringLiteral("\nNon è possibile convertire un file in formato vettoriale.")));
    EXPECT_FALSE(QFile::exists(Host(QStringLiteral("html/_disegno.htm"))));
    EXPECT_FALSE(QFile::exists(Host(QStringLiteral("html/_disegno.jpg"))));
}

TEST_F(HtmlPicturesTest, EscapeAsksAtTheNextNodeAndYesStopsTheExport)
{
    BuildCourse();
    // Esc comes while node 1 is being written.
    wizard().onProgress2 = [this](int) { wizard().setEscPressed(true); };
    prompts().AnswerMessage(platform::MsgResult::Yes);
    EXPECT_FALSE(ExportCourse());
    // Comparing the whole list also proves that the question came once.
    EXPECT_EQ(prompts().Messages(), QStringList(QStringLiteral("Vuoi interrompere l'esportazione ?")));
    EXPECT_EQ(prompts().Asked().at(0).buttons, platform::MsgButtons::YesNo);
    // Yes leaves the flag set, whereas No clears it, as the next test shows.
    EXPECT_TRUE(wizard().EscPressed());
    EXPECT_TRUE(QFile::exists(Host(QStringLiteral("html/nodo0001.htm"))));
    EXPECT_FALSE(QFile::exists(Host(QStringLiteral("html/nodo0002.htm"))));
}

TEST_F(HtmlPicturesTest, EscapeAnsweredNoGoesOn)
{
    BuildCourse();
    // Esc is pressed at the first progress call only. Pressing it again at a later one would raise
    // a second question, for which no answer is queued.
    bool once = false;
    wizard().onProgress2 = [this, &once](int) {
        if (!once)
            wizard().setEscPressed(true);
        once = true;
    };
    prompts().AnswerMessage(platform::MsgResult::No);
    EXPECT_TRUE(ExportCourse());
    EXPECT_FALSE(wizard().EscPressed());
    EXPECT_TRUE(QFile::exists(Host(QStringLiteral("html/nodo0002.htm"))));
}

TEST_F(HtmlPicturesTest, AProtectedDocumentIsExportedOnlyWithItsPassword)
{
    BuildCourse();
    // The password has to be saved into the course file, because the exporter loads the document
    // from its path.
    auto document = std::make_shared<model::classOvdDocument>();
    document->setFileName(Suite(QStringLiteral("lav/main.ovd")));
    ASSERT_TRUE(document->Load());
    document->Prop()->setPassword(QStringLiteral("segreto"));
    document->Save();

    // The hook captures this by reference, so changing the text later lets the same hook type the
    // right password for the second export.
    QString typed = QStringLiteral("sbagliata");
    bool masked = false;
    // Stands in for the user whenever a dialog is run modally: checks that it is the input form,
    // fills it in and presses its button.
    platform::ModalHook hook([&](QDialog& dialog) {
        auto* form = qobject_cast<common::frmInputValue*>(&dialog);
        ASSERT_NE(form, nullptr);
        // Noted here and checked after the export, so the test also fails if the dialog never
        // appeared.
        masked = form->txtValue->echoMode() == QLineEdit::Password;
        form->txtValue->setText(typed);
        form->cmdOk->click();
    });
    prompts().AnswerMessage(platform::MsgResult::Ok);
    EXPECT_FALSE(ExportCourse());
    EXPECT_TRUE(masked);
    EXPECT_EQ(prompts().Messages(), QStringList(QStringLiteral("La password inserita non è corretta.")));
    // The refusal must come before the index page is written.
    EXPECT_FALSE(QFile::exists(Host(QStringLiteral("html/index.htm"))));

    typed = QStringLiteral("segreto");
    EXPECT_TRUE(ExportCourse());
    EXPECT_TRUE(QFile::exists(Host(QStringLiteral("html/nodo0002.htm"))));
}

} // namespace

namespace {

TEST_F(HtmlPicturesTest, APictureThatCannotBeSavedAsksAbortRetryIgnore)
{
    BuildCourse();
    // A folder where the image window's picture should go.
    QDir().mkpath(Host(QStringLiteral("html/_foto.jpg")));
    // The folder stays in the way, so Retry fails again and leads to the second message, which
    // Ignore settles. That makes the two messages expected below.
    prompts().AnswerMessage(platform::MsgResult::Retry).AnswerMessage(platform::MsgResult::Ignore);
    ASSERT_TRUE(ExportCourse());
    // Only the beginning is compared, as the text goes on with details of the error.
    const QString asked = Suite(QStringLiteral("html/_foto.jpg")) + QStringLiteral("\nErrore durante la conversione del file. Errore ");
    ASSERT_EQ(prompts().Messages().size(), 2);
    EXPECT_TRUE(prompts().Messages()[0].startsWith(asked)) << prompts().Messages()[0].toStdString();
    EXPECT_EQ(prompts().Asked()[1].buttons, platform::MsgButtons::AbortRetryIgnore);
    // Ignore goes on with the page.
    EXPECT_TRUE(QFile::exists(Host(QStringLiteral("html/_foto.htm"))));

    // Clears the first run's output: the _foto.htm written after Ignore would otherwise still be
    // there and spoil the check after Abort.
    QDir(Host(QStringLiteral("html"))).removeRecursively();
    QDir().mkpath(Host(QStringLiteral("html/_foto.jpg")));
    platform::ScriptedPrompts abort;
    abort.AnswerMessage(platform::MsgResult::Abort);
    // Abort leaves the image windows; the node and the export go on.
    ASSERT_TRUE(ExportCourse());
    EXPECT_FALSE(QFile::exists(Host(QStringLiteral("html/_foto.htm"))));
    EXPECT_TRUE(QFile::exists(Host(QStringLiteral("html/nodo0002.htm"))));
}

// Relies on a host file system that tells case apart. The pages use lower case names, so writing
// into an old file in capitals would leave their references pointing at nothing.
TEST_F(HtmlPicturesTest, PicturesAndCopiesTakeTheNamesThePagesGiveThemBesideAnOldSitesOtherCases)
{
    BuildCourse();
    // An older site whose background, start sound and sound track took
    // their names in capitals.
    QDir().mkpath(Host(QStringLiteral("html")));
    Put(QStringLiteral("html/SFONDO1.JPG"), "vecchio");
    Put(QStringLiteral("html/CAMPANA.WAV"), "vecchio");
    Put(QStringLiteral("html/MUSICA.WAV"), "vecchio");
    ASSERT_TRUE(ExportCourse());
    EXPECT_TRUE(Page(QStringLiteral("html/sfondo0001.htm")).contains(QStringLiteral("SRC=\"sfondo1.jpg\"")));
    // The old file's text is no picture, so an image that decodes must be the newly written one.
    EXPECT_FALSE(QImage(Host(QStringLiteral("html/sfondo1.jpg"))).isNull());
    EXPECT_EQ(Read(QStringLiteral("html/campana.wav")), "RIFF campana");
    EXPECT_EQ(Read(QStringLiteral("html/musica.wav")), "RIFF musica");
    for (const char* old : {"html/SFONDO1.JPG", "html/CAMPANA.WAV", "html/MUSICA.WAV"})
        EXPECT_EQ(Read(QLatin1String(old)), "vecchio") << old;
    // Nothing of the export is left in its temporary files.
    EXPECT_EQ(QDir(Host(QStringLiteral("html"))).entryList({QStringLiteral(".*")}, QDir::Files | QDir::Hidden),
              QStringList());
}

TEST_F(HtmlPicturesTest, AnchorsAreClosedOnlyWhenOpenedAndBeforeTheNext)
{
    {
        platform::richtext::ATX32 text;
        // Positions count from 0: tag 7 goes on y, tag 5 on p and tag 6 on q. Size and colour are
        // the same throughout, so just the links can split the text.
        text.setSelText(QStringLiteral("xyzpq"));
        const auto select = [&text](int start, int length) {
            text.setSelStart(start);
            text.setSelLength(length);
        };
        select(0, 5);
        text.setFontSize(10);
        text.setFontColor(0);
        select(1, 1);
        text.setHTag(7);
        select(3, 1);
        text.setHTag(5);
        select(4, 1);
        text.setHTag(6);
        select(0, 0);
        text.setTextFileType(2);
        QDir().mkpath(Host(QStringLiteral("lav")));
        text.setFileName(Suite(QStringLiteral("lav/nota.atx")));
        text.SaveFile();
    }
    auto document = NewDocument(QStringLiteral("lav/nota.ovd"), 1);
    document->Prop()->setDocResX(640);
    document->Prop()->setDocResY(480);
    auto window = std::make_shared<model::classMxWinText>();
    window->Initialize();
    document->Node(1)->AddWindow(window, true);
    window->setFileName(Suite(QStringLiteral("lav/nota.atx")));
    // Each id matches a tag set in the text. Judging by the expected page, action 18 gives no
    // anchor, so xyz stays one run with no closing tag; action 1 leads to node 1's page for "1"
    // and to back.htm for "-1".
    const struct
    {
        int id;
        qint32 action;
        const char* data;
    } links[] = {{7, 18, ""}, {5, 1, "1"}, {6, 1, "-1"}};
    for (const auto& l : links) {
        auto link = Link(l.action, QLatin1String(l.data));
        link->setId(l.id);
        window->AddLink(link, false);
    }
    document->Save();
    QDir().mkpath(Host(QStringLiteral("html")));
    ASSERT_TRUE(m_exporter.ExportToHtml(Suite(QStringLiteral("lav/nota.ovd")), Suite(QStringLiteral("html"))));
    // The check below covers the end of the page alone, down to the closing tags, and leaves the
    // head free to change. The anchor of p has to be closed before that of q opens, although the
    // two letters are adjacent.
    const QString page = Page(QStringLiteral("html/nota.htm"));
    // Each change of look or link closes what was open and opens anew: the
    // elements nest and all of them close.
    EXPECT_TRUE(page.endsWith(QStringLiteral(
        "<FONT SIZE=\"+0\" COLOR=\"#000000\">xyz</FONT><FONT SIZE=\"+0\" COLOR=\"#000000\"><A HREF=\"nodo0001.htm\" "
        "TARGET=\"nodo\">p</A></FONT><FONT SIZE=\"+0\" COLOR=\"#000000\"><A HREF=\"back.htm\" TARGET=\"nodo\" "
        "ONCLICK=\"return Indietro()\">q</A>"
        "</FONT>\r\n</BODY>\r\n</HTML>\r\n")))
        << page.toStdString();
}

} // namespace
