#include "platform/registry/DesktopTools.h"

#include "platform/core/Error.h"
#include "platform/registry/XdgFolders.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace platform::registry {

namespace {

constexpr int kToolTimeout = 60000;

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
        throw Error(ErrorNumber::PathFileAccessError,
                    program + QStringLiteral(" non è riuscito (codice %1)").arg(process.exitCode())
                        + (output.isEmpty() ? QString() : QStringLiteral(": ") + output.left(300)),
                    program);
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

} // namespace platform::registry
