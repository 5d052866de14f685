#pragma once

#include "platform/registry/RegistryStore.h"

#include <QString>

// Reading a string value of the registry as the suite's programs do: what the
// store holds, and for the fonts key of the local machine the fonts the system
// has besides.
namespace platform::registry {

// The text of a string value, every character kept; "" when the key or the
// value is missing or the value is not a string. A value name of the fonts key
// that the store does not hold is answered from the installed fonts
// (FindFontFile), with the font file's full path.
QString ReadRegistryValue(Root root, const QString& key, const QString& valueName,
                          const RegistryStore& store = RegistryStore());

// The spelling under which the fonts key of the local machine holds the
// font a value name names: the store's own value name when it holds one
// (found without regard to case), else the name the installed fonts register
// (RegisteredFontName); "" when neither knows it.
QString RegisteredFontValueName(const QString& valueName, const RegistryStore& store = RegistryStore());

} // namespace platform::registry
