/*
 * Binds a non-blocking socket to an abstract name and lets a socket notifier raise NewConnection
 * when clients wait; Accept then hands them out one at a time as LocalStream objects until it
 * gives null. m_fd is -1 while nothing listens, and Close brings that state back, so Listen and
 * Close can be called in any order.
 */
#include "platform/ipc/LocalListener.h"

#include "platform/ipc/LocalStream.h"

#include <QSocketNotifier>

#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace platform::ipc {

LocalListener::LocalListener(QObject* parent)
    : QObject(parent)
{
}

LocalListener::~LocalListener()
{
    Close();
}

bool LocalListener::Listen(const QString& name, int backlog)
{
    Close();
    m_addressInUse = false;
    m_errorString.clear();
    sockaddr_un address;
    const unsigned length = LocalStream::AbstractAddress(name, &address);
    if (length == 0) {
        m_errorString = QStringLiteral("Nome del socket non valido");
        return false;
    }
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0 || ::bind(fd, reinterpret_cast<const sockaddr*>(&address), socklen_t(length)) != 0
        || ::listen(fd, backlog) != 0) {
        // Saved at once, since the calls after it, close among them, may change errno.
        const int error = errno;
        m_addressInUse = error == EADDRINUSE;
        m_errorString = QString::fromLocal8Bit(std::strerror(error));
        if (fd >= 0)
            ::close(fd);
        return false;
    }
    m_fd = fd;
    m_notifier = new QSocketNotifier(m_fd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &LocalListener::NewConnection);
    return true;
}

void LocalListener::Close()
{
    if (m_notifier) {
        // Off before the descriptor is closed, as its number may soon belong to another file.
        m_notifier->setEnabled(false);
        // Later: Close may come from a handler of the notifier's own signal.
        m_notifier->deleteLater();
        m_notifier = nullptr;
    }
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

LocalStream* LocalListener::Accept()
{
    if (m_fd < 0)
        return nullptr;
    int fd;
    // A client that gave up while waiting (ECONNABORTED) is skipped; an empty queue gives EAGAIN,
    // which ends the loop and returns null.
    do
        fd = ::accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    while (fd < 0 && (errno == EINTR || errno == ECONNABORTED));
    if (fd < 0)
        return nullptr;
    auto* stream = new LocalStream;
    stream->Adopt(fd);
    return stream;
}

} // namespace platform::ipc
