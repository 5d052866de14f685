#pragma once

#include <QString>
#include <memory>

namespace platform::ipc {

class LinkConnection;

// The acknowledgement of an execute string whose work goes on after the
// server's handler returned (a sentence being spoken, a file being loaded).
// Copies share one reply. The client keeps waiting, within its own time
// limit, until Finish is called; when the last copy of an unfinished reply
// goes, the client gets a refusal, so nobody waits for a reply that cannot
// come. A reply whose client has already gone does nothing.
class DeferredReply
{
public:
    DeferredReply() = default;

    // Sends the acknowledgement (accepted) or the refusal; later calls do
    // nothing.
    void Finish(bool accepted);
    // True until Finish was called.
    bool Pending() const;

private:
    friend class LinkExecuteRequest;
    struct State;
    explicit DeferredReply(std::shared_ptr<State> state);
    std::shared_ptr<State> m_state;
};

// One execute string as the server's handler gets it. Cancel is True on entry:
// the handler sets it False to accept the string, or leaves it to refuse it.
// The reply leaves when the handler returns, unless the handler deferred it.
class LinkExecuteRequest
{
public:
    LinkExecuteRequest(QString command, LinkConnection* connection);

    const QString& CmdStr() const { return m_command; }
    bool Cancel() const { return m_cancel; }
    void setCancel(bool cancel) { m_cancel = cancel; }

    // Holds the reply back; Cancel no longer counts. Calling it again gives
    // the same reply.
    DeferredReply Defer();
    bool Deferred() const { return bool(m_reply.m_state); }

private:
    QString m_command;
    bool m_cancel = true;
    LinkConnection* m_connection;
    DeferredReply m_reply;
};

} // namespace platform::ipc
