// An archive cut into up to three volumes ("Documento.001" ... ".003", parted
// by "--8<--" lines): listed, then extracted with its folders into a folder
// of its own.
#include "fuzz/FuzzSupport.h"

#include "platform/archive/MhZip.h"

#include <QDir>

#include <exception>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::StartOnce();
    const auto parts = fuzz::Parts(data, size, 3);
    const fuzz::Folder& folder = fuzz::SharedFolder();
    folder.Clear();
    const QString first = folder.Write(QStringLiteral("Documento.001"), parts[0]);
    for (int i = 1; i < 3; ++i) {
        if (!parts[size_t(i)].isEmpty())
            folder.Write(QStringLiteral("Documento.00%1").arg(i + 1), parts[size_t(i)]);
    }
    QDir().mkpath(folder.Host(QStringLiteral("estratti")));
    platform::archive::MhZip zip;
    zip.setArchiveFile(first);
    try {
        zip.setAction(platform::archive::ZipAction::List);
        for (int i = 0; i < zip.EntryCount(); ++i) {
            zip.setEntryIndex(i);
            (void)zip.EntryName();
        }
        zip.setKeepFolders(true);
        zip.setTargetFolder(folder.Suite(QStringLiteral("estratti")));
        zip.setAction(platform::archive::ZipAction::Extract);
    } catch (const std::exception&) {
    }
    return 0;
}
