/*
 * Checks requests to open, edit, run or print something before the desktop sees them. The public
 * methods turn the suite's paths into host paths, test that the target exists and is of a fitting
 * kind, and only then call the virtual steps, such as OpenUrl, Start, Run and Print, that a
 * subclass like DesktopOpener carries out. Failures come back as result values, false or nullopt.
 * Desktop gives the opener in use, which SetDesktop can replace.
 */
#include "platform/shell/Opener.h"

#include "platform/core/HostPaths.h"
#include "platform/shell/DesktopOpener.h"

#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

#include <filesystem>

namespace platform::shell {

namespace {

// Not owned; while it is null, Desktop falls back to its own DesktopOpener.
Opener* g_installed = nullptr;

bool IsAllowedScheme(const QString& scheme)
{
    static const QStringList allowed{QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("mailto"),
                                     QStringLiteral("file")};
    return allowed.contains(scheme.toLower());
}

bool IsRegularFile(const QString& hostPath)
{
    // With an error code the test does not throw for a path it cannot look at; it gives false, as
    // for a missing file or a folder.
    std::error_code error;
    return !hostPath.isEmpty() && std::filesystem::is_regular_file(hostPath.toStdString(), error);
}

QString HostFolder(const QString& suiteFolder)
{
    return HostPath(suiteFolder.isEmpty() ? CurrentFolder() : suiteFolder);
}

} // namespace

Opener::~Opener() = default;

OpenResult Opener::OpenAddress(const QUrl& address, const OpenOutcome& outcome)
{
    if (!address.isValid() || address.isRelative() || !IsAllowedScheme(address.scheme()))
        return OpenResult::Refused;
    const bool web = address.scheme().startsWith(QLatin1String("http"), Qt::CaseInsensitive);
    if (web && address.host().isEmpty())
        return OpenResult::Refused;
    // Only file addresses can be tested for existence and for a program; web and mail addresses go
    // straight to the handler.
    if (address.isLocalFile()) {
        if (!QFileInfo::exists(address.toLocalFile()))
            return OpenResult::NotFound;
        if (!HasProgram(address.toLocalFile()))
            return OpenResult::NoProgram;
    }
    // Opened means that OpenUrl accepted the address, not that a program has shown it. When
    // DesktopOpener runs xdg-open, the handler's end is told later through outcome.
    return OpenUrl(address, outcome) ? OpenResult::Opened : OpenResult::NoProgram;
}

OpenResult Opener::OpenFile(const QString& suitePath, const OpenOutcome& outcome)
{
    const QString host = HostPath(suitePath);
    // Folders pass this test too, unlike in EditText and PrintFile, which need a regular file.
    if (host.isEmpty() || !QFileInfo::exists(host))
        return OpenResult::NotFound;
    if (!HasProgram(host))
        return OpenResult::NoProgram;
    return OpenUrl(QUrl::fromLocalFile(host), outcome) ? OpenResult::Opened : OpenResult::NoProgram;
}

OpenResult Opener::EditText(const QString& suitePath)
{
    const QString host = HostPath(suitePath);
    if (!IsRegularFile(host))
        return OpenResult::NotFound;
    const QFileInfo file(host);
    const auto command = TextEditorCommand(file.absoluteFilePath());
    if (!command || command->isEmpty())
        return OpenResult::NoProgram;
    return Start(command->first(), command->mid(1), file.absolutePath()) ? OpenResult::Opened
                                                                           : OpenResult::NoProgram;
}

// A command that is returned has at least its program, so a caller may take the first element
// without testing for an empty list.
std::optional<QStringList> Opener::ProgramFor(const QString& mimeType, const QString& hostFile)
{
    if (mimeType.isEmpty())
        return std::nullopt;
    const auto command = ApplicationCommand(mimeType, hostFile);
    if (!command || command->isEmpty())
        return std::nullopt;
    return command;
}

// Takes a command whose program is already a host path, as ProgramFor gives it; neither the
// program nor the folder goes through the path conversion used by StartDetached.
bool Opener::StartCommand(const QStringList& command, const QString& hostFolder)
{
    return !command.isEmpty() && Start(command.first(), command.mid(1), hostFolder);
}

bool Opener::StartDetached(const QString& program, const QStringList& arguments, const QString& workingFolder)
{
    const QString host = FindProgram(program);
    return !host.isEmpty() && Start(host, arguments, HostFolder(workingFolder));
}

bool Opener::StartWatched(const QString& program, const QStringList& arguments, const std::function<void()>& failed,
                          const QString& workingFolder)
{
    const QString host = FindProgram(program);
    return !host.isEmpty() && StartAndWatch(host, arguments, HostFolder(workingFolder), failed);
}

std::optional<int> Opener::RunAndWait(const QString& program, const QStringList& arguments,
                                      const QString& workingFolder)
{
    const QString host = FindProgram(program);
    // Nothing was run, which nullopt keeps apart from any exit code.
    if (host.isEmpty())
        return std::nullopt;
    return Run(host, arguments, HostFolder(workingFolder));
}

PrintResult Opener::PrintFile(const QString& suitePath)
{
    const QString host = HostPath(suitePath);
    if (!IsRegularFile(host))
        return PrintResult::NotFound;
    if (!IsPrintableType(host))
        return PrintResult::NotPrintable;
    // Asked after the tests of the file, since DesktopOpener has to run a program and wait for its
    // answer.
    if (!HasDefaultPrintQueue())
        return PrintResult::NoDefaultQueue;
    return Print(QFileInfo(host).absoluteFilePath()) ? PrintResult::Queued : PrintResult::Failed;
}

bool IsPrintableType(const QString& path)
{
    static const QStringList printable{
        QStringLiteral("pdf"), QStringLiteral("ps"),   QStringLiteral("eps"), QStringLiteral("txt"),
        QStringLiteral("png"), QStringLiteral("jpg"),  QStringLiteral("jpeg"), QStringLiteral("gif"),
        QStringLiteral("tif"), QStringLiteral("tiff"), QStringLiteral("bmp"), QStringLiteral("pnm"),
        QStringLiteral("pbm"), QStringLiteral("pgm"),  QStringLiteral("ppm"),
    };
    const QString name = path.mid(qMax(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\'))) + 1);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // The last dot decides, in any letter case: "a.PDF" passes and "a.pdf.zip" does not. A dot at
    // the very start, as in ".pdf", begins a hidden file's name and no extension.
    return dot > 0 && printable.contains(name.mid(dot + 1).toLower());
}

QString FindProgram(const QString& program)
{
    const QString name = program.trimmed();
    if (name.isEmpty())
        return QString();
    // A colon marks a path as well, so "C:tool.exe" goes through HostPath and is not searched for
    // on PATH.
    const bool bare = !name.contains(QLatin1Char('\\')) && !name.contains(QLatin1Char('/'))
        && !name.contains(QLatin1Char(':'));
    if (bare)
        return QStandardPaths::findExecutable(name);
    const QString host = HostPath(name);
    return IsRegularFile(host) ? QFileInfo(host).absoluteFilePath() : QString();
}

Opener& Desktop()
{
    if (g_installed)
        return *g_installed;
    // Built on the first call that finds no installed opener, then kept until the program ends.
    static DesktopOpener desktop;
    return desktop;
}

// The caller keeps ownership and must leave the object alive as long as it is installed; a null
// pointer brings back the built-in opener.
void SetDesktop(Opener* opener)
{
    g_installed = opener;
}

} // namespace platform::shell
