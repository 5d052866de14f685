// The links with the authoring program: the requests the editor serves and
// the return of a text, against a server of the test's own.
#include "TextTestSupport.h"

#include "platform/core/Error.h"
#include "platform/ipc/LinkAddress.h"
#include "platform/ipc/LinkClient.h"
#include "platform/ipc/LinkErrors.h"
#include "platform/ipc/LinkExecuteRequest.h"
#include "platform/ipc/LinkServer.h"
#include "platform/richtext/ATX32.h"
#include "platform/ui/Events.h"
#include "text/Global.h"
#include "text/frmBuilder.h"
#include "text/frmMain.h"
#include "text/frmPreferencies.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QPushButton>
#include <memory>
#include <optional>

using namespace texttest;
using platform::ipc::LinkClient;

namespace {

// Tests both directions of the link. As a client, the tests send TextOpenFile, TextNewFile or an
// activation to the running editor and look at the window, the text and the caption; in the role
// of Orvanto, they listen on the return topic and record what the editor sends when mfOrvanto is
// triggered. Links() supplies the names both sides meet under. Order matters: answers to prompts
// are queued before the step that asks, and an Orvanto has to be listening before the return that
// should reach it.
class Link : public TextTest
{
protected:
    // A client with the link to the editor open.
    std::unique_ptr<LinkClient> Client() const
    {
        auto client = std::make_unique<LinkClient>();
        // Application and topic are joined by a bar, the form Orvanto's constructor splits again.
        // The topic is set before the mode, since setting the mode opens the link.
        client->setLinkTopic(Links().application + QLatin1Char('|') + Links().topic);
        client->setLinkMode(LinkClient::LinkManual);
        return client;
    }

    // Sends an execute string: nullopt when it was accepted, else the error number.
    std::optional<int> Execute(const QString& command) const
    {
        try {
            // Each command uses a new client, gone by the end of the statement. It is built inside
            // the try, so a link that can't be opened also comes back as an error number.
            Client()->LinkExecute(command);
        } catch (const platform::Error& error) {
            return error.number();
        }
        return std::nullopt;
    }
};

// The authoring program's server as the test plays it: what reaches it, and
// the text file as it was when the reload came.
struct Orvanto
{
    explicit Orvanto(const QString& linkTopic, QString watchedFile)
        : file(std::move(watchedFile))
    {
        // For "A|B" the server gets application "A" and topic "B". The bar must be there: with -1
        // both halves would be the whole string.
        const int bar = int(linkTopic.indexOf(QLatin1Char('|')));
        server = std::make_unique<platform::ipc::LinkServer>(linkTopic.left(bar), linkTopic.mid(bar + 1));
        // Both handlers capture this, so the object must stay where it was built. They are set
        // before Listen, so the first request already finds them.
        server->setLinkActivateHandler([this] {
            heard << QStringLiteral("activate");
            return true;
        });
        server->setLinkExecuteHandler([this](platform::ipc::LinkExecuteRequest& request) {
            heard << request.CmdStr();
            // Read at the very moment the command arrives: the content shows whether the editor
            // saved before it asked for the reload. A file that can't be opened counts as empty.
            QFile text(file);
            reloaded = text.open(QIODevice::ReadOnly) ? text.readAll() : QByteArray();
            request.setCancel(false);
        });
        // A constructor can't hold an ASSERT_, which returns from its function, so this is an
        // EXPECT_.
        EXPECT_TRUE(server->Listen());
    }

    std::unique_ptr<platform::ipc::LinkServer> server;
    QString file; // host path
    QStringList heard;
    QByteArray reloaded;
};

} // namespace

TEST_F(Link, OpenRequestsAreTrimmedExactAndShowTheReturnEntry)
{
    const QString file = Write(QStringLiteral("Testi/a.atx"), Rtf("Da aprire"));
    Start();
    EXPECT_FALSE(Main().mfOrvanto->isVisible());
    // Minimised first, so that the later check proves the request brought the window back.
    Main().showMinimized();
    // Blanks stand before the command and after the path; the caption must still equal the bare
    // path.
    EXPECT_EQ(Execute(QStringLiteral("  TextOpenFile ") + file + QStringLiteral("  ")), std::nullopt);
    EXPECT_EQ(Builder()->Caption(), file);
    EXPECT_EQ(Text().toPlainText(), QStringLiteral("Da aprire"));
    EXPECT_TRUE(Main().mfOrvanto->isVisible());
    EXPECT_FALSE(Main().isMinimized());

    // Small letters and other words are refused; the command alone opens nothing.
    const int refused = platform::ipc::LinkErrorNumber::Refused;
    EXPECT_EQ(Execute(QStringLiteral("textopenfile ") + file), refused);
    EXPECT_EQ(Execute(QStringLiteral("ovdReloadText")), refused);
    EXPECT_EQ(Execute(QStringLiteral("TextOpenFile")), std::nullopt);
    EXPECT_EQ(Builder()->Caption(), file);
    // Of the four requests only the first opened a file, so the panel lists one.
    EXPECT_EQ(Panel().AddedFiles(), QStringList{file});
}

TEST_F(Link, RequestsDuringADialogAreRefusedWithABeep)
{
    const QString file = Write(QStringLiteral("b.txt"), "b");
    Start(QString(), QStringLiteral("-3"));
    // Empty both when the request never ran and when it was accepted; comparing it with Refused
    // rules out both.
    std::optional<int> during;
    WithDialog(
        [&](QDialog& dialog) {
            during = Execute(QStringLiteral("TextOpenFile ") + file);
            EXPECT_THROW(Client()->LinkActivate(), platform::Error);
            dynamic_cast<text::frmPreferencies&>(dialog).cmdCancel->click();
        },
        [&] { Main().mofile->trigger(); });
    EXPECT_EQ(during, platform::ipc::LinkErrorNumber::Refused);
    // Two requests were refused during the dialog, the command and the activation, yet one beep is
    // counted.
    EXPECT_EQ(Prompts().Beeps(), 1);
    EXPECT_EQ(Builder()->Caption(), QStringLiteral("NuovoTesto.atx"));
    EXPECT_FALSE(Main().mfOrvanto->isVisible());
}

TEST_F(Link, ANewTextIsNamedAndItsFirstSaveWritesWithoutADialog)
{
    const QString path = Suite(QStringLiteral("Testi/nuovo.atx"));
    // Only the folder is made. The text file must not exist yet, or the first save would ask about
    // replacing it, as in the next test.
    QDir().mkpath(Host(QStringLiteral("Testi")));
    Start();
    EXPECT_EQ(Execute(QStringLiteral("TextNewFile ") + path), std::nullopt);
    EXPECT_EQ(Builder()->Caption(), path);
    EXPECT_TRUE(Main().mfOrvanto->isVisible());
    Text().insertPlainText(QStringLiteral("scritto"));
    // No answer is queued here, because no prompt is expected.
    Main().mfsave->trigger();
    EXPECT_TRUE(Read(QStringLiteral("Testi/nuovo.atx")).contains("scritto"));
    EXPECT_FALSE(Text().DataChanged());

    // A relative name is refused and changes nothing.
    EXPECT_EQ(Execute(QStringLiteral("TextNewFile nuovo2.atx")), platform::ipc::LinkErrorNumber::Refused);
    EXPECT_EQ(Builder()->Caption(), path);
}

TEST_F(Link, ANewTextNamedAfterAFileThereAsksBeforeItsFirstSaveReplacesIt)
{
    const QString path = Write(QStringLiteral("esiste.txt"), "da non perdere");
    Start();
    EXPECT_EQ(Execute(QStringLiteral("TextNewFile ") + path), std::nullopt);
    Text().insertPlainText(QStringLiteral("nuovo"));
    // No must leave both sides as they were: the old content on disk and the text still marked as
    // changed, so that it can be saved later.
    Prompts().AnswerMessage(platform::MsgResult::No);
    Main().mfsave->trigger();
    EXPECT_EQ(Messages().back(), path + QStringLiteral("\nFile già esistente.\n\nSostituire il file?"));
    EXPECT_EQ(Read(QStringLiteral("esiste.txt")), "da non perdere");
    EXPECT_TRUE(Text().DataChanged());

    Prompts().AnswerMessage(platform::MsgResult::Yes);
    Main().mfsave->trigger();
    EXPECT_EQ(Read(QStringLiteral("esiste.txt")), "nuovo");
    // Once written, the text is the file's own: no more questions.
    Text().insertPlainText(QStringLiteral("!"));
    Main().mfsave->trigger();
    EXPECT_EQ(Read(QStringLiteral("esiste.txt")), "nuovo!");
    // One question for the No and one for the Yes; the third save added none.
    EXPECT_EQ(Messages().size(), 2);
}

TEST_F(Link, TheReturnSavesThenReachesTheAuthoringProgram)
{
    const QString path = Write(QStringLiteral("finestra.txt"), "prima");
    // Given the host path, because the handler opens the file itself with QFile, while the editor
    // gets the path that Write returned.
    Orvanto orvanto(Links().returnTopic, Host(QStringLiteral("finestra.txt")));
    Start(QStringLiteral("/OrvantoCall ") + path);
    ASSERT_TRUE(Main().mfOrvanto->isVisible());
    Text().selectAll();
    Text().insertPlainText(QStringLiteral("dopo"));
    // Answers the question about saving, which comes before anything is sent.
    Prompts().AnswerMessage(platform::MsgResult::Yes);
    Main().mfOrvanto->trigger();
    EXPECT_EQ(Messages(), QStringList{QStringLiteral("Vuoi memorizzare i cambiamenti ?")});
    EXPECT_EQ(orvanto.heard, (QStringList{QStringLiteral("activate"), QStringLiteral("ovdReloadText")}));
    // The authoring program reloaded the saved text.
    EXPECT_EQ(orvanto.reloaded, "dopo");
    // The return also closes the text, so there is no builder left, and the menu entries that
    // depend on one are gone.
    EXPECT_EQ(Builder(), nullptr);
    EXPECT_FALSE(Main().mfOrvanto->isVisible());
    EXPECT_FALSE(Shown(Main().mfsave));
    EXPECT_EQ(Main().windowTitle(), QStringLiteral("Brevano Text 2.0"));
    EXPECT_TRUE(Main().isMinimized());

    // Asked to come forward, the editor restores its window.
    auto client = Client();
    client->LinkActivate();
    EXPECT_FALSE(Main().isMinimized());
}

TEST_F(Link, WithoutTheAuthoringProgramTheReturnWarnsAndChangesNothing)
{
    const QString path = Write(QStringLiteral("resta.txt"), "prima");
    Start(QStringLiteral("/OrvantoCall ") + path);
    Text().insertPlainText(QStringLiteral("cambiato "));
    Prompts().AnswerMessage(platform::MsgResult::Ok);
    Main().mfOrvanto->trigger();
    // The only message is the warning: whether the other program is there is settled before the
    // question about saving, so the text stays unsaved.
    EXPECT_EQ(Messages(), QStringList{QStringLiteral("Brevano Orvanto non è presente in memoria")});
    EXPECT_EQ(Prompts().Asked()[0].icon, platform::MsgIcon::Exclamation);
    EXPECT_EQ(Builder()->Caption(), path);
    EXPECT_EQ(Text().toPlainText(), QStringLiteral("cambiato prima"));
    EXPECT_TRUE(Text().DataChanged());
    EXPECT_TRUE(Main().mfOrvanto->isVisible());
    EXPECT_EQ(Read(QStringLiteral("resta.txt")), "prima");

    // A cancelled save prompt stops the return too, before anything is sent.
    Orvanto orvanto(Links().returnTopic, Host(QStringLiteral("resta.txt")));
    Prompts().AnswerMessage(platform::MsgResult::Cancel);
    Main().mfOrvanto->trigger();
    // Not even "activate" arrived.
    EXPECT_TRUE(orvanto.heard.isEmpty());
    EXPECT_EQ(Builder()->Caption(), path);
    // The Cancel given to this prompt must not stay behind as a cancelled close.
    EXPECT_FALSE(text::Program().CloseCancelled());
}

TEST_F(Link, ARequestThatBreaksTheLinkIsTold)
{
    Start();
    QLocalSocket socket;
    // Has to be set before connecting, as it decides how the name is looked up.
    socket.setSocketOptions(QLocalSocket::AbstractNamespaceOption);
    socket.connectToServer(platform::ipc::SocketName(Links().application, Links().topic));
    ASSERT_TRUE(socket.waitForConnected(2000));
    Prompts().AnswerMessage(platform::MsgResult::Ok);
    // Raw bytes, written past LinkClient, that do not form a request.
    socket.write("non un collegamento");
    socket.flush();
    // Waits at most 200 times 10 ms, about two seconds, for the message. If none comes, the loop
    // ends and the check below fails instead of hanging.
    for (int i = 0; i < 200 && Messages().isEmpty(); ++i)
        platform::WaitMilliseconds(10);
    EXPECT_EQ(Messages(), QStringList{QStringLiteral("Errore nel collegamento DDE")});
    EXPECT_EQ(Prompts().Asked()[0].icon, platform::MsgIcon::Exclamation);
}
