/*
 * Builds the files that HTML export tests work on and spells out the page text a test can compare
 * with. Pictures, sounds and texts go to disk through host paths, while documents name them by
 * paths made from the suite folder and a backslash. Each document is assembled in memory as nodes,
 * windows, buttons and links, and reaches disk only with its final Save. Positions and sizes in
 * the model are in twips, 15 to a pixel, so a 9600 by 7200 background fills a 640 by 480 document.
 * DecodeEntities works the other way, turning escaped page text back into plain text.
 */
#include "tests/builder/html/HtmlTestSupport.h"

#include "model/classMxButton.h"
#include "model/classMxNode.h"
#include "model/classMxNodeProperties.h"
#include "model/classMxTextField.h"
#include "model/classMxWinBackg.h"
#include "model/classMxWinImage.h"
#include "model/classMxWinMovie.h"
#include "model/classMxWinText.h"
#include "model/classOvdDocument.h"
#include "model/classOvdProperties.h"
#include "model/classSoundTrack.h"
#include "platform/richtext/ATX32.h"

#include <QImage>
#include <QRegularExpression>
#include <string>

namespace htmltest {

namespace {

// Initialize comes before the caption and place are set, so that the values given here are the
// last ones written. The numbers are twips narrowed to 16 bits, so each must stay at or below
// 32767. The button is returned because links are added by the caller; one that gets none stays a
// button without links.
std::shared_ptr<model::classMxButton> AddButton(model::classMxWindow& window, const QString& caption, int left,
                                                int top, int width, int height)
{
    auto button = std::make_shared<model::classMxButton>();
    button->Initialize();
    window.AddButton(button);
    button->setCaption(caption);
    button->setLeft(qint16(left));
    button->setTop(qint16(top));
    button->setWidth(qint16(width));
    button->setHeight(qint16(height));
    return button;
}

// Works for any window type offering Initialize, setFileName, setWidth and setHeight. The file is
// only named here, never created, so the caller has to write it separately. Sizes are twips and
// share the 16-bit limit of AddButton.
template <class W>
std::shared_ptr<W> AddWindow(model::classMxNode& node, const QString& file, int width, int height)
{
    auto window = std::make_shared<W>();
    window->Initialize();
    node.AddWindow(window, true);
    window->setFileName(file);
    window->setWidth(qint16(width));
    window->setHeight(qint16(height));
    return window;
}

} // namespace

HtmlTest::HtmlTest()
{
    // Half of the 640 by 480 used by the documents below, so a place in twips is divided by 15 and
    // then by 2: a left of 1500 is 100 pixels in the document and 50 in the map.
    m_exporter.setBackgWidth(320);
    m_exporter.setBackgHeight(240);
}

QString HtmlTest::Lines(const QStringList& lines)
{
    // The last line gets its CR LF too, so {"a", "b"} gives "a\r\nb\r\n" and an empty list gives
    // an empty string.
    QString text;
    for (const QString& line : lines)
        text += line + QStringLiteral("\r\n");
    return text;
}

QStringList HtmlTest::Opening(const QString& title)
{
    // The title goes in exactly as passed, so a test whose title holds markup characters must pass
    // it already escaped.
    return {QStringLiteral("<!DOCTYPE html>"), QStringLiteral("<HTML>"), QStringLiteral("<HEAD>"),
            QStringLiteral("   <META NAME=GENERATOR CONTENT=\"Documento Brevano 5.0 esportato in HTML\">"),
            QStringLiteral("   <META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=windows-1252\">"),
            QStringLiteral("   <TITLE>") + title + QStringLiteral("</TITLE>")};
}

QStringList HtmlTest::Head(const QString& title)
{
    // The script is literal text, down to its indentation, so a change in the exporter's script
    // has to be repeated here. Suona makes the sound's address absolute before posting it, since
    // the receiving top page may sit at a different address. It returns follow, which lets a click
    // handler keep or cancel the jump. Gesto removes both listeners with the same capture flag
    // they were added with; otherwise they would stay and the message would be sent again at every
    // gesture.
    return Opening(title)
        + QStringList{QStringLiteral("   <SCRIPT type=\"text/javascript\">"),
                      QStringLiteral("      function Suona(file, follow) {"),
                      QStringLiteral("         var address = new URL(file, location.href).href;"),
                      QStringLiteral("         if (top === self)"),
                      QStringLiteral("            new Audio(address).play().catch(function () {});"),
                      QStringLiteral("         else"),
                      QStringLiteral("            top.postMessage({suono: address}, \"*\");"),
                      QStringLiteral("         return follow;"),
                      QStringLiteral("      }"),
                      QStringLiteral("      function Indietro() {"),
                      QStringLiteral("         if (top === self)"),
                      QStringLiteral("            history.back();"),
                      QStringLiteral("         else"),
                      QStringLiteral("            top.postMessage({indietro: true}, \"*\");"),
                      QStringLiteral("         return false;"),
                      QStringLiteral("      }"),
                      QStringLiteral("      if (top !== self) {"),
                      QStringLiteral("         top.postMessage({pagina: location.href}, \"*\");"),
                      QStringLiteral("         var Gesto = function () {"),
                      QStringLiteral("            removeEventListener(\"pointerdown\", Gesto, true);"),
                      QStringLiteral("            removeEventListener(\"keydown\", Gesto, true);"),
                      QStringLiteral("            top.postMessage({traccia: true}, \"*\");"),
                      QStringLiteral("         };"),
                      QStringLiteral("         addEventListener(\"pointerdown\", Gesto, true);"),
                      QStringLiteral("         addEventListener(\"keydown\", Gesto, true);"),
                      QStringLiteral("      }"),
                      QStringLiteral("   </SCRIPT>"),
                      QStringLiteral("</HEAD>")};
}

QStringList HtmlTest::MapPage(const QString& body, const QStringList& areas, const QString& picture)
{
    // The areas are placed between the opening and closing MAP tags, one line each, and an empty
    // list leaves an empty map. The picture name is inserted unescaped. Adatta only shrinks: a 640
    // by 480 picture in a 320 by 400 window gets min(1, 0.5, 0.83), so 0.5. It runs at once for a
    // picture already loaded and again on load, because the natural size is 0 until then.
    return QStringList{body, QStringLiteral("<P STYLE=\"margin:0\"><MAP NAME=\"map1\">")} + areas
        + QStringList{QStringLiteral("</MAP>"), QStringLiteral("<IMG USEMAP=\"#map1\" SRC=\"") + picture + QLatin1Char('"'),
                      QStringLiteral("X-SAS-UseImageWidth X-SAS-UseImageHeight ALIGN=bottom BORDER=0 "
                                     "STYLE=\"display:block\"></P>"),
                      QStringLiteral("<SCRIPT type=\"text/javascript\">"),
                      QStringLiteral("   var picture = document.images[0];"),
                      QStringLiteral("   function Adatta() {"),
                      QStringLiteral("      var w = picture.naturalWidth, h = picture.naturalHeight;"),
                      QStringLiteral("      if (w > 0 && h > 0)"),
                      QStringLiteral("         picture.style.zoom = Math.min(1, innerWidth / w, innerHeight / h);"),
                      QStringLiteral("   }"),
                      QStringLiteral("   Adatta();"),
                      QStringLiteral("   picture.addEventListener(\"load\", Adatta);"),
                      QStringLiteral("   addEventListener(\"resize\", Adatta);"),
                      QStringLiteral("</SCRIPT>"),
                      QStringLiteral("</BODY>"),
                      QStringLiteral("</HTML>")};
}

void HtmlTest::WritePicture(const QString& relative, int width, int height, const QColor& colour)
{
    // Saving a picture does not create missing folders, so the folder is made first.
    QDir().mkpath(QFileInfo(Host(relative)).absolutePath());
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(colour);
    // The assertion leaves only this function: the test is marked as failed, but the calling
    // builder carries on. It also requires the function to return void. The format is given
    // explicitly, so the name's extension plays no part.
    ASSERT_TRUE(picture.save(Host(relative), "PNG"));
}

void HtmlTest::BuildCourse()
{
    // Files are written first, then the main document, then the two it leads to.
    const QString folder = Folder() + QLatin1Char('\\');
    WritePicture(QStringLiteral("lav/sfondo1.png"), 640, 480, QColor(0, 200, 0));
    WritePicture(QStringLiteral("lav/sfondo2.png"), 640, 480, QColor(0, 0, 200));
    WritePicture(QStringLiteral("lav/foto.png"), 200, 100, QColor(200, 0, 0));
    Put(QStringLiteral("lav/musica.wav"), "RIFF musica");
    Put(QStringLiteral("lav/campana.wav"), "RIFF campana");
    // A film as a user's, whatever its name says.
    QFile::copy(QStringLiteral(VIDEO_FIXTURES "/colours.avi"), Host(QStringLiteral("lav/film.mpg")));

    // The text: "a<b " plain, "uno" bold, " " plain, "vai" carrying tag 5,
    // a paragraph break, then "fine" at 16 points in red.
    {
        platform::richtext::ATX32 text;
        text.setSelText(QStringLiteral("a<b uno vai\r\nfine"));
        // Positions count the paragraph break as one character, although it is passed as CR LF:
        // "vai" covers 8 to 10, the break is 11 and "fine" starts at 12. Changing the text means
        // recounting each selection below.
        const auto select = [&text](int start, int length) {
            text.setSelStart(start);
            text.setSelLength(length);
        };
        // The whole text gets its basic look first; the later selections override only their own
        // part, so this step cannot move below them.
        select(0, text.TextLength());
        text.setFontName(QStringLiteral("DejaVu Sans"));
        text.setFontSize(10);
        text.setFontColor(0);
        text.setFontBold(0);
        select(4, 3);
        text.setFontBold(1);
        select(8, 3);
        // This tag ties "vai" to the link with Id 5 that is added to the text window further down;
        // the two numbers must agree.
        text.setHTag(5);
        select(12, 4);
        text.setFontSize(16);
        // Red is the lowest byte of the colour value.
        text.setFontColor(0x000000FF);
        select(0, 0);
        text.setTextFileType(2);
        text.setFileName(Suite(QStringLiteral("lav/index.atx")));
        text.SaveFile();
    }

    // Nodes are numbered from 1, so the 2 passed here allows Node(1) and Node(2).
    auto main = NewDocument(QStringLiteral("lav/main.ovd"), 2);
    main->Prop()->setDocResX(640);
    main->Prop()->setDocResY(480);
    main->Prop()->setBackgColor(0x00102030);
    main->Prop()->SoundTrack()->PutFileName(QStringLiteral("musica.wav"), 0);

    auto node1 = main->Node(1);
    node1->Prop()->setDescription(QStringLiteral(" Inizio "));
    // The start links keep the order in which they are pushed: the one with the sound, then the
    // jump to node 2. The button "Avanti" below has the same pair in reverse order.
    node1->Prop()->StartLink()->push_back(Link(21, QStringLiteral("0|campana.wav")));
    node1->Prop()->StartLink()->push_back(Link(1, QStringLiteral("2")));
    auto background = AddWindow<model::classMxWinBackg>(*node1, folder + QStringLiteral("sfondo1.png"), 9600, 7200);
    // Map: 2.5 rounds to 2, 7.5 to 8.
    auto forward = AddButton(*background, QStringLiteral("Avanti"), 75, 225, 1500, 450);
    forward->AddLink(Link(1, QStringLiteral("2")), true);
    forward->AddLink(Link(21, QStringLiteral("0|campana.wav")), true);
    // The caption is two spaces, neither empty nor readable text. The link's argument packs
    // several values separated by bars, with the film's full path last.
    AddButton(*background, QStringLiteral("  "), 1500, 3000, 600, 300)
        ->AddLink(Link(6, QStringLiteral("2|x|") + folder + QStringLiteral("film.mpg")), true);
    // The one button of the course with no link at all.
    AddButton(*background, QStringLiteral("Vuoto"), 3000, 3000, 600, 300);
    auto back = AddButton(*background, QStringLiteral("Indietro"), 4500, 3000, 600, 300);
    back->AddLink(Link(18, QString()), true);
    back->AddLink(Link(1, QStringLiteral("-1")), true);
    // A text field, white, in its input box.
    auto field = std::make_shared<model::classMxTextField>();
    field->Initialize();
    field->setLeft(6000);
    field->setTop(1500);
    field->setWidth(3000);
    field->setHeight(600);
    field->setBackColor(0x00FFFFFF);
    field->setText(QStringLiteral("Nome"));
    background->AddTextField(field);
    // 3000 by 1500 twips is 200 by 100 pixels, the exact size of foto.png.
    auto image = AddWindow<model::classMxWinImage>(*node1, folder + QStringLiteral("foto.png"), 3000, 1500);
    image->setImageMode(1);
    AddButton(*image, QStringLiteral("Altro"), 150, 300, 600, 300)
        ->AddLink(Link(2, folder + QStringLiteral("altro.ovd")), true);
    auto text = AddWindow<model::classMxWinText>(*node1, folder + QStringLiteral("index.atx"), 4000, 3000);
    auto tagged = Link(1, QStringLiteral("2"));
    // The Id is set before the link is handed to the window and must equal the tag given to "vai".
    tagged->setId(5);
    text->AddLink(tagged, false);

    auto node2 = main->Node(2);
    auto second = AddWindow<model::classMxWinBackg>(*node2, folder + QStringLiteral("sfondo2.png"), 9600, 7200);
    AddButton(*second, QStringLiteral("Torna"), 0, 0, 1500, 600)->AddLink(Link(1, QStringLiteral("1")), true);
    // This button and the next have null captions, so only their places and links tell them apart.
    AddButton(*second, QString(), 3000, 1500, 1500, 600)->AddLink(Link(1, QStringLiteral("-2")), true);
    AddButton(*second, QString(), 6000, 4500, 1500, 600)
        ->AddLink(Link(2, folder + QStringLiteral("terzo.ovd")), true);
    AddWindow<model::classMxWinMovie>(*node2, folder + QStringLiteral("film.mpg"), 3000, 2000);
    main->Save();

    // Captions and documents pair up by position: "Terzo" opens terzo.ovd and "Principale" returns
    // to main.ovd. The links thus form loops, main to altro and back, and altro to terzo and back,
    // so following them without remembering the documents already met would not end.
    WriteLinkedDocument(QStringLiteral("lav/altro.ovd"), {QStringLiteral("Terzo"), QStringLiteral("Principale")},
                        {QStringLiteral("terzo.ovd"), QStringLiteral("main.ovd")});
    WriteLinkedDocument(QStringLiteral("lav/terzo.ovd"), {QStringLiteral("Altro")}, {QStringLiteral("altro.ovd")});
    // The builder is pointed at the main document only here; the other document writers below do
    // not assign DocFile themselves.
    m_builder->SetupDef.DocFile = Suite(QStringLiteral("lav/main.ovd"));
}

QStringList HtmlTest::BuildMarkupDocument()
{
    const QString folder = Folder() + QLatin1Char('\\');
    // Each alert has its own number, so one found in a page tells which text it came from: 1 and 2
    // are the descriptions, 4 and 5 the captions, 7 and 8 the text file's content, while 3, 6 and
    // 9 come from file names. Callers rely on the positions in this list, so new texts belong at
    // the end.
    const QStringList markup{
        QStringLiteral("\"><img src=x onerror=alert(1)>"),
        QStringLiteral("<script>alert(2)</script> & 'b'"),
        QStringLiteral("<script>alert(4)</script>"),
        QStringLiteral("'><img src=x onerror=alert(5)>"),
        QStringLiteral("<script>alert(7)</script> & 'q' \"><img src=x onerror=alert(8)>"),
    };
    // File names must hold no slash, which would split them into folder and file; hence no closing
    // tags here. The quotes and angle brackets need a file system that accepts them, which Windows
    // does not.
    const QString picture = QStringLiteral("a&b\" onerror=\"alert(3)'.png");
    const QString photo = QStringLiteral("\"><svg onload=alert(9)>.png");
    WritePicture(QStringLiteral("lav/") + picture, 640, 480, QColor(0, 120, 0));
    WritePicture(QStringLiteral("lav/") + photo, 200, 100, QColor(200, 0, 0));
    Put(QStringLiteral("lav/javascript:alert(6).txt"), markup[4].toUtf8());

    auto document = NewDocument(QStringLiteral("lav/markup.ovd"), 2);
    document->Prop()->setDocResX(640);
    document->Prop()->setDocResY(480);
    auto node1 = document->Node(1);
    node1->Prop()->setDescription(markup[0]);
    node1->Prop()->StartLink()->push_back(Link(1, QStringLiteral("2")));
    auto background = AddWindow<model::classMxWinBackg>(*node1, folder + picture, 9600, 7200);
    AddButton(*background, markup[2], 0, 0, 1500, 600)->AddLink(Link(1, QStringLiteral("2")), true);
    // No step here writes the document this link names; it contributes just its name.
    AddButton(*background, markup[3], 0, 1500, 1500, 600)
        ->AddLink(Link(2, folder + QStringLiteral("x\"><b>y.ovd")), true);
    AddWindow<model::classMxWinImage>(*node1, folder + photo, 3000, 1500);
    AddWindow<model::classMxWinText>(*node1, folder + QStringLiteral("javascript:alert(6).txt"), 4000, 3000);
    auto node2 = document->Node(2);
    node2->Prop()->setDescription(markup[1]);
    node2->Prop()->StartLink()->push_back(Link(1, QStringLiteral("1")));
    AddWindow<model::classMxWinBackg>(*node2, folder + picture, 9600, 7200);
    document->Save();
    return markup;
}

void HtmlTest::WriteLinkedDocument(const QString& relative, const QStringList& captions,
                                   const QStringList& documents)
{
    // The background is sfondo1.png, which this method does not write; BuildCourse does so before
    // calling it.
    const QString folder = Folder() + QLatin1Char('\\');
    auto document = NewDocument(relative, 1);
    document->Prop()->setDocResX(640);
    document->Prop()->setDocResY(480);
    auto background =
        AddWindow<model::classMxWinBackg>(*document->Node(1), folder + QStringLiteral("sfondo1.png"), 9600, 7200);
    // The documents list must be at least as long as captions, since both are read with the same
    // index. Buttons are stacked 750 twips apart and are 600 high, leaving a gap of 150: the
    // second starts at 750, or 50 pixels. Nine fit within the height of 7200; a tenth would end at
    // 7350.
    for (int i = 0; i < captions.size(); ++i)
        AddButton(*background, captions[i], 0, 750 * i, 1500, 600)
            ->AddLink(Link(2, folder + documents[i]), true);
    document->Save();
}

void HtmlTest::WriteBackgrounds(const QString& relative, const QList<std::pair<QString, QList<QRect>>>& nodes)
{
    auto document = NewDocument(relative, int(nodes.size()));
    document->Prop()->setDocResX(640);
    document->Prop()->setDocResY(480);
    for (int n = 0; n < nodes.size(); ++n) {
        // The list counts from 0 and the nodes from 1, hence n + 1. Picture names are relative to
        // the lav folder, and the caller must write those files.
        auto background = AddWindow<model::classMxWinBackg>(
            *document->Node(n + 1), Folder() + QLatin1Char('\\') + nodes[n].first, 9600, 7200);
        for (const QRect& place : nodes[n].second)
            AddButton(*background, QStringLiteral("Vai"), place.x(), place.y(), place.width(), place.height())
                ->AddLink(Link(1, QStringLiteral("1")), true);
        // Each node reached from the one before.
        if (n + 1 < nodes.size())
            document->Node(n + 1)->Prop()->StartLink()->push_back(Link(1, QString::number(n + 2)));
    }
    document->Save();
}

// The text of a page with its entities read.
QString DecodeEntities(const QString& text)
{
    // Anything else, such as "&nbsp;" or a hexadecimal reference, does not match and stays as
    // written.
    static const QRegularExpression entity(QStringLiteral("&(#[0-9]+|amp|lt|gt|quot);"));
    QString out;
    qsizetype at = 0;
    // Matches are found in the original text and never in the output, so each entity is read once:
    // "&amp;lt;" becomes "&lt;" and not "<".
    for (auto it = entity.globalMatch(text); it.hasNext();) {
        const auto match = it.next();
        out += text.mid(at, match.capturedStart() - at);
        const QString name = match.captured(1);
        if (name.startsWith(QLatin1Char('#')))
            out += QString::fromUcs4(std::u32string(1, char32_t(name.mid(1).toUInt())).c_str(), 1);
        else
            out += name == QLatin1String("amp") ? QStringLiteral("&")
                : name == QLatin1String("lt")   ? QStringLiteral("<")
                : name == QLatin1String("gt")   ? QStringLiteral(">")
                                                : QStringLiteral("\"");
        at = match.capturedEnd();
    }
    // Adds what follows the last entity; with no match, at is still 0 and the text is returned
    // whole.
    return out + text.mid(at);
}

} // namespace htmltest
