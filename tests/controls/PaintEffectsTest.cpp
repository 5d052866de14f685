// The three looks of a picture: plain, transparent on a key, embossed.
#include <QPainter>

#include "controls/PaintEffects.h"
#include "tests/controls/ControlsTestSupport.h"

using namespace controls_test;
using mx3d::PaintEffects;

namespace {

// Small pictures are written as rows of letters, painted onto a one-colour image and read back as
// letters, so results can be compared as text. FromRows builds the source, Filled the destination,
// and Letters turns the painted destination into rows again. Where the destination is larger than
// the painted area, the dots around it show that nothing was drawn outside. The paint calls take
// colours with red in the low byte, unlike the QRgb constants here, so 0x0000FF in a call comes
// out as r.
const QRgb kMagenta = qRgb(255, 0, 255);
const QRgb kRed = qRgb(255, 0, 0);
const QRgb kBlue = qRgb(0, 0, 255);
const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kGrey = qRgb(90, 90, 90);

// An image from rows of letters: m magenta, r red, b blue, w white, k black.
QImage FromRows(std::initializer_list<const char*> rows)
{
    // The first row sets the width, so the list must not be empty and no row may be shorter than
    // the first. A letter outside the list becomes black.
    const int height = int(rows.size());
    const int width = int(strlen(*rows.begin()));
    QImage image(width, height, QImage::Format_RGB32);
    int y = 0;
    for (const char* row : rows) {
        for (int x = 0; x < width; ++x) {
            const QRgb colour = row[x] == 'm' ? kMagenta : row[x] == 'r' ? kRed : row[x] == 'b' ? kBlue
                              : row[x] == 'w' ? kWhite : kBlack;
            image.setPixel(x, y, colour);
        }
        ++y;
    }
    return image;
}

// The destination as rows of letters: . for its own colour, s shadow,
// h highlight, r red, b blue, k black, ? anything else.
std::vector<std::string> Letters(const QImage& image, QRgb own)
{
    std::vector<std::string> rows;
    for (int y = 0; y < image.height(); ++y) {
        std::string row;
        for (int x = 0; x < image.width(); ++x) {
            // Alpha is forced to opaque on both sides, so just red, green and blue count. The
            // destination's own colour is tested first and wins if it equals one of the others.
            // Magenta has no letter and shows as ?.
            const QRgb p = image.pixel(x, y) | 0xFF000000u;
            row += p == (own | 0xFF000000u) ? '.' : p == kShadow ? 's' : p == kHighlight ? 'h'
                 : p == kRed ? 'r' : p == kBlue ? 'b' : p == kBlack ? 'k' : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

QImage Filled(int w, int h, QRgb colour)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

class PaintEffectsTest : public ::testing::Test
{
protected:
    PaintEffects effects{FixedPalette()};
};

TEST_F(PaintEffectsTest, CornerKeyLetsTheDestinationThrough)
{
    const QPixmap picture = QPixmap::fromImage(FromRows({"mrm", "rbr", "mmb"}));
    QImage dest = Filled(5, 4, kGrey);
    // The key is the top left pixel, magenta. Picture row 0, m r m, starts at destination (1, 1),
    // so of that row only (2, 1) is painted.
    ASSERT_TRUE(effects.PaintTransCornerStdPic(dest, 1, 1, 3, 3, picture, 0, 0));
    const std::vector<std::string> expected{".....", "..r..", ".rbr.", "...b."};
    EXPECT_EQ(Letters(dest, kGrey), expected);
}

TEST_F(PaintEffectsTest, EmbossShowsOnlyShadowAndHighlightWhereInkIs)
{
    // Magenta corner key; white is never ink either; ink in the last column
    // and the last row casts no highlight out of the area.
    const QPixmap picture = QPixmap::fromImage(FromRows({"mmmm", "mrwb", "mmmr", "kmmm"}));
    QImage dest = Filled(6, 6, kFace);
    // Ink at picture (1, 1) gives a shadow at destination (2, 2) and a highlight one pixel right
    // and down, at (3, 3). The blue at picture (3, 1) would cast its highlight into column 4,
    // outside the 4 by 4 area, so just its shadow at (4, 2) remains.
    ASSERT_TRUE(effects.PaintDisabledCornerStdPic(dest, 1, 1, 4, 4, picture, 0, 0));
    const std::vector<std::string> expected{
        "......",
        "......",
        "..s.s.",
        "...hs.",
        ".s....",
        "......",
    };
    EXPECT_EQ(Letters(dest, kFace), expected);
}

TEST_F(PaintEffectsTest, EmbossColoursMayBeBlackAndRed)
{
    // The colours used as working keys elsewhere still come out as asked.
    const QImage source = FromRows({"wr", "ww"});
    QImage dest = Filled(3, 3, kFace);
    // After the key come the highlight and then the shadow. The ink at (1, 0) turns red there and
    // black at (2, 1), which is outside the 2 by 2 source but inside the 3 by 3 area.
    effects.PaintDisabledDC(dest, 0, 0, 3, 3, source, 0, 0, 0xFFFFFF, 0x000000, 0x0000FF);
    EXPECT_EQ(Letters(dest, kFace), (std::vector<std::string>{".r.", "..k", "..."}));
    dest = Filled(3, 3, kFace);
    effects.PaintDisabledDC(dest, 0, 0, 3, 3, source, 0, 0, 0xFFFFFF, 0xFF0000, 0x000000);
    EXPECT_EQ(Letters(dest, kFace), (std::vector<std::string>{".k.", "..b", "..."}));
}

TEST_F(PaintEffectsTest, CornerKeyWithoutAPixelIsLightGrey)
{
    EXPECT_EQ(PaintEffects::CornerKey(QImage()), 0xC0C0C0u);
    EXPECT_EQ(PaintEffects::CornerKey(FromRows({"rb"})), 0x0000FFu);
}

TEST_F(PaintEffectsTest, IconDrawnAtItsSizeTheRestTransparent)
{
    QImage icon(2, 2, QImage::Format_ARGB32);
    icon.fill(Qt::transparent);
    icon.setPixel(0, 0, qRgba(0, 0, 0, 255)); // black ink stays
    icon.setPixel(1, 1, qRgba(255, 0, 0, 255));
    QImage dest = Filled(4, 4, kGrey);
    // The opaque black in the icon's corner is drawn, not taken as the key. The 2 by 2 icon is not
    // stretched to the 3 by 3 area.
    ASSERT_TRUE(effects.PaintTransCornerStdPic(dest, 1, 1, 3, 3, QPixmap::fromImage(icon), 0, 0));
    EXPECT_EQ(Letters(dest, kGrey), (std::vector<std::string>{"....", ".k..", "..r.", "...."}));

    dest = Filled(4, 4, kGrey);
    ASSERT_TRUE(effects.PaintTransparentStdPic(dest, 0, 0, 4, 4, QPixmap::fromImage(icon), 0, 0, 0x00FF00));
    EXPECT_EQ(Letters(dest, kGrey), (std::vector<std::string>{"k...", ".r..", "....", "...."}));
}

TEST_F(PaintEffectsTest, MissingPictureDrawsNothing)
{
    QImage dest = Filled(2, 2, kGrey);
    // QImage copies share their pixels until one is written to, so this keeps the old picture even
    // if a paint call changes dest.
    const QImage before = dest;
    EXPECT_FALSE(effects.PaintTransCornerStdPic(dest, 0, 0, 2, 2, QPixmap(), 0, 0));
    EXPECT_FALSE(effects.PaintDisabledCornerStdPic(dest, 0, 0, 2, 2, QPixmap(), 0, 0));
    EXPECT_FALSE(effects.PaintNormalStdPic(dest, 0, 0, 2, 2, QPixmap(), 0, 0));
    EXPECT_EQ(dest, before);
}

TEST_F(PaintEffectsTest, PlainAndDitheredLooks)
{
    const QPixmap picture = QPixmap::fromImage(FromRows({"mr", "bm"}));
    QImage dest = Filled(2, 2, kGrey);
    ASSERT_TRUE(effects.PaintNormalStdPic(dest, 0, 0, 2, 2, picture, 0, 0));
    // The plain look has no key: the magenta pixels must arrive too.
    EXPECT_EQ(dest, picture.toImage().convertToFormat(QImage::Format_RGB32));

    dest = Filled(2, 2, kGrey);
    ASSERT_TRUE(effects.PaintGreyScaleCornerStdPic(dest, 0, 0, 2, 2, picture, 0, 0));
    // The check fixes which two pixels change, not the colour they get, as ? covers whatever has
    // no letter.
    EXPECT_EQ(Letters(dest, kGrey), (std::vector<std::string>{"?.", ".?"}));
}

TEST_F(PaintEffectsTest, ColourArithmetic)
{
    // Averages are rounded down: (0 + 255) / 2 gives 127, or 0x7F.
    EXPECT_EQ(PaintEffects::AverageColors(0x000000, 0xFFFFFF), 0x7F7F7Fu);
    // The sum 255 + 1 exceeds a byte, yet the result is 128, or 0x80, with no carry into green.
    // Halving before adding would give 127.
    EXPECT_EQ(PaintEffects::AverageColors(0x0000FF, 0x000001), 0x000080u);
    EXPECT_EQ(PaintEffects::GetRedAmount(0x123456), 0x56);
    EXPECT_EQ(PaintEffects::GetGreenAmount(0x123456), 0x34);
    EXPECT_EQ(PaintEffects::GetBlueAmount(0x123456), 0x12);
}

} // namespace
