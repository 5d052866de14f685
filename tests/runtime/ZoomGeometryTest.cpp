/*
 * Checks the arithmetic of a zoomable picture view with plain numbers and no widgets. Zoom is a
 * percentage from 1 to 1000, and offsets are picture pixels, negative where the picture is smaller
 * than the space it is shown in. The magnifier cases also mix in twips, at 15 to a screen pixel.
 * Expected values are whole numbers, so several cases pin down the rounding too.
 */
#include "runtime/ZoomGeometry.h"

#include <gtest/gtest.h>

using namespace runtime::ZoomGeometry;

namespace {

// When zooms is false, view is not compared.
struct AreaCase
{
    const char* name;
    QPointF from, to;
    QSize control;
    bool zooms;
    View view;
};

} // namespace

TEST(ZoomGeometryTest, AreaFillsTheControlAlongItsLongerSide)
{
    // For "tall", 150 / 100 gives 150 %, so 133.3 picture pixels fit across; centred on x = 20 the
    // offset is -46.7, hence -47. In the last row the zoom stops at 1000, 80 x 60 pixels show, and
    // 5.5 - 40 = -34.5 becomes -34. An area must be more than 10 wide and more than 5 high to
    // zoom.
    const AreaCase cases[] = {
        // 100 x 20 is wider than 200 x 150: the width fills, the height centres.
        {"wide", {50, 40}, {150, 60}, {200, 150}, true, {200, 50, 12}},
        {"tall", {10, 10}, {30, 110}, {200, 150}, true, {150, -47, 10}},
        {"drawn backwards", {150, 60}, {50, 40}, {200, 150}, true, {200, 50, 12}},
        {"11 x 6 zooms", {0, 0}, {11, 6}, {110, 60}, true, {1000, 0, 0}},
        {"10 wide is a click", {0, 0}, {10, 50}, {200, 150}, false, {}},
        {"5 high is a click", {0, 0}, {50, 5}, {200, 150}, false, {}},
        {"never past 1000", {0, 0}, {11, 6}, {800, 600}, true, {1000, -34, -27}},
    };
    for (const AreaCase& c : cases) {
        // ZoomToArea writes its result into this view, so the starting zoom of 100 reveals whether
        // a click left it alone.
        View view{100, 7, 7};
        EXPECT_EQ(ZoomToArea(c.from, c.to, c.control, view), c.zooms) << c.name;
        if (!c.zooms) {
            EXPECT_EQ(view.zoom, 100) << c.name;
            continue;
        }
        EXPECT_EQ(view.zoom, c.view.zoom) << c.name;
        EXPECT_EQ(view.xOffset, c.view.xOffset) << c.name;
        EXPECT_EQ(view.yOffset, c.view.yOffset) << c.name;
    }
}

TEST(ZoomGeometryTest, StepsStayWithinTheZoomRange)
{
    // A step is refused when its result would leave 1 to 1000, not shortened to fit: 991 + 10 is
    // 1001, and 10 - 10 is 0.
    EXPECT_TRUE(CanStep(990, 10));
    EXPECT_FALSE(CanStep(991, 10));
    EXPECT_TRUE(CanStep(11, -10));
    EXPECT_FALSE(CanStep(10, -10));
    EXPECT_FALSE(CanStep(2, -2));
}

TEST(ZoomGeometryTest, OffsetsKeepTheShownPartInsideThePicture)
{
    // The offset is point - shown / 2, held between 0 and picture - shown: 390 - 50 = 340 becomes
    // 300. A smaller picture gets (100 - 300) / 2 = -100.
    struct
    {
        const char* name;
        double point;
        int shown, picture, offset;
    } cases[] = {
        {"centred on the point", 150, 100, 400, 100},
        {"not before the start", 20, 100, 400, 0},
        {"not past the end", 390, 100, 400, 300},
        {"a smaller picture is centred", 50, 300, 100, -100},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CentredOffset(c.point, c.shown, c.picture), c.offset) << c.name;

    EXPECT_EQ(MovedOffset(100, 30, 100, 400), 130);
    EXPECT_EQ(MovedOffset(100, -130, 100, 400), 0);
    EXPECT_EQ(MovedOffset(280, 40.4, 100, 400), 300);
    EXPECT_EQ(MovedOffset(-50, 40, 300, 200), -50) << "a picture that fits stays centred";
}

TEST(ZoomGeometryTest, MagnifierFollowsThePointInsideTheViewer)
{
    MagnifierInput in;
    in.picture = QSize(400, 300);
    in.zoom = 200;
    in.xOffset = 100;
    in.yOffset = 50;
    in.controlTwips = QSize(3000, 2250);
    in.frameTwips = 45;
    // The control's 3000 x 2250 plus a 45 twip frame on both sides.
    in.viewerTwips = QSize(3090, 2340);
    in.glassPixels = QSize(60, 40);
    in.glassFactor = 300;

    // Picture pixel (150, 100) lies 100 x 100 screen pixels into the control.
    in.point = QPointF(150, 100);
    MagnifierPlace place = PlaceMagnifier(in);
    // 100 pixels are 1500 twips; half the 900 x 600 twip glass is taken off and the frame added.
    EXPECT_EQ(place.topLeftTwips, QPoint(1500 - 450 + 45, 1500 - 300 + 45));
    // At 300 % the 60 x 40 glass shows 20 x 13.3 picture pixels, so half of that lies before the
    // point. The glass factor stands alone and is not multiplied by the zoom of 200.
    EXPECT_EQ(place.xOffset, 150 - 10);
    EXPECT_EQ(place.yOffset, 100 - 7);

    // Near the corner it stays inside the viewer and the picture.
    in.point = QPointF(101, 51);
    place = PlaceMagnifier(in);
    EXPECT_EQ(place.topLeftTwips, QPoint(0, 0));
    in.point = QPointF(399, 299);
    place = PlaceMagnifier(in);
    EXPECT_EQ(place.topLeftTwips, QPoint(3090 - 900, 2340 - 600));
    // The last offsets that keep the glass filled: 400 - 20, and 300 - 13.3 rounded to 287.
    EXPECT_EQ(place.xOffset, 380);
    EXPECT_EQ(place.yOffset, 287);

    // Fitted, the point is its share of the control.
    in.fit = true;
    in.point = QPointF(200, 150);
    place = PlaceMagnifier(in);
    // 200 of 400 is half of the 3000 twips, so 1500; the zoom and offsets still set in the input
    // play no part.
    EXPECT_EQ(place.topLeftTwips, QPoint(1500 - 450 + 45, 1125 - 300 + 45));
}

TEST(ZoomGeometryTest, ZonesAreThirds)
{
    EXPECT_EQ(Zone(0, 3000), 1);
    EXPECT_EQ(Zone(999, 3000), 1);
    EXPECT_EQ(Zone(1500, 3000), 2);
    EXPECT_EQ(Zone(2001, 3000), 3);
    EXPECT_EQ(Zone(3000, 3000), 3);
    EXPECT_EQ(TowardZone(1, 5), -5);
    EXPECT_EQ(TowardZone(2, 5), 0);
    EXPECT_EQ(TowardZone(3, 5), 5);
}
