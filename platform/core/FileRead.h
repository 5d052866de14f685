#pragma once

#include <QByteArray>
#include <QString>

class QFile;

// Reading files that come from anyone: every reader of the suite asks here
// before it reads, so that a file that is missing, unreadable, not a plain
// file or larger than its format can hold is refused with the reason in
// words, before a byte of it is read; and a file is read in bounded pieces,
// never past what its format can hold, even when it grows meanwhile.
namespace platform {

// The largest size of each kind of file the suite reads whole. Each is far
// above what the programs write (the reasons stand beside each) and far
// below what would exhaust the memory of a small machine.
namespace FileLimit {
// A document: at most 32,767 nodes; the largest built hold a few megabytes.
constexpr qint64 Document = 128ll << 20;
// A name list: at most 32,767 slots of a count and a path each.
constexpr qint64 NameList = 16ll << 20;
// A slide: a background and its objects, with texts of at most 32,767 bytes.
constexpr qint64 Slide = 64ll << 20;
// A presentation: one line per slide.
constexpr qint64 Presentation = 16ll << 20;
// A rich or plain text, pictures included.
constexpr qint64 Text = 64ll << 20;
// A form document: the form's objects and their settings.
constexpr qint64 Form = 64ll << 20;
// A settings file (INI): Windows kept these under 64 kB.
constexpr qint64 Settings = 4ll << 20;
// A button library or the favourites: buttons and their links.
constexpr qint64 Buttons = 64ll << 20;
// A navigation path: one line per step.
constexpr qint64 Path = 16ll << 20;
// The catalogue, product lists and orders: a line per product.
constexpr qint64 OrderText = 16ll << 20;
// A mouse pointer: a few small pictures.
constexpr qint64 Pointer = 4ll << 20;
// A picture, decoded whole into memory.
constexpr qint64 Picture = 256ll << 20;
// Small texts of the system (lists of applications, menus, logs).
constexpr qint64 SystemText = 16ll << 20;
} // namespace FileLimit

// Opens a host file for reading once it is known to be a plain file of at
// most maxBytes that can be read; throws platform::Error otherwise, naming
// source (a suite path) and saying why in Italian: not found, a folder, not
// a plain file, no permission to read it or to reach its folder, too large.
void OpenToRead(QFile& file, const QString& hostPath, const QString& source, qint64 maxBytes);

// The whole content of a file of at most maxBytes (suite path), read in
// pieces after the checks of OpenToRead; throws platform::Error.
QByteArray ReadWholeFile(const QString& suitePath, qint64 maxBytes);
// The same for a host path, errors naming source.
QByteArray ReadWholeHostFile(const QString& hostPath, const QString& source, qint64 maxBytes);
// The rest of an open file, at most maxBytes more, read in pieces; throws
// platform::Error (too large, or a read error) naming source.
QByteArray ReadRest(QFile& file, const QString& source, qint64 maxBytes);

// Why a file that is there cannot be read ("Il file non può essere letto: è
// una cartella" ...), for the messages that would otherwise call it missing;
// "" when it can be read, or when there is no such file at all.
QString WhyUnreadable(const QString& suitePath);

// The Italian words for a file that is larger than its kind may be.
QString TooLargeText(qint64 size, qint64 maxBytes);

} // namespace platform
