/*
 * Drives the main window of the authoring program through its named menu items and tool-bar
 * buttons, and checks what follows in the window, the document, the prompts and the calls to the
 * desktop. Each test calls Start before it reaches the window; what the start or a later command
 * must find, such as files, the temporary folder or the loading-bar delay, is prepared first.
 * Commands block on their dialogs and questions, so an answer or a dialog hook is queued before
 * the trigger. The messages gather over a whole test, so later checks count from its beginning,
 * not from the last command.
 */
#include "tests/editor/OrvantoTestSupport.h"

#include "editor/shell/EditCommands.h"
#include "editor/shell/Global.h"
#include "editor/shell/MainMenus.h"
#include "editor/shell/frmMain.h"

#include "runtime/Navigator.h"
#include "runtime/RuntimeServices.h"

#include "common/EditorServices.h"
#include "common/classAppEnvirom.h"
#include "common/frmInputValue.h"
#include "controls/MxPanel.h"
#include "model/EditorSelection.h"
#include "model/classMxButton.h"
#include "model/classMxNode.h"
#include "model/classMxWindow.h"
#include "model/classOvdDocument.h"
#include "platform/core/IniFile.h"
#include "platform/core/ScreenMetrics.h"
#include "platform/shell/RecordingOpener.h"
#include "platform/ui/HelpWindow.h"
#include "platform/ui/ModalRunner.h"

#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QTextBrowser>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QToolBar>
#include <vector>

namespace orvantotest {
namespace {

using MainWindow = OrvantoTest;

// One expected menu item. designVisible gates the other two flags: mnuFileSave (true, true, false)
// shows only in the full menu, while mnuButton (all false) shows in neither.
struct MenuRow
{
    // The object name by which Item finds the action.
    const char* name;
    // UTF-8, with the & that marks the access key. An empty caption is not compared.
    const char* caption;
    // The key sequence as QKeySequence::toString writes it. Unlike the caption it is compared even
    // when empty, so "" demands that the item has no shortcut.
    const char* shortcut;
    bool designVisible; // at design, whatever the menu
    bool full;          // shown with a document (SetFullMenu True)
    bool reduced;       // shown without one
};

// The menu tree: every item's caption and shortcut, and which items the
// reduced menu keeps.
const MenuRow kMenus[] = {
    {"mnuFile", "&File", "", true, true, true},
    {"mnuFileNew", "&Nuovo", "Ctrl+N", true, true, true},
    {"mnuFileOpen", "&Apri...", "Ctrl+A", true, true, true},
    {"mnuFileSave", "&Salva", "Ctrl+S", true, true, false},
    {"mnuFileSaveAs", "Sal&va come...", "", true, true, false},
    {"mnuFileRestore", "Recupera &documento", "", true, true, false},
    {"mnuFilePrint", "S&tampa...", "", true, true, false},
    {"mnuFileSep1", "", "", true, true, false},
    {"mnuFilePlayer", "&Lettore", "F4", true, true, false},
    {"mnuFileExit", "&Esci", "", true, true, true},
    {"mnuEdit", "&Modifica", "", true, true, false},
    {"mnuEditCut", "&Taglia", "Ctrl+X", true, true, true},
    {"mnuEditDeleteObject", "&Elimina", "Del", true, true, true},
    {"mnuEditPastenode", "I&ncolla nodo", "", true, true, true},
    {"mnuEditDeleteSound", "&Suono", "", true, true, true},
    {"mnuEditGraphEditor", "Richiama l'editor &grafico", "", true, true, true},
    {"mnuWinPosition", "Posizion&a/Dimensiona finestre", "F2", true, true, true},
    {"mnuInsert", "&Inserisci", "", true, true, false},
    {"mnuInsertBrowser", "&Browser immagini", "", false, false, false},
    {"mnuInsertSep2", "", "", false, false, false},
    {"mnuInsertLink", "&Collegamento...", "Ctrl+L", true, true, true},
    {"mnuView", "&Visualizza", "", true, true, false},
    {"mnuOptDocPref", "Impostazioni &documento...", "F11", true, true, true},
    {"mnuOptNodePref", "Impostazioni &nodo...", "F12", true, true, true},
    {"mnuViewFavorites", "Pulsanti p&referiti", "", true, true, true},
    {"mnuWin", "&Proprietà", "", true, true, false},
    {"mnuButton", "&Proprietà", "", false, false, false},
    {"mnuOpt", "&Strumenti", "", true, true, false},
    {"mnuViewMap", "M&appa del documento", "F9", true, true, true},
    {"mnuOptSep0", "", "", false, false, false},
    {"mnuViewFileman", "Finestra &Gestione File...", "", false, false, false},
    {"mnuOptStorePath", "&Avvia registrazione", "", true, true, true},
    {"mnuOptNotepad", "Blocco &note", "", true, true, true},
    {"mnuHelp", "&?", "", true, true, true},
    {"mnuHelpIndex", "&Sommario", "F1", true, true, true},
    {"mnuHelpAbout", "Informazioni su Brevano Orva&nto", "", true, true, true},
};

// Goes through the whole table twice, once for each state of SetFullMenu. An item added to the
// menus is covered only when it gets a row in kMenus.
TEST_F(MainWindow, MenuTreeAtDesignAndUnderSetFullMenu)
{
    Start();
    // The reduced menu comes first, so the second round also proves that the full menu brings back
    // what the reduced one hid.
    for (const bool full : {false, true}) {
        Main().SetFullMenu(full);
        for (const MenuRow& row : kMenus) {
            SCOPED_TRACE(row.name);
            QAction* item = Item(QLatin1String(row.name));
            ASSERT_NE(item, nullptr);
            if (*row.caption) {
                EXPECT_EQ(item->text(), QString::fromUtf8(row.caption));
            }
            EXPECT_EQ(item->shortcut().toString(), QLatin1String(row.shortcut));
            // An action's visibility is its own flag and not that of the menu around it. So
            // mnuEditCut is expected visible in the reduced menu although mnuEdit, its title, is
            // hidden there.
            EXPECT_EQ(item->isVisible(), row.designVisible && (full ? row.full : row.reduced)) << "full " << full;
        }
    }
    // The checks of the View menu at design.
    EXPECT_TRUE(Item("mnuViewButtonsbar")->isChecked());
    EXPECT_TRUE(Item("mnuViewStatusbar")->isChecked());
    EXPECT_TRUE(Item("mnuViewToolbar")->isChecked());
    EXPECT_FALSE(Item("mnuViewFavorites")->isChecked());
    EXPECT_FALSE(Item("mnuEditPaste")->isEnabled());
}

// Buttons are addressed by bar and position. Positions count from 1 and include the separators, so
// putting in or removing one shifts the names of all the buttons after it.
TEST_F(MainWindow, ToolBarButtonsByPosition)
{
    Start();
    struct Button
    {
        const char* position;
        // The action's object name, which differs from the position name used to look it up.
        const char* key;
        const char* tip;
    };
    const Button buttons[] = {
        {"tlbToolBar(1)", "New", "Nuovo"},
        {"tlbToolBar(3)", "Save", "Salva"},
        {"tlbToolBar(5)", "Info", "Informazioni"},
        {"tlbToolBar(9)", "Text", "Richiama Text"},
        {"tlbToolBar(12)", "Map", "Mappa del documento"},
        {"tlbToolBar(14)", "PlayMode", "Modalità Lettore"},
        {"tlbNavigationBar(2)", "Print", "Stampa"},
        {"tlbNavigationBar(4)", "PlaySound", "Riproduci suono"},
        {"tlbNavigationBar(8)", "PrevNode", "Vai al nodo precedente"},
    };
    for (const Button& button : buttons) {
        SCOPED_TRACE(button.position);
        QAction* action = Item(QLatin1String(button.position));
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->objectName(), QLatin1String(button.key));
        EXPECT_EQ(action->toolTip(), QString::fromUtf8(button.tip));
    }
    for (const char* separator : {"tlbToolBar(4)", "tlbToolBar(7)", "tlbToolBar(10)", "tlbToolBar(13)"})
        EXPECT_TRUE(Item(QLatin1String(separator))->isSeparator()) << separator;
    // Separators are actions too and count here: 14 is also the last valid position of this bar.
    EXPECT_EQ(Main().tlbToolBar->actions().size(), 14);
    EXPECT_EQ(Main().tlbNavigationBar->actions().size(), 8);
    // One past the last position gives null, not the last button.
    EXPECT_EQ(Menus().Action(QStringLiteral("tlbToolBar(15)")), nullptr);
    // Every command shows its picture, and all of them stand in their bars:
    // none is left to an overflow menu.
    Main().show();
    for (QToolBar* bar : {Main().tlbToolBar, Main().tlbNavigationBar, Main().tlbBottomBar}) {
        SCOPED_TRACE(bar->objectName().toStdString());
        // The bar must be shown and laid out before the places of its buttons mean anything.
        bar->show();
        for (QAction* action : bar->actions()) {
            if (action->isSeparator())
                continue;
            EXPECT_FALSE(action->icon().isNull()) << action->toolTip().toStdString();
            EXPECT_FALSE(action->toolTip().isEmpty());
            QWidget* button = bar->widgetForAction(action);
            ASSERT_NE(button, nullptr);
            // A tool bar hides the buttons that do not fit. isVisibleTo finds that out whether or
            // not the bar's own parents are on the screen.
            EXPECT_TRUE(button->isVisibleTo(bar)) << action->toolTip().toStdString();
            // A child's geometry is in its parent's coordinates, so it is held against the bar's
            // rect, which starts at 0,0, and not against the bar's geometry.
            EXPECT_TRUE(bar->rect().contains(button->geometry())) << action->toolTip().toStdString();
        }
    }
    // Without a document New and Open stay enabled, the others from 3 on not.
    EXPECT_TRUE(Item("tlbToolBar(1)")->isEnabled());
    EXPECT_TRUE(Item("tlbToolBar(2)")->isEnabled());
    EXPECT_FALSE(Item("tlbToolBar(3)")->isEnabled());
    EXPECT_FALSE(Item("tlbToolBar(14)")->isEnabled());
}

// Action answers null for an unknown name, while Wired gives a reference and so has no way to say
// "none": it ends the program, naming the item, and a misspelling shows at once.
TEST_F(MainWindow, WiringACommandToAMisspeltItemStopsTheStartWithItsName)
{
    Start();
    EXPECT_EQ(&Menus().Wired("mnuFileSave"), Item("mnuFileSave"));
    EXPECT_EQ(&Menus().Wired("tlbToolBar(3)"), Item("tlbToolBar(3)"));
    // The death runs in a child process and its error output is matched with the text, so the
    // window of this test lives on.
    EXPECT_DEATH(Menus().Wired("mnuFileSavw"), "no menu item or button named mnuFileSavw");
}

// Looks names up after each change to the items, so a table of names filled once at the start
// would not pass.
TEST_F(MainWindow, ItemsByNameFollowItemsAddedRenamedAndRemoved)
{
    Start();
    QAction* save = Menus().Action(QStringLiteral("mnuFileSave"));
    ASSERT_NE(save, nullptr);
    EXPECT_EQ(save, Main().mnuFileSave);

    auto* late = new QAction(QStringLiteral("Tardi"), Main().mnuFile);
    late->setObjectName(QStringLiteral("mnuFileLate"));
    Main().mnuFile->addAction(late);
    EXPECT_EQ(Menus().Action(QStringLiteral("mnuFileLate")), late);

    // Renaming must work both ways: the old name stops answering, the new one gives the same
    // action, and the name given back answers again.
    save->setObjectName(QStringLiteral("mnuFileKeep"));
    EXPECT_EQ(Menus().Action(QStringLiteral("mnuFileSave")), nullptr);
    EXPECT_EQ(Menus().Action(QStringLiteral("mnuFileKeep")), save);
    save->setObjectName(QStringLiteral("mnuFileSave"));
    EXPECT_EQ(Menus().Action(QStringLiteral("mnuFileSave")), save);

    // Deleting the action also takes it out of its menu. The lookup must then give null and not a
    // pointer to the deleted object.
    delete late;
    EXPECT_EQ(Menus().Action(QStringLiteral("mnuFileLate")), nullptr);
    // Of two items of one name the first in the window's order answers.
    auto* second = new QAction(Main().mnuHelp);
    second->setObjectName(QStringLiteral("mnuHelpAbout"));
    EXPECT_EQ(Menus().Action(QStringLiteral("mnuHelpAbout")), Main().mnuHelpAbout);
}

// Counts the paints of a widget and the value its bar showed at each.
class BarPaints : public QObject
{
public:
    // The filter needs no removal: Qt drops it from the bar when this object is destroyed.
    explicit BarPaints(QProgressBar* bar) : m_bar(bar) { bar->installEventFilter(this); }
    // One value for each paint event, in order. The filter runs before the bar handles the event,
    // so this is the value about to be drawn.
    std::vector<int> values;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_bar && event->type() == QEvent::Paint)
            values.push_back(m_bar->value());
        // False lets the event go on to the bar. True would swallow the paint and change what is
        // being measured.
        return false;
    }

private:
    // Not owned; it belongs to the window.
    QProgressBar* m_bar;
};

// The time after which a read shows the loading bar, for one test.
struct LoadingBarAfter
{
    // The delay is global to the program and outlives a test's window, hence the destructor that
    // sets it to -1 again. It runs also when a failed ASSERT leaves the test early.
    explicit LoadingBarAfter(int milliseconds) { editor::Global::SetLoadingBarAfterForTests(milliseconds); }
    ~LoadingBarAfter() { editor::Global::SetLoadingBarAfterForTests(-1); }
};

// Opens a document of 1000 nodes with no delay before the bar, and holds the number of paints
// against the time the read took.
TEST_F(MainWindow, ALongReadPaintsTheLoadingBarAtMostOnceAScreenFrame)
{
    const QString path = WriteDocument(QStringLiteral("Mille.ovd"), 1000);
    const LoadingBarAfter fromTheStart(0);
    Start();
    Main().show();
    // Qt sends paint events only to widgets that are on the screen, so the status bar is shown
    // before the read; otherwise no paint would be counted.
    Main().pnlStatusBar->show();
    BarPaints paints(Main().staStatus);
    QElapsedTimer clock;
    clock.start();
    editor::Global::OpenDocument(path, 1, true);
    const qint64 elapsed = clock.elapsed();
    ASSERT_EQ(Document()->Nodes().size(), 1000u);
    // Each node's read tells its progress: the bar was painted as it showed,
    // then at its ends, and not once for each pixel it grew (18 paints).
    ASSERT_FALSE(paints.values.empty());
    // One paint for each 16 ms, about a frame at 60 Hz, and 3 more for the showing and the ends. A
    // read of 80 ms may paint 3 + 80 / 16 = 8 times. Binding the limit to the measured time keeps
    // it fair on slow machines.
    EXPECT_LE(paints.values.size(), size_t(3 + elapsed / 16)) << elapsed << " ms";
    EXPECT_EQ(Main().staStatus->value(), 100);
    // The panel goes away again at the end of the read, though the bar keeps its last value of
    // 100.
    EXPECT_TRUE(Main().pnlStatus->isHidden());
}

TEST_F(MainWindow, AReadOverBeforeTheLoadingBarIsDueShowsNoBar)
{
    const QString path = WriteDocument(QStringLiteral("Mille.ovd"), 1000);
    // A minute is far longer than the read takes, so the bar never falls due.
    const LoadingBarAfter aMinute(60000);
    Start();
    Main().show();
    Main().pnlStatusBar->show();
    // Set before the read, so that even a bar shown and hidden again within OpenDocument would
    // leave its paint here.
    BarPaints paints(Main().staStatus);
    editor::Global::OpenDocument(path, 1, true);
    ASSERT_EQ(Document()->Nodes().size(), 1000u);
    // Neither the bar nor its label came, not even for a moment.
    EXPECT_TRUE(paints.values.empty());
    EXPECT_TRUE(Main().pnlStatus->isHidden());
    EXPECT_EQ(Main().lblStatus->text(), QStringLiteral("Caricamento del file in corso:"));
}

TEST_F(MainWindow, ResizeKeepsTheBarsApartAndTheInformationPanelPositive)
{
    Start();
    using platform::ScreenMetrics;
    // The layout's distances are in twips while Qt's are in pixels; the checks convert the pixels.
    const auto twips = [](int pixels) { return pixels * ScreenMetrics::kTwipsPerPixel; };
    // Wide: the navigation bar 150 twips from the right edge.
    Main().resize(1000, 600);
    // Read back from the window instead of using 1000, so the checks follow the width it really
    // took.
    const int wide = twips(Main().width());
    // The left edge expected is the window's width less the bar's own width and the 150 twips. The
    // tolerance takes up the rounding to whole pixels.
    EXPECT_NEAR(twips(Main().tlbNavigationBar->x()), wide - twips(Main().tlbNavigationBar->width()) - 150, 15);
    EXPECT_NEAR(twips(Main().PicPuls->x()), wide - twips(Main().PicPuls->width()) - 120, 15);
    EXPECT_GT(Main().pnlStatusMsg->width(), 100);
    // Narrow: the navigation bar right after the main one, the panel 100 twips.
    Main().resize(300, 600);
    // There is no room for the margin on the right now: the navigation bar starts exactly where
    // the main one ends, without overlapping it.
    EXPECT_EQ(Main().tlbNavigationBar->x(), Main().tlbToolBar->x() + Main().tlbToolBar->width());
    EXPECT_LE(Main().pnlStatusMsg->width(), ScreenMetrics::TwipsToPixels(100) + 1);
}

// Opening the File menu must read the backup setting anew and leave the window-positioning mode.
// Both values are tried, so the item has to be switched off again as well as on.
TEST_F(MainWindow, OpeningAMenuPreparesIt)
{
    Start(WriteDocument(QStringLiteral("Doc.ovd"), 2));
    auto settings = common::App().Get<common::classAppEnvirom>();
    for (const bool backup : {true, false}) {
        settings->setDoBackup(backup);
        // Set again in each round, so that each opening has a mode to end.
        common::App().setWinPositionMode(true);
        // Sends the signal the menu gives before it opens. The preparation runs without a popup,
        // which would wait for the user.
        emit Main().mnuFile->aboutToShow();
        EXPECT_EQ(Main().mnuFileRestore->isEnabled(), backup);
        EXPECT_FALSE(common::App().WinPositionMode());
    }
}

// Go to node: the value must name a node slot; fractions round half to even.
TEST_F(MainWindow, GoToNodeRoundsHalfToEvenAndRefusesOthers)
{
    Start(WriteDocument(QStringLiteral("Nodi.ovd"), 4));
    const QString refusal = QStringLiteral("Il valore immesso non è corretto o il nodo indicato non è presente "
                                           "all'interno del documento");
    struct Case
    {
        const char* typed;
        int node; // 0: refused
    };
    // The document has 4 nodes. 2.5 goes to 2 and not to 3, since a half goes to the even
    // neighbour; 4 is the last node accepted; 0 and 5 lie just outside; "tre" is no number.
    for (const Case& row : {Case{"2.6", 3}, Case{"2.5", 2}, Case{"4", 4}, Case{"0", 0}, Case{"5", 0},
                            Case{"tre", 0}}) {
        SCOPED_TRACE(row.typed);
        // Each case starts from node 1: the box must propose "1", and after a refusal the current
        // node must still be 1.
        runtime::Services().navigator->JumpToNode(1, false, true);
        // Set before JumpToNode, which does not return until the dialog is closed.
        OnDialog([&](QDialog& dialog) {
            auto& form = dynamic_cast<common::frmInputValue&>(dialog);
            EXPECT_EQ(form.txtValue->text(), QStringLiteral("1"));
            form.txtValue->setText(QLatin1String(row.typed));
            form.cmdOk->click();
        });
        // Only a refused value brings a message, so only then is an answer queued.
        if (row.node == 0)
            Prompts().AnswerMessage(platform::MsgResult::Ok);
        Menus().JumpToNode();
        EXPECT_EQ(runtime::Services().navigator->CurrNode(), row.node ? row.node : 1);
        if (row.node == 0) {
            EXPECT_EQ(Prompts().Messages().back(), refusal);
        }
    }
}

TEST_F(MainWindow, RemovingTheNodeSoundReleasesItsNameAndMarksTheDocument)
{
    Start(WriteDocument(QStringLiteral("Suono.ovd"), 1));
    const auto node = Document()->Node(1);
    // Giving the node a sound also enters the file's name in the document's list. ItemPresent
    // answers its position there, or a negative number when it is absent.
    node->setSndFile(Suite(QStringLiteral("entrata.wav")));
    ASSERT_GE(Document()->FileList()->ItemPresent(QStringLiteral("entrata.wav")), 0);
    // Cleared after the setup, so that the mark checked at the end can come only from the command.
    Document()->setModified(false);
    Item("mnuEditDeleteSound")->trigger();
    EXPECT_EQ(node->SndFile(), QString());
    EXPECT_LT(Document()->FileList()->ItemPresent(QStringLiteral("entrata.wav")), 0);
    EXPECT_TRUE(Document()->Modified());
}

// The navigation bar's "Riproduci suono" previews the node's sound while
// editing: a missing file is told. A tool-bar button runs its command even
// while its menu item is off.
TEST_F(MainWindow, TheNavigationBarPreviewsTheNodeSoundAndButtonsRunWhileTheirItemIsOff)
{
    Start(WriteDocument(QStringLiteral("Suono.ovd"), 1));
    Document()->Node(1)->setSndFile(Suite(QStringLiteral("manca.wav")));
    Prompts().AnswerMessage(platform::MsgResult::Ok);
    Item("tlbNavigationBar(4)")->trigger();
    // The node was given the path in its Suite form; the message names the file in its Host form.
    EXPECT_EQ(Prompts().Messages(), QStringList(QStringLiteral("Manca il file: ") + Host(QStringLiteral("manca.wav"))));
    // With no movie window, "Avvia video" has nothing to start.
    Item("tlbNavigationBar(3)")->trigger();
    // Still the one message from before: the command passed in silence, and no answer was queued
    // for it.
    EXPECT_EQ(Prompts().Messages().size(), 1);

    // No background is selected, so the item is off; its button asks. The
    // picture editor's button with a window that holds no picture says so.
    ASSERT_FALSE(Item("mnuEditCallshow")->isEnabled());
    Prompts().AnswerMessage(platform::MsgResult::Ok);
    Item("tlbToolBar(8)")->trigger();
    ASSERT_EQ(Prompts().Messages().size(), 2);
    EXPECT_TRUE(Prompts().Messages()[1].startsWith(QStringLiteral("Non è possibile individuare Brevano Show.")));
    auto text = model::classMxWindow::NewOfKind(7);
    text->Initialize();
    // The window is added to the node and then selected by hand, since the picture command looks
    // at the selection.
    Document()->Node(1)->AddWindow(text, false);
    model::Selection().SelectedWindow = text;
    Prompts().AnswerMessage(platform::MsgResult::Ok);
    Item("tlbToolBar(6)")->trigger();
    ASSERT_EQ(Prompts().Messages().size(), 3);
    EXPECT_EQ(Prompts().Messages()[2], QStringLiteral("Nessuna immagine inserita nell'oggetto selezionato."));
    // The selection is shared by the whole program, so it is emptied before the test's document
    // goes.
    model::Selection().SelectedWindow = nullptr;
}

// "Blocco note" opens a new, empty note in the desktop's text editor. The
// note lies in a folder of its own, private to the user: no other user can
// put a file or a link where it is written. Without a text editor it says so.
TEST_F(MainWindow, NotepadWritesAPrivateNoteAndSaysWhenThereIsNoTextEditor)
{
    QDir(Host(QString())).mkpath(QStringLiteral("tmp"));
    // Kept apart from the value, because qgetenv gives an empty array both for an unset variable
    // and for an empty one. The end of the test needs to tell them apart to restore it.
    const bool hadTemp = qEnvironmentVariableIsSet("TMPDIR");
    const QByteArray previousTemp = qgetenv("TMPDIR");
    qputenv("TMPDIR", Host(QStringLiteral("tmp")).toLocal8Bit());
    // What another user left in the temporary folder stays as it is.
    Write(QStringLiteral("tmp/Blocco note.txt"), "di un altro");
    Start(WriteDocument(QStringLiteral("Nota.ovd"), 1));
    // While it lives, it records what would be handed to the desktop, so no editor is started.
    platform::shell::RecordingOpener desktop;
    Item("mnuOptNotepad")->trigger();
    // Triggered twice on purpose: the second note must not reuse the first one's folder.
    Item("mnuOptNotepad")->trigger();
    ASSERT_EQ(desktop.Calls().size(), 2u);
    QStringList notes;
    for (const auto& call : desktop.Calls()) {
        EXPECT_EQ(call.target, QStringLiteral("text-editor"));
        ASSERT_EQ(call.arguments.size(), 1);
        const QFileInfo note(call.arguments[0]);
        notes << note.absoluteFilePath();
        EXPECT_EQ(note.fileName(), QStringLiteral("Blocco note.txt"));
        EXPECT_TRUE(note.isFile());
        EXPECT_EQ(note.size(), 0);
        EXPECT_TRUE(note.absolutePath().startsWith(Host(QStringLiteral("tmp/brevano-nota-"))));
        // Masks out the owner's bits and demands that nothing is left: a folder of mode 0700
        // passes, 0750 does not.
        EXPECT_EQ(QFileInfo(note.absolutePath()).permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup
                                                                  | QFile::ReadOther | QFile::WriteOther
                                                                  | QFile::ExeOther),
                  QFile::Permissions());
    }
    EXPECT_NE(notes[0], notes[1]) << "each note is new";
    // The file of the same name directly in the temporary folder was neither overwritten nor
    // emptied.
    EXPECT_EQ(Read(QStringLiteral("tmp/Blocco note.txt")), QByteArray("di un altro"));

    desktop.setHasTextEditor(false);
    Prompts().AnswerMessage(platform::MsgResult::Ok);
    Item("mnuOptNotepad")->trigger();
    EXPECT_EQ(Prompts().Messages(),
              QStringList(QStringLiteral("Non è possible avviare il Blocco Note di Windows (nessun editor di testi "
                                         "disponibile)")));
    // Still two folders after three commands: those of the notes that opened stay, as an editor
    // may have them in use, and the third is removed.
    EXPECT_EQ(QDir(Host(QStringLiteral("tmp"))).entryList({QStringLiteral("brevano-nota-*")}, QDir::Dirs).size(), 2)
        << "the folder of a note that never opened is gone";
    if (hadTemp)
        qputenv("TMPDIR", previousTemp);
    else
        qunsetenv("TMPDIR");
}

// A deleted button leaves its window selected with the window's menu (no
// size for a background); a size command reached with nothing selected says
// so rather than doing nothing.
TEST_F(MainWindow, ADeletedButtonLeavesItsWindowsMenusAndSizingNothingIsTold)
{
    Start(WriteDocument(QStringLiteral("Pulsante.ovd"), 1));
    auto background = model::classMxWindow::NewOfKind(0);
    background->Initialize();
    runtime::CurrentNode()->AddWindow(background, true);
    auto button = std::make_shared<model::classMxButton>();
    button->Initialize();
    background->AddButton(button);
    model::Selection().SelectedWindow = background;
    model::Selection().SelectedButton = button;
    // Selecting the button brings up its menu, which is checked next, so that its disappearance
    // after the deletion proves something.
    editor::Global::SelectObject(button);
    editor::frmMain& main = editor::MainForm();
    ASSERT_TRUE(main.mnuButton->menuAction()->isVisible());

    // Works on the selection: it takes the button out of its window and passes the selection on to
    // that window, so the menus change from mnuButton to mnuWin.
    editor::EditCommands::DeleteObject();
    EXPECT_TRUE(background->Btn()->empty());
    EXPECT_FALSE(main.mnuButton->menuAction()->isVisible());
    EXPECT_TRUE(main.mnuWin->menuAction()->isVisible());
    EXPECT_FALSE(main.mnuWinSize->isEnabled());

    // The button's size command, reached all the same.
    Prompts().AnswerMessage(platform::MsgResult::Ok);
    // An action can be triggered while its menu is hidden, so the command itself must cope with an
    // empty selection.
    Item("mnuButtonSize")->trigger();
    EXPECT_EQ(Prompts().Messages(), QStringList(QStringLiteral("Non è stato selezionato nessun oggetto.")));
}

TEST_F(MainWindow, InsertItemsAskForTheirFileAndCancelInsertsNothing)
{
    Start(WriteDocument(QStringLiteral("Inserti.ovd"), 1));
    // Each item with the title of the file dialog it must open.
    const std::vector<std::pair<const char*, const char*>> items = {
        {"mnuInsertImage", "Scegli l'immagine da visualizzare"},
        {"mnuInsertText", "Scegli il testo da inserire nel nodo"},
        {"mnuInsertMovie", "Scegli il video da inserire nel nodo"},
        {"mnuInsertSound", "Scegli il suono da inserire nel nodo"},
    };
    for (const auto& [name, title] : items) {
        QString seen;
        // A new hook for each item, so that its count starts from 0 and exactly one dialog is
        // expected each time.
        platform::ModalHook hook([&](QDialog& dialog) {
            seen = dialog.windowTitle();
            dialog.reject();
        });
        Item(name)->trigger();
        EXPECT_EQ(hook.Calls(), 1) << name;
        EXPECT_EQ(seen, QString::fromUtf8(title)) << name;
    }
    EXPECT_TRUE(runtime::CurrentNode()->Win().empty());
    // Cancelling must not even mark the document as changed, or closing it would ask about saving.
    EXPECT_FALSE(Document()->Modified());
}

TEST_F(MainWindow, RecordingAPathShowsInTheItemsCaption)
{
    Start(WriteDocument(QStringLiteral("Percorso.ovd"), 1));
    // Starting a recording shows a message first, which needs its answer ready.
    Prompts().AnswerMessage(platform::MsgResult::Ok);
    Item("mnuOptStorePath")->trigger();
    // The caption turns from start to end, as the same item serves for both.
    EXPECT_EQ(Item("mnuOptStorePath")->text(), QStringLiteral("Fine percorso..."));
    EXPECT_TRUE(runtime::Services().pathPlayer->Recording());
}

TEST_F(MainWindow, ClosingBeforeAnyDocumentAsksNothingAndSavesNothing)
{
    Start();
    // Removed first, so that a file found after the close could only have been written by it.
    QFile::remove(Host(QStringLiteral("Pulsanti/btnfav.ubs")));
    EXPECT_TRUE(Main().close());
    EXPECT_TRUE(exits.empty());
    EXPECT_EQ(panel->Finishes(), 0);
    EXPECT_FALSE(QFile::exists(Host(QStringLiteral("Pulsanti/btnfav.ubs"))));
}

TEST_F(MainWindow, TheCloseBoxAsksAboutTheDocumentAndCancelKeepsTheProgram)
{
    Start(WriteDocument(QStringLiteral("Chiudi.ovd"), 1));
    // The question about saving depends on this mark.
    Document()->setModified(true);
    Prompts().AnswerMessage(platform::MsgResult::Cancel);
    // close answers false when the window refuses the close event, which is how Cancel keeps the
    // program running.
    EXPECT_FALSE(Main().close());
    EXPECT_EQ(Prompts().Messages().back(), QStringLiteral("Vuoi memorizzare i cambiamenti ?"));
    EXPECT_TRUE(exits.empty());
    Prompts().AnswerMessage(platform::MsgResult::No);
    Main().close();
    // Exactly one exit, with code 0: it comes from the answer No, and the cancelled attempt added
    // none.
    EXPECT_EQ(exits, std::vector<int>{0});
}

} // namespace
} // namespace orvantotest

namespace orvantotest {
namespace {

// Help pages of ours under the installation folder show in the suite's help
// window; the product's web page and support address go through the desktop.
TEST_F(MainWindow, HelpShowsInItsWindowWebSiteAndMailGoThroughTheDesktop)
{
    QDir(Host(QString())).mkpath(QStringLiteral("Help/Orvantoh"));
    Write(QStringLiteral("Help/Orvantoh/index.html"), "<html></html>");
    Start(WriteDocument(QStringLiteral("Guida.ovd"), 1));
    platform::shell::RecordingOpener desktop;
    // The menu item and the button of the bottom bar must lead to the same page.
    for (const char* item : {"mnuHelpIndex", "tlbBottomBar(2)"}) {
        Item(item)->trigger();
        ASSERT_NE(platform::HelpWindowBrowser(), nullptr) << item;
        EXPECT_TRUE(platform::HelpWindowBrowser()->source().toLocalFile().endsWith(QStringLiteral("Help/Orvantoh/index.html")))
            << item;
        // Closed between the rounds, so that the second command has to show the window by itself.
        platform::HelpWindow()->close();
    }
    Item("mnuHelpWeb")->trigger();
    ASSERT_EQ(desktop.Calls().size(), 1u);
    EXPECT_EQ(desktop.Calls()[0].target, editor::MainMenus::WebAddress());

    // Here the opening fails at once, so both messages are there as soon as the triggers return.
    desktop.setOpenSucceeds(false);
    Prompts().AnswerMessage(platform::MsgResult::Ok).AnswerMessage(platform::MsgResult::Ok);
    Item("mnuHelpWeb")->trigger();
    Item("mnuHelpMailTo")->trigger();
    EXPECT_EQ(Prompts().Messages(),
              (QStringList{QStringLiteral("Impossibile avviare il browser per Internet."),
                           QStringLiteral("Impossibile avviare il programma per scrivere messaggi di posta "
                                          "elettronica.")}));

    // The desktop's handler starts but nothing opens the address: said when
    // the handler ends, not passed over.
    desktop.setOpenSucceeds(true);
    // Now the opening succeeds at first and its failure is reported later, through the event loop.
    desktop.setOpenOutcome(false);
    // Queued already here, because the messages come up during processEvents below.
    Prompts().AnswerMessage(platform::MsgResult::Ok).AnswerMessage(platform::MsgResult::Ok);
    Item("mnuHelpWeb")->trigger();
    Item("mnuHelpMailTo")->trigger();
    // Only the two messages of the first part so far: a failure still to come must not be told
    // early.
    EXPECT_EQ(Prompts().Messages().size(), 2);
    QCoreApplication::processEvents();
    // Four messages in all: the last two repeat the first two, in the same order, so a late
    // failure reads the same as an immediate one.
    EXPECT_EQ(Prompts().Messages().mid(2), Prompts().Messages().mid(0, 2));
}

} // namespace
} // namespace orvantotest
