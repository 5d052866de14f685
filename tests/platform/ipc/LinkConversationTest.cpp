// A server and a client in one program: the open probe, execute strings,
// deferred replies, time limits, taken names and bad requests.
#include "LinkTestSupport.h"

#include "platform/ipc/LinkAddress.h"
#include "platform/ipc/LinkClient.h"
#include "platform/ipc/LinkErrors.h"
#include "platform/ipc/LinkExecuteRequest.h"
#include "platform/ipc/LinkServer.h"
#include "platform/ipc/LinkWire.h"

#include <QLocalSocket>
#include <QPointer>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace platform::ipc;
using linktest::ErrorOf;
using linktest::WaitFor;

namespace {

// A server on a topic of its own, recording what reaches it.
struct Served
{
    // Must stay above the server, which is constructed from it: members are initialised in the
    // order they are declared.
    QString topic = linktest::UniqueTopic();
    LinkServer server{QString::fromLatin1(linktest::kApplication), topic};
    int opens = 0;
    int closes = 0;
    QStringList executed;
    std::vector<int> errors;
    bool acceptAll = true;

    // The handlers and connections hold this, so a Served must stay where it was built; the tests
    // keep it as a local variable.
    Served()
    {
        server.setLinkOpenHandler([this](bool&) { ++opens; });
        server.setLinkExecuteHandler([this](LinkExecuteRequest& request) {
            executed << request.CmdStr();
            // Accepting takes an explicit setCancel(false); a request the handler leaves as it
            // came is refused.
            request.setCancel(!acceptAll);
        });
        QObject::connect(&server, &LinkServer::LinkClose, [this] { ++closes; });
        QObject::connect(&server, &LinkServer::LinkError, [this](int number) { errors.push_back(number); });
        // The server is listening once the object exists. ASSERT_TRUE returns from its function
        // and cannot be used in a constructor, hence EXPECT_TRUE.
        EXPECT_TRUE(server.Listen()) << server.ErrorString().toStdString();
    }

    QString LinkTopic() const { return QString::fromLatin1(linktest::kApplication) + QLatin1Char('|') + topic; }
    // For the tests that write to the socket directly, without a LinkClient.
    QString Socket() const { return SocketName(QString::fromLatin1(linktest::kApplication), topic); }

    // A client with the link to this server open.
    std::unique_ptr<LinkClient> Client() const
    {
        // Opening sends a probe, so every call here adds one to opens while the handler set above
        // is in place. A link that cannot open throws out of this function.
        auto client = std::make_unique<LinkClient>();
        client->setLinkTopic(LinkTopic());
        client->setLinkMode(LinkClient::LinkManual);
        return client;
    }
};

} // namespace

TEST(LinkConversation, OpeningTheLinkIsAProbeWithoutAnExecuteString)
{
    Served served;
    LinkClient client;
    client.setLinkTopic(served.LinkTopic());
    client.setLinkMode(LinkClient::LinkManual);
    EXPECT_EQ(client.LinkMode(), LinkClient::LinkManual);
    EXPECT_EQ(served.opens, 1);
    EXPECT_TRUE(served.executed.isEmpty());
    // The client has its answer before the server reports the close, so events must run until it
    // does.
    EXPECT_TRUE(WaitFor([&] { return served.closes == 1; }));

    client.LinkExecute(QStringLiteral("ovdReloadText"));
    EXPECT_EQ(served.executed, QStringList{QStringLiteral("ovdReloadText")});
    // The execute string was a conversation of its own, closed in its turn: an open link is a
    // state of the client, not a standing connection.
    EXPECT_TRUE(WaitFor([&] { return served.closes == 2; }));
    client.setLinkMode(LinkClient::LinkNone);
    // Refused by the client itself; the count below shows that the server heard nothing.
    EXPECT_EQ(ErrorOf([&] { client.LinkExecute(QStringLiteral("ovdReloadText")); }), LinkErrorNumber::NoChannel);
    EXPECT_EQ(served.executed.size(), 1);
    EXPECT_TRUE(served.errors.empty());
}

TEST(LinkConversation, ExecuteStringsArriveAsSentAndTheHandlerDecides)
{
    Served served;
    // The authoring program's rule: trimmed, case-sensitive, by the beginning.
    served.server.setLinkExecuteHandler([&](LinkExecuteRequest& request) {
        served.executed << request.CmdStr();
        // Only this copy is trimmed. "  ovdReloadPly  " is recorded with its blanks and accepted
        // all the same.
        const QString command = request.CmdStr().trimmed();
        // There is no else: "OVDRELOADTEXT" matches neither beginning, the request keeps its
        // initial state, and the client gets Refused.
        if (command.startsWith(QLatin1String("ovdReloadText")) || command.startsWith(QLatin1String("ovdReloadPly")))
            request.setCancel(false);
    });
    struct Case
    {
        QString command;
        bool accepted;
    };
    const Case cases[] = {
        {QStringLiteral("ovdReloadText"), true},
        {QStringLiteral("  ovdReloadPly  "), true},
        {QStringLiteral("ovdReloadText e altro"), true},
        {QStringLiteral("OVDRELOADTEXT"), false},
        {QStringLiteral("TextOpenFile C:\\Testi con spazi\\città.atx"), false},
        {QStringLiteral(""), false},
    };
    auto client = served.Client();
    for (const Case& c : cases) {
        const auto error = ErrorOf([&] { client->LinkExecute(c.command); });
        // No error at all stands for acceptance.
        EXPECT_EQ(error, c.accepted ? std::nullopt : std::optional<int>(LinkErrorNumber::Refused))
            << c.command.toStdString();
        // takeLast() needs an element, so a command that never arrived must end the test here.
        // Taking it also empties the list for the next case; the empty command has to arrive too.
        ASSERT_FALSE(served.executed.isEmpty());
        EXPECT_EQ(served.executed.takeLast(), c.command);
    }
}

TEST(LinkConversation, AnActivateRequestReachesItsHandlerAndNothingElse)
{
    Served served;
    auto client = served.Client();
    // A server that does not offer it refuses it.
    EXPECT_EQ(ErrorOf([&] { client->LinkActivate(); }), LinkErrorNumber::Refused);

    int activations = 0;
    bool canComeForward = true;
    // The handler's return value is the reply: true lets LinkActivate return, false becomes
    // Refused. Both ways the handler has run, so the count goes to 2.
    served.server.setLinkActivateHandler([&] {
        ++activations;
        return canComeForward;
    });
    client->LinkActivate();
    EXPECT_EQ(activations, 1);
    canComeForward = false;
    EXPECT_EQ(ErrorOf([&] { client->LinkActivate(); }), LinkErrorNumber::Refused);
    EXPECT_EQ(activations, 2);
    EXPECT_TRUE(served.executed.isEmpty());

    // A link the open handler refuses is refused for activation too, before
    // the handler runs; without an open link nothing is sent.
    served.server.setLinkOpenHandler([](bool& cancel) { cancel = true; });
    // The link was opened before this handler was set, so the open handler is asked again at the
    // activation and not only at the probe.
    EXPECT_EQ(ErrorOf([&] { client->LinkActivate(); }), LinkErrorNumber::Refused);
    EXPECT_EQ(activations, 2);
    client->setLinkMode(LinkClient::LinkNone);
    EXPECT_EQ(ErrorOf([&] { client->LinkActivate(); }), LinkErrorNumber::NoChannel);
}

TEST(LinkConversation, TheLongestCommandTravelsAndALongerOneIsNotSent)
{
    Served served;
    auto client = served.Client();
    // Two bytes a character in UTF-8.
    const QString longest(int(wire::kMaxCommandBytes / 2), QChar(0x00E8));
    client->LinkExecute(longest);
    ASSERT_EQ(served.executed.size(), 1);
    EXPECT_EQ(served.executed.first(), longest);
    // The limit counts encoded bytes, not characters. One more letter passes it and the client
    // fails the call itself, so the server's list stays at one.
    EXPECT_EQ(ErrorOf([&] { client->LinkExecute(longest + QLatin1Char('x')); }), LinkErrorNumber::InvalidCall);
    EXPECT_EQ(served.executed.size(), 1);
}

TEST(LinkConversation, ClientFailuresHaveTheirNumbers)
{
    Served served;
    // This server listens but turns every link away. When opening, the client reports that with
    // the same number as a topic nobody serves.
    served.server.setLinkOpenHandler([](bool& cancel) { cancel = true; });
    struct Case
    {
        const char* name;
        QString topic;
        int mode;
        int error;
    };
    // The process id keeps the first topic from matching a server of another test run. The last
    // case asks for mode 1, which fails although its topic is served.
    const Case cases[] = {
        {"nobody serves the topic", QStringLiteral("Brevano Prova|Nessuno %1").arg(QCoreApplication::applicationPid()),
         LinkClient::LinkManual, LinkErrorNumber::NoApplication},
        {"the server refuses the link", served.LinkTopic(), LinkClient::LinkManual, LinkErrorNumber::NoApplication},
        {"topic without a bar", QStringLiteral("TTS"), LinkClient::LinkManual, LinkErrorNumber::InvalidTopic},
        {"empty topic", QString(), LinkClient::LinkManual, LinkErrorNumber::InvalidTopic},
        {"automatic link", served.LinkTopic(), 1, LinkErrorNumber::InvalidCall},
    };
    for (const Case& c : cases) {
        // A new client for each case, so none starts from the state another left behind.
        LinkClient client;
        client.setLinkTopic(c.topic);
        EXPECT_EQ(ErrorOf([&] { client.setLinkMode(c.mode); }), c.error) << c.name;
        // A failed opening leaves the link closed, not half open.
        EXPECT_EQ(client.LinkMode(), LinkClient::LinkNone) << c.name;
    }
    EXPECT_TRUE(served.executed.isEmpty());
}

TEST(LinkConversation, ALinkWhoseServerStoppedFailsLikeOneNeverOpened)
{
    Served served;
    auto client = served.Client();
    served.server.Close();
    EXPECT_FALSE(served.server.IsListening());
    // The client still holds its link as open; it finds the server gone only when it tries to
    // reach it for this command.
    EXPECT_EQ(ErrorOf([&] { client->LinkExecute(QStringLiteral("ovdReloadPly")); }), LinkErrorNumber::NoApplication);
    // A new topic closes the link.
    client->setLinkTopic(QStringLiteral("TTS|synt"));
    EXPECT_EQ(client->LinkMode(), LinkClient::LinkNone);
}

TEST(LinkConversation, ATakenNameFailsCleanlyAndTheFirstServerGoesOn)
{
    Served first;
    // The same name in other letters: names match without regard to case.
    LinkServer second(QString::fromLatin1(linktest::kApplication).toUpper(), first.topic.toLower());
    int secondExecuted = 0;
    second.setLinkExecuteHandler([&](LinkExecuteRequest& request) {
        ++secondExecuted;
        request.setCancel(false);
    });
    // A taken name is an ordinary outcome: Listen() returns false, and NameTaken() tells the
    // caller that this was the cause.
    EXPECT_FALSE(second.Listen());
    EXPECT_TRUE(second.NameTaken());
    EXPECT_FALSE(second.IsListening());
    EXPECT_TRUE(second.ErrorString().contains(QStringLiteral("è già servito"))) << second.ErrorString().toStdString();

    // The failed attempt must not have taken the socket away from the first server.
    first.Client()->LinkExecute(QStringLiteral("ovdReloadText"));
    EXPECT_EQ(first.executed.size(), 1);
    EXPECT_EQ(secondExecuted, 0);

    // Once the first stops, the second can serve the name.
    first.server.Close();
    // The same object can try again, and success clears NameTaken().
    ASSERT_TRUE(second.Listen()) << second.ErrorString().toStdString();
    EXPECT_FALSE(second.NameTaken());
    // The first server's spelling of the topic now reaches the second one, which spells it in
    // other letters. The second has no open handler, and the probe succeeds without one.
    first.Client()->LinkExecute(QStringLiteral("ovdReloadText"));
    EXPECT_EQ(secondExecuted, 1);
}

TEST(LinkConversation, ADeferredReplyComesWhenTheWorkIsDone)
{
    Served served;
    // Lives outside the handler, so the reply stays open after the handler has returned.
    DeferredReply pending;
    bool workDone = false;
    bool outcome = true;
    served.server.setLinkExecuteHandler([&](LinkExecuteRequest& request) {
        pending = request.Defer();
        request.setCancel(true); // no longer counts
        // Nothing but the client's own wait runs events here, so this timer can fire only if that
        // wait lets it.
        QTimer::singleShot(150, [&] {
            workDone = true;
            pending.Finish(outcome);
        });
    });
    // Events run while the client waits.
    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
    ticker.start(10);

    auto client = served.Client();
    const qint64 start = platform::MonotonicMilliseconds();
    client->LinkExecute(QStringLiteral("[playmem  fonemo]"));
    EXPECT_TRUE(workDone);
    // Ten milliseconds of slack under the timer's 150.
    EXPECT_GE(platform::MonotonicMilliseconds() - start, 140);
    // About 15 ticks fit into the wait; asking for more than 3 leaves room for a slow machine and
    // still shows that events ran.
    EXPECT_GT(ticks, 3);
    EXPECT_FALSE(pending.Pending());

    // The timer reads outcome through a reference when it fires, so the same handler now finishes
    // with a refusal.
    outcome = false;
    workDone = false;
    EXPECT_EQ(ErrorOf([&] { client->LinkExecute(QStringLiteral("[playmem  fonemo]")); }), LinkErrorNumber::Refused);
    EXPECT_TRUE(workDone);
}

TEST(LinkConversation, AReplyThatCanNeverComeIsARefusalAtOnce)
{
    Served served;
    served.server.setLinkExecuteHandler([](LinkExecuteRequest& request) {
        request.Defer(); // dropped: nobody will finish it
    });
    auto client = served.Client();
    // The limit is in tenths of a second, so this allows ten seconds.
    client->setLinkTimeout(100);
    const qint64 start = platform::MonotonicMilliseconds();
    EXPECT_EQ(ErrorOf([&] { client->LinkExecute(QStringLiteral("[down ctv]")); }), LinkErrorNumber::Refused);
    // Well under the ten seconds, so the refusal came from the dropped reply and not from the time
    // limit.
    EXPECT_LT(platform::MonotonicMilliseconds() - start, 5000);
}

TEST(LinkConversation, NoReplyWithinLinkTimeoutIsATimeoutAndTheServerGoesOn)
{
    Served served;
    // Keeping the reply here leaves it unanswered; if it were dropped, the client would get
    // Refused instead of Timeout.
    DeferredReply late;
    served.server.setLinkExecuteHandler([&](LinkExecuteRequest& request) {
        if (request.CmdStr() == QLatin1String("lento"))
            late = request.Defer();
        else
            request.setCancel(false);
    });
    auto client = served.Client();
    client->setLinkTimeout(2); // tenths of a second
    const qint64 start = platform::MonotonicMilliseconds();
    EXPECT_EQ(ErrorOf([&] { client->LinkExecute(QStringLiteral("lento")); }), LinkErrorNumber::Timeout);
    const qint64 waited = platform::MonotonicMilliseconds() - start;
    // Two tenths are 200 milliseconds, less ten of slack; the upper bound only rules out a much
    // longer default.
    EXPECT_GE(waited, 190);
    EXPECT_LT(waited, 3000);

    // The work ending after the client gave up harms nothing.
    EXPECT_TRUE(late.Pending());
    late.Finish(true);
    // The same client and server go on, still under the limit of two tenths.
    client->LinkExecute(QStringLiteral("svelto"));
}

TEST(LinkConversation, AClientDeletedWhileItWaitsFailsWithoutTouchingItself)
{
    Served served;
    // A plain pointer, because the timer below deletes it; an owner here would delete it a second
    // time.
    auto* client = new LinkClient;
    client->setLinkTopic(served.LinkTopic());
    client->setLinkMode(LinkClient::LinkManual);
    QPointer<LinkClient> watched(client);
    served.server.setLinkExecuteHandler([&](LinkExecuteRequest& request) {
        DeferredReply reply = request.Defer();
        // Fires while LinkExecute is still waiting, so the object goes away beneath its own
        // running call. The reply comes only at 80 milliseconds, too late to end the wait first.
        QTimer::singleShot(20, [client] { delete client; });
        // The lambda's copy keeps the reply pending until then; without it the drop would be
        // answered with Refused before the client is deleted.
        QTimer::singleShot(80, [reply]() mutable { reply.Finish(true); });
    });
    // The call must notice the deletion and leave by throwing, without reading its members again.
    EXPECT_EQ(ErrorOf([&] { client->LinkExecute(QStringLiteral("x")); }), LinkErrorNumber::ConversationGone);
    EXPECT_TRUE(watched.isNull());
}

TEST(LinkConversation, BadRequestsAreRefusedWithoutCrashAndWithoutReachingTheHandler)
{
    Served served;
    struct Case
    {
        const char* name;
        QByteArray request;
        QByteArray reply;
        int linkErr;
    };
    // The three refusals differ in one byte, which follows the kind of the request: 81 for an
    // open, 82 for an execute string, 80 where no valid kind could be read.
    const QByteArray malformedOpen = QByteArray::fromHex("4244444501" "81" "02" "00");
    const QByteArray malformedExecute = QByteArray::fromHex("4244444501" "82" "02" "00");
    const QByteArray malformedUnknown = QByteArray::fromHex("4244444501" "80" "02" "00");
    // The length before a command has its lowest byte first: 01000000 is 1, and 00000040 is
    // 1073741824, the announced gigabyte.
    const Case cases[] = {
        {"plain text", QByteArray("ovdReloadText"), malformedUnknown, LinkErr::WrongFormat},
        {"wrong version", QByteArray::fromHex("4244444502"), malformedUnknown, LinkErr::WrongFormat},
        {"unknown kind", QByteArray::fromHex("424444450109"), malformedUnknown, LinkErr::WrongFormat},
        {"open with a command", QByteArray::fromHex("424444450101" "01000000" "41"), malformedOpen, LinkErr::WrongFormat},
        {"invalid UTF-8", QByteArray::fromHex("424444450102" "02000000" "ff41"), malformedExecute, LinkErr::WrongFormat},
        {"trailing bytes", QByteArray::fromHex("424444450102" "01000000" "41" "424444"), malformedExecute,
         LinkErr::WrongFormat},
        // Only the header is sent: the refusal comes without waiting for the
        // gigabyte it announces.
        {"a gigabyte announced", QByteArray::fromHex("424444450102" "00000040"), malformedExecute, LinkErr::TooLarge},
    };
    for (const Case& c : cases) {
        bool closed = false;
        // Written straight to the socket, since a LinkClient would not produce such requests. Hex
        // keeps a failure message readable.
        EXPECT_EQ(linktest::RawExchange(served.Socket(), c.request, &closed).toHex(), c.reply.toHex()) << c.name;
        EXPECT_TRUE(closed) << c.name;
        // back() on an empty vector is undefined, so a case without an error must stop here.
        ASSERT_FALSE(served.errors.empty()) << c.name;
        EXPECT_EQ(served.errors.back(), c.linkErr) << c.name;
    }
    // Each bad request raises one error and no more.
    EXPECT_EQ(served.errors.size(), std::size(cases));
    EXPECT_TRUE(served.executed.isEmpty());
    // Not even the malformed open request reached the open handler.
    EXPECT_EQ(served.opens, 0);

    // A whole request written by hand is served like any other.
    EXPECT_EQ(linktest::RawExchange(served.Socket(), QByteArray::fromHex("424444450102" "02000000" "6f6b")).toHex(),
              QByteArray::fromHex("4244444501" "82" "00" "00").toHex());
    // The length 02000000 is 2, and 6f6b are the two letters.
    EXPECT_EQ(served.executed, QStringList{QStringLiteral("ok")});
}

TEST(LinkConversation, AClientThatNeverFinishesItsRequestIsLetGo)
{
    Served served;
    served.server.setRequestTimeout(100);
    bool closed = false;
    // Three bytes could still begin a good request, so the server waits for the rest. When its
    // limit passes it closes without a reply, and this is not reported as a LinkError.
    EXPECT_EQ(linktest::RawExchange(served.Socket(), QByteArray("BDD"), &closed), QByteArray());
    EXPECT_TRUE(closed);
    EXPECT_TRUE(served.errors.empty());
    served.Client()->LinkExecute(QStringLiteral("ok"));
}

TEST(LinkConversation, ConversationsBeyondTheLimitAreToldTheServerIsBusy)
{
    Served served;
    std::vector<std::unique_ptr<QLocalSocket>> waiting;
    // Takes up every place; the unfinished request keeps each conversation open.
    for (int i = 0; i < LinkServer::kMaxConversations; ++i) {
        auto socket = std::make_unique<QLocalSocket>();
        // Has to match the server's kind of address; otherwise the name would be looked up as a
        // file.
        socket->setSocketOptions(QLocalSocket::AbstractNamespaceOption);
        socket->connectToServer(served.Socket());
        socket->write("BD"); // a request begun and never finished
        waiting.push_back(std::move(socket));
    }
    // The probe is one too many.
    LinkClient client;
    client.setLinkTopic(served.LinkTopic());
    EXPECT_EQ(ErrorOf([&] { client.setLinkMode(LinkClient::LinkManual); }), LinkErrorNumber::Busy);
    // Only the conversation over the limit is reported, and it is turned away before the open
    // handler.
    EXPECT_EQ(served.errors, std::vector<int>{LinkErr::TooManyLinks});
    EXPECT_EQ(served.opens, 0);

    // Once they go, there is room again.
    waiting.clear();
    // The server learns of the closed connections only as events run, so the opening is tried
    // until it succeeds. The count below stays at one because tries answered with Busy never reach
    // the open handler.
    EXPECT_TRUE(WaitFor([&] { return !ErrorOf([&] { client.setLinkMode(LinkClient::LinkManual); }); }));
    EXPECT_EQ(served.opens, 1);
}
