/*
 * Reads picture files, decodes pictures to images and keeps them in a text document together with
 * their source bytes. LoadPictureFile picks the kind mostly by the leading bytes and stores
 * bitmaps and placeable metafiles without their file headers; DecodePicture rebuilds the bitmap
 * header when it needs an image. InsertPicture registers the decoded image as a document resource
 * and writes the Picture into the properties of the image format, from which PictureOf reads it
 * back. The property names and the order of the bitmap list must therefore stay the same in both.
 */
#include "platform/richtext/Pictures.h"

#include "platform/core/Error.h"
#include "platform/core/FileRead.h"
#include "platform/core/HostPaths.h"
#include "platform/imaging/EnhancedMetafile.h"
#include "platform/imaging/ForeignPicture.h"
#include "platform/richtext/TextAttributes.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QUrl>
#include <QtEndian>
#include <algorithm>
#include <array>

namespace platform::richtext {

namespace {

// 126720 twips, or 88 inches, for each side of an inserted picture.
constexpr int kMaxPictureTwips = 31680 * 4;

QByteArray BmpFromDib(const QByteArray& dib)
{
    // A file header in front of the DIB; the pixels follow the header and
    // the colour table.
    if (dib.size() < 40)
        return {};
    const quint32 headerSize = qFromLittleEndian<quint32>(dib.constData());
    const quint16 bits = qFromLittleEndian<quint16>(dib.constData() + 14);
    // The colour count is a field of the 40-byte header and its successors; shorter headers do not
    // have it.
    quint32 colours = headerSize >= 40 ? qFromLittleEndian<quint32>(dib.constData() + 32) : 0;
    // A count of 0 stands for the full table: 256 colours at 8 bits.
    if (colours == 0 && bits <= 8)
        colours = 1u << bits;
    const quint32 compression = qFromLittleEndian<quint32>(dib.constData() + 16);
    // With compression 3 the three colour masks of 4 bytes follow a 40-byte header; longer headers
    // hold them inside.
    const quint32 masks = (compression == 3 && headerSize == 40) ? 12 : 0;
    // For an 8-bit picture with a 40-byte header and a full table this is 14 + 40 + 0 + 1024 =
    // 1078. The sum is made in 64 bits so that absurd header fields do not wrap round, and is
    // capped when written.
    const quint64 offset = 14 + quint64(headerSize) + masks + quint64(colours) * 4;
    QByteArray file(14, '\0');
    file[0] = 'B';
    file[1] = 'M';
    qToLittleEndian<quint32>(quint32(14 + dib.size()), file.data() + 2);
    qToLittleEndian<quint32>(quint32(std::min<quint64>(offset, 0xFFFFFFFFu)), file.data() + 10);
    return file + dib;
}

// A grey box with a cross in the picture's place. Each side is held between 8 and 2000, so a tiny
// goal still shows and a huge one does not claim a huge image; without a usable goal it is 96 x
// 96.
QImage Placeholder(QSize twips)
{
    QSize size = twips.isEmpty() ? QSize(96, 96)
                                 : QSize(std::clamp(qRound(TwipsToUnits(twips.width())), 8, 2000),
                                         std::clamp(qRound(TwipsToUnits(twips.height())), 8, 2000));
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(0xE0, 0xE0, 0xE0));
    QPainter painter(&image);
    painter.setPen(QColor(0x80, 0x80, 0x80));
    painter.drawRect(0, 0, size.width() - 1, size.height() - 1);
    painter.drawLine(0, 0, size.width() - 1, size.height() - 1);
    painter.drawLine(0, size.height() - 1, size.width() - 1, 0);
    return image;
}

// The colours of a device bitmap of 4 or 8 bits per pixel, which carries no
// palette of its own: the 16 VGA colours in the order Windows gives them, then
// for 8 bits the 6x6x6 colour cube and 24 greys.
const std::array<QRgb, 256>& DefaultPalette()
{
    static const std::array<QRgb, 256> palette = [] {
        std::array<QRgb, 256> p{};
        const QRgb vga[16] = {
            qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
            qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
            qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
            qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255),
        };
        std::copy(std::begin(vga), std::end(vga), p.begin());
        // Red changes slowest and blue fastest, in steps of 51: i = 37 gives (51, 0, 51) at entry
        // 53.
        for (int i = 0; i < 216; ++i)
            p[16 + i] = qRgb(i / 36 * 51, i / 6 % 6 * 51, i % 6 * 51);
        // Greys from 8 to 238 fill the last entries, 232 to 255.
        for (int i = 0; i < 24; ++i)
            p[232 + i] = qRgb(8 + 10 * i, 8 + 10 * i, 8 + 10 * i);
        return p;
    }();
    return palette;
}

// A device bitmap: rows of bits from the top, each widthBytes long. One bit
// per pixel is black (0) and white (1); 4 and 8 bits index the default
// palette, the leftmost pixel in the high bits; 24 and 32 bits are blue,
// green, red.
QImage DecodeBitmap(const Picture& picture)
{
    const int w = picture.pixels.width(), h = picture.pixels.height();
    const int bpp = picture.bitsPerPixel;
    if (w <= 0 || h <= 0 || w > 16384 || h > 16384
        || (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32))
        return {};
    const qint64 rowBytes = (qint64(w) * bpp + 7) / 8;
    // Without a given row length, rows are padded to an even number of bytes: 17 pixels of 1 bit
    // need 3 bytes and take 4.
    const qint64 stride = picture.widthBytes > 0 ? picture.widthBytes : (rowBytes + 1) / 2 * 2;
    // Checked once for all rows, so the loops below can read without further tests. A row length
    // too short for the width is refused too.
    if (stride < rowBytes || stride * h > picture.bytes.size())
        return {};
    const auto& palette = DefaultPalette();
    QImage image(w, h, QImage::Format_RGB32);
    const uchar* bits = reinterpret_cast<const uchar*>(picture.bytes.constData());
    for (int y = 0; y < h; ++y) {
        const uchar* row = bits + stride * y;
        QRgb* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < w; ++x) {
            switch (bpp) {
            case 1: out[x] = (row[x / 8] & (0x80 >> (x % 8))) ? qRgb(255, 255, 255) : qRgb(0, 0, 0); break;
            // Pixel 0 takes the high four bits of byte 0, pixel 1 the low four.
            case 4: out[x] = palette[(row[x / 2] >> (x % 2 ? 0 : 4)) & 0x0F]; break;
            case 8: out[x] = palette[row[x]]; break;
            // A pixel takes 3 or 4 bytes; the fourth byte of 32-bit pixels is ignored.
            default: {
                const uchar* p = row + qint64(x) * (bpp / 8);
                out[x] = qRgb(p[2], p[1], p[0]);
            }
            }
        }
    }
    return image;
}

// The size in pixels the picture is shown at; empty for its own size.
QSize ShownPixels(const Picture& picture)
{
    // A goal with just one usable side counts as none.
    if (picture.goalTwips.width() <= 0 || picture.goalTwips.height() <= 0)
        return {};
    // At least one pixel each way, because a side rounded to 0 would make the size empty and so
    // read as the picture's own size.
    return QSize(std::max(1, qRound(TwipsToUnits(picture.goalTwips.width()))),
                 std::max(1, qRound(TwipsToUnits(picture.goalTwips.height()))));
}

// A metafile drawn at the size it is shown at; null when it cannot be
// drawn. An enhanced metafile is drawn at that size, a Windows metafile at
// its own and then scaled.
QImage DecodeMetafile(const Picture& picture)
{
    const QString source = QStringLiteral("ATX32");
    try {
        if (picture.kind == PictureKind::Emf)
            return imaging::DecodeEnhancedMetafile(picture.bytes, ShownPixels(picture), source);
        // Bytes without the metafile's signature give a null image, which DecodePicture turns into
        // the placeholder.
        if (!imaging::HasForeignSignature(imaging::ForeignFormat::Wmf, picture.bytes))
            return {};
        const QImage image = imaging::DecodeForeignPicture(imaging::ForeignFormat::Wmf, picture.bytes, source);
        // The size goes through WithinPixelBudget before scaling, so the image may come out at
        // another size than the goal asks for.
        const QSize size = imaging::WithinPixelBudget(ShownPixels(picture).isEmpty() ? image.size() : ShownPixels(picture));
        return image.size() == size ? image : image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    } catch (const Error&) {
        // A metafile the decoder rejects does not stop the caller; it ends up as the placeholder.
        return {};
    }
}

// A null format lets Qt work out the format from the content. Unreadable bytes give a null image,
// not an exception.
QImage ReadImage(const QByteArray& bytes, const char* format)
{
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer, format);
    return reader.read();
}

} // namespace

// The tests run in order and the first match decides, so a file starting with BM is a bitmap
// whatever its extension. The extension counts for DIB files, which have no signature, and for
// Windows metafiles without a placeable header.
Picture LoadPictureFile(const QString& hostPath)
{
    const QByteArray data = ReadWholeHostFile(hostPath, SuitePath(hostPath), FileLimit::Picture);
    const QString ext = QFileInfo(hostPath).suffix().toLower();
    Picture picture;
    picture.objectCode = QStringLiteral("ATXPIC:") + hostPath;
    if (data.startsWith("BM") && data.size() > 14) {
        picture.kind = PictureKind::Dib;
        // Drops the 14-byte file header, leaving the bare DIB that BmpFromDib expects.
        picture.bytes = data.mid(14);
    } else if (ext == QLatin1String("dib") && data.size() >= 40) {
        picture.kind = PictureKind::Dib;
        picture.bytes = data;
    } else if (ext == QLatin1String("wmf") || data.startsWith("\xD7\xCD\xC6\x9A")) {
        picture.kind = PictureKind::Wmf;
        picture.bytes = data;
        if (data.startsWith("\xD7\xCD\xC6\x9A") && data.size() >= 22) {
            // The placeable header gives the size in units per inch.
            const qint16 left = qFromLittleEndian<qint16>(data.constData() + 6);
            const qint16 top = qFromLittleEndian<qint16>(data.constData() + 8);
            const qint16 right = qFromLittleEndian<qint16>(data.constData() + 10);
            const qint16 bottom = qFromLittleEndian<qint16>(data.constData() + 12);
            const quint16 inch = qFromLittleEndian<quint16>(data.constData() + 14);
            // A width of 2000 units at 1000 per inch gives 2000 * 1440 / 1000 = 2880 twips. The
            // sides are made positive because the rectangle may be given mirrored. With 0 units
            // per inch no goal is set.
            if (inch > 0)
                picture.goalTwips = QSize(std::abs(right - left) * 1440 / inch,
                                          std::abs(bottom - top) * 1440 / inch);
            // The 22-byte placeable header is dropped once its size has been read, so the goal is
            // the one place that keeps it.
            picture.bytes = data.mid(22);
        }
    } else if (const QSize size = imaging::EnhancedMetafileSize(data); !size.isEmpty()) {
        picture.kind = PictureKind::Emf;
        picture.bytes = data;
        // The size is kept in twips as the goal, which DecodeMetafile turns back into the pixels
        // to draw at.
        picture.goalTwips = QSize(UnitsToTwips(size.width()), UnitsToTwips(size.height()));
    } else if (data.startsWith("\x89PNG")) {
        picture.kind = PictureKind::Png;
        picture.bytes = data;
    } else if (data.startsWith("\xFF\xD8")) {
        picture.kind = PictureKind::Jpeg;
        picture.bytes = data;
    } else {
        // Icons and the other formats Qt reads are kept as PNG.
        const QImage image = ReadImage(data, nullptr);
        if (image.isNull())
            throw Error(ErrorNumber::BadFileFormat,
                        QStringLiteral("Il file %1 non contiene un'immagine leggibile.").arg(hostPath),
                        QStringLiteral("ATX32"));
        // Writes straight into the picture's bytes, replacing the source format; the original
        // file's bytes are not kept in this case.
        QBuffer buffer(&picture.bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        picture.kind = PictureKind::Png;
    }
    if (picture.kind != PictureKind::Wmf && DecodePicture(picture).isNull())
        throw Error(ErrorNumber::BadFileFormat,
                    QStringLiteral("Il file %1 non contiene un'immagine leggibile.").arg(hostPath),
                    QStringLiteral("ATX32"));
    return picture;
}

// What cannot be decoded comes back as a placeholder of the goal size, so the text keeps the room
// for it. Macintosh pictures and OS metafiles are not decoded and get it in each case.
QImage DecodePicture(const Picture& picture)
{
    QImage image;
    switch (picture.kind) {
    case PictureKind::Png: image = ReadImage(picture.bytes, "PNG"); break;
    case PictureKind::Jpeg: image = ReadImage(picture.bytes, "JPEG"); break;
    case PictureKind::Dib: image = ReadImage(BmpFromDib(picture.bytes), "BMP"); break;
    case PictureKind::Bitmap: image = DecodeBitmap(picture); break;
    case PictureKind::Emf:
    case PictureKind::Wmf: image = DecodeMetafile(picture); break;
    case PictureKind::MacPict:
    case PictureKind::OsMetafile: break;
    }
    return image.isNull() ? Placeholder(picture.goalTwips) : image;
}

void InsertPicture(QTextCursor& cursor, const Picture& picture)
{
    // Shared by all documents, so that each insertion gets a resource name of its own, even for
    // the same picture twice.
    static int counter = 0;
    QTextDocument* document = cursor.document();
    const QImage image = DecodePicture(picture);
    const QString name = QStringLiteral("atxpic:%1").arg(++counter);
    // Registered before the image is inserted, so that the layout finds it under the name as soon
    // as it asks.
    document->addResource(QTextDocument::ImageResource, QUrl(name), image);

    QTextImageFormat format;
    format.setName(name);
    QSize goal = picture.goalTwips;
    if (goal.width() > 0 && goal.height() > 0) {
        // Each side is capped by itself, so an extreme shape loses its proportions: 200000 x 1000
        // twips becomes 126720 x 1000.
        goal = goal.boundedTo(QSize(kMaxPictureTwips, kMaxPictureTwips));
        format.setWidth(TwipsToUnits(goal.width()));
        format.setHeight(TwipsToUnits(goal.height()));
        // The twips are kept beside the converted width and height, so PictureOf returns them
        // without converting back.
        format.setProperty(PictureSize, goal);
    }
    // The mark by which PictureOf knows a picture inserted here, so it is set for every kind.
    format.setProperty(PictureType, int(picture.kind));
    if (picture.metafileType != 0)
        format.setProperty(PictureMetafileType, picture.metafileType);
    // The source bytes stay with the text, so the picture can be taken out again in its own format
    // and not as the decoded image.
    format.setProperty(PictureData, picture.bytes);
    if (!picture.objectCode.isEmpty())
        format.setProperty(ObjectCode, picture.objectCode);
    if (!picture.objectGroup.isEmpty())
        format.setProperty(ObjectGroup, picture.objectGroup);
    // Raw bitmap bytes carry no header, so their layout has to travel with them. PictureOf reads
    // the four values by position.
    if (picture.kind == PictureKind::Bitmap)
        format.setProperty(PictureBitmap, QVariantList{picture.pixels.width(), picture.pixels.height(),
                                                       picture.bitsPerPixel, picture.widthBytes});
    cursor.insertImage(format);
}

bool PictureOf(const QTextImageFormat& format, Picture& picture)
{
    // An image without the mark is refused and leaves the caller's picture untouched.
    if (!format.isValid() || !format.hasProperty(PictureType))
        return false;
    picture.kind = static_cast<richtext::PictureKind>(format.intProperty(PictureType));
    picture.metafileType = format.intProperty(PictureMetafileType);
    picture.bytes = format.property(PictureData).toByteArray();
    // Without a stored size this gives an invalid QSize, which InsertPicture and the decoding
    // treat as no goal. Properties that were left out likewise read as 0 or empty.
    picture.goalTwips = format.property(PictureSize).toSize();
    picture.objectCode = format.stringProperty(ObjectCode);
    picture.objectGroup = format.property(ObjectGroup).toByteArray();
    const QVariantList layout = format.property(PictureBitmap).toList();
    // For other kinds the list is empty, and the pixel size, bit depth and row length keep what
    // the caller's picture held before.
    if (layout.size() == 4) {
        picture.pixels = QSize(layout[0].toInt(), layout[1].toInt());
        picture.bitsPerPixel = layout[2].toInt();
        picture.widthBytes = layout[3].toInt();
    }
    return true;
}

} // namespace platform::richtext
