// Enhanced metafiles drawn from their records, and made of damaged or
// hostile bytes.
#include "platform/core/Error.h"
#include "platform/imaging/EnhancedMetafile.h"
#include "platform/imaging/ImagingError.h"
#include "platform/imaging/SelfContainedSvg.h"
#include "tests/platform/imaging/EmfBytes.h"

#include <QBuffer>
#include <QImageReader>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <initializer_list>
#include <random>
#include <utility>

using namespace platform::imaging;
using namespace emf_bytes;

namespace {

const QRgb kRed = qRgb(255, 0, 0);
const QRgb kGreen = qRgb(0, 160, 0);
const QRgb kBlue = qRgb(0, 0, 255);

bool Near(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) < 40 && std::abs(qGreen(a) - qGreen(b)) < 40
        && std::abs(qBlue(a) - qBlue(b)) < 40 && qAlpha(a) > 200;
}

int CountNear(const QImage& image, const QRect& area, QRgb colour)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += Near(image.pixel(x, y), colour);
    return count;
}

int ErrorOf(const QByteArray& bytes)
{
    try {
        DecodeEnhancedMetafile(bytes, {}, QStringLiteral("x.emf"));
    } catch (const platform::Error& error) {
        return error.number();
    }
    return 0;
}

TEST(EnhancedMetafile, DrawsItsShapesAndTextAtTheirPlacesAtAnySize)
{
    const QByteArray emf = ShapesAndText();
    EXPECT_EQ(EnhancedMetafileSize(emf), QSize(200, 150));
    for (const int scale : {1, 2}) {
        SCOPED_TRACE(scale);
        const QSize size = scale == 1 ? QSize() : QSize(400, 300);
        const QImage image = DecodeEnhancedMetafile(emf, size, QStringLiteral("x.emf"));
        ASSERT_EQ(image.size(), QSize(200, 150) * scale);
        const auto at = [&](int x, int y) { return image.pixel(x * scale, y * scale); };
        EXPECT_TRUE(Near(at(50, 50), kRed));
        EXPECT_TRUE(Near(at(20, 20), kRed));
        EXPECT_TRUE(Near(at(150, 50), kGreen));
        EXPECT_TRUE(Near(at(150, 15), kGreen));
        EXPECT_EQ(qAlpha(at(113, 13)), 0) << "outside the circle, inside its box";
        EXPECT_EQ(qAlpha(at(100, 50)), 0) << "between the shapes";
        EXPECT_EQ(qAlpha(at(5, 5)), 0);
        // The text: blue marks below the shapes, none above them.
        EXPECT_GT(CountNear(image, QRect(10 * scale, 95 * scale, 190 * scale, 55 * scale), kBlue), 20 * scale);
        EXPECT_EQ(CountNear(image, QRect(0, 0, 200 * scale, 8 * scale), kBlue), 0);
    }
}

TEST(EnhancedMetafile, DamagedOrImpossibleFilesAreRefusedBeforeDecoding)
{
    const QByteArray good = ShapesAndText();
    // The file with fields (at, value) changed.
    const auto with32 = [&good](std::initializer_list<std::pair<int, quint32>> fields) {
        QByteArray bytes = good;
        for (const auto& [at, value] : fields)
            qToLittleEndian<quint32>(value, bytes.data() + at);
        return bytes;
    };
    const int second = 88; // the record after the header
    const QByteArray noFrame = Builder(0, 0).Rectangle(1, 1, 5, 5).Bytes();
    const struct
    {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"empty", {}},
        {"header only", good.left(88)},
        {"cut inside a record", good.left(good.size() - 10)},
        {"no end-of-file record", good.left(good.size() - 20)},
        {"not a header first", with32({{0, 2}})},
        {"no signature", with32({{40, 0x20202020}})},
        {"a record of no size", with32({{second + 4, 0}})},
        {"a record past the end", with32({{second + 4, 0x7FFFFFF0}})},
        {"a record size not in words", with32({{second + 4, 22}})},
        {"a header shorter than its fields", with32({{4, 16}})},
        {"neither frame nor bounds", noFrame},
        // Fields: bounds right at 16, bottom at 20; frame right at 32.
        {"a frame and bounds of kilometres", with32({{16, 0x7FFFFFFF}, {32, 0x7FFFFFFF}})},
        {"reversed frame and bounds", with32({{16, quint32(-500)}, {32, quint32(-500)}})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(EnhancedMetafileSize(c.bytes).isEmpty());
        EXPECT_EQ(ErrorOf(c.bytes), ImagingError::DamagedPicture);
    }
}

// Garbled copies of a good file: each is drawn within the budget or refused
// as damaged, and none brings the program down.
TEST(EnhancedMetafile, GarbledFilesAreDrawnOrRefused)
{
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    const QByteArray good = ShapesAndText();
    std::mt19937 random(61);
    int drawn = 0;
    for (int i = 0; i < 300; ++i) {
        QByteArray bytes = good;
        for (int n = 1 + int(random() % 4); n > 0; --n) {
            const qsizetype at = qsizetype(random() % quint32(bytes.size() / 4)) * 4;
            const quint32 values[] = {0u, 1u, 0xFFFFFFFFu, 0x7FFFFFFFu, quint32(random() % 256), quint32(random())};
            qToLittleEndian<quint32>(values[random() % 6], bytes.data() + at);
        }
        try {
            const QImage image = DecodeEnhancedMetafile(bytes, {}, QStringLiteral("x.emf"));
            EXPECT_LE(qint64(image.width()) * image.height(), 16ll * 1024 * 1024);
            ++drawn;
        } catch (const platform::Error& error) {
            EXPECT_EQ(error.number(), ImagingError::DamagedPicture);
        }
    }
    qInstallMessageHandler(previous);
    EXPECT_GT(drawn, 0);
}

TEST(EnhancedMetafile, AHugeSizeIsDrawnWithinThePixelBudget)
{
    const QImage image = DecodeEnhancedMetafile(ShapesAndText(), QSize(40000, 30000), QStringLiteral("x.emf"));
    EXPECT_LE(image.width(), 8192);
    EXPECT_LE(qint64(image.width()) * image.height(), 16ll * 1024 * 1024);
    EXPECT_NEAR(double(image.width()) / image.height(), 4.0 / 3.0, 0.01);
    EXPECT_TRUE(Near(image.pixel(image.width() / 4, image.height() / 3), kRed));
}

// A text stored as glyph numbers of its font, as office programs write
// complex scripts: the decoder would look the font up through fontconfig
// and then shut fontconfig down under the program's own fonts, which can
// end the program. Such a text is left out, and the rest is drawn; a text
// record shorter than its fields is refused.
TEST(FuzzFound, EnhancedMetafileTextOfGlyphNumbersIsLeftOutAndTheProgramGoesOn)
{
    for (const quint32 record : {83u, 84u}) {
        SCOPED_TRACE(record);
        const QByteArray emf = Builder(200, 150)
                                   .Brush(1, ColorRef(255, 0, 0))
                                   .Rectangle(10, 10, 90, 90)
                                   .TextColor(ColorRef(0, 0, 255))
                                   .Font(2, 30, QStringLiteral("Sans"))
                                   .Text(10, 105, QStringLiteral("012"), 0x10, record)
                                   .Bytes();
        const QImage image = DecodeEnhancedMetafile(emf, {}, QStringLiteral("x.emf"));
        EXPECT_TRUE(Near(image.pixel(50, 50), kRed));
        EXPECT_EQ(CountNear(image, QRect(0, 100, 200, 50), kBlue), 0);

        // 40 bytes where the fields take 68: the decoder would read the
        // options in the next record.
        const QByteArray cut = Builder(200, 150).Record(record, QByteArray(40, '\0')).Rectangle(10, 10, 90, 90).Bytes();
        EXPECT_EQ(ErrorOf(cut), ImagingError::DamagedPicture);
    }
}

// The header places its description and its pixel format by offsets of
// its own; the decoder reads the description up to its zeros, whatever its
// count says. A part placed outside the header is refused before the
// decoder sees it; one inside is drawn around.
TEST(FuzzFound, AMetafileHeaderPointingPastItsBytesIsRefused)
{
    // A 2 x 2 picture with one rectangle: 132 bytes, its last 4 the
    // end-of-file record's size.
    const QByteArray small = Builder(2, 2).Rectangle(0, 0, 1, 1).Bytes();
    ASSERT_EQ(small.size(), 132);
    // The header made longer by the bytes given (its record and the file's
    // size grow with it), with fields (at, value) set.
    const auto header = [&small](const QByteArray& more, std::initializer_list<std::pair<int, quint32>> fields) {
        QByteArray bytes = small.left(88) + more + small.mid(88);
        qToLittleEndian<quint32>(quint32(88 + more.size()), bytes.data() + 4);
        qToLittleEndian<quint32>(quint32(bytes.size()), bytes.data() + 48);
        for (const auto& [at, value] : fields)
            qToLittleEndian<quint32>(value, bytes.data() + at);
        return bytes;
    };
    QByteArray named(20, '\0'); // "Brevano" in UTF-16 after the extensions
    for (int i = 0; i < 7; ++i)
        named[i * 2] = "Brevano"[i];
    const QByteArray extensions(20, '\0'); // pixel format, OpenGL, micrometres
    const struct
    {
        const char* name;
        QByteArray bytes;
        bool drawn;
    } cases[] = {
        {"a description of nothing past the records", header({}, {{64, 0x80}}), false},
        {"a description past the header", header({}, {{60, 2}, {64, 0x60}}), false},
        {"a description longer than the header", header(named, {{60, 40}, {64, 88}}), false},
        {"a description inside the header", header(extensions + named, {{60, 8}, {64, 108}}), true},
        {"a pixel format past the records", header(extensions, {{88, 40}, {92, 0x80}}), false},
        {"a pixel format over the header's end", header(extensions, {{88, 40}, {92, 100}}), false},
        {"a pixel format inside the header", header(extensions + QByteArray(40, '\1'), {{88, 40}, {92, 108}}), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(EnhancedMetafileSize(c.bytes).isEmpty(), !c.drawn);
        EXPECT_EQ(ErrorOf(c.bytes), c.drawn ? 0 : ImagingError::DamagedPicture);
    }
}

// A text record whose characters close the decoder's text and open an
// element that would draw a file of the machine: the file stays unread.
TEST(EnhancedMetafile, TextCannotMakeThePictureReadAFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QImage red(200, 150, QImage::Format_RGB32);
    red.fill(kRed);
    const QString file = dir.filePath(QStringLiteral("rosso.png"));
    ASSERT_TRUE(red.save(file));
    for (const QString& href : {file, QUrl::fromLocalFile(file).toString()}) {
        const QString text = QStringLiteral("]]></text><image x=\"0\" y=\"0\" width=\"200\" height=\"150\" "
                                            "xlink:href=\"%1\"/><text><![CDATA[")
                                 .arg(href);
        const QByteArray emf = Builder(200, 150).Text(0, 0, text).Bytes();
        const QImage image = DecodeEnhancedMetafile(emf, {}, QStringLiteral("x.emf"));
        EXPECT_EQ(CountNear(image, image.rect(), kRed), 0) << href.toStdString();
    }
}

TEST(SelfContainedSvg, KeepsTheDrawingAndDropsWhatReadsOutside)
{
    QImage dot(1, 1, QImage::Format_RGB32);
    dot.fill(kRed);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    dot.save(&buffer, "PNG");
    const QByteArray pngData = "data:image/png;base64," + png.toBase64();
    const QByteArray svgData = "data:image/png;base64," + QByteArray("<svg xmlns='http://www.w3.org/2000/svg'/>").toBase64();
    const QByteArray head = "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
                            "width=\"10\" height=\"10\">";
    const struct
    {
        const char* name;
        QByteArray svg;
        QList<QByteArray> kept;
        QList<QByteArray> dropped;
    } cases[] = {
        {"shapes and text", head + "<g fill=\"#FF0000\"><rect x=\"1\" width=\"2\"/><text>a &amp; b</text></g></svg>",
         {"<rect x=\"1\" width=\"2\"", "a &amp; b", "fill=\"#FF0000\""}, {}},
        {"a picture carried inside", head + "<image xlink:href=\"" + pngData + "\"/></svg>", {pngData}, {}},
        {"a reference inside the picture", head + "<use xlink:href=\"#a\"/></svg>", {"#a"}, {}},
        {"a file", head + "<image xlink:href=\"/etc/passwd\"/><image href=\"file:///x.png\"/></svg>", {"<image"},
         {"passwd", "file:"}},
        {"an address", head + "<image xlink:href=\"http://example.org/a.png\"/></svg>", {}, {"example"}},
        {"an SVG carried inside", head + "<image xlink:href=\"" + svgData + "\"/></svg>", {}, {svgData}},
        {"a style sheet instruction", "<?xml-stylesheet type=\"text/css\" href=\"/etc/x.css\"?>" + head + "</svg>", {},
         {"x.css"}},
        {"script and foreign content",
         head + "<script>alert(1)</script><foreignObject><rect id=\"inner\"/></foreignObject></svg>", {},
         {"alert", "inner"}},
        {"an external entity",
         "<!DOCTYPE svg [<!ENTITY e SYSTEM \"/etc/passwd\">]>" + head + "<text>&e;</text></svg>", {}, {"passwd"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray out = SelfContainedSvg(c.svg);
        ASSERT_FALSE(out.isEmpty());
        for (const QByteArray& kept : c.kept)
            EXPECT_TRUE(out.contains(kept)) << kept.constData() << "\n" << out.constData();
        for (const QByteArray& dropped : c.dropped)
            EXPECT_FALSE(out.contains(dropped)) << dropped.constData() << "\n" << out.constData();
    }
    for (const QByteArray& bad : {QByteArray(), QByteArray("<html/>"), head, head + "<rect></svg>"})
        EXPECT_TRUE(SelfContainedSvg(bad).isEmpty()) << bad.constData();
}

} // namespace
