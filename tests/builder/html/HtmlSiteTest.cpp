// The HTML site of a document as an author makes it: a main document whose
// buttons jump, play a click and jump, open another document (one of the same
// name in a folder below), show a picture, a text, a film and a local page,
// play a sound and show a note; a node that plays a sound as it opens and
// shows a picture with a button of its own; a text whose words jump with a
// click and show a note; texts with accents; and the other document linking
// back.
// Exported through the package builder's export, every reference of every
// page names a file the export wrote, every element of every page closes,
// and a real browser loads each page with no failed request, no console
// error, and the accents as the author wrote them.
#include "tests/builder/html/HtmlTestSupport.h"
#include "tests/support/HeadlessBrowser.h"

#include "builder/Global.h"
#include "builder/setup/classSetupDef.h"
#include "model/classMxButton.h"
#include "model/classMxNode.h"
#include "model/classMxNodeProperties.h"
#include "model/classMxWinBackg.h"
#include "model/classMxWinImage.h"
#include "model/classMxWinText.h"
#include "model/classMxWindow.h"
#include "model/classOvdDocument.h"
#include "model/classOvdProperties.h"
#include "model/classSoundTrack.h"
#include "platform/core/Ansi.h"
#include "platform/richtext/ATX32.h"

#include <QDirIterator>
#include <QImage>
#include <QRegularExpression>
#include <QSet>

using htmltest::DecodeEntities;
using htmltest::HtmlTest;

namespace {

std::shared_ptr<model::classMxWindow> AddWindow(model::classMxNode& node, qint32 kind, const QString& file)
{
    auto window = model::classMxWindow::NewOfKind(kind);
    window->Initialize();
    node.AddWindow(window, true);
    window->setFileName(file);
    window->setWidth(9600);
    window->setHeight(7200);
    return window;
}

std::shared_ptr<model::classMxButton> AddButton(model::classMxWindow& window, const QString& caption, int row)
{
    auto button = std::make_shared<model::classMxButton>();
    button->Initialize();
    window.AddButton(button);
    button->setCaption(caption);
    button->setLeft(300);
    button->setTop(qint16(300 + 600 * row));
    button->setWidth(2400);
    button->setHeight(450);
    return button;
}

// One element of a page as a browser's tokenizer reads it.
struct Tag
{
    QString name; // upper case; "/NAME" for an end tag
    QHash<QString, QString> attributes; // names in upper case, values decoded
    QString text; // the text that follows it, decoded
};

// The tags of a page; a script's content is the text of its tag.
QList<Tag> Tags(const QString& html)
{
    static const QRegularExpression tag(QStringLiteral("<(/?[A-Za-z][A-Za-z0-9]*)((?:[^>\"']|\"[^\"]*\"|'[^']*')*)>"));
    static const QRegularExpression attribute(
        QStringLiteral("([A-Za-z][-A-Za-z0-9]*)(?:\\s*=\\s*(?:\"([^\"]*)\"|'([^']*)'|([^\\s\"'>]+)))?"));
    QList<Tag> tags;
    qsizetype at = 0;
    for (;;) {
        const auto match = tag.match(html, at);
        if (!match.hasMatch())
            break;
        if (!tags.isEmpty() && tags.back().name != QLatin1String("SCRIPT"))
            tags.back().text = DecodeEntities(html.mid(at, match.capturedStart() - at));
        Tag t;
        t.name = match.captured(1).toUpper();
        for (auto it = attribute.globalMatch(match.captured(2)); it.hasNext();) {
            const auto a = it.next();
            t.attributes.insert(a.captured(1).toUpper(), DecodeEntities(a.captured(2) + a.captured(3) + a.captured(4)));
        }
        at = match.capturedEnd();
        if (t.name == QLatin1String("SCRIPT")) {
            const qsizetype end = html.indexOf(QStringLiteral("</SCRIPT>"), at, Qt::CaseInsensitive);
            t.text = html.mid(at, end - at);
            at = end;
        }
        tags << t;
    }
    return tags;
}

// Whether every element that is not void closes, in the order it opened.
QString Unclosed(const QList<Tag>& tags)
{
    static const QSet<QString> voids{QStringLiteral("META"), QStringLiteral("BR"), QStringLiteral("IMG"),
                                     QStringLiteral("AREA"), QStringLiteral("FRAME"), QStringLiteral("HR"),
                                     QStringLiteral("INPUT"), QStringLiteral("LINK"), QStringLiteral("SOURCE")};
    QStringList open;
    for (const Tag& t : tags) {
        if (voids.contains(t.name))
            continue;
        if (!t.name.startsWith(QLatin1Char('/'))) {
            open << t.name;
            continue;
        }
        if (open.isEmpty() || open.back() != t.name.mid(1))
            return QStringLiteral("%1 closes %2").arg(t.name, open.join(QLatin1Char(' ')));
        open.removeLast();
    }
    return open.isEmpty() ? QString() : QStringLiteral("left open: ") + open.join(QLatin1Char(' '));
}

// Every file a page names: its HREF and SRC attributes, and the files its
// scripts play.
QStringList References(const QList<Tag>& tags)
{
    static const QRegularExpression played(QStringLiteral("(?:Suona|Audio)\\(\"((?:[^\"\\\\]|\\\\.)*)\""));
    const auto unescaped = [](QString text) {
        static const QRegularExpression code(QStringLiteral("\\\\u([0-9a-fA-F]{4})"));
        for (auto match = code.match(text); match.hasMatch(); match = code.match(text))
            text.replace(match.capturedStart(), match.capturedLength(),
                         QChar(char16_t(match.captured(1).toUShort(nullptr, 16))));
        return text.replace(QStringLiteral("\\\""), QStringLiteral("\"")).replace(QStringLiteral("\\\\"),
                                                                                   QStringLiteral("\\"));
    };
    QStringList names;
    for (const Tag& t : tags) {
        for (const char* name : {"HREF", "SRC"})
            if (t.attributes.contains(QLatin1String(name)))
                names << t.attributes.value(QLatin1String(name));
        for (const QString& code : {t.attributes.value(QStringLiteral("ONCLICK")), t.name == QLatin1String("SCRIPT") ? t.text : QString()})
            for (auto it = played.globalMatch(code); it.hasNext();)
                names << unescaped(it.next().captured(1));
    }
    return names;
}

class HtmlSite : public HtmlTest
{
protected:
    // Writes the two documents and their files, and exports them as the
    // package builder does; the site's folder.
    QString ExportSite()
    {
        const QString folder = Folder() + QLatin1Char('\\');
        WritePicture(QStringLiteral("lav/sfondo.png"), 640, 480, QColor(0, 160, 0));
        WritePicture(QStringLiteral("lav/secondo.png"), 640, 480, QColor(0, 0, 160));
        WritePicture(QStringLiteral("lav/grande.png"), 300, 200, QColor(200, 0, 0));
        for (const char* sound : {"lav/clic.wav", "lav/musica.wav"})
            Put(QLatin1String(sound), SilentWave());
        Put(QStringLiteral("lav/film.avi"), "RIFF film");
        Put(QStringLiteral("lav/testo.txt"), platform::ToAnsi(QStringLiteral("Benvenuti in città, perché no?")));
        Put(QStringLiteral("lav/testo.rtf"), "{\\rtf1\\ansi Il secondo testo: \\'e8 cos\\'ec.\\par}");
        Put(QStringLiteral("lav/spiega.txt"), platform::ToAnsi(QStringLiteral("Una spiegazione più lunga.")));
        Put(QStringLiteral("lav/nota.txt"), platform::ToAnsi(QStringLiteral("Nota: è così <davvero> & basta.")));
        WritePicture(QStringLiteral("lav/foto.png"), 200, 100, QColor(0, 200, 200));
        Put(QStringLiteral("lav/pagina.html"),
            "<HTML><HEAD><META CHARSET=\"utf-8\"></HEAD><BODY>Una pagina del corso</BODY></HTML>");
        // A text whose "avanti" jumps with a click (tag 5) and whose "nota"
        // shows the note (tag 6).
        {
            platform::richtext::ATX32 text;
            text.setSelText(QStringLiteral("Vai avanti o leggi la nota."));
            const auto select = [&text](int start, int length) {
                text.setSelStart(start);
                text.setSelLength(length);
            };
            select(0, text.TextLength());
            text.setFontName(QStringLiteral("DejaVu Sans"));
            text.setFontSize(10);
            text.setFontColor(0);
            select(4, 6);
            text.setHTag(5);
            select(22, 4);
            text.setHTag(6);
            text.setFontItalic(1);
            select(0, 0);
            text.setTextFileType(2);
            text.setFileName(Suite(QStringLiteral("lav/guida.atx")));
            text.SaveFile();
        }

        auto main = NewDocument(QStringLiteral("lav/demo.ovd"), 3);
        main->Prop()->setDocResX(640);
        main->Prop()->setDocResY(480);
        main->Prop()->SoundTrack()->PutFileName(QStringLiteral("musica.wav"), 0);
        auto node1 = main->Node(1);
        node1->Prop()->setDescription(QStringLiteral("Perché iniziare"));
        auto background = AddWindow(*node1, model::classMxWinBackg::kWinType, folder + QStringLiteral("sfondo.png"));
        auto onward = AddButton(*background, QStringLiteral("Più avanti"), 0);
        onward->AddLink(Link(21, QStringLiteral("0|clic.wav|0")), true);
        onward->AddLink(Link(1, QStringLiteral("2")), true);
        AddButton(*background, QStringLiteral("Altro documento"), 1)
            ->AddLink(Link(2, QStringLiteral("sub\\demo.ovd|1")), true);
        AddButton(*background, QStringLiteral("Grande"), 2)
            ->AddLink(Link(6, QStringLiteral("0||grande.png||0|0|0|")), true);
        AddButton(*background, QStringLiteral("Spiegazione"), 3)
            ->AddLink(Link(6, QStringLiteral("1||spiega.txt||0|0|0|")), true);
        AddButton(*background, QStringLiteral("Nota"), 4)
            ->AddLink(Link(7, QStringLiteral("nota.txt|1|DejaVu Sans|12|0|0|0|0|0|16777215")), true);
        AddButton(*background, QStringLiteral("Suono"), 5)->AddLink(Link(21, QStringLiteral("0|clic.wav|0")), true);
        AddButton(*background, QStringLiteral("Film"), 6)
            ->AddLink(Link(6, QStringLiteral("2||film.avi||0|0|0|")), true);
        AddButton(*background, QStringLiteral("Sito"), 7)
            ->AddLink(Link(6, QStringLiteral("5||pagina.html||0|0|0|")), true);
        AddWindow(*node1, model::classMxWinText::kWinType, folder + QStringLiteral("testo.txt"));

        auto node2 = main->Node(2);
        node2->Prop()->setDescription(QStringLiteral("Seconda pagina"));
        auto second = AddWindow(*node2, model::classMxWinBackg::kWinType, folder + QStringLiteral("secondo.png"));
        AddButton(*second, QStringLiteral("Indietro"), 0)->AddLink(Link(1, QStringLiteral("-1")), true);
        AddButton(*second, QStringLiteral("Ancora più avanti"), 1)->AddLink(Link(1, QStringLiteral("3")), true);
        AddWindow(*node2, model::classMxWinText::kWinType, folder + QStringLiteral("testo.rtf"));
        node2->Prop()->StartLink()->push_back(Link(21, QStringLiteral("0|clic.wav|0")));
        auto photo = AddWindow(*node2, model::classMxWinImage::kWinType, folder + QStringLiteral("foto.png"));
        photo->setWidth(3000);
        photo->setHeight(1500);
        photo->setImageMode(1);
        AddButton(*photo, QStringLiteral("Alla foto"), 0)->AddLink(Link(1, QStringLiteral("3")), true);

        auto node3 = main->Node(3);
        auto third = AddWindow(*node3, model::classMxWinBackg::kWinType, folder + QStringLiteral("sfondo.png"));
        AddButton(*third, QStringLiteral("Dall'inizio"), 0)->AddLink(Link(1, QStringLiteral("-2")), true);
        auto guide = AddWindow(*node3, model::classMxWinText::kWinType, folder + QStringLiteral("guida.atx"));
        const struct
        {
            int id;
            qint32 action;
            const char* data;
        } words[] = {{5, 21, "0|clic.wav|0"}, {5, 1, "2"}, {6, 7, "nota.txt|1|DejaVu Sans|12|0|0|0|0|0|16777215"}};
        for (const auto& word : words) {
            auto link = Link(word.action, QLatin1String(word.data));
            link->setId(word.id);
            guide->AddLink(link, false);
        }
        main->Save();

        auto other = NewDocument(QStringLiteral("lav/sub/demo.ovd"), 1);
        other->Prop()->setDocResX(640);
        other->Prop()->setDocResY(480);
        auto page = AddWindow(*other->Node(1), model::classMxWinBackg::kWinType,
                              folder + QStringLiteral("sub\\sfondo.png"));
        WritePicture(QStringLiteral("lav/sub/sfondo.png"), 640, 480, QColor(160, 160, 0));
        AddButton(*page, QStringLiteral("Torna al corso"), 0)->AddLink(Link(2, QStringLiteral("..\\demo.ovd|1")), true);
        other->Save();

        // As the wizard hands it over.
        m_builder->SetupDef.DocFile = Suite(QStringLiteral("lav/demo.ovd"));
        m_builder->SetupDef.ExportType = builder::classSetupDef::HtmlPages;
        wizard().AddLinkedDoc(Suite(QStringLiteral("lav/sub/demo.ovd")));
        wizard().setHtmlDestDir(Suite(QStringLiteral("sito")));
        m_exporter.setDocTitle(QStringLiteral("Corso: perché e città"));
        m_builder->setHtml(std::shared_ptr<builder::HtmlExporter>(&m_exporter, [](builder::HtmlExporter*) {}));
        EXPECT_TRUE(builder::Global::ExportDocument());
        EXPECT_EQ(prompts().Unexpected(), QStringList());
        return Host(QStringLiteral("sito"));
    }

    // A wave of a tenth of a second of silence.
    static QByteArray SilentWave()
    {
        const quint32 samples = 800;
        QByteArray bytes("RIFF");
        const auto u32 = [&bytes](quint32 v) { bytes.append(reinterpret_cast<const char*>(&v), 4); };
        const auto u16 = [&bytes](quint16 v) { bytes.append(reinterpret_cast<const char*>(&v), 2); };
        u32(36 + samples);
        bytes += "WAVEfmt ";
        u32(16);
        u16(1);
        u16(1);
        u32(8000);
        u32(8000);
        u16(1);
        u16(8);
        bytes += "data";
        u32(samples);
        bytes += QByteArray(int(samples), char(0x80));
        return bytes;
    }

    // Every page of the site, with its tags.
    static QMap<QString, QList<Tag>> Pages(const QString& site)
    {
        QMap<QString, QList<Tag>> pages;
        for (QDirIterator it(site, {QStringLiteral("*.htm")}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
            const QString path = it.next();
            QFile file(path);
            if (file.open(QIODevice::ReadOnly))
                pages.insert(path, Tags(platform::FromAnsi(file.readAll())));
        }
        return pages;
    }
};

TEST_F(HtmlSite, EveryReferenceOfEveryPageNamesAWrittenFileAndEveryElementCloses)
{
    const QString site = ExportSite();
    const auto pages = Pages(site);
    ASSERT_GT(pages.size(), 12);
    QSet<QString> reached;
    QStringList misses;
    for (auto page = pages.begin(); page != pages.end(); ++page) {
        const QString relative = QDir(site).relativeFilePath(page.key());
        EXPECT_EQ(Unclosed(page.value()), QString()) << relative.toStdString();
        // Every page says how it is written.
        const bool declared = std::any_of(page.value().begin(), page.value().end(), [](const Tag& t) {
            return t.name == QLatin1String("META")
                && t.attributes.value(QStringLiteral("CONTENT")).endsWith(QLatin1String("charset=windows-1252"));
        });
        EXPECT_TRUE(declared) << relative.toStdString();
        for (const QString& reference : References(page.value())) {
            const QString path = QUrl::fromPercentEncoding(reference.toUtf8());
            const QFileInfo target(QFileInfo(page.key()).absolutePath() + QLatin1Char('/') + path);
            if (path.contains(QLatin1Char(':')) && !path.startsWith(QLatin1String("./")))
                misses << relative + QStringLiteral(" names an address: ") + reference;
            else if (!target.exists())
                misses << relative + QStringLiteral(" -> ") + reference;
            else
                reached << target.canonicalFilePath();
        }
    }
    EXPECT_EQ(misses, QStringList());
    // And every file written is reached from a page: no page, picture or
    // sound is written for nothing, and none of the references was missed
    // by this count. A document's back page is reached only by a link back.
    QStringList unreached;
    for (QDirIterator it(site, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        const QFileInfo file(it.next());
        if (!reached.contains(file.canonicalFilePath()) && file.fileName() != QLatin1String("back.htm")
            && QDir(site).relativeFilePath(file.filePath()) != QLatin1String("index.htm"))
            unreached << QDir(site).relativeFilePath(file.filePath());
    }
    EXPECT_EQ(unreached, QStringList());

    // The other document of the same name has its pages in its own folder,
    // and the main document's pages lead there; its pages lead back.
    EXPECT_TRUE(QFile::exists(site + QStringLiteral("/demo/index.htm")));
    const auto hrefs = [&](const QString& page) {
        QStringList found;
        for (const Tag& t : pages.value(site + QLatin1Char('/') + page))
            if (t.name == QLatin1String("A") || t.name == QLatin1String("AREA"))
                found << t.attributes.value(QStringLiteral("HREF"));
        return found;
    };
    EXPECT_TRUE(hrefs(QStringLiteral("colleg0001.htm")).contains(QStringLiteral("demo/index.htm")));
    EXPECT_TRUE(hrefs(QStringLiteral("demo/colleg0001.htm")).contains(QStringLiteral("../index.htm")));

    // Each button is one entry, named once, and its area leads where it
    // goes, playing its sound on the way. A window shown over the slide
    // makes the list lead back to the slide first ("Questa pagina").
    QStringList entries;
    const auto links = pages.value(site + QStringLiteral("/colleg0001.htm"));
    for (const Tag& t : links)
        if (t.name == QLatin1String("A"))
            entries << t.text;
    EXPECT_EQ(entries, (QStringList{QStringLiteral("Questa pagina"), QStringLiteral("Più avanti"), QStringLiteral("Altro documento"),
                                    QStringLiteral("Grande"), QStringLiteral("Spiegazione"), QStringLiteral("Nota"),
                                    QStringLiteral("Suono"), QStringLiteral("Film"), QStringLiteral("Sito")}));
    const auto areas = pages.value(site + QStringLiteral("/sfondo0001.htm"));
    const auto first = std::find_if(areas.begin(), areas.end(), [](const Tag& t) { return t.name == QLatin1String("AREA"); });
    ASSERT_NE(first, areas.end());
    EXPECT_EQ(first->attributes.value(QStringLiteral("HREF")), QStringLiteral("nodo0002.htm"));
    EXPECT_EQ(first->attributes.value(QStringLiteral("ONCLICK")), QStringLiteral("return Suona(\"clic.wav\", true)"));

    // The picture shown in node 2 has its button's area, and the words of
    // node 3's text lead where their links go, the jump with its click.
    const auto anchors = [&](const QString& page) {
        QStringList found;
        for (const Tag& t : pages.value(site + QLatin1Char('/') + page))
            if ((t.name == QLatin1String("A") || t.name == QLatin1String("AREA")) && t.attributes.contains(QStringLiteral("HREF")))
                found << t.attributes.value(QStringLiteral("HREF")) + QLatin1Char(' ') + t.attributes.value(QStringLiteral("ONCLICK"));
        return found;
    };
    EXPECT_EQ(anchors(QStringLiteral("_foto.htm")), QStringList{QStringLiteral("nodo0003.htm ")});
    // Nodes 1 and 3 stand on one slide, each with its own buttons drawn:
    // two pictures.
    const auto picture = [&](const QString& page) {
        for (const Tag& t : pages.value(site + QLatin1Char('/') + page))
            if (t.name == QLatin1String("IMG"))
                return t.attributes.value(QStringLiteral("SRC"));
        return QString();
    };
    EXPECT_NE(picture(QStringLiteral("sfondo0001.htm")), picture(QStringLiteral("sfondo0003.htm")));
    EXPECT_EQ(anchors(QStringLiteral("guida.htm")),
              (QStringList{QStringLiteral("nodo0002.htm return Suona(\"clic.wav\", true)"), QStringLiteral("_nota.htm ")}));

    // Each text window has its page, with its own text.
    const QString text1 = QString::fromLatin1(Read(QStringLiteral("sito/testo.htm")));
    EXPECT_TRUE(platform::FromAnsi(Read(QStringLiteral("sito/testo.htm"))).contains(QStringLiteral("città")))
        << text1.toStdString();
    EXPECT_TRUE(QFile::exists(site + QStringLiteral("/_grande.htm")));
    EXPECT_TRUE(QFile::exists(site + QStringLiteral("/_grande.jpg")));
}

TEST_F(HtmlSite, ARealBrowserLoadsEveryPageCleanly)
{
    const QString site = ExportSite();
    testsupport::HeadlessBrowser browser;
    if (!browser.Available())
        GTEST_SKIP() << browser.Why().toStdString();

    // The site from its entry page: the frames of node 1, the accents as
    // written, and a picture that is not blank.
    const auto index = browser.Open(QUrl::fromLocalFile(site + QStringLiteral("/index.htm")), true);
    ASSERT_TRUE(index.loaded);
    EXPECT_EQ(index.problems, QStringList());
    const QString shown = index.texts.join(QLatin1Char('\n'));
    for (const QString& text : {QStringLiteral("Corso: perché e città"), QStringLiteral("Più avanti"),
                                QStringLiteral("Benvenuti in città, perché no?")})
        EXPECT_TRUE(shown.contains(text)) << text.toStdString() << " not in: " << shown.toStdString();
    ASSERT_FALSE(index.screenshot.isNull());
    QSet<QRgb> colours;
    for (int y = 0; y < index.screenshot.height(); y += 8)
        for (int x = 0; x < index.screenshot.width(); x += 8)
            colours.insert(index.screenshot.pixel(x, y));
    EXPECT_GT(colours.size(), 3) << "a blank picture";

    // Every page on its own.
    for (const QString& page : Pages(site).keys()) {
        const auto loaded = browser.Open(QUrl::fromLocalFile(page));
        EXPECT_TRUE(loaded.loaded) << page.toStdString();
        EXPECT_EQ(loaded.problems, QStringList()) << page.toStdString();
    }
    const auto note = browser.Open(QUrl::fromLocalFile(site + QStringLiteral("/_nota.htm")));
    EXPECT_TRUE(note.texts.join(QLatin1Char(' ')).contains(QStringLiteral("Nota: è così <davvero> & basta.")))
        << note.texts.join(QLatin1Char('|')).toStdString();
}

} // namespace
