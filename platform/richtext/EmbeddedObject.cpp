/*
 * Turns an embedded file into an RTF object group and reads it back. Writing runs from Rtf through
 * Group, which sets the hex of Package beside a PNG of Face; reading runs from FromRtf through
 * HexAfter into FromPackage and ignores the result picture. The ZIP helpers serve both ends:
 * ZipEntry finds the thumbnail that Face may show, and StoredZip builds the document that
 * NewFormula returns. Nothing is shared between calls, and unreadable input comes back as false or
 * as empty bytes.
 */
#include "platform/richtext/EmbeddedObject.h"

#include <QBuffer>
#include <QFont>
#include <QPainter>
#include <QtEndian>

#include <utility>
#include <zlib.h>
#include <vector>

namespace platform::richtext {

namespace {

constexpr char kMagic[] = "BRVPKG1";
// Leaves out the literal's terminating zero, so that the name's length field follows the last
// character of the magic directly.
constexpr int kMagicSize = 7;
constexpr int kIconWidth = 96;
constexpr int kIconHeight = 64;

// Breaks the hex after every 128 digits, that is 64 bytes, and ends the last line too: 100 bytes
// give lines of 128 and 72 digits. HexAfter skips these line ends when reading.
QByteArray HexLines(const QByteArray& bytes)
{
    const QByteArray hex = bytes.toHex();
    QByteArray out;
    for (qsizetype i = 0; i < hex.size(); i += 128)
        out += hex.mid(i, 128) + '\n';
    return out;
}

// The hex digits of the group that the control word opens, up to its
// closing brace.
QByteArray HexAfter(const QByteArray& rtf, const QByteArray& word)
{
    // Just the first occurrence of the word counts; a later group is not tried when this one turns
    // out unusable.
    const qsizetype at = rtf.indexOf(word);
    if (at < 0)
        return {};
    // Hex digits hold no braces, so the first closing brace ends the group.
    const qsizetype end = rtf.indexOf('}', at);
    if (end < 0)
        return {};
    QByteArray digits;
    // Line ends and blanks may stand between digits. Any other character gives up the whole group,
    // since fromHex would skip it silently and return bytes that look complete.
    for (qsizetype i = at + word.size(); i < end; ++i) {
        const char c = rtf.at(i);
        if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))
            digits += c;
        else if (c != '\r' && c != '\n' && c != ' ')
            return {};
    }
    return QByteArray::fromHex(digits);
}

// The largest picture of its content an OpenDocument file may carry.
constexpr qint64 kMaxThumbnail = 4 << 20;

// A read outside the bytes answers 0 instead of failing, so ZipEntry can follow offsets taken from
// the archive without testing each one: a signature read out of range simply does not match. The
// 64-bit position keeps sums of 32-bit fields from overflowing.
quint16 Get16(const QByteArray& bytes, qint64 at)
{
    return at >= 0 && at + 2 <= bytes.size() ? qFromLittleEndian<quint16>(bytes.constData() + at) : 0;
}

quint32 Get32(const QByteArray& bytes, qint64 at)
{
    return at >= 0 && at + 4 <= bytes.size() ? qFromLittleEndian<quint32>(bytes.constData() + at) : 0;
}

// The bytes of a ZIP archive's entry, stored or deflated, when it is whole
// and at most maxBytes; empty otherwise.
QByteArray ZipEntry(const QByteArray& zip, const QByteArray& wanted, qint64 maxBytes)
{
    // The end record's length without its comment.
    constexpr qint64 kEndSize = 22;
    if (!zip.startsWith(QByteArray("PK\x03\x04", 4)) || zip.size() < kEndSize)
        return {};
    qint64 end = -1;
    // The end record stands last but may be followed by a comment of up to 65535 bytes, so the
    // search goes backward from the last place it fits.
    for (qint64 at = zip.size() - kEndSize; at >= 0 && at >= zip.size() - kEndSize - 0xFFFF; --at) {
        if (Get32(zip, at) == 0x06054b50u) {
            end = at;
            break;
        }
    }
    if (end < 0)
        return {};
    const int entries = Get16(zip, end + 10);
    qint64 at = Get32(zip, end + 16);
    // The fixed 46 bytes of a directory entry must lie before the end record, which also stops a
    // wrong entry count from running on.
    for (int i = 0; i < entries && at + 46 <= end; ++i) {
        if (Get32(zip, at) != 0x02014b50u)
            return {};
        const quint16 method = Get16(zip, at + 10);
        const qint64 packed = Get32(zip, at + 20);
        const qint64 size = Get32(zip, at + 24);
        const qint64 nameSize = Get16(zip, at + 28);
        // Name, extra field and comment follow the fixed part, each with its own length.
        const qint64 next = at + 46 + nameSize + Get16(zip, at + 30) + Get16(zip, at + 32);
        const qint64 local = Get32(zip, at + 42);
        if (zip.mid(at + 46, nameSize) != wanted) {
            at = next;
            continue;
        }
        // The declared size is checked here, before the output buffer of that size is allocated.
        if (size > maxBytes || Get32(zip, local) != 0x04034b50u)
            return {};
        // The local header's own name and extra lengths are used, because its extra field may
        // differ in length from the directory's.
        const qint64 data = local + 30 + Get16(zip, local + 26) + Get16(zip, local + 28);
        // Comparing with what is left also refuses a start beyond the end, where the right side is
        // negative.
        if (data < 0 || packed > zip.size() - data)
            return {};
        if (method == 0)
            return packed == size ? zip.mid(data, packed) : QByteArray();
        if (method != 8)
            return {};
        QByteArray out(size, Qt::Uninitialized);
        z_stream stream{};
        // Negative window bits select raw deflate data, as ZIP entries have no zlib header or
        // checksum around them.
        if (inflateInit2(&stream, -MAX_WBITS) != Z_OK)
            return {};
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zip.constData() + data));
        stream.avail_in = uInt(packed);
        stream.next_out = reinterpret_cast<Bytef*>(out.data());
        stream.avail_out = uInt(size);
        // One call has to finish the stream. Data that inflates to more than the declared size
        // runs out of room and does not reach the stream's end; data that inflates to less fails
        // the total_out test.
        const int result = inflate(&stream, Z_FINISH);
        const bool whole = result == Z_STREAM_END && stream.total_out == uLong(size);
        inflateEnd(&stream);
        return whole ? out : QByteArray();
    }
    return {};
}

quint32 Crc32(const QByteArray& bytes)
{
    return quint32(crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(bytes.constData()), uInt(bytes.size())));
}

void Put16(QByteArray& out, quint16 value)
{
    char bytes[2];
    qToLittleEndian<quint16>(value, bytes);
    out.append(bytes, 2);
}

void Put32(QByteArray& out, quint32 value)
{
    char bytes[4];
    qToLittleEndian<quint32>(value, bytes);
    out.append(bytes, 4);
}

// A ZIP archive of small entries stored as they are, in the order given,
// dated 1 January 1980.
QByteArray StoredZip(const std::vector<std::pair<QByteArray, QByteArray>>& entries)
{
    constexpr quint16 kVersion = 20;
    // Packed date: day in the low five bits, month from bit 5, years since 1980 from bit 9. A
    // plain 0 would mean month 0 and day 0.
    constexpr quint16 kDate = (1 << 5) | 1;
    QByteArray out;
    QByteArray directory;
    for (const auto& [name, data] : entries) {
        // Taken before the local header is written, as the directory must point at that header. In
        // NewFormula the first entry takes 30 + 8 + 42 bytes, so the second one starts at 80.
        const quint32 offset = quint32(out.size());
        const quint32 crc = Crc32(data);
        Put32(out, 0x04034b50u);
        Put16(out, kVersion);
        for (const quint16 value : {quint16(0), quint16(0), quint16(0), kDate})
            Put16(out, value); // flags, stored, time, date
        Put32(out, crc);
        // Packed and unpacked size, equal because the data is stored uncompressed.
        Put32(out, quint32(data.size()));
        Put32(out, quint32(data.size()));
        Put16(out, quint16(name.size()));
        Put16(out, 0);
        out += name + data;

        // The directory repeats each entry's fields and is gathered apart, since it has to follow
        // the data of all entries.
        Put32(directory, 0x02014b50u);
        Put16(directory, kVersion);
        Put16(directory, kVersion);
        for (const quint16 value : {quint16(0), quint16(0), quint16(0), kDate})
            Put16(directory, value);
        Put32(directory, crc);
        Put32(directory, quint32(data.size()));
        Put32(directory, quint32(data.size()));
        Put16(directory, quint16(name.size()));
        for (int field = 0; field < 4; ++field)
            Put16(directory, 0); // extra, comment, disk, internal attributes
        Put32(directory, 0);     // external attributes
        Put32(directory, offset);
        directory += name;
    }
    const quint32 start = quint32(out.size());
    out += directory;
    Put32(out, 0x06054b50u);
    Put16(out, 0);
    Put16(out, 0);
    Put16(out, quint16(entries.size()));
    Put16(out, quint16(entries.size()));
    Put32(out, quint32(directory.size()));
    Put32(out, start);
    Put16(out, 0);
    return out;
}

} // namespace

QByteArray EmbeddedObject::Package() const
{
    // The length field has 16 bits, so the name is cut to 65535 bytes of UTF-8.
    const QByteArray utf8 = name.toUtf8().left(0xFFFF);
    QByteArray out(kMagic, kMagicSize);
    char size16[2];
    qToLittleEndian<quint16>(quint16(utf8.size()), size16);
    out.append(size16, 2).append(utf8);
    char size32[4];
    qToLittleEndian<quint32>(quint32(bytes.size()), size32);
    out.append(size32, 4).append(bytes);
    return out;
}

bool EmbeddedObject::FromPackage(const QByteArray& package, EmbeddedObject& object)
{
    // Six bytes are the two length fields, so 13 bytes is the shortest package, with an empty name
    // and no content.
    if (package.size() < kMagicSize + 6 || !package.startsWith(QByteArray(kMagic, kMagicSize)))
        return false;
    qsizetype at = kMagicSize;
    const quint16 nameSize = qFromLittleEndian<quint16>(package.constData() + at);
    at += 2;
    if (package.size() - at < qsizetype(nameSize) + 4)
        return false;
    const QString name = QString::fromUtf8(package.mid(at, nameSize));
    at += nameSize;
    const quint32 size = qFromLittleEndian<quint32>(package.constData() + at);
    at += 4;
    // The content must fill the rest exactly; surplus bytes are refused just as missing ones are.
    if (package.size() - at != qsizetype(size))
        return false;
    // Set after the last check, so a refused package leaves the caller's object as it was.
    object.name = name;
    object.bytes = package.mid(at);
    return true;
}

QImage EmbeddedObject::Face() const
{
    QImage image;
    if (image.loadFromData(bytes) && !image.isNull())
        return image;
    // An OpenDocument file carries a picture of its first page.
    const QByteArray thumbnail = ZipEntry(bytes, "Thumbnails/thumbnail.png", kMaxThumbnail);
    if (!thumbnail.isEmpty() && image.loadFromData(thumbnail, "PNG") && !image.isNull())
        return image;
    // Neither the file nor a thumbnail gave an image, so the name is drawn on a plain card.
    QImage icon(kIconWidth, kIconHeight, QImage::Format_RGB32);
    icon.fill(Qt::white);
    QPainter painter(&icon);
    painter.setPen(QPen(Qt::darkGray, 2));
    // Inset by one pixel so that the two pixel wide pen stays inside the image.
    painter.drawRect(QRect(1, 1, kIconWidth - 2, kIconHeight - 2));
    painter.setPen(Qt::black);
    QFont font = painter.font();
    font.setPixelSize(11);
    painter.setFont(font);
    // Wraps at any character, as a file name may have no blank to break at.
    painter.drawText(QRect(4, 4, kIconWidth - 8, kIconHeight - 8), Qt::AlignCenter | Qt::TextWrapAnywhere, name);
    return icon;
}

QByteArray EmbeddedObject::Group() const
{
    const QImage face = Face();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    face.save(&buffer, "PNG");
    // At 96 pixels per inch a pixel is 15 twips: the icon of 96 x 64 pixels becomes 1440 x 960
    // twips. The same face gives the object's size and the picture's, so the two agree.
    return "{\\object\\objemb\\objw" + QByteArray::number(face.width() * 15) + "\\objh"
        + QByteArray::number(face.height() * 15) + "{\\*\\objclass Package}{\\*\\objdata\n" + HexLines(Package())
        + "}{\\result{\\pict\\pngblip\\picw" + QByteArray::number(face.width()) + "\\pich"
        + QByteArray::number(face.height()) + "\\picwgoal" + QByteArray::number(face.width() * 15) + "\\pichgoal"
        + QByteArray::number(face.height() * 15) + "\n" + HexLines(png) + "}}}";
}

QByteArray EmbeddedObject::Rtf() const
{
    return "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\n" + Group() + "\n\\par}\n";
}

// Without a usable group HexAfter returns no bytes, which FromPackage refuses as too short.
bool EmbeddedObject::FromRtf(const QByteArray& rtf, EmbeddedObject& object)
{
    return FromPackage(HexAfter(rtf, "\\*\\objdata"), object);
}

const char* const EmbeddedObject::kFormulaType = "application/vnd.oasis.opendocument.formula";

EmbeddedObject EmbeddedObject::NewFormula()
{
    // The media type of the root entry is the same constant that the mimetype entry holds, so the
    // two cannot differ.
    const QByteArray manifest =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<manifest:manifest xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\" "
        "manifest:version=\"1.2\">\n"
        " <manifest:file-entry manifest:full-path=\"/\" manifest:version=\"1.2\" manifest:media-type=\""
        + QByteArray(kFormulaType)
        + "\"/>\n"
          " <manifest:file-entry manifest:full-path=\"content.xml\" manifest:media-type=\"text/xml\"/>\n"
          "</manifest:manifest>\n";
    const QByteArray content = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                               "<math xmlns=\"http://www.w3.org/1998/Math/MathML\" display=\"block\">"
                               "<semantics><mrow/></semantics></math>\n";
    // The type comes first and uncompressed, so that it can be told from
    // the first bytes of the file.
    return {QStringLiteral("Formula.odf"), StoredZip({{"mimetype", kFormulaType},
                                                      {"content.xml", content},
                                                      {"META-INF/manifest.xml", manifest}})};
}

} // namespace platform::richtext
