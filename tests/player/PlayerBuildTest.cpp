// The shared code run as the player: each place where the player behaves
// otherwise than the authoring program, under the player's own variant.
#include "../runtime/NavigationTestSupport.h"
#include "tests/support/StubModelDialogs.h"

#include "player/StartUp.h"

#include "common/UtilityDialogs.h"
#include "common/classAppEnvirom.h"
#include "common/classCountry.h"
#include "common/classMxApplication.h"
#include "model/ModelServices.h"
#include "model/classButtonLibrary.h"
#include "model/classFxBorder.h"
#include "model/classFxEffect.h"
#include "model/classGradient.h"
#include "model/classMxButton.h"
#include "model/classMxEffect.h"
#include "model/classMxNode.h"
#include "model/classMxNodeProperties.h"
#include "model/classMxObjBackg.h"
#include "model/classMxTextField.h"
#include "model/classMxWinMovie.h"
#include "model/classOvdDocument.h"
#include "model/classOvdProperties.h"
#include "model/classPlyDocument.h"
#include "model/classZoom.h"
#include "platform/core/IniFile.h"
#include "platform/ui/Events.h"
#include "runtime/MxSlide.h"
#include "runtime/MxSound.h"
#include "runtime/classLinker.h"
#include "runtime/classRouteArray.h"
#include "runtime/frmBuilder.h"
#include "runtime/frmPlayer.h"
#include "tests/support/ScopedModelProgram.h"

#include "controls/MxPanel.h"
#include "tests/support/EventWait.h"

#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <functional>

using namespace runtimetest;

namespace {

// Every dialog of the model: counts each one asked for and confirms it, so
// that a dialog the player should never open shows up in the count.
class CountingDialogs : public testsupport::StubDialogOpener,
                        public testsupport::StubButtonDialogOpener,
                        public testsupport::StubDocumentDialogOpener,
                        public testsupport::StubButtonLibraryDialogOpener
{
public:
    // The forms asked for, in order. Nothing empties the list between rows.
    QStringList asked;

private:
    // One override serves the bases that call it. Returning true confirms the dialog, so the
    // caller goes on as if the user had accepted.
    bool Unexpected(const char* form) override
    {
        asked << QString::fromLatin1(form);
        return true;
    }
};

// The player's program: the player's variant and identity (version 2), the
// runtime's own navigator and link executor over recording fakes, and an
// opener behind every family of the model's dialogs.
class PlayerBuildTest : public NavigationTest
{
protected:
    // The variant goes to the base constructor, so the fixture is set up as the player from the
    // start. The body then relies on the program and its services being in place.
    PlayerBuildTest()
        : NavigationTest(player::StartUp::ProgramVariant())
    {
        common::App().Get<common::classMxApplication>()->setVersion(2);
        model::ModelServices& services = testsupport::InstalledServices();
        // dialogs has a default initialiser and so exists before this body runs. The four slots
        // share one object, and one list therefore counts the dialogs of the four families.
        services.dialogs = dialogs;
        services.buttonDialogs = dialogs;
        services.documentDialogs = dialogs;
        services.buttonLibraryDialog = dialogs;
    }

    // Compares the whole recorded text, arguments included: a call recorded with arguments is
    // found just when they are given too.
    bool Called(const QString& call) const { return editor->calls.contains(call); }

    std::shared_ptr<CountingDialogs> dialogs = std::make_shared<CountingDialogs>();
};

// One case of the table. A failed ASSERT inside check leaves that function alone, and the loop
// goes on to the next row.
struct Row
{
    const char* name;
    std::function<void()> check;
};

} // namespace

// The rows run in order in one fixture. The loop resets recorded calls, the modified flag and play
// mode; other state, such as the settings or the document's file ID, carries over to later rows.
TEST_F(PlayerBuildTest, EachSharedOperationTakesThePlayerBranch)
{
    using runtime::classLinker;
    // Building the table runs nothing. The checks are stored here and called by the loop at the
    // end.
    const std::vector<Row> rows = {
        {"the quit link asks, then shows the end screen",
         [this] {
             SetPlayMode(true);
             // The answer is lined up before the link runs, because the question is asked inside
             // Run.
             Prompts().AnswerMessage(platform::MsgResult::Yes);
             Run({Link(classLinker::ActQuitProgram, QStringLiteral("3|1|"))});
             // The text is matched in full, both blanks included; the 3 is the first token of the
             // link.
             EXPECT_TRUE(player->calls.contains(QStringLiteral("ShowEndScreen  3"))) << player->calls.join(u';').toStdString();
         }},
        {"the sounds link toggles the flags of tokens 1 and 3, twice back",
         [this] {
             SetPlayMode(true);
             // A local engine lent to the player fake by address, so the row must take it back
             // before it ends.
             runtime::MxSound sound;
             player->engine = &sound;
             // Tokens 1 and 3 are set and token 2 is 0. From all three flags on, the first run
             // gives off, on, off and the second gives on, on, on. The middle flag thus shows that
             // a 0 leaves its sound alone.
             const auto link = Link(classLinker::ActSwitchSound, QStringLiteral("1|0|1"));
             Run({link});
             EXPECT_FALSE(sound.NodeSoundActive());
             EXPECT_TRUE(sound.SlideSoundActive());
             EXPECT_FALSE(sound.SoundTrackActive());
             Run({link});
             EXPECT_TRUE(sound.NodeSoundActive());
             EXPECT_TRUE(sound.SlideSoundActive());
             EXPECT_TRUE(sound.SoundTrackActive());
             // Takes the pointer back before sound is destroyed. The checks above are EXPECTs, so
             // a failed one does not skip this line.
             player->engine = nullptr;
         }},
        {"opening another document asks nothing of a modified one",
         [this] {
             SetPlayMode(true);
             // Gives the save question a cause; with an unmodified document its absence would
             // prove nothing.
             document->setModified(true);
             Run({Link(classLinker::ActOpenOvd, QStringLiteral("altro.ovd|3"))});
             EXPECT_FALSE(Called(QStringLiteral("AskSaveChanges")));
             EXPECT_FALSE(Called(QStringLiteral("SaveTextWindows")));
             // The 3 in the recorded call is the second token of the link, and the bare file name
             // has become a full suite path.
             EXPECT_TRUE(Called(QStringLiteral("OpenDocument ") + Suite(QStringLiteral("altro.ovd")) + QStringLiteral(" 3 1")))
                 << editor->calls.join(u';').toStdString();
         }},
        {"playing a path asks nothing of a modified document",
         [this] {
             SetPlayMode(true);
             document->setModified(true);
             // The row checks just what is not asked; it makes no claim about how the path itself
             // is played.
             Run({Link(classLinker::ActPlayPath, QStringLiteral("giro.nav"))});
             EXPECT_FALSE(Called(QStringLiteral("AskSaveChanges")));
             EXPECT_FALSE(Called(QStringLiteral("SaveTextWindows")));
         }},
        {"the stage reports no progress while it shows a slide",
         [] {
             auto slide = std::make_shared<model::classPlyDocument>();
             auto background = std::make_shared<model::classMxObjBackg>();
             // 100 pixels at 15 twips each, that is 1500.
             background->setWidth(100 * 15);
             background->setHeight(100 * 15);
             background->setAutosize(4);
             slide->AddObj(background);
             // A second object without settings of its own, so that the slide holds more than one
             // thing to show.
             slide->AddObj(std::make_shared<model::classMxObjBackg>());
             runtime::MxSlide* stage = runtime::Builder().mxwBackg;
             int reports = 0;
             // The stage comes from Builder and outlives this row, while the handler refers to the
             // local counter. The connection therefore has to be cut before the row returns.
             const auto connection = QObject::connect(stage, &runtime::MxSlide::Status, [&] { ++reports; });
             stage->Show(slide, false, false, 1);
             QObject::disconnect(connection);
             EXPECT_EQ(reports, 0);
         }},
        {"a document loads without progress events",
         [this] {
             // Writes the file that the second object then reads; loading goes through the disk
             // and shares nothing with the fixture's document.
             document->Save();
             auto loaded = std::make_shared<model::classOvdDocument>();
             loaded->setFileName(document->FileName());
             int reports = 0;
             loaded->setStatusHandler([&](qint16) { ++reports; });
             ASSERT_TRUE(loaded->Load());
             EXPECT_EQ(reports, 0);
             // The equal node count proves that the load did its work, so that zero reports do not
             // merely stand for an empty load.
             EXPECT_EQ(loaded->Nodes().size(), document->Nodes().size());
         }},
        {"a player-only document opens",
         [this] {
             // The ID is saved with the document and reaches the second object through the file.
             // The fixture's document keeps it for the rows that follow.
             document->setFileID(model::classOvdDocument::msID_ReadOnly());
             document->Save();
             auto other = std::make_shared<model::classOvdDocument>();
             EXPECT_TRUE(other->CheckPassword(document->FileName()));
             other->setFileName(document->FileName());
             EXPECT_TRUE(other->Load());
         }},
        {"the player window shows no navigator bar whatever the settings say",
         [this] {
             // Asks for the bar in the settings file. The ASSERT below makes sure the setting
             // really reads as on, so a missing bar can come from the player alone.
             platform::WriteProfileString(QStringLiteral("Orvanto"), QStringLiteral("ShowNavigatorBar"),
                                          QStringLiteral("Yes"), QStringLiteral("brevano.ini"));
             auto settings = std::make_shared<common::classAppEnvirom>();
             settings->setIniFile(QStringLiteral("brevano.ini"));
             settings->setIniSection(QStringLiteral("Orvanto"));
             ASSERT_TRUE(settings->ShowNavigatorBar());
             // Put in place before the window is made, since the window must be built with the bar
             // switched on in the settings.
             common::App().Set(settings);
             runtime::frmPlayer window;
             window.show();
             // It makes none, nor its pictures.
             EXPECT_EQ(window.mxpNavigator, nullptr);
             EXPECT_EQ(window.tlbNavigator, nullptr);
             EXPECT_TRUE(window.findChildren<QToolBar*>().isEmpty());
         }},
        {"Esc on the player window asks, and Yes ends the program",
         [this] {
             SetPlayMode(true);
             runtime::frmPlayer window;
             window.show();
             // No comes first: it shows that the answer is heeded and that Esc by itself does not
             // end the program. The same window then gets Yes.
             Prompts().AnswerMessage(platform::MsgResult::No);
             QTest::keyClick(&window, Qt::Key_Escape);
             EXPECT_FALSE(Called(QStringLiteral("QuitApplication")));
             Prompts().AnswerMessage(platform::MsgResult::Yes);
             QTest::keyClick(&window, Qt::Key_Escape);
             EXPECT_TRUE(Called(QStringLiteral("QuitApplication")));
             // Tells ending the program apart from going back to editing.
             EXPECT_FALSE(Called(QStringLiteral("EnterEditMode")));
         }},
        {"Esc on the stage asks, and Yes ends the program",
         [this] {
             SetPlayMode(true);
             // A form shared by the whole program, not a local one, hence the hide at the end of
             // the row: it would otherwise stay open for the next rows.
             runtime::frmBuilder& stage = runtime::Builder();
             stage.show();
             Prompts().AnswerMessage(platform::MsgResult::Yes);
             QTest::keyClick(&stage, Qt::Key_Escape);
             EXPECT_TRUE(Called(QStringLiteral("QuitApplication")));
             EXPECT_FALSE(Called(QStringLiteral("EnterEditMode")));
             stage.hide();
         }},
        {"the end of the end screen's countdown ends the program",
         [this] {
             SetPlayMode(true);
             runtime::frmPlayer window;
             // An interval of 0 fires at the next turn of the event loop, so the end of the
             // countdown is reached without waiting for a real one.
             window.tmrQuit->start(0);
             // Runs events until the call is recorded. The time limit matters just when it never
             // comes.
             EXPECT_TRUE(QTest::qWaitFor([&] { return Called(QStringLiteral("QuitApplication")); },
                                         testsupport::kEventWaitMilliseconds));
             EXPECT_FALSE(Called(QStringLiteral("EnterEditMode")));
         }},
        {"recording a path ends without the path dialog",
         [this] {
             // The authoring program would say that no node was recorded.
             runtime::classRouteArray route;
             route.setBasePath(document->Path());
             route.StartRecording();
             // Recording is stopped before any node was visited, so the route that comes back has
             // to be empty.
             EXPECT_TRUE(route.StopAndSave().Empty());
             EXPECT_FALSE(editor->calls.contains(QStringLiteral("AskSaveRoute")));
         }},
        {"the editing dialogs are empty operations",
         [this] {
             auto node = Node(1);
             runtime::classLinker& linker = Linker();
             // Gives the linker an empty collection of its own, so the call does not depend on
             // links left by an earlier row.
             linker.setLinks(std::make_shared<model::MxLinkCollection>());
             linker.ShowDialog(false);
             auto button = std::make_shared<model::classMxButton>();
             button->Initialize();
             button->ShowDialog();
             // A confirmed dialog could leave the button modified; here it must stay as Initialize
             // left it.
             EXPECT_FALSE(button->Modified());
             auto field = std::make_shared<model::classMxTextField>();
             field->ShowDialog();
             auto library = std::make_shared<model::classButtonLibrary>();
             library->ShowDialog(false);
             EXPECT_FALSE(library->Modified());
             auto effect = std::make_shared<model::classFxEffect>();
             effect->ShowDialog(true);
             auto border = std::make_shared<model::classFxBorder>();
             border->ShowDialog();
             auto gradient = std::make_shared<model::classGradient>();
             gradient->ShowDialog();
             auto entrance = std::make_shared<model::classMxEffect>();
             entrance->ShowDialog();
             auto zoom = std::make_shared<model::classZoom>();
             zoom->ShowDialog();
             auto movie = std::make_shared<model::classMxWinMovie>();
             movie->ShowDialog();
             node->Prop()->ShowDialog();
             document->Prop()->ShowDialog();
             common::classAppEnvirom settings;
             settings.ShowDialog();
             common::classCountry country;
             // This call and AskDocumentName return a result, and with no dialog both must report
             // false.
             EXPECT_FALSE(country.ShowDialog(true));
             QString name = Suite(QStringLiteral("nuovo.ovd"));
             int width = 0;
             int height = 0;
             EXPECT_FALSE(common::Utility::AskDocumentName(QString(), name, width, height));
             // The list is never emptied, so this check also covers dialogs asked for by the rows
             // before.
             EXPECT_EQ(dialogs->asked, QStringList());
             EXPECT_FALSE(document->Modified());
         }},
    };
    for (const Row& row : rows) {
        // Adds the row's name to the message of a failed check, which would otherwise show just a
        // line inside a lambda.
        SCOPED_TRACE(row.name);
        // Calls left from the row before would mislead both kinds of check: an old QuitApplication
        // would satisfy one row and fail the next.
        editor->calls.clear();
        player->calls.clear();
        document->setModified(false);
        // Play mode is off at the start of each row, so a row that needs it turns it on itself.
        SetPlayMode(false);
        row.check();
    }
}
