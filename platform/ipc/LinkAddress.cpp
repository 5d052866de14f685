#include "platform/ipc/LinkAddress.h"

#include "platform/ipc/PeerCredentials.h"

#include <QCryptographicHash>

namespace platform::ipc {

namespace {

// An abstract address holds at most 107 bytes after its leading NUL; the
// longest readable name stays well below.
constexpr qsizetype kMaxReadableName = 100;

} // namespace

std::optional<LinkTopicParts> SplitLinkTopic(const QString& linkTopic)
{
    const qsizetype bar = linkTopic.indexOf(QLatin1Char('|'));
    if (bar <= 0 || bar == linkTopic.size() - 1)
        return std::nullopt;
    return LinkTopicParts{linkTopic.left(bar), linkTopic.mid(bar + 1)};
}

QString SocketName(const QString& application, const QString& topic, quint32 uid)
{
    const QString prefix = QStringLiteral("brevano-dde.%1.").arg(uid);
    // Encoding leaves no bar, so the one between the names is unambiguous.
    const QByteArray key = application.toCaseFolded().toUtf8().toPercentEncoding() + '|'
        + topic.toCaseFolded().toUtf8().toPercentEncoding();
    const QString readable = prefix + QString::fromLatin1(key);
    if (readable.size() <= kMaxReadableName)
        return readable;
    return prefix + QLatin1Char('#')
        + QString::fromLatin1(QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex());
}

QString SocketName(const QString& application, const QString& topic)
{
    return SocketName(application, topic, OwnUserId());
}

} // namespace platform::ipc
