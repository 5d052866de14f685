#pragma once

#include <QString>
#include <QStringList>

// Texts of the compression control: the blank-separated lists of its members
// (file list, specification, exclusion list) and the rules that entry names
// of an archive must keep.
namespace platform::archive {

// Splits a list into its entries: entries are separated by blanks, and an
// entry between double quotes keeps its blanks and commas.
QStringList SplitList(const QString& list);
// An entry as it stands in a list: between double quotes when it holds a
// blank or a comma.
QString QuoteListEntry(const QString& entry);
// The list item that names exactly the entry of that name (see MatchesItem).
QString ExactListEntry(const QString& entryName);

// Whether an entry name matches one item of a specification or exclusion
// list. Backslashes and slashes are the same separator and case does not
// count; "*" matches any run of characters and "?" one, and "*.*" matches
// every name. An item with a folder part is matched against the whole name,
// one without against the name's last part, so "*.dll" or "a.dll" finds the
// file in any folder.
//
// An item that begins with a separator names one entry exactly, by its
// whole name from the archive's top ("/a.dll" is the top folder's "a.dll"
// only), taken literally: case counts and "*" and "?" stand for themselves.
bool MatchesItem(const QString& entryName, const QString& item);
bool MatchesAnyItem(const QString& entryName, const QStringList& items);

// Whether an entry name may be written below a target folder: relative,
// without a drive ("C:\x"), without ".." or "." parts, empty parts or
// control characters. A folder's name may end with one separator.
bool IsSafeEntryName(const QString& entryName);

// The parts of a safe entry name, in order.
QStringList EntryNameParts(const QString& entryName);

} // namespace platform::archive
