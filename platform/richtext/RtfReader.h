#pragma once

#include <QByteArray>
#include <QString>

class QTextCursor;

// Reads Rich Text Format into a text at a cursor: code pages and \'hh, \uN
// with \ucN, font and colour tables, character and paragraph formats, tabs,
// borders, lists (QTextList), tables (QTextTable), pictures (device bitmaps
// decoded), page breaks, and the tags of
// our own ignorable destinations. Unknown control words and ignorable
// destinations are skipped without losing the text around them. Damaged input
// either opens as far as it can be read or fails with platform::Error; it
// never allocates more than its own size in memory.
namespace platform::richtext {

class RtfReader
{
public:
    // Inserts a whole RTF file (it must start with "{\rtf") at the cursor,
    // which ends behind it. The final paragraph mark of the file makes no
    // empty paragraph of its own.
    static void ReadDocument(const QByteArray& rtf, QTextCursor& cursor,
                             const QString& source = QString());

    // Inserts a piece of RTF without header ("\b1 bold\b0 \par") at the
    // cursor, starting from the cursor's current formats, with the 16 base
    // colours as colour table. The text is Unicode already.
    static void ReadFragment(const QString& rtf, QTextCursor& cursor);
};

} // namespace platform::richtext
