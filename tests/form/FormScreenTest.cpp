// The form designer on a real screen with a window manager, as a new user
// meets it: a new table form, two text fields inserted one after the other,
// data entry through the tool bar's mode button, a value longer than its
// field typed, and the record read back from the database with sqlite3.
#include "FormScreenSupport.h"
#include "tests/support/ProgramScreen.h"
#include "tests/support/ScopedModelProgram.h"

#include "dbforms/FormObject.h"
#include "dbforms/classFrxDocument.h"
#include "model/SlideObject.h"
#include "platform/core/HostPaths.h"

#include <QFileInfo>
#include <QImage>
#include <QDeadlineTimer>
#include <QHash>
#include <QPair>
#include <QProcess>
#include <QThread>

#include <algorithm>
#include <functional>
#include <optional>

#include <signal.h>

#include <gtest/gtest.h>

using namespace formscreen;

namespace {

using testsupport::ProgramScreen;
using testsupport::TracedItem;
using testsupport::TracedWindow;




// The boxes drawn on the page, top first: each is a rectangle whose top
// and bottom edges are lines of one colour, not white, at least 40 pixels
// long.
QList<QRect> Boxes(const QImage& shot, const QRect& page)
{
    struct Run
    {
        int y, left, right;
    };
    QList<Run> runs;
    for (int y = page.top(); y <= page.bottom(); ++y) {
        for (int x = page.left(); x <= page.right();) {
            const QRgb colour = shot.pixel(x, y);
            int end = x;
            while (end + 1 <= page.right() && shot.pixel(end + 1, y) == colour)
                ++end;
            if (colour != qRgb(255, 255, 255) && end - x >= 40)
                runs.append({y, x, end});
            x = end + 1;
        }
    }
    QList<QRect> boxes;
    for (int i = 0; i < runs.size(); ++i) {
        for (int j = i + 1; j < runs.size(); ++j) {
            if (runs[j].left == runs[i].left && runs[j].right == runs[i].right && runs[j].y > runs[i].y + 8) {
                boxes.append(QRect(QPoint(runs[i].left, runs[i].y), QPoint(runs[i].right, runs[j].y)));
                runs.remove(j);
                break;
            }
        }
    }
    return boxes;
}




// The right third of the box, where a long value's end shows.
QRect RightThird(const QRect& box)
{
    return QRect(box.left() + box.width() * 2 / 3, box.top() + 2, box.width() / 3 - 4, box.height() - 4);
}



TEST(FormScreenTest, ATableFormTakesTwoFieldsApartAndRecordsALongValueItShowsWhole)
{
    ProgramScreen screen;
    if (!screen.Available())
        GTEST_SKIP() << "no virtual screen: " << screen.Why().toStdString();
    const QString folder = screen.Folder(QStringLiteral("doc"));
    std::optional<TracedWindow> start;
    std::optional<TracedWindow> naming;
    const auto main = NewTableForm(screen, folder, QStringLiteral("Schede"), &start, &naming);
    ASSERT_TRUE(main) << screen.Keep(QStringLiteral("toolbar")).toStdString() << screen.Output().toStdString();
    // The start and naming dialogs size themselves: no sizing border along
    // their foot, and no empty band below the naming dialog's buttons.
    ASSERT_TRUE(start);
    EXPECT_FALSE(start->SizingBorder());
    ASSERT_TRUE(naming);
    EXPECT_FALSE(naming->SizingBorder());
    const TracedItem* ok = Named(*naming, QStringLiteral("cmdOk"));
    ASSERT_TRUE(ok);
    EXPECT_LE(naming->client.bottom() - ok->rect.bottom(), 12) << naming->client.bottom() << " " << ok->rect.bottom();

    // The tool bar shows every button, the mode button among them.
    EXPECT_TRUE(main->client.contains(Tool(*main, kMode)->rect));
    for (const auto& item : main->items)
        EXPECT_NE(item.name, QStringLiteral("qt_toolbar_ext_button")) << "the tool bar overflows";

    // Two text fields inserted one after the other stand apart.
    const QPoint insert = Tool(*main, QStringLiteral("Inserisci Campo testo"))->rect.center();
    ASSERT_TRUE(screen.Click(insert));
    ASSERT_TRUE(screen.Click(insert));
    ASSERT_TRUE(screen.Click(Tool(*main, kMode)->rect.center()));
    ASSERT_TRUE(screen.WaitForWindow([](const TracedWindow& w) { return Tool(w, QStringLiteral("Record successivo")); }))
        << screen.Keep(QStringLiteral("entry")).toStdString();

    // Data entry shows each field by its border, apart from the other, and
    // the caret in the first one.
    QList<QRect> fields;
    const QImage shown = screen.WaitForScreen([&](const QImage& shot) {
        fields = Boxes(shot, Page(shot));
        return fields.size() == 2 && Inked(shot, fields[0].adjusted(2, 2, -2, -2));
    });
    ASSERT_FALSE(shown.isNull()) << fields.size() << " field borders; " << screen.Keep(QStringLiteral("entry")).toStdString();
    const QRect first = fields[0];
    const QRect second = fields[1];
    EXPECT_FALSE(first.intersects(second)) << screen.Keep(QStringLiteral("entry")).toStdString();

    // A value longer than its field shows its end as it is typed, on the
    // field's one line: never a hidden second line.
    const QString name = QStringLiteral("Anna Maria Bianchi De Luca");
    ASSERT_TRUE(screen.Click(first.center()));
    ASSERT_TRUE(screen.Type(name));
    EXPECT_FALSE(screen.WaitForScreen([&](const QImage& now) { return Inked(now, RightThird(first)); }).isNull())
        << screen.Keep(QStringLiteral("long")).toStdString();
    ASSERT_TRUE(screen.Click(second.center()));
    ASSERT_TRUE(screen.Type(QStringLiteral("Roma")));
    const auto bar = screen.WaitForWindow([](const TracedWindow& w) { return Tool(w, QStringLiteral("Record successivo")); });
    ASSERT_TRUE(bar);
    ASSERT_TRUE(screen.Click(Tool(*bar, QStringLiteral("Record successivo"))->rect.center()));
    // The record goes to the database as the move writes it.
    const QString database = folder + QStringLiteral("/Schede.mdb");
    const QString expected = name + QStringLiteral("|Roma");
    QDeadlineTimer limit(20000);
    QString rows;
    while ((rows = Rows(database, QStringLiteral("select Field_1, Field_2 from Schede"))) != expected && !limit.hasExpired())
        QThread::msleep(50);
    EXPECT_EQ(rows, expected);
}

// A moved field, undone, stands where it stood and nothing stays selected:
// the status bar no longer says the place and size of the undone move.
TEST(FormScreenTest, AnUndoneMoveLeavesTheStatusBarWithoutThePlaceItUndid)
{
    ProgramScreen screen;
    if (!screen.Available())
        GTEST_SKIP() << "no virtual screen: " << screen.Why().toStdString();
    const auto main = NewTableForm(screen, screen.Folder(QStringLiteral("doc")), QStringLiteral("Spostato"));
    ASSERT_TRUE(main) << screen.Keep(QStringLiteral("toolbar")).toStdString() << screen.Output().toStdString();
    // A status cell's text; an empty cell is not traced.
    const auto textOf = [](const TracedWindow& w, const QString& name) {
        const TracedItem* item = Named(w, name);
        return item ? item->text : QString();
    };
    const auto isMain = [](const TracedWindow& w) { return w.title.contains(QStringLiteral("Spostato")); };
    const auto cell = [&](const QString& name) {
        const auto window = screen.WaitForWindow(isMain);
        return window ? textOf(*window, name) : QStringLiteral("<no main window>");
    };
    const auto waitForCell = [&](const QString& name, const std::function<bool(const QString&)>& test) {
        return screen.WaitForWindow([&](const TracedWindow& w) { return isMain(w) && test(textOf(w, name)); }).has_value();
    };

    ASSERT_TRUE(screen.Click(Tool(*main, QStringLiteral("Inserisci Campo testo"))->rect.center()));
    // The field inserted is selected: a click on the page lets it go.
    ASSERT_TRUE(waitForCell(QStringLiteral("pnlStatusObject"), [](const QString& t) { return t.startsWith(QStringLiteral("Campo")); }));
    ASSERT_TRUE(ClickEmptyPage(screen));
    ASSERT_TRUE(waitForCell(QStringLiteral("pnlStatusObject"), [](const QString& t) { return t == QStringLiteral("Sfondo"); }));
    QList<QRect> fields;
    ASSERT_FALSE(screen.WaitForScreen([&](const QImage& shot) {
                           fields = Boxes(shot, Page(shot));
                           return fields.size() == 1;
                       }).isNull())
        << screen.Keep(QStringLiteral("inserito")).toStdString();
    const QRect field = fields[0];
    // Selected, the field's place stands in the status bar (the
    // background's, selected at first, is the page's corner).
    const QString before = cell(QStringLiteral("pnlStatusPosition"));
    // A press on the field selects it; the drag moves it.
    ASSERT_TRUE(screen.Screen().Drag(field.center(), field.center() + QPoint(80, 90)));
    ASSERT_TRUE(waitForCell(QStringLiteral("pnlStatusObject"), [](const QString& t) { return t.startsWith(QStringLiteral("Campo")); }))
        << cell(QStringLiteral("pnlStatusObject")).toStdString();
    ASSERT_TRUE(waitForCell(QStringLiteral("pnlStatusPosition"),
                            [&](const QString& t) { return !t.isEmpty() && t != before; }))
        << screen.Keep(QStringLiteral("spostato")).toStdString();

    ASSERT_TRUE(screen.Key(QStringLiteral("ctrl+z")));
    EXPECT_TRUE(waitForCell(QStringLiteral("pnlStatusPosition"), [](const QString& t) { return t.isEmpty(); }))
        << cell(QStringLiteral("pnlStatusPosition")).toStdString() << " "
        << screen.Keep(QStringLiteral("annullato")).toStdString();
    EXPECT_EQ(cell(QStringLiteral("pnlStatusDimension")), QString());
    EXPECT_EQ(cell(QStringLiteral("pnlStatusObject")), QString());
    // The field is back where it was inserted.
    EXPECT_FALSE(screen.WaitForScreen([&](const QImage& shot) {
                           const QList<QRect> now = Boxes(shot, Page(shot));
                           return now.size() == 1 && now[0] == field;
                       }).isNull())
        << screen.Keep(QStringLiteral("annullato")).toStdString();
}

// A table of many records: the counter shows the last record's number and
// the count whole, and the mode button beside it stays clear of it.
TEST(FormScreenTest, TheRecordCounterOfALongTableShowsWholeBesideTheModeButton)
{
    ProgramScreen screen;
    if (!screen.Available())
        GTEST_SKIP() << "no virtual screen: " << screen.Why().toStdString();
    const QString folder = screen.Folder(QStringLiteral("doc"));
    const auto main = NewTableForm(screen, folder, QStringLiteral("Grande"));
    ASSERT_TRUE(main) << screen.Keep(QStringLiteral("toolbar")).toStdString() << screen.Output().toStdString();
    ASSERT_TRUE(screen.Click(Tool(*main, QStringLiteral("Inserisci Campo testo"))->rect.center()));
    // Data entry makes the table; the records come from outside meanwhile.
    const QPoint mode = Tool(*main, kMode)->rect.center();
    ASSERT_TRUE(screen.Click(mode));
    const auto entry = [](const TracedWindow& w) { return Tool(w, QStringLiteral("Ultimo record")) != nullptr; };
    ASSERT_TRUE(screen.WaitForWindow(entry)) << screen.Keep(QStringLiteral("entry")).toStdString();
    const QString database = folder + QStringLiteral("/Grande.mdb");
    QProcess sqlite;
    sqlite.start(QStringLiteral("sqlite3"),
                 {database, QStringLiteral(".timeout 10000"),
                  QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 12345) "
                                 "INSERT INTO Grande (Field_1) SELECT 'Nome ' || i FROM n")});
    ASSERT_TRUE(sqlite.waitForFinished(20000));
    ASSERT_EQ(Rows(database, QStringLiteral("select count(*) from Grande")), QStringLiteral("12345"));

    // Back to design and again to data entry, the form reads the table anew.
    ASSERT_TRUE(screen.Click(mode));
    ASSERT_TRUE(screen.WaitForWindow([&](const TracedWindow& w) { return !entry(w) && Tool(w, kMode); }));
    ASSERT_TRUE(screen.Click(mode));
    const auto bar = screen.WaitForWindow(entry);
    ASSERT_TRUE(bar);
    ASSERT_TRUE(screen.Click(Tool(*bar, QStringLiteral("Ultimo record"))->rect.center()));

    const QString count = QStringLiteral("12345/12345");
    // The count stands whole inside its cell, and the mode button clear of it.
    const auto whole = [&](const TracedWindow& w) {
        const TracedItem* counter = Named(w, QStringLiteral("lblRecord"));
        const TracedItem* button = Tool(w, kMode);
        if (!counter || counter->text != count || !button || button->rect.intersects(counter->rect)
            || !w.client.contains(button->rect))
            return false;
        return std::all_of(w.items.begin(), w.items.end(), [&](const TracedItem& item) {
            return item.kind != QLatin1String("label") || item.text != count || counter->rect.contains(item.rect);
        });
    };
    const auto last = screen.WaitForWindow(whole);
    ASSERT_TRUE(last) << screen.Keep(QStringLiteral("ultimo")).toStdString();
    const TracedItem* button = Tool(*last, kMode);

    // The mode button, moved along, still takes the form back to design.
    ASSERT_TRUE(screen.Click(button->rect.center()));
    EXPECT_TRUE(screen.WaitForWindow([&](const TracedWindow& w) {
        return Tool(w, QStringLiteral("Inserisci Campo testo")) && !entry(w);
    })) << screen.Keep(QStringLiteral("progettazione")).toStdString();
}

} // namespace

// Each button of the tool bar and of the record bar shows a picture of its
// own (never one shared with another command), and "Esci" of the File menu
// ends the designer cleanly from data entry.
TEST(FormScreenTest, EachToolButtonShowsItsOwnPictureAndExitEndsCleanly)
{
    ProgramScreen screen;
    if (!screen.Available())
        GTEST_SKIP() << "no virtual screen: " << screen.Why().toStdString();
    const QString folder = screen.Folder(QStringLiteral("doc"));
    const auto main = NewTableForm(screen, folder, QStringLiteral("Rubrica"));
    ASSERT_TRUE(main) << screen.Keep(QStringLiteral("toolbar")).toStdString() << screen.Output().toStdString();

    // The pictures of the buttons with these tips, as the screen shows them,
    // all different from one another.
    const auto allDifferent = [&](const TracedWindow& window, const QStringList& tips) {
        const QImage shot = screen.Grab();
        QList<QImage> pictures;
        for (const QString& tip : tips) {
            const TracedItem* button = Tool(window, tip);
            EXPECT_TRUE(button) << tip.toStdString();
            if (!button)
                return;
            // Inside the button's border, which its state may draw.
            pictures.append(shot.copy(button->rect.adjusted(3, 3, -3, -3)));
        }
        for (int i = 0; i < pictures.size(); ++i)
            for (int j = i + 1; j < pictures.size(); ++j)
                EXPECT_NE(pictures[i], pictures[j]) << tips[i].toStdString() << " / " << tips[j].toStdString() << " "
                                                    << screen.Keep(QStringLiteral("pictures")).toStdString();
    };
    allDifferent(*main, {QStringLiteral("Inserisci Sfondo"), QStringLiteral("Inserisci Campo testo"),
                         QStringLiteral("Inserisci Campo immagine"), QStringLiteral("Inserisci Griglia"),
                         QStringLiteral("Inserisci Testo"), QStringLiteral("Inserisci Figura"),
                         QStringLiteral("Inserisci Linea"), QStringLiteral("Inserisci Pulsante"),
                         QStringLiteral("Editor Grafico"), QStringLiteral("Informazioni")});

    ASSERT_TRUE(screen.Click(Tool(*main, QStringLiteral("Inserisci Campo testo"))->rect.center()));
    ASSERT_TRUE(screen.Click(Tool(*main, kMode)->rect.center()));
    const auto entry =
        screen.WaitForWindow([](const TracedWindow& w) { return Tool(w, QStringLiteral("Record successivo")); });
    ASSERT_TRUE(entry) << screen.Keep(QStringLiteral("entry")).toStdString();
    allDifferent(*entry, {QStringLiteral("Inserisci record"), QStringLiteral("Elimina record"),
                          QStringLiteral("Primo record"), QStringLiteral("Record precedente"),
                          QStringLiteral("Record successivo"), QStringLiteral("Ultimo record")});

    ASSERT_TRUE(screen.Type(QStringLiteral("Anna")));
    ASSERT_TRUE(screen.ChooseMenuItem(QStringLiteral("f"), QStringLiteral("Esci")));
    ASSERT_TRUE(screen.WaitForEnd()) << screen.Keep(QStringLiteral("esci")).toStdString();
    EXPECT_EQ(screen.Process().exitStatus(), QProcess::NormalExit) << screen.Output().toStdString();
    EXPECT_EQ(screen.Process().exitCode(), 0) << screen.Output().toStdString();
    EXPECT_EQ(Rows(folder + QStringLiteral("/Rubrica.mdb"), QStringLiteral("select Field_1 from Rubrica")),
              QStringLiteral("Anna"));
}

// ---- the second pass: inserted objects apart, an image field's frame, the
// caret of a new record

namespace {


// Whether the rectangle's four edges show as lines darker than the page.
bool FrameShows(const QImage& shot, const QRect& place)
{
    int dark = 0;
    for (int x = place.left() + 2; x <= place.right() - 2; ++x)
        dark += qGray(shot.pixel(x, place.top())) < 200 && qGray(shot.pixel(x, place.bottom())) < 200 ? 1 : 0;
    for (int y = place.top() + 2; y <= place.bottom() - 2; ++y)
        dark += qGray(shot.pixel(place.left(), y)) < 200 && qGray(shot.pixel(place.right(), y)) < 200 ? 1 : 0;
    return dark >= (place.width() + place.height() - 8) * 9 / 10;
}



} // namespace

// Objects inserted one after another each find a free place on the page:
// three text fields, an image field and a grid stand apart, and in data
// entry the grid covers no field.
TEST(EditorsSecondPass, InsertedFormObjectsNeverOverlap)
{
    testsupport::ScopedModelProgram program;
    ProgramScreen screen;
    if (!screen.Available())
        GTEST_SKIP() << "no virtual screen: " << screen.Why().toStdString();
    const QString folder = screen.Folder(QStringLiteral("doc"));
    const auto main = NewTableForm(screen, folder, QStringLiteral("Posti"));
    ASSERT_TRUE(main) << screen.Keep(QStringLiteral("avvio")).toStdString() << screen.Output().toStdString();
    const QPoint field = Tool(*main, QStringLiteral("Inserisci Campo testo"))->rect.center();
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(screen.Click(field));
    ASSERT_TRUE(screen.Click(Tool(*main, QStringLiteral("Inserisci Campo immagine"))->rect.center()));
    ASSERT_TRUE(screen.Click(Tool(*main, QStringLiteral("Inserisci Griglia"))->rect.center()));
    const auto objects = SavedObjects(screen, folder + QStringLiteral("/Posti.frt"), 5);
    ASSERT_EQ(objects.size(), 5) << screen.Keep(QStringLiteral("salvato")).toStdString();
    // A new table form is 400 by 300 pixels.
    const QRect page(0, 0, 400, 300);
    for (int i = 0; i < objects.size(); ++i) {
        EXPECT_TRUE(page.contains(objects[i].second)) << objects[i].first;
        for (int j = i + 1; j < objects.size(); ++j)
            EXPECT_FALSE(objects[i].second.intersects(objects[j].second))
                << objects[i].first << " / " << objects[j].first << " "
                << screen.Keep(QStringLiteral("sovrapposti")).toStdString();
    }

    // In data entry each field shows its whole frame.
    ASSERT_TRUE(screen.Click(Tool(*main, kMode)->rect.center()));
    const auto entry = MainWhen(screen, QStringLiteral("Posti"), [](const TracedWindow& w) {
        return Tool(w, QStringLiteral("Record successivo")) && EntryFields(w).size() == 3;
    });
    ASSERT_TRUE(entry) << screen.Keep(QStringLiteral("compilazione")).toStdString();
    for (const QRect& box : EntryFields(*entry))
        EXPECT_FALSE(screen.WaitForScreen([&](const QImage& shot) { return FrameShows(shot, box.adjusted(-1, -1, 1, 1)); })
                         .isNull())
            << screen.Keep(QStringLiteral("coperto")).toStdString();
}

// An image field shows its frame on the page as soon as it is inserted, and
// in data entry, before anything is clicked.
TEST(EditorsSecondPass, AnImageFieldShowsAFrameInDesignAndDataEntry)
{
    testsupport::ScopedModelProgram program;
    ProgramScreen screen;
    if (!screen.Available())
        GTEST_SKIP() << "no virtual screen: " << screen.Why().toStdString();
    const QString folder = screen.Folder(QStringLiteral("doc"));
    const auto main = NewTableForm(screen, folder, QStringLiteral("Foto"));
    ASSERT_TRUE(main) << screen.Keep(QStringLiteral("avvio")).toStdString() << screen.Output().toStdString();
    ASSERT_TRUE(screen.Click(Tool(*main, QStringLiteral("Inserisci Campo immagine"))->rect.center()));
    const auto objects = SavedObjects(screen, folder + QStringLiteral("/Foto.frt"), 1);
    ASSERT_EQ(objects.size(), 1) << screen.Keep(QStringLiteral("salvato")).toStdString();
    QRect place;
    EXPECT_FALSE(screen.WaitForScreen([&](const QImage& shot) {
                           place = objects[0].second.translated(Page(shot).topLeft());
                           return FrameShows(shot, place);
                       }).isNull())
        << screen.Keep(QStringLiteral("progetto")).toStdString();

    ASSERT_TRUE(screen.Click(Tool(*main, kMode)->rect.center()));
    ASSERT_TRUE(screen.WaitForWindow([](const TracedWindow& w) { return Tool(w, QStringLiteral("Record successivo")); }))
        << screen.Keep(QStringLiteral("compilazione")).toStdString();
    EXPECT_FALSE(screen.WaitForScreen([&](const QImage& shot) { return FrameShows(shot, place); }).isNull())
        << screen.Keep(QStringLiteral("compilazione")).toStdString();
}

// "Inserisci record" takes the caret to the first field, whatever field was
// typed into last: what is typed next goes into the new record's first
// field.
TEST(EditorsSecondPass, ANewRecordTakesTheCaretToTheFirstField)
{
    ProgramScreen screen;
    if (!screen.Available())
        GTEST_SKIP() << "no virtual screen: " << screen.Why().toStdString();
    const QString folder = screen.Folder(QStringLiteral("doc"));
    const auto main = NewTableForm(screen, folder, QStringLiteral("Rubrica"));
    ASSERT_TRUE(main) << screen.Keep(QStringLiteral("avvio")).toStdString() << screen.Output().toStdString();
    const QPoint field = Tool(*main, QStringLiteral("Inserisci Campo testo"))->rect.center();
    ASSERT_TRUE(screen.Click(field));
    ASSERT_TRUE(screen.Click(field));
    ASSERT_TRUE(screen.Click(Tool(*main, kMode)->rect.center()));
    const auto entry = MainWhen(screen, QStringLiteral("Rubrica"), [](const TracedWindow& w) {
        return Tool(w, QStringLiteral("Inserisci record")) && EntryFields(w).size() == 2;
    });
    ASSERT_TRUE(entry) << screen.Keep(QStringLiteral("compilazione")).toStdString();
    // The second field, the lower one.
    ASSERT_TRUE(screen.Click(EntryFields(*entry)[1].center()));
    ASSERT_TRUE(screen.Type(QStringLiteral("Roma")));
    ASSERT_TRUE(screen.Click(Tool(*entry, QStringLiteral("Inserisci record"))->rect.center()));
    ASSERT_TRUE(screen.WaitForWindow(
        [](const TracedWindow& w) { return w.Find(QStringLiteral("label"), QStringLiteral("2/2")) != nullptr; }))
        << screen.Keep(QStringLiteral("nuovo")).toStdString();
    ASSERT_TRUE(screen.Type(QStringLiteral("Anna")));
    ASSERT_TRUE(screen.Click(Tool(*entry, QStringLiteral("Primo record"))->rect.center()));
    const QString database = folder + QStringLiteral("/Rubrica.mdb");
    const QString expected = QStringLiteral("|Roma\nAnna|");
    const QString sql = QStringLiteral("select coalesce(Field_1, ''), coalesce(Field_2, '') from Rubrica");
    QDeadlineTimer limit(20000);
    QString rows;
    while ((rows = Rows(database, sql)) != expected && !limit.hasExpired())
        QThread::msleep(50);
    EXPECT_EQ(rows, expected) << screen.Keep(QStringLiteral("record")).toStdString();
}

// ---- the grid of data entry

namespace {

// The texts of the items of that kind (and class, when given), top first.
QStringList TextsOf(const TracedWindow& window, const QString& kind, const QString& className = QString())
{
    QList<const TracedItem*> found;
    for (const TracedItem& item : window.items)
        if (item.kind == kind && (className.isEmpty() || item.className == className))
            found << &item;
    std::stable_sort(found.begin(), found.end(),
                     [](const TracedItem* a, const TracedItem* b) { return a->rect.top() < b->rect.top(); });
    QStringList texts;
    for (const TracedItem* item : found)
        texts << item->text;
    return texts;
}

// What data entry shows of the current record: the grid's selected row (its
// cells apart by tabs), the first field and the record counter.
QString Current(const TracedWindow& window)
{
    QString selected;
    for (const TracedItem& item : window.items)
        if (item.kind == QLatin1String("tablerow") && item.checked)
            selected += (selected.isEmpty() ? QString() : QStringLiteral(" + ")) + item.text;
    const TracedItem* counter = Named(window, QStringLiteral("lblRecord"));
    return selected + QStringLiteral(" | ") + TextsOf(window, QStringLiteral("field"), QStringLiteral("QPlainTextEdit")).value(0)
           + QStringLiteral(" | ") + (counter ? counter->text : QString());
}

// What Current shows at record N of five "Nome N", "Citta N".
QString AtRecord(int n, const QString& name = QString())
{
    const QString shown = name.isEmpty() ? QStringLiteral("Nome %1").arg(n) : name;
    return QStringLiteral("%1\tCitta %2 | %1 | %2/5").arg(shown).arg(n);
}

// The row of the grid in sight whose first cell is the text.
const TracedItem* GridRow(const TracedWindow& window, const QString& first)
{
    for (const TracedItem& item : window.items)
        if (item.kind == QLatin1String("tablerow") && item.text.section(QLatin1Char('\t'), 0, 0) == first)
            return &item;
    return nullptr;
}

// Holds the program still while the user's input queues up, as a loaded
// machine or a quick hand makes it wait; lets it go on at the end.
class HeldProgram
{
public:
    explicit HeldProgram(qint64 pid) : m_pid(pid) { m_held = m_pid > 0 && ::kill(pid_t(m_pid), SIGSTOP) == 0; }
    ~HeldProgram() { Release(); }
    HeldProgram(const HeldProgram&) = delete;
    HeldProgram& operator=(const HeldProgram&) = delete;
    bool Held() const { return m_held; }
    void Release()
    {
        if (m_held)
            ::kill(pid_t(m_pid), SIGCONT);
        m_held = false;
    }

private:
    qint64 m_pid;
    bool m_held = false;
};

} // namespace

// A table form with two fields and a grid, five records typed in: a click
// on a row of the grid shows its record, and Down and Up then move one row
// from the row clicked, the fields with them. So too when the record shown
// was edited before the click (its saving fills the grid anew) and the
// click and the key both wait while the program is busy, and after a move
// of the record bar.
TEST(FormScreenTest, DownAndUpAfterAClickOnTheGridMoveOneRowFromTheRowClicked)
{
    ProgramScreen screen;
    if (!screen.Available())
        GTEST_SKIP() << "no virtual screen: " << screen.Why().toStdString();
    const QString folder = screen.Folder(QStringLiteral("doc"));
    const auto main = NewTableForm(screen, folder, QStringLiteral("Elenco"));
    ASSERT_TRUE(main) << screen.Keep(QStringLiteral("avvio")).toStdString() << screen.Output().toStdString();
    const QPoint field = Tool(*main, QStringLiteral("Inserisci Campo testo"))->rect.center();
    ASSERT_TRUE(screen.Click(field));
    ASSERT_TRUE(screen.Click(field));
    ASSERT_TRUE(screen.Click(Tool(*main, QStringLiteral("Inserisci Griglia"))->rect.center()));
    ASSERT_TRUE(screen.Click(Tool(*main, kMode)->rect.center()));
    const auto isMain = [](const TracedWindow& w) { return w.title.contains(QStringLiteral("Elenco")); };
    const auto entry = MainWhen(screen, QStringLiteral("Elenco"), [](const TracedWindow& w) {
        return Tool(w, QStringLiteral("Inserisci record")) && EntryFields(w).size() == 2;
    });
    ASSERT_TRUE(entry) << screen.Keep(QStringLiteral("compilazione")).toStdString();
    const QRect first = EntryFields(*entry)[0];

    // Five records, typed as a user does.
    ASSERT_TRUE(screen.Click(first.center()));
    for (int n = 1; n <= 5; ++n) {
        ASSERT_TRUE(screen.Type(QStringLiteral("Nome %1").arg(n)));
        ASSERT_TRUE(screen.Key(QStringLiteral("Tab")));
        ASSERT_TRUE(screen.Type(QStringLiteral("Citta %1").arg(n)));
        ASSERT_TRUE(screen.Click(Tool(*entry, QStringLiteral("Inserisci record"))->rect.center()));
        const QString count = QStringLiteral("%1/%1").arg(n + 1);
        ASSERT_TRUE(screen.WaitForWindow([&](const TracedWindow& w) { return isMain(w) && w.Find(QStringLiteral("label"), count); }))
            << screen.Keep(QStringLiteral("record")).toStdString();
    }
    ASSERT_TRUE(screen.Click(Tool(*entry, QStringLiteral("Primo record"))->rect.center()));
    std::optional<TracedWindow> now;
    const auto showing = [&](const QString& expected) {
        now = screen.WaitForWindow([&](const TracedWindow& w) { return isMain(w) && Current(w) == expected; });
        return now.has_value();
    };
    const auto lastSeen = [&] {
        const auto w = screen.WaitForWindow(isMain, 1000);
        return (w ? Current(*w) : QStringLiteral("<no window>")).toStdString() + " "
               + screen.Keep(QStringLiteral("griglia")).toStdString();
    };
    ASSERT_TRUE(showing(AtRecord(1))) << lastSeen();

    // A click on the second row, then Down and Up.
    const TracedItem* second = GridRow(*now, QStringLiteral("Nome 2"));
    ASSERT_TRUE(second) << Current(*now).toStdString();
    ASSERT_TRUE(screen.Click(second->rect.center()));
    EXPECT_TRUE(showing(AtRecord(2))) << lastSeen();
    ASSERT_TRUE(screen.Key(QStringLiteral("Down")));
    EXPECT_TRUE(showing(AtRecord(3))) << lastSeen();
    ASSERT_TRUE(screen.Key(QStringLiteral("Up")));
    EXPECT_TRUE(showing(AtRecord(2))) << lastSeen();

    // The second record edited, then a click on the third row and Down
    // given while the program is held: the edit is saved, and Down goes on
    // from the row clicked.
    ASSERT_TRUE(screen.Click(first.center()));
    ASSERT_TRUE(screen.Key(QStringLiteral("End")));
    ASSERT_TRUE(screen.Type(QStringLiteral("x")));
    ASSERT_TRUE(screen.WaitForWindow([&](const TracedWindow& w) {
        return isMain(w) && TextsOf(w, QStringLiteral("field"), QStringLiteral("QPlainTextEdit")).value(0) == QStringLiteral("Nome 2x");
    }));
    now = screen.WaitForWindow(isMain);
    ASSERT_TRUE(now);
    const TracedItem* third = GridRow(*now, QStringLiteral("Nome 3"));
    ASSERT_TRUE(third) << Current(*now).toStdString();
    {
        HeldProgram held(screen.Process().processId());
        ASSERT_TRUE(held.Held());
        ASSERT_TRUE(screen.Screen().Click(third->rect.center()));
        ASSERT_TRUE(screen.Screen().Key(QStringLiteral("Down")));
        // The screen has taken both before the program goes on.
        screen.Screen().Windows();
    }
    EXPECT_TRUE(showing(AtRecord(4))) << lastSeen();
    ASSERT_TRUE(screen.Key(QStringLiteral("Up")));
    EXPECT_TRUE(showing(AtRecord(3))) << lastSeen();

    // "Record successivo" and Down at once: two records on.
    {
        HeldProgram held(screen.Process().processId());
        ASSERT_TRUE(held.Held());
        ASSERT_TRUE(screen.Screen().Click(Tool(*entry, QStringLiteral("Record successivo"))->rect.center()));
        ASSERT_TRUE(screen.Screen().Key(QStringLiteral("Down")));
        screen.Screen().Windows();
    }
    EXPECT_TRUE(showing(AtRecord(5))) << lastSeen();
    EXPECT_EQ(Rows(folder + QStringLiteral("/Elenco.mdb"), QStringLiteral("select Field_1 from Elenco where Field_2 = 'Citta 2'")),
              QStringLiteral("Nome 2x"));
}

// Records another program added while the form was in design show in the
// grid once data entry starts again, the first one selected, and the
// counter counts them from the first.
TEST(FormScreenTest, DataEntryListsInTheGridTheRecordsAddedMeanwhile)
{
    ProgramScreen screen;
    if (!screen.Available())
        GTEST_SKIP() << "no virtual screen: " << screen.Why().toStdString();
    const QString folder = screen.Folder(QStringLiteral("doc"));
    const auto main = NewTableForm(screen, folder, QStringLiteral("Lista"));
    ASSERT_TRUE(main) << screen.Keep(QStringLiteral("avvio")).toStdString() << screen.Output().toStdString();
    ASSERT_TRUE(screen.Click(Tool(*main, QStringLiteral("Inserisci Campo testo"))->rect.center()));
    ASSERT_TRUE(screen.Click(Tool(*main, QStringLiteral("Inserisci Griglia"))->rect.center()));
    // Data entry makes the table; back in design, the records come.
    const QPoint mode = Tool(*main, kMode)->rect.center();
    const auto entry = [](const TracedWindow& w) { return Tool(w, QStringLiteral("Inserisci record")) != nullptr; };
    ASSERT_TRUE(screen.Click(mode));
    ASSERT_TRUE(screen.WaitForWindow(entry)) << screen.Keep(QStringLiteral("compilazione")).toStdString();
    ASSERT_TRUE(screen.Click(mode));
    ASSERT_TRUE(screen.WaitForWindow([&](const TracedWindow& w) { return !entry(w) && Tool(w, kMode); }));
    const QString database = folder + QStringLiteral("/Lista.mdb");
    QProcess sqlite;
    sqlite.start(QStringLiteral("sqlite3"), {database, QStringLiteral(".timeout 10000"),
                                             QStringLiteral("INSERT INTO Lista (Field_1) VALUES ('Anna'), ('Bruno'), ('Carla')")});
    ASSERT_TRUE(sqlite.waitForFinished(20000));
    ASSERT_EQ(Rows(database, QStringLiteral("select count(*) from Lista")), QStringLiteral("3"));

    ASSERT_TRUE(screen.Click(mode));
    const auto rows = [](const TracedWindow& w) { return TextsOf(w, QStringLiteral("tablerow")); };
    const auto shown = screen.WaitForWindow([&](const TracedWindow& w) {
        return entry(w) && rows(w) == QStringList{QStringLiteral("Anna"), QStringLiteral("Bruno"), QStringLiteral("Carla")}
               && Current(w) == QStringLiteral("Anna | Anna | 1/3");
    });
    const auto last = screen.WaitForWindow(entry, 1000);
    EXPECT_TRUE(shown) << (last ? (rows(*last).join(QLatin1Char(',')) + QStringLiteral(" / ") + Current(*last)).toStdString() : "")
                       << " " << screen.Keep(QStringLiteral("griglia")).toStdString();
}

// ---- a table without records, a window smaller than its page

namespace {

// The scroll bars shown in the window, inside the rectangle.
QList<QRect> ScrollBarsIn(const TracedWindow& window, const QRect& inside)
{
    QList<QRect> bars;
    for (const TracedItem& item : window.items)
        if (item.kind == QLatin1String("scrollbar") && inside.contains(item.rect))
            bars << item.rect;
    return bars;
}

} // namespace

// A table form with a field and a grid, its table without records: the
// grid's title row stays its title, never a row to select. A click on it
// selects nothing and loads nothing; the field holds only what is typed.
TEST(FormScreenTest, TheGridsTitleRowOverNoRecordsIsNeverSelected)
{
    testsupport::ScopedModelProgram program;
    ProgramScreen screen;
    if (!screen.Available())
        GTEST_SKIP() << "no virtual screen: " << screen.Why().toStdString();
    const QString folder = screen.Folder(QStringLiteral("doc"));
    const auto main = NewTableForm(screen, folder, QStringLiteral("Vuota"));
    ASSERT_TRUE(main) << screen.Keep(QStringLiteral("avvio")).toStdString() << screen.Output().toStdString();
    ASSERT_TRUE(screen.Click(Tool(*main, QStringLiteral("Inserisci Campo testo"))->rect.center()));
    ASSERT_TRUE(screen.Click(Tool(*main, QStringLiteral("Inserisci Griglia"))->rect.center()));
    const auto objects = SavedObjects(screen, folder + QStringLiteral("/Vuota.frt"), 2);
    ASSERT_EQ(objects.size(), 2) << screen.Keep(QStringLiteral("salvato")).toStdString();
    // The grid is the taller of the two.
    const QRect grid = std::max(objects[0].second, objects[1].second,
                                [](const QRect& a, const QRect& b) { return a.height() < b.height(); });
    const QRect page = Page(screen.Grab());

    ASSERT_TRUE(screen.Click(Tool(*main, kMode)->rect.center()));
    const auto entry = MainWhen(screen, QStringLiteral("Vuota"), [](const TracedWindow& w) {
        return Tool(w, QStringLiteral("Inserisci record")) && EntryFields(w).size() == 1;
    });
    ASSERT_TRUE(entry) << screen.Keep(QStringLiteral("compilazione")).toStdString();
    // A click on the grid's first line, its titles.
    ASSERT_TRUE(screen.Click(page.topLeft() + grid.topLeft() + QPoint(30, 8)));
    ASSERT_TRUE(screen.Click(EntryFields(*entry)[0].center()));
    ASSERT_TRUE(screen.Type(QStringLiteral("Anna")));
    const auto typed = MainWhen(screen, QStringLiteral("Vuota"), [](const TracedWindow& w) {
        return TextsOf(w, QStringLiteral("field"), QStringLiteral("QPlainTextEdit")).value(0).contains(QStringLiteral("Anna"));
    });
    ASSERT_TRUE(typed) << screen.Keep(QStringLiteral("scritto")).toStdString();
    EXPECT_EQ(TextsOf(*typed, QStringLiteral("field"), QStringLiteral("QPlainTextEdit")).value(0), QStringLiteral("Anna"));
    // No row of records shows, so none is selected.
    EXPECT_EQ(TextsOf(*typed, QStringLiteral("tablerow")), QStringList()) << screen.Keep(QStringLiteral("griglia")).toStdString();
}

// A page larger than the window reaches all of it through the window's
// scroll bars: a field on it moves, as both bars are dragged to their ends,
// by what the page has beyond the window's edges. A form the window holds
// whole shows no bar.
TEST(FormScreenTest, APageLargerThanTheWindowScrollsToAllOfIt)
{
    testsupport::ScopedModelProgram program;
    ProgramScreen screen;
    if (!screen.Available())
        GTEST_SKIP() << "no virtual screen: " << screen.Why().toStdString();
    const QString folder = screen.Folder(QStringLiteral("doc"));
    // Wider and taller than the screen.
    const QSize size(1100, 800);
    const auto main = NewTableForm(screen, folder, QStringLiteral("Ampia"), nullptr, nullptr, size);
    ASSERT_TRUE(main) << screen.Keep(QStringLiteral("avvio")).toStdString() << screen.Output().toStdString();
    const auto isMain = [](const TracedWindow& w) { return w.title.contains(QStringLiteral("Ampia")); };
    // Two bars, across the window's foot and down its right side.
    const auto bars = screen.WaitForWindow([&](const TracedWindow& w) { return isMain(w) && ScrollBarsIn(w, w.client).size() == 2; });
    ASSERT_TRUE(bars) << screen.Keep(QStringLiteral("barre")).toStdString();

    // A field, dragged into the middle of what shows (its grips gone first).
    ASSERT_TRUE(screen.Click(Tool(*main, QStringLiteral("Inserisci Campo testo"))->rect.center()));
    ASSERT_TRUE(screen.WaitForWindow([&](const TracedWindow& w) {
        return isMain(w) && Named(w, QStringLiteral("pnlStatusObject"))
               && Named(w, QStringLiteral("pnlStatusObject"))->text.startsWith(QStringLiteral("Campo"));
    }));
    ASSERT_TRUE(ClickEmptyPage(screen));
    QList<QRect> fields;
    QRect shown;
    ASSERT_FALSE(screen.WaitForScreen([&](const QImage& shot) {
                           shown = Page(shot);
                           fields = Boxes(shot, shown);
                           return fields.size() == 1;
                       }).isNull())
        << screen.Keep(QStringLiteral("inserito")).toStdString();
    const QRect inserted = fields[0];
    ASSERT_TRUE(screen.Screen().Drag(inserted.center(), shown.center()));
    // A click on the page leaves the field without its grips.
    ASSERT_TRUE(screen.Click(QPoint(shown.left() + 30, shown.bottom() - 30)));
    QRect field;
    ASSERT_FALSE(screen.WaitForScreen([&](const QImage& shot) {
                           const QList<QRect> now = Boxes(shot, Page(shot));
                           field = now.value(0);
                           return now.size() == 1 && field.top() > inserted.bottom();
                       }).isNull())
        << screen.Keep(QStringLiteral("spostato")).toStdString();
    // The part of the page in sight is the window's whole area.
    ASSERT_LT(shown.width(), size.width());
    ASSERT_LT(shown.height(), size.height());

    // Each bar's handle dragged past its end.
    for (const QRect& bar : ScrollBarsIn(*bars, bars->client)) {
        const bool down = bar.height() > bar.width();
        const QPoint from = down ? QPoint(bar.center().x(), bar.top() + bar.width() + 6)
                                 : QPoint(bar.left() + bar.height() + 6, bar.center().y());
        const QPoint to = down ? QPoint(from.x(), bar.bottom() + 60) : QPoint(bar.right() + 60, from.y());
        ASSERT_TRUE(screen.Screen().Drag(from, to));
    }
    const QRect scrolled = field.translated(-(size.width() - shown.width()), -(size.height() - shown.height()));
    QList<QRect> now;
    EXPECT_FALSE(screen.WaitForScreen([&](const QImage& shot) {
                           now = Boxes(shot, Page(shot));
                           return now.size() == 1 && now[0] == scrolled;
                       }).isNull())
        << (now.isEmpty() ? QRect() : now[0]).x() << "," << (now.isEmpty() ? QRect() : now[0]).y() << " for "
        << scrolled.x() << "," << scrolled.y() << " " << screen.Keep(QStringLiteral("scorsa")).toStdString();

    // A new form of the usual size shows whole, with no bar.
    ASSERT_EQ(SavedObjects(screen, folder + QStringLiteral("/Ampia.frt"), 1).size(), 1);
    ASSERT_TRUE(screen.Key(QStringLiteral("ctrl+n")));
    const auto naming = screen.WaitForWindow(
        [](const TracedWindow& w) { return Named(w, QStringLiteral("txtFileName")) && w.Framed(); });
    ASSERT_TRUE(naming) << screen.Keep(QStringLiteral("nuovo")).toStdString();
    ASSERT_TRUE(TypePageSize(screen, *naming, QSize(400, 300)));
    ASSERT_TRUE(screen.Click(Named(*naming, QStringLiteral("txtFileName"))->rect.center()));
    ASSERT_TRUE(screen.Key(QStringLiteral("ctrl+a")));
    ASSERT_TRUE(screen.Type(QStringLiteral("C:") + QString(folder).replace(QLatin1Char('/'), QLatin1Char('\\'))
                            + QStringLiteral("\\Stretta.frt")));
    ASSERT_TRUE(screen.Key(QStringLiteral("Return")));
    const auto small = screen.WaitForWindow([](const TracedWindow& w) {
        return w.title.contains(QStringLiteral("Stretta")) && Tool(w, kMode) && ScrollBarsIn(w, w.client).isEmpty();
    });
    EXPECT_TRUE(small) << screen.Keep(QStringLiteral("stretta")).toStdString();
    EXPECT_FALSE(screen.WaitForScreen([&](const QImage& shot) { return Page(shot).size() == QSize(400, 300); }).isNull())
        << screen.Keep(QStringLiteral("intera")).toStdString();
}

// A list and a drop-down list on a list form show their frames on the page
// as soon as they are inserted, where in design nothing else shows of them
// but their names, and in data entry too.
TEST(FormScreenTest, ListFieldsShowTheirFramesInDesignAndDataEntry)
{
    testsupport::ScopedModelProgram program;
    ProgramScreen screen;
    if (!screen.Available())
        GTEST_SKIP() << "no virtual screen: " << screen.Why().toStdString();
    const QString folder = screen.Folder(QStringLiteral("doc"));
    ASSERT_TRUE(NewTableForm(screen, folder, QStringLiteral("Citta"), nullptr, nullptr, std::nullopt, true));
    // The tool bar of a list form.
    const auto main = MainWhen(screen, QStringLiteral("Citta"), [](const TracedWindow& w) {
        return Tool(w, QStringLiteral("Inserisci Campo lista")) && Tool(w, QStringLiteral("Inserisci Campo lista a discesa"));
    });
    ASSERT_TRUE(main) << screen.Keep(QStringLiteral("avvio")).toStdString() << screen.Output().toStdString();
    // The page, empty yet.
    const QPoint page = Page(screen.Grab()).topLeft();
    ASSERT_TRUE(screen.Click(Tool(*main, QStringLiteral("Inserisci Campo lista"))->rect.center()));
    ASSERT_TRUE(screen.Click(Tool(*main, QStringLiteral("Inserisci Campo lista a discesa"))->rect.center()));
    const auto objects = SavedObjects(screen, folder + QStringLiteral("/Citta.frl"), 2);
    ASSERT_EQ(objects.size(), 2) << screen.Keep(QStringLiteral("salvato")).toStdString();
    for (const auto& [kind, place] : objects)
        EXPECT_FALSE(screen.WaitForScreen([&](const QImage& shot) { return FrameShows(shot, place.translated(page)); })
                         .isNull())
            << kind << " " << screen.Keep(QStringLiteral("progetto")).toStdString();

    // In data entry the list shows the same frame round its items.
    ASSERT_TRUE(screen.Click(Tool(*main, kMode)->rect.center()));
    ASSERT_TRUE(screen.WaitForWindow([](const TracedWindow& w) { return w.title.contains(QStringLiteral("Inserimento voci")); }))
        << screen.Keep(QStringLiteral("compilazione")).toStdString();
    const QRect list = std::max(objects[0].second, objects[1].second,
                                [](const QRect& a, const QRect& b) { return a.height() < b.height(); });
    EXPECT_FALSE(screen.WaitForScreen([&](const QImage& shot) { return FrameShows(shot, list.translated(page)); }).isNull())
        << screen.Keep(QStringLiteral("compilazione")).toStdString();
}

// ---- the menus as the selection changes

namespace {

// Whether the entry of the menu opened by its access key shows enabled;
// nothing when the menu never showed it. The menu is closed again.
std::optional<bool> EntryEnabled(ProgramScreen& screen, const QString& accessKey, const QString& entry)
{
    if (!screen.Key(QStringLiteral("alt+") + accessKey))
        return std::nullopt;
    const auto menu = screen.WaitForWindow([&](const TracedWindow& w) {
        return w.className == QLatin1String("QMenu") && w.Find(QStringLiteral("menuitem"), entry);
    });
    if (!menu)
        return std::nullopt;
    const bool enabled = menu->Find(QStringLiteral("menuitem"), entry)->enabled;
    if (!screen.Key(QStringLiteral("Escape"))
        || !screen.WaitForNoWindow([&](const TracedWindow& w) { return w.id == menu->id; }))
        return std::nullopt;
    return enabled;
}

// What the status bar says of the selected object's kind.
QString SelectedKind(const TracedWindow& main)
{
    const TracedItem* panel = Named(main, QStringLiteral("pnlStatusObject"));
    return panel ? panel->text : QString();
}

// Waits until the main window says that the selected object is of that kind.
std::optional<TracedWindow> Selected(ProgramScreen& screen, const QString& kind)
{
    return screen.WaitForWindow([&](const TracedWindow& w) { return w.active && SelectedKind(w) == kind; });
}

// Whether the menu bar's "Proprietà" shows enabled in the window.
bool PropertiesOffered(const TracedWindow& main)
{
    const TracedItem* menu = main.Find(QStringLiteral("menuitem"), QStringLiteral("&Proprietà"));
    return menu && menu->enabled;
}

} // namespace

// "Elimina" is offered only while an object it can delete is selected:
// not for the background, and with Cut and Copy not once nothing is
// selected. "Salva come" keeps the selection, and "Proprietà" with it, and
// leaves no database of the first name, never saved.
TEST(FormScreenTest, TheEditAndPropertiesMenusFollowTheSelection)
{
    ProgramScreen screen;
    if (!screen.Available())
        GTEST_SKIP() << "no virtual screen: " << screen.Why().toStdString();
    const QString folder = screen.Folder(QStringLiteral("doc"));
    const auto main = NewTableForm(screen, folder, QStringLiteral("Schede"));
    ASSERT_TRUE(main) << screen.Keep(QStringLiteral("nuovo")).toStdString() << screen.Output().toStdString();
    const QString del = QStringLiteral("&Elimina");

    // The new form's background is selected: nothing to delete.
    ASSERT_TRUE(Selected(screen, QStringLiteral("Sfondo"))) << screen.Keep(QStringLiteral("nuovo")).toStdString();
    EXPECT_EQ(EntryEnabled(screen, QStringLiteral("m"), del), std::optional<bool>(false))
        << screen.Keep(QStringLiteral("sfondo")).toStdString();

    // A text field, selected by a click, can be deleted.
    ASSERT_TRUE(screen.Click(Tool(*main, QStringLiteral("Inserisci Campo testo"))->rect.center()));
    ASSERT_TRUE(Selected(screen, QStringLiteral("Campo Testo1"))) << screen.Keep(QStringLiteral("inserito")).toStdString();
    ASSERT_TRUE(ClickEmptyPage(screen));
    ASSERT_TRUE(Selected(screen, QStringLiteral("Sfondo")));
    QList<QRect> fields;
    ASSERT_FALSE(screen.WaitForScreen([&](const QImage& shot) { return (fields = Boxes(shot, Page(shot))).size() == 1; })
                     .isNull())
        << screen.Keep(QStringLiteral("campo")).toStdString();
    ASSERT_TRUE(screen.Click(fields[0].center()));
    ASSERT_TRUE(Selected(screen, QStringLiteral("Campo Testo1")))
        << screen.Keep(QStringLiteral("selezionato")).toStdString();
    EXPECT_EQ(EntryEnabled(screen, QStringLiteral("m"), del), std::optional<bool>(true))
        << screen.Keep(QStringLiteral("campo")).toStdString();

    // Deleted, nothing is selected: neither Delete nor Cut nor Copy is offered.
    ASSERT_TRUE(screen.Key(QStringLiteral("Delete")));
    const auto question = screen.WaitForWindow(testsupport::Showing(QStringLiteral("Vuoi procedere ugualmente?")));
    ASSERT_TRUE(question) << screen.Keep(QStringLiteral("domanda")).toStdString();
    ASSERT_TRUE(screen.Click(*question, QStringLiteral("button"), QStringLiteral("Sì")));
    ASSERT_TRUE(screen.WaitForWindow([](const TracedWindow& w) {
        return w.title.contains(QStringLiteral("Schede")) && w.active && SelectedKind(w).isEmpty()
               && !PropertiesOffered(w);
    })) << screen.Keep(QStringLiteral("eliminato")).toStdString();
    for (const QString& entry : {del, QStringLiteral("&Taglia"), QStringLiteral("&Copia")})
        EXPECT_EQ(EntryEnabled(screen, QStringLiteral("m"), entry), std::optional<bool>(false))
            << entry.toStdString() << " " << screen.Keep(QStringLiteral("niente")).toStdString();

    // The background selected again, then the form saved under another name:
    // its properties are still offered.
    const QRect page = Page(screen.Grab());
    ASSERT_TRUE(screen.Click(page.bottomRight() - QPoint(20, 20)));
    const auto background = Selected(screen, QStringLiteral("Sfondo"));
    ASSERT_TRUE(background) << screen.Keep(QStringLiteral("sfondo")).toStdString();
    EXPECT_TRUE(PropertiesOffered(*background));
    ASSERT_TRUE(screen.ChooseMenuItem(QStringLiteral("f"), QStringLiteral("Sal&va come...")));
    ASSERT_TRUE(screen.WaitForWindow([](const TracedWindow& w) {
        return w.modal && w.Named(QStringLiteral("txtFileName")) && w.Named(QStringLiteral("CmbOK"));
    })) << screen.Keep(QStringLiteral("dialogo")).toStdString();
    ASSERT_TRUE(screen.Key(QStringLiteral("End")));
    ASSERT_TRUE(screen.Type(QStringLiteral("Copia.frt")));
    ASSERT_TRUE(screen.Key(QStringLiteral("Return")));
    const auto saved = screen.WaitForWindow([](const TracedWindow& w) {
        return w.title.contains(QStringLiteral("Copia.frt")) && w.active;
    });
    ASSERT_TRUE(saved) << screen.Keep(QStringLiteral("salvato")).toStdString();
    // The first name was never saved: its database went with it.
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/Copia.mdb")));
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/Schede.mdb")));
    EXPECT_TRUE(PropertiesOffered(*saved)) << screen.Keep(QStringLiteral("proprieta")).toStdString();
    EXPECT_EQ(SelectedKind(*saved), QStringLiteral("Sfondo")) << screen.Keep(QStringLiteral("stato")).toStdString();
    EXPECT_EQ(EntryEnabled(screen, QStringLiteral("p"), QStringLiteral("&Sfondo...")), std::optional<bool>(true))
        << screen.Keep(QStringLiteral("menu")).toStdString();
}

// The grid's table stays in sight in design when objects are added after
// it: its title row shows its column's name, never the bare frame.
TEST(FormScreenTest, TheGridStaysInSightWhenATextIsInsertedAfterIt)
{
    testsupport::ScopedModelProgram program;
    ProgramScreen screen;
    if (!screen.Available())
        GTEST_SKIP() << "no virtual screen: " << screen.Why().toStdString();
    const QString folder = screen.Folder(QStringLiteral("doc"));
    const auto main = NewTableForm(screen, folder, QStringLiteral("Elenco"));
    ASSERT_TRUE(main) << screen.Keep(QStringLiteral("nuovo")).toStdString() << screen.Output().toStdString();
    const QPoint page = Page(screen.Grab()).topLeft();
    for (const QString& tool : {QStringLiteral("Inserisci Campo testo"), QStringLiteral("Inserisci Griglia"),
                                QStringLiteral("Inserisci Testo")})
        ASSERT_TRUE(screen.Click(Tool(*main, tool)->rect.center()));
    const auto objects = SavedObjects(screen, folder + QStringLiteral("/Elenco.frt"), 3);
    const auto grid = std::find_if(objects.begin(), objects.end(), [](const auto& o) { return o.first == 12; });
    ASSERT_NE(grid, objects.end()) << screen.Keep(QStringLiteral("salvato")).toStdString();
    // The title row: the top band of the table inside the grid's frame.
    const QRect place = grid->second.translated(page);
    const QRect titles(place.left() + 4, place.top() + 4, place.width() / 2 - 8, 14);
    EXPECT_FALSE(screen.WaitForScreen([&](const QImage& shot) { return Inked(shot, titles); }).isNull())
        << screen.Keep(QStringLiteral("griglia")).toStdString();
}

// The properties of a list hold no empty band where a text field's
// alignment and scroll bar choices stand: the preview follows the colours.
TEST(FormScreenTest, AListsPropertiesShowThePreviewUnderTheColours)
{
    testsupport::ScopedModelProgram program;
    ProgramScreen screen;
    if (!screen.Available())
        GTEST_SKIP() << "no virtual screen: " << screen.Why().toStdString();
    const QString folder = screen.Folder(QStringLiteral("doc"));
    ASSERT_TRUE(NewTableForm(screen, folder, QStringLiteral("Voci"), nullptr, nullptr, std::nullopt, true));
    const auto main = MainWhen(screen, QStringLiteral("Voci"), [](const TracedWindow& w) {
        return Tool(w, QStringLiteral("Inserisci Campo lista")) != nullptr;
    });
    ASSERT_TRUE(main) << screen.Keep(QStringLiteral("avvio")).toStdString();
    const QPoint page = Page(screen.Grab()).topLeft();
    ASSERT_TRUE(screen.Click(Tool(*main, QStringLiteral("Inserisci Campo lista"))->rect.center()));
    const auto objects = SavedObjects(screen, folder + QStringLiteral("/Voci.frl"), 1);
    ASSERT_EQ(objects.size(), 1) << screen.Keep(QStringLiteral("salvato")).toStdString();
    const QPoint list = objects[0].second.translated(page).center();
    ASSERT_TRUE(screen.WaitForFocus() && screen.Screen().DoubleClick(list));
    const auto dialog = screen.WaitForWindow([](const TracedWindow& w) {
        return w.title == QStringLiteral("Proprietà - Campo lista") && w.Framed();
    });
    ASSERT_TRUE(dialog) << screen.Situation().toStdString();
    const TracedItem* colours = dialog->Find(QStringLiteral("group"), QStringLiteral("Colori"));
    const TracedItem* preview = dialog->Find(QStringLiteral("group"), QStringLiteral("Anteprima"));
    ASSERT_TRUE(colours && preview);
    EXPECT_LT(preview->rect.top() - colours->rect.bottom(), 24) << screen.Keep(QStringLiteral("vuoto")).toStdString();
    // The buttons stay close under the preview.
    const TracedItem* ok = dialog->Find(QStringLiteral("button"), QStringLiteral("&OK"));
    ASSERT_TRUE(ok);
    EXPECT_GT(ok->rect.top(), preview->rect.bottom());
    EXPECT_LT(ok->rect.top() - preview->rect.bottom(), 40) << screen.Keep(QStringLiteral("pulsanti")).toStdString();
    ASSERT_TRUE(screen.Key(QStringLiteral("Escape")));
}
