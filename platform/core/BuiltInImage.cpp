#include "platform/core/BuiltInImage.h"

#include <QFile>
#include <QImageReader>

namespace platform {

bool IsBuiltInImageFormat(const QByteArray& format)
{
    static const QByteArrayList builtIn = {"png", "bmp", "ppm", "pgm", "pbm", "xbm", "xpm"};
    return builtIn.contains(format);
}

QImage ReadBuiltInImage(const QString& path, const QByteArray& format)
{
    if (!IsBuiltInImageFormat(format))
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QImageReader reader(&file, format);
    // Not guessing, the reader takes the format's own reader at once.
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

} // namespace platform
