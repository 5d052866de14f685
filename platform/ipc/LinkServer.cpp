#include "platform/ipc/LinkServer.h"

#include "platform/ipc/LinkAddress.h"
#include "platform/ipc/LinkConnection.h"
#include "platform/ipc/LinkErrors.h"
#include "platform/ipc/PeerCredentials.h"

#include <QLocalServer>
#include <QLocalSocket>

namespace platform::ipc {

LinkServer::LinkServer(QString application, QString topic, QObject* parent)
    : QObject(parent)
    , m_application(std::move(application))
    , m_topic(std::move(topic))
{
}

LinkServer::~LinkServer()
{
    Close();
    // Conversations go now, while the server they count on is whole.
    qDeleteAll(findChildren<LinkConnection*>(Qt::FindDirectChildrenOnly));
}

bool LinkServer::Listen()
{
    if (IsListening())
        return true;
    m_nameTaken = false;
    m_errorString.clear();
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::AbstractNamespaceOption);
    m_server->setMaxPendingConnections(kMaxConversations);
    connect(m_server, &QLocalServer::newConnection, this, &LinkServer::OnNewConnection);
    const QString name = SocketName(m_application, m_topic);
    if (m_server->listen(name))
        return true;

    m_nameTaken = m_server->serverError() == QAbstractSocket::AddressInUseError;
    m_errorString = m_nameTaken
        ? QStringLiteral("Il collegamento \"%1|%2\" è già servito da un altro programma").arg(m_application, m_topic)
        : QStringLiteral("Impossibile servire il collegamento \"%1|%2\" (%3)")
              .arg(m_application, m_topic, m_server->errorString());
    delete m_server;
    m_server = nullptr;
    return false;
}

void LinkServer::Close()
{
    if (m_server) {
        m_server->close();
        // Later: Close may come from a handler that runs inside the server's
        // own signal.
        m_server->deleteLater();
        m_server = nullptr;
    }
    for (LinkConnection* connection : findChildren<LinkConnection*>(Qt::FindDirectChildrenOnly))
        connection->Drop();
}

bool LinkServer::IsListening() const
{
    return m_server && m_server->isListening();
}

void LinkServer::OnNewConnection()
{
    // The server may be closed by a handler while this loop runs.
    while (m_server && m_server->hasPendingConnections()) {
        QLocalSocket* socket = m_server->nextPendingConnection();
        if (!PeerAllowed(PeerCredentials(socket->socketDescriptor()), OwnUserId())) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        if (m_conversations >= kMaxConversations) {
            socket->write(wire::EncodeReply(0, wire::Status::Busy));
            socket->disconnectFromServer();
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            if (socket->state() == QLocalSocket::UnconnectedState)
                socket->deleteLater();
            emit LinkError(LinkErr::TooManyLinks);
            continue;
        }
        new LinkConnection(*this, socket, m_requestTimeoutMs); // it deletes itself when the conversation ends
    }
}

} // namespace platform::ipc
