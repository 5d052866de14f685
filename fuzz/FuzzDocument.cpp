// A document with its two name lists: the document, "--8<--", the file
// names, "--8<--", the font names.
#include "fuzz/FuzzSupport.h"

#include "model/classOvdDocument.h"

#include <exception>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::StartOnce();
    const auto parts = fuzz::Parts(data, size, 3);
    const fuzz::Folder& folder = fuzz::SharedFolder();
    folder.Clear();
    const QString path = folder.Write(QStringLiteral("doc.ovd"), parts[0]);
    folder.Write(QStringLiteral("doc.ovf"), parts[1]);
    folder.Write(QStringLiteral("doc.ovt"), parts[2]);
    model::classOvdDocument doc;
    doc.setFileName(path);
    try {
        doc.Load();
    } catch (const std::exception&) {
    }
    return 0;
}
