/*
 * Loads the print module behind a once_flag and shares its backend through an atomic pointer,
 * which Usable reads without starting a load.
 */
#include "platform/print/PrintModule.h"

#include "platform/core/SuiteModule.h"
#include "platform/print/PrintBackend.h"

#include <atomic>
#include <mutex>

namespace platform::print {

namespace {

std::atomic<PrintBackend*> loaded{nullptr};

} // namespace

PrintBackend* Backend(QString* why)
{
    static std::once_flag once;
    static QString failure;
    std::call_once(once, [] {
        loaded = LoadSuiteModule<PrintBackend>(QStringLiteral(BREVANO_PRINT_MODULE), kPrintBackendFunction,
                                               QStringLiteral("Il modulo di stampa"), &failure);
    });
    // A load that returned null is not tried again; later callers get the same stored text.
    if (why)
        *why = failure;
    return loaded;
}

bool Usable(QPaintDevice* device)
{
    PrintBackend* backend = loaded;
    return !backend || backend->Usable(device);
}

} // namespace platform::print
