#include "platform/print/PrintModule.h"

#include "platform/core/SuiteModule.h"
#include "platform/print/PrintBackend.h"

#include <QLibrary>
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
        QLibrary module(SuiteModulePath(QStringLiteral(BREVANO_PRINT_MODULE)));
        const auto make = reinterpret_cast<PrintBackendFunction>(module.resolve(kPrintBackendFunction));
        PrintBackend* backend = make ? make() : nullptr;
        if (!backend) {
            failure = QStringLiteral("Il modulo di stampa non si carica (") + module.errorString() + QStringLiteral(")");
            qWarning("%s", qUtf8Printable(failure));
        }
        loaded = backend;
    });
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
