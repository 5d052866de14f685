// An embedded-object file (".atx"), opened in an OLE window's viewer, and
// the object it holds with its picture.
#include "fuzz/FuzzSupport.h"

#include "runtime/MxWinOle.h"

#include "platform/richtext/EmbeddedObject.h"

#include <exception>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::StartOnce();
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    static runtime::MxWinOle* viewer = new runtime::MxWinOle;
    try {
        viewer->setFileName(fuzz::SharedFolder().Write(QStringLiteral("oggetto.atx"), bytes));
        platform::richtext::EmbeddedObject object;
        if (platform::richtext::EmbeddedObject::FromRtf(bytes, object))
            (void)object.Face();
        platform::richtext::EmbeddedObject package;
        if (platform::richtext::EmbeddedObject::FromPackage(bytes, package))
            (void)package.Face();
    } catch (const std::exception&) {
    }
    return 0;
}
