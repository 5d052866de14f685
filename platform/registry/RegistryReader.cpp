/*
 * Puts the store first and the installed fonts second, so that a font registered in the store
 * hides the system's own answer for the same value name.
 */
#include "platform/registry/RegistryReader.h"

#include "platform/registry/FontFiles.h"

#include <QStringList>

namespace platform::registry {

namespace {

// Splitting and joining drops doubled and outer backslashes, so "\A\\B\" and "a\b" are the same
// key.
bool SameKey(const QString& a, const QString& b)
{
    const QStringList left = a.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    const QStringList right = b.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    return left.join(QLatin1Char('\\')).compare(right.join(QLatin1Char('\\')), Qt::CaseInsensitive) == 0;
}

} // namespace

QString ReadRegistryValue(Root root, const QString& key, const QString& valueName, const RegistryStore& store)
{
    // A stored number ends the search with "": the fonts are asked only when the store has no such
    // value at all.
    if (const auto value = store.Value(root, key, valueName))
        return value->type == ValueType::String ? value->text : QString();
    if (root == Root::LocalMachine && SameKey(key, FontsKey()))
        return FindFontFile(valueName);
    return QString();
}

QString RegisteredFontValueName(const QString& valueName, const RegistryStore& store)
{
    const QStringList stored = store.ValueNames(Root::LocalMachine, FontsKey());
    for (const QString& name : stored) {
        if (name.compare(valueName, Qt::CaseInsensitive) == 0)
            return name;
    }
    return RegisteredFontName(valueName);
}

} // namespace platform::registry
