// An enhanced metafile: its size, and the picture drawn at its own size (at
// most 512 pixels a side, to keep each run short) and at a small one, as an
// image window and a rich text draw it.
#include "fuzz/FuzzSupport.h"

#include "platform/imaging/EnhancedMetafile.h"

#include <exception>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::StartOnce();
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    try {
        const QSize own = platform::imaging::EnhancedMetafileSize(bytes);
        platform::imaging::DecodeEnhancedMetafile(bytes, own.boundedTo(QSize(512, 512)), QStringLiteral("figura.emf"));
        platform::imaging::DecodeEnhancedMetafile(bytes, QSize(40, 30), QStringLiteral("figura.emf"));
    } catch (const std::exception&) {
    }
    return 0;
}
