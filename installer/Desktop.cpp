// Fonts, the suite's settings, the menu entries and the file associations.
#include "installer/StartUp.h"

#include "common/Utility.h"
#include "installer/Association.h"
#include "installer/SetupRun.h"
#include "installer/frmCopyProgress.h"
#include "platform/core/Ansi.h"
#include "platform/core/Error.h"
#include "platform/core/HostPaths.h"
#include "platform/core/IniFile.h"
#include "platform/core/UserPaths.h"
#include "platform/registry/FontFiles.h"
#include "platform/registry/RegistryStore.h"
#include "platform/registry/StartMenu.h"
#include "platform/registry/XdgFolders.h"
#include "platform/ui/Events.h"
#include "platform/ui/Prompt.h"

#include <QFile>
#include <algorithm>
#include <QFileInfo>

namespace installer::StartUp {

using common::Utility::SetBackslash;

namespace {

// Progress may be null, so the steps also run without the progress window. Handling events here
// lets the new text be painted before the long work that follows.
void ShowStep(const QString& text, int percent)
{
    if (Setup().Progress) {
        Setup().Progress->setStepText(text);
        Setup().Progress->setPercentage(percent);
    }
    platform::DoEvents();
}

// Moves only the bar and handles no events itself, unlike ShowStep.
void ShowPercent(int percent)
{
    if (Setup().Progress)
        Setup().Progress->setPercentage(percent);
}

// A font file's name as a package may list it: one name of a font kind.
bool IsFontFileName(const QString& name)
{
    // A separator or a colon could lead the name out of the folder it is appended to, and the two
    // dot names are folders themselves.
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
        name.contains(QLatin1Char(':')) || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (const QChar c : name) {
        if (c.unicode() < 0x20)
            return false;
    }
    // Only the part after the last dot counts, in either case: Sans.Bold.TTF passes as ttf,
    // Sans.ttf.exe does not.
    const QString extension = QFileInfo(name).suffix().toLower();
    return extension == QLatin1String("ttf") || extension == QLatin1String("otf") || extension == QLatin1String("ttc");
}

// Sets one key of Brevano.ini and logs what was there before. The old state has to be read before
// the write: afterwards neither the file's absence nor the former value can be told. A failed
// write throws before anything is logged.
void WriteIniKey(const QString& section, const QString& key, const QString& value)
{
    SetupRun& run = Setup();
    const QString file = QStringLiteral("Brevano.ini");
    const QString path = SetBackslash(platform::WindowsFolder(), false) + file;
    const bool existed = platform::IsFile(path);
    // The marker is the default for a key that is not there. It keeps an absent key apart from one
    // with an empty value: the first is logged as nullopt, the second as an empty string.
    const QString missing = QStringLiteral("\x01");
    const QString previous = platform::GetProfileString(section, key, missing, file);
    if (!platform::WriteProfileString(section, key, value, file))
        throw platform::Error(75, QStringLiteral("Errore di accesso al file ") + path, QStringLiteral("WriteSuiteIni"));
    run.Log.RecordIni(path, section, key, previous == missing ? std::nullopt : std::optional<QString>(previous));
    // A file the installation made goes with it; its content is noted again
    // after each key.
    const auto& changes = run.Log.changes();
    // In a suite run that starts without the file, the first key finds existed false and records
    // the file. The second finds existed true, but also the log's File entry for the same path, so
    // the file is recorded again with both keys in it. A file that was there before the
    // installation gets key entries only.
    const bool made = std::any_of(changes.cbegin(), changes.cend(), [&](const auto& change) {
        return change.kind == platform::registry::ChangeLog::Kind::File && change.path == path;
    });
    if (!existed || made)
        run.Log.RecordFile(path);
}

// A name of the package made one file-name segment for the menus; the text
// itself is still what the menu shows.
QString MenuName(const QString& text, const QString& fallback)
{
    // A title may leave nothing usable as a file name. The fallback then keeps a link from being
    // called just ".lnk", and a group from falling together with its parent folder.
    const QString segment = platform::registry::FileNameSegment(text);
    return segment.isEmpty() ? fallback : segment;
}


} // namespace

QString ProgramFile(const QString& folder, const QString& windowsName)
{
    QString name = windowsName;
    if (name.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive))
        name.chop(4);
    return SetBackslash(folder, false) + name;
}

// A platform::Error is reported and turned into false rather than passed on, so InstallFonts can
// go on with the next font.
bool RegisterFont(const QString& valueName, const QString& path)
{
    try {
        platform::registry::RegistryStore store;
        platform::registry::InstallFont(path, valueName, store, Setup().Log);
        return true;
    } catch (const platform::Error& error) {
        common::Utility::ReportError(QStringLiteral("RegisterFont: ") + path, true, &error);
        return false;
    }
}

// Reads Font.lst in the folder as pairs of lines, the font's value name first and its file name
// second. Without a list there is nothing to install, and the method returns without a message.
void InstallFonts(const QString& folder)
{
    SetupRun& run = Setup();
    ShowStep(run.Text(QStringLiteral("Installazione Font in corso..."), QStringLiteral("Adding Fonts True Type ...")),
             20);
    const QString base = SetBackslash(folder, false);
    QFile list(platform::HostPath(base + QStringLiteral("Font.lst")));
    if (!list.open(QIODevice::ReadOnly))
        return;
    QStringList lines = platform::FromAnsi(list.readAll()).split(QLatin1Char('\n'));
    for (QString& line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }
    int installed = 0;
    // Both lines of a pair must be there, so the empty piece after a final line break is ignored:
    // a list of one font splits into three pieces and gives one pass, with i = 0. Blank lines
    // count as lines, so one in the middle shifts the pairs after it.
    for (qsizetype i = 0; i + 1 < lines.size(); i += 2) {
        const QString valueName = lines.at(i).trimmed();
        const QString fileName = lines.at(i + 1).trimmed();
        // The list names font files of its own folder, nothing else.
        if (!IsFontFileName(fileName) || !platform::IsFile(base + fileName))
            continue;
        // The bar gains one point for each font installed, up to 100; skipped and failed fonts do
        // not move it.
        if (RegisterFont(valueName, base + fileName))
            ShowPercent(qMin(100, ++installed));
        platform::DoEvents();
    }
}

// Writes the install path under Player in each run, and under Brevano as well in a suite run. Both
// writes share one try, so a failure of the first skips the second. The error is noted and shown
// but not passed on, so the caller continues.
void WriteSuiteIni()
{
    SetupRun& run = Setup();
    ShowStep(QStringLiteral("Creazione del file INI in corso..."), 10);
    try {
        if (run.IsSuite())
            WriteIniKey(QStringLiteral("Brevano"), QStringLiteral("InstallPath"), SetBackslash(run.TargetPath, true));
        WriteIniKey(QStringLiteral("Player"), QStringLiteral("InstallPath"), SetBackslash(run.TargetPath, true));
    } catch (const platform::Error& error) {
        const QString text = QStringLiteral("Errore nella creazione del file INI. Errore ") +
                             QString::number(error.number()) + QStringLiteral(" (") + error.description() +
                             QStringLiteral(").");
        run.NoteError(text);
        platform::MsgBox(text, platform::MsgIcon::Critical);
    }
}

// Gives a folder to which a name can be appended directly. When none is found, the user is told
// and the target folder takes its place, so the icons are still made. That fallback is returned as
// it stands, so TargetPath has to end in a backslash already.
QString SpecialFolder(int csidl)
{
    const QString folder = platform::registry::SpecialFolder(csidl);
    if (!folder.isEmpty())
        return SetBackslash(folder, false);
    const SetupRun& run = Setup();
    platform::MsgBox(QStringLiteral("Non è possibile trovare la cartella del Menù di Avvio. Le icone verranno create "
                                    "nella cartella ") +
                         platform::ShownPath(run.TargetPath) + QLatin1Char('.'),
                     platform::MsgIcon::Exclamation);
    return run.TargetPath;
}

// An icon file that is not there is passed on as an empty path. Errors are reported and go no
// further, so one failed entry does not stop the ones after it.
void CreateShortcut(const QString& linkPath, const QString& targetPath, const QStringList& arguments,
                    const QString& iconPath, const QString& displayName)
{
    try {
        platform::registry::CreateShortcut(linkPath, targetPath, arguments,
                                           !iconPath.isEmpty() && platform::IsFile(iconPath) ? iconPath : QString(),
                                           Setup().Log, displayName);
    } catch (const platform::Error& error) {
        common::Utility::ReportError(QStringLiteral("CreateShortcut: ") + linkPath, true, &error);
    }
}

// A menu folder for a group of entries; false when it cannot be made.
static bool MakeMenuFolder(const QString& folder, const QString& displayName = QString())
{
    // A failure is both shown and noted; callers then leave out the entries meant for this folder.
    try {
        platform::registry::CreateMenuFolder(folder, Setup().Log, displayName);
        return true;
    } catch (const platform::Error& error) {
        platform::MsgBox(QStringLiteral("Errore nel tentativo di creare la cartella ") + platform::ShownPath(folder) +
                             QStringLiteral(". Specificare correttamente il nome."),
                         platform::MsgIcon::Critical);
        Setup().NoteError(error.description() + QStringLiteral(": ") + platform::ShownPath(folder));
        return false;
    }
}

// The uninstaller's entry: the installer with the folder and "Uninstall".
static void CreateUninstallEntry(const QString& group)
{
    const SetupRun& run = Setup();
    const QString installer = run.SystemPath + QStringLiteral("MxSetup");
    CreateShortcut(group + run.Text(QStringLiteral("Disinstalla.lnk"), QStringLiteral("Uninstall.lnk")), installer,
                   {platform::HostPath(run.TargetPath), QStringLiteral("Uninstall")}, QString());
}

// Takes one of two courses. A package gets a single menu group with a document entry, a read-me if
// asked for and the uninstaller, and the method returns there. The suite gets a group with two
// subfolders and then the file associations, which a package therefore never registers. File names
// are appended to TargetPath directly, so it must end in a backslash.
void CreateShortcuts()
{
    SetupRun& run = Setup();
    ShowStep(run.Text(QStringLiteral("Creazione delle icone in corso..."), QStringLiteral("Icon creation...")), 15);
    const QString& target = run.TargetPath;

    if (!run.IsSuite()) {
        const QString group = SpecialFolder(2) + MenuName(run.Def.StpTitle, QStringLiteral("Brevano")) +
                              QLatin1Char('\\');
        if (MakeMenuFolder(group, run.Def.StpTitle)) {
            // Holds three states: nullopt for a path SafeJoin refused, an empty string for a
            // player started without a document, and otherwise the document's path. With nullopt
            // no document entry is made and an error is noted.
            std::optional<QString> document;
            if (run.Def.ExportType == 2) {
                document = platform::SafeJoin(target + QStringLiteral("Document"), run.Def.DocFile);
            } else if (run.Def.ExportType == 3) {
                const QString cd = run.SourcePath.left(qMax(0, int(run.SourcePath.size()) - 6));
                const QString last =
                    common::Utility::StripPath(SetBackslash(run.Def.DefaultInstallDir, true));
                const auto folder = platform::SafeJoin(cd, last);
                // A refused folder leaves document at nullopt, so it ends in the same error as a
                // refused file name.
                if (folder)
                    document = platform::SafeJoin(*folder, run.Def.DocFile);
            } else {
                document = QString();
            }
            // The document's extension chooses the player. With another extension player stays
            // empty, and the document entry is left out without a message.
            const QString kind = common::Utility::GetExtension(run.Def.DocFile);
            QString player;
            if (kind == QLatin1String("ovd"))
                player = ProgramFile(target, QStringLiteral("OrvPlayer.exe"));
            else if (kind == QLatin1String("shw"))
                player = ProgramFile(target, QStringLiteral("Slidevue.exe"));
            if (!document)
                run.NoteError(QStringLiteral("Percorso del documento non valido: ") + platform::ShownPath(run.Def.DocFile));
            else if (!player.isEmpty())
                CreateShortcut(group + MenuName(run.Def.IconCaption, QStringLiteral("Documento")) +
                                   QStringLiteral(".lnk"),
                               player, document->isEmpty() ? QStringList() : QStringList{platform::HostPath(*document)},
                               target + QStringLiteral("Icona.ico"), run.Def.IconCaption);
            if (run.Def.ShowReadme)
                CreateShortcut(group + run.Text(QStringLiteral("Leggimi.txt.lnk"), QStringLiteral("ReadMe.txt.lnk")),
                               target + QStringLiteral("ReadMe.txt"), {}, QString());
            CreateUninstallEntry(group);
        }
        ShowPercent(100);
        return;
    }

    const QString group = SpecialFolder(11) + QStringLiteral("Brevano 5.0\\");
    if (MakeMenuFolder(group)) {
        // The demonstration as installed, not the copy beside the
        // installation files, which may be on a disc taken out.
        const QString demo = DemoFolder(target) + QStringLiteral("Documento001.ovd");
        const QString demoIcon = DemoFolder(target) + QStringLiteral("Icona.ico");
        CreateShortcut(group + QStringLiteral("Brevano Text 2.0.lnk"), ProgramFile(target, QStringLiteral("Text.exe")), {}, {});
        CreateShortcut(group + QStringLiteral("Brevano Show 3.0.lnk"), ProgramFile(target, QStringLiteral("Show.exe")), {}, {});
        CreateShortcut(group + QStringLiteral("Brevano Form 2.0.lnk"), ProgramFile(target, QStringLiteral("Form.exe")), {}, {});
        CreateShortcut(group + QStringLiteral("Brevano Orvanto 5.0.lnk"), ProgramFile(target, QStringLiteral("Orvanto.exe")), {}, {});
        CreateShortcut(group + QStringLiteral("Brevano Parcelon 2.0.lnk"), ProgramFile(target, QStringLiteral("Parcelon.exe")), {}, {});
        // The entry is made only if the demonstration was installed. It starts OrvPlayer, while
        // the associations below give .ovd files to Orvanto.
        if (!demo.isEmpty() && platform::IsFile(demo))
            CreateShortcut(group + QStringLiteral("Documento dimostrativo.lnk"),
                           ProgramFile(target, QStringLiteral("OrvPlayer.exe")), {platform::HostPath(demo)}, demoIcon);
        CreateUninstallEntry(group);
        ShowPercent(30);

        const QString tools = group + QStringLiteral("Utilità\\");
        // A subfolder that cannot be made costs only its own entries: Player is still tried after
        // it. The associations follow even when the main group failed.
        if (MakeMenuFolder(tools)) {
            const QString help = target + QStringLiteral("Help\\");
            // The suite's help window shows a help file's pages, as F1 does
            // in the programs: no browser is needed.
            const auto helpEntry = [&](const char* entry, const char* file) {
                // The help file is an argument for another program, so it goes as a host path; the
                // link and its target stay suite paths.
                CreateShortcut(tools + QLatin1String(entry), ProgramFile(target, QStringLiteral("MxHelp.exe")),
                               {platform::HostPath(help + QLatin1String(file))}, {});
            };
            helpEntry("Guida di Text.lnk", "Text.hlp");
            helpEntry("Guida di Show.lnk", "Show.hlp");
            helpEntry("Guida di Form.lnk", "Form.hlp");
            helpEntry("Guida di Orvanto.lnk", "Orvantoh.hlp");
            helpEntry("Guida di Parcelon.lnk", "Parcelo.hlp");
            CreateShortcut(tools + QStringLiteral("Brevano su Internet.lnk"), help + QStringLiteral("Brevano su Internet.url"), {}, {});
            CreateShortcut(tools + QStringLiteral("Installazione di Brevano.lnk"), run.SystemPath + QStringLiteral("MxSetup"),
                           {platform::HostPath(target + QStringLiteral("Setup")), QStringLiteral("NoReg")}, {});
        }
        ShowPercent(40);
        const QString players = group + QStringLiteral("Player\\");
        if (MakeMenuFolder(players)) {
            CreateShortcut(players + QStringLiteral("Player Show 3.0.lnk"), ProgramFile(target, QStringLiteral("Slidevue.exe")), {}, {});
            CreateShortcut(players + QStringLiteral("Player Orvanto 5.0.lnk"), ProgramFile(target, QStringLiteral("OrvPlayer.exe")), {}, {});
        }
        ShowPercent(50);
    }

    // The description is read as UTF-8 and may hold accented letters; the other fields are read as
    // Latin-1.
    struct AssociationRow
    {
        const char* extension;
        const char* progId;
        const char* description;
        const char* program;
    };
    // The program is what opening such a file starts: .shw goes to the player Slidevue, .ply to
    // Show itself. The two Form types share a program but have their own progId, so each keeps its
    // own description and keys.
    static const AssociationRow rows[] = {
        {".atx", "QText.Documento", "Testo Brevano Text", "Text.exe"},
        {".ply", "QShow.Diapositiva", "Diapositiva Brevano Show", "Show.exe"},
        {".shw", "QShow.Presentazione", "Presentazione Brevano Show", "Slidevue.exe"},
        {".frt", "QForm.Tabella", "Tabella Brevano Form", "Form.exe"},
        {".frl", "QForm.Lista", "Lista Brevano Form", "Form.exe"},
        {".ovd", "QOrvanto.Documento", "Documento Brevano Orvanto", "Orvanto.exe"},
    };
    // A row whose program is not installed is passed over by CreateAssociation. The result is not
    // needed here, as a failure has already been shown and noted there. The remaining rows still
    // run, so several failing rows give a message each.
    for (const AssociationRow& row : rows)
        Association::CreateAssociation(QString::fromLatin1(row.extension), QString::fromLatin1(row.progId),
                                       QString::fromUtf8(row.description),
                                       ProgramFile(target, QString::fromLatin1(row.program)));
    ShowPercent(100);
}

} // namespace installer::StartUp
