// A slide file.
#include "fuzz/FuzzSupport.h"

#include "model/classPlyDocument.h"

#include <exception>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::StartOnce();
    const fuzz::Folder& folder = fuzz::SharedFolder();
    // Clearing comes before writing, as the other order would delete the slide itself. Files of an
    // earlier input are gone, so the result depends on this input alone.
    folder.Clear();
    model::classPlyDocument slide;
    slide.setFileName(folder.Write(QStringLiteral("slide.ply"),
                                   QByteArray(reinterpret_cast<const char*>(data), qsizetype(size))));
    try {
        slide.Load();
    } catch (const std::exception&) {
    }
    return 0;
}
