/*
 * Holds back the answer to an execute string until the work behind it ends: Defer makes one shared
 * State for the request, and the first Finish on it, or its destruction, answers over the
 * connection.
 */
#include "platform/ipc/LinkExecuteRequest.h"

#include "platform/ipc/LinkConnection.h"

#include <QPointer>

namespace platform::ipc {

struct DeferredReply::State
{
    QPointer<LinkConnection> connection;
    bool finished = false;

    void Finish(bool accepted)
    {
        if (finished)
            return;
        // Set before Answer, so a Finish that comes back in while the answer goes out finds the
        // reply spent and sends nothing more.
        finished = true;
        if (connection)
            connection->Answer(accepted ? wire::Status::Accepted : wire::Status::Refused);
    }

    ~State() { Finish(false); }
};

DeferredReply::DeferredReply(std::shared_ptr<State> state)
    : m_state(std::move(state))
{
}

void DeferredReply::Finish(bool accepted)
{
    if (m_state)
        m_state->Finish(accepted);
}

bool DeferredReply::Pending() const
{
    return m_state && !m_state->finished;
}

LinkExecuteRequest::LinkExecuteRequest(QString command, LinkConnection* connection)
    : m_command(std::move(command))
    , m_connection(connection)
{
}

DeferredReply LinkExecuteRequest::Defer()
{
    if (!m_reply.m_state) {
        auto state = std::make_shared<DeferredReply::State>();
        state->connection = m_connection;
        m_reply = DeferredReply(std::move(state));
    }
    return m_reply;
}

} // namespace platform::ipc
