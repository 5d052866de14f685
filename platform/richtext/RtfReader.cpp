/*
 * Entry points that run an RtfParser over RTF input and let it write at the cursor. A document is
 * checked for its signature first, and afterwards page parts, text width and default tab are
 * carried from the parser to the QTextDocument; a fragment is just parsed.
 */
#include "platform/richtext/RtfReader.h"

#include "platform/core/Error.h"
#include "platform/richtext/RtfParser.h"
#include "platform/richtext/TextAttributes.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>

namespace platform::richtext {

void RtfReader::ReadDocument(const QByteArray& rtf, QTextCursor& cursor, const QString& source)
{
    // White space before the signature is tolerated; anything else throws before the text is
    // touched.
    if (!rtf.trimmed().startsWith("{\\rtf"))
        throw Error(ErrorNumber::BadFileFormat,
                    QStringLiteral("Il file %1 non è in formato RTF.").arg(source), source);
    // Headers and footers come with a whole text, not with one inserted into another.
    const bool whole = cursor.document()->isEmpty() && PagePartsOf(*cursor.document()).isEmpty();
    // Latin-1 turns each byte into the character of the same value, so no code page is applied at
    // this point.
    const QString input = QString::fromLatin1(rtf);
    RtfParser parser(input, true, cursor, false, source);
    // The test for an empty document has to come before this call, which fills the text.
    parser.Run();
    if (whole && !parser.pageParts().isEmpty())
        SetPageParts(*cursor.document(), parser.pageParts());
    if (whole && parser.textWidth() > 0)
        SetTextWidth(*cursor.document(), parser.textWidth());
    if (parser.defaultTab() > 0) {
        // The option is copied, changed and set back so that the document's other text options
        // survive.
        QTextOption option = cursor.document()->defaultTextOption();
        option.setTabStopDistance(TwipsToUnits(parser.defaultTab()));
        cursor.document()->setDefaultTextOption(option);
    }
}

void RtfReader::ReadFragment(const QString& rtf, QTextCursor& cursor)
{
    RtfParser parser(rtf, false, cursor, true, QString());
    parser.Run();
}

} // namespace platform::richtext
