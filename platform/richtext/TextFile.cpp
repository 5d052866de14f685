/*
 * Moves text between files or byte arrays and a QTextDocument, as plain text or RTF. Loading reads
 * the whole file and hands the bytes to InsertText, which has plain text decoded and passes
 * content with an RTF signature to RtfReader. Saving runs the other way: EncodeText builds the
 * bytes from a character range and SaveTextFile writes them. The two directions share a property
 * on the document, set when plain text enters an empty document and read back when plain text is
 * encoded.
 */
#include "platform/richtext/TextFile.h"

#include "platform/core/Ansi.h"
#include "platform/core/Error.h"
#include "platform/core/FileRead.h"
#include "platform/core/HostPaths.h"
#include "platform/core/SaveFile.h"
#include "platform/richtext/RtfReader.h"
#include "platform/richtext/RtfWriter.h"

#include <QFile>
#include <QTextCursor>
#include <QTextDocument>

namespace platform::richtext {

namespace {

const QString kSource = QStringLiteral("ATX32");
// The property of a text that keeps the form of the plain text file it was
// read from (platform::TextBytesForm).
const char* const kBytesForm = "brevanoTextBytesForm";

bool LooksLikeRtf(const QByteArray& content)
{
    qsizetype i = 0;
    if (content.startsWith("\xEF\xBB\xBF"))
        i = 3;
    while (i < content.size() && (content[i] == ' ' || content[i] == '\r' || content[i] == '\n'
                                  || content[i] == '\t'))
        ++i;
    // Content shorter than five bytes from here gives a shorter slice, which compares unequal.
    return content.mid(i, 5) == "{\\rtf";
}

} // namespace

int TypeOfExtension(const QString& fileName, int fallback)
{
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    const qsizetype slash = std::max(fileName.lastIndexOf(QLatin1Char('\\')),
                                     fileName.lastIndexOf(QLatin1Char('/')));
    // A dot before the last separator belongs to a folder: in "C:\data.v2\readme" the dot is at 7
    // and the slash at 10, so the fallback applies.
    if (dot < 0 || dot < slash)
        return fallback;
    const QString ext = fileName.mid(dot + 1).toLower();
    if (ext == QLatin1String("atx")) return TypeAtx;
    if (ext == QLatin1String("rtf")) return TypeRtf;
    if (ext == QLatin1String("txt")) return TypeTxt;
    return fallback;
}

void LoadTextFile(QTextCursor& cursor, const QString& suitePath, int type)
{
    InsertText(cursor, ReadWholeFile(suitePath, FileLimit::Text), type, suitePath);
}

void InsertText(QTextCursor& cursor, const QByteArray& content, int type, const QString& source)
{
    if (type == TypeTxt) {
        // The suite writes plain texts in the code page, a desktop's text
        // editor in UTF-8, the older system's notepad in UTF-16. A text
        // read whole is saved again in the form it came in.
        platform::TextBytesForm form = platform::TextBytesForm::Suite;
        const QString text = platform::FromTextBytes(content, &form);
        QTextDocument* document = cursor.document();
        // Tested before the insertion fills the document. Text added to existing content leaves
        // the recorded form alone.
        if (document && document->isEmpty())
            document->setProperty(kBytesForm, int(form));
        cursor.insertText(FromProgramText(text));
        return;
    }
    if (!LooksLikeRtf(content)) {
        if (content.trimmed().isEmpty())
            throw Error(ErrorNumber::BadFileFormat, QStringLiteral("Il file %1 è vuoto: non contiene alcun testo.")
                                                        .arg(source),
                        kSource);
        // Nothing in the older control's own format tells it from other
        // binary files: the message names both.
        if (type == TypeAtx)
            throw Error(ErrorNumber::BadFileFormat,
                        QStringLiteral("Il file %1 non contiene un testo RTF: è un file danneggiato o di altro tipo, "
                                       "oppure un testo ATX del vecchio formato, che non può essere letto.")
                            .arg(source),
                        kSource);
        throw Error(ErrorNumber::BadFileFormat,
                    QStringLiteral("Il file %1 non è in formato RTF.").arg(source), kSource);
    }
    // A failed read leaves the text as it was.
    const int start = cursor.position();
    try {
        RtfReader::ReadDocument(content, cursor, source);
    } catch (...) {
        // Selects from the old position to wherever the reader left the cursor, so this relies on
        // the reader advancing that same cursor as it inserts.
        QTextCursor undo(cursor);
        undo.setPosition(start);
        undo.setPosition(cursor.position(), QTextCursor::KeepAnchor);
        undo.removeSelectedText();
        throw;
    }
}

QByteArray EncodeText(const QTextDocument& document, int type, int from, int to)
{
    // Without the property toInt() gives 0, so the form with value 0 is used.
    if (type == TypeTxt)
        return platform::ToTextBytes(PlainText(document, from, to),
                                     platform::TextBytesForm(document.property(kBytesForm).toInt()));
    return RtfWriter::Write(document, type == TypeAtx ? RtfWriter::Flavour::Atx : RtfWriter::Flavour::Rtf,
                            from, to);
}

void SaveTextFile(const QTextDocument& document, const QString& suitePath, int type, int from, int to)
{
    // The bytes are complete before writing starts, so a failure in encoding never touches the
    // file.
    platform::WriteFileAtomically(suitePath, EncodeText(document, type, from, to));
}

QString PlainText(const QTextDocument& document, int from, int to)
{
    // The count includes the final paragraph separator: "abc" counts 4, so end is 3, and an empty
    // document gives 0.
    const int end = document.characterCount() - 1;
    if (to < 0 || to > end)
        to = end;
    // Clamped after `to` is settled, since the upper bound must not be below 0. A start beyond
    // `to` yields an empty string.
    from = std::clamp(from, 0, to);
    QTextCursor cursor(const_cast<QTextDocument*>(&document));
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    QString text = cursor.selectedText();
    text.remove(QChar::ObjectReplacementCharacter);
    text.replace(QChar::ParagraphSeparator, QLatin1String("\r\n"));
    // Line breaks inside a paragraph come out like paragraph ends, so reading the text back turns
    // them into paragraphs.
    text.replace(QChar::LineSeparator, QLatin1String("\r\n"));
    return text;
}

QString FromProgramText(const QString& text)
{
    QString out = text;
    // The pair goes first: otherwise "a\r\nb" would become two breaks, with an empty paragraph
    // between.
    out.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    out.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    out.replace(QLatin1Char('\n'), QChar::ParagraphSeparator);
    return out;
}

} // namespace platform::richtext
