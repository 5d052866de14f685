// The archive step: the archives of the installation, the shared files
// installed by version, and the copy of the installation files.
#include "installer/StartUp.h"

#include "common/Utility.h"
#include "installer/SetupRun.h"
#include "installer/Utility.h"
#include "installer/frmCopyProgress.h"
#include "platform/archive/MhZip.h"
#include "platform/archive/ZipNames.h"
#include "platform/core/Error.h"
#include "platform/core/HostPaths.h"
#include "platform/core/UserPaths.h"
#include "platform/ui/Events.h"
#include "platform/ui/Prompt.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace installer::StartUp {

using common::Utility::SetBackslash;
using platform::MsgBox;
using platform::MsgButtons;
using platform::MsgIcon;
using platform::MsgResult;
namespace ZipCode = platform::archive::ZipCode;
namespace ZipAction = platform::archive::ZipAction;

namespace {

// Pending events are run after the text is set, so the progress window can repaint while a long
// step keeps this thread busy. Without a progress window only the events are run.
void ShowStep(const QString& text)
{
    if (Setup().Progress)
        Setup().Progress->setStepText(text);
    platform::DoEvents();
}

void ShowPercent(int percent)
{
    if (Setup().Progress)
        Setup().Progress->setPercentage(percent);
}

// All callers share this one control, and its archive, target folder and lists persist from one
// call to the next. A null pointer becomes an error 91 here, so callers can use the reference
// without a test of their own.
platform::archive::MhZip& Zip()
{
    SetupRun& run = Setup();
    if (!run.Zip)
        throw platform::Error(91, QStringLiteral("Il controllo di compressione non è disponibile"),
                              QStringLiteral("StartUp"));
    return *run.Zip;
}

// The Abort, Retry, Ignore box of an error; Abort ends the installation.
bool RetryOrIgnore(const QString& text, MsgIcon icon = MsgIcon::Exclamation)
{
    // A box closed by Cancel counts as Abort. If ConfirmExitSetup returns, the answer is not
    // Retry, so the caller goes on as after Ignore.
    const MsgResult answer = MsgBox(text, icon, MsgButtons::AbortRetryIgnore);
    if (answer == MsgResult::Abort || answer == MsgResult::Cancel)
        ConfirmExitSetup(false);
    return answer == MsgResult::Retry;
}

// A refused disk request of the control ends the installation as a
// refused disk prompt of AskForDisk does.
void EndIfDiskRefused()
{
    SetupRun& run = Setup();
    if (run.DiskRefused) {
        // The flag is cleared before the exit is confirmed. If ConfirmExitSetup returns, the next
        // action must not be taken for refused as well.
        run.DiskRefused = false;
        ConfirmExitSetup(false);
    }
}

// Besides returning the names, this leaves the control set to the archive and the target folder
// with an empty exclude list. ExtractArchive and ExtractArchiveTo rely on that: they start their
// extraction without setting either again.
QStringList ListEntries(const QString& archive, const QString& folder, bool keepFolders)
{
    platform::archive::MhZip& zip = Zip();
    zip.setArchiveFile(archive);
    zip.setFileSpec(QStringLiteral("*.*"));
    zip.setExcludeList(QString());
    zip.setTargetFolder(folder);
    if (keepFolders)
        zip.setKeepFolders(true);
    zip.setAction(ZipAction::List);
    EndIfDiskRefused();
    QStringList entries;
    // The names are collected before the result is looked at, so a listing that failed part way
    // still returns the entries it reached. The failure goes into the final message and does not
    // stop the caller.
    for (int i = 0; i < zip.EntryCount(); ++i) {
        zip.setEntryIndex(i);
        entries.append(zip.EntryName());
    }
    if (zip.Result() != ZipCode::Ok)
        Setup().NoteError(QStringLiteral("Errore ") + QString::number(zip.Result()) +
                          QStringLiteral(" nella lettura dell'archivio ") + platform::ShownPath(archive) +
                          (zip.FailureText().isEmpty() ? QString() : QStringLiteral(": ") + zip.FailureText()));
    return entries;
}

// What a whole-archive extraction wrote: its files and the folders it made.
void RecordExtracted(const QString& folder, const QStringList& entries, const QStringList& foldersBefore)
{
    SetupRun& run = Setup();
    // These folders were missing before the extraction, so one that exists now was made by it. A
    // folder that still does not exist, because its entries were left out, is not logged.
    for (const QString& made : foldersBefore) {
        if (platform::IsFolder(made))
            run.Log.RecordFolder(made);
    }
    for (const QString& entry : entries) {
        if (entry.endsWith(QLatin1Char('/')))
            continue;
        // An entry whose name cannot be joined to the folder gives no path and is skipped. The
        // test on disk keeps entries that were never written out of the log.
        const auto path = platform::SafeJoin(folder, entry);
        if (path && platform::IsFile(*path))
            run.Log.RecordFile(*path);
    }
}

// The folders of the entries that do not exist yet, parents first.
QStringList MissingFolders(const QString& folder, const QStringList& entries)
{
    QStringList missing;
    for (const QString& entry : entries) {
        const QStringList parts = platform::archive::EntryNameParts(entry);
        // The last part of a file entry is the file itself and is not counted; a folder entry
        // counts in full. An entry split into a, b and c.txt gives 2, so the loop tests a and then
        // a\b.
        const qsizetype folders = entry.endsWith(QLatin1Char('/')) ? parts.size() : parts.size() - 1;
        for (qsizetype i = 1; i <= folders; ++i) {
            const auto path = platform::SafeJoin(folder, parts.mid(0, i).join(QLatin1Char('\\')));
            // Many entries share their folders, so each path is added once. As i grows from the
            // shortest path, a parent comes before its children.
            if (path && !platform::IsFolder(*path) && !missing.contains(*path))
                missing.append(*path);
        }
    }
    return missing;
}

// The list item of an extracted file (a suite path below the control's
// target folder): exactly its entry and no other of the same name.
QString ExclusionItem(const QString& target, const QString& fileName)
{
    const QString folder = SetBackslash(target, false);
    const QString relative = fileName.startsWith(folder, Qt::CaseInsensitive)
                                 ? fileName.mid(folder.size())
                                 : common::Utility::MakeRelativeName(target, fileName);
    return platform::archive::ExactListEntry(relative);
}

// LastProgressFile carries the state between reports. For the reports a, a, b the first stores a
// and counts 1, the second returns early, and the third puts a on the exclude list, stores b and
// counts 2.
void OnProgress(int, int messageType, int percent, int, const QString&, const QString& fileName)
{
    SetupRun& run = Setup();
    // A percentage out of range is shown as a full bar: both -1 and 250 give 100.
    ShowPercent(percent > 100 || percent < 0 ? 100 : percent);
    // Stored before the early return below, so that UnpackingError shows the latest code even when
    // the file name has not changed.
    run.ZipMessageType = messageType;
    if (fileName == run.LastProgressFile || !run.Zip)
        return;
    // The control writes its entries one after another and stops at the
    // first failure: when it names another file, or fails outside any
    // entry, the file named before was written whole, and a retried
    // extraction passes over it. The file a failure names is not passed
    // over: Retry writes it again, Ignore leaves it out.
    if (!run.LastProgressFile.isEmpty())
        run.Zip->setExcludeList(run.Zip->ExcludeList() + ExclusionItem(run.Zip->TargetFolder(), run.LastProgressFile) +
                                QLatin1Char(' '));
    const bool failed = messageType != ZipCode::Ok && messageType != ZipCode::MissingFile;
    // Clearing the name after a failure keeps the next report from putting the failed file on the
    // exclude list as if it had been written. A MissingFile message does not count as a failure
    // here.
    run.LastProgressFile = failed ? QString() : fileName;
    if (!failed && !fileName.isEmpty())
        ++run.ZipFileCount;
}

void OnPrompt(int, int messageType, int* diskNumber, const QString&, const QString&, int* reply)
{
    SetupRun& run = Setup();
    // Only a request for the next disk needs the user; every other prompt is answered with GoOn
    // and no box.
    if (messageType != ZipCode::NextDisk) {
        *reply = platform::archive::ZipReply::GoOn;
        return;
    }
    *diskNumber = *diskNumber + run.FirstDisk - 1;
    // The number has just been turned from a volume of this archive into a disk of the whole set.
    // With FirstDisk 3, volume 1 is disk 3 and volume 2 is disk 2 + 3 - 1 = 4.
    const MsgResult answer =
        MsgBox(run.Text(QStringLiteral("Inserire il disco numero ") + QString::number(*diskNumber) +
                            QStringLiteral(" e premere OK per continuare."),
                        QStringLiteral("Insert disk number ") + QString::number(*diskNumber) +
                            QStringLiteral(" and press OK.")),
               MsgIcon::Question, MsgButtons::OkCancel);
    if (answer == MsgResult::Ok) {
        *reply = platform::archive::ZipReply::GoOn;
    } else {
        *reply = platform::archive::ZipReply::Stop;
        // The refusal is only noted here, while the control is still inside its action.
        // EndIfDiskRefused acts on it once setAction has returned, so it has to follow each
        // action.
        run.DiskRefused = true;
    }
    platform::DoEvents();
}

// How copying a file beside its target and renaming it over the target
// ended.
enum class CopyOutcome { Done, SourceUnreadable, OutOfSpace, AccessDenied, CannotCreate, CannotRename };

// Takes an errno value. A full disk, a file over the size limit and an exceeded quota share one
// outcome, because InstallFile offers Retry for it, as it does for refused access. Any other error
// ends as CannotCreate, even when it comes from a later write.
CopyOutcome ClassifyWriteError(int error)
{
    switch (error) {
    case ENOSPC:
    case EFBIG:
    case EDQUOT:
        return CopyOutcome::OutOfSpace;
    case EACCES:
    case EPERM:
    case EROFS:
        return CopyOutcome::AccessDenied;
    default:
        return CopyOutcome::CannotCreate;
    }
}

// Copies the source beside the destination under a temporary name and
// renames it over the destination: the old file stays whole until the new
// one is, and nothing is left behind on failure.
CopyOutcome CopyReplacing(const QString& sourceHost, const QString& destinationHost)
{
    const QByteArray source = QFile::encodeName(sourceHost);
    const int in = ::open(source.constData(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return CopyOutcome::SourceUnreadable;
    struct stat info{};
    // A folder can be opened for reading too, so a successful open is not enough: anything but a
    // regular file is turned away before a temporary file exists.
    if (::fstat(in, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(in);
        return CopyOutcome::SourceUnreadable;
    }
    const QFileInfo destination(destinationHost);
    // The temporary file lies in the destination's own folder because rename works only within one
    // file system. For a.dll the pattern is .a.dll.XXXXXX, and mkstemp writes the real name into
    // this buffer, which rename and unlink use later.
    QByteArray temporary = QFile::encodeName(destination.absolutePath() + QStringLiteral("/.") +
                                             destination.fileName() + QStringLiteral(".XXXXXX"));
    const int out = ::mkstemp(temporary.data());
    if (out < 0) {
        // Saved first, because the close that follows may change errno.
        const int error = errno;
        ::close(in);
        return ClassifyWriteError(error);
    }
    CopyOutcome outcome = CopyOutcome::Done;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(in, buffer, sizeof buffer);
        if (got < 0) {
            // A signal interrupted the read before any data came; nothing is lost and the read is
            // repeated.
            if (errno == EINTR)
                continue;
            outcome = CopyOutcome::SourceUnreadable;
            break;
        }
        if (got == 0)
            break;
        ssize_t written = 0;
        // write may take fewer bytes than asked. If 40000 of 65536 are taken, the next turn starts
        // at buffer + 40000 and asks for the remaining 25536.
        while (written < got) {
            const ssize_t n = ::write(out, buffer + written, size_t(got - written));
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                outcome = ClassifyWriteError(errno);
                break;
            }
            written += n;
        }
        // The break in the write loop leaves only that loop; this one stops the reading too.
        if (outcome != CopyOutcome::Done)
            break;
    }
    ::close(in);
    // The permissions of owner, group and others; never set-user-ID,
    // set-group-ID or sticky.
    if (outcome == CopyOutcome::Done && (::fchmod(out, info.st_mode & 0777) != 0 || ::fsync(out) != 0))
        outcome = ClassifyWriteError(errno);
    // The file is closed whatever happened before, since close stands first in the condition. Its
    // error counts only if nothing failed earlier, so the first cause is the one reported; some
    // file systems report a failed write only at close.
    if (::close(out) != 0 && outcome == CopyOutcome::Done)
        outcome = ClassifyWriteError(errno);
    // The rename comes only after the data has been synced and the file closed. The destination's
    // name therefore never points to a half-written file.
    if (outcome == CopyOutcome::Done &&
        ::rename(temporary.constData(), QFile::encodeName(destinationHost).constData()) != 0)
        outcome = CopyOutcome::CannotRename;
    // After a successful rename the temporary name no longer exists, so only a failed copy has
    // something to remove.
    if (outcome != CopyOutcome::Done)
        ::unlink(temporary.constData());
    return outcome;
}

const QString& ClosingAdvice()
{
    static const QString text = QStringLiteral(
        "Si consiglia di chiudere tutte le applicazioni, anche quelle lanciate tramite l'Esecuzione Automatica, "
        "prima di proseguire il Setup.\nPer chiudere le applicazioni attive e possibile premere i tasti "
        "CTRL+ALT+CANC.");
    return text;
}

// An entry left out: the final message says that the installation is not
// complete, and names it.
void NotInstalled(const QString& entry, const QString& archive)
{
    Setup().NoteError(QStringLiteral("Il file ") + entry + QStringLiteral(" dell'archivio ") +
                      common::Utility::StripPath(archive) + QStringLiteral(" non è stato installato."));
}

// Whether an extraction can go on past an entry that failed for that
// reason: not when the archive ends there or cannot be read further.
bool PassesOver(int reason)
{
    using platform::archive::ZipFailure::MissingVolume;
    using platform::archive::ZipFailure::NotAnArchive;
    using platform::archive::ZipFailure::ReadFailed;
    using platform::archive::ZipFailure::Truncated;
    return reason != Truncated && reason != MissingVolume && reason != ReadFailed && reason != NotAnArchive;
}

// The box of an unpacking error: what failed, the control's codes, and
// why in words.
QString UnpackingError(const QString& head, int result, const std::optional<QString>& entry)
{
    const SetupRun& run = Setup();
    QString text = head + QStringLiteral("\nErrore durante la scompattazione del file. (Errore ") +
                   QString::number(result) + QLatin1Char(':') + QString::number(run.ZipMessageType);
    // ExtractArchive passes no entry because its head already names the file; ExtractArchiveTo
    // passes the one the control failed in. With result 5, message type 7 and entry a.txt the text
    // ends in (Errore 5:7 in a.txt).
    if (entry)
        text += QStringLiteral(" in ") + *entry;
    text += QLatin1Char(')');
    const QString reason = run.Zip ? run.Zip->FailureText() : QString();
    if (!reason.isEmpty())
        text += QLatin1Char('\n') + reason;
    return text;
}

} // namespace

// To be called once the control exists and before the first extraction, since OnProgress and
// OnPrompt do the reporting and the disk changes. A second call would connect both handlers again,
// and each disk request would be asked twice.
void ConnectZip()
{
    SetupRun& run = Setup();
    if (!run.Zip)
        return;
    QObject::connect(run.Zip, &platform::archive::MhZip::Progress, run.Zip, &OnProgress);
    QObject::connect(run.Zip, &platform::archive::MhZip::Prompt, run.Zip, &OnPrompt);
}

// Returns true only once the file is there, and false only when the user chooses Ignore. A path
// beginning with A is asked for by disk number, with no Ignore; OK and Retry both lead back to the
// test.
bool AskForDisk(const QString& path)
{
    SetupRun& run = Setup();
    while (!platform::IsFile(path)) {
        if (path.startsWith(QLatin1Char('A'), Qt::CaseInsensitive)) {
            const MsgResult answer =
                MsgBox(run.Text(QStringLiteral("Inserire il disco numero ") + QString::number(run.FirstDisk) +
                                    QStringLiteral(" e premere OK per continuare."),
                                QStringLiteral("Insert disk number ") + QString::number(run.FirstDisk) +
                                    QStringLiteral(" and press OK.")),
                       MsgIcon::Exclamation, MsgButtons::OkCancel);
            if (answer != MsgResult::Ok)
                ConfirmExitSetup(false);
        } else {
            const MsgResult answer = MsgBox(QStringLiteral("Non è possibile trovare il file ") + platform::ShownPath(path),
                                            MsgIcon::Exclamation, MsgButtons::AbortRetryIgnore);
            if (answer == MsgResult::Abort || answer == MsgResult::Cancel)
                ConfirmExitSetup(false);
            if (answer == MsgResult::Ignore)
                return false;
        }
    }
    return true;
}

// Each entry is unpacked alone into the target folder, which serves as a staging place, and
// InstallFile then takes it to the system folder if it is newer. Working entry by entry lets one
// failure be retried or ignored without touching the others.
void ExtractArchive(const QString& archive)
{
    SetupRun& run = Setup();
    ShowStep(run.Text(QStringLiteral("Estrazione del file: "), QStringLiteral("Decompressing file: ")) +
             common::Utility::StripPath(archive) + QStringLiteral("..."));
    if (!AskForDisk(archive))
        return;
    // Must come before the loop: it also points the control at this archive and at the target
    // folder.
    const QStringList entries = ListEntries(archive, run.TargetPath, false);
    platform::archive::MhZip& zip = Zip();
    for (const QString& entry : entries) {
        if (entry.endsWith(QLatin1Char('/')))
            continue;
        // Shared files go into the library folder by their bare names only.
        if (entry.contains(QLatin1Char('/')) || entry.contains(QLatin1Char('\\')) ||
            !platform::archive::IsSafeEntryName(entry)) {
            NotInstalled(entry, archive);
            continue;
        }
        bool extracted = false;
        for (;;) {
            zip.setFileSpec(platform::archive::ExactListEntry(entry));
            // OnProgress may have put this very file on the exclude list during an earlier attempt
            // or entry. The list and the last name are cleared before every attempt, or a retry
            // could pass over the file it is meant to write.
            zip.setExcludeList(QString());
            run.LastProgressFile.clear();
            zip.setAction(ZipAction::Extract);
            EndIfDiskRefused();
            if (zip.Result() == ZipCode::Ok) {
                extracted = true;
                break;
            }
            if (!RetryOrIgnore(UnpackingError(entry, zip.Result(), std::nullopt))) {
                NotInstalled(entry, archive);
                break;
            }
        }
        if (extracted) {
            const QString copy = run.TargetPath + entry;
            // InstallFile also returns true when the installed file needs no update, so the staged
            // copy is deleted in both cases. If the installation failed, the copy stays in the
            // target folder and is logged there.
            if (InstallFile(run.TargetPath, run.SystemPath, entry, entry))
                common::Utility::DeleteFile(copy);
            else if (platform::IsFile(copy))
                run.Log.RecordFile(copy);
        }
        ShowPercent(0);
    }
}

// The whole archive is extracted in one action, repeated after a failure with an exclude list that
// grows by the files already written and by those the user gives up.
void ExtractArchiveTo(const QString& archive, const QString& folder, bool keepExisting)
{
    SetupRun& run = Setup();
    ShowStep(run.Text(QStringLiteral("Estrazione del file: "), QStringLiteral("Decompressing file: ")) +
             common::Utility::StripPath(archive) + QStringLiteral("..."));
    if (!AskForDisk(archive))
        return;
    const QString target = SetBackslash(folder, false);
    const QStringList entries = ListEntries(archive, target, true);
    // The missing folders have to be found before the extraction; afterwards they could not be
    // told from folders that were there already.
    const QStringList missing = MissingFolders(target, entries);
    run.ZipFileCount = 0;
    run.LastProgressFile.clear();
    platform::archive::MhZip& zip = Zip();
    // Files the user may have changed since an earlier installation stay
    // as they are.
    if (keepExisting) {
        QString kept;
        for (const QString& entry : entries) {
            const auto path = platform::SafeJoin(target, entry);
            if (!entry.endsWith(QLatin1Char('/')) && path && platform::IsFile(*path))
                kept += platform::archive::ExactListEntry(entry) + QLatin1Char(' ');
        }
        // Set after ListEntries, which empties the list. Later additions are appended, so the kept
        // files stay excluded through every retry.
        zip.setExcludeList(kept);
    }
    for (;;) {
        zip.setAction(ZipAction::Extract);
        EndIfDiskRefused();
        const int result = zip.Result();
        if (result == ZipCode::Ok)
            break;
        // Every entry is excluded, either as kept, written or given up. That is a normal end here,
        // while ExtractArchive treats any result but Ok as an error.
        if (result == ZipCode::NothingToExtract) {
            RecordExtracted(target, entries, missing);
            return;
        }
        // The entry the control failed in, as the listing names it; none
        // when it failed outside any entry.
        const QString entry = zip.FailedEntry();
        // On Retry the action starts over, but OnProgress has already excluded the files written
        // whole, so the work resumes at the one that failed.
        if (RetryOrIgnore(UnpackingError(platform::ShownPath(archive), result, entry)))
            continue;
        // Nothing past the failure can be read when the archive itself
        // failed: it ends there.
        if (entry.isEmpty() || !PassesOver(zip.FailureReason())) {
            run.NoteError(QStringLiteral("L'archivio ") + common::Utility::StripPath(archive) +
                          QStringLiteral(" non è stato estratto completamente."));
            // Giving up still leads to RecordExtracted below, so the files written before the
            // failure are logged.
            break;
        }
        NotInstalled(entry, archive);
        // Every item must end in a space, because OnProgress appends straight to the list.
        // Trimming first avoids double spaces: a list holding a and a space becomes a, space, b,
        // space.
        zip.setExcludeList(zip.ExcludeList().trimmed() + QLatin1Char(' ') + platform::archive::ExactListEntry(entry) +
                           QLatin1Char(' '));
    }
    RecordExtracted(target, entries, missing);
    ShowPercent(0);
}

// Returns true when the destination holds the file at the end, whether just copied or not in need
// of replacement, and false when the copy failed or was ignored. Only a real copy is logged.
bool InstallFile(const QString& sourceFolder, const QString& destinationFolder, const QString& sourceName,
                 const QString& destinationName)
{
    if (!Utility::SourceIsNewer(sourceFolder, destinationFolder, sourceName, destinationName))
        return true;
    const QString source = SetBackslash(sourceFolder, false) + sourceName;
    const QString destination = SetBackslash(destinationFolder, false) + destinationName;
    for (;;) {
        const CopyOutcome outcome = CopyReplacing(platform::HostPath(source), platform::HostPath(destination));
        const QString head = platform::ShownPath(destination) + QStringLiteral("\n\n");
        QString reason;
        // Inside the switch, continue repeats the whole copy, while break leads to the box below.
        // Lack of space and refused access can be put right by the user and offer Retry; the other
        // outcomes end with a plain message.
        switch (outcome) {
        case CopyOutcome::Done:
            Setup().Log.RecordFile(destination);
            return true;
        case CopyOutcome::OutOfSpace:
            if (RetryOrIgnore(head + QStringLiteral("Spazio insufficiente nel disco di destinazione.")))
                continue;
            return false;
        case CopyOutcome::AccessDenied:
            if (RetryOrIgnore(head + QStringLiteral("Accesso negato per la scrittura del file. ") + ClosingAdvice()))
                continue;
            return false;
        case CopyOutcome::SourceUnreadable:
            reason = QStringLiteral("Impossibile leggere il file sorgente.");
            break;
        case CopyOutcome::CannotCreate:
            reason = QStringLiteral("Impossibile creare la copia temporanea del file.");
            break;
        case CopyOutcome::CannotRename:
            reason = QStringLiteral("Impossibile rinominare il file temporaneo.");
            break;
        }
        MsgBox(head + reason + QStringLiteral("\nNon è stato possibile installare il file."), MsgIcon::Exclamation);
        return false;
    }
}

// An empty result means that neither a file nor a folder exists at the path.
QString ShortPathName(const QString& path)
{
    // No short names here: an existing path is its own short form.
    return platform::IsFile(path) || platform::IsFolder(path) ? path : QString();
}

namespace {

// Copies the plain files of a folder into another, in listing order: a file
// already there is passed over; a copy error asks Abort, Retry, Ignore. The
// progress bar goes on by 5 per cent a file.
void CopyFolderFiles(const QString& source, const QString& destination)
{
    // Names are appended directly to both folders, so source and destination must end in a
    // separator.
    SetupRun& run = Setup();
    int percent = 0;
    for (const QString& name : platform::ListFolder(source, QStringLiteral("*"), platform::EntryKind::Files)) {
        if (!platform::IsFile(destination + name)) {
            for (;;) {
                try {
                    platform::CopyFile(source + name, destination + name);
                    // Logged only when CopyFile has not thrown. After an ignored error the loop
                    // ends without a log entry and the next file follows.
                    run.Log.RecordFile(destination + name);
                    break;
                } catch (const platform::Error& error) {
                    if (!RetryOrIgnore(QStringLiteral("Non è possibile copiare il file ") + name +
                                           QStringLiteral(" nella cartella ") + destination + QStringLiteral(".\nErrore ") +
                                           QString::number(error.number()) + QStringLiteral(" (") +
                                           error.description() + QStringLiteral(")."),
                                       MsgIcon::Critical))
                        break;
                }
            }
        }
        // The bar is full after 20 files (20 * 5 = 100) and stays there for the rest.
        percent = qMin(100, percent + 5);
        ShowPercent(percent);
    }
    ShowPercent(0);
}

} // namespace

void CopySetupFiles()
{
    SetupRun& run = Setup();
    ShowStep(QStringLiteral("Copia dei file di installazione..."));
    const QString setup = run.TargetPath + QStringLiteral("Setup\\");
    if (MakeFolder(setup))
        CopyFolderFiles(run.SourcePath, setup);
}

QString DemoFolder(const QString& folder)
{
    return SetBackslash(folder, false) + QStringLiteral("Demo Brevano\\");
}

void InstallDemo()
{
    SetupRun& run = Setup();
    const QString source = common::Utility::NormalizePath(run.SourcePath + QStringLiteral("..\\Demo Brevano\\"));
    const QString target = DemoFolder(run.TargetPath);
    // A setup run from the installed Setup folder has its source one level up, at the target's own
    // Demo Brevano folder. Source and target are then the same and there is nothing to copy.
    if (!platform::IsFolder(source) || source.compare(target, Qt::CaseInsensitive) == 0)
        return;
    ShowStep(QStringLiteral("Copia del documento dimostrativo..."));
    if (MakeFolder(target))
        CopyFolderFiles(source, target);
}

void InstallArchives()
{
    SetupRun& run = Setup();
    const QString& source = run.SourcePath;
    const QString& target = run.TargetPath;
    // FirstDisk is the disk on which the next archive begins, and AskForDisk and OnPrompt count
    // from it. The increments below must keep step with the archives: 3 for the first three, 4 for
    // OVD and MDB, 5 for SPK if present, then 5 or 6 for ATX.
    run.FirstDisk = 3;

    if (!run.IsSuite()) {
        for (const QString& name : {QStringLiteral("Icona.ico"), QStringLiteral("ReadMe.txt")}) {
            // Both files are optional, so a missing one is passed over without a message.
            if (!platform::IsFile(source + name))
                continue;
            try {
                platform::CopyFile(source + name, target + name);
                run.Log.RecordFile(target + name);
            } catch (const platform::Error&) {
                // The package goes on without it.
            }
        }
    }

    ExtractArchive(source + QStringLiteral("CMNFiles.001"));
    ExtractArchive(source + QStringLiteral("SHWFiles.001"));
    ExtractArchive(source + QStringLiteral("WEBFiles.001"));
    ++run.FirstDisk;

    const QString kind = common::Utility::GetExtension(run.Def.DocFile);
    if (run.IsSuite() || kind != QLatin1String("shw")) {
        ExtractArchive(source + QStringLiteral("OVDFiles.001"));
        ExtractArchive(source + QStringLiteral("MDBFiles.001"));
        if (run.IsSuite() || run.Def.SpeakPresent) {
            ++run.FirstDisk;
            ExtractArchiveTo(source + QStringLiteral("SPKFiles.001"), target);
            if (MakeFolder(target + QStringLiteral("Person\\")))
                ExtractArchiveTo(source + QStringLiteral("SPKFiles.002"), target + QStringLiteral("Person\\"));
        }
        ++run.FirstDisk;
        ExtractArchive(source + QStringLiteral("ATXFiles.001"));
        ExtractArchive(source + QStringLiteral("MDBFiles.002"));
        if (run.IsSuite()) {
            if (MakeFolder(target + QStringLiteral("Help\\")))
                ExtractArchiveTo(source + QStringLiteral("HLPFiles.001"), target + QStringLiteral("Help\\"));
            ExtractArchiveTo(source + QStringLiteral("EXEFiles.001"), target);
            ExtractArchiveTo(source + QStringLiteral("PLSFiles.001"), target);
            ExtractArchiveTo(source + QStringLiteral("PLUFiles.001"), target);
            if (MakeFolder(target + QStringLiteral("Setup\\Autorun\\")))
                ExtractArchiveTo(source + QStringLiteral("AUTFiles.001"), target + QStringLiteral("Setup\\Autorun\\"));
            CopySetupFiles();
            // The programs' own folders: the favourite buttons beside the
            // button library (a library already there is the user's and
            // stays), and the demonstration that the menu starts from the
            // installation.
            if (MakeFolder(target + QStringLiteral("Pulsanti\\")))
                ExtractArchiveTo(source + QStringLiteral("BTNFiles.001"), target + QStringLiteral("Pulsanti\\"), true);
            InstallDemo();
            InstallFonts(common::Utility::NormalizePath(source + QStringLiteral("..\\Demo Brevano\\Font\\")));
            // The suite ends here; the document and font steps further down are for single
            // packages only.
            return;
        }
        // A package gets either PLU, here, or PLS, when its document has the shw extension; the
        // suite has already taken both.
        ExtractArchiveTo(source + QStringLiteral("PLUFiles.001"), target);
    } else {
        ExtractArchiveTo(source + QStringLiteral("PLSFiles.001"), target);
    }

    // The document and its fonts, by the kind of package. The document's
    // folder, read from the package, stays inside the folder it belongs to.
    const QString docFolder = common::Utility::GetPath(run.Def.DocFile);
    const bool hasFolder = run.Def.DocFile.contains(QLatin1Char('\\')) || run.Def.DocFile.contains(QLatin1Char('/'));
    if (run.Def.ExportType == 2) {
        const QString documents = target + QStringLiteral("Document\\");
        if (MakeFolder(documents))
            ExtractArchiveTo(source + QStringLiteral("Document.001"), documents);
        // For a document Sub\doc in the package, the fonts are looked for in Document\Sub\Font
        // below the target. SafeJoin gives no path when the folder would lead outside; then an
        // error is noted and no fonts are installed. A name without a folder needs no such check,
        // as its path is built from fixed parts.
        const auto fonts = hasFolder ? platform::SafeJoin(documents, docFolder + QStringLiteral("\\Font"))
                                     : std::optional<QString>(documents + QStringLiteral("Font"));
        if (fonts)
            InstallFonts(SetBackslash(*fonts, false));
        else
            run.NoteError(QStringLiteral("Cartella del documento non valida: ") + platform::ShownPath(run.Def.DocFile));
    } else if (run.Def.ExportType == 3) {
        // This type takes its fonts straight from the package's Font folder and extracts no
        // document; types other than 2 and 3 do neither.
        InstallFonts(source + QStringLiteral("Font\\"));
    }
}

} // namespace installer::StartUp
