/*
 * Runs one non-blocking local socket from the event loop. ConnectTo or Adopt leads to Watch, which
 * sets up two notifiers: reading fills m_received for Read, and writing drains m_toSend, which
 * Write fills. Endings pass through CloseSocket, which drops unsent bytes but leaves received
 * ones. Its callers decide about Disconnected: emitted directly where the event loop is the
 * caller, posted through Lose where it may be the user of the class, left out by Abort.
 * m_generation keeps a posted signal from being told for a later connection.
 */
#include "platform/ipc/LocalStream.h"

#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace platform::ipc {

namespace {

// How often a connection the server's queue could not take is tried again.
constexpr int kRetryMs = 10;
// The most read at once, and the reads a single wake-up does before letting
// other events run.
constexpr qint64 kReadChunk = 64 * 1024;
constexpr int kReadsPerWake = 16;

QString SystemError(int number)
{
    return QString::fromLocal8Bit(std::strerror(number));
}

} // namespace

unsigned LocalStream::AbstractAddress(const QString& name, void* address)
{
    const QByteArray bytes = name.toUtf8();
    auto* socketAddress = static_cast<sockaddr_un*>(address);
    // The leading NUL and the name fill the path; no terminating NUL.
    if (bytes.isEmpty() || bytes.size() + 1 > qsizetype(sizeof socketAddress->sun_path))
        return 0;
    std::memset(socketAddress, 0, sizeof *socketAddress);
    socketAddress->sun_family = AF_UNIX;
    std::memcpy(socketAddress->sun_path + 1, bytes.constData(), size_t(bytes.size()));
    // In an abstract name the bytes up to this length all count, so passing the size of the whole
    // structure would give another address. On Linux "abc" gives 2 + 1 + 3 = 6.
    return unsigned(offsetof(sockaddr_un, sun_path) + 1 + size_t(bytes.size()));
}

LocalStream::LocalStream(QObject* parent)
    : QObject(parent)
{
}

LocalStream::~LocalStream()
{
    CloseSocket();
}

void LocalStream::ConnectTo(const QString& name)
{
    Abort();
    m_received.clear();
    m_errorString.clear();
    m_name = name;
    m_fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (m_fd < 0) {
        m_errorString = SystemError(errno);
        return;
    }
    m_state = State::Connecting;
    TryConnect();
}

void LocalStream::TryConnect()
{
    sockaddr_un address;
    const unsigned length = AbstractAddress(m_name, &address);
    if (length == 0) {
        CloseSocket();
        m_errorString = QStringLiteral("Nome del socket non valido");
        return;
    }
    // EISCONN can come on a retry when an earlier attempt went through after all.
    if (::connect(m_fd, reinterpret_cast<const sockaddr*>(&address), socklen_t(length)) == 0 || errno == EISCONN) {
        if (m_retry)
            m_retry->stop();
        m_state = State::Connected;
        Watch();
        return;
    }
    const int error = errno;
    if (error == EAGAIN || error == EINPROGRESS || error == EINTR) {
        // The server's queue is full: it takes the connection once it has
        // taken those before.
        if (!m_retry) {
            m_retry = new QTimer(this);
            m_retry->setInterval(kRetryMs);
            // The outcome is told here and not in TryConnect, since ConnectTo also calls that and
            // reports through the state. While still Connecting nothing is emitted and the next
            // tick tries again.
            connect(m_retry, &QTimer::timeout, this, [this] {
                TryConnect();
                if (m_state == State::Connected)
                    emit Connected();
                else if (m_state == State::Unconnected)
                    emit Disconnected();
            });
        }
        m_retry->start();
        return;
    }
    CloseSocket();
    m_errorString = SystemError(error);
}

void LocalStream::Adopt(int fd)
{
    // Must be connected and non-blocking, as recv in OnReadable passes no flag against waiting;
    // the stream closes it from now on.
    m_fd = fd;
    m_state = State::Connected;
    Watch();
}

void LocalStream::Watch()
{
    ++m_generation;
    m_readNotifier = new QSocketNotifier(m_fd, QSocketNotifier::Read, this);
    connect(m_readNotifier, &QSocketNotifier::activated, this, &LocalStream::OnReadable);
    m_writeNotifier = new QSocketNotifier(m_fd, QSocketNotifier::Write, this);
    // An idle socket is nearly always writable, so left on it would keep firing; Flush turns it on
    // when the peer is slow.
    m_writeNotifier->setEnabled(false);
    connect(m_writeNotifier, &QSocketNotifier::activated, this, &LocalStream::OnWritable);
}

QByteArray LocalStream::Read(qint64 most)
{
    const QByteArray taken = m_received.left(qMax<qint64>(most, 0));
    m_received.remove(0, taken.size());
    // With a limit of 10 and 10 bytes waiting, Read(4) leaves 6 and reading resumes. After the
    // connection's end there is no notifier, yet the bytes can still be taken.
    if (m_readNotifier && (m_readLimit <= 0 || m_received.size() < m_readLimit))
        m_readNotifier->setEnabled(true);
    return taken;
}

void LocalStream::SetReadLimit(qint64 bytes)
{
    m_readLimit = qMax<qint64>(bytes, 0);
}

void LocalStream::OnReadable()
{
    bool received = false;
    bool ended = false;
    for (int reads = 0; reads < kReadsPerWake && !ended; ++reads) {
        const qint64 room = m_readLimit > 0 ? qMin(kReadChunk, m_readLimit - m_received.size()) : kReadChunk;
        if (room <= 0) {
            // Read() lets bytes in again once some were taken.
            m_readNotifier->setEnabled(false);
            break;
        }
        const qsizetype had = m_received.size();
        // Grown so that recv writes straight into the buffer, then cut to what came; errno is kept
        // before the second resize, which might change it.
        m_received.resize(had + room);
        const ssize_t got = ::recv(m_fd, m_received.data() + had, size_t(room), 0);
        const int error = errno;
        m_received.resize(had + qMax<ssize_t>(got, 0));
        if (got > 0) {
            received = true;
            // A short read suggests the queue is empty; the notifier fires again for later bytes
            // or the end.
            if (got < room)
                break;
            continue;
        }
        if (got < 0 && error == EINTR)
            continue;
        if (got < 0 && (error == EAGAIN || error == EWOULDBLOCK))
            break;
        // 0: the peer closed its end; else the connection broke (a peer that
        // closes with bytes of ours unread resets it, after what it sent).
        if (got < 0)
            m_errorString = SystemError(error);
        ended = true;
    }
    // Closed before the signals, so handlers find the stream Unconnected with its last bytes still
    // readable.
    if (ended)
        CloseSocket();
    QPointer<LocalStream> self(this);
    if (received)
        emit ReadyRead();
    if (ended && self)
        emit Disconnected();
}

void LocalStream::Write(const QByteArray& bytes)
{
    if (m_state != State::Connected || bytes.isEmpty())
        return;
    m_toSend += bytes;
    if (!Flush())
        WriteFailed();
}

void LocalStream::WriteFailed()
{
    // The peer has gone or stopped reading. What it sent before may still
    // wait to be read: the reading side sees the end after it, unless it is
    // not reading now.
    m_toSend.clear();
    m_writeNotifier->setEnabled(false);
    if (m_state == State::Closing || !m_readNotifier->isEnabled())
        Lose();
}

// True means the connection holds, not that everything has left: a full socket buffer also gives
// true, with the rest kept in m_toSend for OnWritable.
bool LocalStream::Flush()
{
    while (!m_toSend.isEmpty()) {
        // MSG_NOSIGNAL turns a vanished peer into an EPIPE error instead of a SIGPIPE, which by
        // default ends the process.
        const ssize_t sent = ::send(m_fd, m_toSend.constData(), size_t(m_toSend.size()), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent > 0) {
            m_toSend.remove(0, sent);
            continue;
        }
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            m_writeNotifier->setEnabled(true);
            return true;
        }
        m_errorString = SystemError(errno);
        return false;
    }
    m_writeNotifier->setEnabled(false);
    return true;
}

void LocalStream::OnWritable()
{
    if (!Flush()) {
        WriteFailed();
    } else if (m_toSend.isEmpty() && m_state == State::Closing) {
        CloseSocket();
        emit Disconnected();
    }
}

void LocalStream::DisconnectAfterWrite()
{
    // With nothing to send it ends now; otherwise Closing refuses further writes and OnWritable
    // ends it once m_toSend is empty.
    if (m_state == State::Connecting || (m_state == State::Connected && m_toSend.isEmpty()))
        Lose();
    else if (m_state == State::Connected)
        m_state = State::Closing;
}

void LocalStream::Abort()
{
    CloseSocket();
    ++m_generation;
}

void LocalStream::CloseSocket()
{
    if (m_retry)
        m_retry->stop();
    // Deleted later, because a notifier's own signal may be what led here.
    for (QSocketNotifier** notifier : {&m_readNotifier, &m_writeNotifier}) {
        if (*notifier) {
            (*notifier)->setEnabled(false);
            (*notifier)->deleteLater();
            *notifier = nullptr;
        }
    }
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_state = State::Unconnected;
    m_toSend.clear();
}

void LocalStream::Lose()
{
    CloseSocket();
    const quint64 generation = m_generation;
    // If ConnectTo runs before this fires, m_generation has moved on and the signal is dropped;
    // deleting the stream cancels the call too.
    QTimer::singleShot(0, this, [this, generation] {
        if (generation == m_generation && m_state == State::Unconnected)
            emit Disconnected();
    });
}

} // namespace platform::ipc
