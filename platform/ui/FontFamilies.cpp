/*
 * Lists Qt's font families under their bare names, merging those that differ only in foundry or
 * case.
 */
#include "platform/ui/FontFamilies.h"

#include <QFontDatabase>
#include <QRegularExpression>

namespace platform {

QString FamilyName(const QString& family)
{
    static const QRegularExpression foundry(QStringLiteral("\\s*\\[[^\\[\\]]*\\]$"));
    QString name = family;
    name.remove(foundry);
    // A name that is nothing but a bracket stays whole rather than becoming empty.
    return name.isEmpty() ? family : name;
}

QStringList FontFamilies(const std::function<bool(const QString&)>& keep)
{
    QStringList names;
    for (const QString& family : QFontDatabase::families()) {
        if (keep && !keep(family))
            continue;
        const QString name = FamilyName(family);
        // The first spelling met is the one kept.
        if (!names.contains(name, Qt::CaseInsensitive))
            names << name;
    }
    return names;
}

} // namespace platform
