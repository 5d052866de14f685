/*
 * Runs the dialogs for picture effects through classFxEffect::ShowDialog: frmFxEffect first, then
 * frmFxEffectMore behind cmdMore, and from there frmGradient. One modal hook, set by OnDialogs
 * before ShowDialog, passes each dialog to the handler for its type. The effect object carries the
 * values in and, once the dialogs have closed, the accepted ones out; it lives on between calls
 * within a test, so a second ShowDialog starts from the results of the first. The checks on the
 * preview count its replays and compare its picture with the two sample bitmaps.
 */
#include "tests/editor/dialogs/DialogsTestSupport.h"

#include "editor/dialogs/EffectPreview.h"
#include "editor/dialogs/frmFxEffect.h"
#include "editor/dialogs/frmFxEffectMore.h"
#include "editor/dialogs/frmGradient.h"
#include "model/classFxEffect.h"

#include "platform/fx/FxPicture.h"
#include "platform/ui/Events.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTest>

using dialogstest::RangeMessage;
using dialogstest::TypeAndLeave;
using editor::EffectPreview;
using editor::frmFxEffect;
using editor::frmFxEffectMore;

namespace {

class TransitionEffectDialogTest : public dialogstest::DialogsTest
{
protected:
    TransitionEffectDialogTest()
    {
        // The shortest run: two steps, paced at the shortest pause.
        effect.setMEffect(7);
        effect.setMGrain(255);
        effect.setMDelay(0);
        // The entrance values 4, 7 and 3 differ field by field from the ones above, so that a test
        // can tell whether they come back untouched.
        effect.setTEffect(4);
        effect.setTGrain(7);
        effect.setTDelay(3);
    }
    // The main dialog and, behind "Alt&ri...", the further one and the
    // gradient dialog, each to its own handler.
    void OnDialogs(std::function<void(frmFxEffect&)> main, std::function<void(frmFxEffectMore&)> more = {},
                   std::function<void(editor::frmGradient&)> gradient = {})
    {
        // The handlers are captured by value, because the hook runs after OnDialogs has returned
        // and its parameters are gone. An empty handler counts as none: its dialog then falls
        // through to the failure at the end.
        program().onModal([=](QDialog& dialog) {
            // The replay waits in the event queue; without this call a handler would run too early
            // to see Replays() at 1.
            platform::DoEvents(); // the replay that follows the activation
            if (auto* form = dynamic_cast<frmFxEffect*>(&dialog))
                main(*form);
            else if (auto* form = dynamic_cast<frmFxEffectMore*>(&dialog); form && more)
                more(*form);
            else if (auto* form = dynamic_cast<editor::frmGradient*>(&dialog); form && gradient)
                gradient(*form);
            else
                ADD_FAILURE() << "unexpected dialog " << dialog.objectName().toStdString();
        });
    }
    static bool SamePicture(const QImage& a, const QImage& b)
    {
        // QImage treats pictures in different formats as unequal, so both are converted first and
        // the pixels decide.
        return a.convertToFormat(QImage::Format_RGB32) == b.convertToFormat(QImage::Format_RGB32);
    }

    model::classFxEffect effect;
};

TEST_F(TransitionEffectDialogTest, TheFirstReplayEndsOnTheOtherPictureAndOkHandsTheValuesBack)
{
    OnDialogs([](frmFxEffect& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Proprietà - Effetti"));
        // Rows 0 to 113, so a row number is also the effect number.
        ASSERT_EQ(form.lstEffectType->count(), 114);
        EXPECT_EQ(form.lstEffectType->item(0)->text(), QStringLiteral(" 0 - Nessun effetto"));
        EXPECT_EQ(form.lstEffectType->item(113)->text(), QStringLiteral("113 - Incastro linee verticali"));
        EXPECT_EQ(form.fxiPreview->PixelSize(), QSize(179, 117));
        EXPECT_EQ(form.txtGrain->text(), QStringLiteral("255"));
        EXPECT_FALSE(form.cmdMore->isEnabled());
        // Becoming active replayed the chosen effect onto bitmap 2.
        EXPECT_EQ(form.Replays(), 1);
        EXPECT_FALSE(form.PreviewPlaying());
        EXPECT_EQ(form.fxiPreview->MEffect(), 7);
        const QImage look = form.fxiPreview->RenderImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_TRUE(SamePicture(look, EffectPreview::Bitmap(2)));
        // This comparison guards the one before it: it would fail if both bitmaps looked alike and
        // the match proved nothing.
        EXPECT_FALSE(SamePicture(look, EffectPreview::Bitmap(1)));
        // True although the handler has changed nothing; Cancel below is what leaves the effect
        // unmodified.
        EXPECT_TRUE(form.Modified());
        form.cmdOk->click();
    });
    effect.ShowDialog(false);
    EXPECT_TRUE(effect.Modified());
    EXPECT_EQ(effect.MEffect(), 7);
    EXPECT_EQ(effect.MGrain(), 255);
    EXPECT_FALSE(effect.EffectMoreEnabled());

    OnDialogs([](frmFxEffect& form) {
        form.lstEffectType->setCurrentRow(20);
        form.sldDelay->setValue(90);
        form.cmdCancel->click();
    });
    effect.ShowDialog(false);
    EXPECT_FALSE(effect.Modified());
    EXPECT_EQ(effect.MEffect(), 7);
    EXPECT_EQ(effect.MDelay(), 0);
}

TEST_F(TransitionEffectDialogTest, EffectZeroKeepsThePictureAndSlidersReachThePreview)
{
    OnDialogs([](frmFxEffect& form) {
        const QImage shown = form.fxiPreview->Picture();
        form.lstEffectType->setCurrentRow(0);
        EXPECT_TRUE(SamePicture(form.fxiPreview->Picture(), shown));
        // Effect 0 plays nothing, so the count stays at 1.
        EXPECT_EQ(form.Replays(), 1);
        form.lstEffectType->setCurrentRow(3);
        EXPECT_EQ(form.Replays(), 2);
        // The two bitmaps take turns: the opening replay ended on 2, so this one ends on 1.
        EXPECT_TRUE(SamePicture(form.fxiPreview->Picture(), EffectPreview::Bitmap(1)));
        form.sldDelay->setValue(12);
        EXPECT_EQ(form.txtDelay->text(), QStringLiteral("12"));
        EXPECT_EQ(form.fxiPreview->MDelay(), 12);
        form.cmdOk->click();
    });
    effect.ShowDialog(false);
    EXPECT_EQ(effect.MEffect(), 3);
    EXPECT_EQ(effect.MDelay(), 12);
}

TEST_F(TransitionEffectDialogTest, DigitsChooseTheEffectByNumber)
{
    struct Case
    {
        const char* name;
        std::vector<int> digits;
        std::vector<int> chosen;
    };
    // A digit is appended to the number typed so far as long as the result is in the list: 1, then
    // 11, then 11 * 10 + 3 = 113. If it would pass 113, the digit starts a new number: 12 and 0
    // would make 120, so row 0 is chosen.
    const Case cases[] = {
        {"1, 1, 3", {1, 1, 3}, {1, 11, 113}},
        {"1, 2, 0", {1, 2, 0}, {1, 12, 0}},
        {"9, 9", {9, 9}, {9, 99}},
        {"5, 0, 0: 500 is beyond the list", {5, 0, 0}, {5, 50, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OnDialogs([&](frmFxEffect& form) {
            for (size_t i = 0; i < c.digits.size(); ++i) {
                // The row selected on opening does not count as typed: the first pass starts at 7,
                // and 1 selects row 1, not 71.
                QTest::keyClick(form.lstEffectType, Qt::Key(Qt::Key_0 + c.digits[i]));
                EXPECT_EQ(form.lstEffectType->currentRow(), c.chosen[i]);
            }
            form.cmdOk->click();
        });
        effect.ShowDialog(false);
        EXPECT_EQ(effect.MEffect(), c.chosen.back());
    }
}

TEST_F(TransitionEffectDialogTest, NumbersOutOfRangeAreRefused)
{
    prompts().AnswerMessage(platform::MsgResult::Ok).AnswerMessage(platform::MsgResult::Ok);
    OnDialogs([](frmFxEffect& form) {
        // Grain starts at 1 and delay at 0, so 0 is refused for the one, while the delay box is
        // tested with a word.
        TypeAndLeave(form.txtGrain, QStringLiteral("0"), form.lstEffectType);
        EXPECT_EQ(form.txtGrain->text(), QStringLiteral("255"));
        TypeAndLeave(form.txtDelay, QStringLiteral("lento"), form.lstEffectType);
        EXPECT_EQ(form.txtDelay->text(), QStringLiteral("0"));
        form.cmdOk->click();
    });
    effect.ShowDialog(false);
    EXPECT_EQ(prompts().Messages(), (QStringList{RangeMessage(1, 255), RangeMessage(0, 255)}));
}

TEST_F(TransitionEffectDialogTest, FurtherEffectsComeBackAndAHiddenEntranceTabPassesUnchanged)
{
    // TEffectEnabled is not set here, which is what keeps tab 1 hidden. The values of that tab
    // must still come back as 4, 7 and 3.
    effect.setEffectMoreEnabled(true); // the entrance settings reach the dialogs
    OnDialogs(
        [](frmFxEffect& form) {
            EXPECT_TRUE(form.cmdMore->isEnabled());
            form.cmdMore->click();
            // Moving on to the further dialog closes the main one without cmdOk.
            EXPECT_FALSE(form.isVisible());
        },
        [](frmFxEffectMore& more) {
            EXPECT_EQ(more.windowTitle(), QStringLiteral("Altri effetti"));
            EXPECT_EQ(more.tabEffects->currentIndex(), 0);
            EXPECT_FALSE(more.tabEffects->isTabVisible(1)); // no "Entrata"
            EXPECT_EQ(more.tabEffects->tabText(3), QStringLiteral("Rotolo"));
            EXPECT_EQ(more.cobMEffect->itemText(0), QStringLiteral("0 - Nessun effetto"));
            EXPECT_EQ(more.cobMEffect->itemText(44), QStringLiteral("44 - Doppia venez. in uscita"));
            EXPECT_EQ(more.cobMEffect->itemText(51), QStringLiteral("51 - Disabilitato"));
            EXPECT_EQ(more.cobDEffect2->itemText(11), QStringLiteral("11 - Disabilitato"));
            EXPECT_EQ(more.cobDEffect2->itemText(51), QStringLiteral("51 - Cattura schermo"));
            EXPECT_EQ(more.cobDMode->itemText(3), QStringLiteral("3 - Passo triplo"));
            EXPECT_EQ(more.cobMEffect->currentIndex(), 7);
            EXPECT_EQ(more.txtWandWidth->text(), QStringLiteral("0")); // the roll is off
            more.cobDMode->setCurrentIndex(2);
            more.cobDEffect1->setCurrentIndex(3);
            more.cobDEffect2->setCurrentIndex(55); // "Disabilitato" is taken like any other
            // A roll size above 0 switches the roll on; there is no separate switch set here.
            TypeAndLeave(more.txtWandWidth, QStringLiteral("30"), more.cobDMode);
            EXPECT_TRUE(more.fxiPreview->Wand());
            EXPECT_GT(more.Replays(), 0);
            more.cmdOk->click();
        });
    effect.ShowDialog(true);
    EXPECT_TRUE(effect.Modified());
    EXPECT_TRUE(effect.EffectMoreEnabled());
    EXPECT_EQ(effect.MEffect(), 7);
    EXPECT_EQ(effect.DMode(), 2);
    EXPECT_EQ(effect.DEffect1(), 3);
    EXPECT_EQ(effect.DEffect2(), 55);
    EXPECT_TRUE(effect.WandEnabled());
    EXPECT_EQ(effect.WandWidth(), 30);
    EXPECT_EQ(effect.TEffect(), 4);
    EXPECT_EQ(effect.TGrain(), 7);
    EXPECT_EQ(effect.TDelay(), 3);

    // A roll size of 0 turns the roll off, and shows as 0 next time.
    OnDialogs([](frmFxEffect& form) { form.cmdMore->click(); },
              [](frmFxEffectMore& more) {
                  EXPECT_EQ(more.txtWandWidth->text(), QStringLiteral("30"));
                  TypeAndLeave(more.txtWandWidth, QStringLiteral("0"), more.cobDMode);
                  // The preview keeps a width of 1 while the box holds 0; the effect gets 0 with
                  // the roll off.
                  EXPECT_EQ(more.fxiPreview->WandWidth(), 1);
                  more.cmdOk->click();
              });
    effect.ShowDialog(true);
    EXPECT_FALSE(effect.WandEnabled());
    EXPECT_EQ(effect.WandWidth(), 0);
    OnDialogs([](frmFxEffect& form) { form.cmdMore->click(); },
              [](frmFxEffectMore& more) {
                  EXPECT_EQ(more.txtWandWidth->text(), QStringLiteral("0"));
                  more.cmdCancel->click();
              });
    effect.ShowDialog(true);
}

TEST_F(TransitionEffectDialogTest, CancellingFurtherEffectsStillClosesTheMainDialogWithItsValues)
{
    OnDialogs(
        [](frmFxEffect& form) {
            // What was chosen in the main dialog counts as accepted once cmdMore is clicked, so 9
            // is kept. Cancel in the further dialog drops its own change alone: DMode stays 0 and
            // EffectMoreEnabled false.
            form.lstEffectType->setCurrentRow(9);
            form.cmdMore->click();
        },
        [](frmFxEffectMore& more) {
            more.cobDMode->setCurrentIndex(3);
            more.cmdCancel->click();
        });
    // The argument true makes cmdMore available, even with EffectMoreEnabled still false.
    effect.ShowDialog(true);
    EXPECT_TRUE(effect.Modified());
    EXPECT_FALSE(effect.EffectMoreEnabled());
    EXPECT_EQ(effect.MEffect(), 9);
    EXPECT_EQ(effect.DMode(), 0);
}

TEST_F(TransitionEffectDialogTest, TheEntranceTabWithItsStartingGradient)
{
    effect.setEffectMoreEnabled(true);
    effect.setTEffectEnabled(true);
    OnDialogs([](frmFxEffect& form) { form.cmdMore->click(); },
              [](frmFxEffectMore& more) {
                  EXPECT_TRUE(more.tabEffects->isTabVisible(1));
                  EXPECT_EQ(more.cobTEffect->currentIndex(), 4);
                  EXPECT_FALSE(more.optGradient->isChecked());
                  more.optGradient->click();
                  EXPECT_EQ(more.fxiPreview->TStyle(), 8);
                  // The gradient dialog opens and closes within this click: its handler picks
                  // style 5, and the preview has it by the next line.
                  more.cmdChangeGrad->click();
                  EXPECT_EQ(more.fxiPreview->TGStyle(), 5);
                  // Replaces the opening entrance effect 4, so a result of 60 shows that the tab's
                  // values were taken over.
                  more.cobTEffect->setCurrentIndex(60);
                  more.cmdOk->click();
              },
              [](editor::frmGradient& gradient) {
                  gradient.cboStyle->setCurrentIndex(5);
                  gradient.cmdOk->click();
              });
    effect.ShowDialog(true);
    EXPECT_EQ(effect.TEffect(), 60);
    EXPECT_EQ(effect.TStyle(), 8);
    EXPECT_EQ(effect.TGStyle(), 5);
}

} // namespace
