#include "platform/core/UserPaths.h"

#include "platform/core/HostPaths.h"

#include <QDir>

namespace platform {

namespace {

bool IsSeparator(QChar c)
{
    return c == QLatin1Char('\\') || c == QLatin1Char('/');
}

} // namespace

QString ShownPath(const QString& suitePath)
{
    if (suitePath.isEmpty())
        return suitePath;
    // A path from the current drive's root ("\Lavori\demo.ovd") is a whole
    // path on that drive.
    if (IsSeparator(suitePath.at(0)) && !(suitePath.size() > 1 && IsSeparator(suitePath.at(1))))
        return ShownPath(AbsoluteSuitePath(suitePath));
    const bool drive = suitePath.size() >= 2 && suitePath.at(0).isLetter() && suitePath.at(1) == QLatin1Char(':');
    if (!drive) {
        // A name relative to a document's folder ("..\slides\nodo2.ply")
        // reads with the system's separator; a bare name stays as it is.
        QString relative = suitePath;
        return relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
    }
    // Only a whole path has a place on the system.
    const bool whole = suitePath.size() == 2 || IsSeparator(suitePath.at(2));
    const QString host = whole ? HostPath(suitePath) : QString();
    if (host.isEmpty())
        return suitePath;
    // A folder named with its last backslash shows with its last slash, so
    // that a name typed after it lands inside.
    const bool folder = IsSeparator(suitePath.back());
    return folder && !host.endsWith(QLatin1Char('/')) ? host + QLatin1Char('/') : host;
}

QString TypedPath(const QString& text)
{
    const QString typed = text.trimmed();
    if (typed == QLatin1String("~") || typed.startsWith(QLatin1String("~/")))
        return SuitePath(QDir::homePath() + typed.mid(1));
    if (typed.startsWith(QLatin1Char('/')))
        return SuitePath(typed);
    // A name relative to a folder is kept with the suite's separator, as
    // ShownPath showed it; an address stays as it was typed.
    const bool drive = typed.size() >= 2 && typed.at(0).isLetter() && typed.at(1) == QLatin1Char(':');
    if (!drive && typed.contains(QLatin1Char('/')) && !typed.contains(QLatin1String("://")))
        return QString(text).replace(QLatin1Char('/'), QLatin1Char('\\'));
    return text;
}

} // namespace platform
