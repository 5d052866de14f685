#include "platform/registry/DesktopTools.h"

#include "platform/core/Error.h"
#include "platform/registry/XdgFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <fontconfig/fontconfig.h>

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

// The system's font configuration with the user's cache folder first, in
// a file of its own for as long as the object lives. fontconfig writes a
// folder's cache into the first cache folder it may write, which for the
// administrator is the system's: under this configuration the caches of the
// user's fonts go to the user's cache folder whoever runs the tool.
class UsersFontConfiguration
{
public:
    UsersFontConfiguration()
    {
        if (!m_folder.isValid())
            return;
        QString cache = qEnvironmentVariable("XDG_CACHE_HOME");
        if (!QDir::isAbsolutePath(cache))
            cache = QDir::homePath() + QStringLiteral("/.cache");
        QString text = QStringLiteral("<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
                                      "<fontconfig>\n  <cachedir>%1</cachedir>\n")
                           .arg((cache + QStringLiteral("/fontconfig")).toHtmlEscaped());
        if (FcChar8* system = FcConfigFilename(nullptr)) {
            text += QStringLiteral("  <include ignore_missing=\"yes\">%1</include>\n")
                        .arg(QFile::decodeName(reinterpret_cast<const char*>(system)).toHtmlEscaped());
            FcStrFree(system);
        }
        text += QStringLiteral("</fontconfig>\n");
        QFile file(File());
        m_valid = file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) == text.toUtf8().size();
    }

    bool Valid() const { return m_valid; }
    QString File() const { return m_folder.filePath(QStringLiteral("fonts.conf")); }

    // Removes the caches of a font folder (a host path) from every cache
    // folder of the configuration.
    void ForgetCaches(const QString& folder) const
    {
        if (!m_valid)
            return;
        FcConfig* config = FcConfigCreate();
        if (!config)
            return;
        if (FcConfigParseAndLoad(config, reinterpret_cast<const FcChar8*>(QFile::encodeName(File()).constData()), FcFalse))
            FcDirCacheUnlink(reinterpret_cast<const FcChar8*>(QFile::encodeName(folder).constData()), config);
        FcConfigDestroy(config);
    }

private:
    QTemporaryDir m_folder;
    bool m_valid = false;
};

} // namespace

void RunDesktopTool(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment)
{
    const QString path = QStandardPaths::findExecutable(program);
    if (path.isEmpty())
        throw Error(ErrorNumber::FileNotFound, QStringLiteral("Programma non trovato: ") + program, program);
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    if (!environment.isEmpty())
        process.setProcessEnvironment(environment);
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
    const UsersFontConfiguration configuration;
    QString folder = FontsFolder();
    if (!QFileInfo(folder).isDir()) {
        // The suite's folder has gone: so do its caches, wherever they lie.
        configuration.ForgetCaches(folder);
        folder = QFileInfo(folder).absolutePath();
    }
    if (!QFileInfo(folder).isDir())
        return;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (configuration.Valid())
        environment.insert(QStringLiteral("FONTCONFIG_FILE"), configuration.File());
    RunDesktopTool(QStringLiteral("fc-cache"), {folder}, environment);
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
