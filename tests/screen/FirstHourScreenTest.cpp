// What a stranger meets in the first hour with the suite's programs, each
// started from build/bin with a fresh settings folder and home on a screen
// with a window manager: the start dialog, a new document, the first
// property dialogs and the print window. Fixed dialogs offer the close
// button alone and no sizing border, and the new document is proposed in
// the user's documents folder. Paths show as the system writes them: in
// captions, in the list of recent documents and in the file dialog; no
// window of these tests shows one in the drive form ("C:\").
#include "tests/support/ProgramScreen.h"

#include <QDir>
#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

using testsupport::ProgramScreen;
using testsupport::Showing;
using testsupport::TracedItem;
using testsupport::TracedWindow;

// The X window of the shown top-level window with exactly that title; "" when
// there is none.
QString WindowIdOf(ProgramScreen& screen, const QString& title)
{
    for (const auto& window : screen.Screen().Windows())
        if (window.title == title)
            return window.id;
    return QString();
}

// Checks that the window manager lets the user close the window and neither
// maximise nor size it, and that its frame has no sizing border.
void ExpectFixedFrame(ProgramScreen& screen, const TracedWindow& window, const char* row)
{
    SCOPED_TRACE(row);
    EXPECT_FALSE(window.SizingBorder()) << window.title.toStdString();
    const QString id = WindowIdOf(screen, window.title);
    ASSERT_FALSE(id.isEmpty()) << window.title.toStdString();
    const QStringList actions = screen.Screen().AllowedActions(id);
    EXPECT_TRUE(actions.contains(QStringLiteral("CLOSE"))) << actions.join(QLatin1Char(' ')).toStdString();
    for (const char* refused : {"MAXIMIZE_HORZ", "MAXIMIZE_VERT", "RESIZE"})
        EXPECT_FALSE(actions.contains(QLatin1String(refused)))
            << window.title.toStdString() << ": " << actions.join(QLatin1Char(' ')).toStdString();
}

// Checks that a dialog is fixed (above), asks the window manager for no
// minimise or maximise button and stands over the window it belongs to.
void ExpectDialogFrame(ProgramScreen& screen, const TracedWindow& window, const QString& ownerId, const char* row)
{
    ExpectFixedFrame(screen, window, row);
    SCOPED_TRACE(row);
    const QString id = WindowIdOf(screen, window.title);
    ASSERT_FALSE(id.isEmpty());
    const auto hints = screen.Screen().Hints(id);
    EXPECT_FALSE(hints.minimise) << window.title.toStdString();
    EXPECT_FALSE(hints.maximise) << window.title.toStdString();
    EXPECT_EQ(screen.Screen().TransientFor(id), ownerId) << window.title.toStdString();
}

// The start dialog, once framed.
std::optional<TracedWindow> StartDialog(ProgramScreen& screen)
{
    return screen.WaitForWindow([](const TracedWindow& w) {
        return w.name == QLatin1String("frmStart") && w.Framed();
    });
}

// The user's documents folder as the desktop names it ("Documenti").
void MakeDocumentsFolder(ProgramScreen& screen)
{
    screen.Folder(QStringLiteral("home/Documenti"));
    QFile dirs(screen.Folder(QStringLiteral("home/.config")) + QStringLiteral("/user-dirs.dirs"));
    if (dirs.open(QIODevice::WriteOnly))
        dirs.write("XDG_DOCUMENTS_DIR=\"$HOME/Documenti\"\n");
}

struct NewDocumentRow
{
    const char* row;
    QString program;
    QString option;   // the start dialog's choice of a new document
    QString folder;   // the folder proposed, below the home folder
    QString document; // the name proposed
};

} // namespace

// Each designer's start dialog and its naming dialog for a new document.
TEST(FirstHourScreenTest, StartAndNewDocumentDialogsAreFixedAndProposeTheDocumentsFolder)
{
    const NewDocumentRow rows[] = {
        {"authoring", QStringLiteral("Orvanto"), QStringLiteral("Crea un nuovo documento"),
         QStringLiteral("/Documenti/Nuova cartella/"), QStringLiteral("Documento001.ovd")},
        // The slide editor and the form designer propose the folder they
        // were started in.
        {"slides", QStringLiteral("show"), QStringLiteral("Crea una nuova diapositiva"), QStringLiteral("/"),
         QStringLiteral("Diapo001.ply")},
        {"forms", QStringLiteral("form"), QStringLiteral("Crea una nuova tabella"), QStringLiteral("/"),
         QStringLiteral("Tabella001.frt")},
    };
    for (const NewDocumentRow& row : rows) {
        SCOPED_TRACE(row.row);
        ProgramScreen screen;
        if (!screen.Available())
            GTEST_SKIP() << "no virtual screen: " << screen.Why().toStdString();
        MakeDocumentsFolder(screen);
        ASSERT_TRUE(screen.Start(row.program));
        const auto start = StartDialog(screen);
        ASSERT_TRUE(start) << screen.Keep(QStringLiteral("inizio")).toStdString() << screen.Output().toStdString();
        ExpectFixedFrame(screen, *start, row.row);
        ASSERT_TRUE(screen.Click(*start, QStringLiteral("button"), row.option));
        ASSERT_TRUE(screen.Click(*start, QStringLiteral("button"), QStringLiteral("OK")));

        const auto naming = screen.WaitForWindow([](const TracedWindow& w) {
            return w.title == QLatin1String("Nuovo documento") && w.Named(QStringLiteral("txtFileName")) && w.Framed();
        });
        ASSERT_TRUE(naming) << screen.Keep(QStringLiteral("nome")).toStdString();
        ExpectFixedFrame(screen, *naming, row.row);
        // Written as the system writes paths, the drive box too: its root.
        EXPECT_EQ(naming->Named(QStringLiteral("txtFileName"))->text, screen.Home() + row.folder + row.document);
        EXPECT_EQ(naming->Named(QStringLiteral("drvFileDrive"))->text, QStringLiteral("/"));
        ASSERT_TRUE(screen.Click(*naming, QStringLiteral("button"), QStringLiteral("&Annulla")));
        EXPECT_TRUE(screen.WaitForNoWindow(testsupport::Titled(QStringLiteral("Nuovo documento"))));
        EXPECT_EQ(screen.DriveFormsShown(), QStringList());
    }
}

namespace {

// A program of the suite on a screen of its own, with the steps a new user
// takes through its menus.
class FirstHour : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!screen.Available())
            GTEST_SKIP() << "no virtual screen: " << screen.Why().toStdString();
    }

    // No window the test met named a path in the suite's drive form.
    void TearDown() override
    {
        if (screen.Available()) {
            EXPECT_EQ(screen.DriveFormsShown(), QStringList());
        }
    }

    void Menu(const QString& accessKey, const QString& item)
    {
        ASSERT_TRUE(screen.ChooseMenuItem(accessKey, item))
            << "no menu with " << item.toStdString() << ": " << screen.Keep(QStringLiteral("menu")).toStdString();
    }

    // A submenu's item, once its menu shows it enabled.
    void SubMenu(const QString& item)
    {
        const auto menu = screen.WaitForWindow([&](const TracedWindow& w) {
            const TracedItem* entry = w.Find(QStringLiteral("menuitem"), item);
            return entry && entry->enabled;
        });
        ASSERT_TRUE(menu) << screen.Keep(QStringLiteral("sottomenu")).toStdString();
        ASSERT_TRUE(screen.Click(*menu, QStringLiteral("menuitem"), item));
    }

    // A framed window with that title and a control of that name.
    std::optional<TracedWindow> WaitForDialog(const QString& title, const QString& control)
    {
        return screen.WaitForWindow([&](const TracedWindow& w) {
            return w.title == title && w.Named(control) && w.Framed();
        });
    }

    // The authoring program on a copy of the demonstration, once its main
    // window shows node 1.
    std::optional<TracedWindow> StartAuthoringOnDemo()
    {
        const QString folder = screen.Folder(QStringLiteral("demo"));
        for (const QString& name : QDir(QStringLiteral(BREVANO_DEMO_DIR)).entryList(QDir::Files))
            QFile::copy(QStringLiteral(BREVANO_DEMO_DIR "/") + name, folder + QLatin1Char('/') + name);
        if (!screen.Start(QStringLiteral("Orvanto"), {folder + QStringLiteral("/demo.ovd")}))
            return std::nullopt;
        return screen.WaitForWindow([](const TracedWindow& w) {
            return w.className == QLatin1String("editor::frmMain") && w.title.contains(QStringLiteral("demo.ovd"))
                   && w.Find(QStringLiteral("control"), QStringLiteral("1"));
        });
    }

    // Selects the background with a click on an empty place of the stage,
    // then asks to delete it: the question, once it shows.
    std::optional<TracedWindow> AskToDeleteTheBackground(const TracedWindow& main)
    {
        if (!screen.Click(QPoint(main.client.left() + 300, main.client.bottom() - 190))
            || !screen.WaitForWindow([](const TracedWindow& w) {
                   return w.className == QLatin1String("editor::frmMain")
                          && w.Find(QStringLiteral("control"), QStringLiteral("Sfondo"));
               })
            || !screen.Key(QStringLiteral("Delete")))
            return std::nullopt;
        return screen.WaitForWindow(Showing(QStringLiteral("Vuoi procedere ugualmente?")));
    }

    // The tool bar's print button; null when there is none.
    static const TracedItem* PrintButton(const TracedWindow& main)
    {
        for (const TracedItem& item : main.items)
            if (item.kind == QLatin1String("button") && item.tip == QLatin1String("Stampa"))
                return &item;
        return nullptr;
    }

    // Clicks the tool bar's print button where the main window shows it now:
    // the window first traced may since have been placed and maximised,
    // which moves the bar's right half.
    bool ClickPrint(const TracedWindow& main)
    {
        const auto now = screen.WaitForWindow([&](const TracedWindow& w) { return w.id == main.id; });
        const TracedItem* print = now ? PrintButton(*now) : nullptr;
        return print && screen.Click(print->rect.center());
    }

    ProgramScreen screen;
};

// How far the lowest of the window's buttons stands above its foot.
int BandBelow(const TracedWindow& window, const TracedItem& button)
{
    return window.client.bottom() - button.rect.bottom();
}

} // namespace

// The authoring program on the demonstration: the insert palette, the
// settings of a new text field ("Oggetti") and the print window keep their
// size and can be neither maximised nor sized; the print window's buttons stand one margin
// below the options and above the window's foot, with no empty band.
TEST_F(FirstHour, TheAuthoringProgramsPaletteSettingsAndPrintWindowsAreFixed)
{
    const auto main = StartAuthoringOnDemo();
    ASSERT_TRUE(main) << screen.Keep(QStringLiteral("principale")).toStdString() << screen.Output().toStdString();

    const auto palette = screen.WaitForWindow(
        [](const TracedWindow& w) { return w.name == QLatin1String("frmToolbar") && w.Framed(); });
    ASSERT_TRUE(palette);
    ExpectFixedFrame(screen, *palette, "palette");

    // A text field goes on the selected window: a click on an empty place of
    // the stage selects the background.
    ASSERT_TRUE(screen.Click(QPoint(main->client.left() + 300, main->client.bottom() - 190)));
    ASSERT_TRUE(screen.WaitForWindow([](const TracedWindow& w) {
        return w.className == QLatin1String("editor::frmMain") && w.Find(QStringLiteral("control"), QStringLiteral("Sfondo"));
    }));
    Menu(QStringLiteral("i"), QStringLiteral("&Oggetti"));
    SubMenu(QStringLiteral("Campo &testo..."));
    const auto objects = WaitForDialog(QStringLiteral("Oggetti"), QStringLiteral("CmbOK"));
    ASSERT_TRUE(objects) << screen.Keep(QStringLiteral("oggetti")).toStdString();
    ExpectFixedFrame(screen, *objects, "Oggetti");
    ASSERT_TRUE(screen.Click(*objects, QStringLiteral("button"), QStringLiteral("&Annulla")));
    ASSERT_TRUE(screen.WaitForNoWindow(testsupport::Titled(QStringLiteral("Oggetti"))));

    ASSERT_TRUE(ClickPrint(*main));
    const auto window = WaitForDialog(QStringLiteral("Stampa"), QStringLiteral("cmdOk"));
    ASSERT_TRUE(window) << screen.Keep(QStringLiteral("stampa")).toStdString();
    ExpectFixedFrame(screen, *window, "Stampa");
    // The margins in the Italian form, with their decimal.
    for (const char* box : {"txtLeft", "txtTop"})
        EXPECT_EQ(window->Named(QLatin1String(box))->text, QStringLiteral("2,0")) << box;
    const TracedItem* ok = window->Named(QStringLiteral("cmdOk"));
    const TracedItem* options = window->Named(QStringLiteral("fmeOption"));
    ASSERT_TRUE(ok && options);
    EXPECT_LE(ok->rect.top() - options->rect.bottom(), 12) << screen.Keep(QStringLiteral("stampa-fascia")).toStdString();
    EXPECT_LE(BandBelow(*window, *ok), 12);
    ASSERT_TRUE(screen.Click(*window, QStringLiteral("button"), QStringLiteral("&Annulla")));
}

// The authoring program's main window keeps its minimise and maximise; its
// print window, its node information and a message box are framed as
// dialogs over it: their close button alone, no sizing, and no place of
// their own among the desktop's windows.
TEST_F(FirstHour, TheAuthoringProgramsDialogsAndMessageBoxesStandOverItsWindowWithCloseAlone)
{
    const auto main = StartAuthoringOnDemo();
    ASSERT_TRUE(main) << screen.Keep(QStringLiteral("principale")).toStdString() << screen.Output().toStdString();
    const QString mainId = WindowIdOf(screen, main->title);
    ASSERT_FALSE(mainId.isEmpty());
    const QStringList actions = screen.Screen().AllowedActions(mainId);
    for (const char* kept : {"MINIMIZE", "MAXIMIZE_HORZ", "MAXIMIZE_VERT", "RESIZE"})
        EXPECT_TRUE(actions.contains(QLatin1String(kept))) << kept << ": " << actions.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(screen.Screen().TransientFor(mainId).isEmpty());

    ASSERT_TRUE(ClickPrint(*main));
    const auto printing = WaitForDialog(QStringLiteral("Stampa"), QStringLiteral("cmdOk"));
    ASSERT_TRUE(printing) << screen.Keep(QStringLiteral("stampa")).toStdString();
    ExpectDialogFrame(screen, *printing, mainId, "Stampa");
    ASSERT_TRUE(screen.Click(*printing, QStringLiteral("button"), QStringLiteral("&Annulla")));
    ASSERT_TRUE(screen.WaitForNoWindow(testsupport::Titled(QStringLiteral("Stampa"))));

    // Without a close box (it goes with its OK button), yet fixed over the
    // main window.
    Menu(QStringLiteral("s"), QStringLiteral("&Informazioni sul nodo..."));
    const auto information = WaitForDialog(QStringLiteral("Informazioni"), QStringLiteral("lvwListObj"));
    ASSERT_TRUE(information) << screen.Keep(QStringLiteral("informazioni")).toStdString();
    ExpectFixedFrame(screen, *information, "Informazioni");
    EXPECT_EQ(screen.Screen().TransientFor(WindowIdOf(screen, information->title)), mainId);
    ASSERT_TRUE(screen.Key(QStringLiteral("Return")));
    ASSERT_TRUE(screen.WaitForNoWindow(testsupport::Titled(QStringLiteral("Informazioni"))));

    // Asked to delete the background.
    const auto question = AskToDeleteTheBackground(*main);
    ASSERT_TRUE(question) << screen.Keep(QStringLiteral("domanda")).toStdString();
    ExpectDialogFrame(screen, *question, mainId, "domanda");
    ASSERT_TRUE(screen.Click(*question, QStringLiteral("button"), QStringLiteral("No")));
    EXPECT_TRUE(screen.WaitForNoWindow(Showing(QStringLiteral("Vuoi procedere ugualmente?"))));
}

// The authoring program after the author deletes a button: its window stays
// selected with the window's own menu; with
// the background gone too, printing the empty node says why nothing prints.
TEST_F(FirstHour, TheAuthoringProgramOffersNoCommandOnADeletedObject)
{
    const auto main = StartAuthoringOnDemo();
    ASSERT_TRUE(main) << screen.Keep(QStringLiteral("principale")).toStdString() << screen.Output().toStdString();

    // "Ascolta", the first button at the stage's foot.
    ASSERT_TRUE(screen.Click(QPoint(main->client.left() + 216, main->client.bottom() - 104)));
    ASSERT_TRUE(screen.WaitForWindow(Showing(QStringLiteral("Riproduce il file sonoro benvenuto.wav"))))
        << screen.Keep(QStringLiteral("pulsante")).toStdString();
    ASSERT_TRUE(screen.Key(QStringLiteral("Delete")));
    // The background selected again: the status shows its slide.
    ASSERT_TRUE(screen.WaitForWindow(Showing(QStringLiteral("nodo1.ply"))))
        << screen.Keep(QStringLiteral("eliminato")).toStdString();
    ASSERT_TRUE(screen.Key(QStringLiteral("alt+p")));
    // The window's menu, not the button's ("&Stile...").
    const auto menu = screen.WaitForWindow([](const TracedWindow& w) {
        return w.Find(QStringLiteral("menuitem"), QStringLiteral("&Bordo..."))
               && !w.Find(QStringLiteral("menuitem"), QStringLiteral("&Stile..."));
    });
    ASSERT_TRUE(menu) << screen.Keep(QStringLiteral("menu")).toStdString();
    ASSERT_TRUE(screen.Key(QStringLiteral("Escape")));
    ASSERT_TRUE(screen.WaitForNoWindow(
        [](const TracedWindow& w) { return w.Find(QStringLiteral("menuitem"), QStringLiteral("&Bordo...")); }));

    // The background, selected, then deleted with its node's content.
    const auto question = AskToDeleteTheBackground(*main);
    ASSERT_TRUE(question) << screen.Keep(QStringLiteral("domanda")).toStdString();
    ASSERT_TRUE(screen.Click(*question, QStringLiteral("button"), QStringLiteral("Sì")));
    ASSERT_TRUE(screen.WaitForNoWindow(Showing(QStringLiteral("Vuoi procedere ugualmente?"))));

    ASSERT_TRUE(ClickPrint(*main));
    const auto told = screen.WaitForWindow(Showing(QStringLiteral("Nessuna finestra da stampare presente in questo nodo")));
    ASSERT_TRUE(told) << screen.Keep(QStringLiteral("stampa-vuota")).toStdString() << ": "
                      << screen.Situation().toStdString();
    EXPECT_FALSE(told->title == QLatin1String("Stampa"));
    ASSERT_TRUE(screen.Click(*told, QStringLiteral("button"), QStringLiteral("OK")));
}

// The slide editor's size dialog on a new slide's background.
TEST_F(FirstHour, TheSlideEditorsSizeDialogIsFixed)
{
    ASSERT_TRUE(screen.Start(QStringLiteral("show")));
    const auto start = StartDialog(screen);
    ASSERT_TRUE(start) << screen.Output().toStdString();
    ASSERT_TRUE(screen.Click(*start, QStringLiteral("button"), QStringLiteral("OK")));
    const auto naming = WaitForDialog(QStringLiteral("Nuovo documento"), QStringLiteral("cmdOk"));
    ASSERT_TRUE(naming);
    ASSERT_TRUE(screen.Click(*naming, QStringLiteral("button"), QStringLiteral("&OK")));
    ASSERT_TRUE(screen.WaitForWindow(testsupport::Titled(QStringLiteral("Diapo001.ply"))))
        << screen.Keep(QStringLiteral("diapositiva")).toStdString();

    Menu(QStringLiteral("p"), QStringLiteral("&Dimensioni..."));
    const auto size = WaitForDialog(QStringLiteral("Proprietà - Dimensioni"), QStringLiteral("txtWidth"));
    ASSERT_TRUE(size) << screen.Keep(QStringLiteral("dimensioni")).toStdString();
    ExpectFixedFrame(screen, *size, "Proprietà - Dimensioni");
    ASSERT_TRUE(screen.Click(*size, QStringLiteral("button"), QStringLiteral("&Annulla")));
}

// The text editor's print window, before and after its preview opens: one
// margin below its lowest control, no empty band.
TEST_F(FirstHour, TheTextEditorsPrintWindowHasNoEmptyBand)
{
    ASSERT_TRUE(screen.Start(QStringLiteral("text")));
    const auto start = StartDialog(screen);
    ASSERT_TRUE(start) << screen.Output().toStdString();
    ExpectFixedFrame(screen, *start, "text");
    ASSERT_TRUE(screen.Click(*start, QStringLiteral("button"), QStringLiteral("OK")));
    ASSERT_TRUE(screen.WaitForWindow(testsupport::Titled(QStringLiteral("NuovoTesto"))));
    ASSERT_TRUE(screen.Type(QStringLiteral("Ciao")));
    ASSERT_TRUE(screen.Key(QStringLiteral("ctrl+p")));
    const auto window = WaitForDialog(QStringLiteral("Stampa"), QStringLiteral("cmdPrint"));
    ASSERT_TRUE(window) << screen.Keep(QStringLiteral("stampa")).toStdString();
    ExpectFixedFrame(screen, *window, "Stampa");
    // A first print proposes 2 cm on every side.
    for (const char* box : {"Text3", "Text4", "Text5", "Text6"})
        EXPECT_EQ(window->Named(QLatin1String(box))->text, QStringLiteral("2,00")) << box;
    EXPECT_LE(BandBelow(*window, *window->Named(QStringLiteral("cmdPrint"))), 12)
        << screen.Keep(QStringLiteral("stampa-fascia")).toStdString();

    ASSERT_TRUE(screen.Click(*window, QStringLiteral("button"), QStringLiteral("Anteprima")));
    const auto preview = screen.WaitForWindow([](const TracedWindow& w) {
        const TracedItem* frame = w.Named(QStringLiteral("fraPreview"));
        return w.title == QLatin1String("Stampa") && frame && frame->rect.width() > 0;
    });
    ASSERT_TRUE(preview) << screen.Keep(QStringLiteral("anteprima")).toStdString();
    const TracedItem* frame = preview->Named(QStringLiteral("fraPreview"));
    EXPECT_LE(BandBelow(*preview, *frame), 12) << screen.Keep(QStringLiteral("anteprima-fascia")).toStdString();
    EXPECT_FALSE(preview->SizingBorder());
    ASSERT_TRUE(screen.Click(*preview, QStringLiteral("button"), QStringLiteral("&Annulla")));
}

// A document opened from the command line, then again from the start
// dialog's list of recent documents: the caption, the list and the file
// dialog's "File:" box show its path as the system writes it, while the
// settings file keeps the list as it always has (C:\...).
TEST_F(FirstHour, TheAuthoringProgramShowsPathsAsTheSystemWritesThem)
{
    const QString folder = screen.Folder(QStringLiteral("home/Lavori"));
    for (const QString& name : QDir(QStringLiteral(BREVANO_DEMO_DIR)).entryList(QDir::Files))
        QFile::copy(QStringLiteral(BREVANO_DEMO_DIR "/") + name, folder + QLatin1Char('/') + name);
    const QString document = folder + QStringLiteral("/demo.ovd");
    const auto shownWithDocument = [&](const TracedWindow& w) {
        return w.className == QLatin1String("editor::frmMain") && w.title.endsWith(QStringLiteral(" - ") + document);
    };
    ASSERT_TRUE(screen.Start(QStringLiteral("Orvanto"), {document}));
    ASSERT_TRUE(screen.WaitForWindow(shownWithDocument))
        << screen.Keep(QStringLiteral("titolo")).toStdString() << screen.Output().toStdString();

    ASSERT_TRUE(screen.Key(QStringLiteral("ctrl+a")));
    const auto open = WaitForDialog(QStringLiteral("Scegli il documento di Orvanto da aprire"), QStringLiteral("txtFileName"));
    ASSERT_TRUE(open) << screen.Keep(QStringLiteral("apri")).toStdString();
    EXPECT_EQ(open->Named(QStringLiteral("txtFileName"))->text, folder + QLatin1Char('/'));
    EXPECT_EQ(open->Named(QStringLiteral("drvFileDrive"))->text, QStringLiteral("/"));
    // Opening copies nothing: the box that would is left out.
    EXPECT_FALSE(open->Find(QStringLiteral("button"), QStringLiteral("Copia nella cartella di lavoro")));
    ASSERT_TRUE(screen.Click(*open, QStringLiteral("listitem"), QStringLiteral("demo.ovd")));
    const auto picked = screen.WaitForWindow([&](const TracedWindow& w) {
        const TracedItem* box = w.Named(QStringLiteral("txtFileName"));
        return w.title == open->title && box && box->text == document;
    });
    EXPECT_TRUE(picked) << screen.Keep(QStringLiteral("file-scelto")).toStdString();
    ASSERT_TRUE(screen.Click(*open, QStringLiteral("button"), QStringLiteral("&Annulla")));
    ASSERT_TRUE(screen.WaitForNoWindow(testsupport::Titled(open->title)));

    // The list of recent documents is stored when the program ends, the
    // path in the suite's own form.
    Menu(QStringLiteral("f"), QStringLiteral("&Esci"));
    ASSERT_TRUE(screen.WaitForEnd()) << screen.Keep(QStringLiteral("fine")).toStdString();
    const QString stored = QStringLiteral("Recent0=C:") + QString(document).replace(QLatin1Char('/'), QLatin1Char('\\'));
    const auto settings = QDir(screen.WinDir()).entryInfoList({QStringLiteral("brevano.ini")}, QDir::Files);
    ASSERT_EQ(settings.size(), 1);
    QFile ini(settings.first().filePath());
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromLatin1(ini.readAll()).contains(stored)) << stored.toStdString();
    ini.close();

    ASSERT_TRUE(screen.Start(QStringLiteral("Orvanto")));
    const auto start = StartDialog(screen);
    ASSERT_TRUE(start) << screen.Output().toStdString();
    const QString recent = QStringLiteral("demo.ovd   (") + folder + QLatin1Char(')');
    ASSERT_TRUE(start->Find(QStringLiteral("listitem"), recent)) << start->Texts().join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(screen.Click(*start, QStringLiteral("listitem"), recent));
    ASSERT_TRUE(screen.Click(*start, QStringLiteral("button"), QStringLiteral("OK")));
    EXPECT_TRUE(screen.WaitForWindow(shownWithDocument)) << screen.Keep(QStringLiteral("recente")).toStdString();
}

// ---- the second pass: the tool bars' hint

namespace {

// The tool bar's "Salva" button.
const TracedItem* SaveButton(const TracedWindow& window)
{
    for (const TracedItem& item : window.items)
        if (item.kind == QLatin1String("button") && item.tip == QLatin1String("Salva"))
            return &item;
    return nullptr;
}

class EditorsSecondPass : public FirstHour
{
protected:
    // The designer's new document from its start dialog; its main window.
    std::optional<TracedWindow> NewDesignerDocument(const QString& program, const QString& option, const QString& name)
    {
        if (!screen.Start(program))
            return std::nullopt;
        const auto start = StartDialog(screen);
        if (!start || !screen.Click(*start, QStringLiteral("button"), option)
            || !screen.Click(*start, QStringLiteral("button"), QStringLiteral("OK")))
            return std::nullopt;
        const auto naming = WaitForDialog(QStringLiteral("Nuovo documento"), QStringLiteral("cmdOk"));
        if (!naming || !screen.Key(QStringLiteral("Return")))
            return std::nullopt;
        // The form designer proposes a folder of its own, made when asked.
        const auto shown = [&](const TracedWindow& w) { return w.title.contains(name) && SaveButton(w); };
        const auto made = screen.WaitForWindow(
            [&](const TracedWindow& w) { return shown(w) || w.Shows(QStringLiteral("Vuoi crearlo ?")); });
        if (made && !shown(*made) && !screen.Click(*made, QStringLiteral("button"), QStringLiteral("Sì")))
            return std::nullopt;
        return screen.WaitForWindow(shown);
    }
};

} // namespace

// Over a tool bar the status bar asks the user to point at a button; once
// the pointer leaves the bar for the work area the hint goes.
TEST_F(EditorsSecondPass, TheToolBarsHintGoesWhenThePointerLeavesTheBar)
{
    const QString hint = QStringLiteral("Posiziona il mouse sul pulsante per ricevere informazioni");
    struct Row
    {
        const char* program;
        std::function<std::optional<TracedWindow>()> start;
    };
    const Row rows[] = {
        {"show",
         [&] { return NewDesignerDocument(QStringLiteral("show"), QStringLiteral("Crea una nuova diapositiva"),
                                          QStringLiteral("Diapo001.ply")); }},
        {"Orvanto", [&] { return StartAuthoringOnDemo(); }},
        {"form",
         [&] { return NewDesignerDocument(QStringLiteral("form"), QStringLiteral("Crea una nuova tabella"),
                                          QStringLiteral("Tabella001.frt")); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.program);
        const auto main = row.start();
        ASSERT_TRUE(main) << screen.Keep(QStringLiteral("avvio")).toStdString() << screen.Output().toStdString();
        // The message cell's text ("" for an empty cell, which the trace
        // leaves out).
        const auto cellText = [](const TracedWindow& w) {
            const TracedItem* cell = w.Named(QStringLiteral("pnlStatusMsg"));
            return cell ? cell->text : QString();
        };
        const auto message = [&] {
            const auto now = screen.WaitForWindow(testsupport::Titled(main->title));
            return now ? cellText(*now) : QString();
        };
        const auto shows = [&](const std::function<bool(const QString&)>& test) {
            return screen.WaitForWindow([&](const TracedWindow& w) { return w.title == main->title && test(cellText(w)); })
                .has_value();
        };
        // Onto the tool bar's "Salva", then a little along the bar.
        const TracedItem* save = SaveButton(*main);
        ASSERT_TRUE(save);
        ASSERT_TRUE(screen.Screen().MoveTo(save->rect.center()));
        ASSERT_TRUE(screen.Screen().MoveTo(save->rect.center() + QPoint(2, 1)));
        ASSERT_TRUE(shows([&](const QString& text) { return text == hint; })) << message().toStdString();

        // Down into the middle of the work area.
        const QPoint middle = main->client.center();
        ASSERT_TRUE(screen.Screen().MoveTo(QPoint(save->rect.center().x(), middle.y())));
        ASSERT_TRUE(screen.Screen().MoveTo(middle));
        EXPECT_TRUE(shows([&](const QString& text) { return text != hint; }))
            << message().toStdString() << " " << screen.Keep(QStringLiteral("suggerimento")).toStdString();
        screen.Process().kill();
        screen.WaitForEnd();
    }
}
