// Saving and loading a 1,000-node document (each node a background with 6
// buttons carrying links and 2 text fields, and a text window), each against
// a bound that does the same work by the plainest means:
// - load: a small reader of this file that reads the same records field by
//   field through the same checked reader into plain structs, one allocated
//   per object, and the two name lists; goal at most 2 x;
// - save: writing the same three files with an fsync each and an fsync of
//   the folder; goal at most 1.5 x;
// - memory: what the loaded document holds in the heap beyond an empty
//   document, against the bytes of its files; goal at most 2 x (the plain
//   structs' heap is printed beside it).
// Each job and its bound run in turn, best of 5 each.
// Prints each figure beside its bound.
#include "model/LinkActions.h"
#include "model/ModelServices.h"
#include "model/classMxButton.h"
#include "model/classMxLink.h"
#include "model/classMxNode.h"
#include "model/classMxTextField.h"
#include "model/classMxWinBackg.h"
#include "model/classMxWinText.h"
#include "model/classOvdDocument.h"

#include "platform/core/Ansi.h"
#include "platform/core/BinaryRecord.h"
#include "platform/core/HostPaths.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <malloc.h>
#include <memory>
#include <unistd.h>
#include <vector>

using namespace model;

namespace {

// BuildDocument makes this many nodes, and main checks the plain reader's count against it, so
// both follow a change here.
constexpr int kNodes = 1000;
constexpr int kRuns = 5;

// Builds the document in memory only; main saves it. The document gets its file name first,
// because the folder used for every picture and text name is then taken from its Path().
std::shared_ptr<classOvdDocument> BuildDocument(const QString& path)
{
    auto doc = std::make_shared<classOvdDocument>();
    doc->setFileName(path);
    const QString folder = doc->Path() + QLatin1Char('\\');
    for (int n = 1; n <= kNodes; ++n) {
        auto node = std::make_shared<classMxNode>();
        node->Initialize();
        doc->AddNode(node);
        auto backg = std::make_shared<classMxWinBackg>();
        backg->Initialize();
        node->AddWindow(backg, true);
        // Background and text names carry the node number, so 1,000 nodes give 1,000 different
        // names of each kind. Nothing here creates those files; the document only refers to them.
        backg->setFileName(folder + QStringLiteral("sfondo%1.ply").arg(n));
        for (int b = 0; b < 6; ++b) {
            auto button = std::make_shared<classMxButton>();
            button->Initialize();
            backg->AddButton(button);
            button->setCaption(QStringLiteral("Pulsante %1").arg(b));
            // The name depends on the button's place alone, so the 6,000 buttons share six picture
            // names, su0.bmp to su5.bmp.
            button->setUpImage(folder + QStringLiteral("img\\su%1.bmp").arg(b));
            button->setFontName(QStringLiteral("Arial"));
            auto link = std::make_shared<classMxLink>();
            link->setAction(model::ActJumpToNode);
            // Each button jumps to the next node, and the last node wraps to the first: n = 1
            // gives 2, n = 999 gives 1000, and n = 1000 gives 0 + 1 = 1. So each link names a node
            // that exists.
            link->setData(QString::number((n % kNodes) + 1));
            button->AddLink(link, true);
        }
        for (int f = 0; f < 2; ++f) {
            auto field = std::make_shared<classMxTextField>();
            field->Initialize();
            backg->AddTextField(field);
            field->setFontName(QStringLiteral("Verdana"));
        }
        auto text = std::make_shared<classMxWinText>();
        text->Initialize();
        node->AddWindow(text, false);
        text->setFileName(folder + QStringLiteral("testo%1.rtf").arg(n));
    }
    return doc;
}

// The best of kRuns of each of two jobs, run in turn, so that both meet the
// same load of a busy machine and the same state of the disk.
std::pair<double, double> BestMsPaired(const std::function<void()>& first, const std::function<void()>& second)
{
    // The start value is far above any real time, so the first run always replaces it.
    double best[2] = {1e300, 1e300};
    for (int i = 0; i < kRuns; ++i) {
        int which = 0;
        // The list holds pointers, so the two jobs are not copied. Its order fixes the result:
        // index 0 of best belongs to first, index 1 to second.
        for (const std::function<void()>* run : {&first, &second}) {
            QElapsedTimer timer;
            timer.start();
            (*run)();
            // Nanoseconds become milliseconds with their fraction kept: 2,500,000 ns gives 2.5.
            best[which] = std::min(best[which], timer.nsecsElapsed() / 1e6);
            ++which;
        }
    }
    return {best[0], best[1]};
}

// Takes a path of the host system, not the suite's form that the model gets. The file is read
// again at each call, so the reading counts in the time of PlainLoad.
QByteArray ReadAll(const QString& host)
{
    QFile file(host);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// --- the plain reader: the same records, field by field, into plain structs

struct PlainGradient { qint32 start = 0, end = 0; qint16 steps = 0, style = 0; };
// Just the first four fields are filled from every record. The rest keep their zeros when more is
// false, and gradient also keeps them when tStyle is not above 0.
struct PlainEffect
{
    qint16 effect = 0, grain = 0, delay = 0; bool more = false;
    qint16 dMode = 0, d1 = 0, d2 = 0, d3 = 0, tEffect = 0, tGrain = 0, tDelay = 0, tStyle = 0;
    PlainGradient gradient; bool wand = false; qint16 wandWidth = 0; qint32 wandColor = 0;
};
// Unlike PlainEffect it has no optional part: Border() fills all twelve fields each time.
struct PlainBorder
{
    qint16 width = 0; qint32 color = 0; qint16 innerStyle = 0, innerGrad = 0, innerWidth = 0;
    qint32 inner1 = 0, inner2 = 0; qint16 outerStyle = 0, outerGrad = 0, outerWidth = 0; qint32 outer1 = 0, outer2 = 0;
};
struct PlainLink { qint32 action = 0; QString data; qint16 id = 0; };
using PlainLinks = std::vector<std::unique_ptr<PlainLink>>;
// The fields stand in the order in which Button() reads them, which makes the two easy to compare.
// Pictures and the font are 16-bit numbers here; the plain reader does not look them up in the
// name lists.
struct PlainButton
{
    qint32 borderColor = 0, borderColor1 = 0, borderColor2 = 0, shadowColor = 0; qint16 shadowDistance = 0;
    qint32 borderStyle = 0; qint16 borderWidth = 0; QString caption; bool asPreview = false, asTip = false;
    qint16 downImage = 0; qint32 downColor = 0; bool downEnabled = false; PlainGradient downGradient;
    qint32 downStyle = 0; qint16 mouseEffect = 0; qint32 effectColor = 0; qint16 font3D = 0, fontAlign = 0;
    bool bold = false; qint32 fontColor = 0; bool italic = false; qint16 fontName = 0;
    qint32 outlineColor = 0, fontShadowColor = 0; qint16 fontSize = 0, textX = 0, textY = 0; PlainEffect effect;
    qint16 height = 0, id = 0, imageAlign = 0, imageStyle = 0; bool transparent = false; qint32 transparentColor = 0;
    qint16 imageX = 0, imageY = 0, left = 0, shape = 0, top = 0, upImage = 0; qint32 upColor = 0;
    PlainGradient upGradient; qint32 upStyle = 0; qint16 width = 0; bool check = false; PlainLinks links;
};
// Holds exactly one link, by value, where buttons and text windows hold a counted list.
struct PlainTextField
{
    qint32 align = 0, backColor = 0; bool bold = false; qint32 fontColor = 0; bool italic = false;
    qint16 fontName = 0, fontSize = 0; PlainBorder border; qint16 height = 0, id = 0, left = 0;
    bool transparent = false; qint16 top = 0; bool scrollBar = false; qint16 width = 0; PlainLink link;
};
// One struct serves both kinds of window, and winType tells which fields were read. A background
// leaves border, scrollBars and links at their defaults; a text window leaves effect, buttons and
// fields so.
struct PlainWindow
{
    qint32 winType = 0, backColor = 0; PlainBorder border; qint16 file = 0, height = 0, id = 0;
    qint32 effectMode = 0; qint16 effectTime = 0, left = 0; bool lock = false, primary = false;
    qint32 scrollBars = 0; qint16 top = 0; bool transparent = false; qint16 width = 0; PlainEffect effect;
    std::vector<std::unique_ptr<PlainButton>> buttons;
    std::vector<std::unique_ptr<PlainTextField>> fields;
    PlainLinks links;
};
struct PlainNode
{
    qint16 sound = 0; qint32 state = 0; bool section = false, stopSound = false; QString password;
    bool findable = false; QString description; PlainLinks startLinks;
    std::vector<std::unique_ptr<PlainWindow>> windows;
};
// PlainReader fills everything but files and fonts; PlainLoad adds those from the two name lists.
struct PlainDocument
{
    QByteArray id; bool keepTrack = false, keepLanguage = false; QString password;
    std::array<qint16, 5> numbers{}; qint32 backColor = 0;
    std::array<QString, 4> track; bool loop = false; qint16 wave = 0, midi = 0;
    std::vector<std::unique_ptr<PlainNode>> nodes;
    std::vector<std::pair<int, QString>> files, fonts;
};

// Walks the bytes once from front to back. The records carry no field names, so each method must
// start exactly where the one before stopped: one field left out, added or read at the wrong width
// shifts all that follows. Document() is the only entry and is meant for one call on each reader.
class PlainReader
{
public:
    explicit PlainReader(QByteArray bytes) : r(std::move(bytes)) {}

    std::unique_ptr<PlainDocument> Document()
    {
        auto d = std::make_unique<PlainDocument>();
        d->id = r.ReadBytes(8);
        d->keepTrack = r.ReadBool16();
        d->keepLanguage = r.ReadBool16();
        d->password = r.ReadString();
        for (qint16& n : d->numbers)
            n = r.ReadInt16();
        d->backColor = r.ReadInt32();
        for (QString& name : d->track)
            name = r.ReadString();
        d->loop = r.ReadBool16();
        d->wave = r.ReadInt16();
        d->midi = r.ReadInt16();
        // The count is read once, in the loop's first part, and stands directly before the nodes.
        // Zero or a negative count gives no nodes.
        for (qint32 n = r.ReadInt32(); n > 0; --n)
            d->nodes.push_back(Node());
        return d;
    }

private:
    // Reads one node with all it owns. Its windows follow the start links, each led by its type,
    // which must be read first because it decides the layout of the rest.
    std::unique_ptr<PlainNode> Node()
    {
        auto n = std::make_unique<PlainNode>();
        n->sound = r.ReadInt16();
        n->state = r.ReadInt32();
        n->section = r.ReadBool16();
        n->stopSound = r.ReadBool16();
        n->password = r.ReadString();
        n->findable = r.ReadBool16();
        n->description = r.ReadString();
        Links(n->startLinks);
        for (qint32 count = r.ReadInt32(); count > 0; --count) {
            auto w = std::make_unique<PlainWindow>();
            w->winType = r.ReadInt32();
            // The type number comes from the model's own class, so both readers tell the windows
            // apart alike. The other branch takes whatever else comes as a text window, which
            // holds because BuildDocument adds only these two kinds; a third kind would need its
            // own branch.
            if (w->winType == model::classMxWinBackg::kWinType) {
                w->file = r.ReadInt16();
                Effect(w->effect);
                w->height = r.ReadInt16();
                w->id = r.ReadInt16();
                w->primary = r.ReadBool16();
                w->width = r.ReadInt16();
                // All buttons come before the count of the text fields, so the two loops cannot be
                // swapped. In this document the counts are 6 and 2.
                for (qint32 b = r.ReadInt32(); b > 0; --b)
                    w->buttons.push_back(Button());
                for (qint32 f = r.ReadInt32(); f > 0; --f)
                    w->fields.push_back(TextField());
            } else { // the text windows of this document
                w->backColor = r.ReadInt32();
                Border(w->border);
                w->file = r.ReadInt16();
                w->height = r.ReadInt16();
                w->id = r.ReadInt16();
                w->effectMode = r.ReadInt32();
                w->effectTime = r.ReadInt16();
                w->left = r.ReadInt16();
                w->lock = r.ReadBool16();
                w->primary = r.ReadBool16();
                w->scrollBars = r.ReadInt32();
                w->top = r.ReadInt16();
                w->transparent = r.ReadBool16();
                w->width = r.ReadInt16();
                Links(w->links);
            }
            n->windows.push_back(std::move(w));
        }
        return n;
    }

    // Reads one button, the longest record here. Its length varies with the caption, the optional
    // parts of Effect() and the number of links, so no later field has a fixed place.
    std::unique_ptr<PlainButton> Button()
    {
        auto b = std::make_unique<PlainButton>();
        b->borderColor = r.ReadInt32();
        b->borderColor1 = r.ReadInt32();
        b->borderColor2 = r.ReadInt32();
        b->shadowColor = r.ReadInt32();
        b->shadowDistance = r.ReadInt16();
        b->borderStyle = r.ReadInt32();
        b->borderWidth = r.ReadInt16();
        b->caption = r.ReadString();
        b->asPreview = r.ReadBool16();
        b->asTip = r.ReadBool16();
        b->downImage = r.ReadInt16();
        b->downColor = r.ReadInt32();
        b->downEnabled = r.ReadBool16();
        Gradient(b->downGradient);
        b->downStyle = r.ReadInt32();
        b->mouseEffect = r.ReadInt16();
        b->effectColor = r.ReadInt32();
        b->font3D = r.ReadInt16();
        b->fontAlign = r.ReadInt16();
        b->bold = r.ReadBool16();
        b->fontColor = r.ReadInt32();
        b->italic = r.ReadBool16();
        b->fontName = r.ReadInt16();
        b->outlineColor = r.ReadInt32();
        b->fontShadowColor = r.ReadInt32();
        b->fontSize = r.ReadInt16();
        b->textX = r.ReadInt16();
        b->textY = r.ReadInt16();
        Effect(b->effect);
        b->height = r.ReadInt16();
        b->id = r.ReadInt16();
        b->imageAlign = r.ReadInt16();
        b->imageStyle = r.ReadInt16();
        b->transparent = r.ReadBool16();
        b->transparentColor = r.ReadInt32();
        b->imageX = r.ReadInt16();
        b->imageY = r.ReadInt16();
        b->left = r.ReadInt16();
        b->shape = r.ReadInt16();
        b->top = r.ReadInt16();
        b->upImage = r.ReadInt16();
        b->upColor = r.ReadInt32();
        Gradient(b->upGradient);
        b->upStyle = r.ReadInt32();
        b->width = r.ReadInt16();
        b->check = r.ReadBool16();
        Links(b->links);
        return b;
    }

    // Ends with a single Link() that has no count before it; calling Links() here would take the
    // link's action for a count.
    std::unique_ptr<PlainTextField> TextField()
    {
        auto f = std::make_unique<PlainTextField>();
        f->align = r.ReadInt32();
        f->backColor = r.ReadInt32();
        f->bold = r.ReadBool16();
        f->fontColor = r.ReadInt32();
        f->italic = r.ReadBool16();
        f->fontName = r.ReadInt16();
        f->fontSize = r.ReadInt16();
        Border(f->border);
        f->height = r.ReadInt16();
        f->id = r.ReadInt16();
        f->left = r.ReadInt16();
        f->transparent = r.ReadBool16();
        f->top = r.ReadInt16();
        f->scrollBar = r.ReadBool16();
        f->width = r.ReadInt16();
        Link(f->link);
        return f;
    }

    void Gradient(PlainGradient& g)
    {
        g.start = r.ReadInt32();
        g.end = r.ReadInt32();
        g.steps = r.ReadInt16();
        g.style = r.ReadInt16();
    }

    // A record has 4 values in its short form, 15 in its long form, and 19 when the long form also
    // holds a gradient.
    void Effect(PlainEffect& e)
    {
        e.effect = r.ReadInt16();
        e.grain = r.ReadInt16();
        e.delay = r.ReadInt16();
        e.more = r.ReadBool16();
        // The short form stops here, and the next value already belongs to the record around it.
        if (!e.more)
            return;
        // The list names the eight fields in the order of the file, so its order matters as much
        // as that of the single reads.
        for (qint16* v : {&e.dMode, &e.d1, &e.d2, &e.d3, &e.tEffect, &e.tGrain, &e.tDelay, &e.tStyle})
            *v = r.ReadInt16();
        // The gradient is stored only for a tStyle above 0, so tStyle must be read before this
        // test. The three wand values follow in either case.
        if (e.tStyle > 0)
            Gradient(e.gradient);
        e.wand = r.ReadBool16();
        e.wandWidth = r.ReadInt16();
        e.wandColor = r.ReadInt32();
    }

    void Border(PlainBorder& b)
    {
        b.width = r.ReadInt16();
        b.color = r.ReadInt32();
        b.innerStyle = r.ReadInt16();
        b.innerGrad = r.ReadInt16();
        b.innerWidth = r.ReadInt16();
        b.inner1 = r.ReadInt32();
        b.inner2 = r.ReadInt32();
        b.outerStyle = r.ReadInt16();
        b.outerGrad = r.ReadInt16();
        b.outerWidth = r.ReadInt16();
        b.outer1 = r.ReadInt32();
        b.outer2 = r.ReadInt32();
    }

    void Link(PlainLink& l)
    {
        l.action = r.ReadInt32();
        l.data = r.ReadString();
        l.id = r.ReadInt16();
    }

    // Reads the count, then that many links, for start links, buttons and text windows alike. Each
    // link gets its own allocation, which counts in both the time and the heap of the bound.
    void Links(PlainLinks& links)
    {
        for (qint32 n = r.ReadInt32(); n > 0; --n) {
            auto l = std::make_unique<PlainLink>();
            Link(*l);
            links.push_back(std::move(l));
        }
    }

    // The one state the methods share: its position moves on with every read.
    platform::BinaryReader r;
};

// A name list: pairs of lines, the use count and the name.
std::vector<std::pair<int, QString>> PlainNames(const QByteArray& bytes)
{
    // The pair \r\n stands first so that it counts as one line end. With \r first, each such end
    // would split twice and put an empty line between count and name. The expression is static, so
    // it is built once and not at every load.
    static const QRegularExpression lineEnds(QStringLiteral("\r\n|\r|\n"));
    const QStringList lines = platform::FromAnsi(bytes).split(lineEnds);
    std::vector<std::pair<int, QString>> names;
    // Takes two lines at a time and drops a last line without a partner, such as the empty one
    // after a final line end: "2\r\nArial\r\n" splits into "2", "Arial" and "", and gives the one
    // pair (2, "Arial"). A count that is not a number becomes 0.
    for (qsizetype i = 0; i + 1 < lines.size(); i += 2)
        names.emplace_back(lines.at(i).trimmed().toInt(), lines.at(i + 1).trimmed());
    return names;
}

// The order of hosts is fixed: the document, the list of files, the list of fonts, as main sets it
// up.
std::unique_ptr<PlainDocument> PlainLoad(const QStringList& hosts)
{
    auto doc = PlainReader(ReadAll(hosts.at(0))).Document();
    doc->files = PlainNames(ReadAll(hosts.at(1)));
    doc->fonts = PlainNames(ReadAll(hosts.at(2)));
    return doc;
}

// Writes each file and makes it durable, then the folder.
void DurableWrite(const QString& folder, const QStringList& names, const QList<QByteArray>& bytes)
{
    // names and bytes run side by side: entry i of one belongs to entry i of the other.
    for (int i = 0; i < names.size(); ++i) {
        const QByteArray path = QFile::encodeName(folder + QLatin1Char('/') + names.at(i));
        // O_CREAT makes the file in the first run; O_TRUNC empties it in the later ones, so each
        // run writes the full content anew.
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0)
            continue;
        const char* data = bytes[i].constData();
        qint64 left = bytes[i].size();
        // write() may take fewer bytes than asked, so the loop goes on from where it stopped: if
        // 60,000 of 100,000 bytes are taken, data moves on by 60,000 and 40,000 are left. An empty
        // file skips the loop but is still synced.
        while (left > 0) {
            const ssize_t n = ::write(fd, data, size_t(left));
            if (n <= 0)
                break;
            data += n;
            left -= n;
        }
        ::fsync(fd);
        ::close(fd);
    }
    // Syncing a file does not by itself make its entry in the folder durable, hence the folder's
    // own fsync. A folder can be opened only for reading, which is enough for that.
    const int dir = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

// Bytes the heap holds now.
qint64 HeapBytes()
{
    // Large blocks are mapped on their own and counted in hblkhd, not in uordblks, so both are
    // added. The figure covers the whole process; only the difference between two calls says what
    // an object holds.
    const struct mallinfo2 info = mallinfo2();
    return qint64(info.uordblks + info.hblkhd);
}

// Prints one line for a pair of times. The ratio is the job's time over the bound's, so 30 ms
// against 20 ms gives 1.50. The goal is only shown; it does not affect the exit status.
void Print(const char* what, double ms, const char* boundName, double boundMs, double goal)
{
    std::printf("%-7s %10.2f ms   %-22s %10.2f ms   ratio %6.2f   goal <= %.1f\n", what, ms, boundName, boundMs,
                ms / boundMs, goal);
}

} // namespace

int main(int argc, char** argv)
{
    // Must come before QApplication, which picks its platform when it is built. A platform already
    // set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The authoring program, without its dialogs.
    StartProgram(common::AppContext::Variant(), common::ProgramServices(), ModelServices::WithoutDialogs());
    QTemporaryDir dir;
    // The model works with the suite's form of the path, while ReadAll and DurableWrite use host
    // paths to the same folder or its copy.
    const QString path = platform::SuitePath(dir.filePath(QStringLiteral("bench.ovd")));
    auto doc = BuildDocument(path);

    // One save first gives the files that the bound writes.
    doc->Save();
    // PlainLoad relies on this order: document, files, fonts.
    const QStringList names = {QStringLiteral("bench.ovd"), QStringLiteral("bench.ovf"), QStringLiteral("bench.ovt")};
    QStringList hosts;
    for (const QString& name : names)
        hosts << dir.filePath(name);
    // The contents are read before the timing, so the bound of the save measures writing alone.
    QList<QByteArray> bytes;
    qint64 total = 0;
    for (const QString& host : hosts) {
        bytes << ReadAll(host);
        total += bytes.last().size();
    }
    // The bound writes to a folder of its own, so it never touches the files that the loads read
    // afterwards.
    QTemporaryDir copies;
    const auto [save, durable] = BestMsPaired([&] { doc->Save(); },
                                              [&] { DurableWrite(copies.path(), names, bytes); });

    // One object serves all the timed loads, so from the second run on Load() meets a document
    // that already has its content.
    auto read = std::make_shared<classOvdDocument>();
    read->setFileName(path);
    size_t plainNodes = 0;
    // The plain document is a temporary that is freed within the timed call, so its release counts
    // in the bound. Keeping the number of nodes gives the check below something to test.
    const auto [load, plain] = BestMsPaired(
        [&] {
            if (!read->Load())
                std::printf("load failed\n");
        },
        [&] { plainNodes = PlainLoad(hosts)->nodes.size(); });
    // A different count shows that the plain reader lost step with the records, and then its time
    // is no bound.
    if (plainNodes != size_t(kNodes))
        std::printf("the plain reader read %zu nodes\n", plainNodes);

    // The heap a loaded document holds beyond an empty one, against the
    // bytes of its files; the plain structs' heap beside it.
    read.reset();
    // Both documents go before the first reading of the heap, so that their release cannot fall
    // between two readings and make a difference too small.
    doc.reset();
    malloc_trim(0);
    qint64 before = HeapBytes();
    // Stays alive to the end, so the growth measured for the loaded document is not lowered by the
    // release of this one.
    auto empty = std::make_shared<classOvdDocument>();
    const qint64 emptyHeld = HeapBytes() - before;
    before = HeapBytes();
    auto loaded = std::make_shared<classOvdDocument>();
    loaded->setFileName(path);
    loaded->Load();
    // If the heap grew by 5,000,000 bytes and an empty document holds 20,000, then 4,980,000 count
    // as held.
    const qint64 held = HeapBytes() - before - emptyHeld;
    before = HeapBytes();
    // Kept in a variable, unlike in the timed runs, so that the structs still exist when the heap
    // is read.
    auto plainDocument = PlainLoad(hosts);
    const qint64 plainHeld = HeapBytes() - before;

    std::printf("document of %d nodes, %lld bytes in 3 files; best of %d runs\n", kNodes, total, kRuns);
    Print("save", save, "3 files fsynced + dir", durable, 1.5);
    Print("load", load, "plain field reader", plain, 2.0);
    std::printf("%-7s %10.2f MB   %-22s %10.2f MB   ratio %6.2f   goal <= 2.0\n", "memory", held / 1e6,
                "bytes of the files", total / 1e6, double(held) / double(total));
    // Shown for comparison only, so it has no goal; its ratio uses the same file bytes as the line
    // above.
    std::printf("%-7s %10.2f MB   %-22s %10.2f MB   ratio %6.2f\n", "", plainHeld / 1e6, "plain structs' heap",
                total / 1e6, double(plainHeld) / double(total));
    return 0;
}
