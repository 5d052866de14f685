// A pointer file (".cur" or ".ico"), as a document's own mouse pointer.
#include "fuzz/FuzzSupport.h"

#include "runtime/PointerFile.h"

#include <exception>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::StartOnce();
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    try {
        (void)runtime::PointerFile::HotSpot(bytes);
        (void)runtime::PointerFile::Load(fuzz::SharedFolder().Write(QStringLiteral("mano.cur"), bytes));
    } catch (const std::exception&) {
    }
    return 0;
}
