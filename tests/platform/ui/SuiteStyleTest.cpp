/*
 * Compares the standard icons of the suite's style with those of the Fusion style it wraps. Each
 * icon is asked of both styles with the same option, then checked for its sizes and drawn to
 * images that must match pixel for pixel. The wrapped style is a second Fusion instance, separate
 * from the one that supplies the expected pictures.
 */
#include "platform/ui/SuiteStyle.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QStyleFactory>
#include <QStyleOption>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Images of different formats do not compare equal, so both sides are brought to one format first.
QImage Picture(const QIcon& icon, int size)
{
    return icon.pixmap(QSize(size, size)).toImage().convertToFormat(QImage::Format_ARGB32);
}

// Standard icons, read when first drawn, show the platform style's pictures
// in both directions at every size.
TEST(SuiteStyle, ShowsTheBaseStylesIcons)
{
    std::unique_ptr<QStyle> base(QStyleFactory::create(QStringLiteral("Fusion")));
    ASSERT_TRUE(base);
    std::unique_ptr<QStyle> suite(platform::NewSuiteStyle(QStyleFactory::create(QStringLiteral("Fusion"))));
    QStyleOption leftToRight;
    leftToRight.direction = Qt::LeftToRight;
    QStyleOption rightToLeft;
    rightToLeft.direction = Qt::RightToLeft;
    struct Case { const char* name; QStyle::StandardPixmap which; const QStyleOption* option; };
    const Case cases[] = {
        {"horizontal", QStyle::SP_ToolBarHorizontalExtensionButton, &leftToRight},
        {"horizontal, right to left", QStyle::SP_ToolBarHorizontalExtensionButton, &rightToLeft},
        {"vertical", QStyle::SP_ToolBarVerticalExtensionButton, &leftToRight},
        {"a message box's", QStyle::SP_MessageBoxWarning, &leftToRight},
        {"a button's", QStyle::SP_DialogOpenButton, &leftToRight},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QIcon expected = base->standardIcon(c.which, c.option);
        const QIcon shown = suite->standardIcon(c.which, c.option);
        // Two empty icons would match at every size, so an icon the base style lacks must stop the
        // test.
        ASSERT_FALSE(expected.isNull());
        EXPECT_FALSE(shown.isNull());
        EXPECT_EQ(shown.availableSizes(), expected.availableSizes());
        // A copy draws the same.
        const QIcon copy = shown;
        // The copy is drawn before the icon it was taken from, so it cannot rely on pictures the
        // original has already drawn.
        EXPECT_EQ(Picture(copy, 16), Picture(expected, 16));
        for (int size : {5, 8, 10, 16, 20, 32}) {
            SCOPED_TRACE(size);
            EXPECT_EQ(Picture(shown, size), Picture(expected, size));
        }
    }
    // The horizontal arrows point the other way from right to left.
    EXPECT_NE(Picture(suite->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, &leftToRight), 16),
              Picture(suite->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, &rightToLeft), 16));
}

} // namespace
