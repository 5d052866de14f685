// Radio groups of up-down buttons across a whole form, panels included.
#include <QTest>

#include "controls/MxCoolButton.h"
#include "controls/MxPanel.h"
#include "controls/PropertyBag.h"
#include "tests/controls/ControlsTestSupport.h"

using namespace controls_test;
using mx3d::MxCoolButton;
using mx3d::PropertyBag;

namespace {

// A form whose up-down buttons A and B stand in one panel and C in another.
class CoolButtonGroup : public FixedPaletteTest
{
protected:
    void SetUp() override
    {
        // The base constructor has already installed the fixed palette, so the form and its
        // buttons are created under it.
        FixedPaletteTest::SetUp();
        auto* first = new mx3d::MxPanel(&form);
        auto* second = new mx3d::MxPanel(&form);
        first->setGeometry(0, 0, 100, 40);
        second->setGeometry(0, 50, 100, 40);
        a = Make(first, 0);
        b = Make(first, 30);
        c = Make(second, 0);
        form.resize(120, 100);
        form.show();
    }

    // The button belongs to its parent panel, and through it to the form, so no test deletes it.
    // All three share the group "G" although they stand in different panels.
    MxCoolButton* Make(QWidget* parent, int x)
    {
        auto* button = new MxCoolButton(parent);
        button->setGeometry(x, 4, 20, 16);
        button->setStyle(mx3d::UpDownButton);
        button->setButtonGroup(QStringLiteral("G"));
        return button;
    }

    // Saved flags, loaded as a form would load them: no group work.
    static void Load(MxCoolButton* button, bool value, bool isDefault, bool isDefault2 = false)
    {
        // The bag repeats the style and group the button already has, so loading changes only the
        // three flags.
        PropertyBag bag;
        bag.WriteProperty(QStringLiteral("Style"), QVariant::fromValue<qint16>(4));
        bag.WriteProperty(QStringLiteral("ButtonGroup"), QStringLiteral("G"));
        bag.WriteProperty(QStringLiteral("Value"), PropertyBag::Boolean(value));
        bag.WriteProperty(QStringLiteral("ButtonGroupDefault"), PropertyBag::Boolean(isDefault));
        bag.WriteProperty(QStringLiteral("ButtonGroupDefault2"), PropertyBag::Boolean(isDefault2));
        button->ReadProperties(bag);
    }

    // The point lies well inside the button, since its left column and top row don't count as part
    // of it.
    static void Click(MxCoolButton* button) { QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, 5)); }

    std::string Down() const
    {
        // One digit for each button in the order a, b, c, with 1 for down: "010" means that only b
        // is down.
        std::string down;
        for (auto* button : {a, b, c})
            down += button->Value() ? '1' : '0';
        return down;
    }

    QWidget form;
    MxCoolButton* a = nullptr;
    MxCoolButton* b = nullptr;
    MxCoolButton* c = nullptr;
};

// Setting a down lifts b, the default. When a click then releases a, nothing would be left down,
// so b returns.
TEST_F(CoolButtonGroup, ReleasingTheDownButtonBringsTheDefaultDown)
{
    b->setButtonGroupDefault(true);
    EXPECT_EQ(Down(), "010") << "a default with nothing down goes down at once";
    a->setValue(true);
    EXPECT_EQ(Down(), "100");
    Click(a);
    EXPECT_EQ(Down(), "010");
}

// The second default is used only when the default itself is the button released. Marking c as
// second default while b is down moves nothing.
TEST_F(CoolButtonGroup, ReleasingTheDefaultBringsTheSecondDefaultDown)
{
    b->setButtonGroupDefault(true);
    c->setButtonGroupDefault2(true);
    EXPECT_EQ(Down(), "010");
    Click(b);
    EXPECT_EQ(Down(), "001");
    a->setValue(true);
    Click(a);
    EXPECT_EQ(Down(), "010") << "the default, not the second one";
}

// Clicking c while a is down lifts a, although c stands in the other panel. Clicking c again
// releases it, and with no default to step in the group stays at "000".
TEST_F(CoolButtonGroup, WithoutDefaultTheGroupCanStayUp)
{
    Click(a);
    EXPECT_EQ(Down(), "100");
    Click(c);
    EXPECT_EQ(Down(), "001");
    Click(c);
    EXPECT_EQ(Down(), "000");
}

// A group keeps one default when it is set through the setter: marking a takes the mark from b,
// and as nothing is down, a goes down too.
TEST_F(CoolButtonGroup, NewDefaultClearsTheOldAndGoesDown)
{
    Load(b, false, true);
    EXPECT_EQ(Down(), "000") << "loading does no group work";
    a->setButtonGroupDefault(true);
    EXPECT_FALSE(b->ButtonGroupDefault());
    EXPECT_EQ(Down(), "100");
}

// Two defaults can exist only through loading, as the setter would clear the first. The two clicks
// put b down and up again, which makes the group look for its default, and c is chosen over a.
TEST_F(CoolButtonGroup, LastDefaultInFormOrderWins)
{
    Load(a, false, true);
    Load(c, false, true);
    Click(b);
    Click(b);
    EXPECT_EQ(Down(), "001");
}

// With c in "g", a and c can be down together. Setting b lifts a, its only partner in "G", and
// leaves c as it was.
TEST_F(CoolButtonGroup, GroupNamesAreCaseSensitive)
{
    c->setButtonGroup(QStringLiteral("g"));
    a->setValue(true);
    c->setValue(true);
    EXPECT_EQ(Down(), "101");
    b->setValue(true);
    EXPECT_EQ(Down(), "011");
}

// A standard button keeps the value it is given, but doesn't lift a and looks the same as before.
TEST_F(CoolButtonGroup, OtherStylesStoreValueWithoutGroupWork)
{
    a->setValue(true);
    b->setStyle(mx3d::StandardButton);
    const QImage before = Shown(b);
    b->setValue(true);
    EXPECT_EQ(Down(), "110");
    EXPECT_EQ(Shown(b), before);
}

// Writing a value equal to the present one still sends a notice. 70000 doesn't fit the 16-bit type
// the style is saved in, so that write is dropped: no third notice, and the style stays.
TEST_F(CoolButtonGroup, EveryWriteNotifiesOverflowChangesNothing)
{
    QStringList notices;
    QObject::connect(a, &MxCoolButton::PropertyChanged, [&](const QString& name) { notices << name; });
    a->setStyle(mx3d::UpDownButton);
    a->setBackColor(a->BackColor());
    a->setStyle(70000);
    EXPECT_EQ(notices, QStringList({"Style", "BackColor"}));
    EXPECT_EQ(a->Style(), mx3d::UpDownButton);
}

} // namespace
