// A version-4.5 set: the document, then its path list, font list,
// questionnaire data and an old navigation path, cut by "--8<--" lines.
#include "fuzz/FuzzSupport.h"

#include "model/ReadDocument45.h"
#include "model/classOvdDocument.h"

#include <exception>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::StartOnce();
    const auto parts = fuzz::Parts(data, size, 5);
    const fuzz::Folder& folder = fuzz::SharedFolder();
    folder.Clear();
    const QString path = folder.Write(QStringLiteral("corso.ovd"), parts[0]);
    folder.Write(QStringLiteral("corso.pfl"), parts[1]);
    folder.Write(QStringLiteral("corso.ufl"), parts[2]);
    folder.Write(QStringLiteral("corso.uqd"), parts[3]);
    const QString nav = folder.Write(QStringLiteral("TOUR.NAV"), parts[4]);
    namespace conv = model::modOvdConversion;
    try {
        conv::CheckDocument45(path);
        model::classOvdDocument doc;
        conv::ReadDocument45(path, doc);
        QStringList report;
        conv::ConvertNav45(nav, path, report);
    } catch (const std::exception&) {
    }
    return 0;
}
