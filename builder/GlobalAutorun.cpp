/*
 * Fills the autorun part of a package from the program's SetupDef: the program with an optional
 * picture and sound in "Setup\Autorun", and the files that start it in the top folder. The copies
 * come first and can stop the export. The picture is then measured, because the settings written
 * to "Autorun.ini" depend on its height. The ini, the inf and the shell script follow, and a
 * failure there leaves the result true.
 */
#include "builder/Global.h"

#include "builder/BuilderProgram.h"
#include "common/Utility.h"
#include "platform/core/Error.h"
#include "platform/core/HostPaths.h"
#include "platform/core/IniFile.h"
#include "platform/core/SaveFile.h"
#include "platform/core/UserPaths.h"
#include "platform/ui/Prompt.h"

#include <QFile>
#include <QImageReader>

namespace builder::Global {

namespace {

// The autorun program, taken from the suite's "Setup\Autorun" folder. It
// carries the suite's libraries inside it, as the installer does, so no
// companion file goes beside it.
const char* const kAutorunPrograms[] = {"Autorun.exe"};

// Started by Linux desktops from the disc's top folder: runs the autorun
// program on its own folder, as "Autorun.inf" does.
const char kAutorunScript[] = "#!/bin/sh\n"
                              "# Shows the document's autorun window: its picture, its sound and the\n"
                              "# choices to start, install or remove the document on this disc.\n"
                              "here=$(dirname \"$0\")\n"
                              "exec \"$here/Setup/Autorun/Autorun.exe\" \"$here/Setup/Autorun\" \"$@\"\n";

} // namespace

// False means the folder could not be made or a copy was given up. ExportDocument then ends the
// whole export.
bool MakeAutorun()
{
    const classSetupDef& def = Program().SetupDef;
    const QString folder = def.DestDir + QStringLiteral("\\Setup\\Autorun");
    if (!common::Utility::CreatePath(folder))
        return false;

    const QString source = SetupFilesFolder() + QStringLiteral("\\Autorun\\");
    // Every file is copied without overwriting: what an earlier export left
    // in the folder stays (a missing program asks Abort, Retry, Ignore).
    for (const char* program : kAutorunPrograms) {
        if (!CopyFileChecked(source + QLatin1String(program), folder + QLatin1Char('\\') + QLatin1String(program), false))
            return false;
    }
    // The copy takes a fixed name whatever the chosen file is called. The same holds for the sound
    // below.
    if (!def.AutorunImage.isEmpty() && !CopyFileChecked(def.AutorunImage, folder + QStringLiteral("\\Autorun.bmp"), false))
        return false;
    if (!def.AutorunSound.isEmpty() && !CopyFileChecked(def.AutorunSound, folder + QStringLiteral("\\Autorun.wav"), false))
        return false;

    // The size comes from the author's own file, not from the copy, since an earlier "Autorun.bmp"
    // may have been kept in the folder.
    QImageReader picture(platform::HostPath(def.AutorunImage));
    const QSize size = def.AutorunImage.isEmpty() ? QSize() : picture.size();
    // An empty name counts as unreadable too. The user is warned and the export goes on, but the
    // ini, the inf and the script are not written.
    if (!size.isValid()) {
        platform::MsgBox(platform::ShownPath(def.AutorunImage) + QChar(10)
                             + QStringLiteral("Errore nella creazione dell'Autorun: il file immagine non può essere letto."),
                         platform::MsgIcon::Exclamation);
        return true;
    }

    // From here on a failed write is not reported.
    const QString ini = folder + QStringLiteral("\\Autorun.ini");
    const QString section = QStringLiteral("Grafica");
    const bool english = def.SetupInEnglish;
    // LegendaY lies 270 above the picture's lower edge and never goes below 0: a height of 480
    // gives 210, a height of 200 gives 0. Only the three texts depend on the language.
    const std::pair<const char*, QString> keys[] = {
        {"FontDim", QStringLiteral("10")},
        {"FontBold", QStringLiteral("1")},
        {"Modo", QString::number(def.AutorunLegend)},
        {"LegendaX", QStringLiteral("50")},
        {"LegendaY", QString::number(std::max(0, size.height() - 270))},
        {"RightDist", QStringLiteral("100")},
        {"Esegui", english ? QStringLiteral("Starts the document content in this CDROM")
                           : QStringLiteral("Avvia il documento contenuto in questo CDROM.")},
        {"Installa", english ? QStringLiteral("Install all the files needed to start the document of this CDROM")
                             : QStringLiteral("Installa i file necessari per visualizzare il documento contenuto nel CDROM.")},
        {"Disinstalla", english ? QStringLiteral("Disinstall all the files and the icon created to launch the document.")
                                : QStringLiteral("Disinstalla i file copiati e toglie l'icona creata per lanciare il documento.")},
    };
    for (const auto& [key, value] : keys)
        platform::WriteProfileString(section, QLatin1String(key), value, ini);

    const QString inf = def.DestDir + QStringLiteral("\\Autorun.inf");
    platform::WriteProfileString(QStringLiteral("Autorun"), QStringLiteral("Open"),
                                 QStringLiteral("setup\\Autorun\\Autorun.exe \\setup\\Autorun\\"), inf);
    // The icon itself is not copied here. CopyRuntimeFiles, which ExportDocument calls afterwards,
    // puts it at this very path, so both names must stay the same.
    if (!def.IconFile.isEmpty())
        platform::WriteProfileString(QStringLiteral("Autorun"), QStringLiteral("Icon"), QStringLiteral("Setup\\Icona.ico"), inf);

    const QString script = def.DestDir + QStringLiteral("\\autorun.sh");
    try {
        platform::WriteFileAtomically(script, QByteArray(kAutorunScript));
        // Read and execute for everybody, write for the owner alone. Without the execute bits a
        // desktop could not start the script directly.
        QFile::setPermissions(platform::HostPath(script), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                              | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther
                                                              | QFile::ExeOther);
    } catch (const platform::Error&) {
    }
    return true;
}

} // namespace builder::Global
