#include "platform/imaging/EnhancedMetafile.h"

#include "platform/core/SystemLibrary.h"
#include "platform/imaging/ImagingError.h"
#include "platform/imaging/SelfContainedSvg.h"

#include <QBuffer>
#include <QImageReader>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <mutex>

#include <emf2svg.h>

namespace platform::imaging {

namespace {

constexpr qsizetype kLargestMetafile = 32 * 1024 * 1024;
constexpr size_t kLargestSvg = 128 * 1024 * 1024;
constexpr int kLargestSide = 16384;
// The drawn picture: at most this many pixels (64 MB) and this long a side.
constexpr qint64 kPixelBudget = 16ll * 1024 * 1024;
constexpr int kLargestDrawnSide = 8192;

constexpr quint32 kHeaderRecord = 1;
constexpr quint32 kEndOfFileRecord = 14;
constexpr quint32 kSignature = 0x464D4520; // " EMF"
constexpr int kSmallestHeader = 88;
// Parts of the header its fields place: the description (UTF-16 characters)
// and, in a header with its first extension, the pixel format.
constexpr qsizetype kDescriptionCount = 60;
constexpr qsizetype kDescriptionOffset = 64;
constexpr quint32 kHeaderWithPixelFormat = 100;
constexpr qsizetype kPixelFormatSize = 88;
constexpr qsizetype kPixelFormatOffset = 92;

quint32 Le32(const QByteArray& bytes, qsizetype at)
{
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

qint32 Signed32(const QByteArray& bytes, qsizetype at)
{
    return qFromLittleEndian<qint32>(bytes.constData() + at);
}

// Whether each part of the header that its fields place lies inside the
// header record, after its fixed fields. The description's count does not
// bound what the decoder reads: it reads the description up to its zeros,
// so one placed past the records is refused even when it counts nothing.
bool HeaderPartsInside(const QByteArray& bytes)
{
    const quint64 size = Le32(bytes, 4);
    const quint64 characters = Le32(bytes, kDescriptionCount);
    const quint64 description = Le32(bytes, kDescriptionOffset);
    if ((description != 0 || characters != 0)
        && (description < quint64(kSmallestHeader) || description + 2 * characters > size))
        return false;
    // The fields after the fixed ones reach as far as the header does before
    // its description.
    const quint64 fields = description != 0 ? std::min(size, description) : size;
    if (fields >= kHeaderWithPixelFormat) {
        const quint64 length = Le32(bytes, kPixelFormatSize);
        const quint64 pixelFormat = Le32(bytes, kPixelFormatOffset);
        if ((pixelFormat != 0 || length != 0) && (pixelFormat < kHeaderWithPixelFormat || pixelFormat + length > size))
            return false;
    }
    return true;
}

// The length of the metafile up to and with its end-of-file record; 0
// when a record is cut, overlaps the end or is missing, or the header
// places a part of itself outside itself.
qsizetype WholeLength(const QByteArray& bytes)
{
    const qsizetype n = bytes.size();
    if (n < kSmallestHeader || n > kLargestMetafile || Le32(bytes, 0) != kHeaderRecord
        || Le32(bytes, 40) != kSignature)
        return 0;
    qsizetype at = 0;
    while (at + 8 <= n) {
        const quint32 type = Le32(bytes, at);
        const quint32 size = Le32(bytes, at + 4);
        if (size < 8 || size % 4 != 0 || size > quint64(n - at))
            return 0;
        if (at == 0 && (size < quint32(kSmallestHeader) || !HeaderPartsInside(bytes)))
            return 0;
        at += size;
        if (type == kEndOfFileRecord)
            return at;
    }
    return 0;
}

// A rectangle of the header (left, top, right, bottom, both edges inside)
// as a size, scaled; empty when it is empty or reversed.
QSize RectangleSize(const QByteArray& bytes, qsizetype at, double scale)
{
    const qint64 width = qint64(Signed32(bytes, at + 8)) - Signed32(bytes, at) + 1;
    const qint64 height = qint64(Signed32(bytes, at + 12)) - Signed32(bytes, at + 4) + 1;
    if (width <= 1 || height <= 1)
        return {};
    const double w = std::round(double(width) * scale);
    const double h = std::round(double(height) * scale);
    if (w < 1 || h < 1 || w > kLargestSide || h > kLargestSide)
        return {};
    return QSize(int(w), int(h));
}

constexpr quint32 kExtTextOutA = 83;
constexpr quint32 kExtTextOutW = 84;
// The fixed fields of those records, up to the text's own.
constexpr quint32 kTextRecordFields = 76;
constexpr qsizetype kTextCharacters = 0x2C; // in the record
constexpr qsizetype kTextOptions = 0x34;
constexpr quint32 kGlyphNumbers = 0x10; // the text is glyph numbers of its font

// The whole metafile as the decoder may take it: without the header's
// description and pixel format, which draw nothing and which the decoder
// reads up to zeros it may not find; and each text stored as glyph numbers
// emptied, as the decoder would look their font up through fontconfig and
// then shut fontconfig down under the program's own fonts, which can end the
// program. Empty when a text record is shorter than its fields, whose
// options the decoder would read in the next record.
QByteArray ForDecoder(const QByteArray& bytes)
{
    QByteArray metafile = bytes.left(WholeLength(bytes));
    if (metafile.isEmpty())
        return metafile;
    qToLittleEndian<quint32>(0, metafile.data() + kDescriptionCount);
    qToLittleEndian<quint32>(0, metafile.data() + kDescriptionOffset);
    if (Le32(metafile, 4) >= kHeaderWithPixelFormat) {
        qToLittleEndian<quint32>(0, metafile.data() + kPixelFormatSize);
        qToLittleEndian<quint32>(0, metafile.data() + kPixelFormatOffset);
    }
    for (qsizetype at = 0; at + 8 <= metafile.size();) {
        const quint32 type = Le32(metafile, at);
        const quint32 size = Le32(metafile, at + 4);
        if (type == kExtTextOutA || type == kExtTextOutW) {
            if (size < kTextRecordFields)
                return QByteArray();
            const quint32 options = Le32(metafile, at + kTextOptions);
            if (options & kGlyphNumbers) {
                qToLittleEndian<quint32>(options & ~kGlyphNumbers, metafile.data() + at + kTextOptions);
                qToLittleEndian<quint32>(0, metafile.data() + at + kTextCharacters);
            }
        }
        at += size; // whole records of 8 bytes or more (WholeLength)
    }
    return metafile;
}

// The decoder's function, bound with the first metafile.
decltype(&::emf2svg) g_emf2svg = nullptr;

void StartLibrary(const QString& source)
{
    static const bool loaded = [] {
        static platform::SystemLibrary library(BREVANO_EMF2SVG);
        return library.Load() && library.Bind(g_emf2svg, "emf2svg");
    }();
    if (!loaded)
        throw MakeImagingError(ImagingError::UnsupportedFormat, source);
}

// The SVG text of the metafile; empty when the decoder refuses it.
QByteArray ToSvg(QByteArray metafile)
{
    generatorOptions options{};
    char noPrefix[] = "";
    options.nameSpace = noPrefix;
    options.verbose = false;
    // Files with both kinds of records carry the whole picture in the
    // older ones, which the decoder draws completely.
    options.emfplus = false;
    options.svgDelimiter = true;
    char* svg = nullptr;
    size_t length = 0;
    // One metafile at a time: the decoder makes no promise about threads.
    static std::mutex running;
    std::lock_guard lock(running);
    const int ok = g_emf2svg(metafile.data(), size_t(metafile.size()), &svg, &length, &options);
    QByteArray text;
    if (ok && svg && length > 0 && length <= kLargestSvg)
        text = QByteArray(svg, qsizetype(length));
    std::free(svg);
    return text;
}

} // namespace

QSize WithinPixelBudget(QSize size)
{
    if (size.isEmpty())
        return size;
    double factor = 1.0;
    factor = std::min(factor, double(kLargestDrawnSide) / size.width());
    factor = std::min(factor, double(kLargestDrawnSide) / size.height());
    factor = std::min(factor, std::sqrt(double(kPixelBudget) / (double(size.width()) * size.height())));
    if (factor >= 1.0)
        return size;
    return QSize(std::max(1, int(size.width() * factor)), std::max(1, int(size.height() * factor)));
}

QSize EnhancedMetafileSize(const QByteArray& bytes)
{
    if (WholeLength(bytes) == 0)
        return {};
    // The frame is in hundredths of a millimetre, the bounds in pixels of
    // the device the metafile was made on.
    const QSize frame = RectangleSize(bytes, 24, 96.0 / 2540.0);
    return frame.isEmpty() ? RectangleSize(bytes, 8, 1.0) : frame;
}

QImage DecodeEnhancedMetafile(const QByteArray& bytes, QSize size, const QString& source)
{
    const QSize own = EnhancedMetafileSize(bytes);
    if (own.isEmpty())
        throw MakeImagingError(ImagingError::DamagedPicture, source);
    if (size.isEmpty())
        size = own;
    size = WithinPixelBudget(size);
    StartLibrary(source);
    const QByteArray metafile = ForDecoder(bytes);
    if (metafile.isEmpty())
        throw MakeImagingError(ImagingError::DamagedPicture, source);
    const QByteArray svg = SelfContainedSvg(ToSvg(metafile));
    if (svg.isEmpty())
        throw MakeImagingError(ImagingError::DamagedPicture, source);
    QBuffer buffer;
    buffer.setData(svg);
    QImageReader reader(&buffer, "svg");
    reader.setScaledSize(size);
    const QImage image = reader.read();
    if (image.isNull())
        throw MakeImagingError(reader.error() == QImageReader::UnsupportedFormatError ? ImagingError::UnsupportedFormat
                                                                                      : ImagingError::DamagedPicture,
                               source);
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace platform::imaging
