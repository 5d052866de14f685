#include "platform/imaging/PictureFile.h"

#include "platform/core/BuiltInImage.h"
#include "platform/core/HostPaths.h"
#include "platform/core/SaveFile.h"
#include "platform/imaging/EnhancedMetafile.h"
#include "platform/imaging/ForeignPicture.h"
#include "platform/imaging/ImagingError.h"
#include "platform/imaging/SelfContainedSvg.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>

#include <functional>
#include <optional>

namespace platform::imaging {

namespace {

constexpr int kLargestSide = 16384;
constexpr qint64 kLargestForeignFile = 256ll * 1024 * 1024;

QString Extension(const QString& path)
{
    const int slash = std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    return dot > slash ? path.mid(dot + 1).toLower() : QString();
}

std::optional<ForeignFormat> ForeignFormatOf(const QString& extension)
{
    if (extension == QLatin1String("pcx"))
        return ForeignFormat::Pcx;
    if (extension == QLatin1String("dcx"))
        return ForeignFormat::Dcx;
    if (extension == QLatin1String("pcd"))
        return ForeignFormat::Pcd;
    if (extension == QLatin1String("wmf"))
        return ForeignFormat::Wmf;
    if (extension == QLatin1String("tga"))
        return ForeignFormat::Tga;
    return std::nullopt;
}

QImage Normalised(const QImage& image)
{
    return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                         : QImage::Format_RGB32);
}

// Whether a file of the extension is one Qt's readers know: such a file
// that no reader recognises is damaged, not of an unsupported format.
bool IsKnownRasterExtension(const QString& extension)
{
    if (extension == QLatin1String("dib") || extension == QLatin1String("jif"))
        return true;
    return QImageReader::supportedImageFormats().contains(extension.toLatin1());
}

// Qt's readers: the extension first, then the content. Whether an
// unrecognised file is damaged is asked only when no reader took it: the
// question loads every reader there is.
QImage ReadWithQt(const QString& host, const QString& source, const std::function<bool()>& unknownIsDamaged)
{
    // A picture of a format Qt reads itself, as its extension says, is read
    // without asking the plugins; any other (a renamed or damaged one) is
    // recognised by its content below.
    const QImage builtIn = ReadBuiltInImage(host, Extension(host).toLatin1());
    if (!builtIn.isNull())
        return Normalised(builtIn);
    QImageReader reader(host);
    reader.setDecideFormatFromContent(true);
    // An SVG picture would make Qt read the files and addresses it names: it
    // is drawn only from its own bytes, and a compressed one is not read.
    const QByteArray format = reader.format();
    if (format == "svg" || format == "svgz") {
        QFile file(host);
        if (format == "svgz" || !file.open(QIODevice::ReadOnly) || file.size() > kLargestForeignFile)
            throw MakeImagingError(format == "svgz" ? ImagingError::UnsupportedFormat : ImagingError::DamagedPicture,
                                   source);
        QByteArray own = SelfContainedSvg(file.readAll());
        QBuffer buffer(&own);
        buffer.open(QIODevice::ReadOnly);
        QImageReader svg(&buffer, "svg");
        // Drawn within a box of a few screens, whatever size it claims.
        const QSize size = svg.size();
        if (size.isValid() && (size.width() > 4096 || size.height() > 4096))
            svg.setScaledSize(size.scaled(4096, 4096, Qt::KeepAspectRatio));
        const QImage drawn = own.isEmpty() ? QImage() : svg.read();
        if (drawn.isNull())
            throw MakeImagingError(ImagingError::DamagedPicture, source);
        return Normalised(drawn);
    }
    const QImage image = reader.read();
    if (!image.isNull())
        return Normalised(image);
    switch (reader.error()) {
    case QImageReader::FileNotFoundError:
        throw MakeImagingError(ImagingError::FileNotFound, source);
    case QImageReader::DeviceError:
        throw MakeImagingError(ImagingError::FileAccess, source);
    case QImageReader::UnsupportedFormatError:
        throw MakeImagingError(unknownIsDamaged() ? ImagingError::DamagedPicture : ImagingError::UnsupportedFormat,
                               source);
    default:
        throw MakeImagingError(ImagingError::DamagedPicture, source);
    }
}

} // namespace

PictureKind KindOf(const QString& path)
{
    const QString ext = Extension(path);
    if (ForeignFormatOf(ext) || ext == QLatin1String("emf"))
        return PictureKind::Foreign;
    static const QStringList refused = {QStringLiteral("eps"), QStringLiteral("epsf"), QStringLiteral("epsi"),
                                        QStringLiteral("ps")};
    static const QStringList unsupported = {QStringLiteral("img"), QStringLiteral("wpg"), QStringLiteral("dxf"),
                                            QStringLiteral("fmf"), QStringLiteral("pak")};
    if (refused.contains(ext))
        return PictureKind::Refused;
    if (unsupported.contains(ext))
        return PictureKind::Unsupported;
    return PictureKind::Raster;
}

bool IsMetafile(const QString& path)
{
    return Extension(path) == QLatin1String("wmf");
}

QImage ReadPicture(const QString& suitePath)
{
    return ReadPictureAt(HostPath(suitePath), suitePath);
}

QImage ReadPictureAt(const QString& host, const QString& suitePath)
{
    if (host.isEmpty() || !QFileInfo(host).isFile())
        throw MakeImagingError(ImagingError::FileNotFound, suitePath);
    switch (KindOf(suitePath)) {
    case PictureKind::Refused:
        throw MakeImagingError(ImagingError::RefusedFormat, suitePath);
    case PictureKind::Unsupported:
        throw MakeImagingError(ImagingError::UnsupportedFormat, suitePath);
    case PictureKind::Raster:
        return ReadWithQt(host, suitePath, [&suitePath] { return IsKnownRasterExtension(Extension(suitePath)); });
    case PictureKind::Foreign:
        break;
    }
    const std::optional<ForeignFormat> format = ForeignFormatOf(Extension(suitePath));
    QFile file(host);
    if (!file.open(QIODevice::ReadOnly))
        throw MakeImagingError(ImagingError::FileAccess, suitePath);
    if (file.size() > kLargestForeignFile)
        throw MakeImagingError(ImagingError::DamagedPicture, suitePath);
    const QByteArray bytes = file.readAll();
    // A file that does not begin as its extension says is given to Qt's
    // readers, which recognise a renamed bmp or png by its content.
    if (format ? !HasForeignSignature(*format, bytes) : EnhancedMetafileSize(bytes).isEmpty())
        return ReadWithQt(host, suitePath, [] { return true; });
    if (!format)
        return DecodeEnhancedMetafile(bytes, {}, suitePath);
    return DecodeForeignPicture(*format, bytes, suitePath);
}

QImage ResizePicture(const QImage& picture, int width, int height)
{
    if (picture.isNull())
        throw MakeImagingError(ImagingError::NoPicture, QStringLiteral("Resize"));
    if (width < 1 || height < 1 || width > kLargestSide || height > kLargestSide)
        throw MakeImagingError(ImagingError::InvalidValue, QStringLiteral("Resize"));
    return picture.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QByteArray JpegBytes(const QImage& picture, const QString& suitePath, int quality)
{
    if (picture.isNull())
        throw MakeImagingError(ImagingError::NoPicture, suitePath);
    if (quality < 1 || quality > 100)
        throw MakeImagingError(ImagingError::InvalidValue, suitePath);
    // What shows through a picture's transparent parts is white; an opaque
    // picture goes as it is.
    QImage opaque = picture;
    if (picture.hasAlphaChannel()) {
        opaque = QImage(picture.size(), QImage::Format_RGB32);
        opaque.fill(Qt::white);
        QPainter painter(&opaque);
        painter.drawImage(0, 0, picture);
    }
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(quality);
    if (!writer.write(opaque))
        throw MakeImagingError(ImagingError::FileAccess, suitePath);
    return buffer.data();
}

void WriteJpeg(const QImage& picture, const QString& suitePath, int quality)
{
    WriteFileAtomically(suitePath, JpegBytes(picture, suitePath, quality));
}

} // namespace platform::imaging
