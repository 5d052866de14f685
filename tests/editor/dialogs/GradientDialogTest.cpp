/*
 * Drives the gradient dialog through the model: a handler is registered, ShowDialog opens the form
 * on the gradient, and the gradient is read afterwards. Answers to colour dialogs and warnings are
 * queued before the dialog opens. The tests follow steps, colours and style from the controls to
 * the preview and back to the model, and look at painted pixels for two of the styles.
 */
#include "tests/editor/dialogs/DialogsTestSupport.h"

#include "editor/dialogs/frmGradient.h"
#include "model/classGradient.h"

#include "platform/fx/FxShape.h"
#include "platform/ui/ScrollBar.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using dialogstest::RangeMessage;
using dialogstest::TypeAndLeave;
using editor::frmGradient;

namespace {

// Gives the tests known values that differ from one another, so a value handed back in the wrong
// place is noticed.
class GradientDialogTest : public dialogstest::DialogsTest
{
protected:
    GradientDialogTest()
    {
        // Red lies in the lowest byte of these colours and blue in the highest of the three, the
        // reverse of the order in a QRgb.
        gradient.setStartColor(0x0000FF); // red
        gradient.setEndColor(0xFF0000);   // blue
        gradient.setSteps(16);
        gradient.setStyle(3);
    }
    model::classGradient gradient;
};

TEST_F(GradientDialogTest, OkAtOnceHandsTheValuesBackAndCancelChangesNothing)
{
    OnDialog<frmGradient>([](frmGradient& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Sfumatura"));
        EXPECT_EQ(form.txtSteps->text(), QStringLiteral("16"));
        EXPECT_EQ(form.cboStyle->currentIndex(), 3);
        EXPECT_EQ(form.txtSteps->maxLength(), 3); // 1000 cannot be typed
        EXPECT_TRUE(form.Modified()); // selecting the stored style
        form.cmdOk->click();
    });
    gradient.ShowDialog();
    // Since filling the form already counts as a change, OK at once reports the gradient as
    // modified with its values unaltered.
    EXPECT_TRUE(gradient.Modified());
    EXPECT_EQ(gradient.StartColor(), 0x0000FF);
    EXPECT_EQ(gradient.Steps(), 16);
    EXPECT_EQ(gradient.Style(), 3);

    // The second dialog changes style and steps and is then cancelled, so both must keep the
    // values of the first round.
    OnDialog<frmGradient>([](frmGradient& form) {
        form.cboStyle->setCurrentIndex(7);
        form.vsbSteps->setValue(100);
        form.cmdCancel->click();
    });
    gradient.ShowDialog();
    // The flag set by the OK above is cleared by the Cancel.
    EXPECT_FALSE(gradient.Modified());
    EXPECT_EQ(gradient.Style(), 3);
    EXPECT_EQ(gradient.Steps(), 16);
}

TEST_F(GradientDialogTest, TheStyleListHoldsTheTwentyEntriesExactly)
{
    OnDialog<frmGradient>([](frmGradient& form) {
        // The count is asserted first, because the texts below are read by index up to 19.
        ASSERT_EQ(form.cboStyle->count(), 20);
        EXPECT_EQ(form.cboStyle->itemText(0), QStringLiteral(" 0 - Da sinistra verso destra"));
        // The spaces are part of the expected text: the blank at the end here and in the next
        // entry, and the double one in entry 17.
        EXPECT_EQ(form.cboStyle->itemText(14), QStringLiteral("14 - Ellisse verso il centro "));
        EXPECT_EQ(form.cboStyle->itemText(15), QStringLiteral("15 - Ellisse verso dal centro "));
        EXPECT_EQ(form.cboStyle->itemText(17), QStringLiteral("17 - Verticale  dal centro"));
        EXPECT_EQ(form.cboStyle->itemText(19), QStringLiteral("19 - Orizzontale dal centro"));
        form.cmdCancel->click();
    });
    gradient.ShowDialog();
}

TEST_F(GradientDialogTest, StepsColoursAndStyleComeBackAsChosen)
{
    // Queued before the dialog opens; the click on the end colour's label uses it up.
    prompts().AnswerColor(0x00FF00);
    OnDialog<frmGradient>([](frmGradient& form) {
        // Leaving the box commits the number: 200 has to arrive in the scroll bar and in the
        // preview as well.
        TypeAndLeave(form.txtSteps, QStringLiteral("200"), form.cboStyle);
        EXPECT_EQ(form.vsbSteps->Value(), 200);
        EXPECT_EQ(form.fxsPreview->GSteps(), 200);
        QTest::mouseClick(form.lblEndColor, Qt::LeftButton);
        EXPECT_EQ(frmGradient::LabelColor(form.lblEndColor), 0x00FF00);
        EXPECT_EQ(form.fxsPreview->GColor2(), 0x00FF00);
        // 19 is the last of the twenty entries, so the end of the list is covered too.
        form.cboStyle->setCurrentIndex(19);
        form.cmdOk->click();
    });
    gradient.ShowDialog();
    EXPECT_EQ(gradient.Steps(), 200);
    EXPECT_EQ(gradient.EndColor(), 0x00FF00);
    EXPECT_EQ(gradient.Style(), 19);
}

TEST_F(GradientDialogTest, StepsOutOfRangeAreRefusedAndACancelledColourStays)
{
    // One text for each way to be wrong: 1 is below the lower bound 2, 300 is above 256, and "xy"
    // is no number.
    const char* const typed[] = {"1", "300", "xy"};
    for (size_t i = 0; i < std::size(typed); ++i)
        prompts().AnswerMessage(platform::MsgResult::Ok);
    // An empty answer stands for a cancelled colour dialog, after which the label must keep its
    // red.
    prompts().AnswerColor(std::nullopt);
    OnDialog<frmGradient>([&](frmGradient& form) {
        for (const char* text : typed) {
            TypeAndLeave(form.txtSteps, QString::fromLatin1(text), form.cboStyle);
            // The box returns to 16 after a refusal, so the three texts are tried from the same
            // starting value.
            EXPECT_EQ(form.txtSteps->text(), QStringLiteral("16")) << text;
        }
        QTest::mouseClick(form.lblStartColor, Qt::LeftButton);
        EXPECT_EQ(frmGradient::LabelColor(form.lblStartColor), 0x0000FF);
        form.cmdOk->click();
    });
    gradient.ShowDialog();
    EXPECT_EQ(prompts().Messages(), QStringList(3, RangeMessage(2, 256)));
    EXPECT_EQ(gradient.Steps(), 16);
    EXPECT_EQ(gradient.StartColor(), 0x0000FF);
}

TEST_F(GradientDialogTest, ThePreviewPaintsTheChosenStyle)
{
    // The largest number of steps gives the smoothest run of colours, so pixels near the edges
    // come close to the pure end colours.
    gradient.setStyle(0);
    gradient.setSteps(256);
    OnDialog<frmGradient>([](frmGradient& form) {
        // The limits leave some room, because the pixels tested lie one in from the edge and need
        // not be exactly red or blue.
        const auto red = [](QRgb c) { return qRed(c) > 200 && qBlue(c) < 50; };
        const auto blue = [](QRgb c) { return qBlue(c) > 200 && qRed(c) < 50; };
        QImage look = form.fxsPreview->RenderImage();
        const int w = look.width(), h = look.height();
        // 0: from left to right.
        EXPECT_TRUE(red(look.pixel(1, h / 2)));
        EXPECT_TRUE(blue(look.pixel(w - 2, h / 2)));
        // The colour changes across the width alone, so two points of the same column must match.
        EXPECT_EQ(look.pixel(w / 2, 1), look.pixel(w / 2, h - 2));
        // 2: from the top to the bottom.
        form.cboStyle->setCurrentIndex(2);
        // The image is a copy of what was painted earlier, so it has to be rendered again after
        // the style changes.
        look = form.fxsPreview->RenderImage();
        EXPECT_TRUE(red(look.pixel(w / 2, 1)));
        EXPECT_TRUE(blue(look.pixel(w / 2, h - 2)));
        // Now the colour changes down the height, so two points of the same row must match.
        EXPECT_EQ(look.pixel(1, h / 2), look.pixel(w - 2, h / 2));
        form.cmdCancel->click();
    });
    gradient.ShowDialog();
}

} // namespace
