#include "platform/richtext/EmbeddedObject.h"

#include <QBuffer>
#include <QFont>
#include <QPainter>
#include <QtEndian>

namespace platform::richtext {

namespace {

constexpr char kMagic[] = "BRVPKG1";
constexpr int kMagicSize = 7;
constexpr int kIconWidth = 96;
constexpr int kIconHeight = 64;

QByteArray HexLines(const QByteArray& bytes)
{
    const QByteArray hex = bytes.toHex();
    QByteArray out;
    for (qsizetype i = 0; i < hex.size(); i += 128)
        out += hex.mid(i, 128) + '\n';
    return out;
}

// The hex digits of the group that the control word opens, up to its
// closing brace.
QByteArray HexAfter(const QByteArray& rtf, const QByteArray& word)
{
    const qsizetype at = rtf.indexOf(word);
    if (at < 0)
        return {};
    const qsizetype end = rtf.indexOf('}', at);
    if (end < 0)
        return {};
    QByteArray digits;
    for (qsizetype i = at + word.size(); i < end; ++i) {
        const char c = rtf.at(i);
        if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))
            digits += c;
        else if (c != '\r' && c != '\n' && c != ' ')
            return {};
    }
    return QByteArray::fromHex(digits);
}

} // namespace

QByteArray EmbeddedObject::Package() const
{
    const QByteArray utf8 = name.toUtf8().left(0xFFFF);
    QByteArray out(kMagic, kMagicSize);
    char size16[2];
    qToLittleEndian<quint16>(quint16(utf8.size()), size16);
    out.append(size16, 2).append(utf8);
    char size32[4];
    qToLittleEndian<quint32>(quint32(bytes.size()), size32);
    out.append(size32, 4).append(bytes);
    return out;
}

bool EmbeddedObject::FromPackage(const QByteArray& package, EmbeddedObject& object)
{
    if (package.size() < kMagicSize + 6 || !package.startsWith(QByteArray(kMagic, kMagicSize)))
        return false;
    qsizetype at = kMagicSize;
    const quint16 nameSize = qFromLittleEndian<quint16>(package.constData() + at);
    at += 2;
    if (package.size() - at < qsizetype(nameSize) + 4)
        return false;
    const QString name = QString::fromUtf8(package.mid(at, nameSize));
    at += nameSize;
    const quint32 size = qFromLittleEndian<quint32>(package.constData() + at);
    at += 4;
    if (package.size() - at != qsizetype(size))
        return false;
    object.name = name;
    object.bytes = package.mid(at);
    return true;
}

QImage EmbeddedObject::Face() const
{
    QImage image;
    if (image.loadFromData(bytes) && !image.isNull())
        return image;
    QImage icon(kIconWidth, kIconHeight, QImage::Format_RGB32);
    icon.fill(Qt::white);
    QPainter painter(&icon);
    painter.setPen(QPen(Qt::darkGray, 2));
    painter.drawRect(QRect(1, 1, kIconWidth - 2, kIconHeight - 2));
    painter.setPen(Qt::black);
    QFont font = painter.font();
    font.setPixelSize(11);
    painter.setFont(font);
    painter.drawText(QRect(4, 4, kIconWidth - 8, kIconHeight - 8), Qt::AlignCenter | Qt::TextWrapAnywhere, name);
    return icon;
}

QByteArray EmbeddedObject::Rtf() const
{
    const QImage face = Face();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    face.save(&buffer, "PNG");
    QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\n{\\object\\objemb\\objw"
                     + QByteArray::number(face.width() * 15) + "\\objh" + QByteArray::number(face.height() * 15)
                     + "{\\*\\objclass Package}{\\*\\objdata\n" + HexLines(Package()) + "}{\\result{\\pict\\pngblip\\picw"
                     + QByteArray::number(face.width()) + "\\pich" + QByteArray::number(face.height()) + "\\picwgoal"
                     + QByteArray::number(face.width() * 15) + "\\pichgoal" + QByteArray::number(face.height() * 15)
                     + "\n" + HexLines(png) + "}}}\n\\par}\n";
    return rtf;
}

bool EmbeddedObject::FromRtf(const QByteArray& rtf, EmbeddedObject& object)
{
    return FromPackage(HexAfter(rtf, "\\*\\objdata"), object);
}

} // namespace platform::richtext
