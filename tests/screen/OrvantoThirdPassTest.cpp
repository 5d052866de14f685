// What an author still met in the authoring program, third pass: a new
// document of a few nodes and the demonstration, on a 1024 x 768 screen with
// a window manager and a fresh settings folder.
#include "demo/DemoLayout.h"
#include "tests/screen/OrvantoScreen.h"

#include <QDataStream>
#include <QFile>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

using namespace orvantoscreen;

// The colours of the pictures the tests insert: a face and its frame.
const QRgb kFace = qRgb(0xE0, 0x20, 0xC0);
const QRgb kFrame = qRgb(0x10, 0xC0, 0xD0);

// Where the screen shows the colour; empty where it does not.
QRect Where(const QImage& shot, QRgb colour, const QRect& area = QRect())
{
    const QRect within = area.isNull() ? shot.rect() : area & shot.rect();
    QRect found;
    for (int y = within.top(); y <= within.bottom(); ++y)
        for (int x = within.left(); x <= within.right(); ++x)
            if (shot.pixel(x, y) == colour)
                found |= QRect(x, y, 1, 1);
    return found;
}

// A picture of the face colour inside a frame four pixels wide.
bool WriteFramedPicture(const QString& path, const QSize& size)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(kFrame);
    QPainter(&picture).fillRect(picture.rect().adjusted(4, 4, -4, -4), kFace);
    return picture.save(path);
}

class ThirdPass : public OrvantoScreen
{
protected:
    // The text of a cell of the main window's status bar ("" for an empty
    // cell, which the trace leaves out).
    static QString CellOf(const TracedWindow& main, const QString& name)
    {
        const TracedItem* cell = main.Named(name);
        return cell ? cell->text : QString();
    }
    QString Cell(const QString& name)
    {
        const auto main = screen.WaitForWindow(IsMain);
        return main ? CellOf(*main, name) : QString();
    }

    // Waits until the status bar's place and size cells read the texts.
    bool PlaceCellsRead(const QString& place, const QString& size)
    {
        return screen
            .WaitForWindow([&](const TracedWindow& w) {
                return IsMain(w) && CellOf(w, QStringLiteral("pnlStatusPosition")) == place
                       && CellOf(w, QStringLiteral("pnlStatusDimension")) == size;
            },
                           10000)
            .has_value();
    }
};

// A new window fits the stage: an image as large as an 800 x 600 stage
// shows whole, its frame on all four sides.
TEST_F(ThirdPass, ANewImageWindowFitsTheStage)
{
    const QString folder = screen.Folder(QStringLiteral("nuovo"));
    const auto main = NewDocument(folder + QStringLiteral("/prova.ovd"), QSize(800, 600));
    ASSERT_TRUE(main) << screen.Output().toStdString();
    ASSERT_TRUE(WriteFramedPicture(folder + QStringLiteral("/grande.png"), QSize(800, 600)));
    ASSERT_NO_FATAL_FAILURE(InsertFrom(QStringLiteral("Inserisci Immagine"), folder + QStringLiteral("/grande.png")));
    QRect face;
    QRect frame;
    const QImage shot = screen.WaitForScreen([&](const QImage& now) {
        face = Where(now, kFace);
        frame = Where(now, kFrame);
        return face.width() > 300;
    });
    ASSERT_FALSE(shot.isNull()) << screen.Keep(QStringLiteral("immagine")).toStdString();
    // The frame shows round the face: nothing of the window is cut by the
    // stage's edges.
    EXPECT_EQ(frame, face.adjusted(-4, -4, 4, 4)) << screen.Keep(QStringLiteral("tagliata")).toStdString();
    EXPECT_EQ(face.size(), QSize(792, 592));
}

// A new link button takes a free place beside the image window that covers
// the place it would take first, and shows with its grips; the status bar
// gives its place and size, and empties on the new node it leads to.
TEST_F(ThirdPass, ANewLinkButtonShowsBesideAnImageAndTheStatusBarFollowsTheSelection)
{
    const QString folder = screen.Folder(QStringLiteral("nuovo"));
    const auto main = NewDocument(folder + QStringLiteral("/prova.ovd"));
    ASSERT_TRUE(main) << screen.Output().toStdString();
    // A background of one colour, then the picture over it.
    QImage background(640, 480, QImage::Format_RGB32);
    background.fill(qRgb(0xF0, 0xE0, 0x90));
    ASSERT_TRUE(background.save(folder + QStringLiteral("/sfondo.png")));
    ASSERT_NO_FATAL_FAILURE(InsertBackground(folder + QStringLiteral("/sfondo.png")));
    ASSERT_TRUE(PlaceCellsRead(QStringLiteral("0,0"), QStringLiteral("640x480")))
        << screen.Keep(QStringLiteral("sfondo-inserito")).toStdString();
    ASSERT_TRUE(WriteFramedPicture(folder + QStringLiteral("/quadro.png"), QSize(300, 200)));
    ASSERT_NO_FATAL_FAILURE(InsertFrom(QStringLiteral("Inserisci Immagine"), folder + QStringLiteral("/quadro.png")));
    QRect picture;
    ASSERT_FALSE(screen.WaitForScreen([&](const QImage& now) {
                         picture = Where(now, kFrame);
                         return picture.width() == 300;
                     }).isNull())
        << screen.Keep(QStringLiteral("immagine")).toStdString();
    // The picture stands at the first place of the cascade, 20 pixels into
    // the stage.
    const QPoint stage = picture.topLeft() - QPoint(20, 20);
    EXPECT_TRUE(PlaceCellsRead(QStringLiteral("20,20"), QStringLiteral("300x200")))
        << Cell(QStringLiteral("pnlStatusPosition")).toStdString() << " "
        << Cell(QStringLiteral("pnlStatusDimension")).toStdString();

    // The background selected, a new link button to a new node.
    ASSERT_TRUE(screen.Click(stage + QPoint(500, 400)));
    ASSERT_TRUE(PlaceCellsRead(QStringLiteral("0,0"), QStringLiteral("640x480")))
        << screen.Keep(QStringLiteral("sfondo")).toStdString();
    const QImage before = screen.Grab();
    ASSERT_NO_FATAL_FAILURE(NewLinkButton(QStringLiteral("Nuovo nodo")));
    QRect face;
    const QImage after = screen.WaitForScreen([&](const QImage& shot) {
        face = NewFace(shot, Changed(before, shot, QRect(stage, QSize(640, 480))));
        return face.width() > 40 && face.height() > 20;
    });
    ASSERT_FALSE(after.isNull()) << "the new button is not in sight: "
                                 << screen.Keep(QStringLiteral("pulsante")).toStdString();
    EXPECT_FALSE(face.intersects(picture)) << screen.Keep(QStringLiteral("sotto")).toStdString();

    // Its place and size, as the button's face shows them (inside its
    // border).
    const auto numbers = [](const QString& text, QChar between) {
        return QPoint(text.section(between, 0, 0).toInt(), text.section(between, 1, 1).toInt());
    };
    const QPoint place = numbers(Cell(QStringLiteral("pnlStatusPosition")), QLatin1Char(','));
    const QPoint size = numbers(Cell(QStringLiteral("pnlStatusDimension")), QLatin1Char('x'));
    const QRect told(stage + place, QSize(size.x(), size.y()));
    EXPECT_TRUE(told.contains(face) && told.adjusted(4, 4, -4, -4).intersects(face) && told.width() - face.width() <= 8)
        << "told " << place.x() << "," << place.y() << " " << size.x() << "x" << size.y() << ", shown at "
        << (face.left() - stage.x()) << "," << (face.top() - stage.y()) << " " << face.width() << "x" << face.height();

    // A double click tries the button: node 2, new and empty, has nothing
    // selected.
    ASSERT_TRUE(screen.Screen().DoubleClick(face.center()));
    ASSERT_TRUE(screen.WaitForWindow([](const TracedWindow& w) {
        return IsMain(w) && w.Find(QStringLiteral("control"), QStringLiteral("2"));
    })) << screen.Keep(QStringLiteral("nodo2")).toStdString();
    EXPECT_TRUE(PlaceCellsRead(QString(), QString())) << Cell(QStringLiteral("pnlStatusPosition")).toStdString() << " "
                                                      << Cell(QStringLiteral("pnlStatusDimension")).toStdString();
}

// The "?" of a box brings the help topic in front of the box and the main
// window: its page shows, and it takes the keys.
TEST_F(ThirdPass, TheHelpOfABoxComesToTheFront)
{
    const auto main = BackgroundSelected(QStringLiteral("aiuto"));
    ASSERT_TRUE(main) << screen.Keep(QStringLiteral("sfondo")).toStdString();
    // Nothing follows a quit: the second link is dropped, with a warning.
    ASSERT_NO_FATAL_FAILURE(NewLinkButton(QStringLiteral("Uscita"), QStringLiteral("Nuovo nodo")));
    const auto box = screen.WaitForWindow(Box(QStringLiteral("Alcuni collegamenti non sono stati registrati")));
    ASSERT_TRUE(box) << screen.Keep(QStringLiteral("avviso")).toStdString();
    Click(*box, QStringLiteral("button"), QStringLiteral("?"));
    const auto help = screen.WaitForActive(testsupport::Titled(QStringLiteral("Combinazioni di collegamenti")));
    ASSERT_TRUE(help) << screen.Keep(QStringLiteral("guida")).toStdString();
    // The page is white where nothing of another window stands over it.
    const TracedItem* page = help->Named(QStringLiteral("txtPage"));
    ASSERT_NE(page, nullptr) << Joined(*help).toStdString();
    const QRect inside = page->rect.adjusted(20, page->rect.height() / 2, -20, -20);
    EXPECT_FALSE(screen.WaitForScreen([&](const QImage& shot) {
                           return Where(shot, qRgb(0xFF, 0xFF, 0xFF), inside).size() == inside.size();
                       }).isNull())
        << "the help is behind another window: " << screen.Keep(QStringLiteral("dietro")).toStdString();
}

// Every file dialog for a file of the document opens in the document's
// folder, whatever folder the dialog before it showed; with "Anteprima" a
// slide from another folder, which choosing it copies in, is drawn.
TEST_F(ThirdPass, TheDocumentsFileDialogsOpenInItsFolderAndPreviewASlideFromElsewhere)
{
    const QString document = screen.Folder(QStringLiteral("documento"));
    const QString elsewhere = screen.Folder(QStringLiteral("altrove"));
    for (const char* name : {"nodo1.ply", "nodo1.png"})
        ASSERT_TRUE(QFile::copy(QStringLiteral(BREVANO_DEMO_DIR "/") + QLatin1String(name),
                                elsewhere + QLatin1Char('/') + QLatin1String(name)));
    const auto main = NewDocument(document + QStringLiteral("/prova.ovd"));
    ASSERT_TRUE(main) << screen.Output().toStdString();

    // The folder a file dialog shows, by the folders its list names.
    const auto folderShown = [](const TracedWindow& dialog) {
        QStringList folders;
        for (const TracedItem& item : dialog.items)
            if (item.kind == QLatin1String("listitem") && item.name == QLatin1String("dirFilePath"))
                folders << item.text.trimmed();
        return folders;
    };
    // Goes into the other folder, then leaves the dialog there.
    const auto leaveElsewhere = [&](const TracedWindow& dialog) {
        ASSERT_TRUE(screen.Key(QStringLiteral("ctrl+a")));
        ASSERT_TRUE(screen.Type(SuitePath(elsewhere)));
        ASSERT_TRUE(screen.Key(QStringLiteral("Return")));
        ASSERT_TRUE(screen.WaitForWindow([&](const TracedWindow& w) {
            return w.id == dialog.id && folderShown(w).contains(QStringLiteral("altrove"));
        })) << screen.Keep(QStringLiteral("altrove")).toStdString();
        Click(dialog, QStringLiteral("button"), QStringLiteral("Annulla"));
        ASSERT_TRUE(screen.WaitForNoWindow([&](const TracedWindow& w) { return w.id == dialog.id; }));
    };
    const auto palette = screen.WaitForWindow(testsupport::Titled(QStringLiteral("Tool")));
    ASSERT_TRUE(palette);
    const auto fromPalette = [&](const char* button) {
        return [&, button] { Click(*palette, QStringLiteral("button"), QLatin1String(button)); };
    };
    const auto fromSubmenu = [&](const char* key, const char* menu, const char* item) {
        return [&, key, menu, item] {
            Menu(QLatin1String(key), QString::fromUtf8(menu));
            const auto shown = screen.WaitForWindow([&](const TracedWindow& w) {
                return w.Find(QStringLiteral("menuitem"), QString::fromUtf8(item));
            });
            ASSERT_TRUE(shown);
            Click(*shown, QStringLiteral("menuitem"), QString::fromUtf8(item));
        };
    };
    const QString settingsTitle = QStringLiteral("Impostazioni del documento");
    const auto fromSettings = [&] {
        ASSERT_TRUE(screen.Key(QStringLiteral("F11")));
        auto settings = screen.WaitForWindow(testsupport::Titled(settingsTitle));
        ASSERT_TRUE(settings);
        Click(*settings, QStringLiteral("tab"), QStringLiteral("Varie"));
        settings = screen.WaitForWindow([&](const TracedWindow& w) {
            return w.title == settingsTitle && w.Named(QStringLiteral("cmdPointer"));
        });
        ASSERT_TRUE(settings) << screen.Keep(QStringLiteral("varie")).toStdString();
        ASSERT_TRUE(screen.Click(settings->Named(QStringLiteral("cmdPointer"))->rect.center()));
    };
    const auto closeSettings = [&] {
        ASSERT_TRUE(screen.Key(QStringLiteral("Escape")));
        ASSERT_TRUE(screen.WaitForNoWindow(testsupport::Titled(settingsTitle)));
    };
    const struct
    {
        const char* name;
        std::function<void()> open;
        const char* title;
        std::function<void()> close; // what the dialog was opened from
    } dialogs[] = {
        {"image", fromPalette("Inserisci Immagine"), "Scegli l'immagine da visualizzare", [] {}},
        {"background", fromPalette("Inserisci Sfondo"), "Scegli l'immagine da inserire", [] {}},
        {"database", fromPalette("Inserisci Database"), "Scegli il database da inserire", [] {}},
        {"navigation path", fromSubmenu("s", "&Percorso di navigazione", "&Modifica percorso..."),
         "Scegli il percorso da modificare", [] {}},
        {"document's pointer", fromSettings, "Scegli il puntatore per il documento", closeSettings},
    };
    for (const auto& row : dialogs) {
        SCOPED_TRACE(row.name);
        ASSERT_NO_FATAL_FAILURE(row.open());
        const auto dialog = screen.WaitForWindow(testsupport::Titled(QString::fromUtf8(row.title)));
        ASSERT_TRUE(dialog) << screen.Keep(QStringLiteral("dialogo")).toStdString();
        const QStringList folders = folderShown(*dialog);
        EXPECT_TRUE(folders.contains(QStringLiteral("documento")) && !folders.contains(QStringLiteral("altrove")))
            << folders.join(QLatin1Char(' ')).toStdString();
        ASSERT_NO_FATAL_FAILURE(leaveElsewhere(*dialog));
        ASSERT_NO_FATAL_FAILURE(row.close());
    }

    // The slide from elsewhere previewed: its picture shows, and nothing
    // refuses it.
    const auto chooser = TypeIntoInsert(QStringLiteral("Inserisci Sfondo"), elsewhere + QStringLiteral("/nodo1.ply"));
    ASSERT_TRUE(chooser);
    Click(*chooser, QStringLiteral("button"), QStringLiteral("Anteprima"));
    const QRgb band = demo::layout::Nodes()[0].band;
    const auto refusal = [&]() -> QString {
        for (const TracedWindow& w : screen.Windows())
            if (w.Shows(QStringLiteral("fuori dalla cartella")))
                return Joined(w);
        return QString();
    };
    const QImage shown = screen.WaitForScreen([&](const QImage& shot) {
        return !refusal().isEmpty() || Where(shot, band, chooser->client).width() > 40;
    });
    EXPECT_EQ(refusal(), QString());
    EXPECT_GT(Where(shown, band, chooser->client).width(), 40)
        << screen.Keep(QStringLiteral("anteprima")).toStdString();
}

// In "Carattere" the line about a font that is not installed keeps its room
// when it goes: OK stays where the user saw it.
TEST_F(ThirdPass, TheFontDialogsButtonsStayWhereTheyAre)
{
    ASSERT_TRUE(BackgroundSelected(QStringLiteral("carattere"))) << screen.Keep(QStringLiteral("sfondo")).toStdString();
    const auto page = NewButtonsCaption();
    ASSERT_TRUE(page);
    Click(*page, QStringLiteral("button"), QStringLiteral("Carattere..."));
    const auto fonts = screen.WaitForWindow([](const TracedWindow& w) {
        return w.title == QStringLiteral("Carattere") && w.Named(QStringLiteral("lstFontName"));
    });
    ASSERT_TRUE(fonts) << screen.Keep(QStringLiteral("carattere")).toStdString();
    const auto okWhen = [&](bool noted) -> std::optional<QRect> {
        const auto shown = screen.WaitForWindow([&](const TracedWindow& w) {
            return w.id == fonts->id && w.Shows(QStringLiteral("Carattere non installato")) == noted;
        });
        if (!shown)
            return std::nullopt;
        return shown->Find(QStringLiteral("button"), QStringLiteral("OK"))->rect;
    };
    // A name no font has, typed; then a font of the list.
    ASSERT_TRUE(screen.Click(fonts->Named(QStringLiteral("txtFontName"))->rect.center()));
    ASSERT_TRUE(screen.Key(QStringLiteral("ctrl+a")));
    ASSERT_TRUE(screen.Type(QStringLiteral("Nessun carattere")));
    const auto noted = okWhen(true);
    ASSERT_TRUE(noted) << screen.Keep(QStringLiteral("nota")).toStdString();
    const auto listed = screen.Now(*fonts);
    ASSERT_TRUE(listed);
    const auto first = std::find_if(listed->items.begin(), listed->items.end(), [](const TracedItem& item) {
        return item.kind == QLatin1String("listitem") && item.name == QLatin1String("lstFontName");
    });
    ASSERT_NE(first, listed->items.end());
    ASSERT_TRUE(screen.Click(first->rect.center()));
    const auto plain = okWhen(false);
    ASSERT_TRUE(plain) << screen.Keep(QStringLiteral("senza-nota")).toStdString();
    EXPECT_EQ(*plain, *noted);
    ASSERT_TRUE(screen.Key(QStringLiteral("Escape")));
}

// A double click on a word of a text window selects it, as dragging over it
// does.
TEST_F(ThirdPass, ADoubleClickSelectsAWordOfATextWindow)
{
    auto main = StartOn(CopyDemo(QStringLiteral("parola")));
    ASSERT_TRUE(main) << screen.Output().toStdString();
    main = GoToNode(*main, 2);
    ASSERT_TRUE(main);
    // The last word of the text window's title, "Come si legge un
    // documento", centred at its top.
    const QString title = QStringLiteral("Come si legge un documento");
    const auto shown = screen.WaitForWindow([&](const TracedWindow& w) {
        return IsMain(w) && std::any_of(w.items.begin(), w.items.end(), [&](const TracedItem& item) {
                   return item.kind == QLatin1String("field") && item.text.startsWith(title);
               });
    });
    ASSERT_TRUE(shown) << screen.Keep(QStringLiteral("nodo2")).toStdString();
    const auto text = std::find_if(shown->items.begin(), shown->items.end(), [&](const TracedItem& item) {
        return item.kind == QLatin1String("field") && item.text.startsWith(title);
    });
    const QPoint word(text->rect.center().x() + 120, text->rect.top() + 18);
    const QRect line(word - QPoint(150, 14), QSize(300, 28));
    const QImage before = screen.Grab();
    ASSERT_TRUE(screen.Screen().DoubleClick(word));
    // The selection's colour over a word: a run of changed pixels far wider
    // than the caret.
    EXPECT_FALSE(screen.WaitForScreen([&](const QImage& shot) {
                           return Changed(before, shot, line).width() > 30;
                       }).isNull())
        << "no word selected: " << screen.Keep(QStringLiteral("parola")).toStdString();
}

// What the windows of the demonstration show, whole: the favourites'
// palette writes its title and stands inside the main window's width; in
// the link editor's "Altro documento" the node's number box stands in the
// gap of the label's first line and leaves
// its second line in sight; the greyed width and height boxes of a preset
// resolution show its size, in the document's settings (800 x 600) and in
// the new document's dialog with 800 x 600 chosen.
TEST_F(ThirdPass, TheDemonstrationsWindowsShowWhatTheyHoldWhole)
{
    const auto main = BackgroundSelected(QStringLiteral("finestre"));
    ASSERT_TRUE(main) << screen.Keep(QStringLiteral("sfondo")).toStdString();

    Menu(QStringLiteral("v"), QStringLiteral("Pulsanti p&referiti"));
    const auto favourites = screen.WaitForWindow(testsupport::Titled(QStringLiteral("Preferiti")));
    ASSERT_TRUE(favourites) << screen.Keep(QStringLiteral("preferiti")).toStdString();
    EXPECT_FALSE(favourites->titleCut) << "the title bar is " << favourites->rect.width() << " pixels wide";
    EXPECT_LE(favourites->rect.right(), main->rect.right()) << "the palette runs past the main window";

    Menu(QStringLiteral("i"), QStringLiteral("&Collegamento..."));
    auto links = screen.WaitForWindow(testsupport::Titled(QStringLiteral("Collegamenti")));
    ASSERT_TRUE(links);
    const TracedItem* entry = links->Find(QStringLiteral("treeitem"), QStringLiteral("Altro documento"));
    ASSERT_NE(entry, nullptr) << Joined(*links).toStdString();
    ASSERT_TRUE(screen.Click(entry->rect.center()));
    links = screen.WaitForWindow([](const TracedWindow& w) {
        return w.title == QStringLiteral("Collegamenti") && w.Named(QStringLiteral("txtDmiNodo"));
    });
    ASSERT_TRUE(links) << screen.Keep(QStringLiteral("pannello")).toStdString();
    // The line of a label that holds the words, where it shows.
    const auto lineOf = [&](const QString& words) {
        for (const TracedItem& item : links->items) {
            if (item.kind != QLatin1String("label"))
                continue;
            for (int i = 0; i < int(item.lines.size()); ++i) {
                if (!item.lines[i].contains(words))
                    continue;
                const int height = item.textRect.height() / int(item.lines.size());
                return QRect(item.textRect.left(), item.textRect.top() + i * height, item.textRect.width(), height);
            }
        }
        return QRect();
    };
    const QRect first = lineOf(QStringLiteral("Salta al nodo numero"));
    const QRect second = lineOf(QStringLiteral("documento di Orvanto:"));
    ASSERT_FALSE(first.isNull() || second.isNull()) << Joined(*links).toStdString();
    const QRect box = links->Named(QStringLiteral("txtDmiNodo"))->rect;
    EXPECT_TRUE(box.intersects(first)) << "the box is not in the first line's gap";
    EXPECT_FALSE(box.intersects(second)) << "box " << box.top() << "-" << box.bottom() << ", second line "
                                         << second.top() << "-" << second.bottom();
    Click(*links, QStringLiteral("button"), QStringLiteral("&Annulla"));
    ASSERT_TRUE(screen.WaitForNoWindow(testsupport::Titled(QStringLiteral("Collegamenti"))));

    // The width and height boxes of a dialog, and whether they take input.
    const auto sizeShown = [&](const TracedWindow& dialog) {
        const TracedItem* width = dialog.Named(QStringLiteral("txtWidth"));
        const TracedItem* height = dialog.Named(QStringLiteral("txtHeight"));
        if (!width || !height)
            return QStringLiteral("no boxes");
        return width->text + QLatin1Char(' ') + height->text + (width->enabled || height->enabled ? " enabled" : "");
    };
    ASSERT_TRUE(screen.Key(QStringLiteral("F11")));
    const auto settings = screen.WaitForWindow(testsupport::Titled(QStringLiteral("Impostazioni del documento")));
    ASSERT_TRUE(settings) << screen.Keep(QStringLiteral("impostazioni")).toStdString();
    EXPECT_EQ(sizeShown(*settings), QStringLiteral("800 600"));
    ASSERT_TRUE(screen.Key(QStringLiteral("Escape")));
    ASSERT_TRUE(screen.WaitForNoWindow(testsupport::Titled(QStringLiteral("Impostazioni del documento"))));

    Menu(QStringLiteral("f"), QStringLiteral("&Nuovo"));
    const auto ask = screen.WaitForWindow(testsupport::Titled(QStringLiteral("Nuovo documento")));
    ASSERT_TRUE(ask) << screen.Keep(QStringLiteral("nuovo")).toStdString();
    Click(*ask, QStringLiteral("button"), QStringLiteral("800 x 600 pixel"));
    const auto chosen = screen.WaitForWindow([&](const TracedWindow& w) {
        const TracedItem* option =
            w.id == ask->id ? w.Find(QStringLiteral("button"), QStringLiteral("800 x 600 pixel")) : nullptr;
        return option && option->checked;
    });
    ASSERT_TRUE(chosen);
    EXPECT_EQ(sizeShown(*chosen), QStringLiteral("800 600"));
    Click(*ask, QStringLiteral("button"), QStringLiteral("&Annulla"));
}

// An installation folder that does not exist is told once at start, under
// the program's title.
TEST_F(ThirdPass, AMissingInstallationFolderIsToldOnce)
{
    QFile settings(screen.WinDir() + QStringLiteral("/brevano.ini"));
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write("[Brevano]\r\nInstallPath=" + SuitePath(screen.Folder(QStringLiteral("x")) + "/nessuna").toUtf8()
                   + "\r\n");
    settings.close();
    ASSERT_TRUE(screen.Start(QStringLiteral("Orvanto")));
    const QString missing = QStringLiteral("La cartella specificata come InstallPath non esiste.");
    const auto first = screen.WaitForWindow(Box(missing));
    ASSERT_TRUE(first) << screen.Output().toStdString();
    EXPECT_EQ(first->title, QStringLiteral("Brevano Orvanto"));
    Click(*first, QStringLiteral("button"), QStringLiteral("OK"));
    // The program goes on to its start dialog, or tells it again.
    const auto next = screen.WaitForWindow([&](const TracedWindow& w) {
        return w.id != first->id && (w.Shows(missing) || w.Shows(QStringLiteral("Crea un nuovo documento")));
    });
    ASSERT_TRUE(next) << screen.Keep(QStringLiteral("avvio")).toStdString();
    EXPECT_FALSE(next->Shows(missing)) << "told again, titled \"" << next->title.toStdString() << '"';
}

// A slide with an object of a kind no slide has says why it cannot be read.
TEST_F(ThirdPass, ASlideOfAnUnknownObjectKindSaysWhyItCannotBeRead)
{
    const QString folder = screen.Folder(QStringLiteral("nuovo"));
    const auto main = NewDocument(folder + QStringLiteral("/prova.ovd"));
    ASSERT_TRUE(main) << screen.Output().toStdString();
    QFile slide(folder + QStringLiteral("/strana.ply"));
    ASSERT_TRUE(slide.open(QIODevice::WriteOnly));
    QDataStream bytes(&slide);
    bytes.setByteOrder(QDataStream::LittleEndian);
    bytes.writeRawData("\x08\x0C\x12\x02\x05\x17\x0D\x09", 8);
    bytes << qint32(1) << qint32(12);
    bytes.writeRawData(QByteArray(40, '\0').constData(), 40);
    slide.close();
    ASSERT_NO_FATAL_FAILURE(InsertBackground(folder + QStringLiteral("/strana.ply")));
    // The kind is an internal error first, as the error log keeps it.
    EXPECT_FALSE(Answer(QStringLiteral("tipo di oggetto non riconosciuto")).isEmpty());
    const auto told = screen.WaitForWindow(Box(QStringLiteral("Errore di lettura nel file")));
    ASSERT_TRUE(told) << screen.Keep(QStringLiteral("lettura")).toStdString();
    const QString text = Joined(*told);
    EXPECT_FALSE(text.contains(QStringLiteral("()"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("strana.ply (Il file è danneggiato"))) << text.toStdString();
}

} // namespace
