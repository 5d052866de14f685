#include "common/FileKinds.h"

#include <QStringList>

namespace common {

bool IsPictureExtension(const QString& extension)
{
    static const QStringList pictures{
        QStringLiteral("bmp"), QStringLiteral("dib"), QStringLiteral("img"), QStringLiteral("jif"),
        QStringLiteral("jpg"), QStringLiteral("pcx"), QStringLiteral("tga"), QStringLiteral("tif"),
        QStringLiteral("wmf"), QStringLiteral("wpg"), QStringLiteral("dcx"), QStringLiteral("dxf"),
        QStringLiteral("eps"), QStringLiteral("fmf"), QStringLiteral("pak"), QStringLiteral("pcd"),
        QStringLiteral("png")};
    return pictures.contains(extension);
}

int RichTextFileType(const QString& extension)
{
    if (extension == QLatin1String("atx") || extension == QLatin1String("ole"))
        return 2;
    if (extension == QLatin1String("rtf"))
        return 3;
    return 0;
}

} // namespace common
