#include "platform/core/SuiteModule.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace platform {

QString SuiteModulePath(const QString& built)
{
    const QString name = QFileInfo(built).fileName();
    const QString programs = QCoreApplication::applicationDirPath();
    for (const QString& installed : {programs + QStringLiteral("/lib/") + name,
                                     programs + QStringLiteral("/../" BREVANO_LIBDIR "/") + name}) {
        if (QFileInfo::exists(installed))
            return installed;
    }
    return built;
}

} // namespace platform
