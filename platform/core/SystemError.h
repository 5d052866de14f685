#pragma once

#include "platform/core/Error.h"

#include <QString>

// The failures of the host system (errno values) in the suite's own words:
// the Italian text a user reads, the suite's error number, and the system's
// own text kept as the error's detail for the log.
namespace platform {

// What went wrong, in Italian, for an errno value ("Permesso negato",
// "Disco pieno" ...).
QString SystemErrorText(int errnum);
// The suite's error number for an errno value (70 for a permission, 61 for a
// full disk ...).
int SystemErrorNumber(int errnum);
// The error of a failed system call on the file named by source (a suite
// path): number and Italian description from errnum, the system's text as
// its detail. A description given replaces the words of errnum.
Error SystemError(int errnum, const QString& source, const QString& description = QString());

} // namespace platform
