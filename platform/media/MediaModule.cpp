#include "platform/media/MediaModule.h"

#include "platform/core/SuiteModule.h"
#include "platform/media/MediaBackend.h"

#include <mutex>

namespace platform::media {

MediaBackend* Backend(QString* why)
{
    // Sounds start on their own threads: the first of them loads the
    // module, the others wait for it.
    static std::once_flag once;
    static MediaBackend* backend = nullptr;
    static QString failure;
    std::call_once(once, [] {
        backend = LoadSuiteModule<MediaBackend>(QStringLiteral(BREVANO_MEDIA_MODULE), kMediaBackendFunction,
                                                QStringLiteral("Il modulo multimediale"), &failure);
    });
    if (why)
        *why = failure;
    return backend;
}

} // namespace platform::media
