/*
 * Keeps an ordered list of what an installation changed and plays it backwards to take the changes
 * away. MakeFolder and WriteFile make a change and then record it, while the other recording
 * functions note changes made elsewhere; ToText and FromText carry the list through tab-separated
 * text. Undo works in two passes: files, keys, values, defaults and INI keys first, then, once the
 * caches are refreshed, the folders. The order of the list therefore matters. The pending cache
 * flags travel beside the list and are not part of its text.
 */
#include "platform/registry/ChangeLog.h"

#include "platform/core/Error.h"
#include "platform/core/HostPaths.h"
#include "platform/core/IniFile.h"
#include "platform/core/SaveFile.h"
#include "platform/registry/DesktopTools.h"
#include "platform/registry/MimeAppsList.h"
#include "platform/registry/XdgFolders.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtGlobal>

#include <algorithm>
#include <filesystem>

namespace platform::registry {

namespace {

// These names are stored in the text form: renaming one makes FromText reject logs written before.
constexpr std::pair<ChangeLog::Kind, const char*> kKindNames[] = {
    {ChangeLog::Kind::File, "file"},       {ChangeLog::Kind::Folder, "folder"},
    {ChangeLog::Kind::Key, "key"},         {ChangeLog::Kind::Value, "value"},
    {ChangeLog::Kind::Default, "default"}, {ChangeLog::Kind::Ini, "ini"},
};

// The prefix keeps "no value" apart from "empty text": the first is stored as "", the second as
// "s:". It also tells the number 5, "n:5", from the text "5", "s:5".
QString EncodePrevious(const std::optional<RegistryValue>& value)
{
    if (!value)
        return QString();
    if (value->type == ValueType::Number)
        return QStringLiteral("n:") + QString::number(value->number);
    return QStringLiteral("s:") + value->text;
}

// Text without a known prefix means there was no value before, which Undo answers by deleting the
// value. Digits that do not parse after "n:" give 0.
std::optional<RegistryValue> DecodePrevious(const QString& previous)
{
    if (previous.startsWith(QLatin1String("n:")))
        return RegistryValue::Number(previous.mid(2).toUInt());
    if (previous.startsWith(QLatin1String("s:")))
        return RegistryValue::String(previous.mid(2));
    return std::nullopt;
}

// The fields of the text form: "%" and control characters as "%XX", so that
// paths keep their backslashes as they are.
QString EscapeField(const QString& text)
{
    QString out;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // Tab and line feed separate fields and lines in ToText, so they must not occur inside a
        // field: a tab becomes "%09". The percent sign becomes "%25", or a path containing "%09"
        // would come back with a tab.
        if (u == u'%' || u < 0x20 || u == 0x7f)
            out += QLatin1Char('%') + QStringLiteral("%1").arg(int(u), 2, 16, QLatin1Char('0')).toUpper();
        else
            out += c;
    }
    return out;
}

std::optional<QString> UnescapeField(const QString& text)
{
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) != QLatin1Char('%')) {
            out += text.at(i);
            continue;
        }
        // Near the end of the text mid() returns fewer than two characters, so a field ending in
        // "%" or "%4" is refused.
        const QString digits = text.mid(i + 1, 2);
        const bool hex = digits.size() == 2 && std::all_of(digits.cbegin(), digits.cend(), [](QChar c) {
            const char16_t u = c.unicode();
            return (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'F') || (u >= u'a' && u <= u'f');
        });
        if (!hex)
            return std::nullopt;
        out += QChar(digits.toInt(nullptr, 16));
        // With the loop's own step this passes the three characters of "%XX".
        i += 2;
    }
    return out;
}

std::filesystem::path FsPath(const QString& hostPath)
{
    return std::filesystem::path(QFile::encodeName(hostPath).toStdString());
}

// Looks at the link itself, so a link whose target is gone still counts. An error, such as a
// missing path, gives false.
bool IsLink(const QString& hostPath)
{
    std::error_code error;
    return std::filesystem::is_symlink(FsPath(hostPath), error);
}

// A folder that does not exist lists no entries and so yields true, as an empty one does. Hidden
// entries count too.
bool FolderHoldsOnly(const QString& hostFolder, const QStringList& names)
{
    const QStringList entries =
        QDir(hostFolder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        if (!names.contains(entry))
            return false;
    }
    return true;
}

} // namespace

QString FileDigest(const QString& hostPath)
{
    QFile file(hostPath);
    if (!QFileInfo(hostPath).isFile() || !file.open(QIODevice::ReadOnly))
        return QString();
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&file))
        return QString();
    return QString::fromLatin1(hash.result().toHex());
}

void ChangeLog::RecordFile(const QString& suitePath)
{
    // A link gets no digest, because reading it would give the content of its target. An empty
    // digest makes Undo remove the entry without comparing content.
    const QString digest = IsLink(HostPath(suitePath)) ? QString() : FileDigest(HostPath(suitePath));
    // A file written again counts from its last write: its entry moves to
    // the end, so that removal meets it before the changes made inside it
    // (keys of an INI file, values of a store) are taken back.
    for (qsizetype i = 0; i < m_changes.size(); ++i) {
        // Paths are compared with regard to case here, unlike in Without.
        if (m_changes.at(i).kind == Kind::File && m_changes.at(i).path == suitePath) {
            m_changes.removeAt(i);
            break;
        }
    }
    m_changes.append(Change{Kind::File, suitePath, {}, {}, {}, digest});
}

void ChangeLog::RecordFolder(const QString& suitePath)
{
    m_changes.append(Change{Kind::Folder, suitePath, {}, {}, {}, {}});
}

void ChangeLog::RecordKey(const QString& storePath, const QString& keyPath)
{
    m_changes.append(Change{Kind::Key, storePath, keyPath, {}, {}, {}});
}

void ChangeLog::RecordValue(const QString& storePath, const QString& keyPath, const QString& name,
                            const std::optional<RegistryValue>& previous)
{
    m_changes.append(Change{Kind::Value, storePath, keyPath, name, EncodePrevious(previous), {}});
}

void ChangeLog::RecordDefault(const QString& listPath, const QString& mimeType, const QString& entry,
                              const std::optional<QString>& previous)
{
    m_changes.append(
        Change{Kind::Default, listPath, mimeType, entry, previous ? QStringLiteral("s:") + *previous : QString(), {}});
}

void ChangeLog::RecordIni(const QString& iniPath, const QString& section, const QString& key,
                          const std::optional<QString>& previous)
{
    m_changes.append(
        Change{Kind::Ini, iniPath, section, key, previous ? QStringLiteral("s:") + *previous : QString(), {}});
}

void ChangeLog::Append(const ChangeLog& other)
{
    // A file recorded in both logs stays listed twice. Once Undo has removed it, the other entry
    // finds nothing there and is passed over.
    m_changes.append(other.m_changes);
    m_pending |= other.m_pending;
}

ChangeLog ChangeLog::Without(const QStringList& files) const
{
    // The copy starts with no pending caches; the flags of this log are not carried over.
    ChangeLog kept;
    for (const Change& change : m_changes) {
        if (change.kind == Kind::File && files.contains(change.path, Qt::CaseInsensitive))
            continue;
        kept.m_changes.append(change);
    }
    return kept;
}

void ChangeLog::MakeFolder(const QString& suitePath)
{
    // A trailing slash must go first: absolutePath() of "/a/b/" is "/a/b", so the walk below would
    // list the same folder twice.
    const QString host = QDir::cleanPath(HostPath(suitePath));
    QStringList missing;
    // Climbs to the nearest existing parent, putting each missing folder in front. If only /a
    // exists, /a/b/c gives /a/b, then /a/b/c, the order in which they can be made.
    for (QString folder = host; !host.isEmpty() && !QFileInfo::exists(folder) && folder != QDir::rootPath();
         folder = QFileInfo(folder).absolutePath())
        missing.prepend(folder);
    for (const QString& folder : missing) {
        // A failure ends the loop and the test below decides whether to throw. Folders already
        // made stay recorded, so Undo can still remove them.
        if (!QDir().mkdir(folder))
            break;
        RecordFolder(SuitePath(folder));
    }
    if (host.isEmpty() || !QFileInfo(host).isDir())
        throw Error(ErrorNumber::PathNotFound, QStringLiteral("Non è possibile creare la cartella"), suitePath);
}

void ChangeLog::WriteFile(const QString& suitePath, const QByteArray& content)
{
    // The write comes first because RecordFile takes the digest from the disk; a write that throws
    // leaves no entry behind.
    WriteFileAtomically(suitePath, content);
    RecordFile(suitePath);
}

QString ChangeLog::ToText() const
{
    QString text;
    for (const Change& change : m_changes) {
        QString kind;
        for (const auto& [k, name] : kKindNames) {
            if (k == change.kind)
                kind = QLatin1String(name);
        }
        const QStringList fields{kind,
                                 EscapeField(change.path),
                                 EscapeField(change.key),
                                 EscapeField(change.name),
                                 EscapeField(change.previous),
                                 EscapeField(change.digest)};
        text += fields.join(QLatin1Char('\t')) + QLatin1Char('\n');
    }
    return text;
}

std::optional<ChangeLog> ChangeLog::FromText(const QString& text)
{
    ChangeLog log;
    // Skipping empty parts drops the piece after the last line feed. Empty text therefore gives an
    // empty log, not nullopt.
    for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList fields = line.split(QLatin1Char('\t'));
        // Empty fields keep their tabs, so each line ToText writes splits into exactly six.
        if (fields.size() != 6)
            return std::nullopt;
        std::optional<Kind> kind;
        for (const auto& [k, name] : kKindNames) {
            if (fields.at(0) == QLatin1String(name))
                kind = k;
        }
        QStringList values;
        for (qsizetype i = 1; i < fields.size(); ++i) {
            const auto value = UnescapeField(fields.at(i));
            if (!value)
                return std::nullopt;
            values.append(*value);
        }
        // One unknown kind or empty path rejects the whole log, so no partial list is ever
        // returned.
        if (!kind || values.at(0).isEmpty())
            return std::nullopt;
        log.m_changes.append(Change{*kind, values.at(0), values.at(1), values.at(2), values.at(3), values.at(4)});
    }
    return log;
}

void ChangeLog::RefreshCaches()
{
    const int pending = m_pending;
    // Cleared before the tools run, so a refresh that fails is not repeated by the next call
    // unless it is asked for again.
    m_pending = 0;
    std::optional<Error> failure;
    const auto run = [&](void (*refresh)()) {
        try {
            refresh();
        } catch (const Error& error) {
            // Later failures are dropped; the first one is thrown after the remaining tools have
            // had their turn.
            if (!failure)
                failure = error;
        }
    };
    if (pending & MimeCache)
        run(&RefreshMimeDatabase);
    if (pending & DesktopCache)
        run(&RefreshDesktopDatabase);
    if (pending & FontCache)
        run(&RefreshFontCache);
    if (failure)
        throw *failure;
}

QStringList ChangeLog::Undo() const
{
    QStringList kept;
    ChangeLog refresh;
    // Going backwards matters when one value was set twice. From A to B to C the log holds A, then
    // B as previous values; undoing the last first restores B and then A.
    for (auto it = m_changes.crbegin(); it != m_changes.crend(); ++it) {
        const Change& change = *it;
        // Each entry has its own try block, so an Error names that path as kept and the walk goes
        // on.
        try {
            switch (change.kind) {
            case Kind::File: {
                const QString host = HostPath(change.path);
                // exists() follows links and would report a link with a lost target as missing,
                // hence the separate test. A file already gone is not named as kept.
                if (!IsLink(host) && !QFileInfo::exists(host))
                    break;
                // A different digest means the content changed after it was recorded, so the file
                // stays. Links and entries without a digest skip this comparison.
                if (!IsLink(host) && !change.digest.isEmpty() && FileDigest(host) != change.digest) {
                    kept.append(change.path);
                    break;
                }
                std::error_code error;
                // Removes a link itself, not its target. The error_code form reports failure
                // without throwing a filesystem exception, which the handler for Error below would
                // not catch.
                if (!std::filesystem::remove(FsPath(host), error) || error) {
                    kept.append(change.path);
                    break;
                }
                // Only a file really removed gets here. The needs are gathered in a separate log,
                // so each cache is refreshed at most once, after the whole walk.
                if (IsInsideFolder(host, MimePackagesFolder()))
                    refresh.NeedMimeRefresh();
                else if (host.endsWith(QLatin1String(".desktop")) && IsInsideFolder(host, ApplicationsFolder()))
                    refresh.NeedDesktopRefresh();
                else if (IsInsideFolder(host, DataHome() + QStringLiteral("/fonts")))
                    refresh.NeedFontRefresh();
                break;
            }
            case Kind::Key: {
                const auto split = RegistryStore::SplitKeyPath(change.key);
                if (split)
                    RegistryStore(change.path).DeleteKey(split->first, split->second);
                break;
            }
            case Kind::Value: {
                const auto split = RegistryStore::SplitKeyPath(change.key);
                if (!split)
                    break;
                RegistryStore store(change.path);
                // Where the key has gone, its old value is not written back.
                if (!store.KeyExists(split->first, split->second))
                    break;
                if (const auto previous = DecodePrevious(change.previous))
                    store.SetValue(split->first, split->second, change.name, *previous);
                else
                    store.DeleteValue(split->first, split->second, change.name);
                break;
            }
            case Kind::Default: {
                const QString host = HostPath(change.path);
                MimeAppsList list(host);
                // A default that has since been changed to another entry is a later choice and is
                // left alone.
                if (list.Default(change.key) != change.name)
                    break;
                if (change.previous.startsWith(QLatin1String("s:")))
                    list.SetDefault(change.key, change.previous.mid(2));
                else
                    list.RemoveDefault(change.key);
                // When the last key goes, the list file is deleted instead of being saved without
                // keys.
                if (list.HasKeys())
                    list.Save();
                else
                    QFile::remove(host);
                break;
            }
            case Kind::Ini: {
                if (!QFileInfo(HostPath(change.path)).isFile())
                    break;
                const QString value = change.previous.startsWith(QLatin1String("s:")) ? change.previous.mid(2) : QString();
                if (!WriteProfileString(change.key, change.name, value, change.path))
                    kept.append(change.path);
                break;
            }
            // Folders wait for the second pass: their files must go first, and the cache refresh
            // may still write into them.
            case Kind::Folder:
                break;
            }
        } catch (const Error& error) {
            kept.append(change.path);
            qWarning("Rimozione: %s (%s)", qUtf8Printable(change.path), qUtf8Printable(error.description()));
        }
    }

    // A failed refresh is logged but adds nothing to the returned paths, and the folders are still
    // dealt with.
    try {
        refresh.RefreshCaches();
    } catch (const Error& error) {
        qWarning("Rimozione: %s", qUtf8Printable(error.description()));
    }

    // The file-type database and the desktop index are generated from the
    // entries: in folders made for the suite's entries alone, they go once
    // those are gone.
    for (auto it = m_changes.crbegin(); it != m_changes.crend(); ++it) {
        if (it->kind != Kind::Folder)
            continue;
        // Cleaned on both sides of the comparisons below, so a trailing slash cannot hide a match.
        const QString host = QDir::cleanPath(HostPath(it->path));
        if (!QFileInfo(host).isDir())
            continue;
        // Reached only for a folder this log recorded as created. MakeFolder records parents
        // before children, so in this backward walk the packages folder may already be gone;
        // FolderHoldsOnly then still answers true.
        if (host == QDir::cleanPath(MimeFolder()) && FolderHoldsOnly(MimePackagesFolder(), {}))
            QDir(host).removeRecursively();
        else if (host == QDir::cleanPath(ApplicationsFolder()) && FolderHoldsOnly(host, {QStringLiteral("mimeinfo.cache")}))
            QFile::remove(host + QStringLiteral("/mimeinfo.cache"));
        // A folder that still holds something stays without a word: what
        // stayed of the installation is named above, and the rest is
        // another program's (the user's settings folder holds every
        // program's settings).
        if (QFileInfo(host).isDir() && !QDir().rmdir(host)
            && QDir(host).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
            kept.append(it->path);
    }
    // A path can appear more than once, for instance when several keys of the same INI file could
    // not be restored.
    return kept;
}

} // namespace platform::registry
