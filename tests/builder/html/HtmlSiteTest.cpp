// The HTML site of a document as an author makes it: a main document whose
// buttons jump, play a click and jump, open another document (one of the same
// name in a folder below), show a picture, a text, a film and a local page,
// play a sound, show a note, go back and quit; a node that plays a sound as
// it opens and shows a picture with a button of its own; a text whose words
// jump with a click and show a note; texts with accents; file names with
// blanks, accents, "#", "%", "&" and quotes; and the other document linking
// back.
// Exported through the package builder's export, every reference of every
// page names a file the export wrote, every element of every page closes,
// and a real browser loads each page with no failed request, no console
// error, and the accents as the author wrote them; and a reader meets what
// the player would show: the film plays, Back stays in the site, the music
// starts with the first click and goes on, the buttons are in view and lead
// where they go, another document opens as a site of its own. A small
// document tagged in two languages, with a node protected by a password,
// shows the language chosen and leaves the node out unless it is published.
// One browser serves the whole file.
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
#include "platform/core/UserPaths.h"
#include "platform/richtext/ATX32.h"
#include "platform/ui/ScriptedPrompts.h"

#include <QDirIterator>
#include <QImage>
#include <QJsonArray>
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

// The names of the files, as odd as a user's.
const QString kBackground = QStringLiteral("sfondo #1 & più.png");
const QString kClick = QStringLiteral("clic 50%25.wav");
const QString kMusic = QStringLiteral("musica città.wav");
const QString kFilm = QStringLiteral("film #2.avi");
const QString kLarge = QStringLiteral("grande \"x\".png");
const QString kNote = QStringLiteral("nota 'a' & b.txt");
const QString kPhoto = QStringLiteral("foto%20.png");
const QString kPage = QStringLiteral("pagina & co.html");

class HtmlSite : public HtmlTest
{
protected:
    static void TearDownTestSuite() { s_browser.reset(); }

    // The file's one browser, started with its first use.
    static testsupport::HeadlessBrowser& Browser()
    {
        if (!s_browser)
            s_browser = std::make_unique<testsupport::HeadlessBrowser>();
        return *s_browser;
    }

    // Writes the two documents and their files, and exports them as the
    // package builder does, the pictures at the document's size; the site's
    // folder.
    QString ExportSite()
    {
        const QString folder = Folder() + QLatin1Char('\\');
        WritePicture(QStringLiteral("lav/") + kBackground, 640, 480, QColor(0, 160, 0));
        WritePicture(QStringLiteral("lav/secondo.png"), 640, 480, QColor(0, 0, 160));
        WritePicture(QStringLiteral("lav/") + kLarge, 300, 200, QColor(200, 0, 0));
        for (const QString& sound : {kClick, kMusic})
            Put(QStringLiteral("lav/") + sound, SilentWave());
        QFile::copy(QStringLiteral(VIDEO_FIXTURES "/colours.avi"), Host(QStringLiteral("lav/") + kFilm));
        Put(QStringLiteral("lav/testo.txt"), platform::ToAnsi(QStringLiteral("Benvenuti in città, perché no?")));
        Put(QStringLiteral("lav/testo.rtf"), "{\\rtf1\\ansi Il secondo testo: \\'e8 cos\\'ec.\\par}");
        Put(QStringLiteral("lav/spiega.txt"), platform::ToAnsi(QStringLiteral("Una spiegazione più lunga.")));
        Put(QStringLiteral("lav/") + kNote, platform::ToAnsi(QStringLiteral("Nota: è così <davvero> & basta.")));
        WritePicture(QStringLiteral("lav/") + kPhoto, 200, 100, QColor(0, 200, 200));
        Put(QStringLiteral("lav/") + kPage,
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
        const QString click = QStringLiteral("0|") + kClick + QStringLiteral("|0");
        const QString note = kNote + QStringLiteral("|1|DejaVu Sans|12|0|0|0|0|0|16777215");

        auto main = NewDocument(QStringLiteral("lav/demo.ovd"), 3);
        main->Prop()->setDocResX(640);
        main->Prop()->setDocResY(480);
        main->Prop()->SoundTrack()->PutFileName(kMusic, 0);
        auto node1 = main->Node(1);
        node1->Prop()->setDescription(QStringLiteral("Perché iniziare"));
        auto background = AddWindow(*node1, model::classMxWinBackg::kWinType, folder + kBackground);
        auto onward = AddButton(*background, QStringLiteral("Più avanti"), 0);
        onward->AddLink(Link(21, click), true);
        onward->AddLink(Link(1, QStringLiteral("2")), true);
        AddButton(*background, QStringLiteral("Altro documento"), 1)
            ->AddLink(Link(2, QStringLiteral("sub\\demo.ovd|1")), true);
        AddButton(*background, QStringLiteral("Grande"), 2)
            ->AddLink(Link(6, QStringLiteral("0||") + kLarge + QStringLiteral("||0|0|0|")), true);
        AddButton(*background, QStringLiteral("Spiegazione"), 3)
            ->AddLink(Link(6, QStringLiteral("1||spiega.txt||0|0|0|")), true);
        AddButton(*background, QStringLiteral("Nota"), 4)->AddLink(Link(7, note), true);
        AddButton(*background, QStringLiteral("Suono"), 5)->AddLink(Link(21, click), true);
        AddButton(*background, QStringLiteral("Film"), 6)
            ->AddLink(Link(6, QStringLiteral("2||") + kFilm + QStringLiteral("||0|0|0|")), true);
        AddButton(*background, QStringLiteral("Sito"), 7)
            ->AddLink(Link(6, QStringLiteral("5||") + kPage + QStringLiteral("||0|0|0|")), true);
        AddButton(*background, QStringLiteral("Indietro"), 8)->AddLink(Link(1, QStringLiteral("-1")), true);
        // Quitting has no page: a button that does nothing there.
        auto quit = AddButton(*background, QStringLiteral("Esci"), 0);
        quit->setLeft(6000);
        quit->AddLink(Link(5, QStringLiteral("0|0|")), true);
        AddWindow(*node1, model::classMxWinText::kWinType, folder + QStringLiteral("testo.txt"));

        auto node2 = main->Node(2);
        node2->Prop()->setDescription(QStringLiteral("Seconda pagina"));
        auto second = AddWindow(*node2, model::classMxWinBackg::kWinType, folder + QStringLiteral("secondo.png"));
        AddButton(*second, QStringLiteral("Indietro"), 0)->AddLink(Link(1, QStringLiteral("-1")), true);
        AddButton(*second, QStringLiteral("Ancora più avanti"), 1)->AddLink(Link(1, QStringLiteral("3")), true);
        AddWindow(*node2, model::classMxWinText::kWinType, folder + QStringLiteral("testo.rtf"));
        node2->Prop()->StartLink()->push_back(Link(21, click));
        auto photo = AddWindow(*node2, model::classMxWinImage::kWinType, folder + kPhoto);
        photo->setWidth(3000);
        photo->setHeight(1500);
        photo->setImageMode(1);
        AddButton(*photo, QStringLiteral("Alla foto"), 0)->AddLink(Link(1, QStringLiteral("3")), true);

        auto node3 = main->Node(3);
        auto third = AddWindow(*node3, model::classMxWinBackg::kWinType, folder + kBackground);
        AddButton(*third, QStringLiteral("Dall'inizio"), 0)->AddLink(Link(1, QStringLiteral("-2")), true);
        auto guide = AddWindow(*node3, model::classMxWinText::kWinType, folder + QStringLiteral("guida.atx"));
        const struct
        {
            int id;
            qint32 action;
            QString data;
        } words[] = {{5, 21, click}, {5, 1, QStringLiteral("2")}, {6, 7, note}};
        for (const auto& word : words) {
            auto link = Link(word.action, word.data);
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
        m_exporter.setBackgWidth(640);
        m_exporter.setBackgHeight(480);
        m_builder->setHtml(std::shared_ptr<builder::HtmlExporter>(&m_exporter, [](builder::HtmlExporter*) {}));
        EXPECT_TRUE(builder::Global::ExportDocument());
        EXPECT_EQ(prompts().Unexpected(), QStringList());
        return Host(QStringLiteral("sito"));
    }

    // A document tagged in Italian and English: node 1 with buttons that go
    // on to node 2, to node 3 (protected by a password) and change the
    // language, and a text; exported into the folder in the language, with
    // the protected node published or not. The site's folder.
    QString ExportLanguages(const QString& into, qint16 language, bool publish)
    {
        const QString folder = Folder() + QLatin1Char('\\');
        if (!QFile::exists(Host(QStringLiteral("lav/lingue.ovd")))) {
            WritePicture(QStringLiteral("lav/piano.png"), 640, 480, QColor(230, 230, 230));
            Put(QStringLiteral("lav/saluto.txt"), "[ITA]Benvenuti nel corso[ING]Welcome to the course");
            auto document = NewDocument(QStringLiteral("lav/lingue.ovd"), 3);
            document->Prop()->setDocResX(640);
            document->Prop()->setDocResY(480);
            const struct
            {
                const char* description;
                const char* password;
            } nodes[] = {{"[ITA]Inizio[ING]Start", ""}, {"[ITA]Seguito[ING]Sequel", ""},
                         {"[ITA]Riservato[ING]Reserved", "segreto"}};
            for (int n = 1; n <= 3; ++n) {
                auto node = document->Node(n);
                node->Prop()->setDescription(QLatin1String(nodes[n - 1].description));
                node->Prop()->setPassword(QLatin1String(nodes[n - 1].password));
                AddWindow(*node, model::classMxWinBackg::kWinType, folder + QStringLiteral("piano.png"));
            }
            auto& first = *document->Node(1)->Win().front();
            const struct
            {
                const char* caption;
                qint32 action;
                const char* data;
            } buttons[] = {{"[ITA]Avanti[ING]Next", 1, "2"},
                           {"[ITA]Area riservata[ING]Reserved area", 1, "3"},
                           {"[ITA]Italiano[ING]Italian", 4, "0"},
                           {"[ITA]Inglese[ING]English", 4, "1"}};
            for (int b = 0; b < 4; ++b)
                AddButton(first, QLatin1String(buttons[b].caption), b)
                    ->AddLink(Link(buttons[b].action, QLatin1String(buttons[b].data)), true);
            AddWindow(*document->Node(1), model::classMxWinText::kWinType, folder + QStringLiteral("saluto.txt"));
            document->Save();
        }
        m_exporter.setLanguage(language);
        m_exporter.setPublishProtected(publish);
        QDir().mkpath(Host(into));
        EXPECT_TRUE(m_exporter.ExportToHtml(Suite(QStringLiteral("lav/lingue.ovd")), Suite(into)));
        EXPECT_EQ(prompts().Unexpected(), QStringList());
        return Host(into);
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

    static QUrl Address(const QString& file) { return QUrl::fromLocalFile(file); }

    static inline std::unique_ptr<testsupport::HeadlessBrowser> s_browser;
};

#define BROWSER_OR_SKIP()                                                                                              \
    if (!Browser().Available())                                                                                        \
    GTEST_SKIP() << Browser().Why().toStdString()

// A condition on the frames: the frame of that name (or the page itself,
// "") shows the page named.
std::function<bool(const QHash<QString, QString>&)> Shows(const QString& frame, const QString& page)
{
    return [frame, page](const QHash<QString, QString>& frames) {
        return QUrl(frames.value(frame)).path().endsWith(QLatin1Char('/') + page);
    };
}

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
        // Every page says how it is written, and has a title.
        const bool declared = std::any_of(page.value().begin(), page.value().end(), [](const Tag& t) {
            return t.name == QLatin1String("META")
                && t.attributes.value(QStringLiteral("CONTENT")).endsWith(QLatin1String("charset=windows-1252"));
        });
        EXPECT_TRUE(declared) << relative.toStdString();
        const auto title = std::find_if(page.value().begin(), page.value().end(),
                                        [](const Tag& t) { return t.name == QLatin1String("TITLE"); });
        EXPECT_TRUE(title != page.value().end() && !title->text.trimmed().isEmpty()) << relative.toStdString();
        QFile file(page.key());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_TRUE(file.readLine().startsWith("<!DOCTYPE html>")) << relative.toStdString();
        for (const QString& reference : References(page.value())) {
            // An address names the file by its percent-encoded name alone.
            static const QRegularExpression encoded(QStringLiteral("^[A-Za-z0-9._~/%-]+$"));
            if (!encoded.match(reference).hasMatch())
                misses << relative + QStringLiteral(" names a file unencoded: ") + reference;
            const QString path = QUrl::fromPercentEncoding(reference.toUtf8());
            const QFileInfo target(QFileInfo(page.key()).absolutePath() + QLatin1Char('/') + path);
            if (!target.exists())
                misses << relative + QStringLiteral(" -> ") + reference;
            else
                reached << target.canonicalFilePath();
        }
        // Each area says what its button says.
        for (const Tag& t : page.value()) {
            if (t.name == QLatin1String("AREA")) {
                EXPECT_FALSE(t.attributes.value(QStringLiteral("ALT")).isEmpty()) << relative.toStdString();
            }
        }
    }
    EXPECT_EQ(misses, QStringList());
    // And every file written is reached from a page: no page, picture or
    // sound is written for nothing, and none of the references was missed
    // by this count. A document's back page is reached only by a link back;
    // the list of the files written is the export's own.
    QStringList unreached;
    for (QDirIterator it(site, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        const QFileInfo file(it.next());
        if (!reached.contains(file.canonicalFilePath()) && file.fileName() != QLatin1String("back.htm")
            && file.fileName() != QLatin1String("sito.lst")
            && QDir(site).relativeFilePath(file.filePath()) != QLatin1String("index.htm"))
            unreached << QDir(site).relativeFilePath(file.filePath());
    }
    EXPECT_EQ(unreached, QStringList());

    // The other document of the same name has its pages in its own folder,
    // and the main document's pages lead there, as the whole page; its pages
    // lead back.
    EXPECT_TRUE(QFile::exists(site + QStringLiteral("/demo/index.htm")));
    const auto links = [&](const QString& page) {
        QStringList found;
        for (const Tag& t : pages.value(site + QLatin1Char('/') + page))
            if (t.name == QLatin1String("A") || t.name == QLatin1String("AREA"))
                found << t.attributes.value(QStringLiteral("HREF")) + QLatin1Char(' ')
                        + t.attributes.value(QStringLiteral("TARGET"));
        return found;
    };
    EXPECT_TRUE(links(QStringLiteral("colleg0001.htm")).contains(QStringLiteral("demo/index.htm _top")));
    EXPECT_TRUE(links(QStringLiteral("demo/colleg0001.htm")).contains(QStringLiteral("../index.htm _top")));

    // Each button that does something in the pages is one entry, named
    // once, and its area leads where it goes, playing its sound on the way.
    // A window shown over the slide makes the list lead back to the slide
    // first ("Questa pagina"). Quitting does nothing in the pages.
    QStringList entries;
    for (const Tag& t : pages.value(site + QStringLiteral("/colleg0001.htm")))
        if (t.name == QLatin1String("A"))
            entries << t.text;
    EXPECT_EQ(entries, (QStringList{QStringLiteral("Questa pagina"), QStringLiteral("Più avanti"),
                                    QStringLiteral("Altro documento"), QStringLiteral("Grande"),
                                    QStringLiteral("Spiegazione"), QStringLiteral("Nota"), QStringLiteral("Suono"),
                                    QStringLiteral("Film"), QStringLiteral("Sito"), QStringLiteral("Indietro")}));
    const auto areas = pages.value(site + QStringLiteral("/sfondo0001.htm"));
    QStringList alts;
    for (const Tag& t : areas)
        if (t.name == QLatin1String("AREA"))
            alts << t.attributes.value(QStringLiteral("ALT"));
    EXPECT_EQ(alts, entries.mid(1));
    const auto first = std::find_if(areas.begin(), areas.end(), [](const Tag& t) { return t.name == QLatin1String("AREA"); });
    ASSERT_NE(first, areas.end());
    EXPECT_EQ(first->attributes.value(QStringLiteral("HREF")), QStringLiteral("nodo0002.htm"));
    EXPECT_EQ(first->attributes.value(QStringLiteral("ONCLICK")), QStringLiteral("return Suona(\"clic%2050%2525.wav\", true)"));

    // The picture shown in node 2 has its button's area, and the words of
    // node 3's text lead where their links go, the jump with its click.
    const auto anchors = [&](const QString& page) {
        QStringList found;
        for (const Tag& t : pages.value(site + QLatin1Char('/') + page))
            if ((t.name == QLatin1String("A") || t.name == QLatin1String("AREA")) && t.attributes.contains(QStringLiteral("HREF")))
                found << t.attributes.value(QStringLiteral("HREF")) + QLatin1Char(' ') + t.attributes.value(QStringLiteral("ONCLICK"));
        return found;
    };
    EXPECT_EQ(anchors(QStringLiteral("_foto%20.htm")), QStringList{QStringLiteral("nodo0003.htm ")});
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
              (QStringList{QStringLiteral("nodo0002.htm return Suona(\"clic%2050%2525.wav\", true)"),
                           QStringLiteral("_nota%20%27a%27%20%26%20b.htm ")}));
    // Back goes along the entry page's trail.
    EXPECT_TRUE(anchors(QStringLiteral("colleg0002.htm")).contains(QStringLiteral("back.htm return Indietro()")));

    // Each text window has its page, with its own text.
    EXPECT_TRUE(platform::FromAnsi(Read(QStringLiteral("sito/testo.htm"))).contains(QStringLiteral("città")));
    EXPECT_TRUE(QFile::exists(site + QStringLiteral("/_grande \"x\".htm")));
    EXPECT_TRUE(QFile::exists(site + QStringLiteral("/_grande \"x\".jpg")));
    // The film has a copy that browsers play, beside its original.
    EXPECT_TRUE(QFile::exists(site + QStringLiteral("/film #2.webm")));
    EXPECT_TRUE(QFile::exists(site + QStringLiteral("/film #2.avi")));
}

TEST_F(HtmlSite, ARealBrowserLoadsEveryPageCleanly)
{
    const QString site = ExportSite();
    BROWSER_OR_SKIP();
    auto& browser = Browser();

    // The site from its entry page: the frames of node 1, the accents as
    // written, and a picture that is not blank.
    const auto index = browser.Open(Address(site + QStringLiteral("/index.htm")), true);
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

    // Every page on its own, with every picture, sound and page it names.
    const auto tab = browser.OpenTab(QUrl(QStringLiteral("about:blank")));
    ASSERT_TRUE(tab);
    for (const QString& page : Pages(site).keys())
        EXPECT_TRUE(tab->Navigate(Address(page))) << page.toStdString();
    EXPECT_EQ(tab->Problems(), QStringList());
    const auto note = browser.Open(Address(site + QStringLiteral("/_nota 'a' & b.htm")));
    EXPECT_TRUE(note.texts.join(QLatin1Char(' ')).contains(QStringLiteral("Nota: è così <davvero> & basta.")))
        << note.texts.join(QLatin1Char('|')).toStdString();
}

TEST_F(HtmlSite, AFilmPlaysInTheBrowserAndItsOriginalIsOffered)
{
    const QString site = ExportSite();
    BROWSER_OR_SKIP();
    const auto tab = Browser().OpenTab(Address(site + QStringLiteral("/_film #2.htm")));
    ASSERT_TRUE(tab);
    EXPECT_EQ(tab->Problems(), QStringList());
    // Played as a reader plays it (without sound: no gesture needed), it
    // reaches the playing state and its time moves on.
    const auto played = tab->Evaluate(QStringLiteral(R"(new Promise(function (resolve) {
        var video = document.querySelector("video");
        if (!video)
            return resolve("no video");
        var playing = false;
        video.muted = true;
        video.addEventListener("error", function () { resolve("error " + video.error.code); });
        video.addEventListener("playing", function () { playing = true; });
        video.addEventListener("timeupdate", function () {
            if (playing && video.currentTime > 0)
                resolve("playing");
        });
        video.play().catch(function (e) { resolve("play: " + e.name); });
    }))"));
    EXPECT_EQ(played, QJsonValue(QStringLiteral("playing")));
    const auto original = tab->Evaluate(QStringLiteral("decodeURIComponent(document.querySelector('a[download]').href)"));
    ASSERT_TRUE(original);
    EXPECT_TRUE(original->toString().endsWith(QStringLiteral("/") + kFilm)) << original->toString().toStdString();
}

TEST_F(HtmlSite, BackOnTheFirstNodeStaysInTheSiteAndGoesBackFromTheNext)
{
    const QString site = ExportSite();
    BROWSER_OR_SKIP();
    // The reader comes from a page of their own.
    Put(QStringLiteral("prima.html"), "<!DOCTYPE html><TITLE>Prima</TITLE><P>Prima del corso</P>");
    const auto tab = Browser().OpenTab(Address(Host(QStringLiteral("prima.html"))));
    ASSERT_TRUE(tab);
    ASSERT_TRUE(tab->Navigate(Address(site + QStringLiteral("/index.htm"))));
    const QString index = Address(site + QStringLiteral("/index.htm")).toString();
    const auto click = [&](const QString& frame, const QString& selector) {
        const auto place = tab->Rect(frame, selector);
        return place && tab->Click(place->center());
    };

    // "Indietro" on node 1: the entry page hears it and stays, with node 1.
    ASSERT_TRUE(tab->Evaluate(QStringLiteral("window.heard = new Promise(function (resolve) {"
                                             "  addEventListener('message', function (e) {"
                                             "    if (e.data && e.data.indietro) resolve(true); }); }); true")));
    ASSERT_TRUE(click(QStringLiteral("colleg0001.htm"), QStringLiteral("a[href='back.htm']")));
    EXPECT_EQ(tab->Evaluate(QStringLiteral("heard")), QJsonValue(true)) << "the site was left";
    // Nothing moved: the next page shown is the one the reader goes on to.
    ASSERT_TRUE(click(QStringLiteral("colleg0001.htm"), QStringLiteral("a[href='nodo0002.htm']")));
    ASSERT_TRUE(tab->WaitForFrames([&](const QHash<QString, QString>& frames) {
        return frames.value(QString()) != index || frames.contains(QStringLiteral("colleg0002.htm"));
    }));
    EXPECT_EQ(tab->Frames().value(QString()), index);

    // From node 2, back to node 1.
    ASSERT_TRUE(click(QStringLiteral("colleg0002.htm"), QStringLiteral("a[href='back.htm']")));
    ASSERT_TRUE(tab->WaitForFrames([&](const QHash<QString, QString>& frames) {
        return frames.value(QString()) != index || Shows(QStringLiteral("nodo"), QStringLiteral("nodo0001.htm"))(frames);
    }));
    EXPECT_EQ(tab->Frames().value(QString()), index);
    EXPECT_EQ(tab->Problems(), QStringList());
}

TEST_F(HtmlSite, TheSoundTrackStartsWithTheFirstClickAndPlaysOn)
{
    const QString site = ExportSite();
    BROWSER_OR_SKIP();
    const QString index = Address(site + QStringLiteral("/index.htm")).toString();
    const auto tab = Browser().OpenTab(Address(site + QStringLiteral("/index.htm")));
    ASSERT_TRUE(tab);
    // The browser lets no sound play before the reader's gesture.
    EXPECT_EQ(tab->Evaluate(QStringLiteral("track.paused")), QJsonValue(true));
    ASSERT_TRUE(tab->Evaluate(QStringLiteral("window.playing = new Promise(function (resolve) {"
                                             "  if (!track.paused) resolve(true);"
                                             "  track.addEventListener('playing', function () { resolve(true); }); });"
                                             "true")));
    // One click on the picture, where no button is.
    const auto picture = tab->Rect(QStringLiteral("sfondo"), QStringLiteral("img"));
    ASSERT_TRUE(picture);
    ASSERT_TRUE(tab->Click(picture->bottomRight() - QPointF(4, 4)));
    EXPECT_EQ(tab->Evaluate(QStringLiteral("playing")), QJsonValue(true));
    // And on to node 2: the music goes on.
    const auto onward = tab->Rect(QStringLiteral("colleg0001.htm"), QStringLiteral("a[href='nodo0002.htm']"));
    ASSERT_TRUE(onward && tab->Click(onward->center()));
    ASSERT_TRUE(tab->WaitForFrames(Shows(QStringLiteral("nodo"), QStringLiteral("nodo0002.htm"))));
    EXPECT_EQ(tab->Frames().value(QString()), index);
    EXPECT_EQ(tab->Evaluate(QStringLiteral("track.paused")), QJsonValue(false));
}

TEST_F(HtmlSite, EveryButtonIsInViewAndItsAreaLeadsWhereItGoes)
{
    const QString site = ExportSite();
    BROWSER_OR_SKIP();
    const auto tab = Browser().OpenTab(Address(site + QStringLiteral("/index.htm")));
    ASSERT_TRUE(tab);
    // Node 1's picture stands above its text: it shrinks to its frame, and
    // each area with it.
    const auto outside = tab->Evaluate(QStringLiteral(R"((function () {
        var picture = document.images[0], box = picture.getBoundingClientRect(), out = [];
        var scale = box.width / picture.naturalWidth;
        document.querySelectorAll("area").forEach(function (area) {
            var c = area.coords.split(",").map(Number);
            if (box.left + c[0] * scale < 0 || box.top + c[1] * scale < 0
                || box.left + c[2] * scale > innerWidth || box.top + c[3] * scale > innerHeight)
                out.push(area.alt);
        });
        return out;
    })())"), QStringLiteral("sfondo"));
    ASSERT_TRUE(outside);
    EXPECT_EQ(outside->toArray(), QJsonArray()) << "out of view";
    // A click on the middle of "Più avanti" as it shows goes to node 2.
    const auto picture = tab->Rect(QStringLiteral("sfondo"), QStringLiteral("img"));
    const auto coords = tab->Evaluate(QStringLiteral("document.querySelector('area').coords"), QStringLiteral("sfondo"));
    ASSERT_TRUE(picture && coords);
    const QStringList c = coords->toString().split(QLatin1Char(','));
    ASSERT_EQ(c.size(), 4);
    const double scale = picture->width() / 640;
    ASSERT_TRUE(tab->Click(picture->topLeft()
                           + QPointF((c[0].toDouble() + c[2].toDouble()) / 2, (c[1].toDouble() + c[3].toDouble()) / 2) * scale));
    ASSERT_TRUE(tab->WaitForFrames(Shows(QStringLiteral("nodo"), QStringLiteral("nodo0002.htm"))));

    // The button that quits does nothing in the pages: it is not drawn.
    // "Esci" stands on the right at the top, "Più avanti" on the left.
    const QImage shown(site + QStringLiteral("/sfondo #1 & più.jpg"));
    ASSERT_FALSE(shown.isNull());
    const auto green = [](QRgb pixel) { return qGreen(pixel) > 130 && qRed(pixel) < 40 && qBlue(pixel) < 40; };
    EXPECT_TRUE(green(shown.pixel((6000 + 1200) / 15, (300 + 225) / 15))) << "a button drawn for Esci";
    EXPECT_FALSE(green(shown.pixel((300 + 1200) / 15, (300 + 225) / 15))) << "no button drawn for Più avanti";
}

TEST_F(HtmlSite, AnotherDocumentOpensAsASiteOfItsOwn)
{
    const QString site = ExportSite();
    BROWSER_OR_SKIP();
    const auto tab = Browser().OpenTab(Address(site + QStringLiteral("/index.htm")));
    ASSERT_TRUE(tab);
    const auto other = tab->Rect(QStringLiteral("colleg0001.htm"), QStringLiteral("a[href='demo/index.htm']"));
    ASSERT_TRUE(other && tab->Click(other->center()));
    ASSERT_TRUE(tab->WaitForFrames([](const QHash<QString, QString>& frames) {
        return std::any_of(frames.begin(), frames.end(),
                           [](const QString& address) { return address.endsWith(QLatin1String("/demo/titolo.htm")); });
    }));
    // The whole page is the other document's, with one title bar: its own.
    EXPECT_TRUE(Shows(QString(), QStringLiteral("demo/index.htm"))(tab->Frames())) << tab->Frames().value(QString()).toStdString();
    EXPECT_EQ(tab->Evaluate(QStringLiteral("document.title")), QJsonValue(QStringLiteral("demo")));
    EXPECT_EQ(tab->Evaluate(QStringLiteral("new Promise(function (parsed) {"
                                           "  if (document.readyState !== 'loading') parsed();"
                                           "  else addEventListener('DOMContentLoaded', parsed); })"
                                           ".then(function () { return document.body.innerText.trim(); })"),
                            QStringLiteral("titolo.htm")),
              QJsonValue(QStringLiteral("demo")));
}

TEST_F(HtmlSite, TheChosenLanguageAloneShows)
{
    const QString italian = ExportLanguages(QStringLiteral("it"), 0, false);
    const QString english = ExportLanguages(QStringLiteral("en"), 2, false);
    BROWSER_OR_SKIP();
    const struct
    {
        const char* name;
        QString site;
        QStringList shown;
        QStringList hidden;
    } rows[] = {
        {"the document's first", italian, {QStringLiteral("Avanti"), QStringLiteral("Benvenuti nel corso")},
         {QStringLiteral("Next"), QStringLiteral("Welcome")}},
        {"the one chosen", english, {QStringLiteral("Next"), QStringLiteral("Welcome to the course")},
         {QStringLiteral("Avanti"), QStringLiteral("Benvenuti")}},
    };
    for (const auto& row : rows) {
        const auto index = Browser().Open(Address(row.site + QStringLiteral("/index.htm")));
        EXPECT_EQ(index.problems, QStringList()) << row.name;
        const QString texts = index.texts.join(QLatin1Char('|'));
        for (const QString& text : row.shown)
            EXPECT_TRUE(texts.contains(text)) << row.name << ": " << texts.toStdString();
        // No tag, no other language, and no button that would change it.
        for (const QString& text : row.hidden + QStringList{QStringLiteral("[ITA]"), QStringLiteral("[ING]"),
                                                            QStringLiteral("Ingl"), QStringLiteral("Engl"),
                                                            QStringLiteral("Italian")})
            EXPECT_FALSE(texts.contains(text)) << row.name << ": " << texts.toStdString();
    }
    // The pages' titles too.
    EXPECT_TRUE(Page(QStringLiteral("en/nodo0001.htm")).contains(QStringLiteral("<TITLE>Start</TITLE>")));
}

TEST_F(HtmlSite, AProtectedNodeIsLeftOutUnlessPublished)
{
    const QString kept = ExportLanguages(QStringLiteral("chiuso"), 0, false);
    const QString published = ExportLanguages(QStringLiteral("aperto"), 0, true);
    // Left out: no pages, and nothing leads there; the rest loads cleanly.
    EXPECT_FALSE(QFile::exists(kept + QStringLiteral("/nodo0003.htm")));
    EXPECT_FALSE(Page(QStringLiteral("chiuso/colleg0001.htm")).contains(QStringLiteral("nodo0003")));
    EXPECT_FALSE(Page(QStringLiteral("chiuso/sfondo0001.htm")).contains(QStringLiteral("nodo0003")));
    EXPECT_TRUE(QFile::exists(published + QStringLiteral("/nodo0003.htm")));
    EXPECT_TRUE(Page(QStringLiteral("aperto/colleg0001.htm")).contains(QStringLiteral("Area riservata")));
    BROWSER_OR_SKIP();
    const auto index = Browser().Open(Address(kept + QStringLiteral("/index.htm")));
    EXPECT_EQ(index.problems, QStringList());
    EXPECT_FALSE(index.texts.join(QLatin1Char('|')).contains(QStringLiteral("riservat")))
        << index.texts.join(QLatin1Char('|')).toStdString();
    const auto tab = Browser().OpenTab(QUrl(QStringLiteral("about:blank")));
    ASSERT_TRUE(tab);
    for (const QString& page : Pages(kept).keys())
        EXPECT_TRUE(tab->Navigate(Address(page))) << page.toStdString();
    EXPECT_EQ(tab->Problems(), QStringList());
}

// The export of a film shows its progress and stops, with the rest of the
// export, when the user asks.
TEST_F(HtmlSite, AFilmsConversionStopsWithTheExport)
{
    WritePicture(QStringLiteral("lav/piano.png"), 640, 480, QColor(230, 230, 230));
    ASSERT_TRUE(QFile::copy(QStringLiteral(VIDEO_FIXTURES "/colours.avi"), Host(QStringLiteral("lav/film.avi"))));
    auto document = NewDocument(QStringLiteral("lav/film.ovd"), 1);
    document->Prop()->setDocResX(640);
    document->Prop()->setDocResY(480);
    auto background =
        AddWindow(*document->Node(1), model::classMxWinBackg::kWinType, Folder() + QStringLiteral("\\piano.png"));
    AddButton(*background, QStringLiteral("Film"), 0)->AddLink(Link(6, QStringLiteral("2||film.avi||0|0|0|")), true);
    document->Save();
    // Escape, pressed while the film is converted.
    wizard().onProgress2 = [this](int) { wizard().setEscPressed(true); };
    prompts().AnswerMessage(platform::MsgResult::Yes);
    QDir().mkpath(Host(QStringLiteral("html")));
    EXPECT_FALSE(m_exporter.ExportToHtml(Suite(QStringLiteral("lav/film.ovd")), Suite(QStringLiteral("html"))));
    EXPECT_EQ(prompts().Messages(), QStringList(QStringLiteral("Vuoi interrompere l'esportazione ?")));
    EXPECT_FALSE(QFile::exists(Host(QStringLiteral("html/film.webm"))));
    // The film's page still offers the original.
    EXPECT_TRUE(Page(QStringLiteral("html/_film.htm")).contains(QStringLiteral("HREF=\"film.avi\" DOWNLOAD")));
}

// A second export into the folder of a first replaces the first's files
// alone, once the user agrees; the user's own files stay.
TEST_F(HtmlSite, ASecondExportReplacesTheFirstSiteOnlyWhenTheUserAgrees)
{
    const QString site = ExportSite();
    Put(QStringLiteral("sito/mio.txt"), "appunti");
    ASSERT_TRUE(QFile::exists(site + QStringLiteral("/_film #2.htm")));
    m_exporter.setExportMovie(false);

    prompts().AnswerMessage(platform::MsgResult::No);
    EXPECT_FALSE(builder::Global::ExportDocument());
    ASSERT_EQ(prompts().Asked().size(), 1u);
    EXPECT_EQ(prompts().Asked()[0].buttons, platform::MsgButtons::YesNoDefaultNo);
    EXPECT_TRUE(prompts().Asked()[0].text.contains(platform::ShownPath(Suite(QStringLiteral("sito")))))
        << prompts().Asked()[0].text.toStdString();
    EXPECT_TRUE(QFile::exists(site + QStringLiteral("/_film #2.htm")));

    prompts().AnswerMessage(platform::MsgResult::Yes);
    EXPECT_TRUE(builder::Global::ExportDocument());
    EXPECT_EQ(prompts().Unexpected(), QStringList());
    for (const char* gone : {"_film #2.htm", "film #2.webm", "film #2.avi"})
        EXPECT_FALSE(QFile::exists(site + QLatin1Char('/') + QString::fromUtf8(gone))) << gone;
    EXPECT_EQ(Read(QStringLiteral("sito/mio.txt")), QByteArray("appunti"));
    EXPECT_TRUE(QFile::exists(site + QStringLiteral("/index.htm")));
    EXPECT_TRUE(QFile::exists(site + QStringLiteral("/demo/index.htm")));
}

} // namespace
