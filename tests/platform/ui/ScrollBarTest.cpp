// Scroll bars keep Min and Max as set, also when they count upwards.
#include "platform/ui/ScrollBar.h"
#include "platform/ui/TwipsLayout.h"

#include <QScrollBar>
#include <gtest/gtest.h>

using namespace platform;

// When Min is above Max, the bar runs from the lower to the higher bound and its value is mirrored
// as Min + Max - Value. With 100 to 0 a value of 30 stands at 70 on the bar; with 10 to -10 a
// value of 5 stands at -5.
TEST(ScrollBar, KeepsBothBoundsAndMapsTheValueOntoTheBar)
{
    struct Row
    {
        const char* name;
        int min, max, value;
        int barMinimum, barMaximum, barValue;
    };
    const Row rows[] = {
        {"plain", 0, 100, 30, 0, 100, 30},
        {"counting upwards", 100, 0, 30, 0, 100, 70},
        {"upwards across zero", 10, -10, 5, -10, 10, -5},
        {"single value", 7, 7, 7, 7, 7, 7},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ScrollBar bar;
        bar.setMin(row.min);
        bar.setMax(row.max);
        bar.setValue(row.value);
        EXPECT_EQ(bar.Min(), row.min);
        EXPECT_EQ(bar.Max(), row.max);
        EXPECT_EQ(bar.Value(), row.value);
        EXPECT_EQ(bar.CountsUpwards(), row.max < row.min);
        EXPECT_EQ(bar.Bar()->minimum(), row.barMinimum);
        EXPECT_EQ(bar.Bar()->maximum(), row.barMaximum);
        EXPECT_EQ(bar.Bar()->value(), row.barValue);
    }
}

TEST(ScrollBar, ValuesOutsideTheRangeGoToTheNearerBound)
{
    QWidget form;
    // The size is given in twips, 15 to a pixel here: 255 by 1200 gives the 17 by 80 pixels
    // checked below.
    ScrollBar& bar = *MakeControl<ScrollBar>(&form, "VScroll1", QString(), 0, 0, 255, 1200);
    EXPECT_EQ(bar.Bar()->orientation(), Qt::Vertical);
    form.show();
    EXPECT_EQ(bar.Bar()->size(), QSize(17, 80)); // the bar fills the control
    bar.setMin(100);
    bar.setMax(0);
    bar.setValue(150);
    EXPECT_EQ(bar.Value(), 100);
    bar.setValue(-5);
    EXPECT_EQ(bar.Value(), 0);
    bar.setValue(60);
    // The range is now 50 to 0, so the value 60 is pulled to 50 without a call to setValue.
    bar.setMin(50); // the range shrinks under the value
    EXPECT_EQ(bar.Value(), 50);
}

// Stepping the bar down raises the value: 40 stands at 60 on the bar, a step of 5 takes it to 55,
// and that reads as 45. The bar's minimum, 0, likewise reads as 100. Change counts changes of
// value, so setting 45 again leaves the count alone.
TEST(ScrollBar, TheUpArrowCountsUpwardsAndReportsOneChange)
{
    ScrollBar bar;
    bar.setMin(100);
    bar.setMax(0);
    bar.setSmallChange(5);
    bar.setValue(40);
    int changes = 0;
    QObject::connect(&bar, &ScrollBar::Change, [&] { ++changes; });
    bar.Bar()->triggerAction(QAbstractSlider::SliderSingleStepSub); // the top arrow
    EXPECT_EQ(bar.Value(), 45);
    EXPECT_EQ(changes, 1);
    bar.setValue(45); // the same value: no change
    EXPECT_EQ(changes, 1);
    bar.Bar()->triggerAction(QAbstractSlider::SliderToMinimum); // thumb to the top
    EXPECT_EQ(bar.Value(), 100);
    EXPECT_EQ(changes, 2);
}
