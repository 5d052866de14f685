#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// Pictures of the older formats that Qt has no reader for: PC Paintbrush
// (pcx), its multi-page form (dcx), Photo CD (pcd), Windows metafiles (wmf)
// and Targa (tga; Qt reads only uncompressed files with the version-2
// footer, not the older or run-length coded ones). They are decoded in this process by the MagickWand library, with
// the coder fixed by the format (never guessed from the bytes), so no
// outside program ever runs.
namespace platform::imaging {

enum class ForeignFormat { Pcx, Dcx, Pcd, Wmf, Tga };

// Whether the bytes begin as a file of the format must begin (for Targa,
// which has no magic number, a header whose fields make sense).
bool HasForeignSignature(ForeignFormat format, const QByteArray& bytes);

// The first page of the picture, ARGB32. Metafiles are drawn at 96 dots per
// inch. Throws the damaged-picture error (source: the given name) when the
// bytes cannot be decoded.
QImage DecodeForeignPicture(ForeignFormat format, const QByteArray& bytes, const QString& source);

} // namespace platform::imaging
