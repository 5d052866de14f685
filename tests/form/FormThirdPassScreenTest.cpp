// The form designer on a real screen with a window manager, one step beside
// its main paths: a "Cerca" button on a table form of records, what the
// status bar, the grid and the open dialog's preview show of a form, a
// message at the start, and the messages of a database of the older desktop
// format that cannot be converted.
#include "FormScreenSupport.h"
#include "tests/dbforms/ViewerTestSupport.h"
#include "tests/support/JetFile.h"
#include "tests/support/ProgramScreen.h"

#include "dbforms/classMxObjField.h"
#include "dbforms/classMxObjGrid.h"
#include "model/classFxBorder.h"
#include "model/classMxObjBackg.h"
#include "platform/core/HostPaths.h"
#include "platform/core/UserPaths.h"
#include "platform/dao/AccessImport.h"
#include "platform/dao/Database.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <algorithm>
#include <cstdlib>
#include <functional>

#include <gtest/gtest.h>

using namespace formscreen;

namespace {

using testsupport::ProgramScreen;
using testsupport::TracedItem;
using testsupport::TracedWindow;
using Objects = std::vector<std::shared_ptr<model::ModelObject>>;

// The text of a status cell or the record counter; empty when not shown.
QString Cell(const TracedWindow& window, const QString& name)
{
    const TracedItem* item = Named(window, name);
    return item ? item->text.trimmed() : QString();
}

// The value of the first box data entry types into.
QString FirstField(const TracedWindow& window)
{
    const QList<QRect> fields = EntryFields(window);
    for (const TracedItem& item : window.items)
        if (!fields.isEmpty() && item.kind == QLatin1String("field") && item.rect == fields.first())
            return item.text;
    return QStringLiteral("<no field>");
}

// The rows of the grid in sight.
int GridRows(const TracedWindow& window)
{
    return int(std::count_if(window.items.begin(), window.items.end(),
                             [](const TracedItem& item) { return item.kind == QLatin1String("tablerow"); }));
}

// How many pixels within the area pass the test.
int Count(const QImage& shot, const QRect& area, const std::function<bool(QRgb)>& test)
{
    int count = 0;
    const QRect inside = area & shot.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            count += test(shot.pixel(x, y)) ? 1 : 0;
    return count;
}

const TracedItem* MenuItem(const TracedWindow& window, const QString& text)
{
    return window.Find(QStringLiteral("menuitem"), text);
}

// A program with the database forms in the test, for the form files the
// tests write and read, and a folder of its own.
class EditorsThirdPass : public viewertest::ViewerTest
{
protected:
    EditorsThirdPass() : ViewerTest(Kind::Designer) {}

    // A table form "Scheda" on a green page, its field "Nome" with a blue
    // outline of one pixel, its grid with a red title row, and two records.
    void LookFixture();
    // Two forms over databases of the older desktop format that cannot be
    // converted: "Rotto", cut inside a page, and "Enorme", over the size
    // converted.
    void OlderDatabases();
};

} // namespace

// A table form of one text field and two records takes a "Cerca record"
// button: data entry then shows the record in a field that takes typing,
// the button's search finds by what is typed and lets go, and the walk goes
// on. Before that, the new table is proposed in the folder the designer was
// started in, and each object inserted is the one selected.
TEST_F(EditorsThirdPass, ACercaRecordButtonLeavesDataEntryAndItsSearchWhole)
{
    ProgramScreen screen;
    if (!screen.Available())
        GTEST_SKIP() << "no virtual screen: " << screen.Why().toStdString();
    const QString folder = screen.Folder(QStringLiteral("lavoro"));
    screen.setStartFolder(folder);
    std::optional<TracedWindow> naming;
    const auto main = NewTableForm(screen, folder, QStringLiteral("Rubrica"), nullptr, &naming);
    ASSERT_TRUE(main) << screen.Keep(QStringLiteral("avvio")).toStdString() << screen.Output().toStdString();
    ASSERT_TRUE(naming && Named(*naming, QStringLiteral("txtFileName")));
    const QString proposed = Named(*naming, QStringLiteral("txtFileName"))->text;
    EXPECT_TRUE(proposed.startsWith(folder + QLatin1Char('/')) && !proposed.contains(QStringLiteral("Nuova cartella")))
        << proposed.toStdString();

    const auto mainWhen = [&](const std::function<bool(const TracedWindow&)>& test) {
        return MainWhen(screen, QStringLiteral("Rubrica"), test);
    };
    ASSERT_TRUE(screen.Click(Tool(*main, QStringLiteral("Inserisci Campo testo"))->rect.center()));
    EXPECT_TRUE(mainWhen([](const TracedWindow& w) { return Cell(w, QStringLiteral("pnlStatusObject")) == QStringLiteral("Campo Testo1"); }))
        << screen.Keep(QStringLiteral("inserito")).toStdString();

    // Two records typed in.
    ASSERT_TRUE(screen.Click(Tool(*main, kMode)->rect.center()));
    auto entry = mainWhen([](const TracedWindow& w) { return Tool(w, QStringLiteral("Inserisci record")) && EntryFields(w).size() == 1; });
    ASSERT_TRUE(entry) << screen.Keep(QStringLiteral("compilazione")).toStdString();
    ASSERT_TRUE(screen.Click(EntryFields(*entry)[0].center()));
    ASSERT_TRUE(screen.Type(QStringLiteral("Dario")));
    ASSERT_TRUE(screen.Click(Tool(*entry, QStringLiteral("Inserisci record"))->rect.center()));
    ASSERT_TRUE(mainWhen([](const TracedWindow& w) { return Cell(w, QStringLiteral("lblRecord")) == QStringLiteral("2/2"); }));
    ASSERT_TRUE(screen.Type(QStringLiteral("Napoli")));
    ASSERT_TRUE(screen.Click(Tool(*entry, QStringLiteral("Primo record"))->rect.center()));
    ASSERT_TRUE(mainWhen([](const TracedWindow& w) { return Cell(w, QStringLiteral("lblRecord")) == QStringLiteral("1/2"); }));
    ASSERT_TRUE(screen.Click(Tool(*entry, kMode)->rect.center()));
    const auto design = mainWhen([](const TracedWindow& w) { return Tool(w, QStringLiteral("Inserisci Pulsante")) != nullptr; });
    ASSERT_TRUE(design);
    EXPECT_EQ(Rows(folder + QStringLiteral("/Rubrica.mdb"), QStringLiteral("select Field_1 from Rubrica")),
              QStringLiteral("Dario\nNapoli"));

    // Inserisci > Pulsanti > Cerca record, from the tool bar's button.
    ASSERT_TRUE(screen.Click(Tool(*design, QStringLiteral("Inserisci Pulsante"))->rect.center()));
    const auto menu = screen.WaitForWindow([](const TracedWindow& w) { return MenuItem(w, QStringLiteral("Cerca record")); });
    ASSERT_TRUE(menu) << screen.Keep(QStringLiteral("pulsanti")).toStdString();
    ASSERT_TRUE(screen.Click(*menu, QStringLiteral("menuitem"), QStringLiteral("Cerca record")));
    EXPECT_TRUE(mainWhen([](const TracedWindow& w) { return Cell(w, QStringLiteral("pnlStatusObject")) == QStringLiteral("Pulsante"); }))
        << screen.Keep(QStringLiteral("cerca")).toStdString();
    const auto objects = SavedObjects(screen, folder + QStringLiteral("/Rubrica.frt"), 2);
    ASSERT_EQ(objects.size(), 2);
    const QRect page = Page(screen.Grab());
    const QPoint search = objects[1].second.translated(page.topLeft()).center();

    // Data entry shows the first record in a field that takes typing.
    ASSERT_TRUE(screen.Key(QStringLiteral("F4")));
    entry = mainWhen([](const TracedWindow& w) {
        return Cell(w, QStringLiteral("lblRecord")) == QStringLiteral("1/2") && FirstField(w) == QStringLiteral("Dario");
    });
    ASSERT_TRUE(entry) << screen.Keep(QStringLiteral("compilazione-cerca")).toStdString();
    const QRect field = EntryFields(*entry)[0];
    EXPECT_FALSE(screen.WaitForScreen([&](const QImage& shot) {
                           return Count(shot, field.adjusted(2, 2, -2, -2), [](QRgb c) { return qGray(c) < 200; }) > 20;
                       }).isNull())
        << "the record's value does not show: " << screen.Keep(QStringLiteral("vuoto")).toStdString();

    // "Cerca" takes the values to search by; Enter finds.
    ASSERT_TRUE(screen.Click(search));
    ASSERT_TRUE(mainWhen([](const TracedWindow& w) { return FirstField(w).isEmpty(); }))
        << screen.Keep(QStringLiteral("ricerca")).toStdString();
    ASSERT_TRUE(screen.Click(field.center()));
    ASSERT_TRUE(screen.Type(QStringLiteral("Nap")));
    ASSERT_TRUE(screen.Key(QStringLiteral("Return")));
    EXPECT_TRUE(mainWhen([](const TracedWindow& w) {
        return FirstField(w) == QStringLiteral("Napoli") && Cell(w, QStringLiteral("lblRecord")) == QStringLiteral("1/1");
    })) << screen.Keep(QStringLiteral("trovato")).toStdString();

    // "Cerca" again lets the search go: every record, from the first, and
    // the walk goes on.
    ASSERT_TRUE(screen.Click(search));
    entry = mainWhen([](const TracedWindow& w) {
        return FirstField(w) == QStringLiteral("Dario") && Cell(w, QStringLiteral("lblRecord")) == QStringLiteral("1/2");
    });
    ASSERT_TRUE(entry) << screen.Keep(QStringLiteral("fine-ricerca")).toStdString();
    ASSERT_TRUE(screen.Click(Tool(*entry, QStringLiteral("Record successivo"))->rect.center()));
    EXPECT_TRUE(mainWhen([](const TracedWindow& w) {
        return FirstField(w) == QStringLiteral("Napoli") && Cell(w, QStringLiteral("lblRecord")) == QStringLiteral("2/2");
    })) << screen.Keep(QStringLiteral("successivo")).toStdString();
    EXPECT_EQ(Rows(folder + QStringLiteral("/Rubrica.mdb"), QStringLiteral("select Field_1 from Rubrica")),
              QStringLiteral("Dario\nNapoli"));
}

namespace {

// The colours of the fixture's form, as the screen shows them.
const QRgb kPage = qRgb(0xC0, 0xE0, 0xC0);
const QRgb kGridBody = qRgb(0x80, 0x60, 0x40);
const QRgb kTitleRow = qRgb(0xFF, 0x00, 0x00);

// The smallest rectangle round the pixels of the colour within the area.
QRect Around(const QImage& shot, QRgb colour, const QRect& area)
{
    QRect found;
    const QRect inside = area & shot.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (shot.pixel(x, y) == colour)
                found |= QRect(x, y, 1, 1);
    return found;
}

} // namespace

void EditorsThirdPass::LookFixture()
{
    auto field = viewertest::Field(dbforms::classMxObjField::KindTextField, 1, QStringLiteral("Nome"), 600, 450, 3000, 450);
    field->FxBorder()->setBorderWidth(1);
    field->FxBorder()->setBorderColor(0xFF0000);
    auto grid = viewertest::Grid(600, 1500, 4500, 2400);
    grid->setBackColorFixed(0x0000FF);
    SaveForm(QStringLiteral("Scheda.frt"), Objects{viewertest::Background(0x00C0E0C0, 6000, 4500), field, grid});
    auto db = NewDatabase(QStringLiteral("Scheda.mdb"));
    CreateTable(*db, QStringLiteral("Scheda"), {QStringLiteral("Field_1")});
    AddRecord(*db, QStringLiteral("Scheda"), {QStringLiteral("Field_1"), QStringLiteral("Dario")});
    AddRecord(*db, QStringLiteral("Scheda"), {QStringLiteral("Field_1"), QStringLiteral("Napoli")});
    db->Close();
}

// A message at the start stands over the main window. The open dialog's
// preview shows the field's outline and the grid's title row. In design the
// grid shows its titles alone, before and after data entry, where its title
// row is as high as its rows; a field renamed in its dialog is named so in
// the status bar.
TEST_F(EditorsThirdPass, WhatTheDesignerShowsOfAForm)
{
    ProgramScreen screen;
    if (!screen.Available())
        GTEST_SKIP() << "no virtual screen: " << screen.Why().toStdString();
    LookFixture();
    ASSERT_TRUE(screen.Start(QStringLiteral("form"), {Host(QStringLiteral("Manca.frt"))}));
    const auto missing = screen.WaitForWindow([](const TracedWindow& w) { return w.modal && w.Shows(QStringLiteral(" non esiste")); });
    ASSERT_TRUE(missing) << screen.Keep(QStringLiteral("manca")).toStdString() << screen.Output().toStdString();
    // Its centre in the middle third of the main window, each way, once the
    // window manager has placed the main window (a loaded machine may trace
    // the window's first place before its last).
    const auto under = [&](const TracedWindow& w) {
        const QPoint apart = missing->rect.center() - w.rect.center();
        return std::abs(apart.x()) < w.rect.width() / 6 && std::abs(apart.y()) < w.rect.height() / 6;
    };
    const auto designer = [](const TracedWindow& w) { return w.title.startsWith(QStringLiteral("Brevano Form 2.0")); };
    const auto frame = screen.WaitForWindow([&](const TracedWindow& w) { return designer(w) && under(w); });
    EXPECT_TRUE(frame) << "the message stands at " << missing->rect.x() << "," << missing->rect.y() << " "
                       << screen.Keep(QStringLiteral("messaggio")).toStdString() << screen.Situation().toStdString();
    ASSERT_TRUE(screen.Click(*missing, QStringLiteral("button"), QStringLiteral("OK")));

    // The open dialog, in the form's folder, previewing the form.
    ASSERT_TRUE(screen.ChooseMenuItem(QStringLiteral("f"), QStringLiteral("Apri...")));
    auto dialog = screen.WaitForWindow(testsupport::Titled(QStringLiteral("Scegli il documento da aprire")));
    ASSERT_TRUE(dialog) << screen.Keep(QStringLiteral("apri")).toStdString();
    ASSERT_TRUE(screen.Click(*dialog, QStringLiteral("button"), QStringLiteral("Anteprima")));
    // The form's folder typed in the box: OK goes into it.
    ASSERT_TRUE(Named(*dialog, QStringLiteral("txtFileName")));
    ASSERT_TRUE(screen.Click(Named(*dialog, QStringLiteral("txtFileName"))->rect.center()));
    ASSERT_TRUE(screen.Key(QStringLiteral("ctrl+a")) && screen.Type(QFileInfo(Host(QStringLiteral("Scheda.frt"))).absolutePath()));
    ASSERT_TRUE(screen.Key(QStringLiteral("Return")));
    dialog = screen.WaitForWindow([](const TracedWindow& w) {
        return w.Find(QStringLiteral("listitem"), QStringLiteral("Scheda.frt")) != nullptr;
    });
    ASSERT_TRUE(dialog) << screen.Keep(QStringLiteral("cartella")).toStdString();
    ASSERT_TRUE(screen.Click(*dialog, QStringLiteral("listitem"), QStringLiteral("Scheda.frt")));
    const QRect room = dialog->client;
    QRect preview;
    const QImage shown = screen.WaitForScreen([&](const QImage& shot) {
        preview = Around(shot, kPage, room);
        return preview.width() > 40 && Count(shot, preview, [](QRgb c) { return c == kGridBody; }) > 50;
    });
    ASSERT_FALSE(shown.isNull()) << screen.Keep(QStringLiteral("anteprima")).toStdString();
    // The field's blue outline and the grid's red title row, shrunk.
    EXPECT_GT(Count(shown, preview, [](QRgb c) { return qBlue(c) - qGreen(c) > 50 && qBlue(c) - qRed(c) > 50; }), 20)
        << "no outline round the field: " << screen.Keep(QStringLiteral("anteprima-campo")).toStdString();
    EXPECT_GT(Count(shown, preview, [](QRgb c) { return qRed(c) > 180 && qGreen(c) < 110 && qBlue(c) < 110; }), 20)
        << "no title row on the grid: " << screen.Keep(QStringLiteral("anteprima-griglia")).toStdString();
    ASSERT_TRUE(screen.Click(*dialog, QStringLiteral("button"), QStringLiteral("OK")));

    // In design the grid shows its title row alone.
    const auto isMain = [](const TracedWindow& w) { return w.title.contains(QStringLiteral("Scheda")) && Tool(w, kMode); };
    auto main = screen.WaitForWindow(isMain);
    ASSERT_TRUE(main) << screen.Keep(QStringLiteral("aperto")).toStdString() << screen.Output().toStdString();
    ASSERT_FALSE(screen.WaitForScreen([](const QImage& shot) { return Around(shot, kTitleRow, shot.rect()).height() > 5; }).isNull())
        << screen.Keep(QStringLiteral("progetto")).toStdString();
    main = screen.Now(*main);
    ASSERT_TRUE(main);
    EXPECT_EQ(GridRows(*main), 0) << screen.Keep(QStringLiteral("progetto-righe")).toStdString();

    // In data entry the records, under a title row as high as they are.
    ASSERT_TRUE(screen.Click(Tool(*main, kMode)->rect.center()));
    const auto entry = screen.WaitForWindow([](const TracedWindow& w) { return GridRows(w) == 2; });
    ASSERT_TRUE(entry) << screen.Keep(QStringLiteral("compilazione")).toStdString();
    QRect firstRow;
    for (const TracedItem& item : entry->items)
        if (item.kind == QLatin1String("tablerow") && firstRow.isNull())
            firstRow = item.rect;
    const QImage rows = screen.Grab();
    const QRect title = Around(rows, kTitleRow, rows.rect());
    EXPECT_NEAR(firstRow.top() - title.top(), firstRow.height(), 3)
        << "title row from " << title.top() << ", first row " << firstRow.top() << " to " << firstRow.bottom() << " "
        << screen.Keep(QStringLiteral("titoli")).toStdString();

    // Back in design, the titles alone again.
    ASSERT_TRUE(screen.Click(Tool(*entry, kMode)->rect.center()));
    main = screen.WaitForWindow([&](const TracedWindow& w) { return isMain(w) && Tool(w, QStringLiteral("Inserisci Griglia")); });
    ASSERT_TRUE(main);
    EXPECT_TRUE(screen.WaitForWindow([&](const TracedWindow& w) { return isMain(w) && GridRows(w) == 0; }))
        << screen.Keep(QStringLiteral("di-nuovo-progetto")).toStdString();

    // The field, selected, renamed in its dialog: the status bar names it so.
    const QRect page = Around(screen.Grab(), kPage, main->client);
    ASSERT_TRUE(screen.Click(page.topLeft() + QPoint(140, 45)));
    ASSERT_TRUE(screen.WaitForWindow([](const TracedWindow& w) { return Cell(w, QStringLiteral("pnlStatusMsg")) == QStringLiteral("Nome"); }))
        << screen.Keep(QStringLiteral("selezionato")).toStdString();
    ASSERT_TRUE(screen.ChooseMenuItem(QStringLiteral("p"), QStringLiteral("Campo testo...")));
    const auto properties = screen.WaitForWindow([](const TracedWindow& w) { return w.modal && Named(w, QStringLiteral("txtFieldName")); });
    ASSERT_TRUE(properties) << screen.Keep(QStringLiteral("proprieta")).toStdString();
    ASSERT_TRUE(screen.Click(Named(*properties, QStringLiteral("txtFieldName"))->rect.center()));
    ASSERT_TRUE(screen.Key(QStringLiteral("ctrl+a")) && screen.Type(QStringLiteral("Note")));
    ASSERT_TRUE(screen.Click(*properties, QStringLiteral("button"), QStringLiteral("OK")));
    EXPECT_TRUE(screen.WaitForWindow([](const TracedWindow& w) { return Cell(w, QStringLiteral("pnlStatusMsg")) == QStringLiteral("Note"); }))
        << screen.Keep(QStringLiteral("rinominato")).toStdString();
}

void EditorsThirdPass::OlderDatabases()
{
    const QByteArray good = testsupport::JetDatabase(
        {{QStringLiteral("Rotto"), {{QStringLiteral("Field_1"), testsupport::JetColumn::Text}}, {{QStringLiteral("a")}}}});
    for (const QString& name : {QStringLiteral("Rotto"), QStringLiteral("Enorme")})
        SaveForm(name + QStringLiteral(".frt"),
                 Objects{viewertest::Background(viewertest::kBackColour, 6000, 4500),
                  viewertest::Field(dbforms::classMxObjField::KindTextField, 1, QStringLiteral("Nome"), 600, 450)});
    Write(QStringLiteral("Rotto.mdb"), good.left(good.size() - 100));
    Write(QStringLiteral("Enorme.mdb"), good);
    QFile(Host(QStringLiteral("Enorme.mdb"))).resize(platform::dao::AccessImport::MaxFileSize + 1);
}

// The conversion's refusals name the file as the system writes paths: a
// damaged file, and one too large to convert.
TEST_F(EditorsThirdPass, AConversionsRefusalNamesTheFile)
{
    ProgramScreen screen;
    if (!screen.Available())
        GTEST_SKIP() << "no virtual screen: " << screen.Why().toStdString();
    OlderDatabases();
    struct Case
    {
        const char* form;
        const char* says;
    };
    const Case cases[] = {{"Rotto", "è danneggiato"}, {"Enorme", "troppo grande"}};
    ASSERT_TRUE(screen.Start(QStringLiteral("form"), {Host(QStringLiteral("Rotto.frt"))}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        const QString form = QString::fromLatin1(c.form);
        if (form != QStringLiteral("Rotto")) {
            ASSERT_TRUE(screen.ChooseMenuItem(QStringLiteral("f"), QStringLiteral("Apri...")));
            const auto dialog = screen.WaitForWindow(testsupport::Titled(QStringLiteral("Scegli il documento da aprire")));
            ASSERT_TRUE(dialog) << screen.Keep(QStringLiteral("apri")).toStdString();
            ASSERT_TRUE(screen.Key(QStringLiteral("ctrl+a")) && screen.Type(Host(form + QStringLiteral(".frt"))));
            ASSERT_TRUE(screen.Key(QStringLiteral("Return")));
        }
        const auto question = screen.WaitForWindow(testsupport::Showing(QStringLiteral("Convertirlo in un database di Brevano?")));
        ASSERT_TRUE(question) << screen.Keep(QStringLiteral("domanda")).toStdString() << screen.Output().toStdString();
        ASSERT_TRUE(screen.Click(*question, QStringLiteral("button"), QStringLiteral("Sì")));
        const QString says = QString::fromUtf8(c.says);
        const auto refusal = screen.WaitForWindow([&](const TracedWindow& w) { return w.modal && w.Shows(says); });
        ASSERT_TRUE(refusal) << screen.Keep(QStringLiteral("rifiuto")).toStdString() << screen.Output().toStdString();
        const QString database = platform::ShownPath(Suite(form + QStringLiteral(".mdb")));
        EXPECT_TRUE(refusal->Shows(QLatin1Char('"') + database + QLatin1Char('"')))
            << refusal->Texts().join(QLatin1Char('|')).toStdString();
        ASSERT_TRUE(screen.Click(*refusal, QStringLiteral("button"), QStringLiteral("OK")));
        ASSERT_TRUE(screen.WaitForNoWindow([&](const TracedWindow& w) { return w.modal && w.Shows(says); }));
    }
    EXPECT_EQ(screen.DriveFormsShown(), QStringList());
}
