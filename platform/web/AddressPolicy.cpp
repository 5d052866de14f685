/*
 * Turns text into an address and decides by its scheme whether it may be shown. AddressFromText
 * only converts, so its result still has to go through CheckAddress. A failed conversion gives an
 * empty QUrl, which CheckAddress refuses as invalid.
 */
#include "platform/web/AddressPolicy.h"

#include "platform/core/HostPaths.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace platform::web {

AddressVerdict CheckAddress(const QUrl& url)
{
    if (!url.isValid())
        return AddressVerdict::RefusedScheme;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        return url.host().isEmpty() ? AddressVerdict::RefusedScheme : AddressVerdict::Allowed;
    // Only the path is compared, so "about:blank#top" is allowed too.
    if (scheme == QLatin1String("about"))
        return url.path() == QLatin1String("blank") ? AddressVerdict::Allowed : AddressVerdict::RefusedScheme;
    if (scheme == QLatin1String("file")) {
        // Files of this machine only, never of a share named by host.
        if (!url.host().isEmpty())
            return AddressVerdict::RefusedScheme;
        // A folder counts as missing, because isFile is true for files only.
        return QFileInfo(url.toLocalFile()).isFile() ? AddressVerdict::Allowed : AddressVerdict::MissingFile;
    }
    return AddressVerdict::RefusedScheme;
}

QUrl AddressFromText(const QString& text)
{
    static const QRegularExpression drivePath(QStringLiteral("^[A-Za-z]:[\\\\/]"));
    const QString trimmed = text.trimmed();
    // Drive paths are caught before QUrl parses them, since it would read the "C" of "C:\..." as a
    // scheme.
    if (drivePath.match(trimmed).hasMatch()) {
        const QString host = HostPath(trimmed);
        return host.isEmpty() ? QUrl() : QUrl::fromLocalFile(host);
    }
    return QUrl(trimmed);
}

QUrl BlankAddress()
{
    return QUrl(QStringLiteral("about:blank"));
}

} // namespace platform::web
