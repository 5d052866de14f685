// The authoring program from build/bin as a user first meets it: a fresh
// settings folder and home, a 1024 x 768 screen with a window manager, a new
// document or a copy of the demonstration.
#include "demo/DemoLayout.h"
#include "tests/screen/OrvantoScreen.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSysInfo>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <cstdlib>
#include <utility>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace orvantoscreen;
using testsupport::WaitForFile;

// The tooltips of the commands of the main window's three tool bars.
const QStringList kToolBarCommands{
    QStringLiteral("Nuovo"), QStringLiteral("Apri"), QStringLiteral("Salva"), QStringLiteral("Informazioni"),
    QStringLiteral("Editor Grafico"), QStringLiteral("Richiama Show"), QStringLiteral("Richiama Text"),
    QStringLiteral("Vai al nodo"), QStringLiteral("Mappa del documento"), QStringLiteral("Modalità Lettore"),
    QStringLiteral("Stampa"), QStringLiteral("Avvia video"), QStringLiteral("Riproduci suono"),
    QStringLiteral("Vai al primo nodo"), QStringLiteral("Vai al capoverso precedente"),
    QStringLiteral("Vai al nodo precedente"), QStringLiteral("Spostamento area"), QStringLiteral("Help")};

bool Maximised(const QStringList& states)
{
    return states.contains(QStringLiteral("MAXIMIZED_VERT")) && states.contains(QStringLiteral("MAXIMIZED_HORZ"));
}

bool Minimised(const QStringList& states)
{
    return states.contains(QStringLiteral("HIDDEN"));
}

// From the start dialog, a new document: every command of the tool bars
// shows its picture in its place, with nothing behind an overflow button;
// the insert palette comes with the document, every button in sight; no
// panel shows a caption the program never gave it; the node settings say
// their texts whole.
TEST_F(OrvantoScreen, ANewDocumentShowsEveryCommandAsAPictureAndThePalette)
{
    const auto main = NewDocument(screen.Folder(QStringLiteral("nuovo")) + QStringLiteral("/prova.ovd"));
    ASSERT_TRUE(main) << screen.Output().toStdString();
    const QImage shot = screen.Grab();
    for (const QString& command : kToolBarCommands) {
        SCOPED_TRACE(command.toStdString());
        const TracedItem* button = main->Find(QStringLiteral("button"), command);
        ASSERT_NE(button, nullptr) << Joined(*main).toStdString();
        EXPECT_TRUE(button->icon);
        EXPECT_FALSE(button->cut) << "the picture does not fit its button";
        EXPECT_EQ(button->tip, command);
        EXPECT_TRUE(main->client.contains(button->rect)) << "cut by the window";
        // The picture is drawn: the button is not all one colour.
        const QImage face = shot.copy(button->rect);
        bool drawn = false;
        for (int y = 0; y < face.height() && !drawn; ++y)
            for (int x = 0; x < face.width() && !drawn; ++x)
                drawn = face.pixel(x, y) != face.pixel(0, 0);
        EXPECT_TRUE(drawn);
    }
    for (const TracedItem& item : main->items) {
        EXPECT_NE(item.name, QStringLiteral("qt_toolbar_ext_button")) << "a command stands behind the overflow";
        EXPECT_FALSE(item.text.contains(QStringLiteral("xPan"))) << "a caption the program never gave";
    }

    const auto palette = screen.WaitForWindow(testsupport::Titled(QStringLiteral("Tool")));
    ASSERT_TRUE(palette) << "the insert palette comes with the document";
    int buttons = 0;
    for (const TracedItem& item : palette->items) {
        if (item.kind != QLatin1String("button"))
            continue;
        ++buttons;
        EXPECT_TRUE(item.icon) << item.text.toStdString();
        EXPECT_TRUE(palette->client.contains(item.rect)) << item.text.toStdString();
        EXPECT_NE(item.name, QStringLiteral("qt_toolbar_ext_button"));
    }
    EXPECT_EQ(buttons, 14);

    // The node settings: texts written whole, the label wraps them.
    ASSERT_TRUE(screen.Key(QStringLiteral("F12")));
    const auto settings = screen.WaitForWindow(testsupport::Showing(QStringLiteral("automaticamente")));
    ASSERT_TRUE(settings);
    const QRegularExpression broken(QStringLiteral("\\w- \\w"));
    EXPECT_FALSE(Joined(*settings).contains(broken)) << Joined(*settings).toStdString();
    ASSERT_TRUE(screen.Key(QStringLiteral("Escape")));
}

// Play mode of a new document (F4): the navigator bar stands small in the top
// right corner, its buttons showing their pictures; the rest of the top of
// the screen is the window's own colour, with no empty band of the bar.
TEST_F(OrvantoScreen, PlayModesNavigatorBarIsSmallInTheTopRightCorner)
{
    const auto main = NewDocument(screen.Folder(QStringLiteral("gioco")) + QStringLiteral("/prova.ovd"));
    ASSERT_TRUE(main) << screen.Output().toStdString();
    ASSERT_TRUE(screen.Key(QStringLiteral("F4")));
    const QStringList tips = {QStringLiteral("Modalità Autore"), QStringLiteral("Stampa"),
                              QStringLiteral("Avvia video"), QStringLiteral("Riproduci suono"),
                              QStringLiteral("Vai al primo nodo"), QStringLiteral("Vai al capoverso precedente"),
                              QStringLiteral("Vai al nodo precedente")};
    const auto player = screen.WaitForWindow([&](const TracedWindow& w) {
        for (const QString& tip : tips) {
            const auto found = std::find_if(w.items.begin(), w.items.end(), [&](const TracedItem& item) {
                return item.kind == QLatin1String("button") && item.tip == tip;
            });
            if (found == w.items.end())
                return false;
        }
        return w.rect.width() >= 1024 && w.rect.height() >= 768;
    });
    ASSERT_TRUE(player) << screen.Output().toStdString();
    QRect bar;
    for (const TracedItem& item : player->items) {
        if (item.kind != QLatin1String("button") || !tips.contains(item.tip))
            continue;
        EXPECT_TRUE(item.icon) << item.tip.toStdString();
        EXPECT_LE(item.rect.width(), 40) << item.tip.toStdString() << ": a caption beside the picture";
        bar |= item.rect;
    }
    EXPECT_GE(bar.right(), 1024 - 16) << "not in the top right corner";
    EXPECT_LE(bar.top(), 8);
    EXPECT_GE(bar.left(), 1024 - 320) << "the bar runs across the screen";
    // Left of the bar, the top of the screen shows the window's colour, as
    // its left edge half-way down (beside the stage) does.
    const QImage shot = screen.WaitForScreen([&](const QImage& grab) {
        const QRgb window = grab.pixel(2, grab.height() / 2);
        for (int x = 0; x < bar.left() - 12; x += 4)
            if (grab.pixel(x, bar.center().y()) != window)
                return false;
        return true;
    });
    EXPECT_FALSE(shot.isNull()) << "the top of the screen left of the bar is not the window's colour: "
                                << screen.Keep(QStringLiteral("gioco")).toStdString();
    ASSERT_TRUE(screen.Key(QStringLiteral("Escape")));
    EXPECT_TRUE(screen.WaitForWindow(MainWithDocument));
}

// "Supporto tecnico..." on a desktop where nothing writes mail: the
// desktop's handler gives up on the address, and the program says so
// instead of doing nothing.
TEST_F(OrvantoScreen, WritingToSupportWithoutAMailProgramIsTold)
{
    screen.HideTheMachinesPrograms();
    const QString noBrowser = screen.Folder(QStringLiteral("programs")) + QStringLiteral("/nessun-browser");
    QFile script(noBrowser);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\nexit 1\n");
    script.close();
    script.setPermissions(script.permissions() | QFile::ExeOwner);
    screen.Environment().insert(QStringLiteral("BROWSER"), noBrowser);
    const auto main = NewDocument(screen.Folder(QStringLiteral("posta")) + QStringLiteral("/prova.ovd"));
    ASSERT_TRUE(main) << screen.Output().toStdString();
    Click(*main, QStringLiteral("menuitem"), QStringLiteral("?"));
    const auto menu = screen.WaitForWindow([](const TracedWindow& w) {
        const TracedItem* item = w.Find(QStringLiteral("menuitem"), QStringLiteral("Supporto tecnico..."));
        return item && item->enabled;
    });
    ASSERT_TRUE(menu) << screen.Keep(QStringLiteral("menu")).toStdString();
    Click(*menu, QStringLiteral("menuitem"), QStringLiteral("Supporto tecnico..."));
    EXPECT_TRUE(Answer(QStringLiteral("posta elettronica"))
                    .contains(QStringLiteral("Impossibile avviare il programma per scrivere messaggi di posta "
                                             "elettronica.")))
        << screen.Output().toStdString();
}

// "Posiziona/Dimensiona finestre" (F2): a drag on the second node's text
// window takes that window along, the status bar saying it and its new
// place, right and down of where it stood.
TEST_F(OrvantoScreen, InThePositionModeADragMovesTheWindowUnderThePointer)
{
    const auto opened = StartOn(CopyDemo(QStringLiteral("demo")));
    ASSERT_TRUE(opened) << screen.Keep(QStringLiteral("avvio")).toStdString() << screen.Output().toStdString();
    ASSERT_TRUE(GoToNode(*opened, 2)) << screen.Keep(QStringLiteral("nodo2")).toStdString();
    // The node's text shows, then the mode greys the stage's windows.
    const auto textShown = [](bool enabled) {
        return [enabled](const TracedWindow& w) {
            const TracedItem* text = w.Named(QStringLiteral("atxText"));
            return IsMain(w) && text && text->enabled == enabled;
        };
    };
    const auto main = screen.WaitForWindow(textShown(true));
    ASSERT_TRUE(main) << screen.Keep(QStringLiteral("testo")).toStdString();
    ASSERT_TRUE(screen.Key(QStringLiteral("F2")));
    ASSERT_TRUE(screen.WaitForWindow(textShown(false))) << screen.Keep(QStringLiteral("modalita")).toStdString();
    const QPoint from = TextWindowArea(*main).center();
    ASSERT_TRUE(screen.Screen().Drag(from, from + QPoint(40, 30)));
    const auto place = [](const TracedWindow& w) {
        const TracedItem* cell = w.Named(QStringLiteral("pnlStatusPosition"));
        const QStringList xy = cell ? cell->text.split(QLatin1Char(',')) : QStringList();
        return xy.size() == 2 ? QPoint(xy[0].toInt(), xy[1].toInt()) : QPoint(-1, -1);
    };
    const QRect before = demo::layout::Nodes()[1].windowPlace;
    const auto moved = screen.WaitForWindow([&](const TracedWindow& w) {
        return IsMain(w) && w.Find(QStringLiteral("control"), QStringLiteral("Testo"))
               && place(w).x() > before.left() && place(w).y() > before.top();
    });
    EXPECT_TRUE(moved) << screen.Keep(QStringLiteral("trascinata")).toStdString() << " "
                       << Joined(screen.WaitForWindow(IsMain).value_or(TracedWindow())).toStdString();
}

// A selected button's lower right grip, dragged outwards, makes the button
// larger: the grip hides while it is dragged and the drag goes on to the
// end.
TEST_F(OrvantoScreen, AButtonsGripDraggedOutwardsMakesItLarger)
{
    const auto main = StartOn(CopyDemo(QStringLiteral("demo")));
    ASSERT_TRUE(main) << screen.Keep(QStringLiteral("avvio")).toStdString() << screen.Output().toStdString();
    // "Avanti", the last button of the stage's foot, 170 x 45 pixels.
    const QPoint avanti(main->client.left() + 786, main->client.bottom() - 104);
    ASSERT_TRUE(screen.Click(avanti));
    ASSERT_TRUE(screen.WaitForWindow(testsupport::Showing(QStringLiteral("clic.wav"))))
        << screen.Keep(QStringLiteral("pulsante")).toStdString();
    const QPoint grip = avanti + QPoint(85, 22);
    ASSERT_TRUE(screen.Screen().Drag(grip, grip + QPoint(20, 15)));
    const auto size = [](const TracedWindow& w) {
        const TracedItem* cell = w.Named(QStringLiteral("pnlStatusDimension"));
        const QStringList wh = cell ? cell->text.split(QLatin1Char('x')) : QStringList();
        return wh.size() == 2 ? QSize(wh[0].toInt(), wh[1].toInt()) : QSize();
    };
    const auto larger = screen.WaitForWindow([&](const TracedWindow& w) {
        return IsMain(w) && size(w).width() > 170 && size(w).height() > 45;
    });
    EXPECT_TRUE(larger) << screen.Keep(QStringLiteral("ingrandito")).toStdString() << " "
                        << Joined(screen.WaitForWindow(IsMain).value_or(TracedWindow())).toStdString();
}

// The demonstration's first node: the favourites palette says each empty
// slot whole; a new correction key becomes the selected object (the status
// bar describes it) and its face holds its whole caption.
TEST_F(OrvantoScreen, EmptyFavouritesAndANewCorrectionKeyShowWhole)
{
    auto main = StartOn(CopyDemo(QStringLiteral("demo")));
    ASSERT_TRUE(main) << screen.Output().toStdString();

    Menu(QStringLiteral("v"), QStringLiteral("Pulsanti p&referiti"));
    const auto palette = screen.WaitForWindow(testsupport::Titled(QStringLiteral("Preferiti")));
    ASSERT_TRUE(palette);
    int empty = 0;
    for (const TracedItem& item : palette->items) {
        if (item.text != QLatin1String("<vuoto>"))
            continue;
        ++empty;
        EXPECT_FALSE(item.cut) << "a cut \"<vuoto>\": " << screen.Keep(QStringLiteral("preferiti")).toStdString();
    }
    EXPECT_GT(empty, 0) << Joined(*palette).toStdString();
    Menu(QStringLiteral("v"), QStringLiteral("Pulsanti p&referiti"));
    ASSERT_TRUE(screen.WaitForNoWindow(testsupport::Titled(QStringLiteral("Preferiti"))));

    // A click on an empty place of the stage selects the background.
    ASSERT_TRUE(screen.Click(QPoint(main->client.left() + 300, main->client.bottom() - 190)));
    ASSERT_TRUE(screen.WaitForWindow([](const TracedWindow& w) {
        return IsMain(w) && w.Find(QStringLiteral("control"), QStringLiteral("Sfondo"));
    }));
    const QImage before = screen.Grab();
    Menu(QStringLiteral("i"), QStringLiteral("&Oggetti"));
    const auto objects = screen.WaitForWindow([](const TracedWindow& w) {
        const TracedItem* entry = w.Find(QStringLiteral("menuitem"), QStringLiteral("Tasto &correzione..."));
        return entry && entry->enabled;
    });
    ASSERT_TRUE(objects);
    Click(*objects, QStringLiteral("menuitem"), QStringLiteral("Tasto &correzione..."));
    const auto key = screen.WaitForWindow(testsupport::Titled(QStringLiteral("Tasto di correzione")));
    ASSERT_TRUE(key);
    // A link for each outcome: the link editor's first entry. With two
    // categories open the tree scrolls, and still says each entry whole.
    bool opened = false;
    for (const TracedItem& item : key->items) {
        if (item.kind != QLatin1String("button") || item.text != QLatin1String("Scegli..."))
            continue;
        ASSERT_TRUE(screen.Click(item.rect.center()));
        auto links = screen.WaitForWindow(testsupport::Titled(QStringLiteral("Collegamenti")));
        ASSERT_TRUE(links);
        for (const QString& category : {QStringLiteral("Suono"), QStringLiteral("Navigazione")}) {
            if (opened)
                break;
            const TracedItem* row = links->Find(QStringLiteral("treeitem"), category);
            ASSERT_NE(row, nullptr) << Joined(*links).toStdString();
            ASSERT_TRUE(screen.Click(row->rect.center()));
            ASSERT_TRUE(screen.Key(QStringLiteral("Right")));
            const QString entry = category == QLatin1String("Suono") ? QStringLiteral("Riproduzione")
                                                                     : QStringLiteral("Altro documento");
            links = screen.WaitForWindow([&](const TracedWindow& w) {
                return w.title == QStringLiteral("Collegamenti") && w.Find(QStringLiteral("treeitem"), entry);
            });
            ASSERT_TRUE(links) << screen.Keep(QStringLiteral("albero")).toStdString();
        }
        if (!opened) {
            for (const TracedItem& row : links->items) {
                if (row.kind == QLatin1String("treeitem")) {
                    EXPECT_FALSE(row.cut) << "\"" << row.text.toStdString() << "\" is cut: "
                                          << screen.Keep(QStringLiteral("albero")).toStdString();
                }
            }
            opened = true;
        }
        Click(*links, QStringLiteral("button"), QStringLiteral("&OK"));
        ASSERT_TRUE(screen.WaitForNoWindow(testsupport::Titled(QStringLiteral("Collegamenti"))));
    }
    Click(*key, QStringLiteral("button"), QStringLiteral("&OK"));
    ASSERT_TRUE(screen.WaitForNoWindow(testsupport::Titled(QStringLiteral("Tasto di correzione"))));
    // Selected: the status bar describes the new key.
    main = screen.WaitForWindow([](const TracedWindow& w) {
        return IsMain(w) && w.Shows(QStringLiteral("Tasto di correzione relativo"));
    });
    ASSERT_TRUE(main) << "the new key is not selected: " << screen.Keep(QStringLiteral("tasto")).toStdString();

    // The new face: where the stage changed. Its caption's ink keeps clear of
    // its edges (a cut caption runs into them).
    const QImage after = screen.Grab();
    QRect changed;
    for (int y = main->client.top(); y < main->client.bottom() - 60; ++y)
        for (int x = main->client.left(); x < main->client.right(); ++x)
            if (after.pixel(x, y) != before.pixel(x, y))
                changed |= QRect(x, y, 1, 1);
    ASSERT_FALSE(changed.isEmpty()) << screen.Keep(QStringLiteral("tasto")).toStdString();
    const QRgb face = qRgb(0xE0, 0xE0, 0xE0);
    QRect faceRect;
    for (int y = changed.top(); y <= changed.bottom(); ++y)
        for (int x = changed.left(); x <= changed.right(); ++x)
            if (after.pixel(x, y) == face)
                faceRect |= QRect(x, y, 1, 1);
    ASSERT_GT(faceRect.width(), 20) << screen.Keep(QStringLiteral("tasto")).toStdString();
    QRect ink;
    for (int y = faceRect.top(); y <= faceRect.bottom(); ++y)
        for (int x = faceRect.left(); x <= faceRect.right(); ++x) {
            const QColor c(after.pixel(x, y));
            if (c.blue() > c.red() + 40 && c.value() < 200)
                ink |= QRect(x, y, 1, 1);
        }
    ASSERT_FALSE(ink.isEmpty()) << "no caption: " << screen.Keep(QStringLiteral("tasto")).toStdString();
    EXPECT_GE(ink.left() - faceRect.left(), 3) << screen.Keep(QStringLiteral("tasto")).toStdString();
    EXPECT_GE(faceRect.right() - ink.right(), 3) << screen.Keep(QStringLiteral("tasto")).toStdString();
}

// The demonstration from a fresh settings folder, with a browser and a text
// editor that the run's home lists: the insert palette comes with the
// document; F1 shows the help page of the build
// folder in the suite's help window; "Riproduci suono" tells that the node's sound is missing; "Avvia
// video" starts the movie; the information window closes with Esc; "Blocco
// note" opens a private note, or says that there is no text editor;
// "Richiama Brevano Show" starts show on the node's slide.
TEST_F(OrvantoScreen, TheDemonstrationsCommandsReachTheirProgramsAndFiles)
{
    screen.HideTheMachinesPrograms();
    const QString browsed = screen.Folder(QStringLiteral("records")) + QStringLiteral("/browser");
    const QString edited = screen.Folder(QStringLiteral("records")) + QStringLiteral("/editor");
    RegisterProgram(QStringLiteral("prova-browser"), QStringLiteral("text/html"), browsed);
    RegisterProgram(QStringLiteral("prova-editor"), QStringLiteral("text/plain"), edited);
    const QString demo = CopyDemo(QStringLiteral("demo"));
    ASSERT_TRUE(QFile::remove(screen.Folder(QStringLiteral("demo")) + QStringLiteral("/benvenuto.wav")));
    auto main = StartOn(demo);
    ASSERT_TRUE(main) << screen.Output().toStdString();
    EXPECT_TRUE(screen.WaitForWindow(testsupport::Titled(QStringLiteral("Tool"))))
        << "the insert palette comes with the opened document";

    // Help: the page of the installation the program runs from, once, in
    // the suite's own window under the page's title; the desktop's browser
    // stays shut. (A click on the title bar makes the main window the one
    // that takes the key.)
    ASSERT_TRUE(screen.Click(QPoint(main->rect.center().x(), (main->rect.top() + main->client.top()) / 2)));
    ASSERT_TRUE(screen.Key(QStringLiteral("F1")));
    const auto help = screen.WaitForWindow(testsupport::Titled(QStringLiteral("Guida di Brevano Orvanto")));
    ASSERT_TRUE(help) << screen.Keep(QStringLiteral("guida")).toStdString();
    EXPECT_EQ(help->title, QStringLiteral("Guida di Brevano Orvanto"));
    EXPECT_TRUE(help->Shows(QStringLiteral("Orvanto crea documenti ipermediali"))) << Joined(*help).toStdString();
    EXPECT_FALSE(QFileInfo::exists(browsed)) << "a browser opened beside the help window";
    Click(*help, QStringLiteral("button"), QStringLiteral("&Chiudi"));
    ASSERT_TRUE(screen.WaitForNoWindow([&](const TracedWindow& w) { return w.id == help->id; }));

    // The node's sound is missing.
    Click(*main, QStringLiteral("button"), QStringLiteral("Riproduci suono"));
    EXPECT_TRUE(Answer(QStringLiteral("Manca il file")).contains(QStringLiteral("benvenuto.wav")));

    // The information window goes with Esc.
    Click(*main, QStringLiteral("button"), QStringLiteral("Informazioni"));
    ASSERT_TRUE(screen.WaitForWindow(testsupport::Titled(QStringLiteral("Informazioni"))));
    ASSERT_TRUE(screen.Key(QStringLiteral("Escape")));
    EXPECT_TRUE(screen.WaitForNoWindow(testsupport::Titled(QStringLiteral("Informazioni"))));

    // A note in the text editor, in a folder of its own.
    Menu(QStringLiteral("s"), QStringLiteral("Blocco &note"));
    const QString note = QString::fromUtf8(WaitForFile(edited)).trimmed();
    EXPECT_TRUE(note.endsWith(QStringLiteral("/Blocco note.txt"))) << note.toStdString();
    EXPECT_TRUE(note.startsWith(screen.Temp() + QStringLiteral("/brevano-nota-"))) << "a folder of its own";
    EXPECT_EQ(QFileInfo(QFileInfo(note).absolutePath()).permissions() & (QFile::ReadOther | QFile::WriteOther),
              QFile::Permissions());
    // Without it the desktop has no text editor.
    ASSERT_TRUE(QFile::remove(screen.Folder(QStringLiteral("home/.local/share/applications"))
                              + QStringLiteral("/prova-editor.desktop")));
    Menu(QStringLiteral("s"), QStringLiteral("Blocco &note"));
    EXPECT_TRUE(Answer(QStringLiteral("Blocco Note")).contains(QStringLiteral("nessun editor di testi")));

    // Node 4 holds the movie: "Avvia video" starts it, and its picture moves.
    main = GoToNode(*main, 4);
    ASSERT_TRUE(main);
    const QRect movie(main->client.center() - QPoint(20, 20), QSize(40, 40));
    const QImage still = screen.Grab().copy(movie);
    Click(*main, QStringLiteral("button"), QStringLiteral("Avvia video"));
    EXPECT_FALSE(screen.WaitForScreen([&](const QImage& shot) { return shot.copy(movie) != still; }).isNull())
        << "the movie did not start";

    // The slide editor on the node's background slide.
    Click(*main, QStringLiteral("button"), QStringLiteral("Vai al primo nodo"));
    ASSERT_TRUE(screen.WaitForWindow([](const TracedWindow& w) {
        return IsMain(w) && w.Find(QStringLiteral("control"), QStringLiteral("1"));
    }));
    // A click on an empty place of the stage selects the background: the
    // status bar names its kind. A click that comes while the node is still
    // starting finds no stage to select, as for a user, who clicks again.
    const auto backgroundNamed = [](const TracedWindow& w) {
        return IsMain(w) && w.Find(QStringLiteral("control"), QStringLiteral("Sfondo"));
    };
    bool selected = false;
    for (int attempt = 0; attempt < 6 && !selected; ++attempt) {
        ASSERT_TRUE(screen.Click(QPoint(main->client.left() + 300, main->client.bottom() - 190)));
        selected = screen.WaitForWindow(backgroundNamed, 5000).has_value();
    }
    ASSERT_TRUE(selected) << screen.Keep(QStringLiteral("sfondo")).toStdString();
    Menu(QStringLiteral("m"), QStringLiteral("Richiama Brevano &Show"));
    // A program that starts from nothing on a busy machine takes its time.
    const auto show = screen.WaitForWindow(testsupport::Titled(QStringLiteral("Brevano Show")), 60000);
    ASSERT_TRUE(show) << "show did not start";
    // It comes to the front, over the program that called it.
    EXPECT_TRUE(screen.WaitForWindow([](const TracedWindow& w) {
        return testsupport::Titled(QStringLiteral("Brevano Show"))(w) && w.active;
    })) << "show stays behind: " << screen.Keep(QStringLiteral("show-dietro")).toStdString();
}

// The hand-off to the slide editor and back: "Richiama Brevano Show" on the
// first node's background starts show in front, on the node's slide; the
// slide changes on disk meanwhile, and "Ritorna ad Brevano Orvanto" brings
// the authoring program to the front showing the changed slide at once,
// without leaving the node.
TEST_F(OrvantoScreen, TheSlideEditorsReturnShowsTheChangedSlideAtOnce)
{
    const QString demo = CopyDemo(QStringLiteral("demo"));
    auto main = StartOn(demo);
    ASSERT_TRUE(main) << screen.Output().toStdString();
    const auto bandShows = [&](const QImage& shot, QRgb band) { return ColourShows(shot, main->client, band); };
    const QRgb first = qRgb(0x1E, 0x3A, 0x8A);
    const QRgb second = qRgb(0x16, 0x65, 0x34);
    ASSERT_FALSE(screen.WaitForScreen([&](const QImage& shot) { return bandShows(shot, first); }).isNull());

    ASSERT_TRUE(screen.Click(QPoint(main->client.left() + 300, main->client.bottom() - 190)));
    ASSERT_TRUE(screen.WaitForWindow([](const TracedWindow& w) {
        return IsMain(w) && w.Find(QStringLiteral("control"), QStringLiteral("Sfondo"));
    }));
    Menu(QStringLiteral("m"), QStringLiteral("Richiama Brevano &Show"));
    const auto show = screen.WaitForWindow(
        [](const TracedWindow& w) {
            return testsupport::Titled(QStringLiteral("Brevano Show"))(w) && w.active
                   && w.title.contains(QStringLiteral("nodo1"), Qt::CaseInsensitive);
        },
        60000);
    ASSERT_TRUE(show) << "show is not in front with the slide: " << screen.Keep(QStringLiteral("show")).toStdString();

    // The slide as the editor saves it: the second node's look.
    const QString slide = screen.Folder(QStringLiteral("demo")) + QStringLiteral("/nodo1.ply");
    ASSERT_TRUE(QFile::remove(slide));
    ASSERT_TRUE(QFile::copy(screen.Folder(QStringLiteral("demo")) + QStringLiteral("/nodo2.ply"), slide));
    Menu(QStringLiteral("f"), QStringLiteral("&Ritorna ad Brevano Orvanto"));

    EXPECT_FALSE(screen.WaitForScreen([&](const QImage& shot) { return bandShows(shot, second); }).isNull())
        << "the changed slide does not show: " << screen.Keep(QStringLiteral("ritorno")).toStdString();
    EXPECT_TRUE(screen.WaitForWindow([](const TracedWindow& w) {
        return MainWithDocument(w) && w.active && w.Find(QStringLiteral("control"), QStringLiteral("1"));
    })) << "Orvanto stays behind: " << screen.Keep(QStringLiteral("orvanto-dietro")).toStdString();
}

// The hand-off to the text editor and back: "Richiama Brevano Text" on the
// second node's text window starts the editor in front, on the window's
// text; a line typed there and kept at "Ritorna ad Brevano Orvanto" shows in
// the text window at once, with the authoring program in front.
TEST_F(OrvantoScreen, TheTextEditorsReturnShowsTheSavedTextAtOnce)
{
    const QString demo = CopyDemo(QStringLiteral("demo"));
    auto main = StartOn(demo);
    ASSERT_TRUE(main) << screen.Output().toStdString();
    main = GoToNode(*main, 2);
    ASSERT_TRUE(main);
    const QRect text = TextWindowArea(*main);
    ASSERT_FALSE(screen.WaitForScreen([&](const QImage& shot) {
                           return ColourShows(shot, text, qRgb(0xFF, 0xFF, 0xFF));
                       }).isNull())
        << "the text window does not show";
    ASSERT_TRUE(SelectTheTextWindow(text)) << screen.Keep(QStringLiteral("testo-scelto")).toStdString();
    const QImage before = screen.Grab().copy(text);
    const auto editor = CallTheTextEditor();
    ASSERT_TRUE(editor) << "the text editor is not in front with the text: "
                        << screen.Keep(QStringLiteral("text")).toStdString();

    // A few lines down, so that the new line lands in the watched place.
    ASSERT_TRUE(screen.Key(QStringLiteral("ctrl+End")));
    for (int i = 0; i < 7; ++i)
        ASSERT_TRUE(screen.Key(QStringLiteral("Return")));
    ASSERT_TRUE(screen.Type(QStringLiteral("Una riga nuova")));
    Menu(QStringLiteral("f"), QStringLiteral("&Ritorna ad Brevano Orvanto"));
    Answer(QStringLiteral("Vuoi memorizzare i cambiamenti"), QStringLiteral("Sì"));

    EXPECT_FALSE(screen.WaitForScreen([&](const QImage& shot) { return shot.copy(text) != before; }).isNull())
        << "the saved text does not show: " << screen.Keep(QStringLiteral("ritorno-testo")).toStdString();
    EXPECT_TRUE(screen.WaitForWindow([](const TracedWindow& w) { return MainWithDocument(w) && w.active; }))
        << "Orvanto stays behind: " << screen.Keep(QStringLiteral("orvanto-dietro-testo")).toStdString();
}

// The author sets the authoring program aside as an icon while writing in
// the text editor: "Ritorna ad Brevano Orvanto" brings it back maximised as
// it was, in front with the focus, and sets the editor aside.
TEST_F(OrvantoScreen, TheTextEditorsReturnBringsTheAuthoringProgramBackAsItWas)
{
    std::optional<TracedWindow> main, editor;
    ASSERT_NO_FATAL_FAILURE(CallTheTextEditorOnTheDemo(main, editor));
    const QString orvanto = XWindowOf(main->title);
    const QString writer = XWindowOf(editor->title);
    ASSERT_FALSE(orvanto.isEmpty());
    ASSERT_FALSE(writer.isEmpty());
    ASSERT_TRUE(WaitForStates(orvanto, Maximised));

    ASSERT_TRUE(screen.Screen().Minimise(orvanto));
    ASSERT_TRUE(WaitForStates(orvanto, Minimised));
    Menu(QStringLiteral("f"), QStringLiteral("&Ritorna ad Brevano Orvanto"));

    const auto states = [&](const QString& id) { return screen.Screen().States(id).join(QLatin1Char(' ')).toStdString(); };
    EXPECT_TRUE(screen.WaitForWindow([](const TracedWindow& w) { return MainWithDocument(w) && w.active; }))
        << "Orvanto stays behind: " << screen.Keep(QStringLiteral("orvanto-dietro")).toStdString();
    EXPECT_TRUE(WaitForStates(orvanto, [](const QStringList& s) { return Maximised(s) && !Minimised(s); }))
        << "Orvanto is not back as it was: " << states(orvanto) << " " << screen.Keep(QStringLiteral("orvanto")).toStdString();
    EXPECT_TRUE(WaitForStates(writer, Minimised)) << "the editor stays: " << states(writer);
    // It takes the keys: its menu opens.
    ASSERT_TRUE(screen.Key(QStringLiteral("alt+m")));
    EXPECT_TRUE(screen.WaitForWindow([](const TracedWindow& w) {
        return w.Find(QStringLiteral("menuitem"), QStringLiteral("Richiama Brevano Te&xt"));
    })) << screen.Keep(QStringLiteral("menu-orvanto")).toStdString();
}

// The slide editor, maximised as it starts, sets itself aside at "Ritorna ad
// Brevano Orvanto"; a second "Richiama Brevano Show" brings it back
// maximised, in front, with the whole slide in sight.
TEST_F(OrvantoScreen, TheSlideEditorCalledAgainComesBackAsItWas)
{
    const QString demo = CopyDemo(QStringLiteral("demo"));
    auto main = StartOn(demo);
    ASSERT_TRUE(main) << screen.Output().toStdString();
    const auto callShow = [&] {
        EXPECT_TRUE(screen.Click(QPoint(main->client.left() + 300, main->client.bottom() - 190)));
        EXPECT_TRUE(screen.WaitForWindow([](const TracedWindow& w) {
            return MainWithDocument(w) && w.active && w.Find(QStringLiteral("control"), QStringLiteral("Sfondo"));
        }));
        Menu(QStringLiteral("m"), QStringLiteral("Richiama Brevano &Show"));
        return screen.WaitForWindow(
            [](const TracedWindow& w) {
                return testsupport::Titled(QStringLiteral("Brevano Show"))(w) && w.active
                       && w.title.contains(QStringLiteral("nodo1"), Qt::CaseInsensitive);
            },
            60000);
    };
    const auto show = callShow();
    ASSERT_TRUE(show) << "show is not in front with the slide: " << screen.Keep(QStringLiteral("show")).toStdString();
    const QString editor = XWindowOf(show->title);
    ASSERT_FALSE(editor.isEmpty());
    ASSERT_TRUE(WaitForStates(editor, Maximised));

    Menu(QStringLiteral("f"), QStringLiteral("&Ritorna ad Brevano Orvanto"));
    ASSERT_TRUE(WaitForStates(editor, Minimised));
    ASSERT_TRUE(screen.WaitForWindow([](const TracedWindow& w) { return MainWithDocument(w) && w.active; }))
        << "Orvanto stays behind: " << screen.Keep(QStringLiteral("orvanto-dietro")).toStdString();

    const auto again = callShow();
    ASSERT_TRUE(again) << "show is not in front again: " << screen.Keep(QStringLiteral("show-ancora")).toStdString();
    EXPECT_TRUE(WaitForStates(editor, [](const QStringList& s) { return Maximised(s) && !Minimised(s); }))
        << "show is not back as it was: " << screen.Screen().States(editor).join(QLatin1Char(' ')).toStdString()
        << " " << screen.Keep(QStringLiteral("show-ritorno")).toStdString();
    // The width of the screen, as before.
    EXPECT_TRUE(screen.WaitForWindow([&](const TracedWindow& w) {
        return w.id == again->id && w.client.width() >= 1000;
    })) << screen.Keep(QStringLiteral("show-piccolo")).toStdString();
}

// The text editor starts maximised; "Ritorna ad Brevano Orvanto" sets it
// aside as an icon, and the user closes it there from the task bar. The next
// "Richiama Brevano Text" starts it afresh: maximised, as it was left.
TEST_F(OrvantoScreen, TheTextEditorClosedAsAnIconStartsAgainAsItWas)
{
    std::optional<TracedWindow> main, editor;
    ASSERT_NO_FATAL_FAILURE(CallTheTextEditorOnTheDemo(main, editor));
    const QString writer = XWindowOf(editor->title);
    ASSERT_FALSE(writer.isEmpty());
    ASSERT_TRUE(WaitForStates(writer, Maximised));
    Menu(QStringLiteral("f"), QStringLiteral("&Ritorna ad Brevano Orvanto"));
    ASSERT_TRUE(WaitForStates(writer, Minimised));
    ASSERT_TRUE(screen.WaitForWindow([](const TracedWindow& w) { return MainWithDocument(w) && w.active; }));

    ASSERT_TRUE(screen.Screen().Close(writer));
    ASSERT_TRUE(screen.WaitForNoWindow(testsupport::Titled(QStringLiteral("Brevano Text"))))
        << "the text editor does not close: " << screen.Keep(QStringLiteral("text-aperto")).toStdString();
    ASSERT_TRUE(SelectTheTextWindow(TextWindowArea(*main))) << screen.Keep(QStringLiteral("testo-scelto2")).toStdString();
    const auto again = CallTheTextEditor();
    ASSERT_TRUE(again) << "the text editor does not start again: " << screen.Keep(QStringLiteral("text2")).toStdString();
    EXPECT_TRUE(WaitForStatesOfTitle(again->title, [](const QStringList& s) { return Maximised(s) && !Minimised(s); }))
        << "the text editor is not back as it was: "
        << screen.Screen().States(XWindowOf(again->title)).join(QLatin1Char(' ')).toStdString() << " "
        << screen.Keep(QStringLiteral("text-icona")).toStdString();
    // The width of the screen, as before.
    EXPECT_TRUE(screen.WaitForWindow([&](const TracedWindow& w) { return w.id == again->id && w.client.width() >= 1000; }))
        << screen.Keep(QStringLiteral("text-piccolo")).toStdString();
}

// A folder typed in the file dialog's name box, by its name or its whole
// path in either form, is gone into, as every file dialog does; OK on the
// folder shown, with no file named, still asks for a name.
TEST_F(OrvantoScreen, TheFileDialogGoesIntoAFolderTypedInItsNameBox)
{
    const QString demo = CopyDemo(QStringLiteral("demo"));
    const QString folder = QFileInfo(demo).absolutePath();
    const QString sounds = screen.Folder(QStringLiteral("demo/suoni"));
    ASSERT_TRUE(QFile::copy(folder + QStringLiteral("/clic.wav"), sounds + QStringLiteral("/squillo.wav")));
    const QString other = screen.Folder(QStringLiteral("altrove/dentro"));
    const auto main = StartOn(demo);
    ASSERT_TRUE(main) << screen.Output().toStdString();
    const auto dialog = OpenTheSoundDialog();
    ASSERT_TRUE(dialog) << screen.Keep(QStringLiteral("suono")).toStdString();

    struct Case
    {
        const char* name;
        QString typed;
        QString folder;
    };
    const Case cases[] = {
        {"a folder's name", QStringLiteral("suoni"), sounds},
        {"a whole path as the system writes it", other + QLatin1Char('/'), other},
        {"a whole path in the drive form", SuitePath(folder), folder},
    };
    const auto told = [&] {
        for (const TracedWindow& window : screen.Windows())
            if (window.modal && window.id != dialog->id)
                return Joined(window);
        return QString();
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(screen.Key(QStringLiteral("ctrl+a"))) << c.name;
        ASSERT_TRUE(screen.Type(c.typed)) << c.name;
        ASSERT_TRUE(screen.Key(QStringLiteral("Return"))) << c.name;
        // The box shows the folder gone into, the lists its files.
        const auto inside = screen.WaitForWindow([&](const TracedWindow& w) {
            return w.id == dialog->id && w.Find(QStringLiteral("field"), c.folder + QLatin1Char('/'));
        });
        EXPECT_TRUE(inside) << c.name << ": " << told().toStdString() << " "
                            << screen.Keep(QStringLiteral("cartella")).toStdString();
        EXPECT_EQ(told(), QString()) << c.name;
        if (!inside)
            return;
        if (c.folder == sounds) {
            EXPECT_TRUE(inside->Find(QStringLiteral("listitem"), QStringLiteral("squillo.wav"))) << Joined(*inside).toStdString();
        }
    }
    // The folder shown names no file.
    ASSERT_TRUE(screen.Key(QStringLiteral("Return")));
    EXPECT_TRUE(screen.WaitForWindow(Box(QStringLiteral("E' necessario specificare il nome di un file."))))
        << screen.Keep(QStringLiteral("senza-nome")).toStdString();
}

// The sound dialog's preview tells a wave's length before it plays, in
// minutes and seconds as the play button does.
TEST_F(OrvantoScreen, TheSoundDialogsPreviewShowsTheSoundsLength)
{
    const QString demo = CopyDemo(QStringLiteral("demo"));
    // 75 seconds of silence, 8000 frames a second, 8 bits, mono.
    QFile wave(QFileInfo(demo).absolutePath() + QStringLiteral("/lungo.wav"));
    ASSERT_TRUE(wave.open(QIODevice::WriteOnly));
    const quint32 bytes = 75 * 8000;
    const auto le = [](quint32 value, int size) {
        QByteArray out;
        for (int i = 0; i < size; ++i)
            out += char((value >> (8 * i)) & 0xFF);
        return out;
    };
    wave.write("RIFF" + le(36 + bytes, 4) + "WAVEfmt " + le(16, 4) + le(1, 2) + le(1, 2) + le(8000, 4) + le(8000, 4)
               + le(1, 2) + le(8, 2) + "data" + le(bytes, 4) + QByteArray(int(bytes), char(0x80)));
    wave.close();
    const auto main = StartOn(demo);
    ASSERT_TRUE(main) << screen.Output().toStdString();
    const auto dialog = OpenTheSoundDialog();
    ASSERT_TRUE(dialog) << screen.Keep(QStringLiteral("suono")).toStdString();
    const TracedItem* preview = dialog->Find(QStringLiteral("button"), QStringLiteral("Anteprima"));
    ASSERT_TRUE(preview) << Joined(*dialog).toStdString();
    if (!preview->checked)
        Click(*dialog, QStringLiteral("button"), QStringLiteral("Anteprima"));
    Click(*dialog, QStringLiteral("listitem"), QStringLiteral("lungo.wav"));
    QString length;
    EXPECT_TRUE(screen.WaitForWindow([&](const TracedWindow& w) {
        const TracedItem* label = w.id == dialog->id ? w.Named(QStringLiteral("lblLenght")) : nullptr;
        length = label ? label->text : QString();
        return length == QLatin1String("1.15 (min.sec)");
    })) << length.toStdString() << " " << screen.Keep(QStringLiteral("durata")).toStdString();
}

// A background slide from another folder of the same top folder is not
// copied: its picture is found beside it, and no message comes. A slide
// whose picture is missing is told over an empty stage, never over the
// slide that was there before.
TEST_F(OrvantoScreen, ABackgroundSlideFromAFolderOfTheDocumentsShowsItsPicture)
{
    // The slide's picture is named from the slide's folder, not the
    // document's.
    const QString slides = screen.Folder(QStringLiteral("top/documento/diapositive"));
    for (const char* name : {"nodo1.ply", "nodo1.png", "nodo2.ply"})
        ASSERT_TRUE(QFile::copy(QStringLiteral(BREVANO_DEMO_DIR "/") + QLatin1String(name),
                                slides + QLatin1Char('/') + QLatin1String(name)));
    auto main = NewDocument(screen.Folder(QStringLiteral("top/documento")) + QStringLiteral("/prova.ovd"));
    ASSERT_TRUE(main) << screen.Output().toStdString();

    const auto insert = [&](const QString& slide) { InsertBackground(slides + QLatin1Char('/') + slide); };
    // The top band of the demonstration's first node.
    const QRgb band = qRgb(0x1E, 0x3A, 0x8A);
    const auto bandShows = [&](const QImage& shot) { return ColourShows(shot, main->client, band); };

    insert(QStringLiteral("nodo1.ply"));
    EXPECT_FALSE(screen.WaitForScreen(bandShows).isNull()) << "the slide's picture does not show";
    for (const TracedWindow& w : screen.Windows())
        EXPECT_FALSE(w.Shows(QStringLiteral("Manca il file"))) << Joined(w).toStdString();

    insert(QStringLiteral("nodo2.ply"));
    const auto box = screen.WaitForWindow(Box(QStringLiteral("Manca il file: nodo2.png")));
    ASSERT_TRUE(box);
    EXPECT_FALSE(bandShows(screen.Grab())) << "the previous slide shows under the box";
    Click(*box, QStringLiteral("button"), QStringLiteral("OK"));
}

// The background dialog has no copy box, and a slide from outside the
// document's folder tree is copied in with the picture it uses: the stage
// shows it at once, with no refusal.
TEST_F(OrvantoScreen, ABackgroundSlideFromOutsideTheDocumentsFolderIsCopiedIn)
{
    const QString elsewhere = screen.Folder(QStringLiteral("top/altrove"));
    for (const char* name : {"nodo1.ply", "nodo1.png"})
        ASSERT_TRUE(QFile::copy(QStringLiteral(BREVANO_DEMO_DIR "/") + QLatin1String(name),
                                elsewhere + QLatin1Char('/') + QLatin1String(name)));
    const QString folder = screen.Folder(QStringLiteral("top/documento"));
    auto main = NewDocument(folder + QStringLiteral("/prova.ovd"));
    ASSERT_TRUE(main) << screen.Output().toStdString();

    ASSERT_NO_FATAL_FAILURE(InsertBackground(elsewhere + QStringLiteral("/nodo1.ply")));
    const QRgb band = qRgb(0x1E, 0x3A, 0x8A);
    EXPECT_FALSE(screen.WaitForScreen([&](const QImage& shot) { return ColourShows(shot, main->client, band); })
                     .isNull())
        << "the slide does not show: " << screen.Keep(QStringLiteral("sfondo-fuori")).toStdString();
    for (const TracedWindow& w : screen.Windows())
        EXPECT_FALSE(w.Shows(QStringLiteral("fuori dalla cartella"))) << Joined(w).toStdString();
    for (const char* name : {"nodo1.ply", "nodo1.png"})
        EXPECT_TRUE(QFileInfo::exists(folder + QLatin1Char('/') + QLatin1String(name))) << name;
}

// A picture inserted as an OLE window opens, after the user's yes, in the
// program the desktop has for pictures; what that program saves shows in
// the window, and quitting asks whether to save the window's file.
TEST_F(OrvantoScreen, AnOleWindowOpensItsObjectAndKeepsWhatItsProgramSaves)
{
    screen.HideTheMachinesPrograms();
    const QString folder = screen.Folder(QStringLiteral("oggetto"));
    // Colours no part of the window wears.
    const QRgb red = qRgb(201, 13, 77);
    const QRgb blue = qRgb(17, 61, 203);
    for (const auto& [name, colour] : {std::pair{"foto.png", red}, std::pair{"blu.png", blue}}) {
        QImage picture(120, 90, QImage::Format_RGB32);
        picture.fill(colour);
        ASSERT_TRUE(picture.save(folder + QLatin1Char('/') + QLatin1String(name), "PNG"));
    }
    // The desktop's program for pictures copies the blue picture over the
    // file it is given, as an editor saves.
    ASSERT_TRUE(screen.AddDesktopProgram(QStringLiteral("disegno"), "cp '" + folder.toUtf8() + "/blu.png' \"$1\"\n",
                                         QStringLiteral("image/png")));
    auto main = NewDocument(folder + QStringLiteral("/prova.ovd"));
    ASSERT_TRUE(main) << screen.Output().toStdString();
    ASSERT_NO_FATAL_FAILURE(InsertFrom(QStringLiteral("Inserisci Oggetto OLE"), folder + QStringLiteral("/foto.png")));

    const auto middle = [](const QImage& shot, QRgb colour) {
        QRect found;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                if ((shot.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF))
                    found |= QRect(x, y, 1, 1);
        return found.isEmpty() ? QPoint() : found.center();
    };
    QPoint object;
    screen.WaitForScreen([&](const QImage& shot) {
        object = middle(shot.copy(main->client), red);
        return !object.isNull();
    });
    ASSERT_FALSE(object.isNull()) << screen.Keep(QStringLiteral("inserito")).toStdString();
    object += main->client.topLeft();
    ASSERT_TRUE(screen.Screen().DoubleClick(object));
    const QString asked = Answer(QStringLiteral("Consentire?"), QStringLiteral("Sì"));
    EXPECT_TRUE(asked.contains(QStringLiteral("L'oggetto foto.png verrà aperto con il programma "
                                              "disegno")))
        << asked.toStdString() << screen.Keep(QStringLiteral("domanda")).toStdString();
    EXPECT_FALSE(screen.WaitForScreen([&](const QImage& shot) {
                           return (shot.pixel(object) & 0xFFFFFF) == (blue & 0xFFFFFF);
                       }).isNull())
        << screen.Keep(QStringLiteral("ripreso")).toStdString();

    // Quitting offers to save the document, then the window's file.
    ASSERT_TRUE(screen.Click(QPoint(main->rect.center().x(), (main->rect.top() + main->client.top()) / 2)));
    // The window manager closes the window that has the focus.
    ASSERT_TRUE(screen.WaitForActive(MainWithDocument))
        << "Orvanto does not come in front: " << screen.Keep(QStringLiteral("davanti")).toStdString();
    ASSERT_TRUE(screen.Key(QStringLiteral("alt+F4")));
    EXPECT_FALSE(Answer(QStringLiteral("Vuoi memorizzare i cambiamenti ?"), QStringLiteral("Sì")).isEmpty())
        << screen.Keep(QStringLiteral("documento")).toStdString();
    EXPECT_FALSE(Answer(QStringLiteral("Vuoi memorizzare i cambiamenti in foto.ole"), QStringLiteral("Sì")).isEmpty())
        << screen.Keep(QStringLiteral("uscita")).toStdString();
    QFile saved(folder + QStringLiteral("/foto.ole"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray rtf = saved.readAll();
    QFile bluePng(folder + QStringLiteral("/blu.png"));
    ASSERT_TRUE(bluePng.open(QIODevice::ReadOnly));
    // The package holds the new picture's bytes, written as hex in lines.
    EXPECT_TRUE(QByteArray(rtf).replace('\n', QByteArray()).contains(bluePng.readAll().toHex()));
}

// The link editor's sound panel shows each caption, box and button whole:
// the disabled boxes and the test button of the outcomes not chosen too.
TEST_F(OrvantoScreen, TheLinkEditorsSoundPanelShowsWhole)
{
    const auto main = StartOn(CopyDemo(QStringLiteral("suono")));
    ASSERT_TRUE(main) << screen.Output().toStdString();
    // The background selected, its link.
    ASSERT_TRUE(screen.Click(QPoint(main->client.left() + 300, main->client.bottom() - 190)));
    ASSERT_TRUE(screen.WaitForWindow([](const TracedWindow& w) {
        return IsMain(w) && w.Find(QStringLiteral("control"), QStringLiteral("Sfondo"));
    }));
    Menu(QStringLiteral("i"), QStringLiteral("&Collegamento..."));
    auto links = screen.WaitForWindow(testsupport::Titled(QStringLiteral("Collegamenti")));
    ASSERT_TRUE(links);
    const TracedItem* sound = links->Find(QStringLiteral("treeitem"), QStringLiteral("Suono"));
    ASSERT_NE(sound, nullptr) << Joined(*links).toStdString();
    ASSERT_TRUE(screen.Click(sound->rect.center()));
    ASSERT_TRUE(screen.Key(QStringLiteral("Right")));
    links = screen.WaitForWindow([](const TracedWindow& w) {
        return w.title == QStringLiteral("Collegamenti") && w.Find(QStringLiteral("treeitem"), QStringLiteral("Riproduzione"));
    });
    ASSERT_TRUE(links) << screen.Keep(QStringLiteral("suono")).toStdString();
    ASSERT_TRUE(screen.Click(links->Find(QStringLiteral("treeitem"), QStringLiteral("Riproduzione"))->rect.center()));
    links = screen.WaitForWindow([](const TracedWindow& w) {
        return w.title == QStringLiteral("Collegamenti") && w.Find(QStringLiteral("field"), QStringLiteral("Registrazione.wav"));
    });
    ASSERT_TRUE(links) << screen.Keep(QStringLiteral("riproduzione")).toStdString();
    int disabled = 0;
    for (const TracedItem& item : links->items) {
        if (item.kind == QLatin1String("treeitem"))
            continue;
        disabled += item.enabled ? 0 : 1;
        EXPECT_FALSE(item.cut) << item.kind.toStdString() << " \"" << item.text.toStdString()
                               << "\" is cut: " << screen.Keep(QStringLiteral("riproduzione")).toStdString();
        EXPECT_FALSE(item.scrolls) << "\"" << item.text.toStdString() << "\" scrolls";
        EXPECT_TRUE(links->client.contains(item.rect)) << item.text.toStdString();
    }
    // The CD track's box and test button, the recording's box.
    EXPECT_GE(disabled, 3) << Joined(*links).toStdString();
}

// A document whose lock still names an authoring program that has ended on
// this machine (its claim kept only by a process it had started) opens to
// be changed at once: nobody is asked whether to open it read-only.
TEST_F(OrvantoScreen, ADocumentLeftClaimedByAnEndedProgramOpensWithoutAsking)
{
    const QString document = CopyDemo(QStringLiteral("lasciato"));
    const QString lockFile = QFileInfo(document).absolutePath() + QStringLiteral("/.demo.ovd.lock");
    // A process of this machine that has ended.
    const pid_t ended = ::fork();
    if (ended == 0)
        ::_exit(0);
    ::waitpid(ended, nullptr, 0);
    const QString space = QFile::symLinkTarget(QStringLiteral("/proc/self/ns/pid")).section(QLatin1Char('/'), -1);
    const int kept = ::open(QFile::encodeName(lockFile).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(kept, 0);
    const QByteArray text = QStringLiteral("Brevano Orvanto\nanna\n%1\n%2 1 %3\n")
                                .arg(QSysInfo::machineHostName())
                                .arg(ended)
                                .arg(space)
                                .toUtf8();
    ASSERT_EQ(::write(kept, text.constData(), size_t(text.size())), text.size());
    struct flock claim = {};
    claim.l_type = F_WRLCK;
    claim.l_whence = SEEK_SET;
    claim.l_start = 1;
    claim.l_len = 1;
    ASSERT_EQ(::fcntl(kept, F_OFD_SETLK, &claim), 0);

    ASSERT_TRUE(screen.Start(QStringLiteral("Orvanto"), {document}));
    const auto shown = screen.WaitForWindow([](const TracedWindow& w) {
        return MainWithDocument(w) || (w.modal && w.Shows(QStringLiteral("già aperto")));
    });
    ASSERT_TRUE(shown) << screen.Output().toStdString();
    EXPECT_FALSE(shown->Shows(QStringLiteral("già aperto"))) << screen.Keep(QStringLiteral("aperto")).toStdString();
    EXPECT_FALSE(shown->title.contains(QStringLiteral("sola lettura"))) << shown->title.toStdString();
    // The lock now names the program that opened it.
    QFile lock(lockFile);
    ASSERT_TRUE(lock.open(QIODevice::ReadOnly));
    const QStringList holder = QString::fromUtf8(lock.readAll()).split(QLatin1Char('\n'));
    EXPECT_EQ(holder.value(3).section(QLatin1Char(' '), 0, 0), QString::number(screen.Process().processId()));
    ::close(kept);
}

// What an author still met on the demonstration, second pass.
class SecondPass : public OrvantoScreen
{
protected:
    // Chooses "Salva come..." and names "prova.ovd" in the folder (a host
    // path).
    void AskSaveAs(const QString& folder)
    {
        Menu(QStringLiteral("f"), QStringLiteral("Sal&va come..."));
        const auto ask = screen.WaitForWindow(testsupport::Titled(QStringLiteral("Scegli il nuovo nome")));
        ASSERT_TRUE(ask) << screen.Keep(QStringLiteral("salva-come")).toStdString();
        ASSERT_TRUE(screen.Key(QStringLiteral("ctrl+a")));
        ASSERT_TRUE(screen.Type(SuitePath(folder + QStringLiteral("/prova.ovd"))));
        Click(*ask, QStringLiteral("button"), QStringLiteral("&OK"));
    }

    // Whether the main window comes to name the document in the run's
    // folder.
    bool ShowsDocumentIn(const QString& folder, const QString& name = QStringLiteral("prova.ovd"))
    {
        const QString ending = QLatin1Char('/') + folder + QLatin1Char('/') + name;
        return screen
            .WaitForWindow([&](const TracedWindow& w) { return MainWithDocument(w) && w.title.endsWith(ending); })
            .has_value();
    }
};

// "Avvia video" on node 4 plays the movie, which goes on round after round
// until the next click pauses it; the click after that plays it again.
TEST_F(SecondPass, AvviaVideoPlaysPausesAndResumesTheMovie)
{
    auto main = StartOn(CopyDemo(QStringLiteral("video")));
    ASSERT_TRUE(main) << screen.Output().toStdString();
    main = GoToNode(*main, 4);
    ASSERT_TRUE(main);
    const QRect movie(main->client.center() - QPoint(20, 20), QSize(40, 40));
    // The movie shows its first frame, one of its ten bright colours, before
    // the author clicks.
    ASSERT_FALSE(screen.WaitForScreen([&](const QImage& shot) {
                           const QColor colour(shot.pixel(movie.center()));
                           return colour.saturation() > 150 && colour.value() > 100;
                       }).isNull())
        << screen.Keep(QStringLiteral("filmato")).toStdString();
    // Playing: the picture changes this many times; paused: it stays as it
    // is over more grabs in a row than the movie's ten colours last.
    // On a busy machine grabs come seldom: a change eight seconds on, many
    // rounds of the movie later, says as much as the changes counted.
    const auto playing = [&](int changes) {
        QImage last = screen.Grab().copy(movie);
        int changed = 0;
        QElapsedTimer clock;
        clock.start();
        return !screen
                    .WaitForScreen([&](const QImage& shot) {
                        const QImage now = shot.copy(movie);
                        const bool change = now != last;
                        changed += change ? 1 : 0;
                        last = now;
                        return changed >= changes || (change && changed >= 3 && clock.elapsed() >= 8000);
                    },
                                   60000)
                    .isNull();
    };
    const auto paused = [&] {
        QImage last;
        int alike = 0;
        return !screen
                    .WaitForScreen([&](const QImage& shot) {
                        const QImage now = shot.copy(movie);
                        alike = now == last ? alike + 1 : 0;
                        last = now;
                        return alike >= 12;
                    })
                    .isNull();
    };
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        Click(*main, QStringLiteral("button"), QStringLiteral("Avvia video"));
        // Round after round: the movie lasts half a second.
        ASSERT_TRUE(playing(round == 1 ? 30 : 10)) << "the movie does not play on: " << screen.Keep(QStringLiteral("avvia")).toStdString();
        Click(*main, QStringLiteral("button"), QStringLiteral("Avvia video"));
        ASSERT_TRUE(paused()) << "the movie does not pause: " << screen.Keep(QStringLiteral("pausa")).toStdString();
    }
}

// A link button whose second link the link editor drops with its warning
// shows at once, selected, as one without the warning does.
TEST_F(SecondPass, ANewLinkButtonShowsSelectedAfterTheDroppedLinksWarning)
{
    const auto main = BackgroundSelected(QStringLiteral("collegamento"));
    ASSERT_TRUE(main) << screen.Keep(QStringLiteral("sfondo")).toStdString();
    const QImage before = screen.Grab();
    // Nothing follows a quit: the second link is dropped.
    ASSERT_NO_FATAL_FAILURE(NewLinkButton(QStringLiteral("Uscita"), QStringLiteral("Nuovo nodo")));
    EXPECT_FALSE(Answer(QStringLiteral("Alcuni collegamenti non sono stati registrati")).isEmpty())
        << screen.Keep(QStringLiteral("avviso")).toStdString();
    // Selected: the status bar describes its link, and its grips show.
    EXPECT_TRUE(screen.WaitForWindow([](const TracedWindow& w) {
        return IsMain(w) && w.Shows(QStringLiteral("Termina il programma"));
    })) << screen.Keep(QStringLiteral("selezionato")).toStdString();
    QRect face;
    const QImage after = screen.WaitForScreen([&](const QImage& shot) {
        face = NewFace(shot, Changed(before, shot, main->client.adjusted(0, 0, 0, -60)));
        return face.width() > 20;
    });
    ASSERT_FALSE(after.isNull()) << "the new button is not drawn: " << screen.Keep(QStringLiteral("pulsante")).toStdString();
    int grips = 0;
    for (const QPoint& corner : {face.topLeft(), face.topRight(), face.bottomLeft(), face.bottomRight()}) {
        const QRect around(corner - QPoint(6, 6), QSize(13, 13));
        for (int y = around.top(); y <= around.bottom(); ++y)
            for (int x = around.left(); x <= around.right(); ++x)
                grips += after.pixel(x, y) == qRgb(0xFF, 0xFF, 0xFF) ? 1 : 0;
    }
    EXPECT_GT(grips, 40) << "no grips round the new button: " << screen.Keep(QStringLiteral("maniglie")).toStdString();
}

// Texts broken with a hyphen as on a printed page: the node settings'
// search box and the link editor's program panel read whole words.
TEST_F(SecondPass, TheNodeSettingsAndTheLinkEditorBreakNoWordWithAHyphen)
{
    const QRegularExpression broken(QStringLiteral("\\w-(\\s|$)"));
    const auto main = BackgroundSelected(QStringLiteral("trattini"));
    ASSERT_TRUE(main) << screen.Output().toStdString();

    ASSERT_TRUE(screen.Key(QStringLiteral("F12")));
    auto settings = screen.WaitForWindow(testsupport::Showing(QStringLiteral("automaticamente")));
    ASSERT_TRUE(settings);
    Click(*settings, QStringLiteral("tab"), QStringLiteral("Descrizione "));
    settings = screen.WaitForWindow([](const TracedWindow& w) { return w.modal && w.Shows(QStringLiteral("Ricerca")); });
    ASSERT_TRUE(settings) << screen.Keep(QStringLiteral("descrizione")).toStdString();
    for (const QString& text : settings->Texts())
        EXPECT_FALSE(text.contains(broken)) << text.toStdString();
    EXPECT_TRUE(settings->Shows(QStringLiteral("essere trovati tramite la finestra Ricerca"))) << Joined(*settings).toStdString();
    Click(*settings, QStringLiteral("button"), QStringLiteral("&Annulla"));
    ASSERT_TRUE(screen.WaitForNoWindow([&](const TracedWindow& w) { return w.id == settings->id; }));

    Menu(QStringLiteral("i"), QStringLiteral("&Collegamento..."));
    auto links = screen.WaitForWindow(testsupport::Titled(QStringLiteral("Collegamenti")));
    ASSERT_TRUE(links);
    ASSERT_TRUE(screen.Click(links->Find(QStringLiteral("treeitem"), QStringLiteral("Visualizzazione"))->rect.center()));
    ASSERT_TRUE(screen.Key(QStringLiteral("Right")));
    links = screen.WaitForWindow([](const TracedWindow& w) {
        return w.title == QStringLiteral("Collegamenti") && w.Find(QStringLiteral("treeitem"), QStringLiteral("Programma"));
    });
    ASSERT_TRUE(links);
    ASSERT_TRUE(screen.Click(links->Find(QStringLiteral("treeitem"), QStringLiteral("Programma"))->rect.center()));
    links = screen.WaitForWindow([](const TracedWindow& w) {
        return w.title == QStringLiteral("Collegamenti") && w.Shows(QStringLiteral("Avvia il programma:"));
    });
    ASSERT_TRUE(links) << screen.Keep(QStringLiteral("programma")).toStdString();
    for (const QString& text : links->Texts())
        EXPECT_FALSE(text.contains(broken)) << text.toStdString();
    EXPECT_TRUE(links->Shows(QStringLiteral("associato alla sua estensione:"))) << Joined(*links).toStdString();
    Click(*links, QStringLiteral("button"), QStringLiteral("&Annulla"));
}

// A family that two foundries give (the same faces twice) is one entry of
// the font list, under its name.
TEST_F(SecondPass, TheFontListNamesAFamilyOnce)
{
    // One face under a family of its own, from two folders, the second
    // given another foundry.
    QProcess match;
    match.start(QStringLiteral("fc-match"), {QStringLiteral("-f"), QStringLiteral("%{file}"), QStringLiteral("sans")});
    ASSERT_TRUE(match.waitForFinished(20000));
    const QString face = QString::fromLocal8Bit(match.readAllStandardOutput()).trimmed();
    ASSERT_TRUE(QFileInfo(face).isFile()) << face.toStdString();
    const QString fonts = screen.Folder(QStringLiteral("caratteri"));
    for (const char* copy : {"uno", "due"}) {
        const QString folder = screen.Folder(QStringLiteral("caratteri/") + QLatin1String(copy));
        ASSERT_TRUE(QFile::copy(face, folder + QLatin1Char('/') + QFileInfo(face).fileName()));
    }
    QFile config(fonts + QStringLiteral("/fonts.conf"));
    ASSERT_TRUE(config.open(QIODevice::WriteOnly));
    config.write(QStringLiteral("<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n"
                                "<include ignore_missing=\"yes\">/etc/fonts/fonts.conf</include>\n"
                                "<dir>%1/uno</dir>\n<dir>%1/due</dir>\n"
                                "<match target=\"scan\"><test name=\"file\" compare=\"contains\"><string>%1/</string></test>"
                                "<edit name=\"family\" mode=\"assign_replace\"><string>Brevano Doppio</string></edit></match>\n"
                                "<match target=\"scan\"><test name=\"file\" compare=\"contains\"><string>%1/due/</string></test>"
                                "<edit name=\"foundry\" mode=\"assign_replace\"><string>altra</string></edit></match>\n"
                                "</fontconfig>\n")
                     .arg(fonts)
                     .toUtf8());
    config.close();
    screen.Environment().insert(QStringLiteral("FONTCONFIG_FILE"), config.fileName());

    const auto main = BackgroundSelected(QStringLiteral("caratteri-demo"));
    ASSERT_TRUE(main) << screen.Output().toStdString();
    std::optional<TracedWindow> style;
    ASSERT_NO_FATAL_FAILURE(style = NewButtonsCaption());
    ASSERT_TRUE(style);
    Click(*style, QStringLiteral("button"), QStringLiteral("Carattere..."));
    const auto font = screen.WaitForWindow(testsupport::Titled(QStringLiteral("Carattere")));
    ASSERT_TRUE(font);
    const TracedItem* name = font->Named(QStringLiteral("txtFontName"));
    ASSERT_NE(name, nullptr);
    ASSERT_TRUE(screen.Click(name->rect.center()));
    ASSERT_TRUE(screen.Key(QStringLiteral("ctrl+a")));
    ASSERT_TRUE(screen.Type(QStringLiteral("Brevano Doppio")));
    // The list scrolls to the family typed.
    const auto listed = screen.WaitForWindow([](const TracedWindow& w) {
        if (w.title != QLatin1String("Carattere"))
            return false;
        for (const TracedItem& item : w.items)
            if (item.kind == QLatin1String("listitem") && item.text.startsWith(QStringLiteral("Brevano Doppio")))
                return true;
        return false;
    });
    ASSERT_TRUE(listed) << screen.Keep(QStringLiteral("caratteri")).toStdString();
    QStringList entries;
    for (const TracedItem& item : listed->items)
        if (item.kind == QLatin1String("listitem") && item.text.startsWith(QStringLiteral("Brevano Doppio")))
            entries << item.text;
    EXPECT_EQ(entries.join(QLatin1Char('|')).toStdString(), "Brevano Doppio")
        << screen.Keep(QStringLiteral("elenco")).toStdString();
    ASSERT_TRUE(screen.Key(QStringLiteral("Escape")));
}

// A new button's caption at the size buttons start with (9 points) is drawn
// smoothed: its letters' edges blend into the face.
TEST_F(SecondPass, ANewButtonsCaptionIsDrawnSmoothedAtItsSize)
{
    const auto main = BackgroundSelected(QStringLiteral("didascalia"));
    ASSERT_TRUE(main) << screen.Output().toStdString();
    const QImage before = screen.Grab();
    std::optional<TracedWindow> style;
    ASSERT_NO_FATAL_FAILURE(style = NewButtonsCaption());
    ASSERT_TRUE(style);
    const TracedItem* caption = style->Find(QStringLiteral("group"), QStringLiteral("Contenuto"));
    ASSERT_NE(caption, nullptr) << Joined(*style).toStdString();
    ASSERT_TRUE(screen.Click(caption->rect.center()));
    ASSERT_TRUE(screen.Type(QStringLiteral("Avanti")));
    Click(*style, QStringLiteral("button"), QStringLiteral("OK"));
    ASSERT_TRUE(screen.WaitForNoWindow(testsupport::Titled(QStringLiteral("Stile pulsanti"))));

    // The caption: the face's ink, navy on light grey.
    QRect ink;
    int blended = 0;
    const QImage shot = screen.WaitForScreen([&](const QImage& s) {
        const QRect face = NewFace(s, Changed(before, s, main->client.adjusted(0, 0, 0, -60)));
        ink = QRect();
        blended = 0;
        for (int y = face.top(); y <= face.bottom(); ++y)
            for (int x = face.left(); x <= face.right(); ++x) {
                const QRgb p = s.pixel(x, y);
                if (qBlue(p) < qRed(p) + 20 || qRed(p) > 200)
                    continue; // the face, its edges
                ink |= QRect(x, y, 1, 1);
                // Neither the face nor the caption's navy: a blend of both.
                blended += qRed(p) > 24 ? 1 : 0;
            }
        return ink.width() > 20;
    });
    ASSERT_FALSE(shot.isNull()) << "no caption: " << screen.Keep(QStringLiteral("avanti")).toStdString();
    // "Avanti" stands on its baseline: the ink's height is the capitals'
    // height of 9 points, 12 pixels.
    EXPECT_GE(ink.height(), 8) << screen.Keep(QStringLiteral("avanti")).toStdString();
    EXPECT_LE(ink.height(), 11);
    EXPECT_GT(blended, ink.width()) << "the caption is not smoothed: " << screen.Keep(QStringLiteral("avanti")).toStdString();
}

// The demonstration's background window, copied, then pasted once the
// document is saved into another folder: its slide is copied into that
// folder with the picture it uses, and the stage shows it from there
// without a refusal.
TEST_F(SecondPass, AWindowPastedIntoADocumentElsewhereShowsItsFileCopiedIn)
{
    const auto main = BackgroundSelected(QStringLiteral("uno"));
    ASSERT_TRUE(main) << screen.Keep(QStringLiteral("sfondo")).toStdString();
    Menu(QStringLiteral("m"), QStringLiteral("Co&pia"));

    const QString folder = screen.Folder(QStringLiteral("due"));
    ASSERT_NO_FATAL_FAILURE(AskSaveAs(folder));
    ASSERT_TRUE(ShowsDocumentIn(QStringLiteral("due"))) << screen.Keep(QStringLiteral("salvato")).toStdString();

    Menu(QStringLiteral("m"), QStringLiteral("&Incolla"));
    for (const char* name : {"nodo1.ply", "nodo1.png"})
        EXPECT_FALSE(WaitForFile(folder + QLatin1Char('/') + QLatin1String(name)).isEmpty())
            << name << " is not copied: " << screen.Keep(QStringLiteral("incollato")).toStdString();
    const QRgb band = qRgb(0x1E, 0x3A, 0x8A);
    EXPECT_FALSE(screen.WaitForScreen([&](const QImage& shot) { return ColourShows(shot, main->client, band); })
                     .isNull())
        << "the pasted slide does not show: " << screen.Keep(QStringLiteral("incollato")).toStdString();
    for (const TracedWindow& w : screen.Windows())
        EXPECT_FALSE(w.Shows(QStringLiteral("fuori dalla cartella"))) << Joined(w).toStdString();
}

// "Salva come..." into another folder brings the files the document names
// from its folder's tree under the same names: a slide with the picture it
// uses, the node's sound, a link's sound, the text, picture and movie of its
// windows. A different file already there stays as it is and the document
// names its own copy under a free name; the old folder keeps everything.
TEST_F(SecondPass, SavedAsIntoAnotherFolderTheDocumentBringsItsFiles)
{
    const QString demo = CopyDemo(QStringLiteral("uno"));
    const QString from = QFileInfo(demo).absolutePath();
    const QString folder = screen.Folder(QStringLiteral("due"));
    const auto write = [](const QString& path, const QByteArray& bytes) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    };
    ASSERT_TRUE(write(folder + QStringLiteral("/nodo1.ply"), "una diapositiva di un altro documento"));
    const auto contentOf = [](const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(manca)");
    };
    const auto listing = [&] {
        QStringList entries;
        for (const QFileInfo& file : QDir(from).entryInfoList(QDir::Files, QDir::Name))
            entries << file.fileName() + QLatin1Char(' ') + QString::number(file.size())
                           + QLatin1Char(' ') + file.lastModified().toString(Qt::ISODateWithMs);
        return entries;
    };
    const QStringList before = listing();

    const auto main = StartOn(demo);
    ASSERT_TRUE(main) << screen.Output().toStdString();
    ASSERT_NO_FATAL_FAILURE(AskSaveAs(folder));
    ASSERT_TRUE(ShowsDocumentIn(QStringLiteral("due"))) << screen.Keep(QStringLiteral("salvato")).toStdString();
    ASSERT_FALSE(WaitForFile(folder + QStringLiteral("/prova.ovf")).isEmpty());

    const auto same = [&](const QString& copy, const QString& original) {
        return contentOf(folder + QLatin1Char('/') + copy) == contentOf(from + QLatin1Char('/') + original);
    };
    for (const char* name : {"nodo1.png", "nodo2.ply", "nodo2.png", "nodo3.ply", "nodo3.png", "benvenuto.wav",
                             "clic.wav", "testo.atx", "colline.png", "colori.avi"})
        EXPECT_TRUE(same(QLatin1String(name), QLatin1String(name))) << name << " is not brought along";
    EXPECT_TRUE(contentOf(folder + QStringLiteral("/nodo1.ply")) == "una diapositiva di un altro documento")
        << "a different file is replaced";
    EXPECT_TRUE(same(QStringLiteral("nodo1_2.ply"), QStringLiteral("nodo1.ply"))) << "no copy under a free name";
    const QByteArray names = contentOf(folder + QStringLiteral("/prova.ovf"));
    EXPECT_TRUE(names.contains("nodo1_2.ply")) << names.toStdString();
    EXPECT_EQ(listing(), before);

    // The stage finds every node's files in the new folder.
    auto shown = screen.WaitForWindow(MainWithDocument);
    ASSERT_TRUE(shown);
    for (int node : {2, 3, 4, 1}) {
        shown = GoToNode(*shown, node);
        ASSERT_TRUE(shown) << node << ": " << screen.Keep(QStringLiteral("nodo")).toStdString();
        for (const TracedWindow& w : screen.Windows())
            EXPECT_FALSE(w.modal) << node << ": " << Joined(w).toStdString();
    }
    const QRgb band = qRgb(0x1E, 0x3A, 0x8A);
    EXPECT_FALSE(screen.WaitForScreen([&](const QImage& shot) { return ColourShows(shot, main->client, band); })
                     .isNull())
        << "the slide under its free name does not show: " << screen.Keep(QStringLiteral("nodo1")).toStdString();
}

// A file a slide uses that would meet a different one of its name in the new
// folder is not replaced: the save is refused with a message, what was
// copied goes again, and the document keeps its old name.
TEST_F(SecondPass, SavingAsOverADifferentFileOfASlideIsRefusedAndLeavesNothing)
{
    const QString demo = CopyDemo(QStringLiteral("uno"));
    const QString folder = screen.Folder(QStringLiteral("due"));
    QFile other(folder + QStringLiteral("/nodo2.png"));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write("un'altra immagine");
    other.close();

    const auto main = StartOn(demo);
    ASSERT_TRUE(main) << screen.Output().toStdString();
    ASSERT_NO_FATAL_FAILURE(AskSaveAs(folder));
    const QString told = Answer(QStringLiteral("esiste già con un contenuto diverso"));
    EXPECT_TRUE(told.contains(folder + QStringLiteral("/nodo2.png"))) << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("non è stato salvato"))) << told.toStdString();

    EXPECT_TRUE(ShowsDocumentIn(QStringLiteral("uno"), QStringLiteral("demo.ovd")))
        << screen.Keep(QStringLiteral("titolo")).toStdString();
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("nodo2.png")});
    ASSERT_TRUE(other.open(QIODevice::ReadOnly));
    EXPECT_EQ(other.readAll(), QByteArray("un'altra immagine"));
}

// A paste tells its object in the status bar at once: a pasted button its
// links, a window pasted over the selected one its file, in the folder the
// document was saved into.
TEST_F(SecondPass, APasteShowsThePastedObjectInTheStatusBarAtOnce)
{
    const auto main = BackgroundSelected(QStringLiteral("uno"));
    ASSERT_TRUE(main) << screen.Keep(QStringLiteral("sfondo")).toStdString();
    const auto status = [](const TracedWindow& w) {
        const TracedItem* cell = w.Named(QStringLiteral("pnlStatusMsg"));
        return cell ? cell->text : QString();
    };
    const auto statusShows = [&](const QString& text) {
        return screen.WaitForWindow([&](const TracedWindow& w) { return IsMain(w) && status(w) == text; }, 10000)
            .has_value();
    };
    const QString from = screen.Folder(QStringLiteral("uno"));

    // "Ascolta", the first button at the stage's foot, copied; the
    // background selected again; the button pasted onto it.
    const QString sound = QStringLiteral("Riproduce il file sonoro benvenuto.wav");
    ASSERT_TRUE(screen.Click(QPoint(main->client.left() + 216, main->client.bottom() - 104)));
    ASSERT_TRUE(statusShows(sound)) << screen.Keep(QStringLiteral("pulsante")).toStdString();
    Menu(QStringLiteral("m"), QStringLiteral("Co&pia"));
    ASSERT_TRUE(screen.Click(QPoint(main->client.left() + 300, main->client.bottom() - 190)));
    ASSERT_TRUE(statusShows(from + QStringLiteral("/nodo1.ply"))) << screen.Keep(QStringLiteral("sfondo")).toStdString();
    Menu(QStringLiteral("m"), QStringLiteral("&Incolla"));
    EXPECT_TRUE(statusShows(sound)) << screen.Keep(QStringLiteral("pulsante-incollato")).toStdString();

    // The background copied, the document saved elsewhere, the background
    // pasted over itself: the status names the file in the new folder.
    ASSERT_TRUE(screen.Click(QPoint(main->client.left() + 300, main->client.bottom() - 190)));
    ASSERT_TRUE(statusShows(from + QStringLiteral("/nodo1.ply")));
    Menu(QStringLiteral("m"), QStringLiteral("Co&pia"));
    const QString folder = screen.Folder(QStringLiteral("due"));
    ASSERT_NO_FATAL_FAILURE(AskSaveAs(folder));
    ASSERT_TRUE(ShowsDocumentIn(QStringLiteral("due"))) << screen.Keep(QStringLiteral("salvato")).toStdString();
    Menu(QStringLiteral("m"), QStringLiteral("&Incolla"));
    EXPECT_TRUE(statusShows(folder + QStringLiteral("/nodo1.ply")))
        << screen.Keep(QStringLiteral("sfondo-incollato")).toStdString();
}

// Without a window manager the main window takes the screen's area itself.
TEST(OrvantoBareScreen, WithoutAWindowManagerTheMainWindowTakesTheScreen)
{
    ProgramScreen screen(QSize(1024, 768), XDisplay::Manager::None);
    if (!screen.Available())
        GTEST_SKIP() << "no virtual screen: " << screen.Why().toStdString();
    ASSERT_TRUE(screen.Start(QStringLiteral("Orvanto")));
    const auto main = screen.WaitForWindow(IsMain);
    ASSERT_TRUE(main) << screen.Output().toStdString();
    EXPECT_EQ(main->client, QRect(0, 0, 1024, 768));
}

} // namespace
