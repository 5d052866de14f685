/*
 * Passes an address to the desktop's opener and shows the caller's text on failure.
 */
#include "platform/ui/OpenAddress.h"

#include "platform/shell/Opener.h"
#include "platform/ui/Prompt.h"

#include <QString>
#include <QUrl>

namespace platform {

void OpenAddressOrTell(const QUrl& address, const QString& failure)
{
    // Copies the text, since outcome may run after this function has returned.
    const auto tell = [failure] { MsgBox(failure, MsgIcon::Exclamation); };
    const auto outcome = [tell](bool opened) {
        if (!opened)
            tell();
    };
    if (address.isEmpty() || !address.isValid()
        || shell::Desktop().OpenAddress(address, outcome) != shell::OpenResult::Opened)
        tell();
}

} // namespace platform
