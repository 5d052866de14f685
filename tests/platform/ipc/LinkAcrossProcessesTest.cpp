// Conversations between two programs: a child process serves, this one
// talks to it; and programs of another user, which are never spoken to.
#include "LinkTestSupport.h"

#include "platform/ipc/LinkAddress.h"
#include "platform/ipc/LinkClient.h"
#include "platform/ipc/LinkErrors.h"
#include "platform/ipc/LinkExecuteRequest.h"
#include "platform/ipc/LinkServer.h"
#include "platform/ipc/LinkWire.h"
#include "platform/ipc/PeerCredentials.h"

#include <QEventLoop>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <cstdio>
#include <grp.h>
#include <unistd.h>

using namespace platform::ipc;
using linktest::ErrorOf;
using linktest::WaitFor;

namespace {

const char* const kMode = "BREVANO_LINK_CHILD";
const char* const kTopic = "BREVANO_LINK_TOPIC";
const char* const kSocket = "BREVANO_LINK_SOCKET";
// The parent's settings folder: the child's links are in its session.
const char* const kSettings = "BREVANO_LINK_WINDIR";
constexpr quint32 kNobody = 65534;
constexpr int kSetUserFailed = 99;

void Say(const QString& line)
{
    std::fputs((line + QLatin1Char('\n')).toUtf8().constData(), stdout);
    std::fflush(stdout);
}

void BecomeNobody()
{
    if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)
        ::_exit(kSetUserFailed);
}

// Whether this test program can run as another user here: only root can
// switch, and the other user must be able to reach and load the program.
std::optional<QString> WhyNoOtherUser()
{
    if (::geteuid() != 0)
        return QStringLiteral("only root can run a child as another user");
    QProcess probe;
    probe.setChildProcessModifier(BecomeNobody);
    probe.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_list_tests")});
    if (!probe.waitForFinished(30000) || probe.exitStatus() != QProcess::NormalExit || probe.exitCode() != 0)
        return QStringLiteral("this test program cannot run as another user here");
    return std::nullopt;
}

// This test program run again in one of the helper's modes.
class Child
{
public:
    Child(const QString& mode, const QString& key, const QString& value, bool asNobody)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kMode), mode);
        env.insert(QString::fromLatin1(kSettings), qEnvironmentVariable("BREVANO_WINDIR"));
        env.insert(key, value);
        m_process.setProcessEnvironment(env);
        if (asNobody)
            m_process.setChildProcessModifier(BecomeNobody);
        m_process.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=LinkChild.Helper")});
    }

    ~Child()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }

    bool Started() { return m_process.waitForStarted(10000); }

    // Reads the child's lines until one is the given line; false when the
    // child ended or ten seconds went by first. Blocks: for a child that
    // needs nothing of this program meanwhile.
    bool WaitForLine(const QString& line)
    {
        while (!m_lines.contains(line)) {
            if (!m_process.canReadLine() && !m_process.waitForReadyRead(10000))
                return false;
            ReadAvailable();
        }
        return true;
    }

    // Lets events run until the child ended; its remaining lines are read.
    bool WaitForEnd()
    {
        const bool ended = WaitFor([&] { return m_process.state() == QProcess::NotRunning; }, 10000);
        for (const QByteArray& line : m_process.readAllStandardOutput().split('\n'))
            m_lines << QString::fromUtf8(line);
        return ended;
    }

    bool Running() const { return m_process.state() == QProcess::Running; }
    // Takes the lines the child has said so far.
    void ReadAvailable()
    {
        while (m_process.canReadLine())
            m_lines << QString::fromUtf8(m_process.readLine()).chopped(1);
    }

    int ExitCode() const { return m_process.exitCode(); }
    // The lines the helper said (those that begin with a mark of its own).
    QStringList Said() const { return m_lines.filter(QRegularExpression(QStringLiteral("^(ready|exec|request|reply)"))); }

private:
    QProcess m_process;
    QStringList m_lines;
};

} // namespace

// Runs only inside the child processes of the tests below.
TEST(LinkChild, Helper)
{
    const QString mode = qEnvironmentVariable(kMode);
    if (mode.isEmpty())
        GTEST_SKIP() << "run by the LinkAcross tests";
    qputenv("BREVANO_WINDIR", qgetenv(kSettings));

    if (mode == QLatin1String("serve")) {
        // A program serving a topic; "fine" ends it once its reply is out.
        LinkServer server(QString::fromLatin1(linktest::kApplication), qEnvironmentVariable(kTopic));
        bool finishing = false;
        server.setLinkExecuteHandler([&](LinkExecuteRequest& request) {
            Say(QStringLiteral("exec ") + request.CmdStr());
            request.setCancel(request.CmdStr().startsWith(QLatin1String("rifiuta")));
            finishing = request.CmdStr() == QLatin1String("fine");
        });
        QEventLoop loop;
        QObject::connect(&server, &LinkServer::LinkClose, [&] {
            if (finishing)
                loop.quit();
        });
        if (!server.Listen())
            std::_Exit(2);
        Say(QStringLiteral("ready"));
        loop.exec();
    } else if (mode == QLatin1String("squat")) {
        // A program of another user holding our user's name, answering yes to
        // anything.
        QLocalServer server;
        server.setSocketOptions(QLocalServer::AbstractNamespaceOption);
        if (!server.listen(qEnvironmentVariable(kSocket)))
            std::_Exit(2);
        QObject::connect(&server, &QLocalServer::newConnection, [&] {
            QLocalSocket* socket = server.nextPendingConnection();
            QObject::connect(socket, &QLocalSocket::readyRead, [socket] {
                Say(QStringLiteral("request ") + QString::fromLatin1(socket->readAll().toHex()));
                socket->write(wire::EncodeReply(quint8(wire::Kind::Execute), wire::Status::Accepted));
            });
        });
        Say(QStringLiteral("ready"));
        QEventLoop().exec(); // until killed
    } else if (mode == QLatin1String("intrude")) {
        // A program of another user sending an execute string to our server.
        QLocalSocket socket;
        socket.setSocketOptions(QLocalSocket::AbstractNamespaceOption);
        socket.connectToServer(qEnvironmentVariable(kSocket));
        if (!socket.waitForConnected(5000))
            std::_Exit(2);
        socket.write(wire::EncodeRequest(wire::Kind::Execute, QStringLiteral("ovdReloadText")));
        socket.waitForBytesWritten(5000);
        socket.waitForDisconnected(5000);
        Say(QStringLiteral("reply ") + QString::fromLatin1(socket.readAll().toHex()));
    }
    std::_Exit(0);
}

TEST(LinkAcrossProcesses, AChildServesTheTopicAndThisProgramTalksToIt)
{
    const QString topic = linktest::UniqueTopic();
    Child child(QStringLiteral("serve"), QString::fromLatin1(kTopic), topic, false);
    ASSERT_TRUE(child.Started());
    ASSERT_TRUE(child.WaitForLine(QStringLiteral("ready")));

    // The name is the child's now: a second program cannot serve it too.
    LinkServer here(QString::fromLatin1(linktest::kApplication), topic);
    EXPECT_FALSE(here.Listen());
    EXPECT_TRUE(here.NameTaken());

    LinkClient client;
    client.setLinkTopic(QString::fromLatin1(linktest::kApplication) + QLatin1Char('|') + topic);
    client.setLinkMode(LinkClient::LinkManual);
    const QString open = QStringLiteral("ShowOpenFile C:\\Percorso con spazi\\città.ply");
    client.LinkExecute(open);
    EXPECT_EQ(ErrorOf([&] { client.LinkExecute(QStringLiteral("rifiuta questo")); }), LinkErrorNumber::Refused);
    client.LinkExecute(QStringLiteral("fine"));

    ASSERT_TRUE(child.WaitForEnd());
    EXPECT_EQ(child.ExitCode(), 0);
    EXPECT_EQ(child.Said(), (QStringList{QStringLiteral("ready"), QStringLiteral("exec ") + open,
                                         QStringLiteral("exec rifiuta questo"), QStringLiteral("exec fine")}));

    // Its name went with it.
    EXPECT_TRUE(here.Listen()) << here.ErrorString().toStdString();
}

TEST(LinkAcrossUsers, AClientOfAnotherUserIsDroppedUnheard)
{
    if (const auto why = WhyNoOtherUser())
        GTEST_SKIP() << why->toStdString();
    int executed = 0;
    int opened = 0;
    const QString topic = linktest::UniqueTopic();
    LinkServer server(QString::fromLatin1(linktest::kApplication), topic);
    server.setLinkOpenHandler([&](bool&) { ++opened; });
    server.setLinkExecuteHandler([&](LinkExecuteRequest& request) {
        ++executed;
        request.setCancel(false);
    });
    std::vector<int> errors;
    QObject::connect(&server, &LinkServer::LinkError, [&](int number) { errors.push_back(number); });
    ASSERT_TRUE(server.Listen());

    Child child(QStringLiteral("intrude"), QString::fromLatin1(kSocket),
                SocketName(QString::fromLatin1(linktest::kApplication), topic), true);
    ASSERT_TRUE(child.Started());
    ASSERT_TRUE(child.WaitForEnd());
    EXPECT_EQ(child.ExitCode(), 0);
    EXPECT_EQ(child.Said(), QStringList{QStringLiteral("reply ")}); // closed without a byte
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(executed, 0);
    EXPECT_TRUE(errors.empty());
}

TEST(LinkAcrossUsers, AServerOfAnotherUserIsNeverSpokenTo)
{
    if (const auto why = WhyNoOtherUser())
        GTEST_SKIP() << why->toStdString();
    const QString topic = linktest::UniqueTopic();
    const QString application = QString::fromLatin1(linktest::kApplication);
    Child child(QStringLiteral("squat"), QString::fromLatin1(kSocket), SocketName(application, topic),
                true);
    ASSERT_TRUE(child.Started());
    ASSERT_TRUE(child.WaitForLine(QStringLiteral("ready")));

    LinkClient client;
    client.setLinkTopic(application + QLatin1Char('|') + topic);
    try {
        client.setLinkMode(LinkClient::LinkManual);
        ADD_FAILURE() << "the link opened";
    } catch (const platform::Error& error) {
        EXPECT_EQ(error.number(), LinkErrorNumber::NoApplication);
        EXPECT_TRUE(error.description().contains(QStringLiteral("altro utente"))) << error.description().toStdString();
    }
    EXPECT_EQ(client.LinkMode(), LinkClient::LinkNone);

    // Our own server cannot take the name while the other user holds it, and
    // says so.
    LinkServer server(application, topic);
    EXPECT_FALSE(server.Listen());
    EXPECT_TRUE(server.NameTaken());

    // A request would have been said before its reply came, so before the
    // client gave up; none was.
    EXPECT_TRUE(child.Running());
    child.ReadAvailable();
    EXPECT_EQ(child.Said(), QStringList{QStringLiteral("ready")});
}
