#include "platform/registry/DesktopTools.h"

#include "platform/core/Error.h"
#include "platform/registry/XdgFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <unistd.h>

namespace platform::registry {

namespace {

constexpr int kToolTimeout = 60000;

// The folders the loader's configuration file names, with those of the files
// its "include" lines name (patterns allowed), each file read once.
void ConfiguredFolders(const QString& configFile, QStringList& folders, QStringList& read)
{
    const QString file = QFileInfo(configFile).absoluteFilePath();
    if (read.contains(file) || read.size() > 64)
        return;
    read.append(file);
    QFile config(file);
    if (config.size() > 1024 * 1024 || !config.open(QIODevice::ReadOnly))
        return;
    const QStringList lines = QString::fromLocal8Bit(config.readAll()).split(QLatin1Char('\n'));
    for (QString line : lines) {
        line = line.section(QLatin1Char('#'), 0, 0).trimmed();
        if (line.startsWith(QLatin1String("include "))) {
            QString pattern = line.mid(8).trimmed();
            if (QDir::isRelativePath(pattern))
                pattern = QFileInfo(file).absolutePath() + QLatin1Char('/') + pattern;
            const QFileInfo where(pattern);
            const QDir dir(where.absolutePath());
            for (const QString& name : dir.entryList({where.fileName()}, QDir::Files, QDir::Name))
                ConfiguredFolders(dir.filePath(name), folders, read);
        } else if (line.startsWith(QLatin1Char('/'))) {
            folders.append(QDir::cleanPath(line));
        }
    }
}

} // namespace

void RunDesktopTool(const QString& program, const QStringList& arguments)
{
    const QString path = QStandardPaths::findExecutable(program);
    if (path.isEmpty())
        throw Error(ErrorNumber::FileNotFound, QStringLiteral("Programma non trovato: ") + program, program);
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(path, arguments);
    if (!process.waitForStarted(kToolTimeout))
        throw Error(ErrorNumber::PathFileAccessError, QStringLiteral("Non è possibile avviare ") + program, program);
    if (!process.waitForFinished(kToolTimeout)) {
        process.kill();
        process.waitForFinished();
        throw Error(ErrorNumber::PathFileAccessError, program + QStringLiteral(" non ha terminato in tempo"), program);
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        const QString output = QString::fromLocal8Bit(process.readAll()).trimmed();
        // The tool's own words go to the error log only.
        throw Error(ErrorNumber::PathFileAccessError,
                    program + QStringLiteral(" non è riuscito (codice %1)").arg(process.exitCode()), program,
                    output.left(300));
    }
}

void RefreshMimeDatabase()
{
    if (QFileInfo(MimePackagesFolder()).isDir())
        RunDesktopTool(QStringLiteral("update-mime-database"), {MimeFolder()});
}

void RefreshDesktopDatabase()
{
    if (QFileInfo(ApplicationsFolder()).isDir())
        RunDesktopTool(QStringLiteral("update-desktop-database"), {ApplicationsFolder()});
}

void RefreshFontCache()
{
    QString folder = FontsFolder();
    if (!QFileInfo(folder).isDir())
        folder = QFileInfo(folder).absolutePath();
    if (QFileInfo(folder).isDir())
        RunDesktopTool(QStringLiteral("fc-cache"), {folder});
}

bool LoaderCacheCovers(const QString& hostFolder, const QString& configFile)
{
    QStringList folders{QStringLiteral("/lib"), QStringLiteral("/usr/lib"), QStringLiteral("/lib64"),
                        QStringLiteral("/usr/lib64")};
    QStringList read;
    ConfiguredFolders(configFile, folders, read);
    const QString folder = QFileInfo(hostFolder).canonicalFilePath();
    if (folder.isEmpty())
        return false;
    for (const QString& listed : folders) {
        if (QFileInfo(listed).canonicalFilePath() == folder)
            return true;
    }
    return false;
}

bool RefreshLibraryCache(const QString& hostLibrary)
{
    if (geteuid() != 0 || !LoaderCacheCovers(QFileInfo(hostLibrary).absolutePath()))
        return false;
    RunDesktopTool(QStringLiteral("ldconfig"), {});
    return true;
}

} // namespace platform::registry
