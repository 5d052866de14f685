/*
 * Reads what the disc says about itself and works out what each choice of the autorun window would
 * start. The constructor reads the legends' settings from the autorun folder and the package's
 * definition from the folder above it; the choices later draw on those members. Install, Run and
 * Uninstall start nothing themselves: they return a Launch, either a program with its arguments or
 * an empty program and the reason in the package's language. They look at the files afresh on each
 * call.
 */
#include "autorun/AutorunDisc.h"

#include "builder/setup/classSetupDef.h"
#include "common/Utility.h"
#include "platform/core/HostPaths.h"
#include "platform/core/IniFile.h"

#include <QDir>
#include <QFileInfo>

namespace autorun {

namespace {

// A missing key reads as empty text, which toInt refuses, so it gives the fallback. A number out
// of range is dropped, not clamped: FontDim=40 against 6 to 36 leaves the size at 10.
int Number(const QString& iniFile, const char* key, int fallback, int low, int high)
{
    bool ok = false;
    const int value =
        platform::GetProfileString(QStringLiteral("Grafica"), QLatin1String(key), QString(), iniFile).toInt(&ok);
    return ok && value >= low && value <= high ? value : fallback;
}

QString Text(const QString& iniFile, const char* key, const QString& fallback)
{
    return platform::GetProfileString(QStringLiteral("Grafica"), QLatin1String(key), fallback, iniFile);
}

} // namespace

AutorunSettings AutorunSettings::Read(const QString& iniFile)
{
    const QString file = platform::SuitePath(iniFile);
    AutorunSettings settings;
    settings.fontSize = Number(file, "FontDim", settings.fontSize, 6, 36);
    settings.fontBold = Number(file, "FontBold", 1, 0, 1) == 1;
    settings.mode = Number(file, "Modo", settings.mode, 0, 2);
    settings.legendX = Number(file, "LegendaX", settings.legendX, 0, 4000);
    settings.legendY = Number(file, "LegendaY", settings.legendY, 0, 4000);
    settings.rightDistance = Number(file, "RightDist", settings.rightDistance, 0, 4000);
    settings.runLegend = Text(file, "Esegui", settings.runLegend);
    settings.installLegend = Text(file, "Installa", settings.installLegend);
    settings.uninstallLegend = Text(file, "Disinstalla", settings.uninstallLegend);
    return settings;
}

// The arguments are joined with blanks because a path holding a blank can arrive in pieces:
// "/mnt/My" and "Disc" become "/mnt/My Disc". Text that names no existing folder is passed over
// silently.
QString AutorunDisc::FolderFrom(const QStringList& arguments, const QString& programFolder)
{
    if (!arguments.isEmpty()) {
        const QString given = arguments.join(QLatin1Char(' ')).trimmed();
        if (!given.isEmpty() && QFileInfo(given).isDir())
            return QDir(given).absolutePath();
    }
    return QDir(programFolder).absolutePath();
}

// cleanPath drops a trailing slash, and SetupFolder needs that: "/cd/Setup/Autorun" gives
// "/cd/Setup", while with the slash it would give the autorun folder again. m_settings is built
// from m_folder, so m_folder must stay declared before it.
AutorunDisc::AutorunDisc(const QString& autorunFolder)
    : m_folder(QDir::cleanPath(autorunFolder)),
      m_settings(AutorunSettings::Read(m_folder + QStringLiteral("/Autorun.ini")))
{
    const QString definition = SetupFolder() + QStringLiteral("/StpProp.ini");
    builder::classSetupDef def;
    // Without the definition the members below come from a fresh classSetupDef.
    if (QFileInfo(definition).isFile())
        def.LoadFromFile(platform::SuitePath(definition));
    m_english = def.SetupInEnglish;
    m_title = def.StpTitle.trimmed().isEmpty() ? QStringLiteral("Brevano") : def.StpTitle.trimmed();
    m_docFile = def.DocFile;
    m_installDir = def.DefaultInstallDir;
}

QString AutorunDisc::SetupFolder() const
{
    return QFileInfo(m_folder).absolutePath();
}

// A recorded folder that no longer exists counts as not installed.
QString AutorunDisc::InstalledFolder() const
{
    const QString folder = platform::GetProfileString(QStringLiteral("Player"), QStringLiteral("InstallPath"), QString(),
                                                      QStringLiteral("Brevano.ini"));
    if (folder.trimmed().isEmpty())
        return QString();
    const QString host = QDir::cleanPath(platform::HostPath(folder.trimmed()));
    return QFileInfo(host).isDir() ? host : QString();
}

Launch AutorunDisc::Install() const
{
    const QString installer = SetupFolder() + QStringLiteral("/Setup.exe");
    if (!QFileInfo(installer).isExecutable())
        return {QString(), {},
                Text(QStringLiteral("Non è possibile trovare il programma di installazione ") + installer,
                     QStringLiteral("The setup program cannot be found: ") + installer)};
    return {installer, {SetupFolder()}, QString()};
}

Launch AutorunDisc::Run() const
{
    const QString notInstalled = Text(QStringLiteral("Il documento non è ancora installato: scegliere prima Installa."),
                                      QStringLiteral("The document is not installed yet: choose Install first."));
    const QString installed = InstalledFolder();
    const QString kind = common::Utility::GetExtension(m_docFile);
    QString player;
    if (kind == QLatin1String("ovd"))
        player = QStringLiteral("OrvPlayer");
    else if (kind == QLatin1String("shw"))
        player = QStringLiteral("Slidevue");
    // The test for an empty player matters: without it the path would end at the slash and name
    // the folder itself, and a folder that may be entered counts as executable.
    if (installed.isEmpty() || player.isEmpty() || !QFileInfo(installed + QLatin1Char('/') + player).isExecutable())
        return {QString(), {}, notInstalled};

    // The document's folder on the disc, as the installer's menu entry names
    // it; names from the package never leave the disc.
    const QString disc = platform::SuitePath(QFileInfo(SetupFolder()).absolutePath());
    const QString last = common::Utility::StripPath(common::Utility::SetBackslash(m_installDir, true));
    // Either join can come back empty; the second is tried only when the first gave a folder, and
    // both failures end in the message for a missing file.
    const auto folder = platform::SafeJoin(disc, last);
    const auto document = folder ? platform::SafeJoin(*folder, m_docFile) : std::nullopt;
    if (!document || !QFileInfo(platform::HostPath(*document)).isFile())
        return {QString(), {},
                Text(QStringLiteral("Non è possibile trovare il documento sul CD-ROM."),
                     QStringLiteral("The document cannot be found on the CD-ROM."))};
    return {installed + QLatin1Char('/') + player, {platform::HostPath(*document)}, QString()};
}

Launch AutorunDisc::Uninstall() const
{
    const QString installed = InstalledFolder();
    const QString installer = SetupFolder() + QStringLiteral("/Setup.exe");
    if (installed.isEmpty() || !QFileInfo(installed + QStringLiteral("/MxSetup.lst")).isFile())
        return {QString(), {},
                Text(QStringLiteral("Il documento non è installato."), QStringLiteral("The document is not installed."))};
    // Install makes this same test and so supplies the message about the setup program.
    if (!QFileInfo(installer).isExecutable())
        return Install();
    return {installer, {installed, QStringLiteral("Uninstall")}, QString()};
}

} // namespace autorun
