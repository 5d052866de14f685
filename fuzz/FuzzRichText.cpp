// A rich text: the first byte chooses ".rtf", ".atx" or ".txt", the rest is
// the file.
#include "fuzz/FuzzSupport.h"

#include "platform/richtext/ATX32.h"

#include <exception>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::StartOnce();
    if (size == 0)
        return 0;
    static const char* const kinds[] = {"testo.rtf", "testo.atx", "testo.txt"};
    const QByteArray bytes(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1));
    const QString path = fuzz::SharedFolder().Write(QString::fromLatin1(kinds[data[0] % 3]), bytes);
    static platform::richtext::ATX32* text = new platform::richtext::ATX32;
    text->setFileName(path);
    try {
        text->ClearText();
        text->LoadFile();
    } catch (const std::exception&) {
    }
    return 0;
}
