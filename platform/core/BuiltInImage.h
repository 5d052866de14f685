#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// Qt's image reader, given a picture without being told its format, first
// asks every image-format plugin installed whether it reads the file: it
// loads them all (some twenty libraries) even for a PNG that Qt reads
// itself. The formats Qt reads itself are read here by name, loading no
// plugin, so that a program shows its first pictures and icons without them.
namespace platform {

// Whether Qt reads pictures of the format (a lower-case extension: "png",
// "bmp" ...) without a plugin.
bool IsBuiltInImageFormat(const QByteArray& format);

// The picture of the file (a host path or a resource) read as the format,
// which is one Qt reads itself; a null image when the file is missing or is
// not a picture of that format (a picture of another format given that
// extension, a damaged one).
QImage ReadBuiltInImage(const QString& path, const QByteArray& format);

} // namespace platform
