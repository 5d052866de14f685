#pragma once

#include <QByteArray>
#include <QString>

class QTextCursor;
class QTextDocument;

// The three kinds of text file of the rich-text control, by their type codes:
// 0 plain text (".txt": Windows-1252, or UTF-8 when written so by a desktop's
// editor, or after a byte-order mark when it holds characters beyond the code
// page, or UTF-16 after its mark: platform::FromTextBytes; a text read whole
// from a UTF-16 file is written back so), 2 our own ".atx" (RTF carrying the tags
// in ignorable destinations), 3 Rich Text Format (".rtf"). Texts of the older
// control's binary ".atx" format cannot be read and are refused.
namespace platform::richtext {

enum TextFileType { TypeTxt = 0, TypeAtx = 2, TypeRtf = 3 };

// The type of a file name by its extension ("atx" 2, "rtf" 3, "txt" 0), or
// the fallback for another extension.
int TypeOfExtension(const QString& fileName, int fallback);

// Inserts the file's content at the cursor. The path is a suite path.
// Throws platform::Error (nothing inserted) when the file is missing or
// cannot be read as that type.
void LoadTextFile(QTextCursor& cursor, const QString& suitePath, int type);

// Inserts content already read (the bytes of a file of that type).
void InsertText(QTextCursor& cursor, const QByteArray& content, int type,
                const QString& source = QString());

// The bytes of characters from..to of the text as a file of that type.
QByteArray EncodeText(const QTextDocument& document, int type, int from = 0, int to = -1);

// Writes characters from..to into the file through a temporary file renamed
// over it; throws platform::Error and leaves the old file when it fails.
void SaveTextFile(const QTextDocument& document, const QString& suitePath, int type,
                  int from = 0, int to = -1);

// Text of the document in the program's form: paragraph breaks as CR LF.
QString PlainText(const QTextDocument& document, int from, int to);
// Text from the program's form: CR LF, CR or LF make paragraphs.
QString FromProgramText(const QString& text);

} // namespace platform::richtext
