// A name list, as its text file and as its binary record.
#include "fuzz/FuzzSupport.h"

#include "common/classRefCntArray.h"

#include "platform/core/BinaryRecord.h"

#include <exception>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::StartOnce();
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const fuzz::Folder& folder = fuzz::SharedFolder();
    // Each reading has its own list and its own try block, so text that throws does not keep the
    // same bytes from being read as a record, and nothing half read passes from one to the other.
    common::classRefCntArray fromText;
    try {
        fromText.LoadFromFile(folder.Write(QStringLiteral("nomi.fil"), bytes));
    } catch (const std::exception&) {
    }
    common::classRefCntArray fromRecord;
    try {
        platform::BinaryReader reader(bytes);
        fromRecord.GetFromFile(reader);
    } catch (const std::exception&) {
    }
    return 0;
}
