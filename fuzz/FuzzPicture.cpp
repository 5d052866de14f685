// A picture file: the first byte chooses the extension, the rest is the file.
#include "fuzz/FuzzSupport.h"

#include "platform/imaging/PictureFile.h"

#include <exception>
#include <iterator>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::StartOnce();
    if (size == 0)
        return 0;
    // The byte is taken modulo the 13 names, so each value picks one: 0 gives "a.bmp", 12 gives
    // "a.emf", and 14 gives "a.png" again.
    static const char* const kinds[] = {"a.bmp", "a.png", "a.jpg", "a.gif", "a.tif", "a.tga", "a.ico",
                                        "a.pcx", "a.dcx", "a.pcd", "a.wmf", "a.svg", "a.emf"};
    // The kind byte is left out of the file; a one-byte input makes an empty picture.
    const QByteArray bytes(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1));
    const QString path = fuzz::SharedFolder().Write(QString::fromLatin1(kinds[data[0] % std::size(kinds)]), bytes);
    try {
        platform::imaging::ReadPicture(path);
    } catch (const std::exception&) {
    }
    return 0;
}
