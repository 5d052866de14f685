/*
 * Takes one request off a socket, passes it to the server's handlers and sends one status back.
 * Bytes are gathered until they parse as a whole request; then the open handler may refuse it
 * before the kind of request decides what runs. The flags only ever go from false to true and keep
 * a conversation from being dispatched, answered or ended twice. Handlers and signals may run
 * events in which this object goes away, hence the guarded pointers tested after them.
 */
#include "platform/ipc/LinkConnection.h"

#include "platform/ipc/LinkErrors.h"
#include "platform/ipc/LinkExecuteRequest.h"
#include "platform/ipc/LinkServer.h"
#include "platform/ipc/LocalStream.h"

#include <QPointer>

namespace platform::ipc {

LinkConnection::LinkConnection(LinkServer& server, LocalStream* socket, int requestTimeoutMs)
    : QObject(&server)
    , m_server(server)
    , m_socket(socket)
{
    // Taken back in the destructor, so a conversation counts until it is deleted, not just until
    // it is answered.
    ++m_server.m_conversations;
    m_socket->setParent(this);
    // Never more than one header and the longest command is taken in.
    m_socket->SetReadLimit(wire::kHeaderBytes + qint64(wire::kMaxCommandBytes) + 1);
    connect(m_socket, &LocalStream::ReadyRead, this, &LinkConnection::OnReadyRead);
    connect(m_socket, &LocalStream::Disconnected, this, &LinkConnection::OnDisconnected);
    // A client that connects and never finishes its request is let go.
    m_requestTimer.setSingleShot(true);
    connect(&m_requestTimer, &QTimer::timeout, this, [this] {
        // A malformed request leaves the timer running; this test makes its firing harmless while
        // the reply goes out.
        if (!m_dispatched)
            Drop();
    });
    m_requestTimer.start(requestTimeoutMs);
}

LinkConnection::~LinkConnection()
{
    --m_server.m_conversations;
}

void LinkConnection::OnReadyRead()
{
    if (m_dispatched || m_ended) {
        m_socket->Read(m_socket->BytesAvailable()); // nothing more is read from a conversation once its request is whole
        return;
    }
    const qint64 room = wire::kHeaderBytes + qint64(wire::kMaxCommandBytes) + 1 - m_received.size();
    m_received.append(m_socket->Read(room));
    // The whole buffer is parsed afresh each time, so a request may arrive in any number of
    // pieces.
    const wire::ParseResult parsed = wire::ParseRequest(m_received);
    // Kept even for a request that fails to parse, because the reply carries the kind; an unknown
    // one is answered as 0.
    if (m_received.size() > 5)
        m_kind = quint8(m_received.at(5));
    switch (parsed.state) {
    case wire::ParseState::Incomplete:
        return;
    case wire::ParseState::Malformed:
    case wire::ParseState::TooLarge: {
        m_dispatched = true;
        const bool knownKind = m_kind == quint8(wire::Kind::Open) || m_kind == quint8(wire::Kind::Execute)
            || m_kind == quint8(wire::Kind::Activate);
        if (!knownKind)
            m_kind = 0;
        QPointer<LinkConnection> self(this);
        emit m_server.LinkError(parsed.state == wire::ParseState::TooLarge ? LinkErr::TooLarge : LinkErr::WrongFormat);
        if (self)
            Answer(wire::Status::Malformed);
        return;
    }
    case wire::ParseState::Complete:
        m_dispatched = true;
        // The time limit covers only receiving the request; handlers and deferred replies may take
        // longer.
        m_requestTimer.stop();
        Dispatch(parsed.request);
        return;
    }
}

void LinkConnection::Dispatch(const wire::Request& request)
{
    QPointer<LinkConnection> self(this);
    QPointer<LinkServer> server(&m_server);

    bool cancel = false;
    if (m_server.m_openHandler)
        m_server.m_openHandler(cancel);
    if (!self || m_ended)
        return;
    if (cancel) {
        Answer(wire::Status::Refused);
        return;
    }
    // Set for probes too, so each conversation the open handler let through can end with
    // LinkClose, and a refused one does not.
    m_opened = true;
    if (request.kind == wire::Kind::Open) {
        Answer(wire::Status::Accepted);
        return;
    }
    if (request.kind == wire::Kind::Activate) {
        // Stays false without a handler, so the request is then refused.
        bool done = false;
        if (server && server->m_activateHandler) {
            const LinkServer::ActivateHandler handler = server->m_activateHandler;
            done = handler();
        }
        if (self)
            Answer(done ? wire::Status::Accepted : wire::Status::Refused);
        return;
    }

    LinkExecuteRequest execute(request.command, this);
    if (server && server->m_executeHandler) {
        // The handler may let events run; a copy keeps it alive if the server
        // sets another one meanwhile.
        const LinkServer::ExecuteHandler handler = server->m_executeHandler;
        handler(execute);
    }
    if (!self)
        return;
    // A deferred request gets no reply here and stays open, with no timer, until Answer, Drop or
    // the client's disconnect.
    if (!execute.Deferred())
        Answer(execute.Cancel() ? wire::Status::Refused : wire::Status::Accepted);
}

void LinkConnection::Answer(wire::Status status)
{
    if (m_answered || m_ended)
        return;
    // The first status wins. The object lives on until the disconnect, where OnDisconnected cleans
    // up.
    m_answered = true;
    m_socket->Write(wire::EncodeReply(m_kind, status));
    // Closing waits until the reply is written; the client then reads it and
    // sees the end.
    m_socket->DisconnectAfterWrite();
}

void LinkConnection::Drop()
{
    if (m_ended)
        return;
    // Set before Abort, so that a Disconnected signal it raises finds the conversation ended and
    // emits no LinkClose.
    m_ended = true;
    m_socket->Abort();
    // Deferred because the call may come from this object's own timer.
    deleteLater();
}

void LinkConnection::OnDisconnected()
{
    if (m_ended)
        return;
    m_ended = true;
    m_requestTimer.stop();
    if (m_opened)
        emit m_server.LinkClose();
    deleteLater();
}

} // namespace platform::ipc
