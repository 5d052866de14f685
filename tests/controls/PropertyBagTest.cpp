// Property bag conventions, checked on the button's eleven properties.
#include <QPainter>

#include "controls/MxCoolButton.h"
#include "controls/PropertyBag.h"
#include "tests/controls/ControlsTestSupport.h"

using namespace controls_test;
using mx3d::MxCoolButton;
using mx3d::PropertyBag;

namespace {

// Values are written into a bag, directly or by a button, and read back from the bag or into a
// second button. A value equal to its default is not kept, and writing one removes an entry
// already there, so Names() shows what differs from the defaults. Truth values are held as 16-bit
// numbers, -1 for true and 0 for false.
QPixmap Picture(QColor colour)
{
    QPixmap picture(8, 8);
    picture.fill(colour);
    return picture;
}

class PropertyBagTest : public FixedPaletteTest
{
protected:
    // The buttons are locals of the tests and are destroyed before this parent, so the form does
    // not delete them again.
    QWidget form;
};

TEST_F(PropertyBagTest, DefaultsAreNotStoredAndEqualValuesRemoveTheEntry)
{
    PropertyBag bag;
    bag.WriteProperty(QStringLiteral("Style"), QVariant::fromValue<qint16>(5), QVariant::fromValue<qint16>(0));
    bag.WriteProperty(QStringLiteral("Value"), PropertyBag::Boolean(false), PropertyBag::Boolean(false));
    // No default is passed here, and an empty picture still leaves no entry.
    bag.WriteProperty(QStringLiteral("Picture"), QVariant(QPixmap()));
    EXPECT_EQ(bag.Names(), QStringList({"Style"}));
    bag.WriteProperty(QStringLiteral("Style"), QVariant::fromValue<qint16>(0), QVariant::fromValue<qint16>(0));
    EXPECT_EQ(bag.Count(), 0);
    // The fallback 9 comes back and not 0, so the entry is gone, not just reset.
    EXPECT_EQ(bag.ReadProperty(QStringLiteral("Style"), 9).toInt(), 9);
}

TEST_F(PropertyBagTest, StandardButtonStoresOnlyItsStyle)
{
    MxCoolButton button(&form);
    button.setStyle(mx3d::StandardButton);
    PropertyBag bag;
    button.WriteProperties(bag);
    ASSERT_EQ(bag.Names(), QStringList({"Style"}));
    const QVariant style = bag.ReadProperty(QStringLiteral("Style"));
    // The type is checked apart from the value, since value<qint16>() would also convert an int.
    EXPECT_EQ(style.typeId(), QMetaType::Short);
    EXPECT_EQ(style.value<qint16>(), 5);
}

TEST_F(PropertyBagTest, ButtonRoundTripKeepsEveryValue)
{
    MxCoolButton written(&form);
    written.setPicture(Picture(Qt::red));
    written.setFlatPicture(Picture(Qt::green));
    written.setDisabledPicture(Picture(Qt::blue));
    written.setStyle(mx3d::UpDownButton);
    written.setButtonGroup(QStringLiteral("Allinea"));
    written.setButtonGroupDefault2(true);
    written.setValue(true);
    written.setBackStyle(mx3d::Opaque);
    // A system colour is 0x80000000 plus an index, here 12. It must be stored as that number, not
    // as the RGB it stands for.
    written.setBackColor(0x8000000C);
    written.setEnabled(false);

    PropertyBag bag;
    written.WriteProperties(bag);
    // ButtonGroupDefault keeps its default and so is missing. The order of the names is not that
    // of the setters above.
    EXPECT_EQ(bag.Names(), QStringList({"Picture", "Enabled", "Style", "Value", "ButtonGroup",
                                        "ButtonGroupDefault2", "BackStyle", "BackColor",
                                        "FlatPicture", "DisabledPicture"}));
    EXPECT_EQ(bag.ReadProperty(QStringLiteral("Enabled")).value<qint16>(), 0);
    EXPECT_EQ(bag.ReadProperty(QStringLiteral("Value")).value<qint16>(), -1);
    EXPECT_EQ(bag.ReadProperty(QStringLiteral("BackColor")).value<quint32>(), 0x8000000Cu);

    MxCoolButton read(&form);
    read.ReadProperties(bag);
    EXPECT_EQ(read.Picture().toImage(), written.Picture().toImage());
    EXPECT_EQ(read.FlatPicture().toImage(), written.FlatPicture().toImage());
    EXPECT_EQ(read.DisabledPicture().toImage(), written.DisabledPicture().toImage());
    EXPECT_EQ(read.Style(), mx3d::UpDownButton);
    EXPECT_EQ(read.ButtonGroup(), QStringLiteral("Allinea"));
    EXPECT_FALSE(read.ButtonGroupDefault());
    EXPECT_TRUE(read.ButtonGroupDefault2());
    EXPECT_TRUE(read.Value());
    EXPECT_EQ(read.BackStyle(), mx3d::Opaque);
    EXPECT_EQ(read.BackColor(), 0x8000000Cu);
    EXPECT_FALSE(read.Enabled());

    PropertyBag again;
    read.WriteProperties(again);
    // The same names again show that reading neither lost an entry nor added one.
    EXPECT_EQ(again.Names(), bag.Names());
}

TEST_F(PropertyBagTest, UnreadableKeySkippedTheRestRead)
{
    PropertyBag bag;
    // A word stands where a number belongs, and BackStyle below gets a number beyond 16 bits,
    // whose largest is 32767. Both properties keep their defaults, while ButtonGroup, written
    // between them, is still read.
    bag.WriteProperty(QStringLiteral("Style"), QStringLiteral("molto"));
    bag.WriteProperty(QStringLiteral("ButtonGroup"), QStringLiteral("G"));
    bag.WriteProperty(QStringLiteral("BackStyle"), 100000);
    MxCoolButton button(&form);
    button.ReadProperties(bag);
    EXPECT_EQ(button.Style(), mx3d::ToolbarButton);
    EXPECT_EQ(button.BackStyle(), mx3d::Transparent);
    EXPECT_EQ(button.ButtonGroup(), QStringLiteral("G"));
}

TEST_F(PropertyBagTest, BackColorDefaultIsTheContainers)
{
    QWidget container(&form);
    container.setProperty("BackColor", QVariant::fromValue<quint32>(0x00123456));
    MxCoolButton button(&container);
    EXPECT_EQ(button.BackColor(), 0x00123456u);
    PropertyBag bag;
    button.WriteProperties(bag);
    // The container's colour counts as the button's default, so there is nothing to store.
    EXPECT_FALSE(bag.Contains(QStringLiteral("BackColor")));
}

} // namespace
