#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The suite's registry: keys under three roots, each holding named values
// (the unnamed one is the key's default value), kept in one text file in the
// Windows folder. Keys and value names are found without regard to case and
// keep the case they were created with. Only the suite's own programs read
// and write it: the installer stores what it registers, the package builder
// reads it back.
namespace platform::registry {

class ChangeLog;

enum class Root { ClassesRoot, CurrentUser, LocalMachine };

// "HKEY_CLASSES_ROOT" or "HKCR" and so on, any case.
std::optional<Root> RootFromName(const QString& name);
// The old platform's handles of the roots (0x80000000 to 0x80000002).
std::optional<Root> RootFromHandle(quint32 handle);
QString RootName(Root root);

// The two kinds of value the suite stores, by the registry's own type codes.
enum class ValueType { String = 1, Number = 4 };

struct RegistryValue
{
    ValueType type = ValueType::String;
    QString text;       // a string, every character kept (a terminating zero too)
    quint32 number = 0; // a 32-bit number

    static RegistryValue String(const QString& text) { return {ValueType::String, text, 0}; }
    static RegistryValue Number(quint32 number) { return {ValueType::Number, QString(), number}; }
    bool operator==(const RegistryValue&) const = default;
};

class RegistryStore
{
public:
    // The store of the Windows folder ("brevano.reg").
    RegistryStore();
    // A store in another file (a suite path).
    explicit RegistryStore(const QString& suitePath);

    const QString& path() const { return m_path; }

    // Reads: a missing or damaged store holds nothing.
    bool KeyExists(Root root, const QString& key) const;
    std::optional<RegistryValue> Value(Root root, const QString& key, const QString& name) const;
    QStringList ValueNames(Root root, const QString& key) const;
    QStringList SubKeys(Root root, const QString& key) const;

    // Writes read the file, change it and save it whole through an atomic
    // save. They throw platform::Error when a key name is not valid (empty,
    // or with control characters), when the store is damaged (it is never
    // overwritten then) or when it cannot be saved. The log, when given,
    // records each key created and each value set with what it held before.
    void CreateKey(Root root, const QString& key, ChangeLog* log = nullptr);
    // Sets a value, creating the key and its parents when missing.
    void SetValue(Root root, const QString& key, const QString& name, const RegistryValue& value,
                  ChangeLog* log = nullptr);
    // False when there was nothing to delete.
    bool DeleteValue(Root root, const QString& key, const QString& name);
    // Deletes the key with its values and every key under it.
    bool DeleteKey(Root root, const QString& key);

    // The same operations on a key path that starts with its root
    // ("HKEY_CLASSES_ROOT\.ovd"), as change logs record them.
    static std::optional<std::pair<Root, QString>> SplitKeyPath(const QString& keyPath);

private:
    struct Key
    {
        QString path; // root name and key names, "\" between them
        QList<std::pair<QString, RegistryValue>> values;
    };
    struct Contents
    {
        QList<Key> keys;
    };

    // Adds the key and its missing parents; the paths of those added.
    static QStringList AddKey(Contents& contents, const QString& path);
    std::optional<Contents> Load() const;
    // The key's full path and the store, for reads; nullopt when either fails.
    std::optional<std::pair<QString, Contents>> Read(Root root, const QString& key) const;
    Contents LoadForChange() const;
    void Save(const Contents& contents) const;
    static QByteArray Format(const Contents& contents);
    static std::optional<Contents> Parse(const QByteArray& bytes);

    QString m_path;
};

} // namespace platform::registry
