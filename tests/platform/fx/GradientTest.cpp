/*
 * Renders gradients from blue to yellow with GradientImage and reads single pixels back. For the
 * styles 0 to 19 a table names one pixel that must have the start colour and one that must have
 * the end colour in a 200 x 100 picture, and the parameterised fixture runs one test a row. Two
 * plain tests count the colour bands and compare style names.
 */
#include "platform/fx/Gradient.h"

#include <gtest/gtest.h>
#include <set>

using namespace platform::fx;

namespace {

const QRgb kStart = qRgb(0, 0, 255);
const QRgb kEnd = qRgb(255, 255, 0);

struct GradientCase
{
    int style;
    QPoint start; // a pixel in the start colour
    QPoint end;   // a pixel in the end colour
};

// Pixels of a 200 x 100 picture: edges, corners and centre by direction.
const GradientCase kCases[] = {
    {0, {0, 50}, {199, 50}},    {1, {199, 50}, {0, 50}},
    {2, {100, 0}, {100, 99}},   {3, {100, 99}, {100, 0}},
    {4, {0, 50}, {100, 50}},    {5, {100, 50}, {0, 50}},
    {6, {0, 0}, {199, 99}},     {7, {199, 99}, {0, 0}},
    {8, {199, 0}, {0, 99}},     {9, {0, 99}, {199, 0}},
    {10, {0, 0}, {100, 50}},    {11, {100, 50}, {199, 99}},
    {12, {199, 0}, {100, 50}},  {13, {100, 50}, {0, 99}},
    {14, {0, 0}, {100, 50}},    {15, {100, 50}, {199, 99}},
    {16, {100, 0}, {100, 50}},  {17, {100, 50}, {100, 99}},
    {18, {0, 50}, {100, 50}},   {19, {100, 50}, {199, 50}},
};

class GradientStyle : public ::testing::TestWithParam<GradientCase> {};

} // namespace

TEST_P(GradientStyle, StartAndEndColoursLieWhereTheNameSays)
{
    const GradientCase& c = GetParam();
    const QImage img = GradientImage(QSize(200, 100), {kStart, kEnd, 16, c.style});
    // The mask drops the alpha byte, so only red, green and blue are compared.
    EXPECT_EQ(img.pixel(c.start) & 0xFFFFFF, kStart & 0xFFFFFF) << GradientStyleName(c.style).toStdString();
    EXPECT_EQ(img.pixel(c.end) & 0xFFFFFF, kEnd & 0xFFFFFF) << GradientStyleName(c.style).toStdString();
}

INSTANTIATE_TEST_SUITE_P(AllTwenty, GradientStyle, ::testing::ValuesIn(kCases));

TEST(Gradient, StepsAreVisibleBands)
{
    for (int steps : {2, 4, 16}) {
        const QImage img = GradientImage(QSize(256, 4), {kStart, kEnd, steps, 0});
        std::set<QRgb> colours;
        // Style 0 runs along x, so one row crosses the bands. The set keeps a colour once;
        // blending between bands would push the count above steps.
        for (int x = 0; x < img.width(); ++x)
            colours.insert(img.pixel(x, 2));
        EXPECT_EQ(int(colours.size()), steps);
    }
}

TEST(Gradient, StyleNamesAreTheListTexts)
{
    EXPECT_EQ(GradientStyleName(0), QString::fromUtf8(" 0 - Da sinistra verso destra"));
    EXPECT_EQ(GradientStyleName(3), QString::fromUtf8(" 3 - Dal basso verso l' alto"));
    EXPECT_EQ(GradientStyleName(19), QString::fromUtf8("19 - Orizzontale dal centro"));
    // 20 is one past the last style and gives an empty name.
    EXPECT_TRUE(GradientStyleName(20).isEmpty());
}
