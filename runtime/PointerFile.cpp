#include "runtime/PointerFile.h"

#include "platform/core/BinaryRecord.h"
#include "platform/core/Error.h"
#include "platform/core/FileRead.h"
#include "platform/core/HostPaths.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QPixmap>

namespace runtime::PointerFile {

namespace {

const QString kSource = QStringLiteral("PointerFile");
constexpr quint16 kIconType = 1;
constexpr quint16 kCursorType = 2;

[[noreturn]] void NotAPointer()
{
    throw platform::Error(platform::ErrorNumber::BadFileFormat, QStringLiteral("Immagine non valida"), kSource);
}

} // namespace

QPoint HotSpot(const QByteArray& bytes)
{
    // The directory: reserved 0, the type (1 icon, 2 cursor), the count of
    // images; then per image its width, height, colours, a reserved byte,
    // the hot spot's x and y (planes and bit count for an icon), the
    // image's size and offset.
    platform::BinaryReader reader(bytes, kSource);
    const quint16 reserved = reader.ReadUInt16();
    const quint16 type = reader.ReadUInt16();
    const quint16 count = reader.ReadUInt16();
    if (reserved != 0 || (type != kIconType && type != kCursorType) || count == 0)
        NotAPointer();
    const int width = reader.ReadUInt8();
    const int height = reader.ReadUInt8();
    reader.ReadUInt8();
    reader.ReadUInt8();
    const quint16 x = reader.ReadUInt16();
    const quint16 y = reader.ReadUInt16();
    if (type == kIconType)
        return QPoint((width ? width : 256) / 2, (height ? height : 256) / 2);
    return QPoint(x, y);
}

QCursor Load(const QString& suitePath)
{
    const QByteArray bytes = platform::ReadWholeFile(suitePath, platform::FileLimit::Pointer);
    const QPoint hotSpot = HotSpot(bytes);
    // The icon reader reads a pointer's images when its type says icon.
    QByteArray asIcon = bytes;
    asIcon[2] = char(kIconType);
    QBuffer iconBuffer(&asIcon);
    iconBuffer.open(QIODevice::ReadOnly);
    QImageReader reader(&iconBuffer, "ico");
    const QImage picture = reader.read();
    if (picture.isNull())
        NotAPointer();
    QPoint spot = hotSpot;
    if (!picture.rect().contains(spot))
        spot = QPoint(picture.width() / 2, picture.height() / 2);
    return QCursor(QPixmap::fromImage(picture), spot.x(), spot.y());
}

} // namespace runtime::PointerFile
