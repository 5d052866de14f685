#include "platform/shell/DesktopOpener.h"

#include "platform/shell/DesktopPrograms.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

namespace platform::shell {

namespace {

// Time the print queue's commands get; they only hand a job over.
constexpr int kPrintCommandMs = 30000;

// Runs a program to its end, or to the time limit (-1 for none), while the
// windows keep painting but take no input. The exit code, -1 after a crash or
// when time ran out; nullopt when it did not start. Its output is kept when
// asked for.
std::optional<int> RunToEnd(const QString& hostProgram, const QStringList& arguments, const QString& hostFolder,
                            int limitMs, const QProcessEnvironment& environment, QByteArray* output = nullptr)
{
    QProcess process;
    process.setProgram(hostProgram);
    process.setArguments(arguments);
    process.setWorkingDirectory(hostFolder);
    process.setProcessEnvironment(environment);
    if (output)
        process.setProcessChannelMode(QProcess::SeparateChannels);
    else
        process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.setStandardInputFile(QProcess::nullDevice());
    process.start();
    if (!process.waitForStarted(-1))
        return std::nullopt;
    if (process.state() != QProcess::NotRunning) {
        QEventLoop loop;
        QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
        QTimer limit;
        limit.setSingleShot(true);
        QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
        if (limitMs >= 0)
            limit.start(limitMs);
        if (process.state() != QProcess::NotRunning)
            loop.exec(QEventLoop::ExcludeUserInputEvents);
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(-1);
            return -1;
        }
    }
    if (output)
        *output = process.readAllStandardOutput();
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

// The print commands speak English whatever the user's language, so that
// their answers can be read.
QProcessEnvironment PlainEnvironment()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    return environment;
}

} // namespace

bool DesktopOpener::HasDefaultPrintQueue()
{
    const QString lpstat = QStandardPaths::findExecutable(QStringLiteral("lpstat"));
    if (lpstat.isEmpty())
        return false;
    QByteArray output;
    const auto code = RunToEnd(lpstat, {QStringLiteral("-d")}, QString(), kPrintCommandMs, PlainEnvironment(), &output);
    if (code != 0)
        return false;
    // "system default destination: NAME", or "no system default destination".
    for (const QByteArray& line : output.split('\n'))
        if (line.startsWith("system default destination:") && !line.mid(27).trimmed().isEmpty())
            return true;
    return false;
}

bool DesktopOpener::HasProgram(const QString& hostFile)
{
    // Without the desktop's query there is no telling: its handler decides.
    if (!HasDesktopMimeQuery())
        return true;
    const QString type = QMimeDatabase().mimeTypeForFile(hostFile).name();
    return DefaultApplicationCommand(type, hostFile) || HasWebBrowser();
}

std::optional<QStringList> DesktopOpener::TextEditorCommand(const QString& hostFile)
{
    return DefaultApplicationCommand(QStringLiteral("text/plain"), hostFile);
}

std::optional<QStringList> DesktopOpener::ApplicationCommand(const QString& mimeType, const QString& hostFile)
{
    return DefaultApplicationCommand(mimeType, hostFile);
}

bool DesktopOpener::OpenUrl(const QUrl& url, const OpenOutcome& outcome)
{
    const QString handler = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (handler.isEmpty() || !QCoreApplication::instance())
        return QDesktopServices::openUrl(url);
    // The handler runs as a child of the program, so that its end is known:
    // it ends with an error when nothing on the desktop opens the address. It
    // may stay as long as the program it started (a browser it waits for).
    auto* process = new QProcess(QCoreApplication::instance());
    process->setProgram(handler);
    process->setArguments({url.isLocalFile() ? url.toLocalFile() : url.toString(QUrl::FullyEncoded)});
    process->setStandardInputFile(QProcess::nullDevice());
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    QObject::connect(process, &QProcess::finished, process, [process, outcome](int code, QProcess::ExitStatus status) {
        if (outcome)
            outcome(status == QProcess::NormalExit && code == 0);
        process->deleteLater();
    });
    QObject::connect(process, &QProcess::errorOccurred, process, [process, outcome](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return;
        if (outcome)
            outcome(false);
        process->deleteLater();
    });
    process->start();
    return true;
}

bool DesktopOpener::Start(const QString& hostProgram, const QStringList& arguments, const QString& hostFolder)
{
    QProcess process;
    process.setProgram(hostProgram);
    process.setArguments(arguments);
    process.setWorkingDirectory(hostFolder);
    process.setStandardInputFile(QProcess::nullDevice());
    return process.startDetached();
}

bool DesktopOpener::StartAndWatch(const QString& hostProgram, const QStringList& arguments, const QString& hostFolder,
                                  const std::function<void()>& failed)
{
    // A process of this program's while it is watched, and never ended by
    // it: the object belongs to no one, so the program's end leaves it
    // running, and goes when the process ends.
    auto* process = new QProcess;
    process->setProgram(hostProgram);
    process->setArguments(arguments);
    process->setWorkingDirectory(hostFolder);
    process->setStandardInputFile(QProcess::nullDevice());
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->start();
    if (!process->waitForStarted(-1)) {
        delete process;
        return false;
    }
    QElapsedTimer clock;
    clock.start();
    QObject::connect(process, &QProcess::finished, process,
                     [process, clock, failed](int code, QProcess::ExitStatus status) {
                         const bool error = status != QProcess::NormalExit || code != 0;
                         if (error && clock.elapsed() < kStartMomentMs && failed)
                             failed();
                         process->deleteLater();
                     });
    return true;
}

std::optional<int> DesktopOpener::Run(const QString& hostProgram, const QStringList& arguments,
                                      const QString& hostFolder)
{
    return RunToEnd(hostProgram, arguments, hostFolder, -1, QProcessEnvironment::systemEnvironment());
}

bool DesktopOpener::Print(const QString& hostFile)
{
    const QString lp = QStandardPaths::findExecutable(QStringLiteral("lp"));
    if (lp.isEmpty())
        return false;
    // The path is absolute, so it can never be taken for an option. The job
    // number it prints is of no use here.
    QByteArray output;
    return RunToEnd(lp, {hostFile}, QString(), kPrintCommandMs, PlainEnvironment(), &output) == 0;
}

} // namespace platform::shell
