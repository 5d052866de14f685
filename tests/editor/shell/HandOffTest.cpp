// The authoring program's server for the partners' reload requests, and the
// hand-off of a slide or a text to the slide-show and text programs.
#include "tests/editor/shell/AuthoringNodeTest.h"
#include "tests/platform/ipc/LinkTestSupport.h"

#include "editor/shell/HandOff.h"
#include "editor/shell/frmMain.h"

#include "runtime/MxSlide.h"
#include "runtime/RuntimeServices.h"
#include "runtime/MxWinText.h"
#include "runtime/Visual.h"
#include "runtime/frmBuilder.h"

#include "common/EditorServices.h"
#include "common/classAppEnvirom.h"
#include "common/classMxApplication.h"
#include "controls/MxPanel.h"
#include "model/EditorSelection.h"
#include "model/classMxNode.h"
#include "model/classMxObjBackg.h"
#include "model/classMxWindow.h"
#include "model/classOvdDocument.h"
#include "model/classOvdProperties.h"
#include "model/classPlyDocument.h"
#include "platform/core/Clock.h"
#include "platform/core/Error.h"
#include "platform/core/HostPaths.h"
#include "platform/core/IniFile.h"
#include "platform/ipc/LinkAddress.h"
#include "platform/ipc/LinkClient.h"
#include "platform/ipc/LinkErrors.h"
#include "platform/ipc/LinkExecuteRequest.h"
#include "platform/ipc/LinkServer.h"
#include "platform/richtext/ATX32.h"
#include "platform/shell/RecordingOpener.h"
#include "platform/ui/Events.h"
#include "platform/ui/Form.h"
#include "platform/ui/ModalRunner.h"
#include "platform/core/UserPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>

namespace {

// Window kinds as NewOfKind takes them. Window() below also tests for kind 0, because a background
// joins the node with true as the second argument of AddWindow and the other kinds with false.
constexpr qint32 kBackground = 0;
constexpr qint32 kImage = 3;
constexpr qint32 kText = 7;
// Twips in a pixel at 96 dots per inch (1440 / 96 = 15), so the 320 by 240 pixel slide of
// WriteSlide is stored as 4800 by 3600.
constexpr int kTwips = 15;

// The authoring program on a document of one node, its server and partners
// under names of this test program's own, the test's folder "inst" as the
// installation folder.
class HandOffTest : public shelltest::AuthoringNodeTest
{
protected:
    // The process id goes into the title and both topics, so two runs of the tests on one machine
    // do not reach each other's servers. The title is also the first half of the topic that
    // Execute dials; both come from the member "application" and must stay equal.
    HandOffTest()
    {
        const qint64 pid = QCoreApplication::applicationPid();
        application = QStringLiteral("Brevano Orvanto %1").arg(pid);
        App().Get<common::classMxApplication>()->setTitle(application);
        // A topic is the application name and the topic name joined by a bar; FakePartner splits
        // it at the same bar to learn what to serve.
        textTopic = QStringLiteral("Brevano Text %1|BrevanoText").arg(pid);
        showTopic = QStringLiteral("Brevano Show %1|BrevanoShow").arg(pid);
        editor::HandOff::setLinkTopics(showTopic, textTopic);

        QDir(Host(QString())).mkpath(QStringLiteral("inst"));
        const auto settings = App().Get<common::classAppEnvirom>();
        // The path goes into the ini file in the Suite form, the one used for file names inside
        // documents. Host gives the form that QFile and QDir open.
        platform::WriteProfileString(QStringLiteral("Brevano"), QStringLiteral("InstallPath"),
                                     Suite(QStringLiteral("inst")), settings->IniFile());
        settings->setIniSection(settings->IniSection());

        node = Node(1);
    }
    // The topics are set through a static call and the path stands in an ini file, so both would
    // outlast this object and reach later tests if they were not reset here.
    ~HandOffTest() override
    {
        editor::HandOff::setLinkTopics(QString(), QString());
        const auto settings = App().Get<common::classAppEnvirom>();
        platform::WriteProfileString(QStringLiteral("Brevano"), QStringLiteral("InstallPath"), QString(),
                                     settings->IniFile());
    }

    // Gives the window its file name without creating the file. Tests that show the window must
    // write the file first; those that check only the hand-off of a name can leave it out.
    std::shared_ptr<model::classMxWindow> Window(qint32 kind, const QString& file)
    {
        auto window = model::classMxWindow::NewOfKind(kind);
        window->Initialize();
        node->AddWindow(window, kind == kBackground);
        window->setFileName(Suite(file));
        return window;
    }
    // One execute string to the authoring program's server; the link error
    // number of a refusal, 0 when taken.
    int Execute(const QString& command)
    {
        // The client is local, so each command opens a link of its own and drops it on return.
        // Both calls below stand inside the try, so the number may come from opening the link as
        // well as from the command; callers therefore compare it with Refused and do not settle
        // for "not 0".
        platform::ipc::LinkClient client;
        client.setLinkTopic(application + QStringLiteral("|BrevanoDoc"));
        try {
            // The topic must be in place by now, since setting the mode is what opens the
            // conversation.
            client.setLinkMode(platform::ipc::LinkClient::LinkManual);
            client.LinkExecute(command);
        } catch (const platform::Error& error) {
            return error.number();
        }
        return 0;
    }
    // Saves a slide that holds nothing but a background of one colour. The colour has red in its
    // lowest byte: 0x0000FF is red and 0xFF0000 blue, the reverse of the usual RGB notation. The
    // ASSERT leaves only this helper, so a test goes on after a failed save and stops at its own
    // checks.
    void WriteSlide(const QString& name, qint32 bgr)
    {
        model::classPlyDocument slide;
        auto background = std::make_shared<model::classMxObjBackg>();
        background->setWidth(320 * kTwips);
        background->setHeight(240 * kTwips);
        background->setAutosize(4);
        background->setBackColor(bgr);
        slide.AddObj(background);
        slide.setFileName(Suite(name));
        ASSERT_TRUE(slide.Save(false));
    }
    void WriteProgram(const QString& name, const QByteArray& script)
    {
        Write(QStringLiteral("inst/") + name, script);
        // setPermissions replaces the whole set, so reading and writing are listed again beside
        // the execute right that a script needs to be started.
        QFile::setPermissions(Host(QStringLiteral("inst/") + name),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

    // Title of the authoring program and, with "|BrevanoDoc" added, the address of its server.
    QString application;
    QString textTopic;
    QString showTopic;
    std::shared_ptr<model::classMxNode> node;
};

// Text that the window's viewer holds now, which may differ from its file. A window without a
// viewer, or with one of another class, yields a marker string, so a comparison fails readably
// where a null pointer would crash.
QString Shown(const std::shared_ptr<model::classMxWindow>& window)
{
    auto* viewer = dynamic_cast<runtime::MxWinText*>(window->Viewer());
    return viewer ? viewer->atxText()->toPlainText() : QStringLiteral("<no viewer>");
}

TEST_F(HandOffTest, ReloadTextShowsTheVisibleTextWindowsAgainButNeitherHiddenNorModifiedOnes)
{
    editor::frmMain& main = editor::MainForm();
    // Every command below needs this server, so the test ends here with the server's own error
    // text if it could not listen.
    ASSERT_TRUE(main.DdeServer().IsListening()) << main.DdeServer().ErrorString().toStdString();
    runtime::frmBuilder& stage = runtime::Builder();
    stage.show();
    Write(QStringLiteral("uno.txt"), "uno vecchio");
    Write(QStringLiteral("due.txt"), "due vecchio");
    Write(QStringLiteral("tre.txt"), "tre vecchio");
    const auto shown = Window(kText, QStringLiteral("uno.txt"));
    const auto hidden = Window(kText, QStringLiteral("due.txt"));
    const auto edited = Window(kText, QStringLiteral("tre.txt"));
    for (const auto& window : {shown, hidden, edited})
        runtime::Visual::ShowWin(window, true);
    ASSERT_EQ(Shown(shown), QStringLiteral("uno vecchio"));
    // Only the widget is hidden. The window keeps its viewer and the old text in it, so Shown can
    // still tell afterwards whether the file was read again.
    hidden->Viewer()->hide();
    auto* editedViewer = dynamic_cast<runtime::MxWinText*>(edited->Viewer());
    editedViewer->atxText()->moveCursor(QTextCursor::End);
    editedViewer->atxText()->insertPlainText(QStringLiteral(" e scritto"));
    // Without this the last window would be an ordinary visible one, and the check that its text
    // survives would test the wrong case.
    ASSERT_TRUE(editedViewer->Modified());
    // The files change only after the viewers have loaded them, so "nuovo" in a viewer can come
    // only from a reload.
    Write(QStringLiteral("uno.txt"), "uno nuovo");
    Write(QStringLiteral("due.txt"), "due nuovo");
    Write(QStringLiteral("tre.txt"), "tre nuovo");

    // A command it does not take changes nothing.
    for (const char* refused : {"OVDRELOADTEXT", "ovdreloadText", "ovdReload", "TextOpenFile C:\\a.txt"})
        EXPECT_EQ(Execute(QLatin1String(refused)), platform::ipc::LinkErrorNumber::Refused) << refused;
    // The refused strings differ from ovdReloadText in letter case, are cut short or carry another
    // command. This window is visible and unmodified, so it is the one that would have changed if
    // any of them had been taken.
    EXPECT_EQ(Shown(shown), QStringLiteral("uno vecchio"));

    // Blanks before the command and words after it do not stop it from being recognised.
    EXPECT_EQ(Execute(QStringLiteral("  ovdReloadText dal programma dei testi ")), 0);
    EXPECT_EQ(Shown(shown), QStringLiteral("uno nuovo"));
    EXPECT_EQ(Shown(hidden), QStringLiteral("due vecchio"));
    EXPECT_EQ(Shown(edited), QStringLiteral("tre vecchio e scritto"));
    // The window left out because of its unsaved text is named in the status panel. No question is
    // put to the author, which the next line checks.
    EXPECT_TRUE(main.pnlStatusMsg->Caption().contains(QStringLiteral("tre.txt")));
    EXPECT_TRUE(Prompts().Asked().empty());
}

// The same file is saved twice with a different colour, and the pixel in the middle of the stage
// tells which version is on show.
TEST_F(HandOffTest, ReloadPlyShowsTheChangedSlideOfTheBackground)
{
    editor::frmMain& main = editor::MainForm();
    runtime::frmBuilder& stage = runtime::Builder();
    stage.show();
    WriteSlide(QStringLiteral("sfondo.ply"), 0x0000FF); // red
    const auto background = Window(kBackground, QStringLiteral("sfondo.ply"));
    runtime::Visual::ShowWin(background, true);
    // Grabs the widget anew at every call. In a picture of 320 by 240 the point (160, 120) is the
    // centre, far from any border.
    const auto centre = [&] { return stage.mxwBackg->grab().toImage().pixelColor(160, 120); };
    ASSERT_EQ(centre(), QColor(255, 0, 0));

    WriteSlide(QStringLiteral("sfondo.ply"), 0xFF0000); // blue
    // A minimised window comes back first.
    main.showMinimized();
    // Nothing waits between this call and the checks, so the window must be restored and the slide
    // reloaded by the time the command has been answered.
    EXPECT_EQ(Execute(QStringLiteral("ovdReloadPly")), 0);
    EXPECT_FALSE(main.isMinimized());
    EXPECT_EQ(centre(), QColor(0, 0, 255));
    EXPECT_TRUE(Prompts().Asked().empty());
}

TEST_F(HandOffTest, WhileADialogIsOpenRequestsAreRefusedActivateRestoresTheWindowAndBadRequestsAreTold)
{
    editor::frmMain& main = editor::MainForm();
    // A taken command would give 0, so -1 marks a hook that did not run.
    int during = -1;
    // The hook runs while RunModal has the dialog open, so the command reaches the server from
    // inside the modal loop. It has to exist before RunModal is called.
    platform::ModalHook hook([&](QDialog&) { during = Execute(QStringLiteral("ovdReloadText")); });
    platform::Form dialog;
    platform::RunModal(&dialog);
    EXPECT_EQ(during, platform::ipc::LinkErrorNumber::Refused);
    EXPECT_EQ(Prompts().Beeps(), 1);

    // The partners bring the window forward before they send their request.
    main.showMinimized();
    // This link is opened by hand because Execute would also send a command. Here activation alone
    // has to restore the window.
    platform::ipc::LinkClient client;
    client.setLinkTopic(application + QStringLiteral("|BrevanoDoc"));
    client.setLinkMode(platform::ipc::LinkClient::LinkManual);
    client.LinkActivate();
    EXPECT_FALSE(main.isMinimized());

    // A peer that breaks the protocol is told in the program's own words.
    Prompts().AnswerMessage(platform::MsgResult::Ok);
    // Raw bytes go straight to the server's socket, past LinkClient, to deliver something that is
    // not a proper request. The answer to the message box is queued beforehand because the box
    // comes up as a result of this exchange.
    linktest::RawExchange(platform::ipc::SocketName(application, QStringLiteral("BrevanoDoc")), "XXXX");
    EXPECT_EQ(Prompts().Messages(), QStringList{QStringLiteral("Errore nel collegamento DDE (1).")});
}

// A partner program served in the test: it records what reaches it.
struct FakePartner
{
    // A topic such as "Brevano Text 41|BrevanoText" becomes application "Brevano Text 41" and
    // topic "BrevanoText". The handlers are in place before Listen, so the first probe is not
    // missed. They capture this, so the object must stay where it was built.
    explicit FakePartner(const QString& topic)
        : server(topic.section(QLatin1Char('|'), 0, 0), topic.section(QLatin1Char('|'), 1))
    {
        // Only the first opening starts the clock. Later links leave it running, so "waited"
        // counts from the first probe even for a second command.
        server.setLinkOpenHandler([this](bool&) {
            if (!probed.isValid())
                probed.start();
        });
        server.setLinkExecuteHandler([this](platform::ipc::LinkExecuteRequest& request) {
            // The command is recorded before it is accepted or refused, so a refused one appears
            // in the list too.
            commands << request.CmdStr();
            waited = probed.isValid() ? probed.elapsed() : -1;
            request.setCancel(!accept);
        });
        server.setLinkActivateHandler([this] {
            ++activations;
            return true;
        });
        // An EXPECT, because the ASSERT macros return from the function and cannot be used in a
        // constructor.
        EXPECT_TRUE(server.Listen()) << server.ErrorString().toStdString();
    }

    platform::ipc::LinkServer server;
    QStringList commands;
    QElapsedTimer probed;
    // Milliseconds from the first opening to the latest command; -1 until a command has come.
    qint64 waited = -1;
    int activations = 0;
    bool accept = true;
};

TEST_F(HandOffTest, ARunningTextProgramGetsOneOpenStringWithTheFullPathAboutASecondAfterTheProbe)
{
    // The program could be started as well, so the empty list of desktop calls below shows that a
    // running partner is preferred to a new start.
    WriteProgram(QStringLiteral("text"), "#!/bin/sh\nexit 0\n");
    const auto window = Window(kText, QStringLiteral("nota uno.atx"));
    // The text hand-off works on the selected window. The slide-show tests select nothing, as that
    // command finds the background in the node itself.
    model::Selection().SelectedWindow = window;
    FakePartner text(textTopic);
    // Records program starts in place of performing them while it is in scope.
    platform::shell::RecordingOpener desktop;

    editor::Global::CallTextEditor();
    // The path follows the command after one blank and without quotes, although the file name has
    // a blank of its own.
    EXPECT_EQ(text.commands, QStringList{QStringLiteral("TextOpenFile ") + Suite(QStringLiteral("nota uno.atx"))});
    // The clock starts inside the open handler, so a pause of a second may read slightly short;
    // 950 allows for that, and 3000 leaves room for a slow machine.
    EXPECT_GE(text.waited, 950);
    EXPECT_LT(text.waited, 3000);
    EXPECT_EQ(text.activations, 1);
    EXPECT_TRUE(desktop.Calls().empty());

    // A partner that refuses the file leaves the editor as it was.
    text.accept = false;
    editor::Global::CallTextEditor();
    // The refused command was sent once and not repeated. No start of the program follows it, and
    // no message.
    EXPECT_EQ(text.commands.size(), 2);
    EXPECT_TRUE(desktop.Calls().empty());
    EXPECT_FALSE(document->Modified());
    EXPECT_TRUE(Prompts().Asked().empty());
}

TEST_F(HandOffTest, WithNoPartnerRunningTheProgramStartsWithTheSwitchAndTheWholePathAsItsArguments)
{
    const QString record = Host(QStringLiteral("argomenti.txt"));
    // The script prints each argument on its own line, so a path split at its blanks would show as
    // extra lines. It writes to a ".part" file and renames it, so the record appears complete and
    // the loop below need test only that it exists. arg() fills all three %1 and leaves the %s of
    // printf alone.
    WriteProgram(QStringLiteral("show"),
                 QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1.part'\nmv '%1.part' '%1'\n").arg(record).toUtf8());
    WriteSlide(QStringLiteral("la mia diapositiva.ply"), 0x00FF00);
    Window(kBackground, QStringLiteral("la mia diapositiva.ply"));

    editor::Global::CallSlideShow();
    // The program runs on its own; its record comes within a bounded time.
    QElapsedTimer started;
    // Gives up after ten seconds. If the record has not come by then, the open below fails and
    // ends the test.
    started.start();
    while (!QFile::exists(record) && started.elapsed() < 10000)
        platform::WaitMilliseconds(10);
    QFile arguments(record);
    ASSERT_TRUE(arguments.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(arguments.readAll()),
              QStringLiteral("/OrvantoCall\n") + Suite(QStringLiteral("la mia diapositiva.ply")) + QLatin1Char('\n'));
    EXPECT_TRUE(Prompts().Asked().empty());
}

// In the build folder and an installed tree the programs lie in the
// installation's "bin", the help pages beside it.
TEST_F(HandOffTest, TheEditorsAreFoundInTheInstallationsBinFolder)
{
    platform::shell::RecordingOpener desktop;
    QDir(Host(QStringLiteral("inst"))).mkpath(QStringLiteral("bin"));
    WriteProgram(QStringLiteral("bin/show"), "#!/bin/sh\n");
    WriteProgram(QStringLiteral("bin/text"), "#!/bin/sh\n");
    WriteSlide(QStringLiteral("sfondo.ply"), 0);
    Window(kBackground, QStringLiteral("sfondo.ply"));
    editor::Global::CallSlideShow();
    // No file of this name is written; the hand-off needs only the name in the window.
    const auto text = Window(kText, QStringLiteral("testo.atx"));
    model::Selection().SelectedWindow = text;
    editor::Global::CallTextEditor();

    ASSERT_EQ(desktop.Calls().size(), 2u);
    // The calls are listed in the order made, slide show first. The program is named by its Host
    // path, which the system starts, while the document in the arguments keeps its Suite path,
    // which the partner reads.
    EXPECT_EQ(desktop.Calls()[0].target, Host(QStringLiteral("inst/bin/show")));
    EXPECT_EQ(desktop.Calls()[1].target, Host(QStringLiteral("inst/bin/text")));
    EXPECT_EQ(desktop.Calls()[1].arguments,
              QStringList({QStringLiteral("/OrvantoCall"), Suite(QStringLiteral("testo.atx"))}));
    EXPECT_TRUE(Prompts().Asked().empty());
}

TEST_F(HandOffTest, MissingProgramPictureBackgroundAndNoBackgroundEachStopWithTheirMessageOrQuestion)
{
    platform::shell::RecordingOpener desktop;
    WriteSlide(QStringLiteral("sfondo.ply"), 0);
    const auto background = Window(kBackground, QStringLiteral("sfondo.ply"));

    // No program in the installation folder: nothing else happens.
    Prompts().AnswerMessage(platform::MsgResult::Ok);
    editor::Global::CallSlideShow();
    // From here on both programs are present, so the later stops have other causes than a missing
    // program.
    WriteProgram(QStringLiteral("show"), "#!/bin/sh\n");
    WriteProgram(QStringLiteral("text"), "#!/bin/sh\n");

    // A picture background is for the graphic editor.
    background->setFileName(Suite(QStringLiteral("sfondo.bmp")));
    // No such picture exists on disk, so the file name's ending is enough to bring up this
    // message.
    Prompts().AnswerMessage(platform::MsgResult::Ok);
    editor::Global::CallSlideShow();

    // Without a background the author may open the program on nothing:
    // No stops, Yes starts it bare when it does not run.
    node->RemoveWindow(background->Id());
    // The node is not empty: an image window is left in it and does not count as a background.
    Window(kImage, QStringLiteral("foto.bmp"));
    // Answers are used up in the order queued: No for the first call below, Yes for the second.
    Prompts().AnswerMessage(platform::MsgResult::No).AnswerMessage(platform::MsgResult::Yes);
    editor::Global::CallSlideShow();
    editor::Global::CallSlideShow();
    // Of the four calls so far, only the one answered Yes started anything. It passes no switch,
    // since there is no document to hand over.
    ASSERT_EQ(desktop.Calls().size(), 1u);
    EXPECT_EQ(desktop.Calls()[0].target, Host(QStringLiteral("inst/show")));
    EXPECT_TRUE(desktop.Calls()[0].arguments.isEmpty());

    // A program that does not start says so; the text program likewise asks
    // when no text window is selected.
    desktop.setStartSucceeds(false);
    model::Selection().SelectedWindow = nullptr;
    // Yes answers the question about opening the program on nothing, Ok the message that the start
    // failed.
    Prompts().AnswerMessage(platform::MsgResult::Yes).AnswerMessage(platform::MsgResult::Ok);
    editor::Global::CallTextEditor();

    const QString install = Suite(QStringLiteral("inst"));
    // Messages in the order of the calls. The background question stands twice, once for the No
    // and once for the Yes.
    const QStringList expected{
        QStringLiteral("Non è possibile individuare Brevano Show. Controllare che sia presente nella cartella di "
                       "Brevano (") + platform::ShownPath(install) + QLatin1Char(')'),
        QStringLiteral("Per modificare l'immagine inserita è necessario utilizzare l'editor grafico"),
        QStringLiteral("Nessuna finestra sfondo presente nel nodo. Vuoi aprire Brevano Show?"),
        QStringLiteral("Nessuna finestra sfondo presente nel nodo. Vuoi aprire Brevano Show?"),
        QStringLiteral("Nessuna finestra testo selezionata. Vuoi aprire Brevano Text?"),
    };
    const QStringList messages = Prompts().Messages();
    // One more than the fixed texts, for the failed start. That message ends in a detail in
    // parentheses which is not fixed here, so only its beginning is compared.
    ASSERT_EQ(messages.size(), expected.size() + 1);
    EXPECT_EQ(messages.mid(0, expected.size()), expected);
    EXPECT_TRUE(messages.last().startsWith(QStringLiteral("Non è possible avviare Brevano Text (")));
    // The failed start is recorded as well, which makes two with the bare slide-show start.
    EXPECT_EQ(desktop.Calls().size(), 2u);
}

} // namespace
