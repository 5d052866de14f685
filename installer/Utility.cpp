#include "installer/Utility.h"

#include "common/Utility.h"
#include "platform/core/HostPaths.h"

#include <QFileInfo>

namespace installer::Utility {

int GetWindowsPlatform()
{
    return 2;
}

bool SourceIsNewer(const QString& sourceFolder, const QString& destinationFolder, const QString& sourceName,
                   const QString& destinationName)
{
    const QString destination = common::Utility::SetBackslash(destinationFolder, false) + destinationName;
    if (!QFileInfo(platform::HostPath(destination)).isFile())
        return true;
    common::Utility::FixedFileInfo source, installed;
    common::Utility::ReadVersionInfo(common::Utility::SetBackslash(sourceFolder, false) + sourceName, source);
    common::Utility::ReadVersionInfo(destination, installed);
    const quint64 sourceVersion = quint64(source.fileVersionMS) << 32 | source.fileVersionLS;
    const quint64 installedVersion = quint64(installed.fileVersionMS) << 32 | installed.fileVersionLS;
    // The parts compare in order from the most significant: the first that
    // differs decides, which is the order of the 64-bit numbers.
    return sourceVersion > installedVersion;
}

} // namespace installer::Utility
