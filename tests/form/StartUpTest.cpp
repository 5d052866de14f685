// The start of the designer: command line, start choices, menus and tool bar by mode and kind.
#include "FormTestSupport.h"

#include "dbforms/classFrxDocument.h"
#include "form/FormProgram.h"
#include "form/Global.h"
#include "form/frmMain.h"
#include "controls/MxPanel.h"
#include "editor/shell/classControlMove.h"

#include "platform/core/UserPaths.h"
#include "tests/support/MenuTree.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

using namespace formtest;

namespace {

// Adds nothing to the shared fixture but a suite name of its own. Every test calls Start itself,
// since the command line and the start choice differ from case to case.
class StartUp : public FormTest
{
};

} // namespace

// Every menu entry of the window as the program starts: its name, caption,
// shortcut and state, in order. The shape menu is the slide editor's, shown
// whole in its test.
TEST_F(StartUp, MenuTreeAtTheStart)
{
    Start();
    // The whole tree is compared as one text, so any new entry, caption, shortcut or state has to
    // be entered here too. Two spaces of indent stand for one menu level and "-" for a separator.
    // An entry shows its own state, not its parent's: mnuEditCut has no mark although mnuEdit is
    // hidden. Qt disables an action that is hidden, which is why the two words come together. The
    // raw string keeps line breaks and spaces exactly, even those at the end of a caption.
    EXPECT_EQ(testsupport::MenuTree(Main().menuBar(), {QStringLiteral("mnuInsertShape")}).toStdString(), R"(mnuFile "&File"
  mnuFileNew "&Nuova"
    mnuFileNewForm "&Tabella" Ctrl+N
    mnuFileNewList "&Lista"
  mnuFileOpen "&Apri..." Ctrl+A
  mnuFileSave "&Salva" Ctrl+S hidden disabled
  mnuFileSaveAs "Sal&va come..." hidden disabled
  mnuFileRestore "Recupera &documento" hidden disabled
  mnuFileSep2 - hidden disabled
  mnuFileCompile "Modalità &compilazione" F4 hidden disabled
   -
  mnuFileExit "&Esci"
mnuEdit "&Modifica" hidden disabled
  mnuEditUndo "&Annulla" Ctrl+Z disabled
   -
  mnuEditCut "&Taglia" Ctrl+X
  mnuEditCopy "&Copia" Ctrl+C
  mnuEditPaste "&Incolla" Ctrl+V disabled
  mnuEditDelete "&Elimina" Del
   -
  mnuEditGraphEditor "&Richiama l'editor grafico" disabled
mnuInsert "&Inserisci" hidden disabled
  mnuInsertBackg "&Sfondo" Ctrl+F
   -
  mnuInsertTextField "&Campo testo"
  mnuInsertImageField "Campo &immagine     " Ctrl+I
  mnuInsertGrid "&Griglia"
  mnuInsertListBox "Campo &lista"
  mnuInsertDropDownList "Campo lista &a discesa"
   -
  mnuInsertText "&Testo" Ctrl+T
  mnuInsertShape "&Figura"
  mnuInsertLine "&Linea" Ctrl+L
  mnuInsertSep1 -
  mnuInsertButtons "&Pulsanti"
    mnuInsertButton(1) "&Primo record"
    mnuInsertButton(2) "&Indietro"
    mnuInsertButton(3) "&Avanti"
    mnuInsertButton(4) "&Ultimo record"
    mnuInsertButton(5) "&Nuovo record" hidden disabled
    mnuInsertButton(6) "Canc&ella record" hidden disabled
    mnuInsertButton(7) "&Cerca record"
    mnuInsertButton(8) "Collegamento &Orvanto"
mnuRecord "&Tabella" hidden disabled
  mnuRecordNew "&Inserisci record"
  mnuRecordDel "&Elimina record"
   -
  mnuRecordPrev "Vai al record &precedente"
  mnuRecordNext "Vai al record &successivo"
  mnuRecordFirst "Vai al p&rimo record"
  mnuRecordLast "Vai all'&ultimo record"
mnuOptions "&Visualizza" hidden disabled
  mnuOptionsPreferencies "Preferenze..."
   -
  mnuOptionsToolbar "Barra &strumenti" checked
  mnuOptionsStatusbar "Barra di s&tato" checked
   -
  mnuOptionsInfo "&Informazioni sul documento"
  mnuOptionsCountry "&Lingua..."
mnuObjects "&Proprietà" hidden disabled
  mnuObjectsSize "&Dimensioni..."
  mnuObjectsBorder "&Bordo..."
   -
  mnuObjectsImage "&Campo immagine..." hidden disabled
  mnuObjectsTextField "&Campo testo..." hidden disabled
  mnuObjectsGrid "&Griglia" hidden disabled
  mnuObjectsListBox "&Campo lista" hidden disabled
  mnuObjectsDropDownList "&Campo lista a discesa" hidden disabled
  mnuObjectsText "&Testo..." hidden disabled
  mnuObjectsLine "&Linea..." hidden disabled
  mnuObjectsBackg "&Sfondo..." hidden disabled
  mnuObjectsShape "&Figura..." hidden disabled
  mnuObjectsButton "&Stile..." Ctrl+G hidden disabled
mnuHelp "&?"
  mnuHelpContents "&Sommario   " F1
  mnuHelpSearch "&Cerca argomento"
   -
  mnuHelpWeb "Brevano sul &Web..."
  mnuHelpMailTo "&Supporto tecnico..."
   -
  mnuHelpAbout "In&formazioni su Brevano Form"
)");
}

TEST_F(StartUp, WithoutADocumentOnlyFileAndHelpShow)
{
    Start();
    auto& main = Main();
    EXPECT_EQ(Panel().Caption(), QStringLiteral("Form 2.0"));
    EXPECT_EQ(Panel().IniFile(), QStringLiteral("Brevano.ini"));
    EXPECT_EQ(Panel().IniSection(), QStringLiteral("Form"));
    // A start without arguments brings up the start dialogs once. With a path on the command line
    // the count stays 0, as the next test shows.
    EXPECT_EQ(Panel().StartDialogs(), 1);
    EXPECT_FALSE(Panel().SplashVisible());
    EXPECT_EQ(main.windowTitle(), QStringLiteral("Brevano Form 2.0"));
    // A menu's own visibility only tells whether it is popped open, so its action in the menu bar
    // is asked instead.
    for (QMenu* menu : {main.mnuEdit, main.mnuInsert, main.mnuOptions, main.mnuObjects, main.mnuRecord})
        EXPECT_FALSE(Shown(menu->menuAction())) << menu->objectName().toStdString();
    for (QAction* entry : {main.mnuFileNewForm, main.mnuFileOpen, main.mnuFileExit, main.mnuHelpAbout})
        EXPECT_TRUE(Shown(entry)) << entry->objectName().toStdString();
    for (QAction* entry : {main.mnuFileSave, main.mnuFileSaveAs, main.mnuFileRestore, main.mnuFileCompile})
        EXPECT_FALSE(Shown(entry)) << entry->objectName().toStdString();
    // Counting starts at 1, so slot 0 is not looked at. Buttons 1 and 2 are enabled without a
    // document, those from 3 on are not.
    for (size_t i = 1; i < main.ToolButtons.size(); ++i)
        EXPECT_EQ(main.ToolButtons[i]->isEnabled(), i <= 2) << i;
    // The grid is 10 pixels, whatever the preferences hold.
    EXPECT_EQ(form::Program().ControlMove().GridX(), 150);
    EXPECT_EQ(form::Program().ControlMove().GridY(), 150);
}

// Two paths that open nothing: an existing file that is no form is passed over in silence, a
// missing form is reported.
TEST_F(StartUp, CommandLines)
{
    Write("notes.txt", "text");
    Start(Suite("notes.txt"));
    EXPECT_TRUE(Prompts().Asked().empty());
    EXPECT_EQ(Panel().StartDialogs(), 0);
    EXPECT_FALSE(Document());
    // Each run of the program has to be stopped before the next Start in the same test.
    Stop();

    const QString missing = Suite("none.frt");
    // The message comes up while Start is still running, so its answer is handed in through the
    // callback and cannot be queued afterwards.
    Start(missing, QStringLiteral("-1"),
          [](platform::ScriptedPrompts& prompts) { prompts.AnswerMessage(platform::MsgResult::Ok); });
    // An ASSERT, because at(0) below must not be reached with an empty list.
    ASSERT_EQ(Prompts().Messages().size(), 1);
    EXPECT_EQ(Prompts().Messages().at(0), QStringLiteral("Il file ") + platform::ShownPath(missing) + QStringLiteral(" non esiste"));
    EXPECT_FALSE(Document());
    // Mode 0 is the state without a document, the same as after a plain start.
    EXPECT_EQ(Main().Mode(), 0);
}

// Runs each start choice to its end: "-3" makes a table form (kind 0), "-4" a list form (kind 1),
// a path opens that form, and "-2" is cancelled here.
TEST_F(StartUp, StartChoicesMakeTablesAndListsOrOpen)
{
    // The forms and their databases are made in this folder, so it has to exist before the first
    // run.
    QDir().mkpath(Host("forms"));
    for (const auto& [choice, kind] : {std::pair{"-3", 0}, std::pair{"-4", 1}}) {
        // The handler is set before Start because the dialog opens inside it. The capture "kind =
        // kind" makes a plain copy, since a structured binding could not be captured directly
        // before C++20.
        OnStartDialogs([&, kind = kind](QDialog& dialog) {
            FillNewDocument(dialog, Suite(kind == 0 ? "forms/t.frt" : "forms/l.frl"));
        });
        Start(QString(), QString::fromLatin1(choice));
        ASSERT_TRUE(Document()) << choice;
        EXPECT_EQ(form::Program().FormKind, kind);
        EXPECT_EQ(Main().Mode(), 1);
        // The database takes the base name of the form and lies beside it: forms/t.frt gives
        // forms/t.mdb.
        EXPECT_TRUE(Exists(kind == 0 ? "forms/t.mdb" : "forms/l.mdb"));
        EXPECT_EQ(Main().windowTitle(), QStringLiteral("Brevano Form 2.0 - ") + platform::ShownPath(Document()->FileName()));
        Stop();
        // Never saved: the database went with the form.
        EXPECT_FALSE(Exists(kind == 0 ? "forms/t.mdb" : "forms/l.mdb"));
    }

    // A path chosen among the recent documents opens it.
    OnStartDialogs([&](QDialog& dialog) { FillNewDocument(dialog, Suite("forms/r.frt")); });
    Start(QString(), QStringLiteral("-3"));
    Main().mnuInsertTextField->trigger();
    // Saving is what makes the difference to the loop above: here the database has to outlive
    // Stop, so that the next run can open the form.
    Main().mnuFileSave->trigger();
    Stop();
    Start(QString(), Suite("forms/r.frt"));
    ASSERT_TRUE(Document());
    // The object a new form starts with and the saved text field make 2.
    EXPECT_EQ(Document()->Doc().size(), 2u);
    EXPECT_TRUE(Exists("forms/r.mdb"));
    Stop();

    // "-2" cancelled: nothing.
    OnStartDialogs([](QDialog& dialog) { dialog.reject(); });
    Start(QString(), QStringLiteral("-2"));
    EXPECT_FALSE(Document());
    EXPECT_EQ(Main().Mode(), 0);
}

// Switches one running window through several kinds and modes, so that leftovers of the previous
// state show up as well as wrong states.
TEST_F(StartUp, MenusAndButtonsByModeAndKind)
{
    Start();
    auto& main = Main();
    struct Case
    {
        int kind;
        int mode;
    };
    // Table, list, table: button 19 turns from separator to a hidden button and back.
    const Case cases[] = {{0, 1}, {1, 1}, {0, 1}, {0, 2}, {1, 2}, {0, 0}};
    for (const Case& c : cases) {
        // The kind is set before SetMenu, which is passed only the mode although the menus depend
        // on both.
        form::Program().FormKind = c.kind;
        main.SetMenu(c.mode);
        const bool list = c.kind == 1;
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " mode " << c.mode);
        // Button 19 is checked for its role and its visibility, then counted on the bar: turning
        // it back and forth must neither lose it nor add it twice.
        EXPECT_EQ(main.ToolButtons[19]->isSeparator(), !list);
        EXPECT_EQ(main.ToolButtons[19]->isVisible(), !list);
        EXPECT_EQ(main.tlbToolBar->actions().count(main.ToolButtons[19]), 1);
        // Twenty buttons and the record counter's room before the mode button.
        EXPECT_EQ(main.tlbToolBar->actions().size(), 21);
        // Buttons 11 and 18 belong to tables only, 12 and 13 to lists only.
        EXPECT_EQ(main.ToolButtons[11]->isVisible(), !list);
        EXPECT_EQ(main.ToolButtons[18]->isVisible(), !list);
        EXPECT_EQ(main.ToolButtons[12]->isVisible(), list);
        EXPECT_EQ(main.ToolButtons[13]->isVisible(), list);
        // The bar holds every shown button: none goes behind the overflow arrow.
        EXPECT_GE(main.tlbToolBar->width(), main.tlbToolBar->sizeHint().width());
        EXPECT_GT(main.mxpToolBar->width(), main.tlbToolBar->width());
        // Hidden buttons are skipped: Qt reports them as disabled in every mode, so comparing them
        // with the mode would fail. The visible ones are enabled in mode 1 only.
        for (int i = 8; i <= 18; ++i)
            if (main.ToolButtons[size_t(i)]->isVisible()) {
                EXPECT_EQ(main.ToolButtons[size_t(i)]->isEnabled(), c.mode == 1) << i;
            }
        // Records can be browsed only in mode 2 of a table. For the case {1, 2}, a list, both the
        // menu and the compile bar stay hidden.
        EXPECT_EQ(main.mnuRecord->menuAction()->isVisible(), c.mode == 2 && !list);
        // Asks whether the bar would show if the window were shown, so the result does not depend
        // on the window itself being on screen.
        EXPECT_EQ(main.pnlCompileBar->isVisibleTo(&main), c.mode == 2 && !list);
        EXPECT_EQ(main.mnuInsert->menuAction()->isVisible(), c.mode == 1);
        EXPECT_EQ(main.mnuObjects->menuAction()->isVisible(), c.mode == 1);
        EXPECT_EQ(main.mnuEdit->isEnabled(), c.mode == 1);
        EXPECT_EQ(main.mnuFileSave->isVisible(), c.mode != 0);
        // The entry names the mode it leads to, not the current one: in mode 2 it offers the
        // design mode.
        EXPECT_EQ(main.mnuFileCompile->text(),
                  c.mode == 2 ? QStringLiteral("Modalità &progettazione") : QStringLiteral("Modalità &compilazione"));
        // The entries of the Insert menu are compared in mode 1 only, where the menu itself is
        // shown.
        if (c.mode == 1) {
            EXPECT_EQ(main.mnuInsertGrid->isVisible(), !list);
            EXPECT_EQ(main.mnuInsertButtons->menuAction()->isVisible(), !list);
            EXPECT_EQ(main.mnuInsertListBox->isVisible(), list);
            EXPECT_EQ(main.mnuInsertDropDownList->isVisible(), list);
            EXPECT_TRUE(main.mnuInsertTextField->isVisible());
        }
    }
}

// Leaves through the menu with no document open, so there is nothing to ask about saving.
TEST_F(StartUp, ExitWithoutChangesNeverAsksAndQuitsOnce)
{
    Start();
    Main().mnuFileExit->trigger();
    EXPECT_EQ(Ends(), 1);
    EXPECT_TRUE(Prompts().Asked().empty());
    EXPECT_EQ(Panel().Calls().count(QStringLiteral("FinishStartup")), 1);
    // A second request to quit after the first must not be counted as another end.
    form::Global::QuitDesigner();
    EXPECT_EQ(Ends(), 1);
}
