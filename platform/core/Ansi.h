#pragma once

#include <QByteArray>
#include <QString>

// The ANSI code page of the suite's files (Windows-1252). Binary records,
// INI files, side files and logs hold these bytes; memory holds QString.
namespace platform {

// Bytes to text. Every byte maps to one character; the five bytes the code
// page leaves undefined (81, 8D, 8F, 90, 9D) map to the control characters
// of the same value so that they survive a round trip.
QString FromAnsi(const QByteArray& bytes);
QString FromAnsi(const char* bytes, qsizetype length);

// How a plain text file's bytes stand for its characters, as far as a save
// keeps it: the suite's own way (the code page, or UTF-8 after its mark), or
// UTF-16 after its mark, little- or big-endian, as the older system's
// notepad writes a "Unicode" text.
enum class TextBytesForm { Suite, Utf16LE, Utf16BE };

// Bytes of a plain text file, which the suite writes in the code page, or
// in UTF-8 after a byte-order mark, and a desktop's text editor in UTF-8:
// marked bytes are read as UTF-8 (without the mark), or as UTF-16 after
// its mark (FF FE little-endian, FE FF big-endian); unmarked ones that are
// whole UTF-8 with a character beyond ASCII as UTF-8 too, unless each such
// character is outside the code page and its bytes are, in the code page,
// an accented vowel followed by punctuation that ends a word ("PERCHÉ…");
// any others in the code page. The form read goes into `form` when given.
QString FromTextBytes(const QByteArray& bytes, TextBytesForm* form = nullptr);

// Text to bytes, one byte per character; characters outside the code page
// become "?".
QByteArray ToAnsi(const QString& text);
// The same into out, which has room for text.size() bytes; gives the number
// of bytes written (AnsiLength).
qsizetype ToAnsi(const QString& text, char* out);

// The byte of one character, '?' when the code page has none.
char AnsiByte(QChar c);

// True when every character of the text has its byte in the code page.
bool FitsAnsi(const QString& text);

// Bytes of a plain text file that FromTextBytes reads back as the same
// text. In the suite's form: the code page where every character has its
// byte there and those bytes read back so, UTF-8 after a byte-order mark
// otherwise, so that nothing becomes "?" and nothing changes; in a UTF-16
// form: its mark and the characters in that form.
QByteArray ToTextBytes(const QString& text, TextBytesForm form = TextBytesForm::Suite);

// Number of bytes the text takes in the code page (surrogate pairs count as
// one character, written as one "?").
qsizetype AnsiLength(const QString& text);

} // namespace platform
