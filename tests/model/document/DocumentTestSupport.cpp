#include "DocumentTestSupport.h"

#include "platform/core/HostPaths.h"

#include <QDir>
#include <QFile>

namespace doctest {

Rec& Rec::I16(int value)
{
    const quint16 v = static_cast<quint16>(value);
    m_bytes.append(char(v & 0xFF)).append(char(v >> 8));
    return *this;
}

Rec& Rec::I32(qint64 value)
{
    const quint32 v = static_cast<quint32>(value);
    for (int shift = 0; shift < 32; shift += 8)
        m_bytes.append(char((v >> shift) & 0xFF));
    return *this;
}

Rec& Rec::S(const QByteArray& ansi)
{
    I16(static_cast<int>(ansi.size()));
    m_bytes.append(ansi);
    return *this;
}

Rec& Rec::Raw(const QByteArray& bytes)
{
    m_bytes.append(bytes);
    return *this;
}

Rec& Rec::Hex(const char* digits)
{
    m_bytes.append(QByteArray::fromHex(QByteArray(digits).replace(' ', "")));
    return *this;
}

QByteArray EffectRecord(int mEffect)
{
    // MEffect, MGrain, MDelay, EffectMoreEnabled
    return Rec().I16(mEffect).I16(2).I16(10).B(false);
}

QByteArray BorderRecord(int width)
{
    // width, colour, inner style / gradient / width / colours, outer the same
    return Rec().I16(width).I32(0x000080).I16(1).I16(0).I16(2).I32(0xFFFFFF).I32(0x808080)
        .I16(0).I16(0).I16(1).I32(0).I32(0);
}

QByteArray EntranceRecord(int mode)
{
    return Rec().I32(mode).I16(10);
}

QByteArray GradientRecord(qint32 start, qint32 end)
{
    return Rec().I32(start).I32(end).I16(16).I16(1);
}

QByteArray ZoomRecord()
{
    // ActionMode, MoveMode, ZoomMode; Active, Factor, GlassesHeight,
    // GlassesWidth, GlassesFactor, MoveStep
    return Rec().I32(1).I32(0).I32(2).B(true).I16(150).I16(50).I16(60).I16(200).I16(3);
}

QByteArray LinkRecord(qint32 action, const QByteArray& data, int id)
{
    return Rec().I32(action).S(data).I16(id);
}

namespace {

// The 48 fields of a button; up and down pictures, font and links vary.
QByteArray ButtonRecord(int id, int upImage, int downImage, int font, const QByteArray& caption,
                        const QByteArray& links, int linkCount)
{
    return Rec()
        .I32(0).I32(0x808080).I32(0xFFFFFF).I32(0x808080) // BorderColor, 1, 2, shadow
        .I16(3).I32(1).I16(2)                              // shadow distance, BorderStyle, BorderWidth
        .S(caption).B(false).B(false)                      // Caption, AsPreview, AsTip
        .I16(downImage).I32(0xE0E0E0).B(true)              // DownImage, DownColor, DownEnabled
        .Raw(GradientRecord(0xFF, 0xFF0000)).I32(2)        // DownGradient, DownStyle
        .I16(1).I32(255).I16(0).I16(7)                     // EffectOnMouseMove, EffectColor, Font3D, FontAlign
        .B(true).I32(0x800000).B(false).I16(font)          // FontBold, FontColor, FontItalic, FontName
        .I32(0xFFFF).I32(0x808080).I16(12).I16(0).I16(0)   // outline, shadow, size, TextX, TextY
        .Raw(EffectRecord(7))                              // FxEffect
        .I16(500).I16(id).I16(7).I16(0).B(false)           // Height, Id, ImageAlign, ImageStyle, ImageTransparent
        .I32(0xFFFFFF).I16(0).I16(0)                       // ImageTransparentColor, ImageX, ImageY
        .I16(600).I16(4).I16(700)                          // Left, Shape, top
        .I16(upImage).I32(0xE0E0E0)                        // UpImage, upColor
        .Raw(GradientRecord(0x00FF00, 0x0000FF)).I32(0)    // UpGradient, UpStyle
        .I16(1500).B(false)                                // Width, CheckButton
        .I32(linkCount).Raw(links);
}

QByteArray TextFieldRecord()
{
    return Rec()
        .I32(0).I32(0xFFFFFF).B(false).I32(0).B(false) // Align, BackColor, bold, FontColor, italic
        .I16(1).I16(10).Raw(BorderRecord(2))         // FontName (Verdana), FontSize, FxBorder
        .I16(400).I16(1).I16(100).B(false).I16(100)  // Height, Id, Left, Transparent, top
        .B(false).I16(2000)                          // ScrollBar, Width
        .Raw(LinkRecord(79, "", 1));
}

} // namespace

Fixture HandMadeDocument()
{
    Rec d;
    d.Hex("08 0C 03 05 00 1A 0D 09");
    // Properties: keep flags, password, 800 x 600, pointer 0, none, click 1,
    // colour, then the sound track.
    d.B(false).B(true).S("").I16(800).I16(600).I16(0).I16(-1).I16(1).I32(0x112233);
    d.S("a.wav").S("").S("b.mid").S("").B(true).I16(80).I16(60);
    d.I32(2);

    // Node 1: sound "node1.wav", in use, properties with one start link.
    d.I16(2).I32(1);
    d.B(true).B(false).S("").B(true).S("Inizio").I32(1).Raw(LinkRecord(1, "2", 1));
    d.I32(4);
    // Background: file, effect, Height, Id, Primary, Width, buttons, fields.
    d.I32(0).I16(3).Raw(EffectRecord(5)).I16(9000).I16(1).B(true).I16(12000);
    d.I32(1).Raw(ButtonRecord(1, 7, 8, 0, "Avanti", LinkRecord(1, "2", 1), 1));
    d.I32(1).Raw(TextFieldRecord());
    // Picture browser: BackColor, border, effect, Height, Id, entrance, Left,
    // OptLock, folder, Primary, ScrollBars, top, Width, no buttons.
    d.I32(1).I32(0xFFFFFF).Raw(BorderRecord(1)).Raw(EffectRecord(3)).I16(3000).I16(2).Raw(EntranceRecord(3))
        .I16(100).B(true).I16(4).B(true).I32(2).I16(200).I16(4000).I32(0);
    // Database: file, Height, Id, entrance, Left, OptLock, Primary, top,
    // Width, two links of one group.
    d.I32(2).I16(5).I16(2000).I16(3).Raw(EntranceRecord(0)).I16(300).B(false).B(true).I16(400).I16(5000)
        .I32(2).Raw(LinkRecord(1, "1", 1)).Raw(LinkRecord(3, "x|y", 1));
    // Image: border, file, Height, Id, entrance, ImageMode, Left, OptLock,
    // Primary, ScrollBars, top, Width, BackColor, zoom, one button.
    d.I32(3).Raw(BorderRecord(3)).I16(6).I16(6000).I16(4).Raw(EntranceRecord(7)).I32(1).I16(500).B(true)
        .B(true).I32(3).I16(600).I16(7000).I32(0x00FF00).Raw(ZoomRecord())
        .I32(1).Raw(ButtonRecord(1, -1, -1, -1, "", LinkRecord(2, "a", 1) + LinkRecord(4, "b", 2), 2));

    // Node 2: no sound, in use, default properties.
    d.I16(-1).I32(1);
    d.B(false).B(false).S("").B(false).S("").I32(0);
    d.I32(4);
    // Internet: border, file, Height, Id, entrance, Left, OptLock, Primary,
    // ScrollBars, top, Width.
    d.I32(4).Raw(BorderRecord(0)).I16(9).I16(1000).I16(1).Raw(EntranceRecord(1)).I16(10).B(true).B(true)
        .I32(1).I16(20).I16(2000);
    // Movie: AutoPlay, Enabled, border, file, Height, Id, entrance, Left,
    // OptLoop, OptLock, Primary, OptToolBar, Speed, StopSound, top, Width.
    d.I32(5).B(false).B(true).Raw(BorderRecord(0)).I16(10).I16(1100).I16(2).Raw(EntranceRecord(2)).I16(30)
        .B(true).B(false).B(true).B(true).I16(-50).B(true).I16(40).I16(2100);
    // OLE: BackColor, border, file, Height, Id, entrance, Left, OptLock,
    // Primary, ScrollBars, top, TranspBackg, Width.
    d.I32(6).I32(0xC0C0C0).Raw(BorderRecord(0)).I16(11).I16(1200).I16(3).Raw(EntranceRecord(0)).I16(50)
        .B(true).B(false).I32(0).I16(60).B(true).I16(2200);
    // Text: the OLE window's thirteen fields and its links.
    d.I32(7).I32(0xFFFFFF).Raw(BorderRecord(1)).I16(12).I16(1300).I16(4).Raw(EntranceRecord(0)).I16(70)
        .B(true).B(true).I32(2).I16(80).B(false).I16(2300)
        .I32(3).Raw(LinkRecord(1, "1", 1)).Raw(LinkRecord(5, "nota.txt", 2)).Raw(LinkRecord(6, "", 2));

    Fixture fixture;
    fixture.ovd = d;
    const char* files[] = {"arrow.cur", "click.wav", "node1.wav", "sfondo.ply", "img\\foto", "clienti.frt",
                           "foto.bmp", "su.bmp", "giu.bmp", "pagina.htm", "film.avi", "oggetto.ole",
                           "testo.rtf"};
    for (const char* name : files)
        fixture.ovf += QByteArray("1\r\n") + name + "\r\n";
    fixture.ovt = "1\r\nArial\r\n1\r\nVerdana\r\n";
    return fixture;
}

Folder::Folder() = default;

QString Folder::Host(const QString& name) const
{
    return m_dir.filePath(name);
}

QString Folder::Suite(const QString& name) const
{
    return platform::SuitePath(Host(name));
}

void Folder::Write(const QString& name, const QByteArray& bytes) const
{
    QFile file(Host(name));
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(bytes);
}

QByteArray Folder::Read(const QString& name) const
{
    QFile file(Host(name));
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

bool Folder::Exists(const QString& name) const
{
    return QFile::exists(Host(name));
}

std::shared_ptr<model::classOvdDocument> NewDocument()
{
    return std::make_shared<model::classOvdDocument>();
}

} // namespace doctest
