#pragma once

#include "platform/registry/RegistryStore.h"

#include <QString>

// File associations of the suite's documents: the file type on the desktop
// (platform/registry) and the keys of the classes root in the suite's
// registry store, as the programs read them back.
namespace installer::Association {

// Associates the extension (".ovd") with the program (a suite path). Nothing
// happens when the program is missing. Errors are collected and reported once
// at the end ("Errore nella creazione delle associazioni ..."); the result is
// false then.
bool CreateAssociation(const QString& extension, const QString& progId, const QString& description,
                       const QString& programPath);

// Creates a key of the root; throws platform::Error on failure.
void CreateKey(platform::registry::Root root, const QString& key);
// Sets one value of a key of the classes root, creating the key.
void SetKeyValue(const QString& key, const QString& valueName, const QString& value, int type);
// Stores a string (type 1) or a 32-bit number (type 4) in a key of the
// classes root.
void WriteRegistryValue(const QString& key, const QString& valueName, int type, const QString& value);

} // namespace installer::Association
