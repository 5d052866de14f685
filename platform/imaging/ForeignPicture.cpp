#include "platform/imaging/ForeignPicture.h"

#include "platform/core/SystemLibrary.h"
#include "platform/imaging/ImagingError.h"

#include <QtEndian>

#include <memory>
#include <mutex>

#include <wand/MagickWand.h>

namespace platform::imaging {

namespace {

quint32 Le32(const QByteArray& bytes, int at)
{
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

quint16 Le16(const QByteArray& bytes, int at)
{
    return qFromLittleEndian<quint16>(bytes.constData() + at);
}

const char* CoderName(ForeignFormat format)
{
    switch (format) {
    case ForeignFormat::Pcx:
        return "PCX";
    case ForeignFormat::Dcx:
        return "DCX";
    case ForeignFormat::Pcd:
        return "PCD";
    case ForeignFormat::Wmf:
        return "WMF";
    case ForeignFormat::Tga:
        return "TGA";
    }
    return "";
}

// The decoder's functions, bound with the first picture it decodes.
struct MagickApi
{
    decltype(&::MagickWandGenesis) MagickWandGenesis = nullptr;
    decltype(&::MagickSetResourceLimit) MagickSetResourceLimit = nullptr;
    decltype(&::NewMagickWand) NewMagickWand = nullptr;
    decltype(&::DestroyMagickWand) DestroyMagickWand = nullptr;
    decltype(&::MagickSetResolution) MagickSetResolution = nullptr;
    decltype(&::MagickSetFormat) MagickSetFormat = nullptr;
    decltype(&::MagickReadImageBlob) MagickReadImageBlob = nullptr;
    decltype(&::MagickSetFirstIterator) MagickSetFirstIterator = nullptr;
    decltype(&::MagickTransformImageColorspace) MagickTransformImageColorspace = nullptr;
    decltype(&::MagickGetImageWidth) MagickGetImageWidth = nullptr;
    decltype(&::MagickGetImageHeight) MagickGetImageHeight = nullptr;
    decltype(&::MagickExportImagePixels) MagickExportImagePixels = nullptr;
    decltype(&::MagickGetImageAlphaChannel) MagickGetImageAlphaChannel = nullptr;
};

MagickApi g_magick;

const MagickApi& Magick()
{
    return g_magick;
}

// Loads and starts the decoder once; throws when it cannot be loaded.
void StartLibrary(const QString& source)
{
    static const bool loaded = [] {
        static platform::SystemLibrary library(BREVANO_MAGICKWAND);
        MagickApi api;
        const bool ok = library.Load()
               && library.Bind(api.MagickWandGenesis, "MagickWandGenesis")
               && library.Bind(api.MagickSetResourceLimit, "MagickSetResourceLimit")
               && library.Bind(api.NewMagickWand, "NewMagickWand")
               && library.Bind(api.DestroyMagickWand, "DestroyMagickWand")
               && library.Bind(api.MagickSetResolution, "MagickSetResolution")
               && library.Bind(api.MagickSetFormat, "MagickSetFormat")
               && library.Bind(api.MagickReadImageBlob, "MagickReadImageBlob")
               && library.Bind(api.MagickSetFirstIterator, "MagickSetFirstIterator")
               && library.Bind(api.MagickTransformImageColorspace, "MagickTransformImageColorspace")
               && library.Bind(api.MagickGetImageWidth, "MagickGetImageWidth")
               && library.Bind(api.MagickGetImageHeight, "MagickGetImageHeight")
               && library.Bind(api.MagickExportImagePixels, "MagickExportImagePixels")
               && library.Bind(api.MagickGetImageAlphaChannel, "MagickGetImageAlphaChannel");
        if (!ok)
            return false;
        g_magick = api;
        Magick().MagickWandGenesis();
        // Bounds for damaged headers that claim huge pictures; the system's
        // own policy may only lower them.
        Magick().MagickSetResourceLimit(WidthResource, 16384);
        Magick().MagickSetResourceLimit(HeightResource, 16384);
        Magick().MagickSetResourceLimit(AreaResource, 128ull * 1024 * 1024);
        Magick().MagickSetResourceLimit(MemoryResource, 512ull * 1024 * 1024);
        Magick().MagickSetResourceLimit(MapResource, 512ull * 1024 * 1024);
        Magick().MagickSetResourceLimit(DiskResource, 0);
        return true;
    }();
    if (!loaded)
        throw MakeImagingError(ImagingError::UnsupportedFormat, source); // no decoder here
}

struct WandDeleter
{
    void operator()(MagickWand* wand) const { Magick().DestroyMagickWand(wand); }
};

} // namespace

bool HasForeignSignature(ForeignFormat format, const QByteArray& bytes)
{
    const int n = bytes.size();
    switch (format) {
    case ForeignFormat::Pcx: {
        if (n < 128)
            return false;
        const auto b = reinterpret_cast<const uchar*>(bytes.constData());
        const bool version = b[1] == 0 || (b[1] >= 2 && b[1] <= 5);
        const bool bits = b[3] == 1 || b[3] == 2 || b[3] == 4 || b[3] == 8;
        return b[0] == 0x0A && version && b[2] <= 1 && bits;
    }
    case ForeignFormat::Dcx:
        return n >= 8 && Le32(bytes, 0) == 0x3ADE68B1u;
    case ForeignFormat::Pcd:
        return (n >= 2048 + 7 && bytes.mid(2048, 7) == "PCD_IPI") || bytes.startsWith("PCD_OPA");
    case ForeignFormat::Wmf:
        if (n >= 22 && Le32(bytes, 0) == 0x9AC6CDD7u)
            return true; // placeable header
        return n >= 18 && (Le16(bytes, 0) == 1 || Le16(bytes, 0) == 2) && Le16(bytes, 2) == 9
               && (Le16(bytes, 4) == 0x0100 || Le16(bytes, 4) == 0x0300);
    case ForeignFormat::Tga: {
        if (n < 18)
            return false;
        const auto b = reinterpret_cast<const uchar*>(bytes.constData());
        const int mapType = b[1];
        const int imageType = b[2];
        const int mapEntryBits = b[7];
        const int pixelBits = b[16];
        const bool typeOk = imageType == 1 || imageType == 2 || imageType == 3 || imageType == 9
                            || imageType == 10 || imageType == 11;
        const bool mapOk = mapType == 0
                           || (mapType == 1
                               && (mapEntryBits == 15 || mapEntryBits == 16 || mapEntryBits == 24
                                   || mapEntryBits == 32));
        const bool bitsOk = pixelBits == 8 || pixelBits == 15 || pixelBits == 16 || pixelBits == 24
                            || pixelBits == 32;
        return typeOk && mapOk && bitsOk && Le16(bytes, 12) > 0 && Le16(bytes, 14) > 0;
    }
    }
    return false;
}

QImage DecodeForeignPicture(ForeignFormat format, const QByteArray& bytes, const QString& source)
{
    StartLibrary(source);
    std::unique_ptr<MagickWand, WandDeleter> wand(Magick().NewMagickWand());
    if (format == ForeignFormat::Wmf)
        Magick().MagickSetResolution(wand.get(), 96, 96);
    // The coder is named, so the bytes cannot send the library to another one.
    Magick().MagickSetFormat(wand.get(), CoderName(format));
    if (Magick().MagickReadImageBlob(wand.get(), bytes.constData(), size_t(bytes.size())) == MagickFalse)
        throw MakeImagingError(ImagingError::DamagedPicture, source);
    Magick().MagickSetFirstIterator(wand.get());
    Magick().MagickTransformImageColorspace(wand.get(), sRGBColorspace);
    const size_t width = Magick().MagickGetImageWidth(wand.get());
    const size_t height = Magick().MagickGetImageHeight(wand.get());
    if (width == 0 || height == 0 || width > 16384 || height > 16384)
        throw MakeImagingError(ImagingError::DamagedPicture, source);
    QImage image(int(width), int(height), QImage::Format_ARGB32);
    if (image.isNull())
        throw MakeImagingError(ImagingError::DamagedPicture, source);
    // ARGB32 lies in memory as B, G, R, A on little-endian machines; its
    // lines have no padding at four bytes a pixel.
    const char* order = QSysInfo::ByteOrder == QSysInfo::LittleEndian ? "BGRA" : "ARGB";
    if (Magick().MagickExportImagePixels(wand.get(), 0, 0, width, height, order, CharPixel, image.bits()) == MagickFalse)
        throw MakeImagingError(ImagingError::DamagedPicture, source);
    const bool alpha = Magick().MagickGetImageAlphaChannel(wand.get()) != MagickFalse;
    return image.convertToFormat(alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
}

} // namespace platform::imaging
