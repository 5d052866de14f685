#pragma once

#include <QString>

class QPaintDevice;

namespace platform::print {

class PrintBackend;

// The print module's backend, the module loaded at the first call and kept
// for the rest of the run. Null when the module cannot be loaded: the
// loader's words go to the log, and into *why where one is given.
PrintBackend* Backend(QString* why = nullptr);

// False for a printer whose print queue is gone; a device that is no
// printer of the module (a picture, a PDF writer) is always usable. It
// loads nothing: without the module no printer of it exists.
bool Usable(QPaintDevice* device);

} // namespace platform::print
