// The link with the authoring program.
#include "ShowTestSupport.h"

#include "model/classPlyDocument.h"
#include "platform/core/Error.h"
#include "platform/ipc/LinkClient.h"
#include "platform/ipc/LinkExecuteRequest.h"
#include "platform/ipc/LinkServer.h"
#include "platform/ui/Events.h"
#include "show/Global.h"
#include "show/frmMain.h"

#include <QAction>
#include <QDialog>

using namespace showtest;
using platform::ipc::LinkClient;

namespace {

// Exercises the program's link in both directions. Send plays the authoring side: its string goes
// through a LinkClient to the running program, which opens the slide or refuses, and the result is
// read from the active document, the slide's name and the visibility of mnuFileOrvanto. For the
// way back, a test listens with a LinkServer of its own and triggers that menu entry. Start comes
// before any request, and prompt answers are queued before the action that asks.
class Link : public ShowTest
{
protected:
    // Sends one execute string to the program's server; true when accepted.
    bool Send(const QString& command)
    {
        LinkClient client;
        client.setLinkTopic(Links().application + QLatin1Char('|') + Links().topic);
        // Connecting and executing share one try, so false means either that no server answered or
        // that it refused the command.
        try {
            client.setLinkMode(LinkClient::LinkManual);
            client.LinkExecute(command);
        } catch (const platform::Error&) {
            return false;
        }
        // The document opens once the request is answered.
        platform::DoEvents();
        // A second pass handles whatever the first one posted.
        platform::DoEvents();
        return true;
    }
};

} // namespace

TEST_F(Link, OpenFileRequestOpensTheSlideAndOtherCommandsAreRefused)
{
    const QString slide = SlideFile(QStringLiteral("l/Mandata.ply"), 320, 240);
    Start();
    EXPECT_FALSE(Shown(Main().mnuFileOrvanto));
    EXPECT_FALSE(Send(QStringLiteral("TextOpenFile ") + slide));
    EXPECT_EQ(show::Global::ActiveDocument(), 0);
    // Without the blank the path loses its first character: nothing opens.
    EXPECT_TRUE(Send(QStringLiteral("ShowOpenFile") + slide));
    // Accepted is not the same as opened: Send returns true here while no document is active.
    EXPECT_EQ(show::Global::ActiveDocument(), 0);
    EXPECT_TRUE(Send(QStringLiteral("ShowOpenFile ") + slide));
    EXPECT_EQ(show::Global::ActiveDocument(), 1);
    EXPECT_EQ(Slide()->FileName(), slide);
    EXPECT_TRUE(Shown(Main().mnuFileOrvanto));
}

TEST_F(Link, RequestOverAModifiedSlideAsksFirst)
{
    const QString sent = SlideFile(QStringLiteral("l/Mandata.ply"), 320, 240);
    Start();
    NewSlide(QStringLiteral("l/Mia.ply"));
    Main().mnuInsertText->trigger();
    // Queued first, because the question comes up while the request is being handled. Cancel keeps
    // the modified slide, yet Send still reports acceptance.
    Prompts().AnswerMessage(platform::MsgResult::Cancel);
    EXPECT_TRUE(Send(QStringLiteral("ShowOpenFile ") + sent));
    EXPECT_EQ(Slide()->FileName(), Suite(QStringLiteral("l/Mia.ply")));
    EXPECT_TRUE(Slide()->Modified());
    // No drops the changes, so the same request now replaces Mia.ply.
    Prompts().AnswerMessage(platform::MsgResult::No);
    EXPECT_TRUE(Send(QStringLiteral("ShowOpenFile ") + sent));
    EXPECT_EQ(Slide()->FileName(), sent);
}

TEST_F(Link, ReturnReachesTheAuthoringProgramOrWarns)
{
    const QString slide = SlideFile(QStringLiteral("l/Nodo.ply"), 320, 240);
    Start(QStringLiteral("/OrvantoCall ") + slide);
    ASSERT_TRUE(Shown(Main().mnuFileOrvanto));
    // Nobody listens for the return call yet, so the entry warns and leaves both the slide and
    // itself in place for another try.
    Prompts().AnswerMessage(platform::MsgResult::Ok);
    Main().mnuFileOrvanto->trigger();
    EXPECT_EQ(Prompts().Messages().last(), QStringLiteral("Brevano Orvanto non è presente in memoria"));
    EXPECT_EQ(show::Global::ActiveDocument(), 1);
    EXPECT_TRUE(Shown(Main().mnuFileOrvanto));

    const QString application = Links().returnTopic.section(QLatin1Char('|'), 0, 0);
    platform::ipc::LinkServer server(application, QStringLiteral("BrevanoDoc"));
    QStringList received;
    int activations = 0;
    server.setLinkExecuteHandler([&](platform::ipc::LinkExecuteRequest& request) {
        received << request.CmdStr();
        request.setCancel(false);
    });
    server.setLinkActivateHandler([&] {
        ++activations;
        return true;
    });
    // Asserted because without a listener the next trigger would warn again, with no answer
    // queued.
    ASSERT_TRUE(server.Listen());
    Main().mnuFileOrvanto->trigger();
    EXPECT_EQ(received, QStringList{QStringLiteral("ovdReloadPly")});
    EXPECT_EQ(activations, 1);
    // A return that gets through closes the slide, hides the entry and resets the title.
    EXPECT_EQ(show::Global::ActiveDocument(), 0);
    EXPECT_FALSE(Shown(Main().mnuFileOrvanto));
    EXPECT_EQ(Main().windowTitle(), QStringLiteral("Brevano Show 3.0"));
}

TEST_F(Link, ActivateRequestIsAnsweredAndRefusedUnderADialog)
{
    Start();
    LinkClient client;
    client.setLinkTopic(Links().application + QLatin1Char('|') + Links().topic);
    client.setLinkMode(LinkClient::LinkManual);
    EXPECT_NO_THROW(client.LinkActivate());
    // While a modal dialog is open the window cannot come forward, and an
    // execute request is refused with a beep.
    WithDialog(
        [&](QDialog& dialog) {
            EXPECT_FALSE(Main().Form_LinkActivate());
            platform::ipc::LinkExecuteRequest request(QStringLiteral("ShowOpenFile C:\\x.ply"), nullptr);
            Main().Form_LinkExecute(request);
            EXPECT_TRUE(request.Cancel());
            dialog.reject();
        },
        [&] { Main().mnuOptionsPreferencies->trigger(); });
    // Two refusals, one beep: only the execute request sounds it.
    EXPECT_EQ(Prompts().Beeps(), 1);
}
