#pragma once

class QString;
class QUrl;

namespace platform {

// Hands an address (a web page, a message to write) to the desktop. When
// nothing there opens it, the message says so: at once when no handler
// starts, or as soon as the desktop's handler gives up on the address. An
// empty or invalid address is told the same way.
void OpenAddressOrTell(const QUrl& address, const QString& failure);

} // namespace platform
