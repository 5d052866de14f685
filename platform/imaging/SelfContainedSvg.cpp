/*
 * Copies an SVG token by token from an XML reader to an XML writer, letting through only listed
 * elements, their text and references that pass a check. Two counters steer the loop: one for
 * elements written and still open, one for the nesting inside a dropped element. The output is
 * returned only after the reader has reached the end without an error, so a half-copied picture
 * never gets out.
 */
#include "platform/imaging/SelfContainedSvg.h"

#include <QSet>
#include <QString>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace platform::imaging {

namespace {

// What Qt's SVG reader draws or uses to draw; nothing among these reads
// a file except through a reference, which is checked.
const QSet<QString>& DrawingElements()
{
    static const QSet<QString> names = {
        QStringLiteral("svg"),      QStringLiteral("g"),          QStringLiteral("defs"),
        QStringLiteral("path"),     QStringLiteral("rect"),       QStringLiteral("circle"),
        QStringLiteral("ellipse"),  QStringLiteral("line"),       QStringLiteral("polyline"),
        QStringLiteral("polygon"),  QStringLiteral("text"),       QStringLiteral("tspan"),
        QStringLiteral("textArea"), QStringLiteral("tbreak"),     QStringLiteral("image"),
        QStringLiteral("use"),      QStringLiteral("clipPath"),   QStringLiteral("mask"),
        QStringLiteral("pattern"),  QStringLiteral("marker"),     QStringLiteral("symbol"),
        QStringLiteral("linearGradient"), QStringLiteral("radialGradient"), QStringLiteral("stop"),
        QStringLiteral("solidColor"), QStringLiteral("title"),    QStringLiteral("desc"),
    };
    return names;
}

// A picture carried in a data: address that Qt would decode as a raster
// picture: a nested SVG would be read with no one to check it.
bool IsRasterData(QStringView address)
{
    const qsizetype comma = address.indexOf(QLatin1Char(','));
    if (comma < 0)
        return false;
    const QStringView head = address.left(comma);
    // The marker must stand right before the comma, as in "data:image/png;base64,". The media type
    // itself is not consulted; the decoded first bytes decide.
    if (!head.endsWith(QLatin1String(";base64"), Qt::CaseInsensitive))
        return false;
    // 16 base64 characters decode to 12 bytes, enough for the longest signature compared below,
    // the 8 bytes of PNG.
    const QByteArray start = QByteArray::fromBase64(address.mid(comma + 1, 16).toLatin1());
    return start.startsWith("\x89PNG\r\n\x1A\n") || start.startsWith("\xFF\xD8\xFF") || start.startsWith("BM");
}

bool IsSafeReference(const QString& value)
{
    const QString address = value.trimmed();
    if (address.startsWith(QLatin1Char('#')))
        return true;
    return address.startsWith(QLatin1String("data:"), Qt::CaseInsensitive) && IsRasterData(address);
}

} // namespace

QByteArray SelfContainedSvg(const QByteArray& svg)
{
    QXmlStreamReader reader(svg);
    QByteArray out;
    QXmlStreamWriter writer(&out);
    writer.writeStartDocument();
    int depth = 0;        // open elements written
    int skipped = 0;      // open elements dropped with their content
    bool root = false;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement: {
            const QString name = reader.name().toString();
            if (!root && name != QLatin1String("svg"))
                return {};
            root = true;
            // While something is being dropped, listed elements count too, so that each end tag
            // finds its partner: <script><g/></script> takes the counter through 1, 2, 1, 0.
            if (skipped > 0 || !DrawingElements().contains(name)) {
                ++skipped;
                break;
            }
            // True for the root alone. Declarations written before a start element belong to that
            // element, so both namespaces land on <svg>.
            if (depth == 0) {
                writer.writeDefaultNamespace(QStringLiteral("http://www.w3.org/2000/svg"));
                writer.writeNamespace(QStringLiteral("http://www.w3.org/1999/xlink"), QStringLiteral("xlink"));
            }
            writer.writeStartElement(reader.namespaceUri().toString(), name);
            for (const QXmlStreamAttribute& attribute : reader.attributes()) {
                // name() is the part after the prefix, so href and xlink:href are both checked.
                if (attribute.name() == QLatin1String("href") && !IsSafeReference(attribute.value().toString()))
                    continue;
                if (attribute.name() == QLatin1String("base"))
                    continue; // xml:base
                writer.writeAttribute(attribute);
            }
            ++depth;
            break;
        }
        case QXmlStreamReader::EndElement:
            if (skipped > 0) {
                --skipped;
            } else {
                writer.writeEndElement();
                --depth;
            }
            break;
        case QXmlStreamReader::Characters:
            // The depth test keeps out the white space around the root element.
            if (skipped == 0 && depth > 0)
                writer.writeCharacters(reader.text().toString());
            break;
        default:
            // The document type with its entities, processing instructions,
            // comments: nothing a picture needs.
            break;
        }
    }
    // The reader also stops at its first error, so leaving the loop does not yet mean the document
    // was whole.
    if (reader.hasError() || !root)
        return {};
    writer.writeEndDocument();
    return out;
}

} // namespace platform::imaging
