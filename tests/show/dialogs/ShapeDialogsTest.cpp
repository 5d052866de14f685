/*
 * Tests the shape and line dialogs, which both edit the same model class, and the menu that offers
 * new shapes. For the dialogs a lambda works the form while ShowDialog runs, and the model is
 * compared afterwards; the menu is used directly and reports through a callback. Line sizes are
 * kept in model units, 15 to a pixel, and the longer side decides the orientation. Colours hold
 * red in the lowest byte.
 */
#include "tests/show/dialogs/SlideDialogsTestSupport.h"

#include "model/classGradient.h"
#include "model/classMxObjShape.h"
#include "platform/fx/FxShape.h"
#include "platform/ui/ScrollBar.h"
#include "show/dialogs/frmLineProp.h"
#include "show/dialogs/frmShapeMenu.h"
#include "show/dialogs/frmShapeProp.h"

#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

using show::dialogs::frmLineProp;
using show::dialogs::frmShapeMenu;
using show::dialogs::frmShapeProp;
using slidedialogstest::WithFileDialog;

namespace {

class ShapeDialogsTest : public slidedialogstest::SlideDialogsTest
{
protected:
    // Start values differ from what the tests later set, so that a lost or an unwanted write shows
    // up. BackStyle 1 is the plain fill, which the form shows as fill button 0.
    ShapeDialogsTest()
    {
        shape.setShape(7);
        shape.setBorderWidth(2);
        shape.setBorderColor(0x0000FF);
        shape.setFillStyle(0);
        shape.setSurroundColor(0x00FF00);
        shape.setBackStyle(1);
        shape.setBackColor(0xFF0000);
        shape.setShadowVisible(false);
        shape.setShadowColor(0x808080);
        shape.setShadowDropX(3);
        shape.setShadowDropY(4);
        shape.setDocPath(Folder());
    }

    // Makes a line from the shape class by giving it the line kind and the line shape code. Width
    // and height are in model units; the larger one is the length and the other the thickness.
    static model::classMxObjShape Line(int width, int height)
    {
        model::classMxObjShape line;
        line.setObjType(model::SlideObject::KindLine);
        line.setShape(model::classMxObjShape::kLineShape);
        line.setWidth(width);
        line.setHeight(height);
        line.setBackColor(0x112233);
        line.setBorderColor(0x445566);
        line.setBorderWidth(1);
        return line;
    }

    model::classMxObjShape shape;
};

// Tries both ways out without OK. The second round can reuse the shape because the first must have
// left it unchanged.
TEST_F(ShapeDialogsTest, CancelAndTheCloseBoxLeaveTheShape)
{
    for (const bool closeBox : {false, true}) {
        OnDialog<frmShapeProp>([closeBox](frmShapeProp& form) {
            form.optBackStyle[2]->click();
            form.chkShadow->click();
            form.vsbBorderWidth->setValue(9);
            if (closeBox)
                form.close();
            else
                form.cmdCancel->click();
        });
        shape.ShowDialog();
        EXPECT_FALSE(shape.Modified()) << closeBox;
        EXPECT_EQ(shape.BackStyle(), 1);
        EXPECT_EQ(shape.BorderWidth(), 2);
        EXPECT_FALSE(shape.ShadowVisible());
    }
}

// The fill button and the opaque box together give one BackStyle: the gradient button with the box
// switched leads to 4. The shape code 7 has no control in this test and must come through
// unchanged.
TEST_F(ShapeDialogsTest, OkCopiesBackAndKeepsTheKind)
{
    OnDialog<frmShapeProp>([](frmShapeProp& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Proprietà - Figura"));
        EXPECT_TRUE(form.optBackStyle[0]->isChecked());
        EXPECT_EQ(form.txtBorderWidth->text(), QStringLiteral("2"));
        form.optBackStyle[2]->click(); // "Sfumato"
        form.chkOpaque->click();        // translucent gradient
        form.optBackFill[1]->click();   // outside transparent
        form.chkShadow->click();
        form.vsbShadowDropX->setValue(-5);
        form.cmdOk->click();
    });
    shape.ShowDialog();
    EXPECT_TRUE(shape.Modified());
    EXPECT_EQ(shape.Shape(), 7);
    EXPECT_EQ(shape.BackStyle(), 4);
    // Outside button 1 stores FillStyle 1, while the surround colour is kept for a later return to
    // a filled outside.
    EXPECT_EQ(shape.FillStyle(), 1);
    EXPECT_EQ(shape.SurroundColor(), 0x00FF00) << "the colour last chosen stays";
    EXPECT_TRUE(shape.ShadowVisible());
    EXPECT_EQ(shape.ShadowDropX(), -5);
    EXPECT_EQ(shape.ShadowDropY(), 4);
    EXPECT_EQ(shape.PictureFile(), QString());

    // Filling the dialog selects a fill option: OK alone copies back.
    OnDialog<frmShapeProp>([](frmShapeProp& form) { form.cmdOk->click(); });
    shape.ShowDialog();
    EXPECT_TRUE(shape.Modified());
    EXPECT_EQ(shape.BackStyle(), 4);
}

// The picture is made outside the slide folder. OK must leave a copy inside it and store only the
// bare name, so that the name can be resolved against the document path.
TEST_F(ShapeDialogsTest, ThePictureFillIsCopiedIntoTheSlideFolderAndClearedByAnotherFill)
{
    const QString chosen = Picture(Elsewhere(QStringLiteral("wood.bmp")), Qt::darkYellow);
    OnDialog<frmShapeProp>([&](frmShapeProp& form) {
        form.optBackStyle[3]->click();
        EXPECT_TRUE(form.cmdImage->isEnabled());
        // The opaque box has no part in a picture fill, which is always stored as 5.
        EXPECT_FALSE(form.chkOpaque->isEnabled());
        WithFileDialog(chosen, [&] { form.cmdImage->click(); });
        form.cmdOk->click();
    });
    shape.ShowDialog();
    EXPECT_EQ(shape.BackStyle(), 5);
    EXPECT_EQ(shape.PictureFile(), QStringLiteral("wood.bmp"));
    EXPECT_TRUE(QFile::exists(Host(QStringLiteral("wood.bmp"))));

    // Reopened, the picture is in the preview; another fill clears the name.
    OnDialog<frmShapeProp>([](frmShapeProp& form) {
        EXPECT_TRUE(form.optBackStyle[3]->isChecked());
        EXPECT_FALSE(form.fxsPreview->Picture().isNull());
        // Going back to the plain fill stores BackStyle 1 and empties the picture name.
        form.optBackStyle[0]->click();
        form.cmdOk->click();
    });
    shape.ShowDialog();
    EXPECT_EQ(shape.BackStyle(), 1);
    EXPECT_EQ(shape.PictureFile(), QString());
}

TEST_F(ShapeDialogsTest, AMissingOrDamagedPictureIsReportedAndTheDialogOpens)
{
    // This file exists and starts like a bitmap but holds no image, so it takes the load-error
    // path and not the missing-file one.
    Write(QStringLiteral("broken.bmp"), QByteArray("BM not a picture"));
    struct Case
    {
        const char* file;
        const char* message;
    };
    for (const Case& c : {Case{"gone.bmp", "Manca il file: gone.bmp."},
                          Case{"broken.bmp", "Errore nel caricamento del file: broken.bmp."}}) {
        shape.setBackStyle(5);
        shape.setPictureFile(QString::fromLatin1(c.file));
        // One answer is queued per round, because each opening asks once about its picture.
        prompts().AnswerMessage(platform::MsgResult::Ok);
        // Set by the lambda, this proves that the form really came up after the message.
        bool opened = false;
        OnDialog<frmShapeProp>([&](frmShapeProp& form) {
            opened = true;
            form.cmdCancel->click();
        });
        shape.ShowDialog();
        EXPECT_TRUE(opened);
        // back() on an empty list is undefined, so the test must stop here if nothing was asked.
        // Messages pile up over the rounds, and the last one belongs to this round.
        ASSERT_FALSE(prompts().Asked().empty());
        // Only the start of the text is compared, which leaves room for further detail after the
        // file name.
        EXPECT_TRUE(prompts().Asked().back().text.startsWith(QString::fromUtf8(c.message)))
            << prompts().Asked().back().text.toStdString();
        EXPECT_EQ(prompts().Asked().back().icon, platform::MsgIcon::Exclamation);
    }
}

TEST_F(ShapeDialogsTest, AnOutOfRangeWidthIsRefused)
{
    prompts().AnswerMessage(platform::MsgResult::Ok);
    OnDialog<frmShapeProp>([](frmShapeProp& form) {
        // Moving the focus to another control triggers the range check. 300 is above 255, so both
        // the bar and the field fall back to 2.
        slidedialogstest::TypeAndLeave(form.txtBorderWidth, QStringLiteral("300"), form.optBackFill[0]);
        EXPECT_EQ(form.vsbBorderWidth->Value(), 2);
        EXPECT_EQ(form.txtBorderWidth->text(), QStringLiteral("2"));
        form.cmdOk->click();
    });
    shape.ShowDialog();
    EXPECT_EQ(prompts().Messages(), QStringList{slidedialogstest::RangeMessage(0, 255)});
    EXPECT_EQ(shape.BorderWidth(), 2);
}

// The border is set to 0 so that the sampled pixels show fill and shadow alone. FillStyle 1 makes
// the outside transparent, which the preview imitates with the colour of its frame.
TEST_F(ShapeDialogsTest, ThePreviewDrawsTheShadowAndTheOutsideInTheFrameColour)
{
    shape.setShape(0);
    shape.setBorderWidth(0);
    shape.setShadowVisible(true);
    shape.setShadowDropX(6);
    shape.setShadowDropY(6);
    shape.setShadowColor(0x000000);
    shape.setFillStyle(1);
    OnDialog<frmShapeProp>([](frmShapeProp& form) {
        const QImage look = form.fxsPreview->RenderImage();
        ASSERT_FALSE(look.isNull());
        const QColor fill = QColor(look.pixel(look.width() / 2, look.height() / 2));
        EXPECT_EQ(fill, QColor(0, 0, 255)) << "BackColor 0xFF0000 is blue";
        // Beside the shape's lower right corner lies its black shadow.
        const QColor shadow = QColor(look.pixel(look.width() - 3, look.height() - 3));
        EXPECT_EQ(shadow, QColor(Qt::black));
        // The transparent outside shows the frame's colour.
        EXPECT_EQ(form.fxsPreview->SurroundColor(), designer::FrameColor(form.fraPreview));
        form.cmdCancel->click();
    });
    shape.ShowDialog();
}

struct LineCase
{
    const char* name;
    int width;
    int height;
    bool vertical;          // as the dialog opens
    int pixels;             // thickness shown
    bool turn;              // choose the other orientation
    int thickness;          // pixels set before OK (-1: unchanged)
    int width2;
    int height2;
};

class LineDialogTest : public ShapeDialogsTest, public ::testing::WithParamInterface<LineCase>
{
};

TEST_P(LineDialogTest, OrientationAndThickness)
{
    const LineCase& c = GetParam();
    model::classMxObjShape line = Line(c.width, c.height);
    OnDialog<frmLineProp>([&](frmLineProp& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Proprietà - Linea"));
        EXPECT_EQ(form.optOrientation[1]->isChecked(), c.vertical);
        EXPECT_EQ(form.vsbThickness->Value(), c.pixels);
        EXPECT_EQ(form.txtThickness->text(), QString::number(c.pixels));
        if (c.turn)
            form.optOrientation[c.vertical ? 0 : 1]->click();
        if (c.thickness >= 0)
            form.vsbThickness->setValue(c.thickness);
        form.cmdOk->click();
    });
    line.ShowDialog();
    // OK marks the line as modified even in rows that change nothing.
    EXPECT_TRUE(line.Modified());
    EXPECT_EQ(line.Width(), c.width2);
    EXPECT_EQ(line.Height(), c.height2);
    EXPECT_EQ(line.Shape(), model::classMxObjShape::kLineShape);
}

// Equal sides count as horizontal, with 300 / 15 = 20 pixels of thickness. A thickness of 600 / 15
// = 40 is shown and survives an untouched OK, while setting 5 gives a height of 5 * 15 = 75 and
// leaves the length of 1500 alone.
INSTANTIATE_TEST_SUITE_P(
    Lines, LineDialogTest,
    ::testing::Values(LineCase{"SquareIsHorizontal", 300, 300, false, 20, false, -1, 300, 300},
                      LineCase{"VerticalTurnedHorizontal", 45, 450, true, 3, true, 3, 450, 45},
                      LineCase{"HorizontalTurnedVertical", 900, 30, false, 2, true, -1, 30, 900},
                      LineCase{"ThickerThanTheBarKeepsItsThickness", 1500, 600, false, 40, false, -1, 1500, 600},
                      LineCase{"ThinnerKeepsTheLength", 1500, 600, false, 40, false, 5, 1500, 75}),
    [](const ::testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

// The line opens vertical, so the click on button 0 is a real change that Cancel has to drop along
// with the border width. The thickness text is read-only; the bar is the way to change it.
TEST_F(ShapeDialogsTest, TheLineDialogCancelKeepsTheLineAndItsColours)
{
    model::classMxObjShape line = Line(45, 450);
    OnDialog<frmLineProp>([](frmLineProp& form) {
        EXPECT_EQ(form.txtThickness->isReadOnly(), true);
        form.optOrientation[0]->click();
        form.vsbBorderWidth->setValue(250);
        form.cmdCancel->click();
    });
    line.ShowDialog();
    EXPECT_FALSE(line.Modified());
    EXPECT_EQ(line.Width(), 45);
    EXPECT_EQ(line.Height(), 450);
    EXPECT_EQ(line.BorderWidth(), 1);
}

TEST(ShapeMenuTest, ButtonsGiveTheirShapeCodesAndTheMenuHides)
{
    frmShapeMenu menu;
    int inserted = -1;
    // The callback has to be in place before the first click, since it is how the chosen code gets
    // out of the menu.
    menu.setInsertShape([&](int code) { inserted = code; });
    // Tooltips and codes in button order. The codes do not follow that order, and each occurs
    // once, so a value left over from the previous button cannot pass for the right one.
    const std::vector<std::pair<const char*, int>> expected = {
        {"Rettangolo", 0}, {"Rettangolo smussato", 4}, {"Quadrato", 1}, {"Quadrato smussato", 5},
        {"Ovale", 2}, {"Cerchio", 3}, {"Esagono", 15}, {"Ottagono", 6},
        {"Stella", 7}, {"Pentagono", 14}, {"Rombo", 13}, {"Triangolo equilatero", 8},
        {"Triangolo con punta in basso", 12}, {"Triangolo con punta in alto", 10},
        {"Triangolo con punta a sinistra", 11}, {"Triangolo con punta a destra", 9}};
    for (int n = 1; n <= 16; ++n) {
        QToolButton* button = menu.btnShape[size_t(n - 1)];
        EXPECT_EQ(button->toolTip(), QString::fromUtf8(expected[size_t(n - 1)].first));
        EXPECT_FALSE(button->icon().isNull());
        // A click hides the menu, so it is shown again for every button; otherwise the visibility
        // check would pass without the click doing anything.
        menu.show();
        button->click();
        EXPECT_EQ(inserted, expected[size_t(n - 1)].second) << n;
        EXPECT_FALSE(menu.isVisible());
    }
    // Four buttons to a row.
    EXPECT_EQ(menu.btnShape[4]->y(), menu.btnShape[0]->y() + menu.btnShape[0]->height());
    // Button 3 is still level with button 0, while button 4 starts exactly one button height
    // lower, with no gap between the rows.
    EXPECT_EQ(menu.btnShape[3]->y(), menu.btnShape[0]->y());
}

} // namespace
