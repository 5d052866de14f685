#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

// Reading, resizing and writing pictures for the image windows, printing and
// the HTML export. Paths are suite paths (C:\...).
//
// Read: bmp, dib, jpg, jif, png, tif, ico and whatever else Qt's image
// plug-ins recognise; pcx, dcx, pcd, wmf and tga through ForeignPicture, emf
// through EnhancedMetafile (at its own size). eps and
// PostScript are refused (reading them would run an interpreter); img, wpg,
// dxf, fmf and pak have no decoder and fail as unsupported.
namespace platform::imaging {

enum class PictureKind {
    Raster,      // read by Qt's image readers
    Foreign,     // pcx, dcx, pcd, wmf, tga, emf: decoded by a library of the system
    Refused,     // eps and PostScript
    Unsupported, // known picture formats without a decoder here
};

// The kind of a picture file by its extension (without regard to case).
PictureKind KindOf(const QString& path);
// Whether the extension is that of a vector metafile (wmf).
bool IsMetafile(const QString& path);

// The whole picture of a file, RGB32 or premultiplied ARGB32. Throws
// platform::Error with an ImagingError number; nothing else changes.
QImage ReadPicture(const QString& suitePath);
// The same for a file whose host path is known; suitePath names it in
// errors. Pictures that Qt's readers decode may be read on any thread.
QImage ReadPictureAt(const QString& host, const QString& suitePath);

// The picture resized to width x height pixels (smooth resampling). A size
// below 1 or above 16384 pixels a side raises InvalidValue, an empty
// picture NoPicture.
QImage ResizePicture(const QImage& picture, int width, int height);

// Writes the picture as a JPEG file of quality 1 to 100, atomically: a
// failed write keeps any old file. Transparent parts become white.
void WriteJpeg(const QImage& picture, const QString& suitePath, int quality);
// The bytes of that JPEG file; suitePath names the file in errors.
QByteArray JpegBytes(const QImage& picture, const QString& suitePath, int quality);

} // namespace platform::imaging
