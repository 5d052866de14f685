/*
 * Asks the kernel who is at the far end of a local socket and compares that user with this
 * program's own; an identity that cannot be obtained counts as refused.
 */
#include "platform/ipc/PeerCredentials.h"

#include <sys/socket.h>
#include <unistd.h>

namespace platform::ipc {

std::optional<PeerIdentity> PeerCredentials(qintptr socketDescriptor)
{
    if (socketDescriptor < 0)
        return std::nullopt;
    ucred credentials{};
    socklen_t size = sizeof credentials;
    // The size must match too: fields left unfilled would stay zero, and uid 0 is root.
    if (::getsockopt(int(socketDescriptor), SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0
        || size != sizeof credentials)
        return std::nullopt;
    return PeerIdentity{credentials.pid, credentials.uid, credentials.gid};
}

quint32 OwnUserId()
{
    return quint32(::geteuid());
}

bool PeerAllowed(const std::optional<PeerIdentity>& peer, quint32 ownUid)
{
    return peer && peer->uid == ownUid;
}

} // namespace platform::ipc
