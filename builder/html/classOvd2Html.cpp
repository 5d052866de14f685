/*
 * Turns one document into a static site: an entry page with a title frame and, for each node
 * reached, a frame set of its own holding the background picture with an image map, a link list
 * and the node's texts. ExportToHtml loads the document, clears what an earlier export left in the
 * members, fixes language, title and scales, writes the front pages and then walks the nodes from
 * the first along their jumps. Names drawn from the document's files go through NameFor, and what
 * is written is recorded by Written, so that the closing list can name it. A platform::Error
 * thrown on the way ends the export in ExportToHtml.
 */
#include "builder/html/classOvd2Html.h"

#include "builder/html/HtmlPage.h"
#include "builder/html/SiteManifest.h"
#include "builder/html/frmHtmlLayout.h"

#include "builder/BuilderProgram.h"
#include "builder/Global.h"
#include "common/Utility.h"
#include "common/classCountry.h"
#include "common/frmInputValue.h"
#include "common/UtilityDialogs.h"
#include "model/LinkActions.h"
#include "model/ReadDocument45.h"
#include "model/WindowKinds.h"
#include "model/classMxButton.h"
#include "model/classMxLink.h"
#include "model/classMxNode.h"
#include "model/classMxNodeProperties.h"
#include "model/classMxWinBackg.h"
#include "model/classMxWinDatabase.h"
#include "model/classMxWinImage.h"
#include "model/classMxWinInternet.h"
#include "model/classMxWinMovie.h"
#include "model/classMxWinText.h"
#include "model/classMxWindow.h"
#include "model/classOvdDocument.h"
#include "model/classOvdProperties.h"
#include "model/classSoundTrack.h"
#include "platform/core/Error.h"
#include "platform/core/HostPaths.h"
#include "platform/core/FreedMemory.h"
#include "platform/core/Numbers.h"
#include "platform/core/PictureMemory.h"
#include "platform/core/SaveFile.h"
#include "platform/imaging/PictureCache.h"
#include "platform/core/ScreenMetrics.h"
#include "platform/core/UserPaths.h"
#include "platform/media/MediaBackend.h"
#include "platform/media/MediaModule.h"
#include "platform/ui/Events.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/Prompt.h"
#include "runtime/DocumentFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <algorithm>
#include <limits>

namespace builder {

namespace {

using platform::MsgBox;
using platform::MsgButtons;
using platform::MsgIcon;
using platform::MsgResult;
using common::Utility::ChangeExtension;
using common::Utility::StripPath;

const QChar kLf(10);
const QChar kQuote(u'"');

// Node numbers in page names: four digits with leading zeros.
QString NodeDigits(int n)
{
    // Four is a least width, not a limit: 7 gives "0007", while 12345 keeps its five digits.
    return QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0'));
}

// A name less its last four characters (the extension with its dot).
QString WithoutExtension(const QString& name)
{
    // The floor of zero matters for names shorter than four characters: left() with a negative
    // count would return the whole name instead of an empty one.
    return name.left(std::max<qsizetype>(0, name.size() - 4));
}

// Whether two suite paths name one document, whatever their case and dots.
bool SameDocument(const QString& a, const QString& b)
{
    // An empty path matches nothing, not even another empty one, so a main document that is not
    // set is never taken for the one being compared.
    return !a.isEmpty() && !b.isEmpty()
        && common::Utility::NormalizePath(platform::AbsoluteSuitePath(a))
               .compare(common::Utility::NormalizePath(platform::AbsoluteSuitePath(b)), Qt::CaseInsensitive)
        == 0;
}

// Stands for "no upper bound" in SetChecked, which compares in qint64: no value of the 16 and 32
// bit properties can exceed it.
constexpr qint64 kNoLimit = std::numeric_limits<qint64>::max();

// The HREF text of a link back along the trail.
const QString kBack = QStringLiteral("\"back.htm\" TARGET=\"nodo\"");
// A button's caption as it shows: none when blank or hidden.
QString ShownCaption(const QString& caption)
{
    // A caption that begins with a NUL character is the hidden kind; its text stays in the
    // document but does not reach the pages.
    return caption.trimmed().isEmpty() || caption.startsWith(QChar(0)) ? QString() : caption.trimmed();
}

// The languages a text's tags name that were not found yet, in order.
void FindLanguages(const QString& text, std::vector<int>& found)
{
    // Most texts carry no tag, so the bracket test spares them the five searches below.
    if (!text.contains(QLatin1Char('[')))
        return;
    // Pairs of position and code, so that sorting puts the tags in the order of the text and not
    // of their codes. With the tag of code 3 at 0 and that of code 1 at 40, the result is 3 and
    // then 1.
    std::vector<std::pair<qsizetype, int>> places;
    for (int code = 1; code <= 5; ++code) {
        // The first place of a tag is enough: later ones of the same language cannot change the
        // order in which languages first appear.
        const qsizetype at = text.indexOf(QLatin1Char('[') + common::classCountry::CodeToLabel(code) + QLatin1Char(']'),
                                          0, Qt::CaseInsensitive);
        if (at >= 0)
            places.emplace_back(at, code);
    }
    // Codes found in an earlier text keep their place, as the loop below appends just the new
    // ones. ExportToHtml relies on this when it falls back on the front of the list.
    std::sort(places.begin(), places.end());
    for (const auto& [at, code] : places)
        if (std::find(found.begin(), found.end(), code) == found.end())
            found.push_back(code);
}

// The languages of a document's tagged texts (its nodes' descriptions and
// its buttons' captions), in the order it first uses them.
std::vector<int> Languages(const model::classOvdDocument& document)
{
    // Nodes, windows and buttons may be null in the collections, hence a test at each level before
    // use.
    std::vector<int> found;
    for (const auto& node : document.Nodes()) {
        if (!node)
            continue;
        FindLanguages(node->Prop()->Description(), found);
        for (const auto& window : node->Win())
            if (window && window->Btn())
                for (const auto& button : *window->Btn())
                    if (button)
                        FindLanguages(button->Caption(), found);
    }
    return found;
}

// A property takes a value within its bounds; another is reported and the
// old value stays.
template <typename T>
void SetChecked(T& property, T value, qint64 lowest, qint64 highest, const char* name)
{
    // The comparison widens the value to qint64, so a bound such as kNoLimit is not cut down to
    // the property's own type.
    if (value < lowest || value > highest) {
        common::Utility::ReportError(QStringLiteral("classOvd2Html.") + QLatin1String(name)
                                         + QStringLiteral(": valore non corretto"),
                                     false);
        return;
    }
    property = value;
}

} // namespace

classOvd2Html::classOvd2Html() = default;
// m_renderers is empty when no page needed the renderers, since Renderers() makes them on first
// use.
classOvd2Html::~classOvd2Html()
{
    // Widgets go only while the application stands.
    if (m_renderers && QCoreApplication::instance())
        delete m_renderers.data();
}

// ---- properties

void classOvd2Html::setBackgWidth(qint16 pixels)
{
    // The size is the numerator of the scale ExportToHtml works out, so the least value of 1 keeps
    // that scale above zero.
    SetChecked(m_BackgWidth, pixels, 1, kNoLimit, "BackgWidth");
}

void classOvd2Html::setBackgHeight(qint16 pixels)
{
    SetChecked(m_BackgHeight, pixels, 1, kNoLimit, "BackgHeight");
}

void classOvd2Html::setJPegQuality(qint16 quality)
{
    // A percentage: 0 is refused as well as anything over 100.
    SetChecked(m_JPegQuality, quality, 1, 100, "JPegQuality");
}

void classOvd2Html::setLayout(qint16 layout)
{
    // ExportNode tells apart 2 and the rest, so a number above 2 is accepted here and gives the
    // arrangement of layout 1.
    SetChecked(m_Layout, layout, 0, kNoLimit, "Layout");
}

void classOvd2Html::setLinkFrameSize(qint16 percent)
{
    // The share of the width given to the link list; ExportNode hands the remainder, 100 less
    // this, to the other column. The bounds keep that remainder from going negative.
    SetChecked(m_LinkFrameSize, percent, 1, 100, "LinkFrameSize");
}

void classOvd2Html::setTextFrameSize(qint16 percent)
{
    // The share of the height given to the text frame; the frame above it gets 100 less this
    // value.
    SetChecked(m_TextFrameSize, percent, 1, 100, "TextFrameSize");
}

void classOvd2Html::setLinkBackColor(qint32 colour)
{
    // Colours are refused when negative; HtmlColor then reads the low 24 bits of what is stored.
    SetChecked(m_LinkBackColor, colour, 0, kNoLimit, "LinkBackColor");
}

void classOvd2Html::setLinkNotVisitedColor(qint32 colour)
{
    SetChecked(m_LinkNotVisitedColor, colour, 0, kNoLimit, "LinkNotVisitedColor");
}

void classOvd2Html::setLinkVisitedColor(qint32 colour)
{
    SetChecked(m_LinkVisitedColor, colour, 0, kNoLimit, "LinkVisitedColor");
}

void classOvd2Html::setTitleBackColor(qint32 colour)
{
    SetChecked(m_TitleBackColor, colour, 0, kNoLimit, "TitleBackColor");
}

void classOvd2Html::setTitleFontColor(qint32 colour)
{
    SetChecked(m_TitleFontColor, colour, 0, kNoLimit, "TitleFontColor");
}

void classOvd2Html::setLanguage(qint16 code)
{
    // Codes 1 to 5 are those FindLanguages looks for. This is the wish of the user: ExportToHtml
    // may settle on another language and keeps that one in m_language.
    SetChecked(m_Language, code, 0, 5, "Language");
}

// ---- helpers

QString classOvd2Html::HtmlColor(qint32 colour)
{
    // The lowest byte is red and the third is blue, the reverse of the order HTML writes them in.
    // The value 255 therefore gives "#FF0000", and 0xFF0000 gives "#0000FF". Bits above the third
    // byte are ignored.
    const quint32 value = quint32(colour);
    const auto hex = [](quint32 byte) { return QStringLiteral("%1").arg(byte & 0xFF, 2, 16, QLatin1Char('0')).toUpper(); };
    return QLatin1Char('#') + hex(value) + hex(value >> 8) + hex(value >> 16);
}

QString classOvd2Html::FontSizeCode(double points)
{
    // Relative font size with 10 points as the base and one step for every 3 points: 16 points
    // give "+2", 10 give "+0", and 8 give -0.67, rounded to "-1". A half goes to the even step, so
    // 11.5 points stay at "+0".
    const qint64 step = platform::RoundHalfEven((points - 10) / 3);
    // A negative number brings its own sign; a plus has to be added, as HTML reads a bare number
    // as an absolute size.
    return (step >= 0 ? QStringLiteral("+") : QString()) + QString::number(step);
}

QString classOvd2Html::TextPageName(const QString& fileName)
{
    // Gives the page of a text its plain name, unless that could be one of the export's own pages.
    // ChangeExtension puts ".htm" at the end, which is the four characters cut off on the next
    // line.
    const QString page = StripPath(ChangeExtension(fileName, QStringLiteral("htm")));
    const QString base = page.left(page.size() - 4).toLower();
    static const char* const kOwnPages[] = {"index", "titolo", "back"};
    static const char* const kNodePages[] = {"sfondo", "colleg", "nodo"};
    // The front pages clash on the whole name, the node pages on a mere beginning, since digits
    // follow there. "Back.txt" becomes "_t_Back.htm", and "Nodoso.txt" becomes "_t_Nodoso.htm"
    // because it starts with "nodo".
    bool own = std::any_of(std::begin(kOwnPages), std::end(kOwnPages),
                           [&base](const char* name) { return base == QLatin1String(name); });
    own = own || std::any_of(std::begin(kNodePages), std::end(kNodePages),
                             [&base](const char* name) { return base.startsWith(QLatin1String(name)); });
    return own ? QStringLiteral("_t_") + page : page;
}

int classOvd2Html::ToPixels(int twips, float scale, int twipsPerPixel)
{
    // Scales before rounding, so that the error stays within half a pixel: 1500 twips at scale 0.5
    // and 15 twips a pixel give 50.
    return int(platform::RoundHalfEven(double(float(twips) * scale / float(twipsPerPixel))));
}

frmHtmlLayout& classOvd2Html::Renderers()
{
    // Made on first use and kept for later nodes and exports; an export that draws nothing with
    // them creates no widget.
    if (!m_renderers) {
        m_renderers = new frmHtmlLayout;
        m_renderers->MakeRenderers();
    }
    return *m_renderers;
}

std::shared_ptr<model::classMxNode> classOvd2Html::NodeAt(int n) const
{
    // For callers that cannot go on without the node. A number that leads nowhere throws, and the
    // error ends the export; NodeTitle and LeftOut ask the document directly because they can cope
    // with a missing node.
    auto node = m_Document->Node(n);
    if (!node)
        throw platform::Error(platform::ErrorNumber::SubscriptOutOfRange,
                              QStringLiteral("Il nodo ") + QString::number(n) + QStringLiteral(" non esiste"),
                              QStringLiteral("classOvd2Html"));
    return node;
}

void classOvd2Html::WritePage(const HtmlPage& page, const QString& name)
{
    // OwnName throws before anything is written when the name has a folder part. The name is
    // recorded after the write, so a page that failed does not get into the list of the site.
    page.Write(HostFileOf(OwnName(name)), InFolder(name));
    Written(name);
}

void classOvd2Html::Written(const QString& name)
{
    // The list uses "/" between folders, while names of copied files may hold "\". The set keeps a
    // name written twice from being listed twice, and m_written keeps the order of writing.
    const QString shown = QString(name).replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (m_writtenKeys.insert(shown).second)
        m_written << shown;
}

QString classOvd2Html::InLanguage(const QString& text) const
{
    // Uses m_language, the language settled for this export, and not m_Language, the one asked
    // for; the two names differ in one letter's case alone.
    return common::classCountry::FilterText(text, m_language);
}

QString classOvd2Html::NodeTitle(int n) const
{
    // A missing node is no error here: it gets the same numbered title as a node whose description
    // is blank in the chosen language, such as "Pagina n° 7".
    const auto node = m_Document->Node(n);
    const QString description = node ? InLanguage(node->Prop()->Description()).trimmed() : QString();
    return !description.isEmpty() ? description : QStringLiteral("Pagina n° ") + QString::number(n);
}

QString classOvd2Html::PageTitle() const
{
    // m_node is 0 outside the walk, and a page made then carries the title of the document.
    return m_node > 0 ? NodeTitle(m_node) : m_title;
}

bool classOvd2Html::LeftOut(int n) const
{
    // A node that does not exist counts as not left out. With m_PublishProtected on, the password
    // of a node is disregarded and it is written like the others.
    const auto node = m_Document->Node(n);
    return !m_PublishProtected && node && !node->Prop()->Password().isEmpty();
}

QString classOvd2Html::HostFileOf(const QString& name) const
{
    // The very name the pages refer to: a browser takes names as they are
    // written, so a file of the name in another case is left alone.
    return m_hostFolder + QLatin1Char('/') + name;
}

const QString& classOvd2Html::OwnName(const QString& name)
{
    // Names taken from the document's files are bare names; none may lead
    // out of the folder.
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\'))
        || name == QLatin1String(".") || name == QLatin1String(".."))
        throw platform::Error(platform::ErrorNumber::BadFileNameOrNumber,
                              QStringLiteral("Nome di file non valido: ") + name, QStringLiteral("classOvd2Html"));
    return name;
}

QString classOvd2Html::NameFor(const QString& role, const QString& file, const QString& preferred)
{
    // The key joins role, a NUL and the full path in lower case. The NUL cannot occur in either
    // part, so no two pairs run together into one key. The role lets one file own several outputs,
    // for example its copy and the page that shows it, each with a name of its own.
    const QString key = role + QChar(0)
        + common::Utility::NormalizePath(platform::AbsoluteSuitePath(file, m_Document->Path())).toLower();
    // One file asked for again in the same role gets the name it had, so links made at different
    // moments agree.
    if (const auto it = m_names.find(key); it != m_names.end())
        return it->second;
    static const QRegularExpression ownPage(QStringLiteral("^(index|titolo|back|(sfondo|colleg|nodo)[0-9]{4})\\.htm$"),
                                            QRegularExpression::CaseInsensitiveOption);
    // Compared without regard to case, so that two names of the site never differ by case alone;
    // on many file systems they would be one file.
    const auto taken = [this](const QString& name) {
        return m_takenNames.count(name.toLower()) > 0 || ownPage.match(name).hasMatch();
    };
    QString name = preferred;
    if (taken(name)) {
        // "testo.htm" of "testo.rtf" beside that of "testo.txt": "testo_rtf.htm".
        const qsizetype folder = std::max(name.lastIndexOf(QLatin1Char('\\')), name.lastIndexOf(QLatin1Char('/')));
        const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
        const QString extension = dot > folder ? name.mid(dot) : QString();
        const QString own = common::Utility::GetExtension(file);
        const QString stem = (dot > folder ? name.left(dot) : name) + (own.isEmpty() ? QString() : QLatin1Char('_') + own);
        name = stem + extension;
        // Reached when the name with the source's extension is taken too: "testo_rtf.htm" is
        // followed by "testo_rtf_2.htm", then "testo_rtf_3.htm". The loop ends because the names
        // taken are finite in number.
        for (int n = 2; taken(name); ++n)
            name = stem + QLatin1Char('_') + QString::number(n) + extension;
    }
    // Both records belong together: the first keeps other files off the name, the second gives it
    // back to this file. ExportToHtml clears them at the start, so names hold for one export.
    m_takenNames.insert(name.toLower());
    m_names.emplace(key, name);
    return name;
}

QString classOvd2Html::ImagePageName(const QString& file)
{
    // The leading underscore sets the page apart from others made from the same base name:
    // "foto.bmp" prefers "_foto.htm". WriteLinkList calls this to refer to an image window's page,
    // so role and preferred name must stay the same for all who ask.
    return NameFor(QStringLiteral("pagina immagine"), file,
                   QStringLiteral("_") + ChangeExtension(StripPath(file), QStringLiteral("htm")));
}

QString classOvd2Html::TextPageOf(const QString& file)
{
    // TextPageName keeps clear of the export's own pages, and NameFor then settles clashes between
    // two texts.
    return NameFor(QStringLiteral("testo"), file, TextPageName(file));
}

QString classOvd2Html::InFolder(const QString& name) const
{
    return m_DestFolder + QLatin1Char('\\') + name;
}

QString classOvd2Html::LinkedFile(const QString& name) const
{
    // Turns a name found in the document into a full path, relative names being taken from the
    // document's folder. An empty result means "no file" to the callers, whether the name was
    // blank or led outside. Whether the file exists is not tested here.
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return QString();
    // Nothing of the pages comes from outside the document's folder.
    const QString file = platform::AbsoluteSuitePath(trimmed, m_Document->Path());
    if (runtime::DocumentFiles::Locate(file, m_Document->Path()) == runtime::DocumentFiles::Place::Outside) {
        common::Utility::ReportError(QStringLiteral("classOvd2Html: file fuori dalla cartella del documento: ") + trimmed,
                                     true);
        return QString();
    }
    return file;
}

QString classOvd2Html::CopyIntoFolder(const QString& name, bool keepFolder, bool overwrite)
{
    // Returns the name the pages must use, which may differ from the one asked for, or an empty
    // string when there is nothing to refer to. Callers turn an empty result into no link.
    const QString source = LinkedFile(name);
    if (source.isEmpty())
        return QString();
    // A name with a folder part keeps it where it may; never outside the
    // folder: the copy takes its bare name.
    QString named = keepFolder ? name.trimmed() : StripPath(name.trimmed());
    // SafeJoin refuses a path that would climb out of the folder. In that case the folder part is
    // dropped and the join is tried once more with the bare name.
    auto joined = platform::SafeJoin(m_DestFolder, named);
    if (!joined) {
        named = StripPath(named);
        joined = platform::SafeJoin(m_DestFolder, named);
    }
    // The bare names "." and ".." denote folders and cannot be the target of a copy.
    const QString bare = StripPath(named);
    if (!joined || bare.isEmpty() || bare == QLatin1String(".") || bare == QLatin1String(".."))
        return QString();
    // Two files of one name from two folders get two names.
    named = NameFor(QStringLiteral("copia"), source, named);
    // At the very name the pages give it, as the pictures: a file of the
    // name in another case is another file. A copy of this export takes its
    // name only at the end.
    const QString host = HostFileOf(QString(named).replace(QLatin1Char('\\'), QLatin1Char('/')));
    // Copies of this export are not yet visible under their names, so m_copies has to remember
    // them beside the test on the disk. Without overwrite, a file already standing there is
    // referred to as it is; it is not recorded by Written and so does not enter the list.
    if (overwrite || (m_copies.count(named) == 0 && !QFileInfo(host).isFile())) {
        // A name that kept its folder part may need folders that do not exist yet.
        QDir().mkpath(QFileInfo(host).absolutePath());
        platform::CopyFile(source, InFolder(named), host);
        m_copies.insert(named);
        Written(named);
    }
    return named;
}

// ---- the export

bool classOvd2Html::ExportToHtml(const QString& documentFile, const QString& destFolder)
{
    // Held in a local until the load has succeeded, so that m_Document never points at a document
    // read in part.
    auto document = std::make_shared<model::classOvdDocument>();
    document->setFileName(documentFile);
    const model::LoadResult loaded = document->LoadQuietly();
    model::modOvdConversion::TellNotice(loaded.notice);
    if (!loaded.Done()) {
        MsgBox(Global::NotRead(QStringLiteral("Errore nell'apertura del documento ") + platform::ShownPath(documentFile), loaded),
               MsgIcon::Exclamation);
        return false;
    }
    // Must come before AskPassword, which reads the properties through m_Document, and before the
    // first use of NameFor or LinkedFile, which resolve against its path.
    m_Document = document;
    if (!AskPassword())
        return false;
    m_SourceFile = documentFile;
    m_DestFolder = common::Utility::SetBackslash(destFolder, true);
    // Names, pages and films remembered from an earlier export would make this one skip files that
    // its own folder lacks.
    m_names.clear();
    m_takenNames.clear();
    m_linkPages.clear();
    m_copies.clear();
    m_written.clear();
    m_writtenKeys.clear();
    m_films.clear();
    m_filmsNotConverted.clear();
    // Zero until the walk begins, so that PageTitle gives the front pages the title of the
    // document.
    m_node = 0;
    const QString mainDocument = Program().SetupDef.DocFile;
    // By its path: a linked document may bear the main one's name.
    m_linkedDocument = !mainDocument.isEmpty() && !SameDocument(documentFile, mainDocument);
    // A linked document's pages carry its own title.
    m_title = m_linkedDocument || m_DocTitle.trimmed().isEmpty() ? WithoutExtension(StripPath(documentFile))
                                                                 : m_DocTitle;
    // The language chosen when the document uses it, else its first.
    const std::vector<int> languages = Languages(*m_Document);
    // Say the document uses languages 3 and 1: a wish for 1 is kept, a wish for 2 becomes 3. A
    // document without tags keeps the wish as it is.
    m_language = std::find(languages.begin(), languages.end(), int(m_Language)) != languages.end() || languages.empty()
        ? m_Language
        : languages.front();
    // The title may itself carry language tags, so it is filtered after the language is settled.
    m_title = InLanguage(m_title);
    // The site is one piece of work: each file is written whole into a
    // temporary file of its own, and all of them reach the disk at once
    // before they take their names.
    platform::SaveBatch site;
    // Whether the list of the files written went into the batch.
    bool listed = false;
    // Most nodes' pictures are read once: the cache keeps only those read
    // again, such as a background many nodes share.
    const platform::imaging::PictureCache::RepeatsOnly repeatsOnly(platform::imaging::PictureCache::Shared());
    try {
        // Resolved once: the folder fills with pages, and each new name
        // would otherwise be looked for among them.
        m_hostFolder = platform::HostPath(m_DestFolder);
        if (m_hostFolder.isEmpty() || !platform::IsFolder(m_DestFolder))
            throw platform::Error(platform::ErrorNumber::PathNotFound, QStringLiteral("Percorso non trovato"),
                                  m_DestFolder);
        const auto& prop = *m_Document->Prop();
        // Both values divide in the scales below; zero or less would give a scale without meaning.
        if (prop.DocResX() <= 0 || prop.DocResY() <= 0)
            throw platform::Error(platform::ErrorNumber::BadFileFormat,
                                  QStringLiteral("Risoluzione del documento non valida"), documentFile);
        // Each node's pictures (its background decoded, its composition,
        // the picture saved) are drawn in turn: the memory of one node's
        // serves the next instead of fresh pages for each; what they took
        // goes back to the system once the program waits after the export.
        platform::ReservePictureMemory(
            4 * std::max(qint64(prop.DocResX()) * prop.DocResY(), qint64(m_BackgWidth) * m_BackgHeight) * 4);
        // A scope guard, so that the memory is also given back when an exception leaves the block.
        const auto returnMemory = qScopeGuard([] { platform::ReturnFreedMemoryWhenIdle(); });
        // Pixels of the site for each pixel of the document: a background 400 wide from a document
        // 800 wide gives 0.5. The casts keep this from being an integer division, which would give
        // 0.
        m_ScaleX = float(m_BackgWidth) / float(prop.DocResX());
        m_ScaleY = float(m_BackgHeight) / float(prop.DocResY());
        // The front pages come first, while m_node is still 0. They refer to node pages by fixed
        // names, so those need not exist yet.
        WriteBack();
        WriteTitle();
        WriteIndex();
        m_NodesDone = 0;
        // Clears an Esc left from before, which would otherwise raise the question to stop as soon
        // as the second node is reached.
        Program().Wizard().setEscPressed(false);
        m_Aborted = false;
        ExportNodes();
        m_node = 0;
        // Done only once every file is on the disk, also when the user
        // stopped: the pages written so far stay.
        listed = true;
        WriteManifest();
        site.Finish();
    } catch (const platform::Error& error) {
        // The pages already written stay, each of them whole, and so does
        // their list.
        try {
            if (!listed)
                WriteManifest();
            site.Finish();
        } catch (const platform::Error& late) {
            common::Utility::ReportError(QStringLiteral("classOvd2Html: pagine scritte non salvate"), true, &late);
        }
        MsgBox(QStringLiteral("Si è verificato il seguente errore: ") + error.description() + kLf
                   + QStringLiteral("L'esportazione verrà interrotta."),
               MsgIcon::Exclamation);
        return false;
    }
    // Films are reported together once the export has ended, instead of stopping it with a message
    // for each.
    if (!m_filmsNotConverted.isEmpty())
        MsgBox(QStringLiteral("Non è stato possibile convertire questi filmati in un formato che i browser "
                              "riproducono; le loro pagine offrono il file originale da scaricare:")
                   + kLf + m_filmsNotConverted.join(kLf),
               MsgIcon::Exclamation);
    // A stop by the user returns false as well, although the pages written up to then stay in the
    // folder.
    return !m_Aborted;
}

bool classOvd2Html::ReplaceEarlierSite(const QString& folder)
{
    // Returns true when the export may go on: no such folder, an empty one, or the user's consent
    // followed by a removal that worked. Files are deleted here just when the folder holds a list.
    const QString host = platform::HostPath(folder);
    if (host.isEmpty() || !QFileInfo(host).isDir())
        return true;
    const bool listed = SiteManifest::Holds(host);
    // Hidden and system entries count too, so a folder that merely looks empty still raises the
    // question.
    if (!listed && QDir(host).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
        return true;
    const QString shown = platform::ShownPath(folder);
    const QString question = listed
        ? QStringLiteral("La cartella ") + shown
              + QStringLiteral(" contiene il sito di un'esportazione precedente, che verrà sostituito: i suoi file "
                               "verranno eliminati.")
        : QStringLiteral("La cartella ") + shown
              + QStringLiteral(" non è vuota: i file che hanno il nome di quelli dell'esportazione verranno "
                               "sostituiti.");
    // No is the default button, so that a hasty Enter deletes nothing.
    if (MsgBox(question + kLf + QStringLiteral("Vuoi continuare?"), MsgIcon::Question, MsgButtons::YesNoDefaultNo)
        != MsgResult::Yes)
        return false;
    // Without a list there is no telling which files an export made, so nothing is removed; files
    // of the same name are replaced when the export writes them.
    if (!listed)
        return true;
    try {
        SiteManifest::Remove(host);
    } catch (const platform::Error& error) {
        MsgBox(QStringLiteral("Non è possibile eliminare il sito precedente dalla cartella ") + shown + kLf
                   + QStringLiteral("(") + error.description() + QStringLiteral(": ") + error.source()
                   + QStringLiteral(")"),
               MsgIcon::Exclamation);
        return false;
    }
    return true;
}

classOvd2Html::Survey classOvd2Html::SurveyDocument(const QString& documentFile)
{
    // Reads a document of its own and leaves the members alone. A document that cannot be read
    // gives an empty survey without a message, which looks the same as one with no tags and no
    // protected nodes.
    Survey survey;
    auto document = std::make_shared<model::classOvdDocument>();
    document->setFileName(documentFile);
    if (!document->LoadQuietly().Done())
        return survey;
    survey.languages = Languages(*document);
    const auto& nodes = document->Nodes();
    for (size_t i = 0; i < nodes.size(); ++i) {
        if (!nodes[i] || nodes[i]->Prop()->Password().isEmpty())
            continue;
        // Shown as the author wrote it, in the first language.
        const QString description = common::classCountry::FilterText(
            nodes[i]->Prop()->Description(), survey.languages.empty() ? 0 : survey.languages.front()).trimmed();
        // Nodes are numbered from 1 while the index starts at 0. The third node, described as
        // "Sala", is listed as "3 (Sala)"; without a description the number stands alone.
        survey.protectedNodes << QString::number(i + 1)
                + (description.isEmpty() ? QString() : QStringLiteral(" (") + description + QLatin1Char(')'));
    }
    return survey;
}

void classOvd2Html::WriteManifest()
{
    // An empty path means that the folder was not resolved, and there is nothing to list.
    if (m_hostFolder.isEmpty())
        return;
    // A copy, so that the folders of the linked sites are added to the list but not to the record
    // of files this export wrote.
    QStringList names = m_written;
    // The linked documents' sites lie in folders of the main one's.
    if (!m_linkedDocument)
        for (const QString& linked : Program().Wizard().LinkedDocAll())
            if (const QString folder = Global::HtmlFolderOf(linked); !folder.isEmpty())
                names << folder + QLatin1Char('/');
    // Written past Written(), so the list does not name itself; SiteManifest::Remove deletes it
    // along with the files it names.
    platform::SaveFile list(InFolder(SiteManifest::kName), HostFileOf(SiteManifest::kName));
    list.Open();
    list.Write(SiteManifest::Text(names));
    list.Commit();
}

bool classOvd2Html::AskPassword() const
{
    // The pages would show what the password guards.
    const auto& prop = *m_Document->Prop();
    // Returns true when the export may go on: no password is set, or the right one was typed.
    // Closing the dialog and a wrong password both give false, with a message for the wrong one.
    if (prop.Password().isEmpty())
        return true;
    // A QPointer, because the form may be destroyed while the modal loop runs. It is then null,
    // which counts as a refusal.
    QPointer<common::frmInputValue> form = new common::frmInputValue;
    form->lblPrompt->setText(QStringLiteral("Questo documento è stato protetto. Per poterlo aprire è necessario "
                                            "inserire la password."));
    form->UseWideLayout();
    form->ShowPicture(1);
    common::Utility::CenterForm(form);
    platform::RunModal(form);
    if (!form)
        return false;
    // The answer and the text are read before Unload, after which the form is not to be relied on.
    const bool typed = common::Utility::DialogOk(form);
    const QString password = form->txtValue->text();
    form->Unload();
    if (!typed)
        return false;
    if (!prop.PasswordMatches(password)) {
        MsgBox(QStringLiteral("La password inserita non è corretta."), MsgIcon::Critical);
        return false;
    }
    return true;
}

void classOvd2Html::WriteBack()
{
    // Reached only where a script did not take the click (HtmlPage::Head):
    // it asks the entry page to go back along its trail.
    HtmlPage page;
    // Opening and not Head, since this page needs none of the script that Head brings for clicks
    // on links.
    page.Opening(m_title);
    page.Line(3, QStringLiteral("<SCRIPT type=\"text/javascript\">"));
    // Inside the frames the entry page is on top and gets the message; a page opened by itself has
    // no such trail and falls back on the browser's history.
    page.Line(6, QStringLiteral("if (top !== self)"));
    page.Line(9, QStringLiteral("top.postMessage({indietro: true}, \"*\");"));
    page.Line(6, QStringLiteral("else"));
    page.Line(9, QStringLiteral("history.back();"));
    page.Line(3, QStringLiteral("</SCRIPT>"));
    page.Line(QStringLiteral("</HEAD>"));
    page.Line(QStringLiteral("<BODY>"));
    page.Line(QStringLiteral("</BODY>"));
    page.Line(QStringLiteral("</HTML>"));
    WritePage(page, QStringLiteral("back.htm"));
}

void classOvd2Html::WriteTitle()
{
    HtmlPage page;
    // The title is text from the document or the user and is escaped before it goes between the
    // tags; the colours come out of HtmlColor and need no escaping.
    page.Head(m_title);
    page.Line(QStringLiteral("<BODY BGCOLOR=\"") + HtmlColor(m_TitleBackColor) + QStringLiteral("\">"));
    page.Line(QStringLiteral("<H2><FONT COLOR=\"") + HtmlColor(m_TitleFontColor) + QStringLiteral("\"><CENTER>")
              + HtmlPage::Escaped(m_title) + QStringLiteral("</CENTER></FONT></H2>"));
    page.Line(QStringLiteral("</BODY>"));
    page.Line(QStringLiteral("</HTML>"));
    WritePage(page, QStringLiteral("titolo.htm"));
}

void classOvd2Html::WriteIndex()
{
    HtmlPage page;
    page.Opening(m_title);
    // The entry page plays the sound track and the sounds of the links:
    // it stays while the frames change.
    const QString sound = m_Document->Prop()->SoundTrack()->GetFileName(0).trimmed();
    // The script is written even without a sound track, with an empty name, because the sounds of
    // the links are played from here too. The track keeps its folder part and replaces a file of
    // its name already there.
    page.PlayerScript(m_ExportSound && !sound.isEmpty() ? CopyIntoFolder(sound, true, true) : QString());
    page.Line(QStringLiteral("</HEAD>"));
    page.Line(QStringLiteral("<FRAMESET rows=\"12%, 88%\">"));
    page.Line(3, QStringLiteral("<FRAME SRC=\"titolo.htm\">"));
    // The frame's name is the target LinkAnchor gives to jumps, and the page is that of node 1,
    // where ExportNodes starts.
    page.Line(3, QStringLiteral("<FRAME NAME=\"nodo\" SRC=\"nodo0001.htm\">"));
    page.Line(QStringLiteral("</FRAMESET>"));
    page.Line(QStringLiteral("</HTML>"));
    WritePage(page, QStringLiteral("index.htm"));
}

void classOvd2Html::ExportNodes()
{
    // The depth-first walk on a stack of its own: each entry holds the jump
    // targets of a node written and the next one to follow.
    struct Pending
    {
        std::vector<int> targets;
        size_t next = 0;
    };
    // With its own stack the depth of the walk is bound by memory and not by the call stack,
    // however long a chain of jumps is. If node 1 leads to 2 and 3 and node 2 leads to 4, the
    // order is 1, 2, 4, 3. Nodes already visited return no targets, so circles end.
    std::vector<Pending> stack;
    stack.push_back({{1}, 0});
    while (!stack.empty() && !m_Aborted) {
        Pending& top = stack.back();
        if (top.next >= top.targets.size()) {
            stack.pop_back();
            continue;
        }
        // The index moves on before anything is pushed: push_back may move the stack's storage,
        // and the reference "top" must not be used after it.
        const int n = top.targets[top.next++];
        std::vector<int> targets = ExportNode(n);
        if (!targets.empty())
            stack.push_back({std::move(targets), 0});
    }
}

bool classOvd2Html::StopAsked()
{
    // Once the user has agreed to stop, the answer stays yes without another question.
    // PlayableFilm also asks this while a film is converted.
    if (m_Aborted)
        return true;
    WizardView& wizard = Program().Wizard();
    if (!wizard.EscPressed())
        return false;
    if (MsgBox(QStringLiteral("Vuoi interrompere l'esportazione ?"), MsgIcon::Question, MsgButtons::YesNo)
        == MsgResult::Yes) {
        // The request stays, so that the driver stops too.
        m_Aborted = true;
        return true;
    }
    // A refusal clears the request, so the question returns only with the next Esc.
    wizard.setEscPressed(false);
    return false;
}

std::vector<int> classOvd2Html::ExportNode(int n)
{
    WizardView& wizard = Program().Wizard();
    // The first node is written without asking, as the entry page's frame refers to it.
    if (m_Aborted || (n != 1 && StopAsked()))
        return {};
    const auto node = NodeAt(n);
    // Several links may lead to one node; the mark keeps its pages from being made again and makes
    // the walk end.
    if (node->Visited())
        return {};
    // Set before any page of the node is made: PageTitle takes its title from it, and LinkAnchor
    // looks up windows given by number in this node.
    m_node = n;
    // The entries are made for one node at a time, since a link that shows a window by its number
    // means a window of the current node.
    m_buttonEntries.clear();
    const QString digits = NodeDigits(n);
    wizard.setSource(m_Document->FileName());
    wizard.setDest(m_DestFolder + QStringLiteral("\\NODO") + digits + QStringLiteral(".HTM"));
    // As a double, so that the division below is not cut to 0. With 3 nodes done out of 12 the bar
    // shows 25. The count is above zero, because NodeAt has just found a node.
    const double count = double(m_Document->Nodes().size());
    wizard.setProgress2(int(platform::RoundHalfEven(m_NodesDone / count * 100)));
    ++m_NodesDone;
    const auto& windows = node->Win();
    // A node without windows gets no pages; LinkAnchor gives links to it no reference, so nothing
    // points at a missing page.
    if (windows.empty())
        return {};
    if (LeftOut(n)) {
        // The password cannot be asked in the pages: the node has none,
        // and links to it lead nowhere. The entry page shows the first
        // node's, so it says why there is nothing.
        node->setVisited(true);
        if (n == 1)
            WriteOneLinePage(QStringLiteral("nodo0001.htm"),
                             QStringLiteral("<P>")
                                 + HtmlPage::Escaped(QStringLiteral("Questa pagina è protetta da una password e non "
                                                                    "fa parte del sito."))
                                 + QStringLiteral("</P>"));
        return {};
    }
    const bool hasText = std::any_of(windows.begin(), windows.end(), [](const auto& window) {
        return window && window->WinType() == model::classMxWinText::kWinType;
    });
    // The node's texts; a text that could not become a page leaves the frame
    // out.
    const QString textPage = hasText ? ExportTextWindows(n) : QString();

    // The background with the map of its buttons.
    WriteMapPage(QStringLiteral("sfondo") + digits + QStringLiteral(".htm"), ExportBackground(n), *windows.front(),
                 HtmlColor(m_Document->Prop()->BackgColor()));
    // The link list.
    {
        HtmlPage page;
        page.Head(NodeTitle(n));
        page.Line(QStringLiteral("<BODY BGCOLOR=\"") + HtmlColor(m_LinkBackColor) + QStringLiteral("\" LINK=\"")
                  + HtmlColor(m_LinkNotVisitedColor) + QStringLiteral("\" VLINK=\"") + HtmlColor(m_LinkVisitedColor)
                  + QStringLiteral("\">"));
        WriteLinkList(page, n);
        page.Line(QStringLiteral("</BODY>"));
        page.Line(QStringLiteral("</HTML>"));
        WritePage(page, QStringLiteral("colleg") + digits + QStringLiteral(".htm"));
    }
    // The frame set.
    {
        const QString links = QStringLiteral("colleg") + digits + QStringLiteral(".htm");
        const QString background = QStringLiteral("sfondo") + digits + QStringLiteral(".htm");
        const QString L = QString::number(m_LinkFrameSize);
        const QString T = QString::number(m_TextFrameSize);
        const QString linkFrame = QStringLiteral("<FRAME SRC=\"") + links + QStringLiteral("\">");
        // The name of this frame is the target that LinkAnchor gives to windows, notes and films,
        // which take the place of the background.
        const QString backgroundFrame = QStringLiteral("<FRAME NAME=\"sfondo\" SRC=\"") + background
            + QStringLiteral("\">");
        // The text frame is the lower of the two rows in both layouts: a text share of 30 gives
        // "70%,30%".
        const QString rows = QStringLiteral("<FRAMESET rows=\"") + QString::number(100 - m_TextFrameSize)
            + QStringLiteral("%,") + T + QStringLiteral("%\">");
        HtmlPage page;
        page.Head(NodeTitle(n));
        page.Line(3, QStringLiteral("<FRAMESET cols=\"") + L + QStringLiteral("%,") + QString::number(100 - m_LinkFrameSize)
                         + QStringLiteral("%\">"));
        if (textPage.isEmpty()) {
            page.Line(6, linkFrame);
            page.Line(6, backgroundFrame);
        } else {
            const QString textFrame =
                QStringLiteral("<FRAME SRC=\"") + HtmlPage::Reference(textPage) + QStringLiteral("\">");
            // Layout 2 puts the text under the link list on the left and leaves the whole right
            // column to the background. The other arrangement has the links alone on the left and
            // the text under the background.
            if (m_Layout == 2) {
                page.Line(6, rows);
                page.Line(9, linkFrame);
                page.Line(9, textFrame);
                page.Line(6, QStringLiteral("</FRAMESET>"));
                page.Line(6, backgroundFrame);
            } else {
                // Layout 1, and any other number: a frame set without
                // frames would show nothing.
                page.Line(6, linkFrame);
                page.Line(6, rows);
                page.Line(9, backgroundFrame);
                page.Line(9, textFrame);
                page.Line(6, QStringLiteral("</FRAMESET>"));
            }
        }
        page.Line(3, QStringLiteral("</FRAMESET>"));
        page.Line(QStringLiteral("</HTML>"));
        WritePage(page, QStringLiteral("nodo") + digits + QStringLiteral(".htm"));
    }
    ExportImageWindows(n);
    // The mark is set when the node's pages are done. The targets are returned and not followed
    // here, so the node cannot be entered again before this point.
    node->setVisited(true);

    // The jumps to follow, in order: start links, then the buttons of
    // background and image windows and the links of database and text
    // windows.
    std::vector<int> targets;
    const auto follow = [&targets](const model::MxLinks& links) {
        if (!links)
            return;
        for (const auto& link : *links) {
            if (!link || link->Action() != model::ActJumpToNode)
                continue;
            const double target = model::LinkData<model::ActJumpToNode>(*link).Number("node");
            // Numbers of zero or less do not name a page and add nothing to the walk.
            if (target > 0)
                targets.push_back(int(target));
        }
    };
    follow(node->Prop()->StartLink());
    for (const auto& window : windows) {
        if (!window)
            continue;
        // An unknown type of window carries nothing, so its links are not followed.
        const model::WindowKindInfo* kind = model::FindWindowKind(window->WinType());
        const model::WindowCarries carries = kind ? kind->carries : model::WindowCarries::Nothing;
        if (carries == model::WindowCarries::Buttons && window->Btn()) {
            for (const auto& button : *window->Btn())
                if (button)
                    follow(button->Lnk());
        } else if (carries == model::WindowCarries::Links) {
            follow(window->Lnk());
        }
    }
    return targets;
}

void classOvd2Html::WriteMapPage(const QString& name, const QString& picture, const model::classMxWindow& window,
                                 const QString& bodyColour)
{
    // Shows a picture with the areas of the window's buttons over it. An empty colour leaves the
    // attribute out, and the browser's own background shows.
    HtmlPage page;
    page.Head(PageTitle());
    page.Line(QStringLiteral("<BODY") + (bodyColour.isEmpty() ? QString() : QStringLiteral(" BGCOLOR=\"") + bodyColour + kQuote)
              + QStringLiteral(" STYLE=\"margin:0\">"));
    // No picture, no empty reference: the link list holds the links.
    if (!picture.isEmpty()) {
        page.Line(QStringLiteral("<P STYLE=\"margin:0\"><MAP NAME=\"map1\">"));
        WriteImageMap(page, window);
        page.Line(QStringLiteral("</MAP>"));
        // The tag begun here is closed by the next line, so the two must stay together.
        page.Line(QStringLiteral("<IMG USEMAP=\"#map1\" SRC=\"") + HtmlPage::Reference(picture) + kQuote);
        page.Line(QStringLiteral("X-SAS-UseImageWidth X-SAS-UseImageHeight ALIGN=bottom BORDER=0 "
                                 "STYLE=\"display:block\"></P>"));
        // The picture shrinks to its frame, never grows: every button is in
        // view as the page opens, and its area with it.
        static const QString kFit = [] {
            HtmlPage script;
            script.Line(QStringLiteral("<SCRIPT type=\"text/javascript\">"));
            script.Line(3, QStringLiteral("var picture = document.images[0];"));
            script.Line(3, QStringLiteral("function Adatta() {"));
            script.Line(6, QStringLiteral("var w = picture.naturalWidth, h = picture.naturalHeight;"));
            script.Line(6, QStringLiteral("if (w > 0 && h > 0)"));
            // A picture of 800 by 600 in a frame 400 wide and 600 high gets min(1, 0.5, 1) = 0.5;
            // in a frame of 1600 by 900 the 1 holds it at its own size.
            script.Line(9, QStringLiteral("picture.style.zoom = Math.min(1, innerWidth / w, innerHeight / h);"));
            script.Line(3, QStringLiteral("}"));
            script.Line(3, QStringLiteral("Adatta();"));
            // The natural size is 0 until the picture has arrived, so the direct call above may do
            // nothing and the load event does the work.
            script.Line(3, QStringLiteral("picture.addEventListener(\"load\", Adatta);"));
            script.Line(3, QStringLiteral("addEventListener(\"resize\", Adatta);"));
            script.Line(QStringLiteral("</SCRIPT>"));
            return script.Text();
        }();
        page.Raw(kFit);
    }
    page.Line(QStringLiteral("</BODY>"));
    page.Line(QStringLiteral("</HTML>"));
    WritePage(page, name);
}

model::MxButtons classOvd2Html::WorkingButtons(const model::classMxWindow& window)
{
    if (!window.Btn())
        return window.Btn();
    // Holds the same button objects, not copies: ButtonEntry finds its entries by address, and
    // they match for both collections. A window without a collection gives back its null.
    auto working = std::make_shared<model::MxButtonCollection>();
    for (const auto& button : *window.Btn())
        if (button && !ButtonEntry(*button).href.isEmpty())
            working->push_back(button);
    return working;
}

void classOvd2Html::WriteImageMap(HtmlPage& page, const model::classMxWindow& window)
{
    if (!window.Btn())
        return;
    using platform::ScreenMetrics;
    const int across = ScreenMetrics::TwipsPerPixelX();
    const int down = ScreenMetrics::TwipsPerPixelY();
    for (const auto& button : *window.Btn()) {
        if (!button)
            continue;
        // The area does what a click on the button does: its jump, with its
        // sound.
        const Entry entry = ButtonEntry(*button);
        if (entry.href.isEmpty())
            continue;
        // Position and size are scaled apart, from twips of the document to pixels of the picture.
        // At scale 0.5 and 15 twips a pixel, a left of 1500 and a width of 750 give x = 50 and w =
        // 25.
        const int x = ToPixels(button->Left(), m_ScaleX, across);
        const int y = ToPixels(button->top(), m_ScaleY, down);
        const int w = ToPixels(button->Width(), m_ScaleX, across);
        const int h = ToPixels(button->Height(), m_ScaleY, down);
        // The right and lower edges are the last pixels inside the button, hence the minus one: x
        // = 50 and w = 25 span 50 to 74. The HREF has no quotes of its own because entry.href
        // brings them together with its TARGET.
        page.Line(QStringLiteral("<AREA SHAPE=RECT COORDS=\"") + QString::number(x) + QLatin1Char(',')
                  + QString::number(y) + QLatin1Char(',') + QString::number(x + w - 1) + QLatin1Char(',')
                  + QString::number(y + h - 1) + QStringLiteral("\" HREF=") + entry.href + entry.sound
                  + QStringLiteral(" ALT=\"") + HtmlPage::Escaped(entry.Alt(InLanguage(button->Caption()))) + QStringLiteral("\">"));
    }
}

QString classOvd2Html::Entry::Alt(const QString& caption) const
{
    // A button without a visible caption is described by where it leads, for example the title of
    // the page.
    const QString shown = ShownCaption(caption);
    return shown.isEmpty() ? label : shown;
}

classOvd2Html::Entry classOvd2Html::LinksEntry(const model::MxLinks& links)
{
    // Joins the links of one button into what a single click can do: the first reference that
    // leads somewhere, with the first sound that can be played. Later ones of either kind are
    // passed over.
    Entry entry;
    if (!links)
        return entry;
    QString sound;
    for (const auto& link : *links) {
        if (!link)
            continue;
        // The site shows one language: a change to another cannot be made.
        if (link->Action() == model::ActLanguage
            && model::LinkData<model::ActLanguage>(*link).Whole16("language") + 1 != m_language)
            return {};
        if (link->Action() == model::ActPlaySound) {
            if (sound.isEmpty())
                sound = LinkSound(*link);
            continue;
        }
        if (entry.href.isEmpty()) {
            QString label;
            entry.href = LinkAnchor(*link, label);
            if (!entry.href.isEmpty())
                entry.label = label;
        }
    }
    // Three outcomes: a sound alone refers to the sound file and plays it on the click; a page,
    // with or without a sound, gets its handler from OnClick; with neither, the entry stays empty
    // and callers leave it out.
    if (entry.href.isEmpty() && !sound.isEmpty()) {
        entry.href = SoundOnly(sound);
        entry.label = QStringLiteral("Riproduci suono");
        entry.sound = PlaysSound(sound, false);
    } else if (!entry.href.isEmpty()) {
        entry.sound = OnClick(entry.href, sound);
    }
    return entry;
}

classOvd2Html::Entry classOvd2Html::ButtonEntry(const model::classMxButton& button)
{
    // Asked for the picture, the map and the list of the node: made once.
    if (const auto it = m_buttonEntries.find(&button); it != m_buttonEntries.end())
        return it->second;
    return m_buttonEntries.emplace(&button, LinksEntry(button.Lnk())).first->second;
}

QString classOvd2Html::LinkSound(const model::classMxLink& link)
{
    const model::LinkData<model::ActPlaySound> data(link);
    // Gives an empty name for sounds that do not come from a file and when sounds are not
    // exported, so such a link counts as having no sound.
    if (link.Action() != model::ActPlaySound || !data.Is("source", model::SoundSource::File) || !m_ExportSound)
        return QString();
    return CopyIntoFolder(data["sound"]);
}

QString classOvd2Html::SoundOnly(const QString& sound)
{
    // The reference is the sound file itself, so the link still leads to it where no script
    // handles the click.
    return kQuote + HtmlPage::Reference(sound) + kQuote;
}

QString classOvd2Html::OnClick(const QString& href, const QString& sound)
{
    // Recognises the way back by its text, so LinkAnchor must return this very constant for it.
    // For other links without a sound no handler is needed, and the browser simply follows the
    // reference.
    if (href != kBack)
        return sound.isEmpty() ? QString() : PlaysSound(sound, true);
    // Back goes along the entry page's trail, never to a page before the
    // site.
    return QStringLiteral(" ONCLICK=\"")
        + HtmlPage::Escaped((sound.isEmpty() ? QString()
                                             : QStringLiteral("Suona(") + HtmlPage::ScriptString(sound)
                                                   + QStringLiteral(", false); "))
                            + QStringLiteral("return Indietro()"))
        + kQuote;
}

QString classOvd2Html::PlaysSound(const QString& sound, bool follow)
{
    // The handler returns what Suona returns, which decides whether the browser also follows the
    // reference. The flag is true where the link leads to a page besides the sound and false where
    // the sound is all there is.
    return QStringLiteral(" ONCLICK=\"")
        + HtmlPage::Escaped(QStringLiteral("return Suona(") + HtmlPage::ScriptString(sound)
                            + (follow ? QStringLiteral(", true)") : QStringLiteral(", false)")))
        + kQuote;
}

void classOvd2Html::WriteLinkList(HtmlPage& page, int n)
{
    const auto node = NodeAt(n);
    if (node->Win().empty() || !node->Win().front())
        return;
    // Collected aside and written last, because the entry "Questa pagina" comes first and is
    // wanted only if one of these opens a window.
    QString entries;
    bool windowEntry = false;
    const auto add = [&](const Entry& entry, const QString* caption) {
        if (entry.href.isEmpty())
            return;
        // Window entries are known by the beginning of their label, so the labels made in
        // LinkAnchor and below must keep this word in front.
        if (entry.label.startsWith(QStringLiteral("Finestra")))
            windowEntry = true;
        const QString shown = caption ? entry.Alt(InLanguage(*caption)) : entry.label;
        entries += QStringLiteral("<A HREF=") + entry.href + entry.sound + QLatin1Char('>') + HtmlPage::Escaped(shown)
            + QStringLiteral("</A><BR>") + HtmlPage::kLineEnd;
    };
    // Start links are listed one by one, unlike those of a button: a sound gets an entry of its
    // own and is not joined to the next link. The empty sound given to OnClick leaves just the
    // handling of the way back.
    const auto linkEntry = [this](const model::classMxLink& link) {
        Entry entry;
        if (link.Action() == model::ActPlaySound) {
            const QString sound = LinkSound(link);
            if (!sound.isEmpty())
                entry = {SoundOnly(sound), QStringLiteral("Riproduci suono"), PlaysSound(sound, false)};
            return entry;
        }
        entry.href = LinkAnchor(link, entry.label);
        entry.sound = OnClick(entry.href, QString());
        return entry;
    };
    if (const auto& start = node->Prop()->StartLink())
        for (const auto& link : *start)
            if (link)
                add(linkEntry(*link), nullptr);
    // A button is one entry, whatever its links: it does what a click does.
    const auto& first = node->Win().front();
    // Captions are passed along, so that a button is listed under what it shows, and under its
    // link's label when it shows nothing.
    if (first->WinType() == model::classMxWinBackg::kWinType && first->Btn())
        for (const auto& button : *first->Btn())
            if (button)
                add(ButtonEntry(*button), &button->Caption());
    for (const auto& window : node->Win()) {
        if (!window || !window->Primary())
            continue;
        // The node's own image, movie and Internet windows are listed as the
        // links that would show them; an image window's page is the one the
        // node's image windows get.
        const model::WindowKindInfo* kind = model::FindWindowKind(window->WinType());
        if (!kind || (kind->showKind != model::ShowKind::Image && kind->showKind != model::ShowKind::Movie
                      && kind->showKind != model::ShowKind::Internet))
            continue;
        if (kind->showKind == model::ShowKind::Image) {
            // Refers to the page by the name NameFor gives it, without making the page; the image
            // windows themselves are exported later by ExportImageWindows.
            add({kQuote + HtmlPage::Reference(ImagePageName(window->FileName())) + QStringLiteral("\" TARGET=\"sfondo\""),
                 QStringLiteral("Finestra ") + model::KindText(kind->linkCaption), QString()},
                nullptr);
            continue;
        }
        // A link made up for the purpose, so that the window goes through the same path in
        // LinkAnchor as a real one. The window "dummy" is the word LinkAnchor does not read as a
        // number, and the file decides.
        model::classMxLink shown;
        shown.setAction(model::ActShowWindow);
        shown.setData(model::LinkData<model::ActShowWindow>()
                          .Set("kind", *kind->showKind)
                          .Set("window", QStringLiteral("dummy"))
                          .Set("file", window->FileName())
                          .Data());
        add(linkEntry(shown), nullptr);
    }
    // A window opens in the frame of the background and hides it; this entry brings the background
    // back.
    if (windowEntry)
        page.Line(QStringLiteral("<A HREF=\"sfondo") + NodeDigits(n)
                  + QStringLiteral(".htm\" TARGET=\"sfondo\">Questa pagina</A><BR>"));
    page.Raw(entries);
}

QString classOvd2Html::LinkAnchor(const model::classMxLink& link, QString& label)
{
    // The result is the reference in quotes followed by its target, ready to stand after "HREF=",
    // or empty when the link leads nowhere. Asking has effects: it may copy files, convert a film
    // or write the page referred to. The label can be filled even when the result is empty, so
    // callers test the result.
    const QString toNode = QStringLiteral("\" TARGET=\"nodo\"");
    const QString toBackground = QStringLiteral("\" TARGET=\"sfondo\"");
    // Another document's site replaces the whole page: its own title, its
    // own sound track and trail.
    const QString toSite = QStringLiteral("\" TARGET=\"_top\"");
    label.clear();
    switch (link.Action()) {
    case model::ActJumpToNode: {
        const model::LinkData<model::ActJumpToNode> data(link);
        const QString t1 = data["node"];
        const double target = data.Number("node");
        // Tested before NodeAt, since the marks for the previous page and section are not numbers
        // of nodes and the lookup would throw.
        if (target == qint32(model::JumpTarget::PreviousNode)) {
            label = QStringLiteral("Pagina precedente");
            return kBack;
        }
        // The previous section is the first page.
        const bool section = target == qint32(model::JumpTarget::PreviousSection);
        const int n = section ? 1 : int(target);
        // A jump to a node that does not exist throws here and ends the export, even if the user
        // would never click it.
        const auto node = NodeAt(n);
        const QString description = InLanguage(node->Prop()->Description()).trimmed();
        label = !description.isEmpty() ? description
                                       : QStringLiteral("Pagina n° ") + (section ? QStringLiteral("1") : t1);
        // A node without windows, or left out, gets no pages to go to.
        if (node->Win().empty() || LeftOut(n))
            return QString();
        return QStringLiteral("\"nodo") + NodeDigits(n) + QStringLiteral(".htm") + toNode;
    }
    case model::ActOpenOvd: {
        const QString named = model::LinkData<model::ActOpenOvd>(link)["document"];
        label = QStringLiteral("Documento ") + WithoutExtension(StripPath(named));
        const QString document = platform::AbsoluteSuitePath(named.trimmed(), m_Document->Path());
        // The pages of a linked document lie one folder below the main site. To reach a site in
        // folder "b", the main document writes "b/index.htm" and a linked one "../b/index.htm".
        const QString up = m_linkedDocument ? QStringLiteral("../") : QString();
        // The main document's pages lie above every linked one's folder.
        if (SameDocument(document, Program().SetupDef.DocFile))
            return kQuote + up + QStringLiteral("index.htm") + toSite;
        // After the test for the main document: a linked document that opens itself stays in its
        // own folder and needs no "../".
        if (SameDocument(document, m_SourceFile))
            return QStringLiteral("\"index.htm") + toSite;
        // Each linked document has a folder of its own beside the main
        // document's pages.
        const QString folder = Global::HtmlFolderOf(document);
        if (folder.isEmpty())
            return QString();
        return kQuote + up + HtmlPage::Reference(folder + QStringLiteral("/index.htm")) + toSite;
    }
    case model::ActShowWindow: {
        const model::LinkData<model::ActShowWindow> data(link);
        const QString t3 = data["file"];
        // A window of the node named by its number, or a file.
        QString file = t3;
        const QString number = data["window"];
        // The window's number counts only when no file is named, and only during the walk, because
        // it is looked up in the current node. If no such window is found the name stays blank,
        // and the helpers below get a blank file.
        if (t3.trimmed().isEmpty() && !number.isEmpty() && number != QLatin1String("dummy") && m_node > 0) {
            const auto shownWindow = NodeAt(m_node)->FindWinById(qint16(platform::Val(number)));
            if (shownWindow)
                file = shownWindow->FileName();
        }
        const std::optional<model::ShowKind> shown = data.Value<model::ShowKind>("kind");
        const model::WindowKindInfo* kind = shown ? model::FindWindowKind(*shown) : nullptr;
        const QString window = QStringLiteral("Finestra ") + (kind ? model::KindText(kind->linkCaption) : QString());
        // A kind that is missing becomes -1, which matches no case, and the link ends without a
        // reference like the kinds that have no page.
        switch (shown.value_or(model::ShowKind(-1))) {
        case model::ShowKind::Image: {
            label = window;
            const QString page = ShownPicturePage(file);
            return page.isEmpty() ? QString() : kQuote + HtmlPage::Reference(page) + toBackground;
        }
        case model::ShowKind::Text: {
            label = window;
            const QString page = ShownTextPage(file);
            return page.isEmpty() ? QString() : kQuote + HtmlPage::Reference(page) + toBackground;
        }
        case model::ShowKind::Movie: {
            if (!m_ExportMovie)
                break;
            label = window;
            // The original is copied in any case, as the page offers it for download even when a
            // converted film plays.
            const QString movie = CopyIntoFolder(file);
            if (movie.isEmpty())
                return QString();
            const QString film = LinkedFile(file);
            const QString page = NameFor(QStringLiteral("pagina filmato"), film,
                                         QStringLiteral("_") + ChangeExtension(StripPath(movie), QStringLiteral("htm")));
            // Several links may show one film; the page is written, and the film converted, for
            // the first of them alone. The name is returned each time.
            if (m_linkPages.insert(page.toLower()).second)
                WriteMoviePage(page, movie, PlayableFilm(film, movie));
            return kQuote + HtmlPage::Reference(page) + toBackground;
        }
        case model::ShowKind::Internet: {
            label = window;
            // The local page is copied as it is and referred to directly, with no page around it.
            const QString page = CopyIntoFolder(file);
            if (page.isEmpty())
                return QString();
            return kQuote + HtmlPage::Reference(page) + toBackground;
        }
        case model::ShowKind::Ole:
        case model::ShowKind::Database:
        case model::ShowKind::Browser:
            break;
        }
        label = QStringLiteral("Finestra ");
        return QString();
    }
    case model::ActTextNote: {
        label = QStringLiteral("Nota di testo");
        const QString page = NotePage(model::LinkData<model::ActTextNote>(link)["file"]);
        return page.isEmpty() ? QString() : kQuote + HtmlPage::Reference(page) + toBackground;
    }
    case model::ActPlaySound: {
        // A sound alone: played where the pages play sounds.
        const QString sound = LinkSound(link);
        if (sound.isEmpty())
            return QString();
        label = QStringLiteral("Riproduci suono");
        // The handler is part of the returned text here, whereas LinksEntry and the link list keep
        // it apart in the entry's sound.
        return SoundOnly(sound) + PlaysSound(sound, false);
    }
    default:
        return QString();
    }
}

void classOvd2Html::WriteMoviePage(const QString& page, const QString& movie, const QString& played)
{
    // With no film a browser can play, the page holds the download link alone; otherwise the
    // player stands above it.
    const QString original = QStringLiteral("<P><A HREF=\"") + HtmlPage::Reference(movie)
        + QStringLiteral("\" DOWNLOAD>") + HtmlPage::Escaped(QStringLiteral("Scarica il filmato originale (") + StripPath(movie)
                                                 + QLatin1Char(')'))
        + QStringLiteral("</A></P>");
    WriteOneLinePage(page, played.isEmpty() ? original
                                            : QStringLiteral("<VIDEO SRC=\"") + HtmlPage::Reference(played)
                                                  + QStringLiteral("\" CONTROLS STYLE=\"min-width:320px;max-width:100%\"></VIDEO>")
                                                  + HtmlPage::kLineEnd + original);
}

QString classOvd2Html::PlayableFilm(const QString& film, const QString& movie)
{
    // Returns the name in the site of a film browsers can play, or an empty string. The outcome is
    // remembered by source file, failures included, so a film is neither converted nor reported
    // twice.
    const QString key = common::Utility::NormalizePath(film).toLower();
    if (const auto it = m_films.find(key); it != m_films.end())
        return it->second;
    // Browsers play WebM as it is.
    if (common::Utility::GetExtension(movie).toLower() == QLatin1String("webm"))
        return m_films[key] = movie;
    const QString name = NameFor(QStringLiteral("filmato per il browser"), film,
                                 ChangeExtension(StripPath(movie), QStringLiteral("webm")));
    // Filled by the backend when it is missing or fails, and used in the report below.
    QString why;
    bool converted = false;
    if (platform::media::MediaBackend* media = platform::media::Backend(&why)) {
        WizardView& wizard = Program().Wizard();
        wizard.setSource(film);
        // The wizard's source and destination now name the film, and its second bar follows the
        // conversion until the next node sets them again.
        wizard.setDest(InFolder(name));
        // Made aside, then saved into the site as every file of it.
        const QTemporaryDir work;
        const QString made = work.filePath(QStringLiteral("filmato.webm"));
        // The temporary folder is tested first, so that nothing is converted when it could not be
        // made.
        converted = work.isValid()
            && media->ConvertFilm(platform::HostPath(film), made,
                                  [&](int percent) {
                                      wizard.setProgress2(percent);
                                      // Lets the waiting events through, without which an Esc
                                      // pressed during a long conversion would not be seen by
                                      // StopAsked on the next line.
                                      platform::DoEvents();
                                      return !StopAsked();
                                  },
                                  why);
        if (converted) {
            // Must happen while "work" exists, as the temporary folder is deleted with it at the
            // end of the function.
            platform::CopyFile(platform::SuitePath(made), InFolder(OwnName(name)), HostFileOf(name));
            Written(name);
        }
    }
    // A conversion the user stopped is no failure and is not reported as one.
    if (!converted && !m_Aborted) {
        common::Utility::ReportError(QStringLiteral("classOvd2Html: filmato non convertito: ") + film
                                         + QStringLiteral(" (") + why + QLatin1Char(')'),
                                     true);
        m_filmsNotConverted << platform::ShownPath(film);
    }
    return m_films[key] = converted ? name : QString();
}

void classOvd2Html::WriteOneLinePage(const QString& page, const QString& body)
{
    // The body goes into the page as markup, unescaped; callers escape whatever text they put in
    // it.
    HtmlPage html;
    html.Head(PageTitle());
    html.Line(QStringLiteral("<BODY>"));
    html.Line(body);
    html.Line(QStringLiteral("</BODY>"));
    html.Line(QStringLiteral("</HTML>"));
    WritePage(html, page);
}

QString classOvd2Html::NotePage(const QString& name)
{
    const QString file = LinkedFile(name);
    // A note whose file is missing gives an empty name, and LinkAnchor then makes no link.
    if (file.isEmpty() || !platform::IsFile(file))
        return QString();
    const QString page = NameFor(QStringLiteral("nota"), file,
                                 QStringLiteral("_") + ChangeExtension(StripPath(file), QStringLiteral("htm")));
    // The insertion tells whether the page was already made in this export; a second link to the
    // note gets the name without writing it again.
    if (!m_linkPages.insert(page.toLower()).second)
        return page;
    // The note's text as the runtime reads it, line by line.
    const QString text = InLanguage(common::Utility::ReadTextFile(file));
    HtmlPage html;
    html.Head(PageTitle());
    html.Line(QStringLiteral("<BODY>"));
    html.Raw(QStringLiteral("<P>"));
    // Line ends are brought to one form first, so "a", CR LF, "b" gives two lines and no stray CR
    // at the end of the first.
    const QStringList lines = QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(QLatin1Char('\n'));
    // The break goes before each line but the first, so the paragraph does not end in one. Lines
    // are escaped singly, or the breaks themselves would show as text.
    for (qsizetype i = 0; i < lines.size(); ++i)
        html.Raw((i > 0 ? QStringLiteral("<BR>") + HtmlPage::kLineEnd : QString()) + HtmlPage::Escaped(lines[i]));
    html.Line(QStringLiteral("</P>"));
    html.Line(QStringLiteral("</BODY>"));
    html.Line(QStringLiteral("</HTML>"));
    WritePage(html, page);
    return page;
}

} // namespace builder
