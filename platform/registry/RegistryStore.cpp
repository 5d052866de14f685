/*
 * Keeps the store as one text file that is read afresh for each operation; the object itself
 * remembers only the path. Reads go through Read and Load, which turn a damaged file into "nothing
 * found". Changes go through LoadForChange, which throws instead, then edit the key list in memory
 * and hand it whole to Save. Format and Parse are the two directions of the text form, so a change
 * to one needs the matching change in the other. Keys are compared as full paths that begin with
 * the long root name.
 */
#include "platform/registry/RegistryStore.h"

#include "platform/core/Error.h"
#include "platform/core/FileRead.h"
#include "platform/core/HostPaths.h"
#include "platform/core/SaveFile.h"
#include "platform/registry/ChangeLog.h"
#include "platform/registry/TextEscape.h"

#include <QFile>

#include <algorithm>

namespace platform::registry {

namespace {

// Parse compares the first line with this text exactly, so changing it makes existing stores count
// as damaged.
const QByteArray kHeader = QByteArrayLiteral("BREVANO-REGISTRY 1");

struct RootName_
{
    Root root;
    const char* name;
    const char* shortName;
    quint32 handle;
};

constexpr RootName_ kRoots[] = {
    {Root::ClassesRoot, "HKEY_CLASSES_ROOT", "HKCR", 0x80000000u},
    {Root::CurrentUser, "HKEY_CURRENT_USER", "HKCU", 0x80000001u},
    {Root::LocalMachine, "HKEY_LOCAL_MACHINE", "HKLM", 0x80000002u},
};

// The key names of a key path, or nullopt when one holds a control
// character. Empty names (doubled or outer backslashes) are dropped.
std::optional<QStringList> KeyNames(const QString& key)
{
    QStringList names;
    for (const QString& name : key.split(QLatin1Char('\\'), Qt::SkipEmptyParts)) {
        for (const QChar c : name) {
            // Key paths are written to the file without escaping, unlike value names and texts, so
            // a line break in a name would split its "[...]" line in two.
            if (c.category() == QChar::Other_Control)
                return std::nullopt;
        }
        names.append(name);
    }
    return names;
}

QString FullPath(Root root, const QStringList& names)
{
    QStringList parts{RootName(root)};
    parts += names;
    return parts.join(QLatin1Char('\\'));
}

// For lookups and DeleteValue: a bad name gives nullopt instead of an exception, and an empty key
// is allowed and gives the root's own path.
std::optional<QString> FullPath(Root root, const QString& key)
{
    const auto names = KeyNames(key);
    if (!names)
        return std::nullopt;
    return FullPath(root, *names);
}

// For writes, stricter than FullPath: an empty key is refused too, because Parse rejects a "[...]"
// line that holds only a root, and a store saved with one could not be read again.
QString CheckedFullPath(Root root, const QString& key, const QString& storePath)
{
    const auto names = KeyNames(key);
    if (!names || names->isEmpty())
        throw Error(ErrorNumber::InvalidProcedureCall, QStringLiteral("Nome di chiave non valido: ") + key, storePath);
    return FullPath(root, *names);
}

bool SamePath(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The character after the ancestor must be a backslash, so "HKEY_CLASSES_ROOT\.ovdx" is not under
// "HKEY_CLASSES_ROOT\.ovd". The size test comes first because it keeps at() within the path; a
// path is not under itself.
bool IsUnder(const QString& path, const QString& ancestor)
{
    return path.size() > ancestor.size() && path.at(ancestor.size()) == QLatin1Char('\\')
           && SamePath(path.left(ancestor.size()), ancestor);
}

// Writes one line that ParseValue can read back: the number 255 named "n" becomes
// "n"=dword:000000ff, and the unnamed value starts with a bare @. The eight digits are padded with
// zeros because ParseValue accepts no other length.
QString FormatValue(const QString& name, const RegistryValue& value)
{
    QString line = name.isEmpty() ? QStringLiteral("@") : QLatin1Char('"') + EscapeText(name) + QLatin1Char('"');
    line += QLatin1Char('=');
    if (value.type == ValueType::Number)
        line += QStringLiteral("dword:%1").arg(value.number, 8, 16, QLatin1Char('0'));
    else
        line += QLatin1Char('"') + EscapeText(value.text) + QLatin1Char('"');
    return line;
}

// A quoted escaped text at the start of the line; its end is the position
// after the closing quote.
std::optional<QString> QuotedText(const QString& line, qsizetype from, qsizetype* end)
{
    if (from >= line.size() || line.at(from) != QLatin1Char('"'))
        return std::nullopt;
    qsizetype i = from + 1;
    // A backslash takes the next character with it, so an escaped quote does not end the text. In
    // "a\"b" the positions visited are 1, 2, 4 and 5, and the end is 6.
    while (i < line.size() && line.at(i) != QLatin1Char('"'))
        i += line.at(i) == QLatin1Char('\\') ? 2 : 1;
    // Reached when the closing quote is missing, or when a last backslash carried the position
    // past the end of the line.
    if (i >= line.size())
        return std::nullopt;
    *end = i + 1;
    return UnescapeText(line.mid(from + 1, i - from - 1));
}

std::optional<std::pair<QString, RegistryValue>> ParseValue(const QString& line)
{
    QString name;
    qsizetype at = 0;
    if (line.startsWith(QLatin1Char('@'))) {
        at = 1;
    } else {
        const auto quoted = QuotedText(line, 0, &at);
        // The unnamed value has one spelling only, the @, so a quoted empty name is taken as
        // damage.
        if (!quoted || quoted->isEmpty())
            return std::nullopt;
        name = *quoted;
    }
    if (at >= line.size() || line.at(at) != QLatin1Char('='))
        return std::nullopt;
    ++at;
    if (line.mid(at).startsWith(QLatin1String("dword:"))) {
        const QString digits = line.mid(at + 6);
        const bool hex = std::all_of(digits.cbegin(), digits.cend(), [](QChar c) {
            const char16_t u = c.unicode();
            return (u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F');
        });
        // The digit test is also true for no digits at all, so the length is needed as well.
        // Together they keep out signs and prefixes that toUInt might take, and eight hexadecimal
        // digits cannot overflow 32 bits.
        if (!hex || digits.size() != 8)
            return std::nullopt;
        const quint32 number = digits.toUInt(nullptr, 16);
        return std::pair{name, RegistryValue::Number(number)};
    }
    qsizetype end = 0;
    const auto text = QuotedText(line, at, &end);
    // The closing quote must be the last character; even a blank after it makes the line invalid.
    if (!text || end != line.size())
        return std::nullopt;
    return std::pair{name, RegistryValue::String(*text)};
}

} // namespace

std::optional<Root> RootFromName(const QString& name)
{
    for (const auto& entry : kRoots) {
        if (name.compare(QLatin1String(entry.name), Qt::CaseInsensitive) == 0
            || name.compare(QLatin1String(entry.shortName), Qt::CaseInsensitive) == 0)
            return entry.root;
    }
    return std::nullopt;
}

std::optional<Root> RootFromHandle(quint32 handle)
{
    for (const auto& entry : kRoots) {
        if (entry.handle == handle)
            return entry.root;
    }
    return std::nullopt;
}

QString RootName(Root root)
{
    for (const auto& entry : kRoots) {
        if (entry.root == root)
            return QLatin1String(entry.name);
    }
    return QString();
}

RegistryStore::RegistryStore()
    : m_path(WindowsFolder() + QStringLiteral("\\brevano.reg"))
{
}

RegistryStore::RegistryStore(const QString& suitePath)
    : m_path(suitePath)
{
}

// Only the first backslash matters: "HKCR\.ovd\shell" splits at 4 into ClassesRoot and
// ".ovd\shell", and "HKCR" alone gives an empty key. The key part is not checked here; Parse
// passes it to KeyNames.
std::optional<std::pair<Root, QString>> RegistryStore::SplitKeyPath(const QString& keyPath)
{
    const qsizetype slash = keyPath.indexOf(QLatin1Char('\\'));
    const auto root = RootFromName(slash < 0 ? keyPath : keyPath.left(slash));
    if (!root)
        return std::nullopt;
    return std::pair{*root, slash < 0 ? QString() : keyPath.mid(slash + 1)};
}

bool RegistryStore::KeyExists(Root root, const QString& key) const
{
    const auto found = Read(root, key);
    if (!found)
        return false;
    const auto& [path, contents] = *found;
    // The roots have no entry of their own in the list. They exist even when the file is missing,
    // but not when it is damaged, since Read has failed by then.
    if (SamePath(path, RootName(root)))
        return true;
    for (const Key& entry : contents.keys) {
        if (SamePath(entry.path, path))
            return true;
    }
    return false;
}

std::optional<RegistryValue> RegistryStore::Value(Root root, const QString& key, const QString& name) const
{
    const auto found = Read(root, key);
    if (!found)
        return std::nullopt;
    const auto& [path, contents] = *found;
    // The search goes on past a matching key without the value, so if the file lists a key twice,
    // values of both entries are found and the first match wins.
    for (const Key& entry : contents.keys) {
        if (!SamePath(entry.path, path))
            continue;
        for (const auto& [valueName, value] : entry.values) {
            if (valueName.compare(name, Qt::CaseInsensitive) == 0)
                return value;
        }
    }
    return std::nullopt;
}

QStringList RegistryStore::ValueNames(Root root, const QString& key) const
{
    QStringList names;
    const auto found = Read(root, key);
    if (!found)
        return names;
    const auto& [path, contents] = *found;
    for (const Key& entry : contents.keys) {
        if (SamePath(entry.path, path)) {
            for (const auto& value : entry.values)
                names.append(value.first);
        }
    }
    return names;
}

QStringList RegistryStore::SubKeys(Root root, const QString& key) const
{
    QStringList names;
    const auto found = Read(root, key);
    if (!found)
        return names;
    const auto& [path, contents] = *found;
    for (const Key& entry : contents.keys) {
        // Only direct children pass: below ".ovd", the rest "shell" is listed but "shell\open" is
        // not. A deeper key shows up through its parents, which AddKey stores as keys of their
        // own.
        if (IsUnder(entry.path, path) && !entry.path.mid(path.size() + 1).contains(QLatin1Char('\\')))
            names.append(entry.path.mid(path.size() + 1));
    }
    return names;
}

void RegistryStore::CreateKey(Root root, const QString& key, ChangeLog* log)
{
    const QString path = CheckedFullPath(root, key, m_path);
    Contents contents = LoadForChange();
    const QStringList created = AddKey(contents, path);
    // An existing key causes neither a save nor a log record, so the log names only keys that this
    // call added.
    if (created.isEmpty())
        return;
    Save(contents);
    if (log) {
        for (const QString& keyPath : created)
            log->RecordKey(m_path, keyPath);
    }
}

// Adds the key first, so the loop below is sure to find an entry for the path. The first entry
// that matches takes the value.
void RegistryStore::SetValue(Root root, const QString& key, const QString& name, const RegistryValue& value,
                             ChangeLog* log)
{
    const QString path = CheckedFullPath(root, key, m_path);
    Contents contents = LoadForChange();
    const QStringList created = AddKey(contents, path);
    std::optional<RegistryValue> previous;
    for (Key& entry : contents.keys) {
        if (!SamePath(entry.path, path))
            continue;
        auto found = std::find_if(entry.values.begin(), entry.values.end(), [&](const auto& pair) {
            return pair.first.compare(name, Qt::CaseInsensitive) == 0;
        });
        if (found != entry.values.end()) {
            previous = found->second;
            // Only the value is replaced; the name keeps the spelling it was created with.
            found->second = value;
        } else {
            entry.values.append({name, value});
        }
        break;
    }
    // The save comes before the log, so a save that throws leaves no record of a change that never
    // happened. An empty previous value tells the log that the name was new.
    Save(contents);
    if (log) {
        for (const QString& keyPath : created)
            log->RecordKey(m_path, keyPath);
        log->RecordValue(m_path, path, name, previous);
    }
}

// For "HKEY_CLASSES_ROOT\.ovd\shell" the depths 2 and 3 give the key ".ovd" and then the full
// path. Depth 1 is skipped because it is the bare root, which is not stored. The result runs from
// parent to child, the order in which the callers log it.
QStringList RegistryStore::AddKey(Contents& contents, const QString& path)
{
    QStringList created;
    const QStringList names = path.split(QLatin1Char('\\'));
    for (qsizetype depth = 2; depth <= names.size(); ++depth) {
        const QString partial = names.mid(0, depth).join(QLatin1Char('\\'));
        const bool exists = std::any_of(contents.keys.cbegin(), contents.keys.cend(),
                                        [&](const Key& entry) { return SamePath(entry.path, partial); });
        if (!exists) {
            contents.keys.append(Key{partial, {}});
            created.append(partial);
        }
    }
    return created;
}

// Leaves the key in place even when its last value goes. A bad key name gives false, but a damaged
// store throws, as with the other changes.
bool RegistryStore::DeleteValue(Root root, const QString& key, const QString& name)
{
    const auto path = FullPath(root, key);
    if (!path)
        return false;
    Contents contents = LoadForChange();
    for (Key& entry : contents.keys) {
        if (!SamePath(entry.path, *path))
            continue;
        const auto removed = entry.values.removeIf([&](const auto& pair) {
            return pair.first.compare(name, Qt::CaseInsensitive) == 0;
        });
        if (removed == 0)
            return false;
        Save(contents);
        return true;
    }
    return false;
}

bool RegistryStore::DeleteKey(Root root, const QString& key)
{
    const auto names = KeyNames(key);
    // An empty key would mean the root itself, and every key under it would be removed, so it is
    // refused.
    if (!names || names->isEmpty())
        return false;
    const QString path = FullPath(root, *names);
    Contents contents = LoadForChange();
    const auto removed = contents.keys.removeIf(
        [&](const Key& entry) { return SamePath(entry.path, path) || IsUnder(entry.path, path); });
    if (removed == 0)
        return false;
    Save(contents);
    return true;
}

std::optional<std::pair<QString, RegistryStore::Contents>> RegistryStore::Read(Root root, const QString& key) const
{
    // Neither result is const, so that the moves below really move the contents instead of copying
    // them.
    auto path = FullPath(root, key);
    auto contents = Load();
    if (!path || !contents)
        return std::nullopt;
    return std::pair{std::move(*path), std::move(*contents)};
}

std::optional<RegistryStore::Contents> RegistryStore::Load() const
{
    // A missing file is an empty store, not an error; nullopt is kept for a file that cannot be
    // read or parsed.
    if (!QFile::exists(HostPath(m_path)))
        return Contents{};
    try {
        return Parse(ReadWholeFile(m_path, FileLimit::SystemText));
    } catch (const Error&) {
        return std::nullopt;
    }
}

// Gives an empty store for a missing file, so the first change creates it. Any other failure
// throws before the caller gets to Save, which keeps a damaged file as it is.
RegistryStore::Contents RegistryStore::LoadForChange() const
{
    if (!QFile::exists(HostPath(m_path)))
        return Contents{};
    auto contents = Parse(ReadWholeFile(m_path, FileLimit::SystemText));
    if (!contents)
        throw Error(ErrorNumber::BadFileFormat, QStringLiteral("Il registro è danneggiato e non viene modificato"),
                    m_path);
    return *contents;
}

void RegistryStore::Save(const Contents& contents) const
{
    WriteFileAtomically(m_path, Format(contents));
}

// A store without keys is just the header line. Each key is set off by a blank line, which Parse
// skips.
QByteArray RegistryStore::Format(const Contents& contents)
{
    QString text = QString::fromLatin1(kHeader) + QLatin1Char('\n');
    for (const Key& key : contents.keys) {
        text += QStringLiteral("\n[") + key.path + QStringLiteral("]\n");
        for (const auto& [name, value] : key.values)
            text += FormatValue(name, value) + QLatin1Char('\n');
    }
    return text.toUtf8();
}

// One line it does not understand rejects the whole file. Save writes back only what was parsed,
// so a line skipped here would be lost at the next change. An existing file of zero bytes has no
// header and is rejected too.
std::optional<RegistryStore::Contents> RegistryStore::Parse(const QByteArray& bytes)
{
    const QString text = QString::fromUtf8(bytes);
    const QStringList lines = text.split(QLatin1Char('\n'));
    if (lines.isEmpty() || lines.first().toLatin1() != kHeader)
        return std::nullopt;
    Contents contents;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QString& line = lines.at(i);
        if (line.isEmpty())
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            const auto split = SplitKeyPath(line.mid(1, line.size() - 2));
            if (!split)
                return std::nullopt;
            const auto names = KeyNames(split->second);
            if (!names || names->isEmpty())
                return std::nullopt;
            // The path is rebuilt from its parts, so "[HKCR\\.ovd]" is held as
            // "HKEY_CLASSES_ROOT\.ovd" and matches the paths that lookups build.
            contents.keys.append(Key{FullPath(split->first, *names), {}});
            continue;
        }
        auto value = ParseValue(line);
        // Values belong to the key line above them, so one that comes before the first key has no
        // owner.
        if (!value || contents.keys.isEmpty())
            return std::nullopt;
        contents.keys.last().values.append(*value);
    }
    return contents;
}

} // namespace platform::registry
