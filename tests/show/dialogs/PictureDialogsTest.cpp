/*
 * Tests the background and image dialogs by letting a lambda act on the form while ShowDialog
 * runs, then reading the model. The fixtures write small pictures into the test folder and give
 * the models bare file names plus that folder as document path. Besides stored values, some tests
 * render the preview and read single pixels. Colours in the models hold red in the lowest byte, so
 * 0x0000FF is red and 0xFF0000 is blue, the reverse of QColor's usual hex notation.
 */
#include "tests/show/dialogs/SlideDialogsTestSupport.h"

#include "model/classGradient.h"
#include "model/classMxObjBackg.h"
#include "model/classMxObjImage.h"
#include "platform/fx/FxPicture.h"
#include "show/dialogs/frmBackgProp.h"
#include "show/dialogs/frmImageProp.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

using show::dialogs::frmBackgProp;
using show::dialogs::frmImageProp;

namespace {

class BackgroundDialogTest : public slidedialogstest::SlideDialogsTest
{
protected:
    // The three colours differ from one another, so a mix-up between the plain colour and either
    // end of the gradient shows in the checks.
    BackgroundDialogTest()
    {
        background.setBackColor(0x00FF00);
        background.Gradient().setStartColor(0x0000FF);
        background.Gradient().setEndColor(0xFF0000);
        background.Gradient().setSteps(64);
        background.Gradient().setStyle(0);
        background.setDocPath(Folder());
    }
    model::classMxObjBackg background;
};

// One row describes the background as it opens, the clicks made and the Autosize expected after
// OK.
struct BackgroundCase
{
    const char* name;
    int autosize;       // as it opens
    bool picture;       // the background has a picture file
    int option;         // 0 "Colorato", 1 "Sfumato", 2 "Immagine", then a sizing 0-2 (-1 none)
    int sizing;
    // Autosize after OK: 4 for a plain colour, 5 for a gradient, and the sizing index plus one for
    // a picture, so sizing 1 gives 2. A picture that opens with 0 keeps 0 until a sizing is
    // clicked.
    int stored;
};

class BackgroundOptionsTest : public BackgroundDialogTest, public ::testing::WithParamInterface<BackgroundCase>
{
};

TEST_P(BackgroundOptionsTest, OkStoresWhatTheBackgroundShows)
{
    const BackgroundCase& c = GetParam();
    if (c.picture) {
        // The picture must be on disk before the dialog opens, because the image option is only
        // enabled when there is one.
        Picture(QStringLiteral("sky.bmp"), Qt::cyan);
        background.setFileName(QStringLiteral("sky.bmp"));
    }
    background.setAutosize(c.autosize);
    OnDialog<frmBackgProp>([&](frmBackgProp& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Proprietà - Sfondo"));
        EXPECT_EQ(form.optImage->isEnabled(), c.picture);
        std::array<QRadioButton*, 3> options{form.optColor, form.optGradient, form.optImage};
        // A radio button that is already checked still emits clicked when clicked again. Skipping
        // that click keeps rows that start on the wanted option down to what OK alone does.
        if (!options[size_t(c.option)]->isChecked())
            options[size_t(c.option)]->click();
        if (c.sizing >= 0)
            form.optOptions[size_t(c.sizing)]->click();
        form.cmdOk->click();
    });
    background.ShowDialog();
    // This holds even for SizingZeroStaysUntilChosen, where Autosize goes in and comes out as 0:
    // OK marks the model without comparing values.
    EXPECT_TRUE(background.Modified());
    EXPECT_EQ(background.Autosize(), c.stored);
    // The colour and the gradient survive whichever option is chosen, so switching back later
    // finds the earlier values.
    EXPECT_EQ(background.BackColor(), 0x00FF00);
    EXPECT_EQ(background.Gradient().StartColor(), 0x0000FF);
    EXPECT_EQ(background.Gradient().EndColor(), 0xFF0000);
    EXPECT_EQ(background.Gradient().Steps(), 64);
}

INSTANTIATE_TEST_SUITE_P(
    Options, BackgroundOptionsTest,
    ::testing::Values(BackgroundCase{"ColouredFromGradient", 5, false, 0, -1, 4},
                      BackgroundCase{"ShadedFromColour", 4, false, 1, -1, 5},
                      BackgroundCase{"PictureFitted", 4, true, 2, 1, 2},
                      BackgroundCase{"PictureTiled", 1, true, 2, 2, 3},
                      BackgroundCase{"SizingZeroStaysUntilChosen", 0, true, 2, -1, 0},
                      BackgroundCase{"SizingZeroChosen", 0, true, 2, 0, 1}),
    [](const ::testing::TestParamInfo<BackgroundCase>& info) { return std::string(info.param.name); });

// Page 1 holds the picture sizing and is visible only while the picture option is chosen. The
// first dialog opens as a colour without a file, the second as a picture with Autosize 3, which
// checks sizing button 3 - 1 = 2.
TEST_F(BackgroundDialogTest, PagesFollowThePictureAndCancelLeavesTheBackground)
{
    background.setAutosize(4);
    OnDialog<frmBackgProp>([](frmBackgProp& form) {
        EXPECT_FALSE(form.tabProperties->isTabVisible(1));
        EXPECT_FALSE(form.optImage->isEnabled());
        form.optGradient->click();
        EXPECT_TRUE(form.cmdGradient->isEnabled());
        EXPECT_FALSE(form.lblColor->isEnabled());
        form.cmdCancel->click();
    });
    background.ShowDialog();
    EXPECT_FALSE(background.Modified());
    EXPECT_EQ(background.Autosize(), 4);

    Picture(QStringLiteral("sky.bmp"), Qt::cyan);
    background.setFileName(QStringLiteral("sky.bmp"));
    background.setAutosize(3);
    OnDialog<frmBackgProp>([](frmBackgProp& form) {
        EXPECT_TRUE(form.tabProperties->isTabVisible(1));
        EXPECT_EQ(form.tabProperties->currentIndex(), 1);
        EXPECT_TRUE(form.optImage->isChecked());
        EXPECT_TRUE(form.optOptions[2]->isChecked());
        EXPECT_EQ(form.fxiPreview->Autosize(), 3);
        // Leaving the picture option hides the page at once, although it was the current one, and
        // closing the window then drops the change just as Cancel does.
        form.optColor->click();
        EXPECT_FALSE(form.tabProperties->isTabVisible(1));
        form.close();
    });
    background.ShowDialog();
    EXPECT_FALSE(background.Modified());
    EXPECT_EQ(background.Autosize(), 3);
}

TEST_F(BackgroundDialogTest, TheGradientPreviewRunsFromStartToEnd)
{
    background.setAutosize(5);
    OnDialog<frmBackgProp>([](frmBackgProp& form) {
        ASSERT_TRUE(form.optGradient->isChecked());
        const QImage look = form.fxiPreview->RenderImage();
        ASSERT_FALSE(look.isNull());
        // The middle row is sampled one pixel in from the left and right edges, which keeps the
        // samples off the outermost columns.
        const int y = look.height() / 2;
        EXPECT_EQ(QColor(look.pixel(1, y)), QColor(255, 0, 0)) << "0x0000FF is red";
        EXPECT_EQ(QColor(look.pixel(look.width() - 2, y)), QColor(0, 0, 255));
        form.cmdCancel->click();
    });
    background.ShowDialog();
}

class ImageDialogTest : public slidedialogstest::SlideDialogsTest
{
protected:
    // The picture is 40 by 20 pixels and the model 600 by 300 units, which is 15 units to a pixel.
    // The transparent colour is one that does not occur in the picture, so a picked colour cannot
    // be mistaken for the old one.
    ImageDialogTest()
    {
        // Left half red, right half white.
        QImage picture(40, 20, QImage::Format_RGB32);
        picture.fill(Qt::white);
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x)
                picture.setPixel(x, y, qRgb(255, 0, 0));
        picture.save(Host(QStringLiteral("photo.bmp")), "BMP");
        image.setFileName(QStringLiteral("photo.bmp"));
        image.setWidth(600);
        image.setHeight(300);
        image.setTransparentColor(0x123456);
        image.setDocPath(Folder());
    }
    model::classMxObjImage image;
};

// Rotation before and after in quarter turns, and the size expected from a start of 600 by 300.
struct TurnCase
{
    int from;
    int to;
    int width;
    int height;
};

TEST_F(ImageDialogTest, QuarterTurnsSwapTheSizeOnlyBetweenEvenAndOdd)
{
    for (const TurnCase& c : {TurnCase{0, 1, 300, 600}, TurnCase{1, 3, 600, 300}, TurnCase{3, 2, 300, 600},
                              TurnCase{2, 0, 600, 300}}) {
        // The same model serves all rows, so rotation and size are set anew each time. From 0 to 1
        // the sides swap to 300 by 600; from 1 to 3 is a half turn and 600 by 300 stays.
        image.setShowRotated(qint16(c.from));
        image.setWidth(600);
        image.setHeight(300);
        OnDialog<frmImageProp>([&](frmImageProp& form) {
            EXPECT_TRUE(form.optRotation[size_t(c.from)]->isChecked());
            form.optRotation[size_t(c.to)]->click();
            form.cmdOk->click();
        });
        image.ShowDialog();
        EXPECT_TRUE(image.Modified());
        EXPECT_EQ(image.ShowRotated(), c.to);
        EXPECT_EQ(image.Width(), c.width) << c.from << " to " << c.to;
        EXPECT_EQ(image.Height(), c.height);
    }
}

TEST_F(ImageDialogTest, FlipsAreStoredTheColourIsKeptAndCancelChangesNothing)
{
    OnDialog<frmImageProp>([](frmImageProp& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Proprietà - Immagine"));
        form.chkFlipHoriz->click();
        form.cmdOk->click();
    });
    image.ShowDialog();
    EXPECT_TRUE(image.Modified());
    // The horizontal box ends up in ShowFlipped, and ShowReversed must stay untouched by it.
    EXPECT_TRUE(image.ShowFlipped());
    EXPECT_FALSE(image.ShowReversed());
    EXPECT_FALSE(image.Transparent());
    EXPECT_EQ(image.TransparentColor(), 0x123456) << "the colour stays while the effect is off";

    for (const bool closeBox : {false, true}) {
        OnDialog<frmImageProp>([closeBox](frmImageProp& form) {
            form.chkFlipVert->click();
            form.optRotation[2]->click();
            form.chkTransparent->click();
            if (closeBox)
                form.close();
            else
                form.cmdCancel->click();
        });
        image.ShowDialog();
        // The OK before left Modified true, so false here shows that the flag speaks for the
        // latest ShowDialog only.
        EXPECT_FALSE(image.Modified());
        EXPECT_TRUE(image.ShowFlipped());
        EXPECT_FALSE(image.ShowReversed());
        EXPECT_EQ(image.ShowRotated(), 0);
        EXPECT_FALSE(image.Transparent());
    }
}

// Delivers a left-button mouse event straight to the widget and returns after it has been handled,
// so a check can follow at once. The release reports no buttons held, because Qt describes the
// state after the event.
void SendMouse(QWidget* target, QEvent::Type type, QPoint at)
{
    QMouseEvent event(type, QPointF(at), target->mapToGlobal(QPointF(at)), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

TEST_F(ImageDialogTest, TheTransparentColourIsPickedUnderThePointer)
{
    OnDialog<frmImageProp>([](frmImageProp& form) {
        platform::fx::FxPicture* preview = form.fxiPreview;
        // Not picking on the first page.
        EXPECT_EQ(preview->MousePointer(), 0);
        // Picking needs both the second page and the ticked box; the pointer value changes from 0
        // to 99 when it becomes active.
        form.tabProperties->setCurrentIndex(1);
        form.chkTransparent->click();
        EXPECT_EQ(preview->MousePointer(), 99);
        const QImage look = preview->RenderImage();
        // Find a red pixel of the picture, and a corner without picture.
        QPoint red(-1, -1);
        // Scans the middle row from the left and stops at the first pure red pixel. Its place in
        // the rendered image is then used directly as a position in the preview widget.
        for (int x = 0; x < look.width() && red.x() < 0; ++x)
            if (QColor(look.pixel(x, look.height() / 2)) == QColor(Qt::red))
                red = QPoint(x, look.height() / 2);
        ASSERT_GE(red.x(), 0);
        SendMouse(preview, QEvent::MouseMove, red);
        EXPECT_EQ(editor::PropertyDialog::LabelColor(form.lblTransparentColor), 0x0000FF);
        SendMouse(preview, QEvent::MouseMove, QPoint(1, 1));
        EXPECT_EQ(editor::PropertyDialog::LabelColor(form.lblTransparentColor), 0x0000FF)
            << "no picture under the pointer: the colour stays";
        // Moving only updates the label; the press and release settle the colour that OK then
        // stores.
        SendMouse(preview, QEvent::MouseButtonPress, red);
        SendMouse(preview, QEvent::MouseButtonRelease, red);
        EXPECT_EQ(preview->TransparentColor(), 0x0000FF);
        form.cmdOk->click();
    });
    image.ShowDialog();
    EXPECT_TRUE(image.Modified());
    EXPECT_TRUE(image.Transparent());
    EXPECT_EQ(image.TransparentColor(), 0x0000FF);
}

// The missing file costs one message and nothing else: the form opens without its picture and the
// chosen rotation is still stored.
TEST_F(ImageDialogTest, AMissingPictureIsReportedAndTheDialogStillOpens)
{
    image.setFileName(QStringLiteral("lost.bmp"));
    prompts().AnswerMessage(platform::MsgResult::Ok);
    OnDialog<frmImageProp>([](frmImageProp& form) {
        form.optRotation[1]->click();
        form.cmdOk->click();
    });
    image.ShowDialog();
    EXPECT_EQ(prompts().Messages(), QStringList{QStringLiteral("Manca il file: lost.bmp.")});
    EXPECT_EQ(image.ShowRotated(), 1);
}

} // namespace
