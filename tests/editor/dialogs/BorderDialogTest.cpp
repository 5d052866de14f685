/*
 * Opens the border dialog on a known border and works its controls from a hook while ShowDialog is
 * running. A case queues the hook first, calls ShowDialog and then looks at the border: OK carries
 * the form's values into it, Cancel leaves them out. Messages and colour choices are answered from
 * scripted prompts, also queued beforehand. The preview is checked while the form is open, by its
 * properties and by the pixels it renders.
 */
#include "tests/editor/dialogs/DialogsTestSupport.h"

#include "editor/dialogs/frmFxBorder.h"
#include "model/classFxBorder.h"

#include "platform/fx/FxLabel.h"
#include "platform/ui/ScrollBar.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using dialogstest::RangeMessage;
using dialogstest::TypeAndLeave;
using editor::frmFxBorder;

namespace {

class BorderDialogTest : public dialogstest::DialogsTest
{
protected:
    BorderDialogTest()
    {
        // The widths 2, 4 and 3 differ so that a mixed-up field shows. The inner band has relief
        // and a gradient, the outer one neither, which gives one enabled and one greyed gradient
        // box.
        border.setBorderWidth(2);
        border.setBorderColor(0x000000);
        border.setInnerStyle(1);
        border.setInnerGrad(1);
        border.setInnerWidth(4);
        border.setInnerColor1(0x0000FF);
        border.setInnerColor2(0x00FFFF);
        border.setOuterStyle(0);
        border.setOuterGrad(0);
        border.setOuterWidth(3);
        border.setOuterColor1(0xFF0000);
        border.setOuterColor2(0x00FF00);
    }
    model::classFxBorder border;
};

TEST_F(BorderDialogTest, OkAtOnceHandsTheValuesBackAndCancelChangesNothing)
{
    OnDialog<frmFxBorder>([](frmFxBorder& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Proprietà - Bordo"));
        EXPECT_EQ(form.txtInnerWidth->text(), QStringLiteral("4"));
        EXPECT_EQ(form.cboInnerStyle->itemText(2), QStringLiteral("Altorilievo"));
        EXPECT_EQ(form.cboInnerGrad->itemText(1), QStringLiteral("Singola"));
        EXPECT_FALSE(form.cboOuterGrad->isEnabled()); // the outer band has no relief
        EXPECT_TRUE(form.cboInnerGrad->isEnabled());
        EXPECT_EQ(form.vsbInnerWidth->Min(), 30); // upside down
        // The form's flag is already true before any change, so OK at once reports the border as
        // modified.
        EXPECT_TRUE(form.Modified());
        form.cmdOk->click();
    });
    border.ShowDialog();
    EXPECT_TRUE(border.Modified());
    EXPECT_EQ(border.InnerWidth(), 4);
    EXPECT_EQ(border.InnerGrad(), 1);
    EXPECT_EQ(border.OuterColor2(), 0x00FF00);

    OnDialog<frmFxBorder>([](frmFxBorder& form) {
        form.vsbOuterWidth->setValue(20);
        form.cboInnerStyle->setCurrentIndex(0);
        form.cmdCancel->click();
    });
    border.ShowDialog();
    // Cancel has to clear the flag that the first round left true, besides keeping width 3 and
    // style 1.
    EXPECT_FALSE(border.Modified());
    EXPECT_EQ(border.OuterWidth(), 3);
    EXPECT_EQ(border.InnerStyle(), 1);
}

TEST_F(BorderDialogTest, NoReliefResetsAndGreysTheBandsGradient)
{
    prompts().AnswerColor(0x123456);
    OnDialog<frmFxBorder>([](frmFxBorder& form) {
        form.cboInnerStyle->setCurrentIndex(0);
        EXPECT_EQ(form.cboInnerGrad->currentIndex(), 0);
        EXPECT_FALSE(form.cboInnerGrad->isEnabled());
        EXPECT_EQ(form.fxlPreview->BInnerGrad(), 0);
        // Choosing a relief again enables the box but does not bring back the earlier gradient 1;
        // it stays at the 0 set by the reset.
        form.cboInnerStyle->setCurrentIndex(2);
        EXPECT_TRUE(form.cboInnerGrad->isEnabled());
        EXPECT_EQ(form.cboInnerGrad->currentIndex(), 0);
        // Relief and gradient reach the preview apart: 2 and 2 is code 6,
        // and no relief with a single gradient is not mistaken for raised.
        form.cboInnerGrad->setCurrentIndex(2);
        EXPECT_EQ(form.fxlPreview->BInnerRelief(), 2);
        EXPECT_EQ(form.fxlPreview->BInnerGrad(), 2);
        EXPECT_EQ(form.fxlPreview->BInnerStyle(), 6);
        form.cboOuterStyle->setCurrentIndex(1);
        form.cboOuterGrad->setCurrentIndex(1);
        EXPECT_EQ(form.fxlPreview->BOuterRelief(), 1);
        EXPECT_EQ(form.fxlPreview->BOuterGrad(), 1);
        // The click asks for a colour and takes the 0x123456 queued at the top.
        QTest::mouseClick(form.lblOuterColor1, Qt::LeftButton);
        EXPECT_EQ(form.fxlPreview->BOuterColor1(), 0x123456);
        form.cmdOk->click();
    });
    border.ShowDialog();
    EXPECT_EQ(border.InnerStyle(), 2);
    EXPECT_EQ(border.InnerGrad(), 2);
    EXPECT_EQ(border.OuterGrad(), 1);
    EXPECT_EQ(border.OuterColor1(), 0x123456);
}

TEST_F(BorderDialogTest, WidthsOutOfRangeAreRefusedAndAnOutlineOfZeroIsAllowed)
{
    struct Case
    {
        const char* name;
        // A pointer to member lets one loop reach different boxes of a form that does not exist
        // yet when the table is built.
        QLineEdit* frmFxBorder::*box;
        const char* typed;
        int lower, upper;
        const char* kept;
    };
    const Case cases[] = {
        {"inner 31", &frmFxBorder::txtInnerWidth, "31", 1, 30, "4"},
        {"outer 0", &frmFxBorder::txtOuterWidth, "0", 1, 30, "3"},
        {"outline 256", &frmFxBorder::txtBorderWidth, "256", 0, 255, "2"},
        {"outline text", &frmFxBorder::txtBorderWidth, "spesso", 0, 255, "2"},
    };
    QStringList expected;
    for (const Case& c : cases) {
        // One Ok for each refusal, with the expected texts gathered in the same order. Comparing
        // the whole list at the end also shows that typing 0 for the outline raised no fifth
        // message.
        prompts().AnswerMessage(platform::MsgResult::Ok);
        expected << RangeMessage(c.lower, c.upper);
    }
    OnDialog<frmFxBorder>([&](frmFxBorder& form) {
        for (const Case& c : cases) {
            TypeAndLeave(form.*c.box, QString::fromLatin1(c.typed), form.cboInnerStyle);
            EXPECT_EQ((form.*c.box)->text(), QString::fromLatin1(c.kept)) << c.name;
        }
        TypeAndLeave(form.txtBorderWidth, QStringLiteral("0"), form.cboInnerStyle);
        EXPECT_EQ(form.fxlPreview->BorderWidth(), 0);
        form.cmdOk->click();
    });
    border.ShowDialog();
    EXPECT_EQ(prompts().Messages(), expected);
    EXPECT_EQ(border.BorderWidth(), 0);
    EXPECT_EQ(border.InnerWidth(), 4);
}

TEST_F(BorderDialogTest, ThePreviewDrawsEachBandWithItsColours)
{
    // With no outline the outer band, 6 wide, starts at the edge and covers x = 0 to 5, so the
    // pixel read at x = 2 lies within it.
    border.setBorderWidth(0);
    border.setInnerStyle(0);
    border.setOuterStyle(2); // raised: colour 1 on top, or colour 2: either way the band shows
    border.setOuterWidth(6);
    OnDialog<frmFxBorder>([](frmFxBorder& form) {
        const QImage look = form.fxlPreview->RenderImage();
        const int h = look.height();
        // QRgb has blue in its lowest byte, the reverse of the record: outer colour 1, 0xFF0000,
        // is read here as 0x0000FF, while green 0x00FF00 looks the same in both. The masks below
        // drop the alpha byte.
        const QRgb edge = look.pixel(2, h / 2);
        const QRgb inside = look.pixel(look.width() / 2, h / 2);
        EXPECT_EQ(inside & 0xFFFFFF, 0xFFFFFFu); // the face stays white
        // The outer band takes one of its two colours (blue 0xFF0000, green 0x00FF00 as records keep them).
        EXPECT_TRUE((edge & 0xFFFFFF) == 0x0000FFu || (edge & 0xFFFFFF) == 0x00FF00u) << std::hex << edge;
        form.cboOuterStyle->setCurrentIndex(0);
        const QImage flat = form.fxlPreview->RenderImage();
        EXPECT_EQ(flat.pixel(2, h / 2) & 0xFFFFFF, 0xFFFFFFu); // no relief: no band
        form.cmdCancel->click();
    });
    border.ShowDialog();
}

} // namespace
