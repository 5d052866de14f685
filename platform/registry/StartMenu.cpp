/*
 * Turns menu folders and shortcuts into freedesktop files: a .desktop entry for the shortcut,
 * .directory files that name the folders, and a .menu file that puts the entry in its submenu.
 * CreateShortcut checks the names and the target before it writes, then makes the folder, the
 * icon, the entry and last the menu file. The .directory and .menu files find each other only
 * through MenuId, which both sides work out from the same folder names. What is created goes
 * through the ChangeLog or is recorded in it.
 */
#include "platform/registry/StartMenu.h"

#include "platform/core/Error.h"
#include "platform/core/FileRead.h"
#include "platform/core/HostPaths.h"
#include "platform/registry/ChangeLog.h"
#include "platform/registry/DesktopEntry.h"
#include "platform/registry/XdgFolders.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QUrl>
#include <QXmlStreamWriter>

#include <optional>

namespace platform::registry {

namespace {

Error BadName(const QString& path)
{
    return Error(ErrorNumber::BadFileNameOrNumber,
                 QStringLiteral("Il collegamento deve stare nel menu dei programmi, con nomi validi"), path);
}

// The names of a host folder below the applications folder; nullopt when it
// lies outside or a name is not one file-name segment.
std::optional<QStringList> MenuNames(const QString& hostFolder)
{
    const QString applications = ApplicationsFolder();
    const QString folder = QDir::cleanPath(hostFolder);
    if (!IsInsideFolder(folder, applications))
        return std::nullopt;
    const QString relative = QDir(applications).relativeFilePath(folder);
    if (relative == QLatin1String("."))
        return QStringList();
    const QStringList names = relative.split(QLatin1Char('/'));
    for (const QString& name : names) {
        // A name that FileNameSegment would change is refused, not corrected, so the folder made
        // is the one that was asked for.
        if (name.isEmpty() || FileNameSegment(name) != name)
            return std::nullopt;
    }
    return names;
}

// The id covers the whole path down to the folder, so folders of the same name under different
// parents get different ids.
QString MenuId(const QStringList& names)
{
    return QStringLiteral("brevano-") + StableId(names.join(QLatin1Char('/')));
}



// Desktops whose menu file has a prefix read the merged menus of that name.
void LinkPrefixedMergeFolder(ChangeLog& log)
{
    const QString prefix = qEnvironmentVariable("XDG_MENU_PREFIX");
    if (prefix.isEmpty() || FileNameSegment(prefix) != prefix)
        return;
    const QString link = QFileInfo(MergedMenusFolder()).absolutePath() + QLatin1Char('/') + prefix
                         + QStringLiteral("applications-merged");
    // A link whose target is missing does not "exist" for QFileInfo, hence the second test;
    // without it the code would try to create a link over one already there.
    if (QFileInfo(link).exists() || QFileInfo(link).isSymLink())
        return;
    // The target is relative, so it is looked up beside the link itself. A link that cannot be
    // made is passed over, and the shortcut is still created.
    if (QFile::link(QStringLiteral("applications-merged"), link))
        log.RecordFile(SuitePath(link));
}

QByteArray MenuText(const QStringList& names, const QString& entryId)
{
    QByteArray text;
    QXmlStreamWriter xml(&text);
    xml.setAutoFormatting(true);
    xml.writeDTD(QStringLiteral("<!DOCTYPE Menu PUBLIC \"-//freedesktop//DTD Menu 1.0//EN\"\n"
                                " \"http://www.freedesktop.org/standards/menu-spec/1.0/menu.dtd\">"));
    xml.writeStartElement(QStringLiteral("Menu"));
    xml.writeTextElement(QStringLiteral("Name"), QStringLiteral("Applications"));
    // Opens one menu inside another, each with the id of its path so far: for Ditta/Giochi first
    // the id of "Ditta", then that of "Ditta/Giochi". The entry is included in the innermost one
    // only.
    for (qsizetype depth = 1; depth <= names.size(); ++depth) {
        const QString id = MenuId(names.mid(0, depth));
        xml.writeStartElement(QStringLiteral("Menu"));
        xml.writeTextElement(QStringLiteral("Name"), id);
        xml.writeTextElement(QStringLiteral("Directory"), id + QStringLiteral(".directory"));
    }
    xml.writeStartElement(QStringLiteral("Include"));
    xml.writeTextElement(QStringLiteral("Filename"), entryId);
    xml.writeEndElement();
    // Runs once more than there are names, because the outer "Applications" menu must be closed
    // too: two names mean three end tags.
    for (qsizetype depth = 0; depth <= names.size(); ++depth)
        xml.writeEndElement();
    xml.writeEndDocument();
    return text;
}

// The largest picture of the file as PNG; false when it cannot be read.
bool WritePngIcon(const QString& iconHost, const QString& pngHost, ChangeLog& log)
{
    // Readers may report 0 when the format does not tell its count, and one picture is tried even
    // then.
    const int count = std::max(1, QImageReader(iconHost).imageCount());
    QImage best;
    for (int i = 0; i < count; ++i) {
        QImageReader reader(iconHost);
        // Each picture gets a fresh reader, and the first is read without a jump, which not every
        // format supports. A failed jump ends the search but keeps the best picture so far.
        if (i > 0 && !reader.jumpToImage(i))
            break;
        const QImage image = reader.read();
        // Pictures are compared by area, so 48x48 (2304) beats 32x32 (1024), and of equal ones the
        // first stays. The 64-bit product keeps large sizes from overflowing.
        if (!image.isNull() && qint64(image.width()) * image.height() > qint64(best.width()) * best.height())
            best = image;
    }
    if (best.isNull())
        return false;
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!best.save(&buffer, "PNG"))
        return false;
    log.MakeFolder(SuitePath(QFileInfo(pngHost).absolutePath()));
    log.WriteFile(SuitePath(pngHost), png);
    return true;
}

// The web address of an internet shortcut, or the file's own address.
QString LinkUrl(const QString& targetHost)
{
    if (targetHost.endsWith(QLatin1String(".url"), Qt::CaseInsensitive)) {
        QFile file;
        try {
            OpenToRead(file, targetHost, SuitePath(targetHost), FileLimit::SystemText);
        } catch (const Error&) {
        }
        if (file.isOpen()) {
            bool inShortcut = false;
            for (const QByteArray& raw : file.readAll().split('\n')) {
                const QString line = QString::fromLatin1(raw).trimmed();
                if (line.startsWith(QLatin1Char('[')))
                    inShortcut = line.compare(QLatin1String("[InternetShortcut]"), Qt::CaseInsensitive) == 0;
                else if (inShortcut && line.startsWith(QLatin1String("URL="), Qt::CaseInsensitive)) {
                    const QUrl url(line.mid(4).trimmed(), QUrl::StrictMode);
                    const QString scheme = url.scheme().toLower();
                    // Only a valid http or https address with a host is taken. Otherwise the
                    // search goes on, and without a hit the link leads to the .url file itself, as
                    // it does when that file cannot be opened.
                    if (url.isValid() && !url.host().isEmpty()
                        && (scheme == QLatin1String("http") || scheme == QLatin1String("https")))
                        return QString::fromLatin1(url.toEncoded());
                }
            }
        }
    }
    return QString::fromLatin1(QUrl::fromLocalFile(targetHost).toEncoded());
}

} // namespace

// Builds a readable part and a digest: "Più Giochi" gives "pi-giochi-" and eight hexadecimal
// digits. Each run of other characters becomes one dash, and the readable part is cut at 40. The
// digest is taken from the unchanged text, so names that differ only in case or accents still get
// different ids. File names depend on this result, so another rule would no longer find files
// already written.
QString StableId(const QString& text)
{
    QString slug;
    for (const QChar c : text.toLower()) {
        const char16_t u = c.unicode();
        if ((u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9'))
            slug += c;
        else if (!slug.endsWith(QLatin1Char('-')))
            slug += QLatin1Char('-');
    }
    while (slug.startsWith(QLatin1Char('-')))
        slug.remove(0, 1);
    slug = slug.left(40);
    if (!slug.isEmpty() && !slug.endsWith(QLatin1Char('-')))
        slug += QLatin1Char('-');
    const QByteArray digest = QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha1).toHex().left(8);
    return slug + QString::fromLatin1(digest);
}

QString SpecialFolder(int csidl)
{
    if (csidl != 2 && csidl != 11)
        return QString();
    // Ends in a backslash, so a file or folder name can be appended directly.
    return SuitePath(ApplicationsFolder()) + QLatin1Char('\\');
}

void CreateMenuFolder(const QString& folder, ChangeLog& log, const QString& displayName)
{
    const QString host = HostPath(folder);
    const auto names = host.isEmpty() ? std::nullopt : MenuNames(host);
    if (!names)
        throw BadName(folder);
    log.MakeFolder(SuitePath(host));
    if (names->isEmpty())
        return;
    log.MakeFolder(SuitePath(DirectoriesFolder()));
    for (qsizetype depth = 1; depth <= names->size(); ++depth) {
        const QString file = DirectoriesFolder() + QLatin1Char('/') + MenuId(names->mid(0, depth))
                             + QStringLiteral(".directory");
        const bool last = depth == names->size();
        // A .directory file already there is kept, so a later shortcut does not undo a display
        // name given earlier. Only the last folder is rewritten, and only when this call brings a
        // display name; parents get their plain folder name.
        if (QFileInfo::exists(file) && !(last && !displayName.isEmpty()))
            continue;
        DesktopEntry entry(DesktopEntry::Type::Directory);
        entry.setName(last && !displayName.isEmpty() ? displayName : names->at(depth - 1));
        log.WriteFile(SuitePath(file), entry.Text());
    }
}

bool CreateShortcut(const QString& linkPath, const QString& targetPath, const QStringList& arguments,
                    const QString& iconPath, ChangeLog& log, const QString& displayName)
{
    const QString linkHost = QDir::cleanPath(HostPath(linkPath));
    QString base = QFileInfo(linkHost).fileName();
    if (base.endsWith(QLatin1String(".lnk"), Qt::CaseInsensitive))
        base.chop(4);
    const QString folderHost = QFileInfo(linkHost).absolutePath();
    const auto names = linkHost.isEmpty() ? std::nullopt : MenuNames(folderHost);
    if (!names || base.isEmpty() || FileNameSegment(base) != base)
        throw BadName(linkPath);

    const QString targetHost = HostPath(targetPath);
    // A missing target is reported with false, not an exception, and nothing has been written at
    // this point.
    if (targetPath.trimmed().isEmpty() || targetHost.isEmpty() || !QFileInfo::exists(targetHost))
        return false;

    if (!QFileInfo(folderHost).isDir()) {
        if (names->isEmpty())
            log.MakeFolder(SuitePath(folderHost));
        else
            CreateMenuFolder(SuitePath(folderHost), log);
    }
    const QString entryHost = folderHost + QLatin1Char('/') + base + QStringLiteral(".desktop");
    const QFileInfo target(targetHost);
    // Folders usually carry the execute permission as well, so the file test is needed to make
    // them links and not programs.
    const bool program = target.isFile() && target.isExecutable();
    DesktopEntry entry(program ? DesktopEntry::Type::Application : DesktopEntry::Type::Link);
    entry.setName(displayName.isEmpty() ? base : displayName);
    if (program) {
        entry.setExec(target.absoluteFilePath(), arguments);
        entry.setWorkingFolder(target.absolutePath());
    } else {
        entry.setUrl(LinkUrl(target.absoluteFilePath()));
    }
    const QString iconHost = iconPath.trimmed().isEmpty() ? QString() : HostPath(iconPath);
    if (!iconHost.isEmpty() && QFileInfo(iconHost).isFile()) {
        // The icon is named after the entry's full path, so shortcuts of the same name in
        // different folders do not share one. An unreadable icon only leaves the entry without a
        // picture.
        const QString png = IconsFolder() + QLatin1Char('/') + StableId(entryHost) + QStringLiteral(".png");
        if (WritePngIcon(iconHost, png, log))
            entry.setIcon(png);
    }
    log.WriteFile(SuitePath(entryHost), entry.Text());
    log.NeedDesktopRefresh();

    if (!names->isEmpty()) {
        // By the desktop menu standard, an entry in subfolders is known by its path with dashes
        // for slashes: Ditta/Giochi/Gioco.desktop is "Ditta-Giochi-Gioco.desktop". Any other text
        // here would match no entry and leave the submenu empty. An entry directly in the
        // applications folder needs no menu file.
        const QString entryId = (names->join(QLatin1Char('-')) + QLatin1Char('-') + base + QStringLiteral(".desktop"));
        log.MakeFolder(SuitePath(MergedMenusFolder()));
        LinkPrefixedMergeFolder(log);
        log.WriteFile(SuitePath(MergedMenusFolder() + QStringLiteral("/brevano-") + StableId(entryId) + QStringLiteral(".menu")),
                      MenuText(*names, entryId));
    }
    return true;
}

} // namespace platform::registry
