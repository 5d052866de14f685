#include "common/DriveAccess.h"

#include "common/Utility.h"
#include "platform/core/HostPaths.h"
#include "platform/core/UserPaths.h"
#include "platform/ui/Prompt.h"

namespace common::Utility {

bool DriveReady(const QString& drive)
{
    const QString letter = drive.left(2).toUpper();
    if (FolderExists(letter))
        return true;
    // A drive this computer does not map has no place on the system: it is
    // named by its letter alone.
    const bool mapped = letter.size() == 2 && !platform::DriveRoot(letter.at(0)).isEmpty();
    platform::MsgBox(mapped ? QStringLiteral("Impossibile accedere a ") + platform::ShownPath(letter + QLatin1Char('\\'))
                                  + QStringLiteral("\n\nPeriferica non pronta.")
                            : QStringLiteral("Impossibile accedere a ") + letter
                                  + QStringLiteral("\n\nL'unità non esiste su questo computer."),
                     platform::MsgIcon::Critical);
    return false;
}

} // namespace common::Utility
