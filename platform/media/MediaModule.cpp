#include "platform/media/MediaModule.h"

#include "platform/core/SuiteModule.h"
#include "platform/media/MediaBackend.h"

#include <QLibrary>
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
        QLibrary module(SuiteModulePath(QStringLiteral(BREVANO_MEDIA_MODULE)));
        const auto make = reinterpret_cast<MediaBackendFunction>(module.resolve(kMediaBackendFunction));
        backend = make ? make() : nullptr;
        if (!backend) {
            failure = QStringLiteral("Il modulo multimediale non si carica (") + module.errorString()
                      + QStringLiteral(")");
            qWarning("%s", qUtf8Printable(failure));
        }
    });
    if (why)
        *why = failure;
    return backend;
}

} // namespace platform::media
