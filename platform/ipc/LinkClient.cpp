/*
 * Turns each link operation into one short socket conversation and its status into a return or a
 * thrown error. No connection outlives a call: an open link is only a remembered mode, which the
 * execute and activate calls require and which a successful probe sets. The topic therefore has to
 * be set before the mode. All three operations pass through Exchange, which connects, checks the
 * peer's user, sends one request and waits for the reply under a single deadline.
 */
#include "platform/ipc/LinkClient.h"

#include "platform/core/Clock.h"
#include "platform/core/Error.h"
#include "platform/ipc/LinkAddress.h"
#include "platform/ipc/LinkErrors.h"
#include "platform/ipc/LocalStream.h"
#include "platform/ipc/PeerCredentials.h"
#include "platform/ui/Events.h"

#include <QPointer>
#include <QScopeGuard>

namespace platform::ipc {

namespace {

// The longest single wait; the loop then looks at the clock again.
constexpr int kWaitSliceMs = 50;

// Callers rely on this not returning: Exchange, for one, dereferences the split topic right after
// its check.
[[noreturn]] void Fail(int number, const QString& description, const QString& member)
{
    throw Error(number, description, member);
}

} // namespace

LinkClient::LinkClient(QObject* parent)
    : QObject(parent)
{
}

void LinkClient::setLinkTopic(const QString& topic)
{
    // Setting the same topic again leaves an open link open. Closing sends nothing to the server.
    if (topic != m_topic)
        m_mode = LinkNone;
    m_topic = topic;
}

void LinkClient::setLinkMode(int mode)
{
    const QString member = QStringLiteral("LinkMode");
    if (mode == LinkNone) {
        m_mode = LinkNone;
        return;
    }
    if (mode != LinkManual)
        Fail(LinkErrorNumber::InvalidCall, QStringLiteral("Modalità di collegamento non disponibile"), member);
    // Closed before the checks and the probe, so that any throw below leaves no link, even when
    // one was open before.
    m_mode = LinkNone;
    if (!SplitLinkTopic(m_topic))
        Fail(LinkErrorNumber::InvalidTopic,
             QStringLiteral("Impossibile impostare LinkMode: LinkTopic non valido"), member);
    if (Exchange(wire::Kind::Open, QString(), member) != wire::Status::Accepted)
        Fail(LinkErrorNumber::NoApplication,
             QStringLiteral("L'applicazione \"%1\" non accetta il collegamento").arg(m_topic), member);
    m_mode = LinkManual; // Exchange has thrown if this client went meanwhile
}

void LinkClient::LinkExecute(const QString& command)
{
    const QString member = QStringLiteral("LinkExecute");
    if (m_mode != LinkManual)
        Fail(LinkErrorNumber::NoChannel, QStringLiteral("Comando DDE senza collegamento aperto"), member);
    // The limit counts UTF-8 bytes, not characters: an "è" takes two.
    if (quint64(command.toUtf8().size()) > wire::kMaxCommandBytes)
        Fail(LinkErrorNumber::InvalidCall, QStringLiteral("Comando DDE troppo lungo"), member);
    if (Exchange(wire::Kind::Execute, command, member) != wire::Status::Accepted)
        Fail(LinkErrorNumber::Refused, QStringLiteral("L'applicazione esterna non esegue il comando DDE"), member);
}

void LinkClient::LinkActivate()
{
    const QString member = QStringLiteral("LinkActivate");
    if (m_mode != LinkManual)
        Fail(LinkErrorNumber::NoChannel, QStringLiteral("Comando DDE senza collegamento aperto"), member);
    if (Exchange(wire::Kind::Activate, QString(), member) != wire::Status::Accepted)
        Fail(LinkErrorNumber::Refused,
             QStringLiteral("L'applicazione \"%1\" non può essere portata in primo piano").arg(m_topic), member);
}

int LinkClient::TimeoutMilliseconds() const
{
    // Tenths to milliseconds: 50 gives 5000, -1 gives 6553500 (about 109 minutes). Other negative
    // values count as 0, which times out unless the awaited state is already there.
    const int tenths = m_timeout == -1 ? kLongestTimeout : qBound(0, m_timeout, kLongestTimeout);
    return tenths * 100;
}

wire::Status LinkClient::Exchange(wire::Kind kind, const QString& command, const QString& member)
{
    const auto parts = SplitLinkTopic(m_topic);
    if (!parts)
        Fail(LinkErrorNumber::InvalidTopic, QStringLiteral("LinkTopic non valido"), member);
    // Copied because the wait may outlive this object or see its topic changed; the messages below
    // use the copy.
    const QString topic = m_topic;
    // Connecting and waiting for the reply share this one deadline; the second wait gets only what
    // the first left over.
    const qint64 deadline = MonotonicMilliseconds() + TimeoutMilliseconds();
    QPointer<LinkClient> self(this);

    // Everything below lives on this call's stack: the client may be deleted,
    // or called again, while events run during the wait.
    LocalStream socket;
    QByteArray reply;
    bool ended = false;
    bool wake = false; // something happened on the socket: look again
    const auto readReply = [&] {
        // Takes at most one byte more than a reply has, so an overlong answer can be told from a
        // proper one without storing all of it.
        if (reply.size() <= wire::kReplyBytes)
            reply.append(socket.Read(wire::kReplyBytes + 1 - reply.size()));
    };
    QObject::connect(&socket, &LocalStream::Connected, [&] { wake = true; });
    QObject::connect(&socket, &LocalStream::ReadyRead, [&] { readReply(); wake = true; });
    QObject::connect(&socket, &LocalStream::Disconnected, [&] { ended = wake = true; });

    // The socket's signals go first when this call ends, before the locals
    // they touch.
    const auto quiet = qScopeGuard([&] { QObject::disconnect(&socket, nullptr, nullptr, nullptr); });

    // Lets events run until done() or the deadline; false when time ran out.
    const auto waitUntil = [&](const auto& done) {
        // The condition is tested before the clock, so a result that is already there counts even
        // after the deadline.
        while (!done()) {
            const qint64 left = deadline - MonotonicMilliseconds();
            if (left <= 0)
                return false;
            // Clearing the flag loses nothing: the signal handlers also record the end and the
            // bytes, and done() has just looked at the current state.
            wake = false;
            // With 120 ms left and no wake-up, the slices asked for are at most 50, 50 and 20 ms.
            WaitMilliseconds(int(qMin<qint64>(left, kWaitSliceMs)), &wake);
        }
        return true;
    };

    socket.ConnectTo(SocketName(parts->application, parts->topic));
    // The result is not needed, since the socket's state tells the cases apart: still connecting
    // means time ran out, any other unconnected state that nobody answers.
    waitUntil([&] { return socket.state() != LocalStream::State::Connecting; });
    if (socket.state() != LocalStream::State::Connected) {
        if (socket.state() == LocalStream::State::Connecting)
            Fail(LinkErrorNumber::Timeout, QStringLiteral("Tempo scaduto in attesa della risposta DDE"), member);
        Fail(LinkErrorNumber::NoApplication,
             QStringLiteral("Nessuna applicazione risponde al collegamento \"%1\"").arg(topic), member);
    }
    // This has to come before the write, so that no command reaches another user's program.
    if (!PeerAllowed(PeerCredentials(socket.Descriptor()), OwnUserId())) {
        socket.Abort();
        Fail(LinkErrorNumber::NoApplication,
             QStringLiteral("Il collegamento \"%1\" è servito da un programma di un altro utente").arg(topic), member);
    }

    socket.Write(wire::EncodeRequest(kind, command));
    const bool inTime = waitUntil([&] { return ended || reply.size() >= wire::kReplyBytes; });
    // Picks up bytes still waiting in the socket when the wait ended by a close or by the
    // deadline.
    readReply();
    // A complete reply is used even if time ran out. A short one after an early close is not a
    // timeout and goes on to the parser.
    if (reply.size() < wire::kReplyBytes && !inTime) {
        socket.Abort();
        Fail(LinkErrorNumber::Timeout, QStringLiteral("Tempo scaduto in attesa della risposta DDE"), member);
    }
    socket.Abort();
    // The callers touch their members after this returns, so a deleted client must leave by an
    // exception.
    if (!self)
        Fail(LinkErrorNumber::ConversationGone, QStringLiteral("Collegamento DDE chiuso durante l'attesa"), member);
    const std::optional<wire::Status> status = wire::ParseReply(reply, kind);
    if (!status)
        Fail(LinkErrorNumber::ApplicationQuit,
             QStringLiteral("L'applicazione \"%1\" ha chiuso il collegamento senza rispondere").arg(topic), member);
    // Handled here for every kind of request, so callers need only tell Accepted from the rest.
    if (*status == wire::Status::Busy)
        Fail(LinkErrorNumber::Busy, QStringLiteral("L'applicazione \"%1\" è occupata").arg(topic), member);
    return *status;
}

} // namespace platform::ipc
