/*
 * Copies the files a document refers to from its old folder to a new one, keeping their relative
 * places, and can take it all back. Bring gathers the names, has Place put each file, then follows
 * slides and forms to the files they use. Place records copies, created folders and changed names
 * as it goes, and Undo works from those records. A failure in Place sets a shared flag that stops
 * the loops and makes Bring undo the work; after a success the records stay for a caller whose
 * save fails later.
 */
#include "editor/shell/FilesAlong.h"

#include "editor/shell/Global.h"
#include "editor/shell/WindowInserts.h"

#include "common/Utility.h"
#include "common/classRefCntArray.h"
#include "model/DocumentWalk.h"
#include "model/LinkActions.h"
#include "model/classMxLink.h"
#include "model/classOvdDocument.h"
#include "platform/core/Error.h"
#include "platform/core/HostPaths.h"
#include "platform/core/UserPaths.h"
#include "platform/ui/Prompt.h"
#include "runtime/DocumentFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace editor {

namespace {

const QString kNotSaved = QStringLiteral("Il documento non è stato salvato nella nuova cartella.");

QString Join(const QString& folder, const QString& name)
{
    return common::Utility::NormalizePath(common::Utility::SetBackslash(folder, false) + name);
}

// The name of a path inside a folder's tree by its name alone, relative to
// the folder; "" for one that leads elsewhere ("..", another root).
QString NamedInside(const QString& folder, const QString& path)
{
    // Tests the form of the relative name: "..\img\a.bmp", "D:\a.bmp" and "\a.bmp" are refused,
    // while "..a.bmp" passes because only ".." alone or followed by a backslash leads upwards.
    const QString relative = common::Utility::MakeRelativeName(folder, path);
    if (relative.isEmpty() || relative == QLatin1String("..") || relative.startsWith(QLatin1String("..\\"))
        || relative.contains(QLatin1Char(':')) || relative.startsWith(QLatin1Char('\\')))
        return QString();
    return relative;
}

// The name of a file of a folder's tree, relative to it; "" for a file
// elsewhere, by its name or, every link followed, by what it is.
QString Inside(const QString& folder, const QString& file)
{
    if (runtime::DocumentFiles::Locate(file, folder) == runtime::DocumentFiles::Place::Outside)
        return QString();
    return NamedInside(folder, file);
}

bool SameFolder(const QString& first, const QString& second)
{
    const QString a = QFileInfo(platform::HostPath(first)).canonicalFilePath();
    const QString b = QFileInfo(platform::HostPath(second)).canonicalFilePath();
    // The canonical path is empty for a folder that does not exist; the names as written then
    // decide, so two missing folders are not taken for the same one.
    return a.isEmpty() ? first == second : a == b;
}

// The names a document gives: its file list's slots (by index) and, with
// slot -1, the files its links name.
std::vector<std::pair<QString, int>> NamesOf(const model::classOvdDocument& document)
{
    // The names are collected into a list of their own before any copying, because Place renames
    // entries of the file list while Bring goes through them.
    std::vector<std::pair<QString, int>> names;
    const common::classRefCntArray& list = *document.FileList();
    for (int i = 0; i < list.Count(); ++i) {
        if (list.ItemCount(i) > 0 && !list.GetItem(i).trimmed().isEmpty())
            names.emplace_back(list.GetItem(i), i);
    }
    struct Links : model::NodeVisitor
    {
        std::vector<std::pair<QString, int>>& names;
        explicit Links(std::vector<std::pair<QString, int>>& into) : names(into) {}
        void Link(const std::shared_ptr<model::classMxLink>& link) override
        {
            // Slot -1 tells Place there is no list entry to rename, so a different file at the
            // target ends in failure instead of a free name.
            for (const model::LinkFile& file : model::FilesOfLink(*link))
                names.emplace_back(file.name, -1);
        }
    } links(names);
    model::VisitDocument(document, links);
    return names;
}

} // namespace

bool FilesAlong::Bring(model::classOvdDocument& document, const QString& fromFolder, const QString& toFolder)
{
    m_from = fromFolder;
    m_to = toFolder;
    m_failed = false;
    if (fromFolder.isEmpty() || toFolder.isEmpty() || SameFolder(fromFolder, toFolder))
        return true;
    for (const auto& [name, slot] : NamesOf(document)) {
        const QString source = Join(fromFolder, name);
        // A name without a file in the old folder is passed over and does not make Bring fail.
        if (source.isEmpty() || !platform::IsFile(source))
            continue;
        const QString relative = Inside(fromFolder, source);
        if (relative.isEmpty())
            continue;
        const QString placed = Place(document, source, Join(toFolder, relative), slot);
        // After a failure the placed path is empty, so the flag must be tested before the used
        // files are looked for.
        if (!m_failed)
            BringUsed(document, source, placed);
        if (m_failed) {
            Undo(document);
            return false;
        }
    }
    return true;
}

// The files a slide or a form uses, beside it in the old folder's tree,
// go beside its copy.
void FilesAlong::BringUsed(model::classOvdDocument& document, const QString& source, const QString& placed)
{
    const QString extension = common::Utility::GetExtension(source).toLower();
    QStringList used;
    if (extension == QLatin1String("ply"))
        used = Global::SlideFileNames(source);
    else if (extension == QLatin1String("frt") || extension == QLatin1String("frl"))
        used = Global::FormFileNames(source);
    // The same name is joined to both folders, which keeps the slide's references valid:
    // "slides\a.ply" naming "..\img\b.bmp" takes old\img\b.bmp to new\img\b.bmp.
    const QString sourceFolder = common::Utility::GetPath(source);
    const QString placedFolder = common::Utility::GetPath(placed);
    for (const QString& name : used) {
        const QString file = Join(sourceFolder, name);
        if (file.isEmpty() || !platform::IsFile(file) || Inside(m_from, file).isEmpty())
            continue;
        const QString target = Join(placedFolder, name);
        // Checked by name alone, as the target need not exist yet; a name that climbs out of the
        // new folder is left uncopied.
        if (target.isEmpty() || NamedInside(m_to, target).isEmpty())
            continue;
        // The name stands inside the slide or form, not in the document's list, so it cannot be
        // changed here and goes with slot -1.
        Place(document, file, target, -1);
        if (m_failed)
            return;
    }
}

QString FilesAlong::Place(model::classOvdDocument& document, const QString& source, const QString& target, int slot)
{
    const QString folder = common::Utility::GetPath(target);
    // An identical file already there serves as the copy. It is not recorded, so Undo leaves it
    // alone; this also settles a file named twice, by the list and by a link for instance.
    if (platform::IsFile(target) && WindowInserts::SameBytes(source, target))
        return target;
    if (platform::IsFile(target) || platform::IsFolder(target)) {
        if (slot < 0) {
            platform::MsgBox(QStringLiteral("Il file ") + platform::ShownPath(target)
                                 + QStringLiteral(" esiste già con un contenuto diverso e non viene sostituito.")
                                 + QChar(10) + kNotSaved,
                             platform::MsgIcon::Exclamation);
            m_failed = true;
            return QString();
        }
        // The document's own name for it changes to a free one.
        bool copied = false;
        const QString placed = WindowInserts::CollectUnderFreeName(source, folder, &copied);
        if (placed.isEmpty()) {
            m_failed = true;
            return QString();
        }
        // Recorded only when a new file was made, since Undo deletes what is listed here.
        if (copied)
            m_madeFiles.emplace_back(source, placed);
        common::classRefCntArray& list = *document.FileList();
        // The old name is read before RenameItem replaces it; Undo needs it to restore the slot.
        m_renamed.emplace_back(slot, list.GetItem(slot));
        list.RenameItem(slot, NamedInside(m_to, placed));
        return placed;
    }
    try {
        QStringList missing;
        // Walks up to the first existing folder and puts each missing one in front, so parents
        // come first: with new\a\b wanted and only new present, the list is new\a, new\a\b. A path
        // that is its own parent ends the walk.
        for (QString up = folder; !up.isEmpty() && !platform::IsFolder(up);) {
            missing.prepend(up);
            const QString parent = common::Utility::GetPath(up);
            if (parent == up)
                break;
            up = parent;
        }
        if (!missing.isEmpty() && !platform::MakeFolderPath(folder))
            throw platform::Error(platform::ErrorNumber::PathFileAccessError,
                                  QStringLiteral("Impossibile creare la cartella"), folder);
        // Recorded before the copy, so that folders made for a copy that then fails are still
        // removed.
        m_madeFolders += missing;
        platform::CopyFile(source, target);
        m_madeFiles.emplace_back(source, target);
        return target;
    } catch (const platform::Error& error) {
        WindowInserts::TellCopyFailed(source, folder, error, kNotSaved);
        m_failed = true;
        return QString();
    }
}

// Files go first, since a folder must be empty to be removed. The records are emptied at the end,
// so a second call changes nothing.
void FilesAlong::Undo(model::classOvdDocument& document)
{
    // A copy the save changed meanwhile (a text window writes its text
    // before the document) stays: it holds the author's work.
    for (const auto& [source, copy] : m_madeFiles) {
        if (WindowInserts::SameBytes(source, copy))
            QFile::remove(platform::HostPath(copy));
    }
    // Backwards, inner folders before their parents. rmdir refuses a folder that still holds
    // something, so one with a kept copy stays.
    for (auto folder = m_madeFolders.crbegin(); folder != m_madeFolders.crend(); ++folder)
        QDir().rmdir(platform::HostPath(*folder));
    for (auto renamed = m_renamed.crbegin(); renamed != m_renamed.crend(); ++renamed)
        document.FileList()->RenameItem(renamed->first, renamed->second);
    m_madeFiles.clear();
    m_madeFolders.clear();
    m_renamed.clear();
}

} // namespace editor
