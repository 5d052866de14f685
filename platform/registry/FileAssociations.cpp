/*
 * Makes documents with a given extension open in a suite program. AssociateFileType writes a
 * file-type source and the program's desktop entry through the ChangeLog, then saves the default
 * in the MimeAppsList and records it in the same log. The type name from MimeTypeFor and the id
 * from ProgramEntryId tie the three together, so both must stay stable between calls. Cache
 * refreshes are only requested from the log here.
 */
#include "platform/registry/FileAssociations.h"

#include "platform/core/Error.h"
#include "platform/core/FileRead.h"
#include "platform/core/HostPaths.h"
#include "platform/registry/ChangeLog.h"
#include "platform/registry/DesktopEntry.h"
#include "platform/registry/MimeAppsList.h"
#include "platform/registry/StartMenu.h"
#include "platform/registry/XdgFolders.h"

#include <QFile>
#include <QFileInfo>
#include <QXmlStreamWriter>

#include <algorithm>

namespace platform::registry {

namespace {

// ASCII only, and never empty: an accepted extension goes unchanged into a file name, a type name
// and a glob pattern, where a slash or an asterisk would change the meaning.
bool IsPlainName(const QString& text)
{
    return !text.isEmpty() && std::all_of(text.cbegin(), text.cend(), [](QChar c) {
        const char16_t u = c.unicode();
        return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9');
    });
}

// Drops a single leading dot: ".OVD" gives "ovd", but "..ovd" gives ".ovd", which IsPlainName then
// refuses.
QString ExtensionName(const QString& extension)
{
    const QString name = extension.startsWith(QLatin1Char('.')) ? extension.mid(1) : extension;
    return name.toLower();
}

QByteArray PackageText(const QString& mimeType, const QString& description, const QString& extension)
{
    QString comment;
    // The XML writer escapes markup characters, but XML 1.0 cannot carry most control characters
    // even escaped, so they become blanks first.
    for (const QChar c : description)
        comment += c.category() == QChar::Other_Control ? QChar(QLatin1Char(' ')) : c;
    QByteArray text;
    QXmlStreamWriter xml(&text);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeDefaultNamespace(QStringLiteral("http://www.freedesktop.org/standards/shared-mime-info"));
    xml.writeStartElement(QStringLiteral("mime-info"));
    xml.writeStartElement(QStringLiteral("mime-type"));
    xml.writeAttribute(QStringLiteral("type"), mimeType);
    xml.writeTextElement(QStringLiteral("comment"), comment);
    xml.writeEmptyElement(QStringLiteral("glob"));
    // An empty element still takes attributes until the next write, so the pattern lands on the
    // glob; the next end call closes mime-type.
    xml.writeAttribute(QStringLiteral("pattern"), QStringLiteral("*.") + extension);
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    return text;
}



QByteArray ReadFile(const QString& hostPath)
{
    try {
        return ReadWholeHostFile(hostPath, SuitePath(hostPath), FileLimit::SystemText);
    } catch (const Error&) {
        // An entry that cannot be read counts as empty, so the association starts with no earlier
        // types.
        return QByteArray();
    }
}

} // namespace

QString MimeTypeFor(const QString& extension)
{
    return QStringLiteral("application/x-brevano-") + ExtensionName(extension);
}

// Only the base name counts, so programs of the same name in different folders share one entry. A
// base name with anything but ASCII letters and digits is replaced by its StableId.
QString ProgramEntryId(const QString& programPath)
{
    const QString base = QFileInfo(HostPath(programPath)).completeBaseName();
    const QString id = IsPlainName(base) ? base.toLower() : StableId(base);
    return QStringLiteral("brevano-") + id + QStringLiteral(".desktop");
}

bool AssociateFileType(const QString& extension, const QString& description, const QString& programPath,
                       ChangeLog& log)
{
    const QString name = ExtensionName(extension);
    if (!IsPlainName(name))
        throw Error(ErrorNumber::InvalidProcedureCall, QStringLiteral("Estensione non valida: ") + extension);
    const QString program = HostPath(programPath);
    // Tested before the first write, so that returning false leaves nothing changed.
    if (programPath.trimmed().isEmpty() || program.isEmpty() || !QFileInfo(program).isFile())
        return false;
    const QString mimeType = MimeTypeFor(name);

    log.MakeFolder(SuitePath(MimePackagesFolder()));
    log.WriteFile(SuitePath(MimePackagesFolder() + QStringLiteral("/brevano-") + name + QStringLiteral(".xml")),
                  PackageText(mimeType, description, name));
    log.NeedMimeRefresh();

    // The program's entry keeps the types it opens already.
    const QString entryId = ProgramEntryId(programPath);
    const QString entryPath = ApplicationsFolder() + QLatin1Char('/') + entryId;
    // The entry is rewritten whole below, so its types must be read first or they would be lost.
    // Repeating an association adds no duplicate.
    QStringList types = DesktopEntry::ListValue(ReadFile(entryPath), QStringLiteral("MimeType"));
    if (!types.contains(mimeType))
        types.append(mimeType);
    DesktopEntry entry(DesktopEntry::Type::Application);
    entry.setName(QFileInfo(program).completeBaseName());
    entry.setExec(QFileInfo(program).absoluteFilePath(), {}, QStringLiteral("%f"));
    entry.setMimeTypes(types);
    entry.setNoDisplay(true);
    log.MakeFolder(SuitePath(ApplicationsFolder()));
    log.WriteFile(SuitePath(entryPath), entry.Text());
    log.NeedDesktopRefresh();

    log.MakeFolder(SuitePath(ConfigHome()));
    MimeAppsList defaults(MimeAppsListFile());
    // Must be read before SetDefault, or the log would keep the new entry as the former default.
    const auto previous = defaults.Default(mimeType);
    defaults.SetDefault(mimeType, entryId);
    defaults.Save();
    log.RecordDefault(SuitePath(MimeAppsListFile()), mimeType, entryId, previous);
    return true;
}

} // namespace platform::registry
