// A package definition: the first byte chooses a package's "StpProp.ini"
// (even) or a template ".pkm" (odd), the rest is the file.
#include "fuzz/FuzzSupport.h"

#include "builder/setup/classSetupDef.h"

#include <exception>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::StartOnce();
    if (size == 0)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1));
    const QString name = data[0] % 2 == 0 ? QStringLiteral("StpProp.ini") : QStringLiteral("modello.pkm");
    try {
        builder::classSetupDef definition;
        definition.LoadFromFile(fuzz::SharedFolder().Write(name, bytes));
    } catch (const std::exception&) {
    }
    return 0;
}
