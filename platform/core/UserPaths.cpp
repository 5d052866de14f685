#include "platform/core/UserPaths.h"

#include "platform/core/HostPaths.h"

#include <QDir>

namespace platform {

QString ShownPath(const QString& suitePath)
{
    // Only a whole path has a place on the system: a bare name or a
    // relative path ("Senza titolo", "testi\\nota.txt") shows as it is.
    const bool whole = suitePath.size() >= 2 && suitePath.at(0).isLetter() && suitePath.at(1) == QLatin1Char(':')
                       && (suitePath.size() == 2 || suitePath.at(2) == QLatin1Char('\\')
                           || suitePath.at(2) == QLatin1Char('/'));
    const QString host = whole ? HostPath(suitePath) : QString();
    if (host.isEmpty())
        return suitePath;
    // A folder named with its last backslash shows with its last slash, so
    // that a name typed after it lands inside.
    const bool folder = suitePath.endsWith(QLatin1Char('\\')) || suitePath.endsWith(QLatin1Char('/'));
    return folder && !host.endsWith(QLatin1Char('/')) ? host + QLatin1Char('/') : host;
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
