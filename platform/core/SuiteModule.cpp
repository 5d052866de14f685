/*
 * Finds the suite's modules and helper programs by trying a list of places in order, the running
 * program's own first and a test's build folders last, and returns the first that holds the file.
 * Loading a function builds on the same search, and tells a module not found from one the loader
 * refuses.
 */
#include "platform/core/SuiteModule.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>
#include <QStringList>

namespace platform {

namespace {

struct BuildFolders
{
    QString modules;
    QString programs;
};

BuildFolders& TestFolders()
{
    static BuildFolders folders;
    return folders;
}

} // namespace

// The places derive from applicationDirPath, so the QCoreApplication must exist before the call.
QString SuiteModulePath(const QString& name)
{
    const QString programs = QCoreApplication::applicationDirPath();
    QStringList places{programs + QStringLiteral("/lib/") + name,
                       programs + QStringLiteral("/../" BREVANO_LIBDIR "/") + name};
    if (!TestFolders().modules.isEmpty())
        places.append(TestFolders().modules + QLatin1Char('/') + name);
    for (const QString& place : places) {
        if (QFileInfo(place).isFile())
            return QFileInfo(place).absoluteFilePath();
    }
    return QString();
}

QString SuiteHelperProgram(const QString& name)
{
    QStringList places{QCoreApplication::applicationDirPath() + QLatin1Char('/') + name};
    if (!TestFolders().programs.isEmpty())
        places.append(TestFolders().programs + QLatin1Char('/') + name);
    for (const QString& place : places) {
        const QFileInfo program(place);
        if (program.isFile() && program.isExecutable())
            return program.absoluteFilePath();
    }
    return QString();
}

void SetBuildFoldersForTests(const QString& modules, const QString& programs)
{
    // Replaces both folders at once; an empty one drops its place from the search.
    TestFolders() = {modules, programs};
}

QFunctionPointer SuiteModuleFunction(const QString& name, const char* function, QString* why)
{
    const QString path = SuiteModulePath(name);
    if (path.isEmpty()) {
        if (why)
            *why = name + QStringLiteral(" non si trova accanto al programma (")
                   + QCoreApplication::applicationDirPath() + QLatin1Char(')');
        return nullptr;
    }
    QLibrary module(path);
    // resolve loads the library if needed. A QLibrary going out of scope does not unload it, so
    // the pointer returned outlives this object.
    const QFunctionPointer found = module.resolve(function);
    if (!found && why)
        *why = module.errorString();
    return found;
}

} // namespace platform
