/*
 * Serves one application and topic pair: Listen opens a LocalListener, whose NewConnection signal
 * leads OnNewConnection to take the waiting streams, turn away peers that are not allowed and
 * clients beyond the limit, and give the rest to a LinkConnection. A null m_server means not
 * serving, and both IsListening and the accept loop rely on that. Close may run in the middle of a
 * handler, and Listen can start afresh after it.
 */
#include "platform/ipc/LinkServer.h"

#include "platform/ipc/LinkAddress.h"
#include "platform/ipc/LinkConnection.h"
#include "platform/ipc/LinkErrors.h"
#include "platform/ipc/LocalListener.h"
#include "platform/ipc/LocalStream.h"
#include "platform/ipc/PeerCredentials.h"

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
    m_server = new LocalListener(this);
    connect(m_server, &LocalListener::NewConnection, this, &LinkServer::OnNewConnection);
    if (m_server->Listen(SocketName(m_application, m_topic), kMaxConversations))
        return true;

    // The listener holds the reason for the failure, so it is copied out before the listener is
    // deleted.
    m_nameTaken = m_server->AddressInUse();
    m_errorString = m_nameTaken
        ? QStringLiteral("Il collegamento \"%1|%2\" è già servito da un altro programma").arg(m_application, m_topic)
        : QStringLiteral("Impossibile servire il collegamento \"%1|%2\" (%3)")
              .arg(m_application, m_topic, m_server->ErrorString());
    delete m_server;
    m_server = nullptr;
    return false;
}

void LinkServer::Close()
{
    if (m_server) {
        m_server->Close();
        // Later: Close may come from a handler that runs inside the server's
        // own signal.
        m_server->deleteLater();
        // Ends the loop in OnNewConnection if that is what led here, and lets a later Listen make
        // a new listener.
        m_server = nullptr;
    }
    for (LinkConnection* connection : findChildren<LinkConnection*>(Qt::FindDirectChildrenOnly))
        connection->Drop();
}

bool LinkServer::IsListening() const
{
    return m_server && m_server->IsListening();
}

void LinkServer::OnNewConnection()
{
    // The server may be closed by a handler while this loop runs.
    while (m_server) {
        LocalStream* socket = m_server->Accept();
        if (!socket)
            break;
        if (!PeerAllowed(PeerCredentials(socket->Descriptor()), OwnUserId())) {
            delete socket; // closed unheard
            continue;
        }
        // With 32 conversations open, the next client is answered Busy without its request being
        // read, hence kind 0, which goes out as 0x80.
        if (m_conversations >= kMaxConversations) {
            // Parented so that the server's end also deletes a stream still sending; otherwise
            // Disconnected does it after the reply.
            socket->setParent(this);
            connect(socket, &LocalStream::Disconnected, socket, &QObject::deleteLater);
            socket->Write(wire::EncodeReply(0, wire::Status::Busy));
            socket->DisconnectAfterWrite();
            emit LinkError(LinkErr::TooManyLinks);
            continue;
        }
        new LinkConnection(*this, socket, m_requestTimeoutMs); // it deletes itself when the conversation ends
    }
}

} // namespace platform::ipc
