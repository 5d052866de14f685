#pragma once

#include <QString>

namespace common::Utility {

// Whether a drive ("D:", or a path starting with it) can be read; when it
// cannot, the user is told "Impossibile accedere a ..." with the drive's root
// as the system writes it, or with its letter and that it does not exist
// where the drive is not mapped.
bool DriveReady(const QString& drive);

} // namespace common::Utility
