/*
 * Drives the entrance effect dialog through the model: a test registers a handler, calls
 * ShowDialog on the effect and then reads the effect back. The handler works on the form's
 * controls while the dialog is open and must close it. The tests cover OK and Cancel, the preview,
 * choosing by digit keys and a time outside the range.
 */
#include "tests/editor/dialogs/DialogsTestSupport.h"

#include "editor/dialogs/frmMxEffect.h"
#include "model/classMxEffect.h"

#include "platform/ui/Events.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QTest>

using dialogstest::RangeMessage;
using dialogstest::TypeAndLeave;
using editor::frmMxEffect;

namespace {

// Starts from mode 5 and time 10. The step length is shared by all effects, so it is saved and put
// back around the test.
class EntranceEffectDialogTest : public dialogstest::DialogsTest
{
protected:
    EntranceEffectDialogTest()
    {
        // With no wait between steps the preview runs through at once. The old value is already
        // safe: m_step is initialised before this body runs.
        model::classMxEffect::SetStepMilliseconds(0);
        effect.setMode(5);
        effect.setTime(10);
    }
    ~EntranceEffectDialogTest() override { model::classMxEffect::SetStepMilliseconds(m_step); }

    model::classMxEffect effect;

private:
    int m_step = model::classMxEffect::StepMilliseconds();
};

TEST_F(EntranceEffectDialogTest, OkAtOnceHandsTheValuesBackAndThePreviewRunsAtTwiceTheTime)
{
    OnDialog<frmMxEffect>([](frmMxEffect& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Effetto su finestra"));
        EXPECT_FALSE(form.windowFlags() & Qt::WindowCloseButtonHint);
        // The rows run from 0 to 30, so a row number equals the effect number shown at the start
        // of its text.
        ASSERT_EQ(form.lstEffectType->count(), 31);
        EXPECT_EQ(form.lstEffectType->item(0)->text(), QStringLiteral(" 0 - Nessun effetto"));
        EXPECT_EQ(form.lstEffectType->item(30)->text(), QStringLiteral("30 - Rimbalzo verso l'alto"));
        EXPECT_EQ(form.txtGrain->text(), QStringLiteral("10"));
        EXPECT_EQ(form.sldGrain->value(), 10);
        EXPECT_EQ(form.lstEffectType->currentRow(), 5);
        QTest::mouseClick(form.imgPreview, Qt::LeftButton);
        // Time 10 doubled gives the 20 in the product, so 120 steps are expected.
        EXPECT_EQ(form.LastPreviewSteps(), 6 * 20);
        EXPECT_EQ(form.picPreview->pos(), QPoint(8, 20)); // back at its place (127, 300 twips)
        form.cmdOk->click();
    });
    effect.ShowDialog();
    // OK marks the effect as modified even though no value was changed.
    EXPECT_TRUE(effect.Modified());
    EXPECT_EQ(effect.Mode(), 5);
    EXPECT_EQ(effect.Time(), 10);

    OnDialog<frmMxEffect>([](frmMxEffect& form) {
        form.lstEffectType->setCurrentRow(12);
        form.sldGrain->setValue(40);
        form.cmdCancel->click();
    });
    effect.ShowDialog();
    // The flag tells how the last dialog ended: it was set by the OK before and is cleared again
    // by this Cancel, while the row and time chosen in between are dropped.
    EXPECT_FALSE(effect.Modified());
    EXPECT_EQ(effect.Mode(), 5);
}

TEST_F(EntranceEffectDialogTest, DigitsChooseTheEffectByNumber)
{
    struct Case
    {
        const char* name;
        std::vector<int> digits;
        std::vector<int> chosen;
    };
    // Digits join up while the number exists in the list: 2 then 5 selects 25. After 3, a 1 would
    // make 31, beyond the last row 30, so it counts as a new number and selects 1. A leading 0
    // followed by 7 gives 7.
    const Case cases[] = {
        {"2, 5", {2, 5}, {2, 25}},
        {"3, 1 is beyond the list", {3, 1}, {3, 1}},
        {"0, 7", {0, 7}, {0, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OnDialog<frmMxEffect>([&](frmMxEffect& form) {
            for (size_t i = 0; i < c.digits.size(); ++i) {
                // The key code is counted up from Key_0, which works for the single digits 0 to 9
                // used here.
                QTest::keyClick(form.lstEffectType, Qt::Key(Qt::Key_0 + c.digits[i]));
                EXPECT_EQ(form.lstEffectType->currentRow(), c.chosen[i]);
            }
            form.cmdOk->click();
        });
        effect.ShowDialog();
        EXPECT_EQ(effect.Mode(), c.chosen.back());
    }
}

TEST_F(EntranceEffectDialogTest, ATimeOutOfRangeWarnsAsTheDialogIsFilled)
{
    effect.setTime(200);
    // Two answers for two warnings: one as the form is filled with 200, one when the word is
    // typed.
    prompts().AnswerMessage(platform::MsgResult::Ok).AnswerMessage(platform::MsgResult::Ok);
    OnDialog<frmMxEffect>([](frmMxEffect& form) {
        EXPECT_EQ(form.txtGrain->text(), QStringLiteral("1"));
        // Text that is no number is refused on leaving the box, which goes back to the 1 it held.
        TypeAndLeave(form.txtGrain, QStringLiteral("passo"), form.lstEffectType);
        EXPECT_EQ(form.txtGrain->text(), QStringLiteral("1"));
        form.cmdOk->click();
    });
    effect.ShowDialog();
    EXPECT_EQ(prompts().Messages(), QStringList(2, RangeMessage(1, 128)));
    // The value put in place of 200 is what OK hands back.
    EXPECT_EQ(effect.Time(), 1);
}

} // namespace
