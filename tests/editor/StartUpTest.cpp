/*
 * Runs the editor's start with different command lines, start-dialog answers and files on disk,
 * and checks what the user is left with. Without a command line the scripted panel's answer
 * decides: here -1 chooses nothing, -2 brings the file dialog, -3 the new-document dialog, and a
 * path is opened. A command line leads to its document with no start dialog. Where no document
 * results, the reduced menu is expected; otherwise file name, caption or recent-file calls are
 * compared. Hooks and answers meant for the start are set before Start, which consumes them while
 * it runs.
 */
#include "platform/core/UserPaths.h"
#include "tests/editor/OrvantoTestSupport.h"

#include "editor/dialogs/InstallDialogs.h"
#include "editor/dialogs/frmGradient.h"
#include "editor/dialogs/frmSize.h"
#include "editor/shell/EditorDialogOpener.h"
#include "editor/shell/StartUpEditor.h"
#include "editor/shell/classButtonSupply.h"
#include "editor/shell/classSize.h"
#include "editor/shell/frmMain.h"

#include "runtime/PlayerWindowService.h"
#include "runtime/RuntimeServices.h"
#include "runtime/frmBuilder.h"

#include "common/Utility.h"
#include "common/frmFileDialog.h"
#include "common/frmNewDocument.h"
#include "model/classGradient.h"
#include "model/classMxButton.h"
#include "model/classOvdDocument.h"
#include "platform/core/HostPaths.h"
#include "platform/ui/ScreenPointer.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <optional>

namespace orvantotest {
namespace {

using StartUp = OrvantoTest;

// A closed QMenu counts as hidden, so its menuAction is asked instead: that tells whether the
// entry shows in the menu bar.
bool Visible(QMenu* menu)
{
    return menu->menuAction()->isVisible();
}

// What the editor offers without a document: New, Exit and Help stay, while Save and the editing
// menus go. Shared by the cases that end with nothing open.
void ExpectReducedMenu(editor::frmMain& main)
{
    EXPECT_FALSE(Visible(main.mnuEdit));
    EXPECT_FALSE(Visible(main.mnuInsert));
    EXPECT_FALSE(Visible(main.mnuView));
    EXPECT_FALSE(Visible(main.mnuOpt));
    EXPECT_FALSE(main.mnuFileSave->isVisible());
    EXPECT_TRUE(main.mnuFileNew->isVisible());
    EXPECT_TRUE(main.mnuFileExit->isVisible());
    EXPECT_TRUE(Visible(main.mnuHelp));
}

TEST_F(StartUp, NothingChosenLeavesTheReducedMenuAndTheDesignCaption)
{
    // The fixture directs the error log to this file, so the old line lets the test see that a
    // start does not carry over an earlier session's text.
    Write(QStringLiteral("MxError.log"), "riga di una sessione precedente\n");
    Start();
    EXPECT_EQ(panel->Calls(), (QStringList{"SplashCaption(5.0 Orvanto)", "SetIniFile(brevano.ini)",
                                           "SetIniSection(Orvanto)", "ShowSplash", "HideSplash", "ShowStartDialog",
                                           "StartChoice"}));
    EXPECT_FALSE(panel->SplashVisible());
    ExpectReducedMenu(Main());
    EXPECT_EQ(Main().windowTitle(), QStringLiteral("Brevano Orvanto 5.0"));
    EXPECT_TRUE(Main().isVisible());
    EXPECT_FALSE(Read(QStringLiteral("MxError.log")).contains("precedente"));
    EXPECT_TRUE(Document() == nullptr || Document()->FileName().isEmpty());
}

TEST_F(StartUp, ACommandLineOpensItsDocumentAfterTheSplashWithoutTheStartDialog)
{
    const QString path = WriteDocument(QStringLiteral("Corsi/Corso.ovd"), 3);
    // The command line takes the host path, while the document and the recent files are compared
    // in the suite form that WriteDocument returned.
    Start(Host(QStringLiteral("Corsi/Corso.ovd")));
    EXPECT_EQ(panel->StartDialogs(), 0);
    const QStringList calls = panel->Calls();
    ASSERT_TRUE(calls.contains(QStringLiteral("AddRecentFile(") + path + QLatin1Char(')')));
    EXPECT_LT(calls.indexOf(QStringLiteral("HideSplash")),
              calls.indexOf(QStringLiteral("AddRecentFile(") + path + QLatin1Char(')')));
    EXPECT_EQ(Document()->FileName(), path);
    EXPECT_EQ(Main().windowTitle(), QStringLiteral("Brevano Orvanto 5.0 - ") + platform::ShownPath(path));
    EXPECT_TRUE(Main().mnuEdit->menuAction()->isVisible());
    EXPECT_TRUE(Main().mnuFileSave->isVisible());
    // compare returns 0 for equal paths. Opening moves the current folder from the fixture's
    // folder to the document's, here Corsi.
    EXPECT_EQ(platform::CurrentFolder().compare(common::Utility::GetPath(path), Qt::CaseInsensitive), 0);
    // The stage form, made while the fonts are read, shows in the main window's client area.
    runtime::frmBuilder* stage = runtime::LoadedBuilder();
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(stage->parentWidget(), Main().findChild<QWidget*>(QStringLiteral("mdiClient")));
    EXPECT_TRUE(stage->isVisible());
    // Editing needs no player window: it is loaded for play mode only.
    const auto* player = dynamic_cast<const runtime::PlayerWindowService*>(runtime::Services().playerWindow.get());
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->Loaded(), nullptr);
}

// The pointer as the main window comes up.
class PointerAtMainWindow : public QObject
{
public:
    // Stays empty until a main window shows. An empty optional equals no pointer value, so a start
    // without a window fails the comparison.
    std::optional<platform::MousePointer> pointer;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The filter sits on the application and sees the events of other objects too, which the
        // cast sorts out. The first Show wins; later ones leave the stored pointer alone.
        if (event->type() == QEvent::Show && qobject_cast<editor::frmMain*>(watched) && !pointer)
            pointer = platform::ScreenPointer();
        return false;
    }
};

// The pointer theme's animated hourglass is dear to make: a quick start
// opens its document without it, one that lasts shows it over its windows;
// either leaves the normal pointer.
TEST_F(StartUp, TheHourglassComesOnlyWhenTheStartKeepsTheUserWaiting)
{
    WriteDocument(QStringLiteral("Corso.ovd"), 2);
    struct Case
    {
        const char* name;
        int after;
        platform::MousePointer pointer;
    };
    // The two limits lie at the extremes: 60 * 60 * 1000 is not reached by a start and 0 is passed
    // at once, so the outcome does not hang on the machine's speed.
    for (const Case& c : {Case{"a start quicker than the wait", 60 * 60 * 1000, platform::MousePointer::Default},
                          Case{"a start that lasts", 0, platform::MousePointer::Hourglass}}) {
        editor::StartUp::SetHourglassAfterForTests(c.after);
        PointerAtMainWindow watch;
        qApp->installEventFilter(&watch);
        Start(Host(QStringLiteral("Corso.ovd")));
        qApp->removeEventFilter(&watch);
        // The limit is not part of the program that Start rebuilds, so -1 replaces the case's
        // value before anything else starts.
        editor::StartUp::SetHourglassAfterForTests(-1);

        EXPECT_EQ(Document()->Nodes().size(), 2u) << c.name;
        EXPECT_EQ(watch.pointer, c.pointer) << c.name;
        EXPECT_EQ(platform::ScreenPointer(), platform::MousePointer::Default) << c.name;
    }
}

// The favourite buttons are read while the fonts are, before the main window stands.
TEST_F(StartUp, TheFavouriteButtonsOfTheLastSessionAreThereAtStart)
{
    // The first start provides the program in which the supply below is filled and saved; the
    // second has to read that file again.
    Start();
    {
        editor::classButtonSupply written;
        model::classMxButton button;
        button.setCaption(QStringLiteral("Avanti"));
        written.AddButton(button);
        written.SaveToFile(editor::classButtonSupply::FavouritesFile());
    }
    Start();
    const auto favourites = common::App().Get<editor::classButtonSupply>();
    ASSERT_NE(favourites, nullptr);
    EXPECT_EQ(favourites->BtnCount(), 1);
    EXPECT_TRUE(Main().isVisible());
}

TEST_F(StartUp, APathAnswerIsReadASecondTimeAndOpened)
{
    const QString path = WriteDocument(QStringLiteral("Recente.ovd"), 1);
    Start(QString(), path);
    // A path as the answer costs two reads, against the single StartChoice recorded for an answer
    // of -1.
    EXPECT_EQ(panel->StartChoiceReads(), 2);
    EXPECT_EQ(Document()->FileName(), path);
}

TEST_F(StartUp, NewFromTheStartDialogCreatesTheDocumentWithItsFirstNode)
{
    const QString name = Suite(QStringLiteral("Nuovo.ovd"));
    OnDialog([&](QDialog& dialog) {
        // The cast to a reference throws when another dialog turns up, so the wrong form cannot
        // pass unnoticed.
        auto& form = dynamic_cast<common::frmNewDocument&>(dialog);
        form.txtFileName->setText(name);
        form.cmdOk->click();
    });
    Start(QString(), QStringLiteral("-3"));
    ASSERT_TRUE(Document());
    EXPECT_EQ(Document()->FileName(), name);
    EXPECT_EQ(Document()->Nodes().size(), 1u);
    EXPECT_FALSE(Document()->Modified());
    EXPECT_FALSE(platform::IsFile(name)) << "New writes nothing before the first Save";
    EXPECT_TRUE(Main().mnuFileSave->isVisible());
    EXPECT_EQ(panel->AddedFiles(), QStringList{name});
    // The trace of the steps, one silent line each.
    const QByteArray log = Read(QStringLiteral("MxError.log"));
    for (const char* label : {"Inserimento nome: ", "Creazione cartella: ", "Inizializzazione goNavigator: ",
                              "Inizializzazione generale: ", "Inizializzazione goOvd: ", "Eliminazione file: ",
                              "Aggiornamento ambiente lavoro: ", "Aggiunta primo nodo: ", "Salto al nodo 1: "})
        EXPECT_TRUE(log.contains(label)) << label;
}

TEST_F(StartUp, OpenAnotherCancelledLeavesNoDocumentAndNoMessage)
{
    OnDialog([](QDialog& dialog) {
        EXPECT_NE(dynamic_cast<common::frmFileDialog*>(&dialog), nullptr);
        dialog.reject();
    });
    Start(QString(), QStringLiteral("-2"));
    ExpectReducedMenu(Main());
    EXPECT_TRUE(Prompts().Messages().isEmpty());
}

// Bad documents from the command line: the program stays, without a
// document, on the reduced menu, after the message that says why.
TEST_F(StartUp, ADamagedDocumentLeavesTheReducedMenuAndTheMessage)
{
    const QString path = WriteDocument(QStringLiteral("Rotto.ovd"), 2);
    QByteArray bytes = Read(QStringLiteral("Rotto.ovd"));
    // Half of the bytes leave the file present yet incomplete, so the start fails while reading it
    // and not while looking for it.
    Write(QStringLiteral("Rotto.ovd"), bytes.left(bytes.size() / 2));
    beforeStart = [](platform::ScriptedPrompts& prompts) {
        prompts.AnswerMessage(platform::MsgResult::Ok).AnswerMessage(platform::MsgResult::Ok);
    };
    Start(Host(QStringLiteral("Rotto.ovd")));
    EXPECT_TRUE(Prompts().Messages().contains(QStringLiteral("Errore nella lettura del file ") + platform::ShownPath(path)))
        << Prompts().Messages().join(" / ").toStdString();
    ExpectReducedMenu(Main());
    EXPECT_TRUE(Document() == nullptr || Document()->FileName().isEmpty());
    EXPECT_TRUE(panel->AddedFiles().isEmpty());
}

TEST_F(StartUp, AMissingOrQuotedDocumentLeavesTheReducedMenu)
{
    for (const QString& line : {Host(QStringLiteral("manca.ovd")), QStringLiteral("\"") + Host("manca.ovd") + "\""}) {
        SCOPED_TRACE(line.toStdString());
        beforeStart = [](platform::ScriptedPrompts& prompts) { prompts.AnswerMessage(platform::MsgResult::Ok); };
        Start(line);
        // One message in each round: the prompts belong to the program that Start builds anew, so
        // the first round's message is not counted in the second.
        EXPECT_EQ(Prompts().Messages().size(), 1);
        ExpectReducedMenu(Main());
        EXPECT_TRUE(panel->AddedFiles().isEmpty());
    }
}

TEST_F(StartUp, TheDialogInstallerGivesTheModelsAndTheEditorsDialogs)
{
    editor::StartUp::setDialogInstaller(editor::AuthoringDialogs());
    // The installer is set before Start and would outlast the fixture; this destructor clears it
    // even when an ASSERT leaves the test early.
    struct Reset
    {
        ~Reset() { editor::StartUp::setDialogInstaller({}); }
    } reset;
    Start();
    ASSERT_NE(editor::EditorDialogs(), nullptr);

    // Hooks can be queued after Start as well, since the modal handler looks into the queue when a
    // dialog opens.
    OnDialog([](QDialog& dialog) {
        EXPECT_NE(dynamic_cast<editor::frmSize*>(&dialog), nullptr);
        dialog.reject();
    });
    const auto size = common::App().Get<editor::classSize>();
    ASSERT_TRUE(size);
    size->ShowDialog();
    EXPECT_FALSE(size->Modified());

    OnDialog([](QDialog& dialog) {
        EXPECT_NE(dynamic_cast<editor::frmGradient*>(&dialog), nullptr);
        dialog.reject();
    });
    // A gradient made directly, not fetched from the program, must reach the editor's dialog too.
    model::classGradient gradient;
    gradient.ShowDialog();
    EXPECT_FALSE(gradient.Modified());
}

} // namespace
} // namespace orvantotest
