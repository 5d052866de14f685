// The autorun program of a disc: its settings ("Autorun.ini"), the disc's
// package definition ("Setup/StpProp.ini") and the user's settings that
// name the installation, as three parts of the input; the choices it
// offers and its window laid out and drawn.
#include "fuzz/FuzzSupport.h"

#include "autorun/AutorunDisc.h"
#include "autorun/frmAutorun.h"

#include "platform/core/HostPaths.h"

#include <QDir>
#include <QFile>

#include <exception>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::StartOnce();
    const std::vector<QByteArray> parts = fuzz::Parts(data, size, 3);
    const fuzz::Folder& folder = fuzz::SharedFolder();
    folder.Clear();
    QDir().mkpath(folder.Host(QStringLiteral("Setup/Autorun")));
    folder.Write(QStringLiteral("Setup/Autorun/Autorun.ini"), parts[0]);
    folder.Write(QStringLiteral("Setup/StpProp.ini"), parts[1]);
    QFile settings(platform::HostPath(platform::WindowsFolder() + QStringLiteral("\\Brevano.ini")));
    if (settings.open(QIODevice::WriteOnly | QIODevice::Truncate))
        settings.write(parts[2]);
    settings.close();
    try {
        const autorun::AutorunDisc disc(folder.Host(QStringLiteral("Setup/Autorun")));
        disc.Install();
        disc.Run();
        disc.Uninstall();
        autorun::frmAutorun window(disc);
        window.setStarter([](const autorun::Launch&) { return false; });
        window.grab();
    } catch (const std::exception&) {
    }
    return 0;
}
