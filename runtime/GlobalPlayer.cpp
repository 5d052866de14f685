#include "runtime/GlobalPlayer.h"

#include "runtime/PathPlayer.h"
#include "runtime/PlayerWindow.h"
#include "runtime/RuntimeServices.h"

#include "common/Utility.h"
#include "platform/core/UserPaths.h"

namespace runtime::Global {

void StopAutoRoute(bool force)
{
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
    return fileName.isEmpty() ? QString() : platform::ShownPath(common::Utility::ChangeExtension(fileName, QString()));
}

} // namespace runtime::Global
