// The local sockets the links travel on: the address a peer built on Qt's
// own local socket uses, many bytes through a reader that takes them
// slowly, and a connection waiting while the server's queue is full.
#include "LinkTestSupport.h"

#include "platform/ipc/LinkAddress.h"
#include "platform/ipc/LinkClient.h"
#include "platform/ipc/LinkWire.h"
#include "platform/ipc/LocalListener.h"
#include "platform/ipc/LocalStream.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace platform::ipc;
using linktest::WaitFor;

namespace {

QString UniqueName()
{
    return QStringLiteral("brevano-prova.%1").arg(linktest::UniqueTopic());
}

} // namespace

TEST(LocalSocket, PeersOnQtsLocalSocketShareTheAddress)
{
    // A server of an older build: Qt's local server answering a probe.
    const QString topic = linktest::UniqueTopic();
    const QString application = QString::fromLatin1(linktest::kApplication);
    QLocalServer old;
    old.setSocketOptions(QLocalServer::AbstractNamespaceOption);
    ASSERT_TRUE(old.listen(SocketName(application, topic)));
    QByteArray heard;
    QObject::connect(&old, &QLocalServer::newConnection, [&] {
        QLocalSocket* socket = old.nextPendingConnection();
        QObject::connect(socket, &QLocalSocket::readyRead, [&heard, socket] {
            heard += socket->readAll();
            socket->write(wire::EncodeReply(quint8(wire::Kind::Open), wire::Status::Accepted));
            socket->disconnectFromServer();
        });
    });
    LinkClient client;
    client.setLinkTopic(application + QLatin1Char('|') + topic);
    client.setLinkMode(LinkClient::LinkManual);
    EXPECT_EQ(heard.toHex(), wire::EncodeRequest(wire::Kind::Open).toHex());

    // Our listener holds the name against Qt's, and Qt's client reaches it.
    LocalListener listener;
    EXPECT_FALSE(listener.Listen(SocketName(application, topic), 1));
    EXPECT_TRUE(listener.AddressInUse());
    old.close();
    ASSERT_TRUE(listener.Listen(SocketName(application, topic), 1)) << listener.ErrorString().toStdString();
    QLocalSocket peer;
    peer.setSocketOptions(QLocalSocket::AbstractNamespaceOption);
    peer.connectToServer(SocketName(application, topic));
    EXPECT_EQ(peer.state(), QLocalSocket::ConnectedState);
    std::unique_ptr<LocalStream> taken;
    EXPECT_TRUE(WaitFor([&] {
        taken.reset(listener.Accept());
        return bool(taken);
    }));
}

TEST(LocalSocket, ManyBytesReachAReaderThatTakesThemSlowly)
{
    const QString name = UniqueName();
    LocalListener listener;
    ASSERT_TRUE(listener.Listen(name, 4)) << listener.ErrorString().toStdString();
    std::unique_ptr<LocalStream> server;
    QObject::connect(&listener, &LocalListener::NewConnection, [&] {
        if (LocalStream* taken = listener.Accept()) {
            server.reset(taken);
            // It holds at most this much: it takes the bytes in as they are read.
            server->SetReadLimit(1000);
        }
    });

    // Far more than the socket holds: the writer keeps the rest for later.
    QByteArray sent(4 * 1024 * 1024, Qt::Uninitialized);
    for (qsizetype i = 0; i < sent.size(); ++i)
        sent[i] = char(i * 7 + i / 4096);
    LocalStream client;
    client.ConnectTo(name);
    ASSERT_EQ(client.state(), LocalStream::State::Connected) << client.ErrorString().toStdString();
    client.Write(sent);
    client.DisconnectAfterWrite();
    EXPECT_EQ(client.state(), LocalStream::State::Closing);
    bool clientDone = false;
    QObject::connect(&client, &LocalStream::Disconnected, [&] { clientDone = true; });

    ASSERT_TRUE(WaitFor([&] { return bool(server); }));
    QByteArray received;
    bool ended = false;
    QObject::connect(server.get(), &LocalStream::ReadyRead, [&] {
        EXPECT_LE(server->BytesAvailable(), 1000);
        received += server->Read(300);
    });
    QObject::connect(server.get(), &LocalStream::Disconnected, [&] { ended = true; });
    ASSERT_TRUE(WaitFor([&] {
        received += server->Read(300);
        return ended && server->BytesAvailable() == 0;
    }));
    EXPECT_EQ(received.size(), sent.size());
    EXPECT_TRUE(received == sent);
    EXPECT_TRUE(clientDone);
    EXPECT_EQ(server->state(), LocalStream::State::Unconnected);
}

TEST(LocalSocket, AConnectionWaitsWhileTheServersQueueIsFull)
{
    const QString name = UniqueName();
    LocalListener listener;
    ASSERT_TRUE(listener.Listen(name, 0)) << listener.ErrorString().toStdString();
    // Nothing is taken yet: the queue fills, and the next one waits.
    std::vector<std::unique_ptr<LocalStream>> clients;
    while (clients.size() < 64) {
        clients.push_back(std::make_unique<LocalStream>());
        clients.back()->ConnectTo(name);
        if (clients.back()->state() != LocalStream::State::Connected)
            break;
    }
    LocalStream& waiting = *clients.back();
    ASSERT_EQ(waiting.state(), LocalStream::State::Connecting);
    bool connected = false;
    QObject::connect(&waiting, &LocalStream::Connected, [&] { connected = true; });

    // Taking those before lets it in.
    std::vector<std::unique_ptr<LocalStream>> taken;
    EXPECT_TRUE(WaitFor([&] {
        while (LocalStream* next = listener.Accept())
            taken.emplace_back(next);
        return connected;
    }));
    EXPECT_EQ(waiting.state(), LocalStream::State::Connected);

    // Nobody at a name: refused at once.
    LocalStream nobody;
    nobody.ConnectTo(UniqueName());
    EXPECT_EQ(nobody.state(), LocalStream::State::Unconnected);
    EXPECT_FALSE(nobody.ErrorString().isEmpty());
}
