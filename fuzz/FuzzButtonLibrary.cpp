// A button library with its two name lists, cut by "--8<--" lines.
#include "fuzz/FuzzSupport.h"

#include "model/classButtonLibrary.h"

#include <exception>

// Loads a button library from the input's three parts, written side by side under one base name;
// only the library's path is passed on. An exception counts as a refusal, leaving crashes to be
// found.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::StartOnce();
    const auto parts = fuzz::Parts(data, size, 3);
    const fuzz::Folder& folder = fuzz::SharedFolder();
    folder.Clear();
    const QString path = folder.Write(QStringLiteral("btnlib.lib"), parts[0]);
    folder.Write(QStringLiteral("btnlib.fil"), parts[1]);
    folder.Write(QStringLiteral("btnlib.fol"), parts[2]);
    model::classButtonLibrary library;
    library.setFileName(path);
    try {
        library.Load();
    } catch (const std::exception&) {
    }
    return 0;
}
