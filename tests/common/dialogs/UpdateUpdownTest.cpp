// The check of a number typed beside a slider or a vertical scroll bar.
#include "tests/common/dialogs/DialogTestSupport.h"

#include "common/UtilityDialogs.h"

#include "platform/ui/ScrollBar.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

using namespace platform;
using namespace common;

using UpdateUpdownRefusal = DialogTest;

// UpdateUpdown on a scroll bar that counts upwards (Max 0, Min 100) and on a slider.

struct UpdownCase
{
    const char* name;
    // Picks the control under test: the QSlider when true, the scroll bar when false.
    bool slider;
    const char* typed;
    // Expected return value; when false the test also demands one warning that names the control's
    // bounds.
    bool taken;
    int value;      // the control's value afterwards
    const char* box; // the box afterwards
};

class UpdateUpdownTable : public DialogTest, public ::testing::WithParamInterface<UpdownCase>
{
};

TEST_P(UpdateUpdownTable, TakesNumbersWithinTheBounds)
{
    const UpdownCase& c = GetParam();
    QLineEdit box;
    ScrollBar bar(Qt::Vertical);
    // Min is the larger bound here, yet the accepted numbers still run from 0 to 100.
    bar.setMin(100);
    bar.setMax(0);
    // Both controls start at 30, so a refusal shows twice: "101" leaves the value at 30 and
    // rewrites the box to "30".
    bar.setValue(30);
    QSlider slider;
    // Zero lies outside this range, so the empty text that sets the bar to 0 is refused on the
    // slider.
    slider.setRange(10, 50);
    slider.setValue(30);
    box.setText(QString::fromUtf8(c.typed));
    if (!c.taken)
        ExpectBoxes(1);
    // The cast settles the conditional on QObject*, to which the scroll bar's pointer converts as
    // well.
    EXPECT_EQ(UpdateUpdown(&box, c.slider ? static_cast<QObject*>(&slider) : &bar), c.taken);
    EXPECT_EQ(c.slider ? slider.value() : bar.Value(), c.value);
    EXPECT_EQ(box.text(), QString::fromUtf8(c.box));
    if (!c.taken) {
        // Stops the case here when no box was shown, since index 0 would then be out of range.
        ASSERT_EQ(m_prompts.Asked().size(), 1u);
        EXPECT_EQ(m_prompts.Asked()[0].icon, MsgIcon::Exclamation);
        EXPECT_EQ(m_prompts.Asked()[0].text, c.slider ? QStringLiteral("Il valore deve essere compreso tra 10 e 50.")
                                                      : QStringLiteral("Il valore deve essere compreso tra 0 e 100."));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UpdateUpdownTable,
    ::testing::Values(UpdownCase{"within", false, "55", true, 55, "55"},
                      UpdownCase{"emptyIsZero", false, "", true, 0, ""},
                      UpdownCase{"leadingNumber", false, "12abc", true, 12, "12abc"},
                      UpdownCase{"bounds", false, "100", true, 100, "100"},
                      UpdownCase{"above", false, "101", false, 30, "30"},
                      UpdownCase{"negative", false, "-1", false, 30, "30"},
                      UpdownCase{"sliderWithin", true, "45", true, 45, "45"},
                      UpdownCase{"sliderEmptyOutside", true, "", false, 30, "30"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UpdateUpdownRefusal, OtherControlsAreReported)
{
    // One box for each refused call: a horizontal bar as the control, then a button in place of
    // the edit box.
    ExpectBoxes(2);
    QLineEdit box;
    ScrollBar horizontal(Qt::Horizontal);
    QPushButton button;
    EXPECT_FALSE(UpdateUpdown(&box, &horizontal));
    EXPECT_FALSE(Utility::UpdateUpdown(&button, &box));
    EXPECT_EQ(m_prompts.Messages().value(0), InternalError(QStringLiteral("UpdateUpdown: oggetto non valido")));
}
