/*
 * Keeps a list of the files an HTML export wrote, so that a later export can delete those and
 * leave the user's own files alone. Text makes the list: a fixed first line, then one name per
 * line, where a closing slash marks the folder of a linked document's site. Remove reads it back
 * and deletes what it names, going into those sites through their own lists. Holds only looks for
 * a file of the list's name, while Remove also checks its content.
 */
#include "builder/html/SiteManifest.h"

#include "platform/core/Error.h"
#include "platform/core/HostPaths.h"
#include "platform/core/UserPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace builder::SiteManifest {

namespace {

// Written by Text and compared by RemoveIn: with a changed wording, lists already on disk would no
// longer be recognised.
const QByteArray kFirstLine = "Brevano: file scritti dall'esportazione HTML";
// Far above a list of any site; a larger file is no list of ours.
constexpr qint64 kLargest = 16 * 1024 * 1024;

// Each folder of a name is a plain name of its own.
bool InFolder(const QString& name)
{
    // "img/a.jpg" passes; "/a.jpg", "../a.jpg", "img//a.jpg" and an empty name do not. This keeps
    // every deletion below the site's folder, whatever the list says.
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')) || name.contains(QLatin1Char('\\')))
        return false;
    const QStringList parts = name.split(QLatin1Char('/'));
    return std::none_of(parts.begin(), parts.end(), [](const QString& part) {
        return part.isEmpty() || part == QLatin1String(".") || part == QLatin1String("..");
    });
}

void RemoveIn(const QString& hostFolder, int depth)
{
    const QString list = hostFolder + QLatin1Char('/') + kName;
    QFile file(list);
    // The size is tested before the file is read whole into memory. Any failed test leaves the
    // folder untouched, without an error.
    if (QFileInfo(list).isSymLink() || !QFileInfo(list).isFile() || file.size() > kLargest
        || !file.open(QIODevice::ReadOnly))
        return;
    const QList<QByteArray> lines = file.readAll().split('\n');
    file.close();
    if (lines.isEmpty() || lines.front().trimmed() != kFirstLine)
        return;
    const auto removeFile = [](const QString& path) {
        if (!QFile::remove(path))
            throw platform::Error(platform::ErrorNumber::PermissionDenied, QStringLiteral("Permesso negato"),
                                  platform::ShownPath(platform::SuitePath(path)));
    };
    QStringList folders;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        // The empty piece after the last line end becomes an empty name, which InFolder turns
        // down.
        QString name = QString::fromUtf8(lines[i]).trimmed();
        const bool site = name.endsWith(QLatin1Char('/'));
        if (site)
            name.chop(1);
        if (!InFolder(name))
            continue;
        const QString path = hostFolder + QLatin1Char('/') + name;
        const QFileInfo info(path);
        if (site) {
            // A linked document's site lies one folder down, no deeper.
            if (depth == 0 && !name.contains(QLatin1Char('/')) && info.isDir() && !info.isSymLink()) {
                RemoveIn(path, depth + 1);
                // rmdir takes only an empty folder, so one that still holds other files stays.
                QDir(hostFolder).rmdir(name);
            }
            continue;
        }
        // Through folders of the site's own only: a link among them could
        // lead anywhere.
        bool inside = true;
        // For "a/b/c.jpg" this tests "a", then "a/b".
        for (qsizetype slash = name.indexOf(QLatin1Char('/')); slash > 0 && inside;
             slash = name.indexOf(QLatin1Char('/'), slash + 1)) {
            const QFileInfo folder(hostFolder + QLatin1Char('/') + name.left(slash));
            inside = folder.isDir() && !folder.isSymLink();
        }
        // A link in the file's place is itself removed, not its target. A file already gone is
        // skipped.
        if (inside && (info.isSymLink() || info.isFile()))
            removeFile(path);
        // "a/b/c.jpg" notes "a/b" and "a" for the clean-up after the loop.
        for (qsizetype slash = name.lastIndexOf(QLatin1Char('/')); slash > 0;
             slash = name.lastIndexOf(QLatin1Char('/'), slash - 1))
            folders << name.left(slash);
    }
    // The deepest first: a folder empties before the one it lies in.
    std::sort(folders.begin(), folders.end(),
              [](const QString& a, const QString& b) { return a.count(QLatin1Char('/')) > b.count(QLatin1Char('/')); });
    // The first of equal names is kept, so the sorted order holds.
    folders.removeDuplicates();
    for (const QString& folder : std::as_const(folders))
        if (!QFileInfo(hostFolder + QLatin1Char('/') + folder).isSymLink())
            QDir(hostFolder).rmdir(folder);
    // The list goes last: if a deletion above throws, it is still there for another try.
    removeFile(list);
}

} // namespace

QByteArray Text(const QStringList& names)
{
    QByteArray text = kFirstLine + '\n';
    for (const QString& name : names)
        text += name.toUtf8() + '\n';
    return text;
}

bool Holds(const QString& hostFolder)
{
    return QFileInfo(hostFolder + QLatin1Char('/') + kName).isFile();
}

void Remove(const QString& hostFolder)
{
    RemoveIn(hostFolder, 0);
}

} // namespace builder::SiteManifest
