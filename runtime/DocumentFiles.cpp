/*
 * Decides whether a file named by a document lies in the folder tree it may be read from.
 * OpenRefusal takes the folder from Folder, has Locate compare the two as host paths and turns an
 * outside result into a logged Refusal. A live OwnFolderScope acts on both ends for its thread: it
 * supplies the folder and empties the notice.
 */
#include "runtime/DocumentFiles.h"

#include "common/Utility.h"
#include "model/classOvdDocument.h"
#include "platform/core/HostPaths.h"
#include "platform/core/UserPaths.h"
#include "runtime/RuntimeServices.h"

#include <QDir>
#include <QFileInfo>

namespace runtime::DocumentFiles {

namespace {

thread_local const OwnFolderScope* t_ownFolder = nullptr;

// A host path under a host folder, or the folder itself.
bool Under(const QString& path, QString folder)
{
    if (path.isEmpty() || folder.isEmpty())
        return false;
    // The closing slash keeps siblings apart: /docs/ab starts with /docs/a but not with /docs/a/.
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return path == folder.chopped(1) || path.startsWith(folder);
}

} // namespace

OwnFolderScope::OwnFolderScope(const QString& folder) : m_outer(t_ownFolder), m_folder(folder)
{
    t_ownFolder = this;
}

OwnFolderScope::~OwnFolderScope()
{
    // Scopes form a stack through m_outer, so they must end in reverse order of creation, on the
    // thread that made them.
    t_ownFolder = m_outer;
}

QString Folder(const QString& ownFolder)
{
    if (t_ownFolder)
        return t_ownFolder->Folder();
    const auto document = Document();
    if (document && !document->FileName().isEmpty())
        return document->Path();
    return ownFolder;
}

Place Locate(const QString& file, const QString& folder)
{
    const QString hostFolder = platform::HostPath(folder);
    const QString hostFile = platform::HostPath(file);
    // By its name first ("..", an absolute path), then by what it is once
    // every link is followed.
    if (!Under(QDir::cleanPath(hostFile), QDir::cleanPath(hostFolder)))
        return Place::Outside;
    const QFileInfo info(hostFile);
    if (!info.exists())
        return Place::Missing;
    // A link /docs/a.txt to /tmp/a.txt passes the check by name and fails this one. The folder is
    // resolved too, since it may itself be reached through a link.
    const QString real = info.canonicalFilePath();
    return Under(real, QFileInfo(hostFolder).canonicalFilePath()) ? Place::Inside : Place::Outside;
}

std::optional<common::Notice> OpenRefusal(const QString& file, const QString& ownFolder)
{
    const QString folder = Folder(ownFolder);
    if (folder.isEmpty() || file.trimmed().isEmpty() || Locate(file, folder) != Place::Outside)
        return std::nullopt;
    return Refusal(file, QStringLiteral("Il file ") + platform::ShownPath(file)
                             + QStringLiteral(" è fuori dalla cartella del documento e non viene aperto."));
}

common::Notice Refusal(const QString& name, const QString& message)
{
    common::Utility::LogError(QStringLiteral("DocumentFiles: nome fuori dalla cartella del documento: ") + name);
    if (t_ownFolder)
        return {};
    return {message, platform::MsgIcon::Exclamation};
}

} // namespace runtime::DocumentFiles
