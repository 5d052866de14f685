/*
 * Passes the player calls on to the path player and the player window held by Services(), and
 * builds the caption of a document from its file name.
 */
#include "runtime/GlobalPlayer.h"

#include "runtime/PathPlayer.h"
#include "runtime/PlayerWindow.h"
#include "runtime/RuntimeServices.h"

#include "common/Utility.h"
#include "platform/core/UserPaths.h"

namespace runtime::Global {

void StopAutoRoute(bool force)
{
    // The pointer is used unchecked, so Services() must already hold a path player when this runs.
    Services().pathPlayer->StopAutoRoute(force);
}

void ShowEndScreen(const QString& picture, qint16& seconds)
{
    Services().playerWindow->ShowEndScreen(picture, seconds);
}

void SetDocumentPointer()
{
    Services().playerWindow->SetDocumentPointer();
}

QString DocumentCaption(const QString& fileName)
{
    if (fileName.isEmpty())
        return QString();
    // A name without an extension (a symbolic link's) is shown as it is.
    if (common::Utility::GetExtension(fileName).isEmpty())
        return platform::ShownPath(fileName);
    return platform::ShownPath(common::Utility::ChangeExtension(fileName, QString()));
}

} // namespace runtime::Global
