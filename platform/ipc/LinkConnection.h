#pragma once

#include "platform/ipc/LinkWire.h"

#include <QByteArray>
#include <QObject>
#include <QTimer>

namespace platform::ipc {

class LinkServer;
class LocalStream;

// One conversation on the server's side: reads the one request of a client
// of this user, runs the server's handlers and sends the one reply. It
// deletes itself when the connection ends. Used by LinkServer alone.
class LinkConnection : public QObject
{
    Q_OBJECT

public:
    LinkConnection(LinkServer& server, LocalStream* socket, int requestTimeoutMs);
    ~LinkConnection() override;

    // Sends the reply and ends the conversation; later calls do nothing.
    void Answer(wire::Status status);
    // Ends the conversation without a reply (the server stops serving).
    void Drop();

private:
    void OnReadyRead();
    void Dispatch(const wire::Request& request);
    void OnDisconnected();

    LinkServer& m_server;
    LocalStream* m_socket;
    QTimer m_requestTimer;
    QByteArray m_received;
    quint8 m_kind = 0;
    bool m_dispatched = false;
    bool m_answered = false;
    bool m_opened = false;
    bool m_ended = false;
};

} // namespace platform::ipc
