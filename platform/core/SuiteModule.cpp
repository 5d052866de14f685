#include "platform/core/SuiteModule.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>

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

QFunctionPointer SuiteModuleFunction(const QString& built, const char* function, QString* why)
{
    QLibrary module(SuiteModulePath(built));
    const QFunctionPointer found = module.resolve(function);
    if (!found && why)
        *why = module.errorString();
    return found;
}

} // namespace platform
