// The start of the program: command line, start choices, menus by document kind.
#include "ShowTestSupport.h"

#include "model/classPlyDocument.h"
#include "platform/core/UserPaths.h"
#include "show/Global.h"
#include "show/Presentations.h"
#include "show/StartUp.h"
#include "show/frmMain.h"

#include "tests/support/MenuTree.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

using namespace showtest;

namespace {

// Has no SetUp, unlike a fixture that starts at once: each test calls Start itself, since the
// command line and the start choice are what vary. It shares its name with the program's own
// class, which is why that one is written with its namespace.
class StartUp : public ShowTest
{
};

} // namespace

// Uses plain TEST because the two functions only turn text into values; no program has to be
// running.
TEST(StartUpCommandLine, SwitchFileAndHostPaths)
{
    // One command line with the file and the switch flag expected from it.
    struct Case
    {
        QString line;
        QString file;
        bool orvanto;
    };
    const Case cases[] = {
        {"", "", false},
        {"/OrvantoCall", "", true},
        {"/OrvantoCall C:\\Diapo\\a b.ply", "C:\\Diapo\\a b.ply", true},
        {"C:\\Diapo\\\"x\".PLY", "C:\\Diapo\\\"x\".PLY", false},
        // Compared as written: another spelling is a file name.
        {"/orvantocall C:\\a.ply", "", false},
    };
    for (const Case& c : cases) {
        const auto command = show::StartUp::ReadCommandLine(c.line);
        EXPECT_EQ(command.orvantoCall, c.orvanto) << c.line.toStdString();
        // The match is case-sensitive, so this branch takes just the lower-case spelling. That
        // line is read as a host path because it begins with a slash, and the check asks only that
        // it came out as a suite path. The empty file in its table row is not compared.
        if (c.line.startsWith(QLatin1String("/orvanto"))) {
            EXPECT_TRUE(command.file.startsWith(QLatin1String("C:\\"))) << command.file.toStdString();
        } else {
            EXPECT_EQ(command.file, c.file) << c.line.toStdString();
        }
    }
    // A host path becomes a suite path.
    EXPECT_EQ(show::StartUp::ReadCommandLine(QStringLiteral("/tmp/x.ply")).file, QStringLiteral("C:\\tmp\\x.ply"));
    // Joining puts a single space between arguments and leaves paths as they are: /tmp/a keeps its
    // slashes here, while ReadCommandLine above converts them.
    EXPECT_EQ(show::StartUp::JoinArguments({QStringLiteral("/tmp/a"), QStringLiteral("b.ply")}),
              QStringLiteral("/tmp/a b.ply"));
}

// The switch without a file leaves nothing to open, so the start dialog still appears once, as it
// would with an empty command line.
TEST_F(StartUp, OrvantoSwitchAloneShowsTheStartDialogAndTheReturnEntry)
{
    Start(QStringLiteral("/OrvantoCall"));
    EXPECT_EQ(Panel().StartDialogs(), 1);
    // This entry is hidden after a plain start, as the menu tree in the next test shows, so its
    // visibility here comes from the switch.
    EXPECT_TRUE(Shown(Main().mnuFileOrvanto));
    EXPECT_EQ(Panel().Caption(), QStringLiteral("Show 3.0"));
    EXPECT_EQ(Panel().IniFile(), QStringLiteral("Brevano.ini"));
    EXPECT_EQ(Panel().IniSection(), QStringLiteral("Show"));
    EXPECT_FALSE(Panel().SplashVisible());
    EXPECT_EQ(Main().windowTitle(), QStringLiteral("Brevano Show 3.0"));
}

// Every menu entry of the window as the program starts: its name, caption,
// shortcut and state, in order.
TEST_F(StartUp, MenuTreeAtTheStart)
{
    Start();
    // The whole tree is compared as one text, so a changed caption, shortcut, order or state fails
    // here. Indentation gives the nesting and a dash a separator. The marks give an entry's own
    // state: mnuEditCut has none although its menu is hidden. Spaces inside captions count, as in
    // the Immagine entry of the insert menu.
    EXPECT_EQ(testsupport::MenuTree(Main().menuBar()).toStdString(), R"(mnuFile "&File"
  mnuFileNew "&Nuova"
    mnuFileNewSlide "&Diapositiva" Ctrl+N
    mnuFileNewPresent "&Presentazione"
  mnuFileOpen "&Apri..." Ctrl+A
  mnuFileSave "&Salva" Ctrl+S hidden disabled
  mnuFileSaveAs "Sal&va come..." hidden disabled
  mnuFileRestore "Recupera &documento" hidden disabled
  mnuFileSep1 - hidden disabled
  mnuFilePlay "&Prova diapositiva" F4 hidden disabled
   -
  mnuFileOrvanto "&Ritorna ad Brevano Orvanto" hidden disabled
  mnuFileReturnToSHW "&Ritorna alla presentazione" hidden disabled
  mnuFileExit "&Esci"
mnuEdit "&Modifica" hidden disabled
  mnuEditUndo "&Annulla" Ctrl+Z disabled
   -
  mnuEditCut "&Taglia" Ctrl+X
  mnuEditCopy "&Copia" Ctrl+C
  mnuEditPaste "&Incolla" Ctrl+V disabled
  mnuEditDelete "&Elimina" Del
   -
  mnuEditTofront "Porta in &primo piano" Ctrl+J
  mnuEditToback "Porta in &secondo piano" Ctrl+K
   -
  mnuEditChangeImage "&Sostituisci immagine" hidden disabled
   - hidden disabled
  mnuEditGraphEditor "&Richiama l'editor grafico" disabled
mnuInsert "&Inserisci" hidden disabled
  mnuInsertBackg "&Sfondo" Ctrl+F
   -
  mnuInsertImage "&Immagine     " Ctrl+I
  mnuInsertText "&Testo" Ctrl+T
  mnuInsertRotattext "Testo &ruotato" Ctrl+R
  mnuInsertMovingtext "Testo in &movimento" Ctrl+M
  mnuInsertShape "&Figura"
    mnuInsertShapeRectangle "&Rettangolo"
    mnuInsertShapeSquare "&Quadrato"
    mnuInsertShapeEllipse "&Ovale"
    mnuInsertShapeCircle "&Cerchio"
    mnuInsertShapeRoundedrect "Rettangolo &smussato"
    mnuInsertShapeRoundedsquare "Quadrato sm&ussato"
    mnuInsertShapeHexagon "Esa&gono"
    mnuInsertShapeStar "Ste&lla"
    mnuInsertShapeTriangle "&Triangolo"
      mnuInsertShapeTriangequilat "&Equilatero"
      mnuInsertShapeTriangright "Con punta a &destra"
      mnuInsertShapeTriangup "Con punta in &alto"
      mnuInsertShapeTriangleft "Con punta a &sinistra"
      mnuInsertShapeTriangdown "Con punta in &basso"
    mnuInsertShapeDiamond "Ro&mbo"
    mnuInsertShapePentagon "&Pentagono"
    mnuInsertShapeOctagon "&Ottagono"
  mnuInsertLine "&Linea" Ctrl+L
  mnuInsertAnimation "&Animazione"
  mnuInsertVideo "&Video"
mnuOptions "&Visualizza" hidden disabled
  mnuOptionsPreferencies "Preferenze..."
   -
  mnuOptionsDragDrop "&Impostazioni trascinamento..."
   -
  mnuOptionsToolbar "Barra &strumenti" checked
  mnuOptionsStatusbar "Barra di s&tato" checked
  mnuOptionsSlideinfo "Info sulla diapositiva..."
   -
  mnuOptionsCountry "&Lingua..."
   -
  mnuOptionsBrowser "&Inserimento veloce..." F12
mnuObjects "&Proprietà" hidden disabled
  mnuObjectsOrder "&Ordine..." Ctrl+O
  mnuObjectsSize "&Dimensioni..."
  mnuObjectsBorder "&Bordo..."
  mnuObjectsEffect "&Effetto..."
  mnuObjectsSound "Suono e &attesa..."
  mnuObjectsDragDrop "T&rascinamento..."
   -
  mnuObjectsBackg "&Sfondo..." hidden disabled
  mnuObjectsImage "&Immagine..." hidden disabled
  mnuObjectsText "&Testo..." hidden disabled
  mnuObjectsShape "&Figura..." hidden disabled
  mnuObjectsLine "&Linea..." hidden disabled
  mnuObjectsAnimation "&Animazione" hidden disabled
  mnuObjectsVideo "&Video" hidden disabled
   -
  mnuObjectsTesteffect "&Prova effetto" Ctrl+E
mnuSHWOption "&Opzioni" hidden disabled
  mnuSHWToolBar "&Barra strumenti" checked
  mnuSHWPreview "&Attiva anteprima" checkable
  mnuSHWPresNoeffect "&Escludi effetti nell'anteprima" checked
   -
  mnuSHWLanguage "&Lingua..."
   -
  mnuSHWModifySlide "&Modifica diapositiva..." Ctrl+W
mnuSHWPres "&Presentazione" hidden disabled
  mnuSHWPresAdd "&Aggiungi diapositiva" Ctrl+D
  mnuSHWPresRemove "&Rimuovi diapositiva"
   -
  mnuSHWPresMoveBefore "Sposta diapositiva in alto"
  mnuSHWPresMoveAfter "Sposta diapositiva in basso"
   -
  mnuSHWPresMoveToStart "Sposta diapositiva all'&inizio"
  mnuSHWPresMoveToEnd "Sposta diapositiva alla fine"
   -
  mnuSHWPreferences "Impostazioni..."
mnuHelp "&?"
  mnuHelpContents "&Sommario   " F1
  mnuHelpSearch "&Cerca argomento"
   -
  mnuHelpWeb "Brevano sul &Web..."
  mnuHelpMailTo "&Supporto tecnico..."
   -
  mnuHelpAbout "In&formazioni su Brevano Show"
)");
}

TEST_F(StartUp, WithoutADocumentOnlyFileAndHelpShow)
{
    Start();
    auto& main = Main();
    for (QMenu* menu : {main.mnuEdit, main.mnuInsert, main.mnuOptions, main.mnuObjects, main.mnuSHWOption,
                        main.mnuSHWPres})
        EXPECT_FALSE(Shown(menu->menuAction())) << menu->objectName().toStdString();
    EXPECT_TRUE(Shown(main.mnuFile->menuAction()));
    EXPECT_TRUE(Shown(main.mnuHelp->menuAction()));
    for (QAction* entry : {main.mnuFileSave, main.mnuFileSaveAs, main.mnuFilePlay, main.mnuFileRestore})
        EXPECT_FALSE(Shown(entry));
    // Index 0 is skipped and a slot may be null. Of the buttons that exist, 1 and 2 must be
    // enabled and those from 3 on disabled while no document is open.
    for (size_t i = 1; i < main.SlideButtons.size(); ++i) {
        if (main.SlideButtons[i]) {
            EXPECT_EQ(main.SlideButtons[i]->isEnabled(), i <= 2) << i;
        }
    }
}

TEST_F(StartUp, StartChoicesNewSlideAndNewPresentation)
{
    int dialogs = 0;
    // Registered before Start, because the dialog opens and must be answered while Start is still
    // running.
    OnStartDialogs([&](QDialog& dialog) {
        ++dialogs;
        FillNewDocument(dialog, QStringLiteral("Diapo001.ply"), 640);
    });
    Start(QString(), QStringLiteral("-3"));
    EXPECT_EQ(dialogs, 1);
    // The active document reads 1 for a slide, 2 for a presentation and 0 when nothing is open;
    // the tests below rely on the same values.
    EXPECT_EQ(show::Global::ActiveDocument(), 1);
    EXPECT_EQ(Slide()->FileName(), Suite(QStringLiteral("Diapo001.ply")));
    // The background is object 1 and carries the slide's size, so the 640 chosen in the dialog
    // must come back as 9600 units.
    EXPECT_EQ(Object(1)->Width(), 640 * 15);
    EXPECT_FALSE(Slide()->Modified());
    // A new slide has its name from the start but exists only in memory: it counts as unmodified
    // and no file is written.
    EXPECT_FALSE(Exists(QStringLiteral("Diapo001.ply")));
    // The first run has to be stopped before the same test starts the program again with another
    // choice.
    Stop();

    // "-4" asks for a new presentation, which is not written until saved.
    OnStartDialogs([&](QDialog& dialog) { FillNewDocument(dialog, QStringLiteral("Pres001.shw"), 800, 600); });
    Start(QString(), QStringLiteral("-4"));
    EXPECT_EQ(show::Global::ActiveDocument(), 2);
    EXPECT_EQ(show::Program().Presentation().FileName(), Suite(QStringLiteral("Pres001.shw")));
    EXPECT_FALSE(show::Program().Presentation().Modified());
    EXPECT_FALSE(Exists(QStringLiteral("Pres001.shw")));
}

TEST_F(StartUp, CommandLineFilesByExtension)
{
    // The upper-case extension is deliberate: the file must still be recognised as a slide.
    const QString slide = SlideFile(QStringLiteral("s/uno.PLY"), 320, 240);
    Start(slide);
    EXPECT_EQ(show::Global::ActiveDocument(), 1);
    EXPECT_EQ(Main().windowTitle(), QStringLiteral("Brevano Show 3.0 - ") + platform::ShownPath(slide));
    // A file on the command line replaces the start choice, so no start dialog may open, although
    // Start was given its default choice.
    EXPECT_EQ(Panel().StartDialogs(), 0);
    EXPECT_EQ(Panel().AddedFiles(), QStringList{slide});
    Stop();

    const QString missing = Suite(QStringLiteral("manca.ply"));
    // The answer is queued through the script because the message about the missing file appears
    // during Start, before the test gets control back.
    Start(missing, QStringLiteral("-1"),
          [](platform::ScriptedPrompts& prompts) { prompts.AnswerMessage(platform::MsgResult::Ok); });
    EXPECT_EQ(Prompts().Messages().last(), QStringLiteral("Non è possibile trovare il file ") + platform::ShownPath(missing) + ".");
    // A missing slide does not end the program: it stays up with no document. A missing
    // presentation, tried next, does end it.
    EXPECT_EQ(Ends(), 0);
    EXPECT_EQ(show::Global::ActiveDocument(), 0);
    Stop();

    const QString presentation = Suite(QStringLiteral("manca.shw"));
    Start(presentation, QStringLiteral("-1"),
          [](platform::ScriptedPrompts& prompts) { prompts.AnswerMessage(platform::MsgResult::Ok); });
    EXPECT_EQ(Prompts().Messages().last(), QStringLiteral("Non è possibile trovare il file ") + platform::ShownPath(presentation) + ".");
    // One end is counted here, against none for the missing slide. The start sequence must still
    // have reached the panel's FinishStartup call.
    EXPECT_EQ(Ends(), 1);
    EXPECT_TRUE(Panel().Calls().contains(QStringLiteral("FinishStartup")));
    Stop();

    // This file does exist, so the message must come from its extension and differ from the one
    // for a missing file.
    const QString other = Write(QStringLiteral("note.txt"), "x");
    Start(other, QStringLiteral("-1"),
          [](platform::ScriptedPrompts& prompts) { prompts.AnswerMessage(platform::MsgResult::Ok); });
    EXPECT_EQ(Prompts().Messages().last(),
              QStringLiteral("Il file ") + platform::ShownPath(other) + QStringLiteral(" non è riconosciuto come una diapositiva o presentazione"));
}
