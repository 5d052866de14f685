/*
 * Writes small pictures of known content to a temporary folder, reads them back through
 * ReadPicture and compares sizes, colours and error numbers; WriteJpeg and ResizePicture are
 * checked the same way. The fixture's Write and WriteWithQt create the files and return suite
 * paths, which the imaging functions take, while QFile and QImageWriter need host paths, hence the
 * conversions between the two. Sizes are asserted before pixels are looked at, so a wrong size
 * ends a test before a pixel outside the picture is asked for.
 */
#include "platform/core/Error.h"
#include "platform/core/HostPaths.h"
#include "platform/imaging/ImagingError.h"
#include "platform/imaging/PictureFile.h"
#include "tests/platform/imaging/EmfBytes.h"
#include "tests/platform/imaging/PictureBytes.h"

#include <QFile>
#include <QImageWriter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace platform::imaging;

namespace {

// GoogleTest builds a new fixture for each test, so each has its own empty folder, removed with
// its files at the end, and names such as a.png can be used again in another test.
class PictureFileTest : public ::testing::Test
{
protected:
    QString Write(const QString& name, const QByteArray& bytes)
    {
        QFile file(m_dir.filePath(name));
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot stand in a
        // function that returns one.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        // The file is flushed and closed by its destructor on return, so the caller finds it
        // complete.
        return platform::SuitePath(file.fileName());
    }

    // A picture written by Qt under another name (dib is a bmp, jif a jpeg).
    QString WriteWithQt(const QString& name, const char* format, const QImage& image)
    {
        const QString host = m_dir.filePath(name);
        QImageWriter writer(host, format);
        EXPECT_TRUE(writer.write(image)) << name.toStdString();
        return platform::SuitePath(host);
    }

    // Besides returning the number, this checks for any failed read that the error has a
    // description and names the path as it was passed in. 0 means that the picture was read.
    int ErrorOf(const QString& suitePath)
    {
        try {
            ReadPicture(suitePath);
        } catch (const platform::Error& e) {
            EXPECT_FALSE(e.description().isEmpty());
            EXPECT_EQ(e.source(), suitePath);
            return e.number();
        }
        return 0;
    }

    QTemporaryDir m_dir;
};

// Two halves: columns 0 to 3 are red and columns 4 to 7 blue, over all six rows.
QImage Quadrants()
{
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(Qt::red);
    for (int y = 0; y < 6; ++y)
        for (int x = 4; x < 8; ++x)
            image.setPixel(x, y, qRgb(0, 0, 255));
    return image;
}

// Compares red, green and blue one by one, each within the tolerance; alpha is left out, so a test
// of transparency has to look at qAlpha itself.
bool Near(QRgb a, QRgb b, int tolerance)
{
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance
           && std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

} // namespace

TEST_F(PictureFileTest, QtFormatsReadByExtensionOrContent)
{
    struct Case { const char* name; const char* format; int tolerance; };
    // Lossless formats must return the exact colours, hence tolerance 0; JPEG alters them, most of
    // all near the sharp border between red and blue. The last name checks that an extension in
    // capitals is accepted.
    const Case cases[] = {
        {"a.bmp", "bmp", 0}, {"a.dib", "bmp", 0}, {"a.png", "png", 0}, {"a.tif", "tiff", 0},
        {"a.ico", "ico", 0}, {"a.jpg", "jpeg", 40}, {"a.jif", "jpeg", 40},
        {"A.PNG", "png", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage read = ReadPicture(WriteWithQt(QString::fromLatin1(c.name), c.format, Quadrants()));
        ASSERT_EQ(read.size(), QSize(8, 6));
        EXPECT_TRUE(Near(read.pixel(1, 1), qRgb(255, 0, 0), c.tolerance));
        EXPECT_TRUE(Near(read.pixel(6, 4), qRgb(0, 0, 255), c.tolerance));
    }
}

TEST_F(PictureFileTest, PcxDcxWmfAndEmfFromTheirFieldTables)
{
    const QImage pcx = ReadPicture(Write(QStringLiteral("a.pcx"), picture_bytes::Pcx24()));
    ASSERT_EQ(pcx.size(), QSize(4, 2));
    EXPECT_EQ(pcx.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(pcx.pixel(1, 0), qRgb(255, 0, 0));
    EXPECT_EQ(pcx.pixel(2, 0), qRgb(0, 255, 0));
    EXPECT_EQ(pcx.pixel(3, 0), qRgb(0, 0, 255));
    EXPECT_EQ(pcx.pixel(0, 1), qRgb(255, 255, 255));
    EXPECT_EQ(pcx.pixel(3, 1), qRgb(0, 0, 0));

    // The page inside is the 8-bit picture, so its colours come from the palette at the end of the
    // page: index 0 is blue and index 1 yellow.
    const QImage dcx = ReadPicture(Write(QStringLiteral("a.DCX"), picture_bytes::Dcx()));
    ASSERT_EQ(dcx.size(), QSize(2, 2));
    EXPECT_EQ(dcx.pixel(0, 0), qRgb(0, 0, 255));
    EXPECT_EQ(dcx.pixel(1, 0), qRgb(255, 255, 0));
    EXPECT_EQ(dcx.pixel(0, 1), qRgb(255, 255, 0));

    // 200 x 100 units at 96 an inch, drawn at 96 dots an inch.
    const QImage wmf = ReadPicture(Write(QStringLiteral("a.wmf"), picture_bytes::Wmf()));
    ASSERT_EQ(wmf.size(), QSize(200, 100));
    EXPECT_TRUE(Near(wmf.pixel(50, 50), qRgb(0, 0, 255), 0));
    EXPECT_TRUE(Near(wmf.pixel(150, 50), qRgb(255, 0, 0), 0));
    // This test writes no such file, so the answer has to come from the name, capitals included.
    EXPECT_TRUE(IsMetafile(QStringLiteral("C:\\x\\A.WMF")));

    // An enhanced metafile at its own size, transparent around its shapes.
    const QImage emf = ReadPicture(Write(QStringLiteral("a.EMF"), emf_bytes::ShapesAndText()));
    ASSERT_EQ(emf.size(), QSize(200, 150));
    EXPECT_TRUE(Near(emf.pixel(50, 50), qRgb(255, 0, 0), 40));
    EXPECT_TRUE(Near(emf.pixel(150, 50), qRgb(0, 160, 0), 40));
    // (100, 50) lies between the two shapes sampled above. Its alpha of 0 shows that the reader
    // keeps transparency and does not fill in a background.
    EXPECT_EQ(qAlpha(emf.pixel(100, 50)), 0);
}

TEST_F(PictureFileTest, TargaWithoutFooterPlainAndRunLength)
{
    // Both codings hold the same four pixels. The four colours differ, so rows in the wrong order
    // or red and blue swapped would show.
    for (int type : {2, 10}) {
        SCOPED_TRACE(type);
        const QImage read = ReadPicture(Write(QStringLiteral("a%1.tga").arg(type), picture_bytes::Tga(type)));
        ASSERT_EQ(read.size(), QSize(2, 2));
        EXPECT_EQ(read.pixel(0, 0), qRgb(255, 0, 0));
        EXPECT_EQ(read.pixel(1, 0), qRgb(0, 0, 255));
        EXPECT_EQ(read.pixel(0, 1), qRgb(0, 255, 0));
        EXPECT_EQ(read.pixel(1, 1), qRgb(255, 255, 255));
    }
}

TEST_F(PictureFileTest, PhotoCdReadsItsBaseImage)
{
    // The fixture is stored compressed in the form qUncompress expects and unpacked into the
    // temporary folder. IMAGING_FIXTURES has to be a string literal, since it is joined to the
    // file name at compile time.
    QFile packed(QStringLiteral(IMAGING_FIXTURES "/halves.pcd.qz"));
    ASSERT_TRUE(packed.open(QIODevice::ReadOnly));
    const QImage pcd = ReadPicture(Write(QStringLiteral("halves.pcd"), qUncompress(packed.readAll())));
    ASSERT_EQ(pcd.size(), QSize(768, 512));
    // The two points lie 100 pixels in from either side (768 - 100 = 668), well away from the
    // border between the halves.
    EXPECT_TRUE(Near(pcd.pixel(100, 256), qRgb(255, 0, 0), 40));
    EXPECT_TRUE(Near(pcd.pixel(668, 256), qRgb(0, 0, 255), 64));
}

TEST_F(PictureFileTest, RenamedPictureIsRecognisedByContent)
{
    // Pictures under the extension of another format: a foreign one, and
    // formats Qt reads itself, which are first read as the extension says.
    struct Case { const char* written; const char* format; const char* renamed; };
    // Each row has its own letter because QFile::rename fails when the target already exists.
    const Case cases[] = {
        {"a.png", "png", "a.pcx"},
        {"b.png", "png", "b.bmp"},
        {"c.bmp", "bmp", "c.png"},
        {"d.jpg", "jpeg", "d.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.renamed);
        const QString renamed = m_dir.filePath(QString::fromLatin1(c.renamed));
        ASSERT_TRUE(QFile::rename(
            platform::HostPath(WriteWithQt(QString::fromLatin1(c.written), c.format, Quadrants())), renamed));
        const QImage read = ReadPicture(platform::SuitePath(renamed));
        ASSERT_EQ(read.size(), QSize(8, 6));
        EXPECT_TRUE(Near(read.pixel(7, 5), qRgb(0, 0, 255), 40));
    }
}

// An SVG picture is drawn from its own bytes only: a picture or style sheet
// it names on the disk is not read.
TEST_F(PictureFileTest, AnSvgPictureReadsNoFileItNames)
{
    QImage red(4, 4, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(m_dir.filePath(QStringLiteral("rosso.png"))));
    const QString local = m_dir.filePath(QStringLiteral("rosso.png"));
    // The one call of arg puts the path in both places, the style sheet and the image. The green
    // rectangle fills the left half and the named picture would fill the right.
    const QString svg =
        Write(QStringLiteral("quadro.svg"),
              QStringLiteral("<?xml-stylesheet type=\"text/css\" href=\"%1\"?>"
                             "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
                             "width=\"40\" height=\"20\"><rect width=\"20\" height=\"20\" fill=\"#00ff00\"/>"
                             "<image x=\"20\" width=\"20\" height=\"20\" xlink:href=\"%1\"/></svg>")
                  .arg(local)
                  .toUtf8());
    const QImage image = ReadPicture(svg);
    ASSERT_EQ(image.size(), QSize(40, 20));
    EXPECT_TRUE(Near(image.pixel(5, 10), qRgb(0, 255, 0), 8));
    // The green on the left proves that the drawing itself worked; red on the right would mean
    // that the file on the disk had been opened.
    EXPECT_FALSE(Near(image.pixel(30, 10), qRgb(255, 0, 0), 60));
}

TEST_F(PictureFileTest, FailuresCarryTheirNumbers)
{
    QByteArray png;
    {
        QFile f(platform::HostPath(WriteWithQt(QStringLiteral("whole.png"), "png", Quadrants())));
        f.open(QIODevice::ReadOnly);
        png = f.readAll();
    }
    QByteArray pcxCut = picture_bytes::Pcx24();
    // 130 bytes are the 128-byte header and a single run of two bytes, which fills only two of the
    // four pixels in the first plane's first row.
    pcxCut.truncate(130);
    const QByteArray postscript("%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 10 10\nshowpage\n");
    struct Case { const char* name; QByteArray bytes; int number; };
    // The extension decides between the errors: the same PostScript text is refused as .eps or .ps
    // but counts as a damaged picture under .pcx. An extension without a reader gives
    // UnsupportedFormat when the content is not recognised either.
    const Case cases[] = {
        {"cut.png", png.left(png.size() / 2), ImagingError::DamagedPicture},
        {"text.png", "not a picture", ImagingError::DamagedPicture},
        {"cut.pcx", pcxCut, ImagingError::DamagedPicture},
        {"ps.pcx", postscript, ImagingError::DamagedPicture},
        {"text.wmf", "not a metafile at all", ImagingError::DamagedPicture},
        {"text.emf", "not a metafile at all", ImagingError::DamagedPicture},
        {"cut.emf", emf_bytes::ShapesAndText().left(300), ImagingError::DamagedPicture},
        {"a.eps", postscript, ImagingError::RefusedFormat},
        {"a.ps", postscript, ImagingError::RefusedFormat},
        {"a.wpg", "\xFFWPC", ImagingError::UnsupportedFormat},
        {"a.img", "x", ImagingError::UnsupportedFormat},
        {"a.xyz", "plain text", ImagingError::UnsupportedFormat},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ErrorOf(Write(QString::fromLatin1(c.name), c.bytes)), c.number);
    }
    // Kept out of the table because the loop writes a file for each row.
    EXPECT_EQ(ErrorOf(platform::SuitePath(m_dir.filePath(QStringLiteral("missing.bmp")))),
              ImagingError::FileNotFound);
}

TEST_F(PictureFileTest, JpegAtAQuality)
{
    QImage picture(64, 64, QImage::Format_ARGB32_Premultiplied);
    // The products wrap at 256 (x = 7 gives 259, stored as 3), which makes a busy pattern whose
    // file size depends clearly on the quality.
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            picture.setPixel(x, y, qRgb((x * 37) & 255, (y * 91) & 255, (x * y) & 255));
    // A fully transparent block in the top left corner; (4, 4), read back below, lies inside it,
    // away from its edges.
    for (int x = 0; x < 16; ++x)
        for (int y = 0; y < 16; ++y)
            picture.setPixel(x, y, qRgba(0, 0, 0, 0));
    const QString low = platform::SuitePath(m_dir.filePath(QStringLiteral("low.jpg")));
    const QString high = platform::SuitePath(m_dir.filePath(QStringLiteral("high.jpg")));
    WriteJpeg(picture, low, 10);
    WriteJpeg(picture, high, 95);
    QFile lowFile(platform::HostPath(low));
    ASSERT_TRUE(lowFile.open(QIODevice::ReadOnly));
    // A JPEG file starts with these three bytes.
    EXPECT_TRUE(lowFile.read(3) == QByteArray("\xFF\xD8\xFF"));
    EXPECT_LT(platform::FileSize(low), platform::FileSize(high));
    // Transparent parts turn white.
    EXPECT_TRUE(Near(ReadPicture(high).pixel(4, 4), qRgb(255, 255, 255), 8));

    // The values just outside 1 to 100. ADD_FAILURE is reached only when the call throws nothing,
    // which would otherwise pass unnoticed.
    for (int quality : {0, 101}) {
        try {
            WriteJpeg(picture, high, quality);
            ADD_FAILURE() << quality;
        } catch (const platform::Error& e) {
            EXPECT_EQ(e.number(), ImagingError::InvalidValue);
        }
    }
    EXPECT_THROW(WriteJpeg(QImage(), high, 50), platform::Error);
    // The folder does not exist, and the writer must report that as an error.
    EXPECT_THROW(WriteJpeg(picture, platform::SuitePath(m_dir.filePath(QStringLiteral("no/such/x.jpg"))), 50),
                 platform::Error);
}

TEST_F(PictureFileTest, ResizeTakesAnySizeWithinBounds)
{
    // Width and height are independent: 8 x 6 becomes 3 x 40 without keeping its proportions.
    EXPECT_EQ(ResizePicture(Quadrants(), 3, 40).size(), QSize(3, 40));
    // At exactly half size a pixel covers 2 x 2 old ones, so column 0 comes from columns 0 and 1,
    // both red, and column 3 from columns 6 and 7, both blue.
    const QImage halved = ResizePicture(Quadrants(), 4, 3);
    EXPECT_TRUE(Near(halved.pixel(0, 1), qRgb(255, 0, 0), 10));
    EXPECT_TRUE(Near(halved.pixel(3, 1), qRgb(0, 0, 255), 10));
    // Zero, a negative side and a side above the upper bound, each paired with a valid one so that
    // a single bad side is enough to be refused.
    const QSize bad[] = {{0, 5}, {5, -1}, {16385, 2}};
    for (QSize size : bad) {
        try {
            ResizePicture(Quadrants(), size.width(), size.height());
            ADD_FAILURE() << size.width() << "x" << size.height();
        } catch (const platform::Error& e) {
            EXPECT_EQ(e.number(), ImagingError::InvalidValue);
        }
    }
    try {
        // The size is valid here, so the error can only concern the null picture.
        ResizePicture(QImage(), 5, 5);
        ADD_FAILURE();
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.number(), ImagingError::NoPicture);
    }
}
