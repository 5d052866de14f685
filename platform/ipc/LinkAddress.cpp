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

namespace {

// "brevano-dde.<uid>.[<session>.]<application>|<topic>", or a digest of the
// names where that would be too long.
QString NameIn(const QString& application, const QString& topic, quint32 uid, const QString& session)
{
    QString prefix = QStringLiteral("brevano-dde.%1.").arg(uid);
    if (!session.isEmpty())
        prefix += session + QLatin1Char('.');
    // Encoding leaves no bar, so the one between the names is unambiguous.
    const QByteArray key = application.toCaseFolded().toUtf8().toPercentEncoding() + '|'
        + topic.toCaseFolded().toUtf8().toPercentEncoding();
    const QString readable = prefix + QString::fromLatin1(key);
    if (readable.size() <= kMaxReadableName)
        return readable;
    return prefix + QLatin1Char('#')
        + QString::fromLatin1(QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex());
}

} // namespace

QString SocketName(const QString& application, const QString& topic, quint32 uid)
{
    return NameIn(application, topic, uid, QString());
}

QString SocketName(const QString& application, const QString& topic)
{
    // A settings folder of its own (BREVANO_WINDIR) makes a session of its
    // own: its programs find only each other, never those of another session
    // of the same user.
    const QByteArray settings = qgetenv("BREVANO_WINDIR");
    const QString session = settings.isEmpty()
        ? QString()
        : QString::fromLatin1(QCryptographicHash::hash(settings, QCryptographicHash::Sha256).toHex().left(12));
    return NameIn(application, topic, OwnUserId(), session);
}

} // namespace platform::ipc
