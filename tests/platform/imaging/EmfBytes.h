#pragma once

#include <QByteArray>
#include <QString>
#include <QtEndian>

// Enhanced metafiles written record by record from their field tables, for
// the tests of their decoding. Coordinates are logical units, one a pixel
// (the mapping mode a fresh metafile starts with).
namespace emf_bytes {

inline void Put32(QByteArray& out, quint32 value)
{
    char b[4];
    qToLittleEndian<quint32>(value, b);
    out.append(b, 4);
}

inline quint32 ColorRef(int r, int g, int b)
{
    return quint32(r) | quint32(g) << 8 | quint32(b) << 16;
}

class Builder
{
public:
    // The picture's bounds in pixels; its frame is the same extent in
    // hundredths of a millimetre at 96 pixels an inch.
    Builder(int width, int height) : m_width(width), m_height(height) {}

    Builder& Record(quint32 type, const QByteArray& body)
    {
        Put32(m_records, type);
        Put32(m_records, quint32(8 + body.size()));
        m_records += body;
        ++m_count;
        return *this;
    }
    Builder& Brush(quint32 handle, quint32 color)
    {
        QByteArray b;
        Put32(b, handle);
        Put32(b, 0); // solid
        Put32(b, color);
        Put32(b, 0);
        return Record(39, b).Select(handle);
    }
    Builder& Pen(quint32 handle, quint32 color, int width = 1)
    {
        QByteArray b;
        Put32(b, handle);
        Put32(b, 0); // solid
        Put32(b, quint32(width));
        Put32(b, 0);
        Put32(b, color);
        return Record(38, b).Select(handle);
    }
    Builder& Select(quint32 handle)
    {
        QByteArray b;
        Put32(b, handle);
        return Record(37, b);
    }
    Builder& Rectangle(int left, int top, int right, int bottom) { return Box(43, left, top, right, bottom); }
    Builder& Ellipse(int left, int top, int right, int bottom) { return Box(42, left, top, right, bottom); }
    Builder& TextColor(quint32 color)
    {
        QByteArray b;
        Put32(b, color);
        return Record(24, b);
    }
    // A bold font of the character height in pixels and the family.
    Builder& Font(quint32 handle, int height, const QString& family)
    {
        QByteArray b;
        Put32(b, handle);
        Put32(b, quint32(-height)); // height
        Put32(b, 0);                // width
        Put32(b, 0);                // escapement
        Put32(b, 0);                // orientation
        Put32(b, 700);              // weight
        Put32(b, 0);                // italic, underline, strike out, charset
        Put32(b, 0);                // precisions, quality, pitch and family
        QByteArray face(64, '\0');
        for (int i = 0; i < family.size() && i < 31; ++i)
            qToLittleEndian<quint16>(family.at(i).unicode(), face.data() + 2 * i);
        b += face;
        return Record(82, b).Select(handle);
    }
    // options: those of the record (0x10: the text is glyph numbers of the
    // font); type: 84 for a text of UTF-16, 83 for one of bytes (which
    // takes the same bytes here).
    Builder& Text(int x, int y, const QString& text, quint32 options = 0, quint32 type = 84)
    {
        QByteArray b;
        for (int v : {x, y, x + 1000, y + 100})
            Put32(b, quint32(v)); // bounds
        Put32(b, 1);              // advanced graphics mode
        Put32(b, 0);              // x scale (float 0)
        Put32(b, 0);              // y scale
        Put32(b, quint32(x));     // reference point
        Put32(b, quint32(y));
        Put32(b, quint32(text.size()));
        const int stringAt = 8 + 16 + 12 + 40;
        Put32(b, stringAt);
        Put32(b, options);
        for (int v : {0, 0, -1, -1})
            Put32(b, quint32(v)); // clipping rectangle
        Put32(b, 0);              // no spacing
        QByteArray chars(text.size() * 2, '\0');
        for (int i = 0; i < text.size(); ++i)
            qToLittleEndian<quint16>(text.at(i).unicode(), chars.data() + 2 * i);
        while (chars.size() % 4)
            chars.append('\0');
        b += chars;
        return Record(type, b);
    }

    QByteArray Bytes() const
    {
        QByteArray eof;
        Put32(eof, 14);
        Put32(eof, 20);
        Put32(eof, 0);
        Put32(eof, 16);
        Put32(eof, 20);
        const int headerSize = 88;
        QByteArray h;
        Put32(h, 1);
        Put32(h, headerSize);
        for (int v : {0, 0, m_width - 1, m_height - 1})
            Put32(h, quint32(v)); // bounds, pixels
        for (int v : {0, 0, m_width * 2540 / 96, m_height * 2540 / 96})
            Put32(h, quint32(v)); // frame, 0.01 mm
        Put32(h, 0x464D4520);     // " EMF"
        Put32(h, 0x00010000);
        Put32(h, quint32(headerSize + m_records.size() + eof.size()));
        Put32(h, quint32(m_count + 2));
        Put32(h, 8);              // handles, reserved
        Put32(h, 0);              // description
        Put32(h, 0);
        Put32(h, 0);              // palette entries
        Put32(h, 1024);           // reference device, pixels
        Put32(h, 768);
        Put32(h, 1024 * 254 / 960); // and millimetres (96 per inch)
        Put32(h, 768 * 254 / 960);
        return h + m_records + eof;
    }

private:
    Builder& Box(quint32 type, int left, int top, int right, int bottom)
    {
        QByteArray b;
        for (int v : {left, top, right, bottom})
            Put32(b, quint32(v));
        return Record(type, b);
    }
    int m_width, m_height;
    QByteArray m_records;
    int m_count = 0;
};

// 200 x 150 pixels: a red square (10..90) and a green circle (110..190, top
// 10..90), outlined in black, and a line of blue capitals below them (from
// 105).
inline QByteArray ShapesAndText()
{
    return Builder(200, 150)
        .Pen(1, ColorRef(0, 0, 0))
        .Brush(2, ColorRef(255, 0, 0))
        .Rectangle(10, 10, 90, 90)
        .Brush(3, ColorRef(0, 160, 0))
        .Ellipse(110, 10, 190, 90)
        .TextColor(ColorRef(0, 0, 255))
        .Font(4, 30, QStringLiteral("Sans"))
        .Text(10, 105, QStringLiteral("MMMMMM"))
        .Bytes();
}

} // namespace emf_bytes
