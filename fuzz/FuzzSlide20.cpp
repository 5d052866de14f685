// A version-2.0 slide.
#include "fuzz/FuzzSupport.h"

#include "model/ReadSlide20.h"

#include <exception>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::StartOnce();
    const fuzz::Folder& folder = fuzz::SharedFolder();
    folder.Clear();
    const QString path = folder.Write(QStringLiteral("vecchia.ply"),
                                      QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    // The reader fills this list in place, so an exception may leave it partly filled; it is
    // declared outside the try block and dropped at the end of the run either way.
    model::classPlyDocument::Objects objects;
    try {
        model::modPLYConversion::ReadSlide20(path, objects);
    } catch (const std::exception&) {
    }
    return 0;
}
