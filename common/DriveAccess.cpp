#include "common/DriveAccess.h"

#include "common/Utility.h"
#include "platform/core/UserPaths.h"
#include "platform/ui/Prompt.h"

namespace common::Utility {

bool DriveReady(const QString& drive)
{
    const QString letter = drive.left(2).toUpper();
    if (FolderExists(letter))
        return true;
    platform::MsgBox(QStringLiteral("Impossibile accedere a ") + platform::ShownPath(letter + QLatin1Char('\\'))
                         + QStringLiteral("\n\nPeriferica non pronta."),
                     platform::MsgIcon::Critical);
    return false;
}

} // namespace common::Utility
