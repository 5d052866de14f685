/*
 * Exports small documents to HTML and compares the files written with what is expected, after
 * trying the exporter's string helpers alone with tables of cases. An export test saves a
 * document, makes the target folder, queues answers for the boxes it expects, calls ExportToHtml
 * and then reads the folder back. The course is compared line for line; where only structure
 * matters, ParseHtml first turns a page into tags and text. The list of written files, sito.lst,
 * also has a test of its own that needs no exporter.
 */
#include "tests/builder/html/HtmlTestSupport.h"

#include "builder/html/HtmlPage.h"
#include "builder/html/SiteManifest.h"
#include "model/classMxLink.h"
#include "model/classMxNode.h"
#include "model/classMxNodeProperties.h"
#include "model/classMxWinBackg.h"
#include "model/classMxWinText.h"
#include "model/classMxWindow.h"
#include "model/classOvdDocument.h"
#include "model/classOvdProperties.h"
#include "model/classSoundTrack.h"
#include "platform/core/SaveFile.h"
#include "platform/core/UserPaths.h"
#include "platform/ui/ScriptedPrompts.h"

#include <QImage>
#include <QDirIterator>
#include <QTemporaryDir>
#include <QUrl>
#include <QMap>
#include <QRegularExpression>
#include <cerrno>
#include <string>

using htmltest::DecodeEntities;
using htmltest::HtmlTest;

namespace {

// A colour number has red in its lowest byte and blue in its third, the reverse of the order HTML
// writes: 0x00123456 is red 56, green 34, blue 12 and gives #563412.
TEST(HtmlColorTest, BytesGoRedGreenBlue)
{
    struct Case
    {
        qint32 colour;
        const char* html;
    } const cases[] = {
        {0x000A0B0C, "#0C0B0A"},
        {0x00123456, "#563412"},
        {0x00C0FFFF, "#FFFFC0"},
        {0, "#000000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(builder::classOvd2Html::HtmlColor(c.colour), QLatin1String(c.html)) << c.html;
}

// The cases fit (points - 10) / 3 rounded to a whole number: 12 gives 0.67 and so +1, 8 gives
// -0.67 and so -1, 16 gives exactly +2. 11.5 lands on 0.5 and goes to the even 0.
TEST(HtmlColorTest, FontSizesStepByThreePoints)
{
    const struct
    {
        double points;
        // The sign belongs to the result even for zero and above: in a FONT element "+2" is
        // relative to the base size, while "2" would be an absolute size.
        const char* code;
    } cases[] = {{10, "+0"}, {12, "+1"}, {16, "+2"}, {8, "-1"}, {4, "-2"}, {11.5, "+0"}};
    for (const auto& c : cases)
        EXPECT_EQ(builder::classOvd2Html::FontSizeCode(c.points), QLatin1String(c.code)) << c.points;
}

// A text page takes its file's base name, and gets "_t_" in front where that name could overwrite
// a page the export writes itself. INDEX shows that case does not matter, sfondoX and collegamenti
// that the beginning of a numbered page's name is enough, and indice that a merely similar word
// keeps its name.
TEST(HtmlColorTest, TextPagesNeverTakeTheNamesOfTheExportsOwnPages)
{
    const struct
    {
        const char* file;
        const char* page;
    } cases[] = {
        {"C:\\a\\testo.rtf", "testo.htm"},   {"C:\\a\\INDEX.atx", "_t_INDEX.htm"},
        {"C:\\a\\titolo.txt", "_t_titolo.htm"}, {"C:\\a\\back.rtf", "_t_back.htm"},
        {"C:\\a\\nodo0001.atx", "_t_nodo0001.htm"}, {"C:\\a\\sfondoX.txt", "_t_sfondoX.htm"},
        {"C:\\a\\collegamenti.rtf", "_t_collegamenti.htm"}, {"C:\\a\\indice.txt", "indice.htm"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(builder::classOvd2Html::TextPageName(QLatin1String(c.file)), QLatin1String(c.page)) << c.file;
}

// One text goes two ways: Escaped makes it fit to be shown, Reference makes it fit to be an
// address. The table gives both results side by side because the same character is often treated
// differently, such as the percent sign, which the first leaves and the second encodes.
TEST(HtmlPageTest, TextsAreEscapedAndNamesAreEncodedAddresses)
{
    const struct
    {
        const char* text;
        // Markup characters and both quotes become entities. Characters that Windows-1252 has,
        // such as the degree and euro signs, stay as they are; others become decimal references,
        // so U+0416 gives 1046.
        const char* escaped;
        // Backslashes become slashes, slashes stay, and characters with a meaning in an address
        // are encoded from their UTF-8 bytes. An encoded colon cannot end a scheme, so
        // "javascript:" stays a file name. A leading double slash would name a host, and the dot
        // put before it keeps the address relative.
        const char* reference;
    } cases[] = {
        {"a<b>&\"c'", "a&lt;b&gt;&amp;&quot;c&#39;", "a%3Cb%3E%26%22c%27"},
        {"javascript:alert(1).htm", "javascript:alert(1).htm", "javascript%3Aalert%281%29.htm"},
        {" JavaScript:x", " JavaScript:x", "%20JavaScript%3Ax"},
        {"altro\\c:d.htm", "altro\\c:d.htm", "altro/c%3Ad.htm"},
        {"pagina.htm#a:b", "pagina.htm#a:b", "pagina.htm%23a%3Ab"},
        {"sconto 50%25 & più.wav", "sconto 50%25 &amp; più.wav", "sconto%2050%2525%20%26%20pi%C3%B9.wav"},
        {"n\u00B0 \u20AC", "n\u00B0 \u20AC", "n%C2%B0%20%E2%82%AC"},
        {"\u0416 \U0001F600", "&#1046; &#128512;", "%D0%96%20%F0%9F%98%80"},
        {"//altrove/x.htm", "//altrove/x.htm", ".//altrove/x.htm"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(builder::HtmlPage::Escaped(QString::fromUtf8(c.text)), QString::fromUtf8(c.escaped)) << c.text;
        EXPECT_EQ(builder::HtmlPage::Reference(QString::fromUtf8(c.text)), QString::fromUtf8(c.reference)) << c.text;
        // The address names the file again, once decoded.
        EXPECT_EQ(QUrl::fromPercentEncoding(builder::HtmlPage::Reference(QString::fromUtf8(c.text)).toUtf8()),
                  QString::fromUtf8(c.text).replace(QLatin1Char('\\'), QLatin1Char('/')).prepend(
                      QString::fromUtf8(c.text).startsWith(QLatin1String("//")) ? QStringLiteral(".") : QString()))
            << c.text;
    }
}

// A page read as a browser's tokenizer reads it: the tags with their
// attributes (quoted or not), and the text between them with its entities
// decoded. The contents of SCRIPT and TITLE elements are not text, nor is
// the doctype.
struct ParsedPage
{
    // One tag, opening or closing, in the order of the page.
    struct Tag
    {
        // In upper case; a closing tag keeps its slash, as in "/BODY".
        QString name;
        // Names in upper case and values with entities decoded. A name given twice stays twice,
        // and an attribute without a value, such as DOWNLOAD, has an empty one.
        QList<std::pair<QString, QString>> attributes;
    };
    QList<Tag> tags;
    QString text;
    bool broken = false; // a tag that never ends
};

// Walks the page once with i at the next unread character; each round takes a declaration, one
// character of text or a whole tag. A tag cut off by the end of the page stops the parse at once,
// and the text gathered until then is not handed over, so broken is to be checked first.
ParsedPage ParseHtml(const QString& html)
{
    ParsedPage page;
    QString text;
    const qsizetype n = html.size();
    // The five characters HTML counts as white space between attributes. QChar::isSpace would take
    // more, a no-break space among them, and split names where a browser does not.
    const auto space = [](QChar c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\f'; };
    qsizetype i = 0;
    while (i < n) {
        // Doctypes and comments are passed over up to the next greater-than sign; one that has
        // none takes the rest of the page with it, without marking the page broken.
        if (html[i] == u'<' && i + 1 < n && html[i + 1] == u'!') {
            const qsizetype end = html.indexOf(QLatin1Char('>'), i);
            i = end < 0 ? n : end + 1;
            continue;
        }
        // A less-than sign opens a tag only before a letter or a slash. In "a < b" it is plain
        // text, as in a browser.
        const bool opens = html[i] == u'<' && i + 1 < n && (html[i + 1].isLetter() || html[i + 1] == u'/');
        if (!opens) {
            text += html[i++];
            continue;
        }
        ParsedPage::Tag tag;
        qsizetype j = i + 1;
        // Taken before the name loop, which would stop at the slash and leave a closing tag
        // without a name.
        if (html[j] == u'/')
            tag.name += html[j++];
        while (j < n && !space(html[j]) && html[j] != u'>' && html[j] != u'/')
            tag.name += html[j++].toUpper();
        // One round for each attribute. The loop ends at the closing greater-than sign, or leaves
        // the function when the page ends first.
        for (;;) {
            // A slash between attributes counts as white space, so "svg/onload=x" still yields the
            // attribute ONLOAD and does not hide it from the checks.
            while (j < n && (space(html[j]) || html[j] == u'/'))
                ++j;
            if (j >= n) {
                page.broken = true;
                return page;
            }
            if (html[j] == u'>')
                break;
            QString name;
            // An equals sign in first place belongs to the name, as the HTML standard has it. It
            // also means that at least one character is taken here, so the loop moves on whatever
            // the page holds.
            while (j < n && !space(html[j]) && html[j] != u'>' && html[j] != u'/' && (html[j] != u'=' || name.isEmpty()))
                name += html[j++].toUpper();
            // White space may stand before the equals sign. If none follows, j already stands at
            // the next attribute and the value stays empty.
            while (j < n && space(html[j]))
                ++j;
            QString value;
            if (j < n && html[j] == u'=') {
                ++j;
                while (j < n && space(html[j]))
                    ++j;
                // Only the quote that opened the value ends it, so spaces, greater-than signs and
                // the other kind of quote stay inside.
                if (j < n && (html[j] == u'"' || html[j] == u'\'')) {
                    const QChar quote = html[j++];
                    while (j < n && html[j] != quote)
                        value += html[j++];
                    // Steps over the closing quote. If there was none, j is now past the end and
                    // the next round reports the tag as broken.
                    ++j;
                } else {
                    // An unquoted value ends at white space or at the end of the tag. A slash does
                    // not end it, so href=a/b comes out whole.
                    while (j < n && !space(html[j]) && html[j] != u'>')
                        value += html[j++];
                }
            }
            // Decoded only after the value has been cut out: an escaped quote must not end the
            // value, but has to show in it as a real quote.
            tag.attributes.append({name, DecodeEntities(value)});
        }
        i = j + 1;
        page.tags.append(tag);
        // The contents of these two are skipped, otherwise code or a title holding a less-than
        // sign would be read as tags. i stops at the closing tag, which the next round then reads
        // like any other; the search ignores case because the name was put in upper case.
        if (tag.name == QLatin1String("SCRIPT") || tag.name == QLatin1String("TITLE")) {
            const qsizetype end = html.indexOf(QLatin1String("</") + tag.name, i, Qt::CaseInsensitive);
            i = end < 0 ? n : end;
        }
    }
    // Decoding comes last, so an escaped less-than sign becomes text and is not taken for the
    // start of a tag.
    page.text = DecodeEntities(text);
    return page;
}

class HtmlPagesTest : public HtmlTest
{
};

// The document's names and texts are full of markup. Three things have to hold after the export:
// the pages contain no element, attribute or scheme beyond the expected ones, the texts read
// exactly as given, and the encoded addresses still lead to the files written.
TEST_F(HtmlPagesTest, MarkupInEveryTextOfTheDocumentShowsAsText)
{
    // The texts come back by position, and the checks below rely on it: 1 to 3 show among the
    // links of node 1, 0 among those of node 2, and 4 is the content of the text page.
    const QStringList markup = BuildMarkupDocument();
    // Holds an element, an ampersand and both kinds of quotes, so that each character needing an
    // escape passes through the title.
    const QString title = QStringLiteral("<script>alert(10)</script> \"&\" 'x'");
    m_exporter.setDocTitle(title);
    // The target folder is made before the export, here as in the other export tests. Host paths
    // go to Qt's file calls, while Suite paths are given to the exporter.
    QDir().mkpath(Host(QStringLiteral("html")));
    ASSERT_TRUE(m_exporter.ExportToHtml(Suite(QStringLiteral("lav/markup.ovd")), Suite(QStringLiteral("html"))));
    EXPECT_EQ(prompts().Unexpected(), QStringList());

    // Every page holds the export's own elements and attributes only, and
    // no address of a scheme of its own.
    const QStringList ownTags{
        QStringLiteral("HTML"), QStringLiteral("HEAD"), QStringLiteral("META"), QStringLiteral("BODY"),
        QStringLiteral("P"), QStringLiteral("MAP"), QStringLiteral("AREA"), QStringLiteral("IMG"),
        QStringLiteral("A"), QStringLiteral("BR"), QStringLiteral("FONT"), QStringLiteral("B"), QStringLiteral("I"),
        QStringLiteral("H2"), QStringLiteral("CENTER"), QStringLiteral("FRAMESET"), QStringLiteral("FRAME"),
        QStringLiteral("BGSOUND"), QStringLiteral("SCRIPT"), QStringLiteral("VIDEO"), QStringLiteral("TITLE")};
    // In upper case, as ParseHtml gives them. A quote in a name that ended its attribute early
    // would bring in an ONERROR or ONLOAD, which is not listed here and so fails. ONCLICK is
    // listed, and its value is checked on its own.
    const QStringList ownAttributes{
        QStringLiteral("NAME"), QStringLiteral("CONTENT"), QStringLiteral("BGCOLOR"), QStringLiteral("LINK"),
        QStringLiteral("VLINK"), QStringLiteral("SHAPE"), QStringLiteral("COORDS"), QStringLiteral("HREF"),
        QStringLiteral("TARGET"), QStringLiteral("USEMAP"), QStringLiteral("SRC"), QStringLiteral("DYNSRC"),
        QStringLiteral("LOOP"), QStringLiteral("X-SAS-USEIMAGEWIDTH"), QStringLiteral("X-SAS-USEIMAGEHEIGHT"),
        QStringLiteral("ALIGN"), QStringLiteral("BORDER"), QStringLiteral("SIZE"), QStringLiteral("COLOR"),
        QStringLiteral("ROWS"), QStringLiteral("COLS"), QStringLiteral("LANGUAGE"), QStringLiteral("HTTP-EQUIV"),
        QStringLiteral("TYPE"), QStringLiteral("CONTROLS"), QStringLiteral("ONCLICK"), QStringLiteral("STYLE"),
        QStringLiteral("ALT"), QStringLiteral("DOWNLOAD")};
    // Leading white space is let through because browsers drop it from an address. The value
    // tested has its entities decoded but not its percent codes, which is how a browser looks for
    // a scheme: "javascript%3A" does not match.
    static const QRegularExpression scheme(QStringLiteral("^\\s*[A-Za-z][A-Za-z0-9+.-]*:"));
    // The scripts a click runs: the export's own, with an address that
    // cannot end its string.
    static const QRegularExpression click(QStringLiteral(
        "^(?:return Suona\\(\"[A-Za-z0-9._~/%-]*\", (?:true|false)\\)|(?:Suona\\(\"[A-Za-z0-9._~/%-]*\", false\\); )?"
        "return Indietro\\(\\))$"));
    QMap<QString, ParsedPage> pages;
    for (const QString& name : QDir(Host(QStringLiteral("html"))).entryList({QStringLiteral("*.htm")}, QDir::Files)) {
        const ParsedPage page = ParseHtml(Page(QStringLiteral("html/") + name));
        EXPECT_FALSE(page.broken) << name.toStdString();
        for (const auto& tag : page.tags) {
            // The slash goes off here, so a closing tag is held to the same list as an opening
            // one.
            const QString element = tag.name.startsWith(QLatin1Char('/')) ? tag.name.mid(1) : tag.name;
            EXPECT_TRUE(ownTags.contains(element)) << (name + QStringLiteral(": <") + tag.name).toStdString();
            for (const auto& [attribute, value] : tag.attributes) {
                const std::string where = (name + QStringLiteral(": ") + attribute + QLatin1Char('=') + value).toStdString();
                EXPECT_TRUE(ownAttributes.contains(attribute)) << where;
                if (attribute == QLatin1String("ONCLICK")) {
                    EXPECT_TRUE(click.match(value).hasMatch()) << where;
                }
                // The ending covers both SRC and DYNSRC.
                if (attribute == QLatin1String("HREF") || attribute.endsWith(QLatin1String("SRC"))) {
                    EXPECT_FALSE(scheme.match(value).hasMatch()) << where;
                }
            }
        }
        pages.insert(name, page);
    }

    // The texts show whole, as the document gives them.
    ASSERT_TRUE(pages.contains(QStringLiteral("titolo.htm")));
    // ParseHtml leaves out the TITLE element, so what remains is the heading in the body; trimming
    // removes the line ends between the tags.
    EXPECT_EQ(pages[QStringLiteral("titolo.htm")].text.trimmed(), title);
    // value() gives an empty page for a missing file, so the checks fail with a message instead of
    // adding an entry to the map.
    const QString links = pages.value(QStringLiteral("colleg0001.htm")).text;
    for (const QString& shown : {markup[1], markup[2], markup[3]})
        EXPECT_TRUE(links.contains(shown)) << (links + QStringLiteral(" lacks ") + shown).toStdString();
    EXPECT_TRUE(pages.value(QStringLiteral("colleg0002.htm")).text.contains(markup[0]));
    // The file on disk carries the name with its colon and brackets; only the address that leads
    // to it is encoded.
    const ParsedPage text = pages.value(QStringLiteral("javascript:alert(6).htm"));
    EXPECT_EQ(text.text.trimmed(), markup[4]);

    // The names in the attributes lead to the pages and pictures written.
    QStringList targets;
    // ParseHtml has already decoded the entities, so undoing the percent codes gives the plain
    // file names. That is the order in which a browser undoes them.
    for (const auto& page : std::as_const(pages))
        for (const auto& tag : page.tags)
            for (const auto& [attribute, value] : tag.attributes)
                if (attribute == QLatin1String("HREF") || attribute == QLatin1String("SRC"))
                    targets << QUrl::fromPercentEncoding(value.toUtf8());
    // The last of these is the entry page of a linked document, whose folder name holds markup
    // too.
    for (const char* written : {"javascript:alert(6).htm", "a&b\" onerror=\"alert(3)'.jpg",
                                "_\"><svg onload=alert(9)>.htm", "x\"><b>y/index.htm"})
        EXPECT_TRUE(targets.contains(QString::fromUtf8(written))) << written;
    // Found under the raw names: escaping belongs to the pages and does not change what a file is
    // called.
    EXPECT_TRUE(QFile::exists(Host(QStringLiteral("html/a&b\" onerror=\"alert(3)'.jpg"))));
    EXPECT_TRUE(QFile::exists(Host(QStringLiteral("html/_\"><svg onload=alert(9)>.htm"))));
}

TEST_F(HtmlPagesTest, PicturesNamedWithSeparatorsStayInTheFolder)
{
    // A picture whose name in the document holds "/": its JPEG would land
    // outside the export's folder.
    WritePicture(QStringLiteral("lav/sub/sfondo.png"), 64, 48, QColor(0, 0, 200));
    auto document = NewDocument(QStringLiteral("lav/fuga.ovd"), 1);
    document->Prop()->setDocResX(640);
    document->Prop()->setDocResY(480);
    auto background = std::make_shared<model::classMxWinBackg>();
    background->Initialize();
    document->Node(1)->AddWindow(background, true);
    // The whole part after the backslash has to stay one name for the picture. If its slashes were
    // followed when writing, the JPEG would go wherever the dots lead.
    background->setFileName(Folder() + QStringLiteral("\\sub/../../../fuori/sfondo.png"));
    background->setWidth(9600);
    background->setHeight(7200);
    document->Save();
    // Two levels deep on purpose. From out/html the name goes down into sub and three steps up,
    // through out/html and out to the test's root, and from there into fuori.
    QDir().mkpath(Host(QStringLiteral("out/html")));
    // Made beforehand, so that a picture written there would have a folder to land in and the
    // emptiness checked at the end means something.
    QDir().mkpath(Host(QStringLiteral("fuori")));
    // The picture is missing where the name leads; then the export ends.
    prompts().AnswerMessage(platform::MsgResult::Ok).AnswerMessage(platform::MsgResult::Ok);
    EXPECT_FALSE(m_exporter.ExportToHtml(Suite(QStringLiteral("lav/fuga.ovd")), Suite(QStringLiteral("out/html"))));
    // Asserted because the second message is read by index next; on failure both texts are
    // printed.
    ASSERT_EQ(prompts().Messages().size(), 2) << prompts().Messages().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(prompts().Messages()[1].contains(QStringLiteral("Nome di file non valido"))) << prompts().Messages()[1].toStdString();
    EXPECT_TRUE(QDir(Host(QStringLiteral("fuori"))).isEmpty());
}

// The course is compared in full, line ends included. In the entry page's script, going back takes
// two entries off the trail: with nodes 1 and 2 on it, 2 is dropped, then 1 is taken off and
// loaded, and 1 returns to the trail when its address arrives as a message. A repeated message for
// the page already on top adds nothing.
TEST_F(HtmlPagesTest, TheCourseGivesThePagesLineForLine)
{
    BuildCourse();
    m_exporter.setDocTitle(QStringLiteral("Corso di prova"));
    const QString html = Suite(QStringLiteral("html"));
    QDir().mkpath(Host(QStringLiteral("html")));
    ASSERT_TRUE(m_exporter.ExportToHtml(Suite(QStringLiteral("lav/main.ovd")), html));
    EXPECT_EQ(prompts().Unexpected(), QStringList());

    // Opening gives a page's first lines with the head still open, so that a script can follow;
    // Head gives them with the head closed.
    const QString title = QStringLiteral("Corso di prova");
    // Back asks the entry page to go back along its trail.
    EXPECT_EQ(Page(QStringLiteral("html/back.htm")),
              Lines(Opening(title)
                    + QStringList{QStringLiteral("   <SCRIPT type=\"text/javascript\">"),
                                  QStringLiteral("      if (top !== self)"),
                                  QStringLiteral("         top.postMessage({indietro: true}, \"*\");"),
                                  QStringLiteral("      else"), QStringLiteral("         history.back();"),
                                  QStringLiteral("   </SCRIPT>"), QStringLiteral("</HEAD>"), QStringLiteral("<BODY>"),
                                  QStringLiteral("</BODY>"), QStringLiteral("</HTML>")}));
    // The background is the exporter's starting title colour, 0x00C0FFFF, with its bytes turned
    // round to FFFFC0.
    EXPECT_EQ(Page(QStringLiteral("html/titolo.htm")),
              Lines(Head(title) + QStringList{QStringLiteral("<BODY BGCOLOR=\"#FFFFC0\">"),
                                              QStringLiteral("<H2><FONT COLOR=\"#000000\"><CENTER>Corso di "
                                                             "prova</CENTER></FONT></H2>"),
                                              QStringLiteral("</BODY>"), QStringLiteral("</HTML>")}));
    // The entry page keeps the trail of the node pages shown, goes back
    // along it, and plays the sounds: the track from the reader's first
    // gesture when the browser refuses it at the start.
    EXPECT_EQ(Page(QStringLiteral("html/index.htm")),
              Lines(Opening(title) + QStringList{
                  QStringLiteral("   <SCRIPT type=\"text/javascript\">"),
                  QStringLiteral("      var base = location.href.split(/[?#]/)[0].replace(/[^\\/]*$/, \"\");"),
                  QStringLiteral("      var trail = [];"),
                  QStringLiteral("      function Nostro(address) {"),
                  QStringLiteral("         return typeof address === \"string\" && address.slice(0, base.length) === base;"),
                  QStringLiteral("      }"),
                  QStringLiteral("      var track = new Audio(\"musica.wav\");"),
                  QStringLiteral("      track.loop = true;"), QStringLiteral("      function Track() {"),
                  QStringLiteral("         if (track.paused)"),
                  QStringLiteral("            track.play().catch(function () {});"), QStringLiteral("      }"),
                  QStringLiteral("      addEventListener(\"load\", Track);"),
                  QStringLiteral("      addEventListener(\"message\", function (e) {"),
                  QStringLiteral("         var d = e.data;"),
                  QStringLiteral("         if (!d || typeof d !== \"object\")"),
                  QStringLiteral("            return;"),
                  QStringLiteral("         if (d.traccia === true) {"),
                  QStringLiteral("            Track();"),
                  QStringLiteral("         } else if (Nostro(d.pagina)) {"),
                  QStringLiteral("            if (/^nodo[0-9]{4}\\.htm$/.test(d.pagina.slice(base.length)) && "
                                 "trail[trail.length - 1] !== d.pagina)"),
                  QStringLiteral("               trail.push(d.pagina);"),
                  QStringLiteral("         } else if (d.indietro === true) {"),
                  QStringLiteral("            var frame = frames[\"nodo\"];"),
                  QStringLiteral("            if (trail.length > 1) {"),
                  QStringLiteral("               trail.pop();"),
                  QStringLiteral("               frame.location.href = trail.pop();"),
                  QStringLiteral("            } else if (trail.length === 1 && e.source === frame) {"),
                  QStringLiteral("               frame.location.replace(trail[0]);"),
                  QStringLiteral("            }"),
                  QStringLiteral("         } else if (Nostro(d.suono)) {"),
                  QStringLiteral("            Track();"),
                  QStringLiteral("            new Audio(d.suono).play().catch(function () {});"),
                  QStringLiteral("         }"),
                  QStringLiteral("      });"), QStringLiteral("   </SCRIPT>"), QStringLiteral("</HEAD>"),
                  QStringLiteral("<FRAMESET rows=\"12%, 88%\">"), QStringLiteral("   <FRAME SRC=\"titolo.htm\">"),
                  QStringLiteral("   <FRAME NAME=\"nodo\" SRC=\"nodo0001.htm\">"), QStringLiteral("</FRAMESET>"),
                  QStringLiteral("</HTML>")}));

    // Node 1: the map of the background's buttons, each doing what a click
    // does (its jump with its sound, back along the trail) and saying what
    // its button says, rounded half to even at half scale.
    const QString first = QStringLiteral("Inizio");
    // The last two coordinates name the last pixel inside: 50 to 69 is 20 wide and 100 to 109 is
    // 10 high. Jumps to a node aim at the frame "nodo", which changes all its parts; a film's page
    // aims at "sfondo" and leaves links and text standing.
    EXPECT_EQ(Page(QStringLiteral("html/sfondo0001.htm")),
              Lines(Head(first) + MapPage(QStringLiteral("<BODY BGCOLOR=\"#302010\" STYLE=\"margin:0\">"),
                                          {QStringLiteral("<AREA SHAPE=RECT COORDS=\"2,8,51,22\" HREF=\"nodo0002.htm\" "
                                                          "TARGET=\"nodo\" ONCLICK=\"return Suona(&quot;campana.wav&quot;, "
                                                          "true)\" ALT=\"Avanti\">"),
                                           QStringLiteral("<AREA SHAPE=RECT COORDS=\"50,100,69,109\" HREF=\"_film.htm\" "
                                                          "TARGET=\"sfondo\" ALT=\"Finestra Filmato\">"),
                                           QStringLiteral("<AREA SHAPE=RECT COORDS=\"150,100,169,109\" HREF=\"back.htm\" "
                                                          "TARGET=\"nodo\" ONCLICK=\"return Indietro()\" ALT=\"Indietro\">")},
                                          QStringLiteral("sfondo1.jpg"))));
    // Suona gets true where a jump goes with the sound and false where the sound is all there is.
    // The link that only plays has the sound file as its address, so it still leads somewhere
    // without scripts.
    EXPECT_EQ(Page(QStringLiteral("html/colleg0001.htm")),
              Lines(Head(first) + QStringList{
                  QStringLiteral("<BODY BGCOLOR=\"#0000C0\" LINK=\"#FFFF80\" VLINK=\"#FF0000\">"),
                  QStringLiteral("<A HREF=\"sfondo0001.htm\" TARGET=\"sfondo\">Questa pagina</A><BR>"),
                  QStringLiteral("<A HREF=\"campana.wav\" ONCLICK=\"return Suona(&quot;campana.wav&quot;, false)\">"
                                 "Riproduci suono</A><BR>"),
                  QStringLiteral("<A HREF=\"nodo0002.htm\" TARGET=\"nodo\">Pagina n° 2</A><BR>"),
                  QStringLiteral("<A HREF=\"nodo0002.htm\" TARGET=\"nodo\" ONCLICK=\"return Suona(&quot;campana.wav&quot;, "
                                 "true)\">Avanti</A><BR>"),
                  QStringLiteral("<A HREF=\"_film.htm\" TARGET=\"sfondo\">Finestra Filmato</A><BR>"),
                  QStringLiteral("<A HREF=\"back.htm\" TARGET=\"nodo\" ONCLICK=\"return Indietro()\">Indietro</A><BR>"),
                  QStringLiteral("<A HREF=\"_foto.htm\" TARGET=\"sfondo\">Finestra Immagine</A><BR>"),
                  QStringLiteral("</BODY>"), QStringLiteral("</HTML>")}));
    // 30 is the links' share of the width and 50 the text's share of the height, both starting
    // values; each second number is the rest to 100. Only the background's frame has a name, since
    // the links aim at no other frame inside a node page.
    EXPECT_EQ(Page(QStringLiteral("html/nodo0001.htm")),
              Lines(Head(first) + QStringList{QStringLiteral("   <FRAMESET cols=\"30%,70%\">"),
                                              QStringLiteral("      <FRAME SRC=\"colleg0001.htm\">"),
                                              QStringLiteral("      <FRAMESET rows=\"50%,50%\">"),
                                              QStringLiteral("         <FRAME NAME=\"sfondo\" SRC=\"sfondo0001.htm\">"),
                                              QStringLiteral("         <FRAME SRC=\"_t_index.htm\">"),
                                              QStringLiteral("      </FRAMESET>"), QStringLiteral("   </FRAMESET>"),
                                              QStringLiteral("</HTML>")}));
    // The text shown as it stands, its "<" escaped; at each change of look
    // or link what was open closes and opens anew, so every element nests
    // and closes.
    EXPECT_EQ(Page(QStringLiteral("html/_t_index.htm")),
              Lines(Head(first) + QStringList{QStringLiteral("<BODY BGCOLOR=\"#FFFFFF\">")})
                  + QStringLiteral("<FONT SIZE=\"+0\" COLOR=\"#000000\">a&lt;b </FONT><FONT SIZE=\"+0\" "
                                   "COLOR=\"#000000\"><B>uno</B></FONT><FONT SIZE=\"+0\" COLOR=\"#000000\"> </FONT>"
                                   "<FONT SIZE=\"+0\" COLOR=\"#000000\"><A HREF=\"nodo0002.htm\" TARGET=\"nodo\">vai<BR>\r\n"
                                   "</A></FONT><FONT SIZE=\"+2\" COLOR=\"#FF0000\">fine</FONT>\r\n")
                  + Lines({QStringLiteral("</BODY>"), QStringLiteral("</HTML>")}));
    // Another document's site replaces the whole page.
    EXPECT_EQ(Page(QStringLiteral("html/_foto.htm")),
              Lines(Head(first) + MapPage(QStringLiteral("<BODY STYLE=\"margin:0\">"),
                                          {QStringLiteral("<AREA SHAPE=RECT COORDS=\"5,10,24,19\" HREF=\"altro/index.htm\" "
                                                          "TARGET=\"_top\" ALT=\"Altro\">")},
                                          QStringLiteral("_foto.jpg"))));
    // A film: the copy browsers play, and the original to download.
    EXPECT_EQ(Page(QStringLiteral("html/_film.htm")),
              Lines(Head(first) + QStringList{QStringLiteral("<BODY>"),
                                              QStringLiteral("<VIDEO SRC=\"film.webm\" CONTROLS STYLE=\"min-width:320px;max-width:100%\"></VIDEO>"),
                                              QStringLiteral("<P><A HREF=\"film.mpg\" DOWNLOAD>Scarica il filmato "
                                                             "originale (film.mpg)</A></P>"),
                                              QStringLiteral("</BODY>"), QStringLiteral("</HTML>")}));
    // Only the first bytes are compared, as the rest of a converted film depends on the encoder.
    EXPECT_TRUE(Read(QStringLiteral("html/film.webm")).startsWith("\x1A\x45\xDF\xA3"));

    // Node 2, reached by several links and written once.
    const QString second = QStringLiteral("Pagina n° 2");
    // The third area leads to another document's entry page. With "_top" it replaces the whole
    // frame set; aimed at "nodo" it would put a second set of frames inside the first.
    EXPECT_EQ(Page(QStringLiteral("html/sfondo0002.htm")),
              Lines(Head(second) + MapPage(QStringLiteral("<BODY BGCOLOR=\"#302010\" STYLE=\"margin:0\">"),
                                           {QStringLiteral("<AREA SHAPE=RECT COORDS=\"0,0,49,19\" HREF=\"nodo0001.htm\" "
                                                           "TARGET=\"nodo\" ALT=\"Torna\">"),
                                            QStringLiteral("<AREA SHAPE=RECT COORDS=\"100,50,149,69\" HREF=\"nodo0001.htm\" "
                                                           "TARGET=\"nodo\" ALT=\"Inizio\">"),
                                            QStringLiteral("<AREA SHAPE=RECT COORDS=\"200,150,249,169\" "
                                                           "HREF=\"terzo/index.htm\" TARGET=\"_top\" ALT=\"Documento terzo\">")},
                                           QStringLiteral("sfondo2.jpg"))));
    // The film stands in this list although the map above has no area for it. It leads to the same
    // _film.htm that node 1 uses, so one page serves both nodes.
    EXPECT_EQ(Page(QStringLiteral("html/colleg0002.htm")),
              Lines(Head(second) + QStringList{
                  QStringLiteral("<BODY BGCOLOR=\"#0000C0\" LINK=\"#FFFF80\" VLINK=\"#FF0000\">"),
                  QStringLiteral("<A HREF=\"sfondo0002.htm\" TARGET=\"sfondo\">Questa pagina</A><BR>"),
                  QStringLiteral("<A HREF=\"nodo0001.htm\" TARGET=\"nodo\">Torna</A><BR>"),
                  QStringLiteral("<A HREF=\"nodo0001.htm\" TARGET=\"nodo\">Inizio</A><BR>"),
                  QStringLiteral("<A HREF=\"terzo/index.htm\" TARGET=\"_top\">Documento terzo</A><BR>"),
                  QStringLiteral("<A HREF=\"_film.htm\" TARGET=\"sfondo\">Finestra Filmato</A><BR>"),
                  QStringLiteral("</BODY>"), QStringLiteral("</HTML>")}));
    // Node 2 has no text page, so the inner frame set falls away and the background takes the full
    // 70 percent.
    EXPECT_EQ(Page(QStringLiteral("html/nodo0002.htm")),
              Lines(Head(second) + QStringList{QStringLiteral("   <FRAMESET cols=\"30%,70%\">"),
                                               QStringLiteral("      <FRAME SRC=\"colleg0002.htm\">"),
                                               QStringLiteral("      <FRAME NAME=\"sfondo\" SRC=\"sfondo0002.htm\">"),
                                               QStringLiteral("   </FRAMESET>"), QStringLiteral("</HTML>")}));

    // "°" is one Windows-1252 byte.
    EXPECT_TRUE(Read(QStringLiteral("html/colleg0001.htm")).contains("Pagina n\xB0 2"));
    // The copies, and nothing of the linked documents here.
    EXPECT_EQ(Read(QStringLiteral("html/musica.wav")), QByteArray("RIFF musica"));
    EXPECT_EQ(Read(QStringLiteral("html/campana.wav")), QByteArray("RIFF campana"));
    // The original is copied unchanged next to the converted film, because the film's page offers
    // it for download.
    EXPECT_EQ(Read(QStringLiteral("html/film.mpg")), Read(QStringLiteral("lav/film.mpg")));
    EXPECT_EQ(builder::Program().Wizard().EscPressed(), false);
    // Counts nodes and not links: nodes 1 and 2 point at each other several times and are still
    // two.
    EXPECT_EQ(m_exporter.NodesDone(), 2);
    // The list of what the export wrote, which a later export replaces.
    QStringList listed = QString::fromUtf8(Read(QStringLiteral("html/sito.lst"))).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The first line is the list's heading and names no file.
    listed.removeFirst();
    QStringList written = QDir(Host(QStringLiteral("html"))).entryList(QDir::Files);
    // The list does not name itself, so it is taken out of the folder's contents before the two
    // are compared.
    written.removeOne(QStringLiteral("sito.lst"));
    // Sorted on both sides, as the order in the list is not part of what is checked.
    listed.sort();
    written.sort();
    EXPECT_EQ(listed, written);
}

TEST_F(HtmlPagesTest, LinkedDocumentsLinkEachOtherThroughTheirFolders)
{
    BuildCourse();
    // The folders carry the documents' names because the links between sites are built that way,
    // with the main document's site one level up: altro reaches terzo by "../terzo" and the main
    // site by "../index.htm".
    QDir().mkpath(Host(QStringLiteral("html/altro")));
    QDir().mkpath(Host(QStringLiteral("html/terzo")));
    // One exporter writes both sites in turn, so anything the first run left in it would show in
    // the second.
    ASSERT_TRUE(m_exporter.ExportToHtml(Suite(QStringLiteral("lav/altro.ovd")), Suite(QStringLiteral("html/altro"))));
    ASSERT_TRUE(m_exporter.ExportToHtml(Suite(QStringLiteral("lav/terzo.ovd")), Suite(QStringLiteral("html/terzo"))));
    const QString body = QStringLiteral("<BODY BGCOLOR=\"#0000C0\" LINK=\"#FFFF80\" VLINK=\"#FF0000\">");
    EXPECT_EQ(Page(QStringLiteral("html/altro/colleg0001.htm")),
              Lines(Head(QStringLiteral("Pagina n° 1")) + QStringList{
                  body, QStringLiteral("<A HREF=\"../terzo/index.htm\" TARGET=\"_top\">Terzo</A><BR>"),
                  QStringLiteral("<A HREF=\"../index.htm\" TARGET=\"_top\">Principale</A><BR>"),
                  QStringLiteral("</BODY>"), QStringLiteral("</HTML>")}));
    EXPECT_EQ(Page(QStringLiteral("html/terzo/colleg0001.htm")),
              Lines(Head(QStringLiteral("Pagina n° 1")) + QStringList{body,
                                         QStringLiteral("<A HREF=\"../altro/index.htm\" TARGET=\"_top\">Altro</A><BR>"),
                                         QStringLiteral("</BODY>"), QStringLiteral("</HTML>")}));
}

// Each option is set away from its starting value, and the checks look for what disappears as well
// as for what has to stay.
TEST_F(HtmlPagesTest, OptionsOffLeaveOutSoundsAndMoviesAndTheLayoutMovesTheFrames)
{
    BuildCourse();
    m_exporter.setExportSound(false);
    m_exporter.setExportMovie(false);
    m_exporter.setLayout(2);
    m_exporter.setLinkFrameSize(25);
    m_exporter.setTextFrameSize(40);
    QDir().mkpath(Host(QStringLiteral("html")));
    ASSERT_TRUE(m_exporter.ExportToHtml(Suite(QStringLiteral("lav/main.ovd")), Suite(QStringLiteral("html"))));
    // The track must be gone from the script and from the folder; either one alone would leave a
    // dead reference or an unused file.
    EXPECT_FALSE(Page(QStringLiteral("html/index.htm")).contains(QStringLiteral("musica.wav")));
    EXPECT_FALSE(QFile::exists(Host(QStringLiteral("html/musica.wav"))));
    EXPECT_FALSE(QFile::exists(Host(QStringLiteral("html/_film.htm"))));
    const QString links = Page(QStringLiteral("html/colleg0001.htm"));
    EXPECT_FALSE(links.contains(QStringLiteral("campana.wav")));
    EXPECT_FALSE(links.contains(QStringLiteral("Finestra Filmato")));
    // The picture window is the counterpart: it is reached like the film but has to survive the
    // movie option.
    EXPECT_TRUE(links.contains(QStringLiteral("Finestra Immagine")));
    // The movie button gives no map area now.
    EXPECT_FALSE(Page(QStringLiteral("html/sfondo0001.htm")).contains(QStringLiteral("50,100,69,109")));
    // Layout 2 stacks links over text in the left column and gives the background the right one.
    // 25 is now the width of that column, and the text's 40 percent of the height leaves 60 for
    // the links.
    EXPECT_EQ(Page(QStringLiteral("html/nodo0001.htm")),
              Lines(Head(QStringLiteral("Inizio")) + QStringList{QStringLiteral("   <FRAMESET cols=\"25%,75%\">"),
                                         QStringLiteral("      <FRAMESET rows=\"60%,40%\">"),
                                         QStringLiteral("         <FRAME SRC=\"colleg0001.htm\">"),
                                         QStringLiteral("         <FRAME SRC=\"_t_index.htm\">"),
                                         QStringLiteral("      </FRAMESET>"),
                                         QStringLiteral("      <FRAME NAME=\"sfondo\" SRC=\"sfondo0001.htm\">"),
                                         QStringLiteral("   </FRAMESET>"), QStringLiteral("</HTML>")}));
}

// A node without windows gives no background, link or frame page of its own, and the export still
// succeeds.
TEST_F(HtmlPagesTest, ANodeOneWithoutWindowsGivesOnlyTheDocumentPages)
{
    auto document = NewDocument(QStringLiteral("vuoto/vuoto.ovd"), 1);
    document->Prop()->setDocResX(640);
    document->Prop()->setDocResY(480);
    document->Save();
    QDir().mkpath(Host(QStringLiteral("html")));
    ASSERT_TRUE(m_exporter.ExportToHtml(Suite(QStringLiteral("vuoto/vuoto.ovd")), Suite(QStringLiteral("html"))));
    EXPECT_TRUE(Page(QStringLiteral("html/index.htm")).contains(QStringLiteral("SRC=\"nodo0001.htm\"")));
    QStringList written = QDir(Host(QStringLiteral("html"))).entryList(QDir::Files);
    written.sort();
    // The complete folder, so a stray page for the empty node would fail here.
    EXPECT_EQ(written, QStringList({QStringLiteral("back.htm"), QStringLiteral("index.htm"), QStringLiteral("sito.lst"),
                                    QStringLiteral("titolo.htm")}));
}

// Three failures in a row, each with one message and its own remains: an unreadable document
// leaves nothing, a bad jump leaves the pages written before it, and a failed sync leaves nothing.
// The parts share one target folder, so their order counts.
TEST_F(HtmlPagesTest, FailuresEndTheExportWithTheirMessage)
{
    // A document that cannot be read.
    Put(QStringLiteral("rotto.ovd"), "niente");
    QDir().mkpath(Host(QStringLiteral("html")));
    // One box, the export's, with the reading's reason on a line of its own.
    prompts().AnswerMessage(platform::MsgResult::Ok);
    EXPECT_FALSE(m_exporter.ExportToHtml(Suite(QStringLiteral("rotto.ovd")), Suite(QStringLiteral("html"))));
    ASSERT_EQ(prompts().Messages().size(), 1);
    // The message is cut at its first line end: the first line is fixed text with the path, and
    // the remainder is the reader's reason.
    EXPECT_EQ(prompts().Messages().last().section(QChar(10), 0, 0),
              QStringLiteral("Errore nell'apertura del documento ") + Host(QStringLiteral("rotto.ovd")));
    // Only the path is looked for in the reason, so its wording may change without touching this
    // test.
    EXPECT_TRUE(prompts().Messages().last().section(QChar(10), 1).contains(
        platform::ShownPath(Suite(QStringLiteral("rotto.ovd")))));
    // Not even the pages that need nothing from the document, such as back.htm, are written before
    // it has been read.
    EXPECT_TRUE(QDir(Host(QStringLiteral("html"))).isEmpty());

    // A jump to a node the document does not have.
    auto document = NewDocument(QStringLiteral("salto/salto.ovd"), 1);
    document->Prop()->setDocResX(640);
    document->Prop()->setDocResY(480);
    auto node = document->Node(1);
    // The document has one node, so 7 leads nowhere.
    node->Prop()->StartLink()->push_back(Link(1, QStringLiteral("7")));
    // An empty node gives no pages, as the test above shows; the window is there so that node 1 is
    // written and its jump is looked up.
    auto window = std::make_shared<model::classMxWinText>();
    window->Initialize();
    node->AddWindow(window, true);
    Put(QStringLiteral("salto/t.txt"), "testo");
    window->setFileName(Suite(QStringLiteral("salto/t.txt")));
    document->Save();
    // A new set of prompts for this part, so that the count starts at zero and does not include
    // the box of the first failure.
    platform::ScriptedPrompts fresh;
    fresh.AnswerMessage(platform::MsgResult::Ok);
    EXPECT_FALSE(m_exporter.ExportToHtml(Suite(QStringLiteral("salto/salto.ovd")), Suite(QStringLiteral("html"))));
    ASSERT_EQ(fresh.Messages().size(), 1);
    // Only the frame of the message is checked, its opening and its closing line; the cause
    // between them is left open.
    EXPECT_TRUE(fresh.Messages()[0].startsWith(QStringLiteral("Si è verificato il seguente errore: ")));
    EXPECT_TRUE(fresh.Messages()[0].endsWith(QStringLiteral("\nL'esportazione verrà interrotta.")));
    // The document's own pages stay.
    EXPECT_TRUE(QFile::exists(Host(QStringLiteral("html/index.htm"))));

    // The site that cannot be synced to the disk is a failed export, in
    // the system's words, and no page of it takes its name.
    QDir(Host(QStringLiteral("html"))).removeRecursively();
    QDir().mkpath(Host(QStringLiteral("html")));
    auto whole = NewDocument(QStringLiteral("intero/intero.ovd"), 1);
    whole->Prop()->setDocResX(640);
    whole->Prop()->setDocResY(480);
    whole->Save();
    // Stands in for the system's sync and fails as a full disk would: -1 with errno set. The
    // message expected below, "Disco pieno", is that error in words.
    platform::SaveBatch::SetFileSystemSyncForTests([](int) {
        errno = ENOSPC;
        return -1;
    });
    platform::ScriptedPrompts full;
    full.AnswerMessage(platform::MsgResult::Ok);
    // Kept in a variable so that the hook can be taken away before anything is checked.
    const bool exported = m_exporter.ExportToHtml(Suite(QStringLiteral("intero/intero.ovd")), Suite(QStringLiteral("html")));
    // The hook belongs to the class and not to this test, so left in place it would make later
    // exports fail too.
    platform::SaveBatch::SetFileSystemSyncForTests({});
    EXPECT_FALSE(exported);
    EXPECT_EQ(full.Messages(), QStringList(QStringLiteral("Si è verificato il seguente errore: Disco pieno\n"
                                                          "L'esportazione verrà interrotta.")));
    // Hidden files are counted as well, so temporary files left behind by the broken export would
    // show.
    EXPECT_TRUE(QDir(Host(QStringLiteral("html"))).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

// A node whose background slide cannot be read, and one whose first window
// is no background: no picture, and no empty reference for one.
TEST_F(HtmlPagesTest, ANodeWithoutAPictureGetsNoEmptyReference)
{
    auto document = NewDocument(QStringLiteral("lav/vuoti.ovd"), 2);
    document->Prop()->setDocResX(640);
    document->Prop()->setDocResY(480);
    auto background = std::make_shared<model::classMxWinBackg>();
    background->Initialize();
    document->Node(1)->AddWindow(background, true);
    // No such file is written, which is what makes the slide unreadable.
    background->setFileName(Folder() + QStringLiteral("\\manca.ply"));
    // The export finds nodes by following links from node 1; without this one, node 2 would get no
    // page to check.
    document->Node(1)->Prop()->StartLink()->push_back(Link(1, QStringLiteral("2")));
    auto text = std::make_shared<model::classMxWinText>();
    text->Initialize();
    document->Node(2)->AddWindow(text, true);
    Put(QStringLiteral("lav/t.txt"), "testo");
    text->setFileName(Suite(QStringLiteral("lav/t.txt")));
    document->Save();
    QDir().mkpath(Host(QStringLiteral("html")));
    prompts().AnswerMessage(platform::MsgResult::Ok);
    // A missing slide costs one message and its picture, but does not end the export.
    ASSERT_TRUE(m_exporter.ExportToHtml(Suite(QStringLiteral("lav/vuoti.ovd")), Suite(QStringLiteral("html"))));
    ASSERT_EQ(prompts().Messages().size(), 1);
    EXPECT_TRUE(prompts().Messages()[0].contains(QStringLiteral("manca.ply")));
    for (const char* page : {"html/sfondo0001.htm", "html/sfondo0002.htm"}) {
        const ParsedPage parsed = ParseHtml(Page(QLatin1String(page)));
        // An empty SRC would resolve to the address of the page itself, so the whole attribute has
        // to be missing and not just its value. The ending takes in DYNSRC too.
        for (const auto& tag : parsed.tags)
            for (const auto& [attribute, value] : tag.attributes)
                EXPECT_FALSE(attribute.endsWith(QLatin1String("SRC")) && value.isEmpty()) << page;
    }
}

// The list of an earlier site removes what it names in its folder and no
// more: no name leaves the folder, a folder is no file, a link goes and
// what it points to stays, nothing is reached through a link, a linked
// document's site goes by its own list.
TEST(SiteManifestTest, RemovesWhatItListsAndNothingElse)
{
    QTemporaryDir dir;
    const QString site = dir.filePath(QStringLiteral("sito"));
    // Makes the folders on the way and writes the file, which is closed when the lambda returns,
    // so its bytes are on disk before Remove reads them. The assertion ends only the lambda.
    const auto put = [&](const QString& relative, const QByteArray& bytes) {
        QDir().mkpath(QFileInfo(dir.filePath(relative)).absolutePath());
        QFile file(dir.filePath(relative));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    // Each file has a part: the first two are listed and go, d.htm goes by the list of its own
    // site, mio.txt is not listed, fuori.txt lies outside, bersaglio.txt is what a link points to,
    // and e.txt sits in a folder listed as if it were a file.
    for (const char* name : {"sito/a b.htm", "sito/sub/c.wav", "sito/demo/d.htm", "sito/mio.txt", "fuori.txt",
                             "bersaglio.txt", "sito/cartella/e.txt"})
        put(QString::fromUtf8(name), "x");
    // A link to a file, listed by its own name: the link is to go and bersaglio.txt to stay.
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("bersaglio.txt")), site + QStringLiteral("/collegamento")));
    put(QStringLiteral("altrove/f.txt"), "x");
    // A link to a folder. The list tries to reach through it both to a file and as a site, and
    // neither may touch altrove.
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("altrove")), site + QStringLiteral("/via")));
    // The inner site names its own page; the outer list only says "demo/", so d.htm can go only if
    // this list is read too.
    put(QStringLiteral("sito/demo/sito.lst"), builder::SiteManifest::Text({QStringLiteral("d.htm")}));
    // A slash at the end marks a linked document's site. Four entries aim at fuori.txt: one step
    // up, by full path, and through sub with slashes and with backslashes. "../" tries to pass off
    // the folder above as a site, and "cartella" is a folder without the slash.
    put(QStringLiteral("sito/sito.lst"),
        builder::SiteManifest::Text({QStringLiteral("a b.htm"), QStringLiteral("sub/c.wav"), QStringLiteral("demo/"),
                                     QStringLiteral("../fuori.txt"), dir.filePath(QStringLiteral("fuori.txt")),
                                     QStringLiteral("sub/../../fuori.txt"), QStringLiteral("cartella"),
                                     QStringLiteral("collegamento"), QStringLiteral("sub\\..\\..\\fuori.txt"),
                                     QStringLiteral("../"), QStringLiteral("via/f.txt"), QStringLiteral("via/")}));
    // Asserted because Remove does nothing for a folder without a proper list, and the comparison
    // below would then fail for the wrong reason.
    ASSERT_TRUE(builder::SiteManifest::Holds(site));
    builder::SiteManifest::Remove(site);
    QStringList left;
    // Links are listed but not entered, so via appears once and without f.txt beneath it.
    // QDir::System brings in links whose target is gone, which would otherwise go unnoticed.
    for (QDirIterator it(dir.path(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System, QDirIterator::Subdirectories);
         it.hasNext();)
        left << QDir(dir.path()).relativeFilePath(it.next());
    left.sort();
    // The folders sub and demo are gone along with their last files, and so is the list itself;
    // cartella and via stay.
    EXPECT_EQ(left, (QStringList{QStringLiteral("altrove"), QStringLiteral("altrove/f.txt"), QStringLiteral("bersaglio.txt"),
                                 QStringLiteral("fuori.txt"), QStringLiteral("sito"), QStringLiteral("sito/cartella"),
                                 QStringLiteral("sito/cartella/e.txt"), QStringLiteral("sito/mio.txt"),
                                 QStringLiteral("sito/via")}));

    // A file of that name that is no list of an export's removes nothing.
    put(QStringLiteral("sito/sito.lst"), "mio.txt\n");
    // This list lacks the heading that SiteManifest::Text writes, so the name in it is not acted
    // on and the file itself is left alone as well.
    builder::SiteManifest::Remove(site);
    EXPECT_TRUE(QFile::exists(site + QStringLiteral("/mio.txt")));
    EXPECT_TRUE(QFile::exists(site + QStringLiteral("/sito.lst")));
}

// A film that cannot be converted is said once, however many links show
// it, and its page offers the original.
TEST_F(HtmlPagesTest, AFilmThatCannotBeConvertedIsSaidOnceAndOffered)
{
    BuildCourse();
    // Has to come after BuildCourse, which writes a film that can be converted; these bytes take
    // its place.
    Put(QStringLiteral("lav/film.mpg"), "MPEG film");
    QDir().mkpath(Host(QStringLiteral("html")));
    // A single answer for a film that both nodes link to, so a second box would have none.
    prompts().AnswerMessage(platform::MsgResult::Ok);
    // A film that stays unconverted is reported, but the export still counts as done.
    ASSERT_TRUE(m_exporter.ExportToHtml(Suite(QStringLiteral("lav/main.ovd")), Suite(QStringLiteral("html"))));
    EXPECT_EQ(prompts().Messages(),
              QStringList(QStringLiteral("Non è stato possibile convertire questi filmati in un formato che i browser "
                                         "riproducono; le loro pagine offrono il file originale da scaricare:\n")
                          + platform::ShownPath(Suite(QStringLiteral("lav/film.mpg")))));
    const QString page = Page(QStringLiteral("html/_film.htm"));
    // Without a converted copy there is nothing to play, so the player is left out and only the
    // download remains.
    EXPECT_FALSE(page.contains(QStringLiteral("<VIDEO"))) << page.toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("<A HREF=\"film.mpg\" DOWNLOAD>"))) << page.toStdString();
    // A conversion that failed leaves no partial file behind.
    EXPECT_EQ(QDir(Host(QStringLiteral("html"))).entryList({QStringLiteral("*.webm")}), QStringList());
}

// Nothing of the pages comes from outside the document's folder tree.
TEST_F(HtmlPagesTest, ASoundTrackNamedOutsideTheFolderIsLeftOut)
{
    // The file exists, so it is left out for where it lies and not because it is missing.
    Put(QStringLiteral("comune/tema.wav"), "RIFF tema");
    auto document = NewDocument(QStringLiteral("lav/suono.ovd"), 1);
    document->Prop()->setDocResX(640);
    document->Prop()->setDocResY(480);
    // Taken from the document's folder lav, the name goes one step up and into comune.
    document->Prop()->SoundTrack()->PutFileName(QStringLiteral("..\\comune\\tema.wav"), 0);
    document->Save();
    QDir().mkpath(Host(QStringLiteral("out/html")));
    ASSERT_TRUE(m_exporter.ExportToHtml(Suite(QStringLiteral("lav/suono.ovd")), Suite(QStringLiteral("out/html"))));
    EXPECT_FALSE(Page(QStringLiteral("out/html/index.htm")).contains(QStringLiteral("tema.wav")));
    EXPECT_FALSE(QFile::exists(Host(QStringLiteral("out/html/tema.wav"))));
    // The place the same name would lead to from out/html: one step up to out, then into comune.
    EXPECT_FALSE(QFile::exists(Host(QStringLiteral("out/comune/tema.wav"))));
}

} // namespace

// Two text windows whose files differ only in their extension ("testo.txt"
// and "testo.rtf"), two pictures of one name in two folders: each file
// gets a page or a picture of its own, and each node shows its own text.
class Strangers : public HtmlTest
{
};

// By base name alone both texts would become testo.htm and both pictures would share one name, and
// the second node would overwrite the first. The test follows each node's pages to what they show,
// because different names alone would not reveal contents that were swapped.
TEST_F(Strangers, FilesOfOneNameGetPagesOfTheirOwn)
{
    const QString folder = Folder() + QLatin1Char('\\');
    Put(QStringLiteral("lav/testo.txt"), "primo testo");
    Put(QStringLiteral("lav/testo.rtf"), "{\\rtf1\\ansi secondo testo\\par}");
    WritePicture(QStringLiteral("lav/uno/foto.png"), 64, 48, QColor(200, 0, 0));
    WritePicture(QStringLiteral("lav/due/foto.png"), 64, 48, QColor(0, 0, 200));
    auto document = NewDocument(QStringLiteral("lav/nomi.ovd"), 2);
    document->Prop()->setDocResX(640);
    document->Prop()->setDocResY(480);
    // Row n - 1 belongs to node n.
    const struct
    {
        const char* text;
        const char* picture;
    } nodes[] = {{"testo.txt", "uno\\foto.png"}, {"testo.rtf", "due\\foto.png"}};
    for (int n = 1; n <= 2; ++n) {
        auto node = document->Node(n);
        // The background comes first because a node's picture is taken from its first window; with
        // the text in front, the node would have none.
        for (const auto& [kind, file] : {std::pair{model::classMxWinBackg::kWinType, nodes[n - 1].picture},
                                         std::pair{model::classMxWinText::kWinType, nodes[n - 1].text}}) {
            auto window = model::classMxWindow::NewOfKind(kind);
            window->Initialize();
            node->AddWindow(window, true);
            window->setFileName(folder + QLatin1String(file));
            window->setWidth(9600);
            window->setHeight(7200);
        }
    }
    // Node 2 is exported only because this link leads to it.
    document->Node(1)->Prop()->StartLink()->push_back(Link(1, QStringLiteral("2")));
    document->Save();

    QDir().mkpath(Host(QStringLiteral("html")));
    ASSERT_TRUE(m_exporter.ExportToHtml(Suite(QStringLiteral("lav/nomi.ovd")), Suite(QStringLiteral("html"))));
    EXPECT_EQ(prompts().Unexpected(), QStringList());
    // Picks out the text's frame by its place: it is the last one before a closing FRAMESET and
    // has no name. The frame with the links has no name either, but another frame set opens after
    // it. The pattern relies on the pages' carriage return and line feed.
    static const QRegularExpression textFrame(QStringLiteral("<FRAME SRC=\"([^\"]+)\">\r\n +</FRAMESET>"));
    static const QRegularExpression picture(QStringLiteral("<IMG USEMAP=\"#map1\" SRC=\"([^\"]+)\""));
    QStringList texts;
    QStringList pictures;
    for (const char* node : {"0001", "0002"}) {
        const auto frame = textFrame.match(Page(QStringLiteral("html/nodo") + QLatin1String(node) + ".htm"));
        // Asserted for each node, so that the two lists hold one entry per node when they are read
        // by index below.
        ASSERT_TRUE(frame.hasMatch()) << node;
        texts << frame.captured(1);
        const auto shown = picture.match(Page(QStringLiteral("html/sfondo") + QLatin1String(node) + ".htm"));
        ASSERT_TRUE(shown.hasMatch()) << node;
        pictures << shown.captured(1);
    }
    // The first file to come keeps the plain name. For the second it is only required that the
    // name differs, not how.
    EXPECT_EQ(texts[0], QStringLiteral("testo.htm"));
    EXPECT_NE(texts[0], texts[1]);
    // Each page has to hold the text of its own node, which rules out both pages showing the same
    // file.
    EXPECT_TRUE(Page(QStringLiteral("html/") + texts[0]).contains(QStringLiteral("primo testo")));
    EXPECT_TRUE(Page(QStringLiteral("html/") + texts[1]).contains(QStringLiteral("secondo testo")))
        << texts[1].toStdString();
    EXPECT_NE(pictures[0], pictures[1]);
    // JPEG does not keep colours exactly, so above 150 stands for the 200 painted; the other
    // picture has 0 in this channel, which leaves no room for a mix-up.
    EXPECT_EQ(QImage(Host(QStringLiteral("html/") + pictures[0])).pixelColor(5, 5).red() > 150, true);
    EXPECT_EQ(QImage(Host(QStringLiteral("html/") + pictures[1])).pixelColor(5, 5).blue() > 150, true);
}
