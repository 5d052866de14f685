#pragma once

#include <QString>

// Installed fonts as the suite sees them: the old platform kept one registry
// value per font file ("Arial Grassetto (TrueType)" -> its file); here the
// system's font configuration answers for the faces it knows, and the
// installer puts a package's fonts where the user's font configuration reads
// them.
namespace platform::registry {

class ChangeLog;
class RegistryStore;

// The fonts key of the local machine root:
// "SOFTWARE\Microsoft\Windows\CurrentVersion\Fonts".
QString FontsKey();

struct FontFace
{
    QString family;
    bool bold = false;
    bool italic = false;
    bool operator==(const FontFace&) const = default;
};

// The face a value name of the fonts key names: " (TrueType)" or
// " (OpenType)" dropped; then, from the end, the style words Grassetto or
// Bold (bold), Corsivo or Italic (italic), Normale or Normal (neither), in any
// case; the rest is the family. A name of style words alone names no family.
FontFace ParseFontValueName(const QString& valueName);

// The file (a suite path) of the TrueType or OpenType face that a value name
// names, as the system draws it (fontconfig's match for the family, weight
// and slant): the family's own face (without regard to case), or the face of
// a family the font configuration puts in its place with the same standing
// (the metric-compatible Liberation faces for "Arial", "Times New Roman" and
// "Courier New"); never a default face the system falls back on for any
// family. "" when there is none.
QString FindFontFile(const QString& valueName);

// The value name under which the font configuration registers the face a
// value name names: the family as the font spells it, then " Bold",
// " Italic" or both for those styles, then " (TrueType)"
// ("dejavu sans grassetto (TrueType)" -> "DejaVu Sans Bold (TrueType)"). ""
// when FindFontFile finds no file.
QString RegisteredFontName(const QString& valueName);

// True when the font configuration reads the file (a host path) as a
// TrueType or OpenType font.
bool IsFontFile(const QString& hostPath);

// Installs one font file (a suite path) for the user: its name must be one
// file name ending in ".ttf", ".otf" or ".ttc", and the font configuration
// must read it. It is copied into the suite's fonts folder, the value name is
// set to the copy's full path in the fonts key of the store, and this process
// knows the face at once; other programs do once the log's caches are
// refreshed. Returns the copy's suite path. Throws platform::Error when the
// file is refused (nothing is written then), or cannot be copied or
// registered (what was written is in the log).
QString InstallFont(const QString& sourceSuitePath, const QString& valueName, RegistryStore& store, ChangeLog& log);

} // namespace platform::registry
