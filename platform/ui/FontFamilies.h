#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace platform {

// The font families the system offers, each named once, in the system's
// order. Where two foundries give a family of the same name (the same faces
// as Type 1 and as OpenType files), Qt lists it once for each, as
// "C059 [urw]" and "C059 [UKWN]"; the user picks a family, and its name
// alone finds it. keep, when given, is asked of each family as Qt names it,
// and a family stays when one of its foundries is kept.
QStringList FontFamilies(const std::function<bool(const QString&)>& keep = {});

// A family's name without the foundry Qt adds to tell two families of one
// name apart: "C059 [urw]" is "C059".
QString FamilyName(const QString& family);

} // namespace platform
