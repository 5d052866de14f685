// The suite's INI file: its sections and keys, and the preferences and the
// main window's place read from it.
#include "fuzz/FuzzSupport.h"

#include "common/AppContext.h"
#include "common/classAppEnvirom.h"

#include "platform/core/IniFile.h"

#include <QFile>
#include <QWidget>

#include <exception>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::StartOnce();
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const fuzz::Folder& folder = fuzz::SharedFolder();
    // Write truncates the file, so nothing of a longer earlier input stays behind and the folder
    // needs no clearing.
    const QString ini = folder.Write(QStringLiteral("brevano.ini"), bytes);
    try {
        // The names come from the file itself, so the lookups go through whatever odd sections and
        // keys the input has made.
        for (const QString& section : platform::GetProfileSections(ini))
            for (const QString& key : platform::GetProfileKeys(section, ini))
                platform::GetProfileString(section, key, QString(), ini);
        common::classAppEnvirom settings;
        settings.setIniFile(ini);
        // The section name belongs to the variant of the running program, which is why StartOnce
        // has to come first.
        settings.setIniSection(common::App().variant().iniSection);
        settings.LastOrder();
        settings.HtxLinkColor();
        QWidget window;
        settings.RestoreMainWinPosition(&window);
    } catch (const std::exception&) {
    }
    return 0;
}
