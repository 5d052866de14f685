/*
 * Carries out the export chosen in the wizard. ExportDocument sends HTML pages to ExportHtml; for
 * the other kinds it checks the analysis list, prepares the destination, copies the installer's
 * files and lets MakeArchive handle the fonts and the listed files. These are packed into
 * "Document.001", or copied one by one for a CD. The steps share the program's SetupDef,
 * DocRelFolder and DiskNumber, which must be set before the first disk request or path
 * calculation, and g_archive, which is set only while MakeArchive works. A step that returns false
 * ends the export.
 */
#include "builder/Global.h"

#include "builder/BuilderProgram.h"
#include "common/DriveAccess.h"
#include "common/Utility.h"
#include "common/UtilityDialogs.h"
#include "model/ReadDocument45.h"
#include "model/classOvdDocument.h"
#include "model/classPlyDocument.h"
#include "platform/archive/MhZip.h"
#include "platform/archive/ZipNames.h"
#include "platform/core/Ansi.h"
#include "platform/core/DocumentLock.h"
#include "platform/core/Error.h"
#include "platform/core/HostPaths.h"
#include "platform/core/SaveFile.h"
#include "platform/core/UserPaths.h"
#include "platform/ui/Events.h"
#include "platform/ui/Prompt.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace builder::Global {

using common::Utility::CreatePath;
using common::Utility::FileExists;
using common::Utility::GetExtension;
using common::Utility::GetPath;
using common::Utility::StripPath;
using platform::MsgBox;
using platform::MsgButtons;
using platform::MsgIcon;
using platform::MsgResult;
using platform::archive::QuoteListEntry;

namespace {

const QChar kLf(10);

// Returned by reference on purpose: ExportDocument fills in an empty DestDir through it.
classSetupDef& Def()
{
    return Program().SetupDef;
}

WizardView& Wizard()
{
    return Program().Wizard();
}

// Decides which program files CopyRuntimeFiles takes and how many disks it asks for.
bool IsPresentation()
{
    return GetExtension(Def().DocFile) == QLatin1String("shw");
}

// The archive being built: its control and the file list that grows as
// the fonts and the listed files are added.
struct ArchiveWork
{
    // Points to the control that lives in MakeArchive; it is not owned here.
    platform::archive::MhZip* zip = nullptr;
    // Quoted entries, each followed by a space; MakeArchive trims the last one before handing the
    // list over.
    QString fileList;
    // Files made for the archive alone, in the builder's own folder, with
    // the names they take in it (relative to the common root).
    std::vector<std::pair<QString, QString>> placed;
};
// Null outside MakeArchive, and AppendEntry and PlaceEntry then do nothing.
ArchiveWork* g_archive = nullptr;

void AppendEntry(const QString& entry)
{
    if (g_archive)
        g_archive->fileList += QuoteListEntry(entry) + QLatin1Char(' ');
}

// A file of the builder's own folder that the archive holds as `entry`.
void PlaceEntry(const QString& entry, const QString& file)
{
    if (g_archive)
        g_archive->placed.emplace_back(entry, file);
}

// The folder every archived or copied file is placed relative to.
QString CommonRoot()
{
    // With the document in "C:\Docs\Corso\Testi" and DocRelFolder "Corso\Testi", 11 characters and
    // the backslash before them are cut off, which leaves "C:\Docs".
    const QString docFolder = MainFolder();
    const QString rel = Program().DocRelFolder;
    if (rel.isEmpty())
        return docFolder;
    return docFolder.left(std::max<qsizetype>(0, docFolder.size() - rel.size() - 1));
}

// A name relative to the root with its "." and ".." parts resolved; nullopt
// when it would climb above the root or is absolute.
std::optional<QString> RootRelative(const QString& name)
{
    return platform::SafeJoin(QString(), name);
}

// The document's list entry relative to the common root.
QString ListedRelativeToRoot(const QString& line)
{
    // The ".." parts are still in the result: "..\Foto\a.bmp" under "Corso\Testi" becomes
    // "Corso\Testi\..\Foto\a.bmp", and RootRelative then reduces it to "Corso\Foto\a.bmp".
    const QString rel = Program().DocRelFolder;
    return rel.isEmpty() ? line : rel + QLatin1Char('\\') + line;
}

// Asks for the disk DiskNumber stands for and moves the number on only when the user accepts.
// After a successful call DiskNumber is therefore one more than the disk in the drive, which
// OnPrompt relies on.
bool AskDisk()
{
    const MsgResult answer = MsgBox(QStringLiteral("Inserisci il disco ") + QString::number(Program().DiskNumber)
                                        + QStringLiteral(" e premi OK per continuare"),
                                    MsgIcon::Question, MsgButtons::OkCancel);
    if (answer != MsgResult::Ok)
        return false;
    ++Program().DiskNumber;
    return true;
}

// Asks whether to stop when Escape was pressed; true to stop.
bool StopAsked(const QString& question)
{
    // Escape is remembered as a flag until someone asks for it here. It is cleared after either
    // answer, as otherwise a "No" would bring the same question back at the next file.
    if (!Wizard().EscPressed())
        return false;
    const MsgResult answer = MsgBox(question, MsgIcon::Question, MsgButtons::YesNo);
    Wizard().setEscPressed(false);
    return answer == MsgResult::Yes;
}

QString ErrorText(const platform::Error& error)
{
    return QStringLiteral("Errore ") + QString::number(error.number()) + QStringLiteral(" (") + error.description()
           + QStringLiteral(").");
}

// Handles the messages of the archive control while it compresses. Cancelling only sets a flag on
// the control; MakeArchive learns the outcome from the result code. A missing file or an error is
// shown here, while a stop stays silent because the user asked for it.
void OnProgress(platform::archive::MhZip& zip, int messageType, int percent, const QString& archiveFile,
                const QString& fileName)
{
    switch (messageType) {
    case platform::archive::ZipCode::Ok:
        Wizard().setSource(fileName);
        Wizard().setDest(archiveFile);
        Wizard().setProgress2(std::clamp(percent, 0, 100));
        // Lets a waiting Escape key reach the wizard before StopAsked looks at the flag.
        platform::DoEvents();
        if (StopAsked(QStringLiteral("Vuoi interrompere la compattazione ?")))
            zip.setCancel(true);
        break;
    case platform::archive::ZipCode::MissingFile:
        MsgBox(QStringLiteral("Manca il file ") + platform::ShownPath(fileName), MsgIcon::Exclamation);
        break;
    case platform::archive::ZipCode::Stopped:
        break;
    default:
        MsgBox(QStringLiteral("Errore durante la compattazione del file ") + platform::ShownPath(fileName) + QStringLiteral(". Errore ")
                   + QString::number(messageType) + QStringLiteral("."),
               MsgIcon::Exclamation);
        break;
    }
}

// The control counts its own disks from 1, and its first one is the disk already in the drive. For
// a presentation with runtime, four disks have been asked for and DiskNumber is 5, so the
// archive's second disk is shown as 2 + 5 - 2 = 5. The new number also goes back to the control
// through the pointer.
void OnPrompt(int messageType, int* diskNumber, int* reply)
{
    if (messageType != platform::archive::ZipCode::NextDisk)
        return;
    // The archive's disks go on with the package's numbering.
    *diskNumber = *diskNumber + Program().DiskNumber - 2;
    const MsgResult answer = MsgBox(QStringLiteral("Inserisci il disco ") + QString::number(*diskNumber)
                                        + QStringLiteral(" e premi OK per continuare"),
                                    MsgIcon::Question, MsgButtons::OkCancel);
    *reply = answer == MsgResult::Ok ? platform::archive::ZipReply::GoOn : platform::archive::ZipReply::Stop;
    platform::DoEvents();
}

// The export failed: the progress area goes and the bar is emptied.
bool Fail()
{
    Wizard().ShowProgressArea(false);
    Wizard().setProgress(0);
    return false;
}

// The folder of the CD copy: the installation folder's last name under the
// CD folder.
std::optional<QString> CdDocumentRoot()
{
    // An installation folder "C:\Programmi\Corso" with the CD folder "D:\Cd" gives "D:\Cd\Corso".
    // The added "x" stands in the place of a file name, so that the folder before it is the last
    // one. A name SafeJoin refuses gives nullopt, and AddListedFiles stops with a message.
    const QString name = common::Utility::GetLastFolderName(
        common::Utility::SetBackslash(Def().DefaultInstallDir, false) + QStringLiteral("x"));
    return platform::SafeJoin(Def().DestDir, name);
}

// The main document goes straight into the chosen folder, each linked one into a subfolder named
// by HtmlFolderOf. Escape counts as a failure even when the exporter itself reported success.
bool ExportHtml()
{
    const QString folder = Wizard().HtmlDestDir();
    // A site of an earlier export is replaced only when the user agrees.
    if (!Program().Html().ReplaceEarlierSite(folder) || !CreatePath(folder))
        return Fail();
    Wizard().ShowProgressArea(true);
    if (!Program().Html().ExportToHtml(Def().DocFile, folder) || Wizard().EscPressed())
        return Fail();
    for (const QString& linked : Wizard().LinkedDocAll()) {
        const QString name = HtmlFolderOf(linked);
        const auto sub = name.isEmpty() ? std::nullopt : platform::SafeJoin(folder, name);
        // A linked document must have a folder of its own; in the site's folder its pages would
        // mix with those of the main document.
        if (!sub || *sub == folder || !CreatePath(*sub))
            return Fail();
        if (!Program().Html().ExportToHtml(linked, *sub) || Wizard().EscPressed())
            return Fail();
    }
    Wizard().setProgress2(100);
    platform::DoEvents();
    return true;
}

// The warning of a copy that failed, with the reason.
void CopyFailed(const QString& source, const QString& target, const platform::Error& error)
{
    MsgBox(QStringLiteral("Errore nella copia del file ") + platform::ShownPath(source) + QStringLiteral(" su ")
               + platform::ShownPath(target) + kLf
               + QStringLiteral("(") + error.description() + QStringLiteral(")"),
           MsgIcon::Exclamation);
}

} // namespace

// Gives the subfolder of a linked document. Names are handed out again from the start of the
// wizard's list on each call, so the same list always gives the same answer and nothing has to be
// stored. The result is empty when the document is not in a filled list or its name cannot serve
// as a folder.
QString HtmlFolderOf(const QString& linkedDocument)
{
    // Compares full paths in lower case, so that different spellings of one file are recognised as
    // the same document.
    const auto key = [](const QString& path) {
        return common::Utility::NormalizePath(platform::AbsoluteSuitePath(path)).toLower();
    };
    // Drops the last four characters, the dot and a three-letter extension: "Intro.ovd" gives
    // "Intro". The path "C:\x" is only a base for testing whether SafeJoin accepts the name;
    // nothing is created there.
    const auto folder = [](const QString& path) {
        const QString name = StripPath(path);
        const QString stem = name.left(std::max<qsizetype>(0, name.size() - 4));
        return stem.trimmed().isEmpty() || stem == QLatin1String(".") || stem == QLatin1String("..")
                || !platform::SafeJoin(QStringLiteral("C:\\x"), stem)
            ? QString()
            : stem;
    };
    const QStringList linked = Program().Wizard().LinkedDocAll();
    // With no list there is nothing to clash with, so the plain name is enough.
    if (linked.isEmpty())
        return folder(linkedDocument);
    QStringList given;
    for (const QString& document : linked) {
        QString name = folder(document);
        if (!name.isEmpty()) {
            const QString stem = name;
            // Equal names get a number, ignoring case: "Intro", "intro" and "Intro" become
            // "Intro", "intro_2" and "Intro_3". Numbered names count as taken too, so a real
            // "Intro_2" coming later becomes "Intro_2_2".
            for (int n = 2; given.contains(name, Qt::CaseInsensitive); ++n)
                name = stem + QLatin1Char('_') + QString::number(n);
        }
        given << name;
        if (key(document) == key(linkedDocument))
            return name;
    }
    return QString();
}

// The limit applies only to floppy disks with the runtime. A missing picture passes here, because
// CopyFileChecked asks about it when its turn comes.
bool BackgroundFitsOnDisk(const QString& picture)
{
    if (Def().ExportType != classSetupDef::DocOnFdWithRuntime || picture.isEmpty() || !platform::IsFile(picture))
        return true;
    // A kilobyte is 1000 bytes here and the rest is dropped: 50999 bytes count as 50 and pass,
    // 51000 count as 51 and are refused.
    const qint64 kilobytes = platform::FileSize(picture) / 1000;
    if (kilobytes <= 50)
        return true;
    MsgBox(QStringLiteral("L'immagine selezionata per lo sfondo ha dimensioni maggiori di 50 Kb (")
               + QString::number(kilobytes)
               + QStringLiteral(" Kb) e quindi non può essere copiata sul disco. Inserire un'immagine più piccola o "
                                "scegliere uno sfondo sfumato."),
           MsgIcon::Exclamation);
    return false;
}

// Runs the steps in the order in which the files must land on the disks. Each failure on the way
// goes through Fail, so the progress area is hidden whenever the result is false.
bool ExportDocument()
{
    classSetupDef& def = Def();
    if (def.ExportType == classSetupDef::HtmlPages)
        return ExportHtml();

    // Only what the last analysis of this very file listed is exported.
    const QString listFile = ListFileOf(def.DocFile);
    if (Program().AnalysedListFile().compare(listFile, Qt::CaseInsensitive) != 0 || !FileExists(listFile)) {
        MsgBox(QStringLiteral("Non è possibile esportare il file ") + platform::ShownPath(def.DocFile) + QLatin1Char('.') + kLf
                   + QStringLiteral("L'analisi del documento non è stata completata."),
               MsgIcon::Exclamation);
        return Fail();
    }

    // Disks go on a drive this computer has; the wizard says so before the
    // export page, and nothing is written when it is not there.
    const bool disks = def.ExportType == classSetupDef::DocOnFd || def.ExportType == classSetupDef::DocOnFdWithRuntime;
    if (disks && !common::Utility::DriveReady(def.DestDrive))
        return Fail();
    // The drive stands in for a missing folder, and the value stays in SetupDef for all later
    // steps.
    if (def.DestDir.isEmpty())
        def.DestDir = def.DestDrive;
    if (!BackgroundFitsOnDisk(def.StpImageFile))
        return Fail();
    Wizard().ShowProgressArea(true);
    // CommonRoot, ListedRelativeToRoot, CopyFontFiles and SavePackageDefinition all read
    // DocRelFolder, so it has to be known before any of them runs.
    Program().DocRelFolder = CommonRootFolder(listFile);
    Program().DiskNumber = 1;

    const qint32 kind = def.ExportType;
    // A CD destination of two characters is a bare drive such as "E:", where there is no folder to
    // create.
    if ((kind == classSetupDef::DocOnHd || (kind == classSetupDef::DocOnCdWithRuntime && def.DestDir.size() > 2))
        && !CreatePath(def.DestDir))
        return Fail();
    if ((kind == classSetupDef::DocOnFd || kind == classSetupDef::DocOnFdWithRuntime) && !AskDisk())
        return Fail();
    // Packages without the runtime get only the unpacker, placed in the same folder where
    // MakeArchive writes "Document.001".
    if (kind == classSetupDef::DocOnFd || kind == classSetupDef::DocOnHd) {
        const QString folder = kind == classSetupDef::DocOnFd ? def.DestDrive : def.DestDir;
        // The unpacker; its compression library has no counterpart here.
        if (!CopyFileChecked(SetupFilesFolder() + QStringLiteral("\\Autorun\\Setup.exe"),
                             folder + QStringLiteral("\\Setup.exe"), false))
            return Fail();
        Wizard().setProgress2(50);
        Wizard().setProgress2(100);
    }
    // Without the Autorun option this step is skipped and the CD is still complete for the steps
    // that follow.
    if (kind == classSetupDef::DocOnCdWithRuntime && def.Autorun && !MakeAutorun())
        return Fail();
    if ((kind == classSetupDef::DocOnFdWithRuntime || kind == classSetupDef::DocOnCdWithRuntime)
        && !CopyRuntimeFiles())
        return Fail();
    // Has to come before MakeArchive, which reads the list file.
    if (def.AllFiles)
        ListAllFolderFiles();
    if (!MakeArchive(listFile))
        return Fail();
    Wizard().setProgress2(0);
    return true;
}

// Packs the fonts and the listed files, or copies them loose for a CD. Both ways run the same two
// steps; for a CD the control is created but never started.
bool MakeArchive(const QString& listFile)
{
    const classSetupDef& def = Def();
    const bool archived = def.ExportType != classSetupDef::DocOnCdWithRuntime;

    platform::archive::MhZip zip;
    ArchiveWork work;
    work.zip = &zip;
    // The control is both sender and receiver, so the connections end with it and the captured
    // reference cannot outlive it.
    QObject::connect(&zip, &platform::archive::MhZip::Progress, &zip,
                     [&zip](int, int messageType, int percent, int, const QString& archiveFile,
                            const QString& fileName) { OnProgress(zip, messageType, percent, archiveFile, fileName); });
    QObject::connect(&zip, &platform::archive::MhZip::Prompt, &zip,
                     [](int, int messageType, int* diskNumber, const QString&, const QString&, int* reply) {
                         OnPrompt(messageType, diskNumber, reply);
                     });
    if (archived) {
        const QString folder = def.ExportType == classSetupDef::DocOnHd ? def.DestDir : def.DestDrive;
        const QString archive = folder + QStringLiteral("\\Document.001");
        // A "Document.001" left by an earlier export is removed first, so that the new archive
        // starts from nothing.
        common::Utility::DeleteFile(archive);
        zip.setArchiveFile(archive);
        zip.SetProperty(11, true);
        zip.SetProperty(13, QString());
    }
    // An Escape pressed during the earlier steps must not stop this one.
    Wizard().setEscPressed(false);

    // Must be set before the two steps below, since they record their entries through it, and is
    // taken back before the local object it points to is gone.
    g_archive = &work;
    int result = platform::archive::ZipCode::Ok;
    bool done = CopyFontFiles() && AddListedFiles(listFile);
    if (done && archived) {
        // The fonts lie in the builder's own folder, not under the base folder, so the control is
        // told where each of these entries is really found.
        for (const auto& [entry, file] : work.placed)
            zip.PlaceFile(entry, file);
        // Order matters: the list and the base folder must be in place before property 17 starts
        // the compression. Property 15 then holds the result code.
        zip.SetProperty(13, work.fileList.trimmed());
        // The list is relative to the common root; no current folder changes.
        zip.setBaseFolder(CommonRoot());
        platform::DoEvents();
        zip.SetProperty(17, platform::archive::ZipAction::Compress);
        result = zip.Property(15).toInt();
        done = result == platform::archive::ZipCode::Ok;
    }
    g_archive = nullptr;
    // A stop during compression was the user's own choice and needs no message. If fonts or listed
    // files failed, the result is still Ok and the message appears.
    if (!done && result != platform::archive::ZipCode::Stopped)
        MsgBox(QStringLiteral("L'operazione è stata interrotta"), MsgIcon::Exclamation);
    return done;
}

// Copies the fonts chosen in the wizard and writes "Font.lst" beside them. A font that cannot be
// found or copied is reported and left out; only a folder that cannot be created gives false.
bool CopyFontFiles()
{
    const QStringList fonts = Wizard().FontsSel();
    if (fonts.isEmpty())
        return true;
    const classSetupDef& def = Def();
    const bool cd = def.ExportType == classSetupDef::DocOnCdWithRuntime;
    // An archive holds the fonts in the folder "Font" beside the document;
    // they are gathered in the builder's own folder, never in the author's.
    const QString fontFolder =
        cd ? def.DestDir + QStringLiteral("\\Setup\\Font") : Program().WorkFolder() + QStringLiteral("\\Font");
    // The working folder is emptied for each archive. For a CD the folder is part of the package
    // itself and keeps what it holds.
    if (!cd)
        QDir(platform::HostPath(fontFolder)).removeRecursively();
    if (!CreatePath(fontFolder))
        return false;
    // "Font" in the document's folder, relative to the common root.
    const QString rel = Program().DocRelFolder;
    // With DocRelFolder "Corso" the fonts are archived under "Corso\Font", without it under
    // "Font". On a CD no archive entries are made, so the name stays empty.
    const QString relFolder =
        cd ? QString() : (rel.isEmpty() ? QStringLiteral("Font") : rel + QStringLiteral("\\Font"));
    auto entry = [&relFolder](const QString& name) {
        return relFolder.isEmpty() ? name : relFolder + QLatin1Char('\\') + name;
    };

    QByteArray list;
    for (const QString& font : fonts) {
        QString valueName;
        QString file;
        // The font is registered under its name plus an ending that varies with the system's
        // language. The first ending that leads to a file wins: "Arial" is tried as "Arial
        // (TrueType)" before the two others.
        for (const char* ending : {" (TrueType)", " Normale (TrueType)", " Normal (TrueType)"}) {
            valueName = font + QLatin1String(ending);
            file = FindFontFile(valueName);
            if (!file.isEmpty())
                break;
        }
        if (file.isEmpty()) {
            platform::MsgBoxHelp(font + kLf
                                     + QStringLiteral("Impossibile trovare il file relativo a questo font, verificare "
                                                      "che sia presente nel sistema."),
                                 MsgIcon::Exclamation, MsgButtons::Ok, QStringLiteral("help\\Parcelo.hlp"), 999);
            continue;
        }
        // A value holding a folder names the file itself (the installer
        // writes full paths; the installed fonts answer with theirs).
        const QString name = StripPath(file);
        // A bare name such as "arial.ttf" is looked for in the fonts folder of Windows.
        const QString source = file.contains(QLatin1Char('\\'))
                                   ? file
                                   : common::Utility::GetWindowsDir() + QStringLiteral("fonts\\") + file;
        try {
            platform::CopyFile(source, fontFolder + QLatin1Char('\\') + name);
        } catch (const platform::Error& error) {
            MsgBox(QStringLiteral("Errore nella copia del font ") + platform::ShownPath(file) + kLf + ErrorText(error),
                   MsgIcon::Exclamation);
            continue;
        }
        // Two lines for each font, the registered name and then the file name. They are added only
        // after the copy succeeded, so the list never names a font that failed.
        list += platform::ToAnsi(valueName) + "\r\n" + platform::ToAnsi(name) + "\r\n";
        if (!cd)
            PlaceEntry(entry(name), fontFolder + QLatin1Char('\\') + name);
    }
    try {
        // A list that cannot be written is reported, but the export goes on.
        platform::WriteFileAtomically(fontFolder + QStringLiteral("\\Font.lst"), list);
    } catch (const platform::Error& error) {
        MsgBox(QStringLiteral("Errore nella copia del font Font.lst") + kLf + ErrorText(error), MsgIcon::Exclamation);
    }
    if (!cd)
        PlaceEntry(entry(QStringLiteral("Font.lst")), fontFolder + QStringLiteral("\\Font.lst"));
    return true;
}

// Goes through the analysis list line by line. For a CD each file is copied at once; otherwise
// only an entry is recorded, and the files are read later when MakeArchive starts the compression.
// A missing list is not an error: nothing is added and the result is true.
bool AddListedFiles(const QString& listFile)
{
    if (listFile.isEmpty() || !FileExists(listFile))
        return true;
    const classSetupDef& def = Def();
    const bool cd = def.ExportType == classSetupDef::DocOnCdWithRuntime;
    const QString docFolder = MainFolder();

    QFile file(platform::HostPath(listFile));
    if (!file.open(QIODevice::ReadOnly)) {
        MsgBox(QStringLiteral("Errore nella lettura del file ") + platform::ShownPath(listFile) + QStringLiteral(". Errore 53 (File non trovato)."),
               MsgIcon::Critical);
        return false;
    }
    // A line end after the last name leaves an empty string at the end, which the loop skips.
    const QStringList lines = platform::FromAnsi(file.readAll()).split(QStringLiteral("\r\n"));
    file.close();

    qint32 count = 0;
    std::optional<QString> cdRoot;
    if (cd) {
        count = CountListLines(listFile);
        // Worked out before the first copy, so that an unusable installation folder name stops the
        // export with nothing of the document copied.
        cdRoot = CdDocumentRoot();
        if (!cdRoot) {
            MsgBox(QStringLiteral("Errore nella creazione della cartella ")
                       + platform::ShownPath(def.DestDir + QLatin1Char('\\') + def.DefaultInstallDir)
                       + QStringLiteral(". Specificare correttamente il nome."),
                   MsgIcon::Critical);
            return false;
        }
    }
    qint32 n = 0;
    for (const QString& line : lines) {
        if (line.isEmpty())
            continue;
        ++n;
        // Names that are absolute, on another drive or above the common root
        // stay out of the package.
        const auto relative = RootRelative(ListedRelativeToRoot(line));
        if (cd) {
            const auto target = relative ? platform::SafeJoin(*cdRoot, *relative) : std::nullopt;
            if (!target) {
                // A name that has no place under the CD folder is reported and skipped, and the
                // loop goes on with the next line.
                MsgBox(QStringLiteral("Manca il file ") + platform::ShownPath(line), MsgIcon::Exclamation);
            } else if (!CopyDocumentFile(CommonRoot() + QLatin1Char('\\') + *relative, *target)) {
                return false;
            }
            // The product is taken in 64 bits so that a long list cannot overflow it. The third of
            // 8 files shows 37.
            Wizard().setProgress2(count > 0 ? int(qint64(n) * 100 / count) : 100);
            platform::DoEvents();
        } else {
            AppendEntry(relative ? *relative : docFolder + QLatin1Char('\\') + line);
        }
        // Asked after every file, which makes a single copy the longest wait before Escape is
        // answered.
        if (StopAsked(QStringLiteral("Vuoi interrompere l'operazione ?")))
            return false;
    }
    return true;
}

// Copies one file of the document to the CD. With ProtectDoc set, "ovd" and "ply" files are loaded
// and saved again under the read-only identifier; all others are copied as they are. True can also
// mean that a file was reported and left out; false ends the export.
bool CopyDocumentFile(const QString& source, const QString& target)
{
    if (!CreatePath(GetPath(target)))
        return false;
    const QString extension = GetExtension(source);
    if (!Def().ProtectDoc || (extension != QLatin1String("ovd") && extension != QLatin1String("ply")))
        return CopyFileChecked(source, target, false);

    // CopyFileChecked is not used on this path, so a missing source is handled here, with a
    // warning and no choice to retry.
    if (!FileExists(source)) {
        MsgBox(QStringLiteral("Non è possibile individuare il file ") + platform::ShownPath(source) + kLf
                   + QStringLiteral("Il file non verrà copiato."),
               MsgIcon::Exclamation);
        return true;
    }
    // The copy carries the player-only identifier: it opens only in the
    // player.
    try {
        if (extension == QLatin1String("ovd")) {
            auto document = std::make_shared<model::classOvdDocument>();
            document->setFileName(source);
            const model::LoadResult loaded = document->LoadQuietly();
            model::modOvdConversion::TellNotice(loaded.notice);
            // A document that cannot be read is left out after its message, and the export
            // continues.
            if (!loaded.Done()) {
                MsgBox(NotRead(QStringLiteral("Non è possibile leggere la diapositiva ") + platform::ShownPath(source), loaded),
                       MsgIcon::Exclamation);
                return true;
            }
            // The new name must be set before Save, or the author's own file would be rewritten as
            // read-only.
            document->setFileName(target);
            document->setFileID(model::classOvdDocument::msID_ReadOnly());
            // The save leaves the document's lock file beside it; the package
            // carries only what it ships, so a lock file this copy made goes.
            const QString lockFile = platform::LockFileOf(platform::HostPath(target));
            // Looked up before the save: a lock file that was already there belongs to someone
            // else and has to stay.
            const bool hadLock = QFileInfo::exists(lockFile);
            const bool saved = document->Save().Done();
            if (!hadLock)
                QFile::remove(lockFile);
            // The package never goes on without its document (the refusal
            // or the error was shown).
            if (!saved)
                throw platform::Error(platform::ErrorNumber::PathFileAccessError,
                                      QStringLiteral("Errore di accesso al percorso o al file"), target);
        } else {
            model::classPlyDocument slide;
            slide.setFileName(source);
            // A slide that cannot be read is left out, after its error.
            const model::LoadResult loaded = slide.LoadQuietly();
            if (!loaded.Done()) {
                MsgBox(NotRead(QStringLiteral("Non è possibile leggere la diapositiva ") + platform::ShownPath(source), loaded),
                       MsgIcon::Exclamation);
                return true;
            }
            // As above, the target name is set after loading and before saving, so the source
            // stays untouched.
            slide.setFileName(target);
            slide.setFileID(model::classPlyDocument::msID_ReadOnly());
            // The package never goes on without a slide it could read.
            const model::SaveResult saved = slide.SaveQuietly(false);
            // The notices of the save are shown whether or not it succeeded.
            common::ShowNotices(saved.Notices());
            if (!saved.Done())
                throw platform::Error(platform::ErrorNumber::PathFileAccessError,
                                      QStringLiteral("Errore di accesso al percorso o al file"), target);
        }
    } catch (const platform::Error& error) {
        // The refused saves above are thrown so that they end here too, with the same message as
        // any other file error.
        CopyFailed(source, target, error);
        return false;
    }
    return true;
}

// Copies the installer and the program files it unpacks. A CD gets everything in "Setup"; floppy
// disks get the files in the root, with a request for the next disk between groups. The order of
// the calls is the layout of the disks, so moving a file moves it to another disk. A presentation
// takes four disks, another document five, or six with speech.
bool CopyRuntimeFiles()
{
    const classSetupDef& def = Def();
    const bool cd = def.ExportType == classSetupDef::DocOnCdWithRuntime;
    const QString dest = cd ? def.DestDir + QStringLiteral("\\Setup") : def.DestDrive;
    if (cd && !CreatePath(dest))
        return false;
    Wizard().setProgress2(0);
    const bool presentation = IsPresentation();
    const bool document = !presentation;
    // Whole-number steps: 10 for a presentation and 6 for a document.
    const int step = presentation ? 100 / 10 : 100 / 15;
    int bar = 0;
    auto advance = [&bar, step] {
        bar += step;
        Program().Wizard().setProgress2(bar);
    };
    const QString setup = SetupFilesFolder() + QLatin1Char('\\');
    // One of the prepared files of the suite's "Setup" folder, never copied
    // over a file already there.
    auto prepared = [&](const char* name) {
        return CopyFileChecked(setup + QLatin1String(name), dest + QLatin1Char('\\') + QLatin1String(name), false);
    };
    // A disk that is not due counts as accepted; only a refused request gives false.
    auto ask = [&](bool due) { return !due || AskDisk(); };
    const bool floppy = !cd;

    if (!prepared("Setup.exe"))
        return false;
    advance();
    advance(); // the compression library has no counterpart to copy
    // A group of prepared files, when due, the bar advancing after each.
    auto group = [&](std::initializer_list<const char*> names, bool due) {
        // A group that is not due copies nothing and still succeeds, so it can stand in the chains
        // of conditions below.
        for (const char* name : names) {
            if (!due)
                break;
            if (!prepared(name))
                return false;
            advance();
        }
        return true;
    };
    // The conditions are tried from left to right and stop at the first failure, so each disk is
    // asked for exactly between the groups it separates.
    if (!group({"EngFiles.001", "StpFiles.001"}, true) || !ask(floppy) || !group({"StpFiles.002"}, true))
        return false;
    // On floppy disks the definition, the icon, the picture and the readme follow "StpFiles.002"
    // on the second disk.
    if (!SavePackageDefinition())
        return false;
    // The author's own files replace older ones, unlike the prepared files, so that a repeated
    // export shows the current choice. The icon's name is the one MakeAutorun writes into
    // "Autorun.inf".
    if (!def.IconFile.isEmpty() && !CopyFileChecked(def.IconFile, dest + QStringLiteral("\\Icona.ico"), true))
        return false;
    advance();
    // The background keeps its own file name, while the icon and the readme get fixed ones.
    if (!def.StpImageFile.isEmpty()
        && !CopyFileChecked(def.StpImageFile, dest + QLatin1Char('\\') + StripPath(def.StpImageFile), true))
        return false;
    advance();
    if (!def.ReadmeFile.isEmpty() && !CopyFileChecked(def.ReadmeFile, dest + QStringLiteral("\\ReadMe.txt"), true))
        return false;
    const bool speech = document && def.SpeakPresent;
    // The third request is made for presentations too, so their last file lands on the fourth
    // disk. The later requests depend on the kind of document and on speech.
    if (!ask(floppy) || !group({"CmnFiles.001", "ShwFiles.001", "WebFiles.001"}, true) || !ask(floppy)
        || !group({"OvdFiles.001", "MdbFiles.001"}, document) || !ask(floppy && document)
        || !group({"SpkFiles.001", "SpkFiles.002"}, speech) || !ask(floppy && speech)
        || !group({"MdbFiles.002", "AtxFiles.001"}, document))
        return false;
    if (!prepared(document ? "PluFiles.001" : "PlsFiles.001"))
        return false;
    // The steps of a document add up to 96 with speech and 84 without, so the bar is brought to
    // the end here.
    Wizard().setProgress2(100);
    return true;
}

// Takes the first of two places that holds "Setup.exe". When neither does, the installed folder is
// returned all the same, and CopyFileChecked then names the missing file in its question.
QString SetupFilesFolder()
{
    const QString installation = common::Utility::SetBackslash(Program().InstallPath(), true);
    const QString installed = installation + QStringLiteral("\\Setup");
    for (const QString& folder : {installed, installation + QStringLiteral("\\dist\\Setup")}) {
        if (platform::IsFile(folder + QStringLiteral("\\Setup.exe")))
            return folder;
    }
    return installed;
}

// Writes "StpProp.ini" into the folder where CopyRuntimeFiles puts "Setup.exe". DocRelFolder is
// passed along, so ExportDocument must have set it before.
bool SavePackageDefinition()
{
    const classSetupDef& def = Def();
    const QString file = def.ExportType == classSetupDef::DocOnCdWithRuntime
                             ? def.DestDir + QStringLiteral("\\Setup\\StpProp.ini")
                             : def.DestDrive + QStringLiteral("\\StpProp.ini");
    const bool saved = def.SaveToFile(file, false, Program().DocRelFolder);
    platform::DoEvents();
    if (!saved) {
        MsgBox(QStringLiteral("Errore nella creazione del file ") + platform::ShownPath(file) + QLatin1Char('.'),
               MsgIcon::Critical);
        return false;
    }
    return true;
}

// Copies one file and lets the user decide when the source is missing. True means that the export
// may go on, not that the target exists: Ignore also gives true. Abort or a failed copy gives
// false.
bool CopyFileChecked(const QString& source, const QString& target, bool overwrite)
{
    auto shown = [](const QString& path) {
        const QString normal = common::Utility::NormalizePath(path);
        return normal.isEmpty() ? path : normal;
    };
    Wizard().setSource(shown(source));
    Wizard().setDest(shown(target));
    platform::DoEvents();
    // Retry looks for the source again, so the user can put the file in place while the question
    // is open.
    while (!FileExists(source)) {
        const MsgResult answer = MsgBox(QStringLiteral("Non è possibile individuare il file ") + platform::ShownPath(source),
                                        MsgIcon::Exclamation, MsgButtons::AbortRetryIgnore);
        if (answer == MsgResult::Ignore)
            return true;
        if (answer != MsgResult::Retry)
            return false;
    }
    // Checked only after the source was found, so a missing source raises the question even when
    // the target is already there.
    if (!overwrite && platform::IsFile(target))
        return true;
    try {
        platform::CopyFile(source, target);
    } catch (const platform::Error& error) {
        CopyFailed(source, target, error);
        return false;
    }
    return true;
}

} // namespace builder::Global
