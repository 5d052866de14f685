#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The list of the files an HTML export wrote into its folder ("sito.lst"),
// written with the site: what a later export into the folder removes, and
// nothing else of the folder. Its first line says what it is; then one name
// a line (UTF-8), relative to the folder with "/" between folders; a name
// ending in "/" is the folder of a linked document's site, which has a list
// of its own.
namespace builder::SiteManifest {

inline const QString kName = QStringLiteral("sito.lst");

QByteArray Text(const QStringList& names);

// Whether the folder (a host path) holds a list.
bool Holds(const QString& hostFolder);

// Removes what the folder's list names: its files, the linked documents'
// sites, then the folders the names went through once they are empty, and
// the list. A name that would leave its folder, or what is not a file, is
// left alone; so is a list that is not one. Throws platform::Error naming
// the file that cannot be removed.
void Remove(const QString& hostFolder);

} // namespace builder::SiteManifest
