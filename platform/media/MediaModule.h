#pragma once

#include <QString>

namespace platform::media {

class MediaBackend;

// The media module's backend, the module loaded at the first call and kept
// for the rest of the run. Null when the module cannot be loaded, with the
// reason in Italian in *why where one is given.
MediaBackend* Backend(QString* why = nullptr);

} // namespace platform::media
