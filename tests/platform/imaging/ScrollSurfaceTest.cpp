/*
 * Exercises a ScrollSurface of 200 by 100 pixels whose content sizes and scroll positions are
 * given in twips, 15 to the pixel. The tests set a content size and a scroll bar code, then read
 * back which bars show, how far they scroll, where the content widget lies and what a mouse press
 * reports. Bar thickness comes from the running style, so expectations are computed from it and
 * hold under different styles.
 */
#include "platform/imaging/ScrollSurface.h"
#include "platform/ui/ScrollBar.h"

#include <QSignalSpy>
#include <QStyle>
#include <QTest>

#include <gtest/gtest.h>

using namespace platform::imaging;

namespace {

// 200 x 100 pixels: 3000 x 1500 twips.
constexpr int kWidth = 3000;
constexpr int kHeight = 1500;

// The style answers in pixels; a bar 16 pixels thick gives 240 twips.
int Extent(const QWidget& w)
{
    return w.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &w) * 15;
}

} // namespace

TEST(ScrollSurfaceTest, OnlyCodeThreeShowsTheBarsThatAreNeeded)
{
    ScrollSurface surface;
    surface.resize(200, 100);
    const int bar = Extent(surface);
    struct Case { const char* name; int code; int width; int height; int visible; int hMax; int vMax; };
    // In visible, 1 stands for the horizontal bar, 2 for the vertical one and 3 for both. In the
    // third case one bar brings on the other: with a bar of 240 the height 1380 fits 1500, but not
    // the 1260 left above the horizontal bar, so vMax is 120.
    const Case cases[] = {
        {"content inside", 3, 2000, 1000, 0, 0, 0},
        {"wider", 3, 6000, 1000, 1, 6000 - kWidth, 0},
        {"wider, and the bar hides its bottom", 3, 6000, kHeight - bar / 2, 3, 6000 - (kWidth - bar),
         kHeight - bar / 2 - (kHeight - bar)},
        {"taller", 3, 1000, 4000, 2, 0, 4000 - kHeight},
        {"both", 3, 6000, 4000, 3, 6000 - (kWidth - bar), 4000 - (kHeight - bar)},
        {"other codes show none", 1, 6000, 4000, 0, 6000 - kWidth, 4000 - kHeight},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        surface.setContentSize(c.width, c.height);
        surface.setScrollBars(c.code);
        EXPECT_EQ(surface.VisibleBars(), c.visible);
        EXPECT_EQ(surface.HMax(), c.hMax);
        EXPECT_EQ(surface.VMax(), c.vMax);
        // The surface is never shown here, so isVisible() would be false throughout; isVisibleTo()
        // asks whether the corner would show along with it.
        EXPECT_EQ(surface.Corner()->isVisibleTo(&surface), c.visible == 3);
        EXPECT_EQ(surface.HScroll(), 0);
        EXPECT_EQ(surface.VScroll(), 0);
    }
    // With both bars, each stops at the other and the square fills the corner.
    EXPECT_EQ(surface.HBar()->geometry().right() + 1, surface.VBar()->geometry().left());
    EXPECT_EQ(surface.Corner()->geometry().topLeft(),
              QPoint(surface.VBar()->geometry().left(), surface.HBar()->geometry().top()));
}

TEST(ScrollSurfaceTest, ABarMovesAndWidensTheContent)
{
    ScrollSurface surface;
    surface.resize(200, 100);
    auto* content = new QWidget;
    surface.setContent(content);
    surface.setContentSize(6000, 1000);
    surface.setScrollBars(3);
    // A starting value the content cannot have, so a signal that never comes fails the check
    // below.
    QPoint seenAtChange(-1, -1);
    QObject::connect(&surface, &ScrollSurface::ScrollChanging, [&] { seenAtChange = content->pos(); });

    surface.setHScroll(600);
    EXPECT_EQ(seenAtChange, QPoint(0, 0)); // raised before the content moves
    // 600 twips are 40 pixels: the content moves 40 to the left and grows by 40, so its right edge
    // stays at 200.
    EXPECT_EQ(content->geometry(), QRect(-40, 0, 200 + 40, 100 - Extent(surface) / 15));
    // A value past the end is held at the maximum.
    surface.setHScroll(999999);
    EXPECT_EQ(surface.HScroll(), surface.HMax());
    surface.setVScroll(300); // nothing to scroll down
    EXPECT_EQ(surface.VScroll(), 0);
}

TEST(ScrollSurfaceTest, MouseInTwipsPlusTheScrollValues)
{
    ScrollSurface surface;
    surface.resize(200, 100);
    surface.setContent(new QWidget); // lets the mouse through to the surface
    surface.setContentSize(6000, 4000);
    surface.setScrollBars(3);
    surface.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&surface));
    surface.setHScroll(600);
    surface.setVScroll(150);
    QSignalSpy downs(&surface, &ScrollSurface::MouseDown);
    // Pressing on the window rather than on the widget lets Qt find the receiver, so the press has
    // to pass through the content.
    QTest::mousePress(surface.windowHandle(), Qt::LeftButton, Qt::ControlModifier, QPoint(10, 5));
    ASSERT_EQ(downs.size(), 1);
    // Left button, Control, then 150 + 600 = 750 across and 75 + 150 = 225 down.
    EXPECT_EQ(downs.at(0), (QVariantList{1, 2, 10 * 15 + 600.0, 5 * 15 + 150.0}));
    QTest::mouseRelease(surface.windowHandle(), Qt::LeftButton, Qt::ControlModifier, QPoint(10, 5));
}
