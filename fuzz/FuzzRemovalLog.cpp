// The installer's removal log ("MxSetup.lst"), read as the removal reads it.
// A log that reads must read back the same once written again.
#include "fuzz/FuzzSupport.h"

#include "platform/registry/ChangeLog.h"

#include <cstdlib>
#include <exception>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::StartOnce();
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    try {
        const auto log = platform::registry::ChangeLog::FromText(text);
        if (!log)
            return 0;
        const auto again = platform::registry::ChangeLog::FromText(log->ToText());
        if (!again || again->changes() != log->changes())
            std::abort();
    } catch (const std::exception&) {
    }
    return 0;
}
