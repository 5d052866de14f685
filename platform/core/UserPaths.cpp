#include "platform/core/UserPaths.h"

#include "platform/core/HostPaths.h"

#include <QDir>

namespace platform {

QString ShownPath(const QString& suitePath)
{
    const QString host = HostPath(suitePath);
    return host.isEmpty() ? suitePath : host;
}

QString TypedPath(const QString& text)
{
    const QString typed = text.trimmed();
    if (typed == QLatin1String("~") || typed.startsWith(QLatin1String("~/")))
        return SuitePath(QDir::homePath() + typed.mid(1));
    if (typed.startsWith(QLatin1Char('/')))
        return SuitePath(typed);
    return text;
}

} // namespace platform
