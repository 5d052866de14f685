// A presentation (".shw").
#include "fuzz/FuzzSupport.h"

#include "model/classShwDocument.h"

#include <exception>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::StartOnce();
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    model::classShwDocument presentation;
    // Load takes no path, so the name must be set before it. Write gives the suite path, not the
    // host path, for the document to open.
    presentation.setFileName(fuzz::SharedFolder().Write(QStringLiteral("giro.shw"), bytes));
    try {
        presentation.Load();
    } catch (const std::exception&) {
    }
    return 0;
}
