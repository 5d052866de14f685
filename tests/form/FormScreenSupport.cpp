/*
 * Drives the form designer from outside, through clicks, keys and window snapshots, and finds out
 * what it did from three sources: the traced windows, the pixels of the screen and the files it
 * writes. NewTableForm comes first, since it starts the program and returns the main window whose
 * buttons are then looked up with Tool. Page, Inked and ClickEmptyPage work on grabbed images,
 * while FormObjects and Rows read the saved form and the database. As the program runs on its own,
 * results are waited for with a limit, and failure comes back as an empty value or false for the
 * caller to assert on.
 */
#include "FormScreenSupport.h"

#include "dbforms/FormObject.h"
#include "dbforms/classFrxDocument.h"
#include "model/SlideObject.h"
#include "platform/core/HostPaths.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QHash>
#include <QPair>
#include <QProcess>
#include <QThread>

#include <algorithm>

namespace formscreen {

using testsupport::ProgramScreen;
using testsupport::TracedItem;
using testsupport::TracedWindow;

const QString kMode = QStringLiteral("Modalità Progettazione/Compilazione");

// Read-only, so a query cannot change or create the database under test. An SQL error leaves
// standard output empty, so a caller that polls before the table exists simply tries again.
// Trimming drops the last line break; rows stay separated by line breaks and columns by bars.
QString Rows(const QString& database, const QString& sql)
{
    QProcess sqlite;
    sqlite.start(QStringLiteral("sqlite3"), {QStringLiteral("-readonly"), database, sql});
    // Also reached when sqlite3 cannot be started. The marker makes a comparison with expected
    // rows fail readably.
    if (!sqlite.waitForFinished(10000))
        return QStringLiteral("<sqlite3 did not answer>");
    return QString::fromUtf8(sqlite.readAllStandardOutput()).trimmed();
}

// Cuts each row into runs of one colour and groups the long white runs by their left and right
// ends; the group found on the most rows is the page. Rows where an object breaks the white add
// nothing to that group, but the united rectangle still spans them. Without a long white run the
// result is an empty rectangle.
QRect Page(const QImage& shot)
{
    QHash<QPair<int, int>, QRect> bands;
    QPair<int, int> most;
    int mostRows = 0;
    QHash<QPair<int, int>, int> rows;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width();) {
            int end = x;
            while (end + 1 < shot.width() && shot.pixel(end + 1, y) == shot.pixel(x, y))
                ++end;
            // The ends are inclusive, so a run from 10 to 110 passes with its 101 pixels, while
            // shorter ones, such as gaps in text, are ignored.
            if (shot.pixel(x, y) == qRgb(255, 255, 255) && end - x >= 100) {
                const QPair<int, int> band(x, end);
                bands[band] |= QRect(QPoint(x, y), QPoint(end, y));
                if (++rows[band] > mostRows) {
                    mostRows = rows[band];
                    most = band;
                }
            }
            // The loop header has no step: x moves on here, past the whole run.
            x = end + 1;
        }
    }
    return bands.value(most);
}

// The pointer leads into the window's own item list, so it must not outlive that snapshot; the
// same holds for Tool.
const TracedItem* Named(const TracedWindow& window, const QString& name)
{
    for (const auto& item : window.items) {
        if (item.name == name)
            return &item;
    }
    return nullptr;
}

const TracedItem* Tool(const TracedWindow& window, const QString& tip)
{
    for (const auto& item : window.items) {
        if (item.kind == QLatin1String("button") && item.tip == tip)
            return &item;
    }
    return nullptr;
}

bool TypePageSize(ProgramScreen& screen, const TracedWindow& dialog, const QSize& size)
{
    for (const auto& [box, value] : {std::pair{QStringLiteral("txtWidth"), size.width()},
                                     std::pair{QStringLiteral("txtHeight"), size.height()}}) {
        // The null test must come first, as the click uses the item's place. Ctrl+A selects the
        // old number so that the typed one replaces it.
        if (!Named(dialog, box) || !screen.Click(Named(dialog, box)->rect.center()) || !screen.Key(QStringLiteral("ctrl+a"))
            || !screen.Type(QString::number(value)))
            return false;
    }
    return true;
}

std::optional<TracedWindow> NewTableForm(ProgramScreen& screen, const QString& folder, const QString& name,
                                         std::optional<TracedWindow>* startDialog,
                                         std::optional<TracedWindow>* nameDialog, std::optional<QSize> pageSize,
                                         bool list)
{
    if (!screen.Start(QStringLiteral("form")))
        return std::nullopt;
    const auto start = screen.WaitForWindow([](const TracedWindow& w) {
        return w.Shows(QStringLiteral("Crea una nuova tabella")) && w.Framed();
    });
    // Handed over before it is checked, so the caller has the snapshot, or its absence, even when
    // a later step fails.
    if (startDialog)
        *startDialog = start;
    const QString choice = list ? QStringLiteral("Crea una nuova lista") : QStringLiteral("Crea una nuova tabella");
    // The choice shows taken before OK.
    const auto chosen = [&](const TracedWindow& w) {
        const TracedItem* option = w.Find(QStringLiteral("button"), choice);
        return option && option->checked;
    };
    // An option takes a click on its mark or its words, not on the room
    // beyond them.
    const TracedItem* option = start ? start->Find(QStringLiteral("button"), choice) : nullptr;
    // Eight pixels in from the left edge falls on the option's mark. OK is clicked only once a
    // later snapshot shows the option checked.
    if (!option || !screen.Click(QPoint(option->rect.left() + 8, option->rect.center().y())) || !screen.WaitForWindow(chosen)
        || !screen.Click(*start, QStringLiteral("button"), QStringLiteral("OK")))
        return std::nullopt;
    const auto create = screen.WaitForWindow(
        [](const TracedWindow& w) { return Named(w, QStringLiteral("txtFileName")) && w.Framed(); });
    if (nameDialog)
        *nameDialog = create;
    // The size goes in before the name, because Return after the name closes the dialog.
    if (!create || (pageSize && !TypePageSize(screen, *create, *pageSize))
        || !screen.Click(Named(*create, QStringLiteral("txtFileName"))->rect.center()))
        return std::nullopt;
    // The results of these keystrokes are not looked at: if one fails, the wait at the end finds
    // no window and returns nothing. A folder /tmp/doc and the name Schede are typed as
    // C:\tmp\doc\Schede.frt.
    screen.Key(QStringLiteral("ctrl+a"));
    // The suite's drive C: is the host's root.
    screen.Type(QStringLiteral("C:") + QString(folder).replace(QLatin1Char('/'), QLatin1Char('\\')) + QLatin1Char('\\')
                + name + (list ? QStringLiteral(".frl") : QStringLiteral(".frt")));
    screen.Key(QStringLiteral("Return"));
    return screen.WaitForWindow([&](const TracedWindow& w) { return w.title.contains(name) && Tool(w, kMode); });
}

QList<QRect> EntryFields(const TracedWindow& main)
{
    QList<QRect> fields;
    for (const TracedItem& item : main.items)
        if (item.kind == QLatin1String("field") && item.className == QLatin1String("QPlainTextEdit"))
            fields << item.rect;
    // Ordered by top edge alone; fields side by side at the same height come in no fixed order.
    std::sort(fields.begin(), fields.end(), [](const QRect& a, const QRect& b) { return a.top() < b.top(); });
    return fields;
}

std::optional<TracedWindow> MainWhen(ProgramScreen& screen, const QString& title,
                                     const std::function<bool(const TracedWindow&)>& test)
{
    return screen.WaitForWindow([&](const TracedWindow& w) { return w.title.contains(title) && test(w); });
}

bool ClickEmptyPage(ProgramScreen& screen)
{
    const QRect page = Page(screen.Grab());
    // Eight pixels inside the corner, clear of the page's edge. With no page found nothing is
    // clicked.
    return !page.isEmpty() && screen.Click(QPoint(page.right() - 8, page.top() + 8));
}

bool Inked(const QImage& shot, const QRect& place)
{
    // Clipped to the image, since pixel() may not be asked for points outside it. A place wholly
    // outside gives an empty rectangle and so false.
    const QRect inside = place & shot.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            // One pixel is enough: black has grey value 0 and counts, a mid grey of 128 does not.
            if (qGray(shot.pixel(x, y)) < 100)
                return true;
        }
    }
    return false;
}

QList<std::pair<qint32, QRect>> FormObjects(const QString& host)
{
    QList<std::pair<qint32, QRect>> objects;
    dbforms::classFrxDocument form;
    form.setFileName(platform::SuitePath(host));
    // A file that is absent or does not load gives an empty list, which SavedObjects takes as a
    // reason to try again.
    if (!QFileInfo::exists(host) || !form.Load())
        return objects;
    // The file's measures are in twips, 15 to a pixel at 96 dots per inch: 6000 twips become 400
    // pixels.
    const auto pixels = [](int twips) { return qRound(twips / 15.0); };
    for (const auto& object : form.Doc()) {
        const qint32 kind = dbforms::FormObject::ObjType(*object);
        if (kind == model::SlideObject::KindBackground)
            continue;
        const auto place = dbforms::FormObject::Geometry(*object);
        objects.append({kind, QRect(pixels(place.Left), pixels(place.top), pixels(place.Width), pixels(place.Height))});
    }
    return objects;
}

QList<std::pair<qint32, QRect>> SavedObjects(ProgramScreen& screen, const QString& host, int count)
{
    QList<std::pair<qint32, QRect>> objects;
    if (!screen.Key(QStringLiteral("ctrl+s")))
        return objects;
    QDeadlineTimer limit(20000);
    // The file is read before the time is checked, so even after 20 seconds the list returned is
    // the latest reading.
    while ((objects = FormObjects(host)).size() != count && !limit.hasExpired())
        QThread::msleep(100);
    return objects;
}

} // namespace formscreen
