// Counted strings one after another, and the same bytes as a text file.
#include "fuzz/FuzzSupport.h"

#include "common/Utility.h"

#include "platform/core/BinaryRecord.h"

#include <exception>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::StartOnce();
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    try {
        platform::BinaryReader reader(bytes);
        while (!reader.AtEnd())
            common::Utility::ReadString(reader);
    } catch (const std::exception&) {
    }
    try {
        common::Utility::ReadTextFile(fuzz::SharedFolder().Write(QStringLiteral("testo.txt"), bytes));
    } catch (const std::exception&) {
    }
    return 0;
}
