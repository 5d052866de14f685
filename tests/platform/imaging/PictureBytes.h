#pragma once

#include <QByteArray>
#include <QtEndian>

#include <initializer_list>

// Pictures of the older formats written byte by byte from their field
// tables, for the reader tests.
namespace picture_bytes {

inline void Put16(QByteArray& out, int value)
{
    char b[2];
    qToLittleEndian<quint16>(quint16(value), b);
    out.append(b, 2);
}

inline void Put32(QByteArray& out, quint32 value)
{
    char b[4];
    qToLittleEndian<quint32>(value, b);
    out.append(b, 4);
}

inline void PutBytes(QByteArray& out, std::initializer_list<int> bytes)
{
    for (int b : bytes)
        out.append(char(b));
}

// The 128-byte header of a PC Paintbrush file, version 5, run-length coded.
inline QByteArray PcxHeader(int width, int height, int bitsPerPixel, int planes, int bytesPerLine)
{
    QByteArray h;
    PutBytes(h, {0x0A, 5, 1, bitsPerPixel});
    Put16(h, 0);          // xmin
    Put16(h, 0);          // ymin
    Put16(h, width - 1);  // xmax
    Put16(h, height - 1); // ymax
    Put16(h, 72);         // horizontal dpi
    Put16(h, 72);         // vertical dpi
    h.append(QByteArray(48, '\0')); // 16-colour palette, unused
    h.append('\0');                 // reserved
    h.append(char(planes));
    Put16(h, bytesPerLine);
    Put16(h, 1); // palette: colour
    Put16(h, 0); // screen size across
    Put16(h, 0); // screen size down
    h.append(QByteArray(54, '\0'));
    return h;
}

// 4 x 2 pixels, 24-bit in three planes. Row 0: red, red, green, blue;
// row 1: white, black, white, black. Runs are 0xC0 + count, then the value.
inline QByteArray Pcx24()
{
    QByteArray f = PcxHeader(4, 2, 8, 3, 4);
    // row 0: R FF FF 00 00 | G 00 00 FF 00 | B 00 00 00 FF
    PutBytes(f, {0xC2, 0xFF, 0xC2, 0x00, 0xC2, 0x00, 0xC1, 0xFF, 0x00, 0xC3, 0x00, 0xC1, 0xFF});
    // row 1: each plane FF 00 FF 00
    for (int plane = 0; plane < 3; ++plane)
        PutBytes(f, {0xC1, 0xFF, 0x00, 0xC1, 0xFF, 0x00});
    return f;
}

// 2 x 2 pixels, 8-bit with the 256-colour palette at the end: index 0 blue,
// index 1 yellow. Row 0: 0 1; row 1: 1 0.
inline QByteArray Pcx8()
{
    QByteArray f = PcxHeader(2, 2, 8, 1, 2);
    PutBytes(f, {0x00, 0x01, 0x01, 0x00});
    f.append(char(0x0C));
    QByteArray palette(768, '\0');
    palette[2] = char(0xFF); // 0: 0, 0, 255
    palette[3] = char(0xFF); // 1: 255, 255, 0
    palette[4] = char(0xFF);
    f.append(palette);
    return f;
}

// A multi-page file holding Pcx8 as its one page: the magic number, the page
// offsets ended by 0, the pages.
inline QByteArray Dcx()
{
    QByteArray f;
    Put32(f, 0x3ADE68B1u);
    Put32(f, 12);
    Put32(f, 0);
    f.append(Pcx8());
    return f;
}

// A placeable metafile 200 x 100 units at 96 units an inch: a blue square
// on the left half and a red one on the right half.
inline QByteArray Wmf()
{
    QByteArray records;
    auto record = [&](int function, std::initializer_list<int> params) {
        Put32(records, quint32(3 + params.size())); // size in 16-bit words
        Put16(records, function);
        for (int p : params)
            Put16(records, p);
    };
    record(0x020B, {0, 0});                 // SetWindowOrg y, x
    record(0x020C, {100, 200});             // SetWindowExt y, x
    record(0x02FC, {0, 0x0000, 0x00FF, 0}); // CreateBrushIndirect solid 0x00FF0000 (blue)
    record(0x012D, {0});                    // SelectObject 0
    record(0x041B, {100, 100, 0, 0});       // Rectangle bottom, right, top, left
    record(0x02FC, {0, 0x00FF, 0x0000, 0}); // CreateBrushIndirect solid 0x000000FF (red)
    record(0x012D, {1});                    // SelectObject 1
    record(0x041B, {100, 200, 0, 100});
    record(0x0000, {}); // end

    QByteArray f;
    Put32(f, 0x9AC6CDD7u); // placeable key
    Put16(f, 0);           // handle
    Put16(f, 0);           // bounding box left, top, right, bottom
    Put16(f, 0);
    Put16(f, 200);
    Put16(f, 100);
    Put16(f, 96); // units an inch
    Put32(f, 0);  // reserved
    quint16 checksum = 0;
    for (int i = 0; i < 10; ++i)
        checksum ^= qFromLittleEndian<quint16>(f.constData() + 2 * i);
    Put16(f, checksum);
    Put16(f, 1);      // type: in memory
    Put16(f, 9);      // header size in words
    Put16(f, 0x0300); // version
    Put32(f, quint32((18 + records.size()) / 2));
    Put16(f, 2); // objects
    Put32(f, 7); // largest record in words
    Put16(f, 0);
    f.append(records);
    return f;
}

// A Targa file of 2 x 2 true-colour pixels without the version-2 footer,
// rows from the top, pixels as blue, green, red: row 0 red, blue; row 1
// green, white. Type 2 stores them plainly, type 10 in packets (a run:
// 0x80 + count - 1 and one pixel; plain: count - 1 and the pixels).
inline QByteArray Tga(int imageType)
{
    QByteArray f;
    PutBytes(f, {0, 0, imageType, 0, 0, 0, 0, 0}); // no id, no colour map
    for (int v : {0, 0, 2, 2})                      // origin x, y; width, height
        Put16(f, v);
    PutBytes(f, {24, 0x20}); // bits a pixel; rows from the top
    if (imageType == 10)
        PutBytes(f, {0x00, 0, 0, 255, 0x00, 255, 0, 0, 0x01, 0, 255, 0, 255, 255, 255});
    else
        PutBytes(f, {0, 0, 255, 255, 0, 0, 0, 255, 0, 255, 255, 255});
    return f;
}

} // namespace picture_bytes
