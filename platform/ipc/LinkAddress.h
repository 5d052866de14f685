#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

// Where the server of an "application|topic" listens: an abstract local
// socket (no file on disk, gone with its process) whose name carries the
// user id, so that each user's programs have names of their own. Abstract
// names are open to every user on the machine, which is why both ends also
// check the peer's user (PeerCredentials.h).
namespace platform::ipc {

struct LinkTopicParts
{
    QString application; // "Brevano Orvanto"
    QString topic;       // "BrevanoDoc"
};

// Splits a link topic "application|topic" at its first "|"; nullopt when
// either side is empty or the bar is missing. Blanks belong to the names.
std::optional<LinkTopicParts> SplitLinkTopic(const QString& linkTopic);

// The socket name of a server for a user. Application and topic match without
// regard to case, as such names always did; blanks and any other character
// are kept (percent-encoded, with a bare "|" between the two), and a name too
// long for a socket address is replaced by a digest of it.
QString SocketName(const QString& application, const QString& topic, quint32 uid);
// The same for the user this program runs as, in the session its settings
// folder makes (BREVANO_WINDIR): programs started with another settings
// folder neither find nor answer these.
QString SocketName(const QString& application, const QString& topic);

} // namespace platform::ipc
