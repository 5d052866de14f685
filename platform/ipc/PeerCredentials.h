#pragma once

#include <QtGlobal>
#include <optional>

// Who is at the other end of a local socket, as the kernel says
// (SO_PEERCRED on the descriptor): the user of a connecting client, or of the
// server a client reached. Our programs only talk to programs of their own
// user.
namespace platform::ipc {

struct PeerIdentity
{
    qint64 pid = 0;
    quint32 uid = 0;
    quint32 gid = 0;
};

// The peer of a connected local socket; nullopt when the kernel cannot say.
std::optional<PeerIdentity> PeerCredentials(qintptr socketDescriptor);

// The effective user id of this program.
quint32 OwnUserId();

// True only for a known peer of the same user; root is no exception either
// way.
bool PeerAllowed(const std::optional<PeerIdentity>& peer, quint32 ownUid);

} // namespace platform::ipc
