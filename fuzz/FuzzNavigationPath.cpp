// A navigation path (".nav"). A path whose names the path file can keep
// must read back as it was once written again.
#include "fuzz/FuzzSupport.h"

#include "runtime/classRouteArray.h"

#include <cstdlib>
#include <exception>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::StartOnce();
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const fuzz::Folder& folder = fuzz::SharedFolder();
    runtime::classRouteArray path;
    try {
        // A file the reader refuses is an ordinary result and ends the run; only a path that was
        // accepted goes on to the comparison.
        if (!path.LoadFromFile(folder.Write(QStringLiteral("giro.nav"), bytes)))
            return 0;
        // One name that cannot be stored is enough to skip the round trip, since the rewritten
        // file could not be expected to give it back.
        for (const auto& entry : path.Entries()) {
            if (!runtime::classRouteArray::StorableName(entry.docFile))
                return 0;
        }
        const auto entries = path.Entries();
        const QByteArray again = runtime::classRouteArray::FileBytes(entries, path.LoopOn(), path.AutoStartOn(),
                                                                     path.DisableMouseOn());
        runtime::classRouteArray back;
        // The sizes are compared before the loop below, which indexes both lists with the same i.
        // A difference calls abort, which is not an exception, so the catch below cannot hide it.
        if (!back.LoadFromFile(folder.Write(QStringLiteral("ancora.nav"), again)) || back.Entries().size() != entries.size()
            || back.LoopOn() != path.LoopOn() || back.AutoStartOn() != path.AutoStartOn()
            || back.DisableMouseOn() != path.DisableMouseOn())
            std::abort();
        for (size_t i = 0; i < entries.size(); ++i) {
            const auto& a = entries[i];
            const auto& b = back.Entries()[i];
            if (a.docFile != b.docFile || a.node != b.node || a.wait != b.wait)
                std::abort();
        }
    } catch (const std::exception&) {
    }
    return 0;
}
