// The version note of a program or shared library (an ELF file).
#include "fuzz/FuzzSupport.h"

#include "platform/core/VersionNote.h"

#include <exception>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::StartOnce();
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const fuzz::Folder& folder = fuzz::SharedFolder();
    folder.Write(QStringLiteral("libnota.so"), bytes);
    try {
        (void)platform::ReadVersionNote(folder.Host(QStringLiteral("libnota.so")));
    } catch (const std::exception&) {
    }
    return 0;
}
