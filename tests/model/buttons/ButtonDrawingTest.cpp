// A button drawn on an FX shape: the members it sets for each border style
// and state, the rendered look released, pressed and under the mouse, the
// looped mouse-over effects and the style dialog.
#include "../ModelTestSupport.h"
#include "ButtonTestSupport.h"

#include "model/classMxButton.h"

#include "common/AppContext.h"
#include "common/classRefCntArray.h"
#include "platform/core/HostPaths.h"
#include "platform/fx/FxColor.h"
#include "platform/fx/FxShape.h"

#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace model;
using platform::fx::FxShape;
using ButtonDrawing = modeltest::ProgramTest;
using ButtonHover = modeltest::ProgramTest;
using ButtonDialog = modeltest::ProgramTest;

namespace {

// Colours are held with blue in the high byte and red in the low one, so 0x0000FF is red and
// 0xFF0000 is blue.
constexpr qint32 kGreen = 0x00FF00;
constexpr qint32 kRed = 0x0000FF;
constexpr qint32 kBlue = 0xFF0000;

// A shape of 100 x 40 pixels with a plain green button on it.
struct Stage
{
    Stage()
    {
        // Shape and button are measured in units of 15 to the pixel: 1500 / 15 = 100 and 600 / 15
        // = 40. Button and shape get the same size.
        shape.Move(0, 0, 1500, 600);
        button = lists.NewButton();
        button->setWidth(1500);
        button->setHeight(600);
        button->setBorderStyle(0);
        button->setUpColor(kGreen);
        button->setDownColor(kRed);
        button->setEffectColor(kBlue);
        button->setViewer(&shape);
    }

    qint32 CentreColour() const
    {
        const QImage look = shape.RenderImage();
        // QImage gives 0xAARRGGBB. The mask drops the alpha byte and RefFromRgb turns the rest
        // into the blue-high order, so the result compares directly with the constants above.
        return platform::fx::RefFromRgb(look.pixel(look.width() / 2, look.height() / 2) & 0xFFFFFF);
    }

    // Members go in reverse order, so the stage lets go of its button before the shape that the
    // button's viewer points to, and the lists go last.
    buttontest::Lists lists;
    FxShape shape;
    std::shared_ptr<classMxButton> button;
};

struct PlayModeScope
{
    // The old mode is saved in the initialiser, before the body changes it. The destructor puts it
    // back even when an ASSERT leaves the test early, so later tests do not inherit the mode.
    explicit PlayModeScope(bool on) : old(common::App().PlayMode()) { common::App().setPlayMode(on); }
    ~PlayModeScope() { common::App().setPlayMode(old); }
    bool old;
};

} // namespace

TEST_F(ButtonDrawing, ReleasedPressedAndHoverLookDifferAsStated)
{
    Stage stage;
    stage.button->setDownEnabled(true);
    // With effect 4 the face takes the effect colour while the mouse is over it, which is why the
    // centre turns blue below and green again on leaving.
    stage.button->setEffectOnMouseMove(4);

    stage.button->DisplayButtonReleased();
    EXPECT_FALSE(stage.button->ButtonIsPressed());
    const QImage released = stage.shape.RenderImage();
    EXPECT_EQ(stage.CentreColour(), kGreen);

    stage.button->DisplayEffectOnMouseEnter();
    EXPECT_EQ(stage.CentreColour(), kBlue);
    const QImage hover = stage.shape.RenderImage();
    stage.button->DisplayEffectOnMouseLeave();
    EXPECT_EQ(stage.CentreColour(), kGreen);

    stage.button->DisplayButtonPressed();
    EXPECT_TRUE(stage.button->ButtonIsPressed());
    EXPECT_EQ(stage.CentreColour(), kRed);
    const QImage pressed = stage.shape.RenderImage();

    // Whole images are compared here, in all three pairs, while the checks above look at one
    // pixel.
    EXPECT_NE(released, hover);
    EXPECT_NE(released, pressed);
    EXPECT_NE(hover, pressed);

    // Without a pressed look of its own the face stays; without the
    // argument's True the state is not recorded.
    stage.button->setDownEnabled(false);
    // The button still counts as pressed from the earlier call. Passing false draws the released
    // face but leaves that state alone, so ButtonIsPressed stays true to the end.
    stage.button->DisplayButtonReleased(false);
    stage.button->DisplayButtonPressed(false);
    EXPECT_EQ(stage.CentreColour(), kGreen);
    EXPECT_TRUE(stage.button->ButtonIsPressed());
}

struct BorderCase
{
    const char* name;
    qint32 style;
    int width;
    bool play;
    // A borderStyle or outerWidth of -1 means that the row does not check that value; the other
    // columns are compared in every row.
    int borderWidth, borderStyle, outerRelief, outerGrad, outerWidth, shadow;
};

TEST_F(ButtonDrawing, BorderStylesSetTheShapeAsMapped)
{
    // Play mode matters where no real border is to be seen: style 0 without width, or style 2,
    // gives a dotted line (3) of width 1 when editing and border style 0 when playing. The 3-D
    // band is 2 wide whatever the width, and a gradient band of width 0 is raised to 1.
    const BorderCase cases[] = {
        {"normal with width", 0, 3, false, 3, 1, 0, 0, -1, 0},
        {"normal without width, editing", 0, 0, false, 1, 3, 0, 0, -1, 0},
        {"normal without width, playing", 0, 0, true, 1, 0, 0, 0, -1, 0},
        {"invisible, editing: dotted", 2, 4, false, 1, 3, 0, 0, -1, 0},
        {"invisible, playing: none", 2, 4, true, 1, 0, 0, 0, -1, 0},
        {"3-D", 1, 2, false, 2, 1, 2, 0, 2, 0},
        {"3-D without width", 1, 0, false, 0, 0, 2, 0, 2, 0},
        {"single gradient", 3, 5, false, 0, -1, 0, 1, 5, 0},
        {"double gradient without width", 4, 0, false, 0, -1, 0, 2, 1, 0},
        {"shadow", 6, 2, false, 2, 1, 0, 0, -1, 1},
    };
    for (const auto& c : cases) {
        // The mode has to be in place before DisplayButtonReleased, which chooses the border by
        // it. Being local to the loop body, it is restored after each row.
        PlayModeScope mode(c.play);
        Stage stage;
        // No row expects border style 7 or outer relief 1, so a draw that fails to set either of
        // them shows up wherever that value is checked.
        stage.shape.setBorderStyle(7); // what an earlier button left
        stage.shape.setBOuterRelief(1);
        stage.shape.setBOuterGrad(1);
        stage.shape.setShadowStyle(1);
        stage.button->setBorderStyle(c.style);
        stage.button->setBorderWidth(c.width);
        stage.button->DisplayButtonReleased();
        const FxShape& s = stage.shape;
        EXPECT_EQ(s.BorderWidth(), c.borderWidth) << c.name;
        if (c.borderStyle >= 0) {
            EXPECT_EQ(s.BorderStyle(), c.borderStyle) << c.name;
        }
        EXPECT_EQ(s.BOuterRelief(), c.outerRelief) << c.name;
        EXPECT_EQ(s.BOuterGrad(), c.outerGrad) << c.name;
        if (c.outerWidth >= 0) {
            EXPECT_EQ(s.BOuterWidth(), c.outerWidth) << c.name;
        }
        EXPECT_EQ(s.ShadowStyle(), c.shadow) << c.name;
    }
}

struct ShadowCase
{
    qint32 style;
    // Positive offsets point right and down. Style 6 with distance 3 gives (3, 3), bottom right;
    // style 5 gives (-3, 3), bottom left.
    int dx, dy; // released shadow offsets for a distance of 3
};

TEST_F(ButtonDrawing, ShadowFlipsWhenPressedAndCaptionAndPictureKeepTheirPlaceOnTheFace)
{
    for (const ShadowCase c : {ShadowCase{5, -3, 3}, ShadowCase{6, 3, 3}, ShadowCase{7, -3, -3}, ShadowCase{8, 3, -3}}) {
        Stage stage;
        // The distance is not set in this test; the 3 in the expected offsets is what a new button
        // starts with.
        stage.button->setBorderStyle(c.style);
        stage.button->setBorderShadowColor(kBlue);
        stage.button->setFontTextX(4);
        stage.button->setFontTextY(-1);
        stage.button->setImageX(10);
        stage.button->setImageY(20);
        stage.button->DisplayButtonReleased();
        const FxShape& s = stage.shape;
        EXPECT_EQ(s.ShadowDropX(), c.dx) << c.style;
        EXPECT_EQ(s.ShadowDropY(), c.dy) << c.style;
        EXPECT_EQ(s.ShadowColor(), kBlue);

        // Drawing the pressed state twice running shows that the positions are worked out from the
        // button's own values. Were the shift added to what the shape already holds, the second
        // round would be off.
        for (int draw = 0; draw < 2; ++draw) {
            stage.button->DisplayButtonPressed();
            EXPECT_EQ(s.ShadowDropX(), -c.dx) << c.style;
            EXPECT_EQ(s.ShadowDropY(), -c.dy) << c.style;
            // The face moves as the shadow flips; caption and picture ride on it.
            EXPECT_EQ(s.TextX(), 4) << c.style << " draw " << draw;
            EXPECT_EQ(s.TextY(), -1) << c.style << " draw " << draw;
            EXPECT_EQ(s.PictureX(), 10) << c.style << " draw " << draw;
            EXPECT_EQ(s.PictureY(), 20) << c.style << " draw " << draw;
        }
        stage.button->DisplayButtonReleased();
        EXPECT_EQ(s.TextX(), 4);
        EXPECT_EQ(s.PictureY(), 20);
    }
}

// A right-aligned caption of a shadowed button is whole when pressed: the
// pressed face shows every pixel of it that the released face shows.
TEST_F(ButtonDrawing, PressedShadowButtonKeepsARightAlignedCaptionWhole)
{
    // Counts the pixels that are exactly black once alpha is masked off. The face is green and the
    // shadow blue, so neither adds to the count; blended edge pixels of the letters are left out
    // too.
    const auto captionPixels = [](const QImage& look) {
        int n = 0;
        for (int y = 0; y < look.height(); ++y)
            for (int x = 0; x < look.width(); ++x)
                n += (look.pixel(x, y) & 0xFFFFFF) == 0x000000;
        return n;
    };
    for (qint32 style : {5, 6, 7, 8}) {
        Stage stage;
        stage.button->setBorderStyle(style);
        stage.button->setBorderShadowDistance(4);
        stage.button->setBorderShadowColor(kBlue);
        stage.button->setCaption(QStringLiteral("Avanti"));
        stage.button->setFontColor(0);
        stage.button->setFontSize(14);
        stage.button->setFontAlign(4); // right centre
        stage.button->DisplayButtonReleased();
        const int released = captionPixels(stage.shape.RenderImage());
        // Without this floor, a caption that was not drawn at all would pass the comparison below
        // as 0 equal to 0.
        ASSERT_GT(released, 50) << style;
        stage.button->DisplayButtonPressed();
        EXPECT_EQ(captionPixels(stage.shape.RenderImage()), released) << style;
    }
}

TEST_F(ButtonDrawing, PressedThreeDimensionalSwapsTheBandAndMovesByTwo)
{
    Stage stage;
    stage.button->setBorderStyle(1);
    stage.button->setBorderColor1(kRed);
    stage.button->setBorderColor2(kBlue);
    // The pressed positions come from the button's own values plus 2: the caption goes from 1 to
    // 3, and the picture from 0 to 2.
    stage.button->setFontTextX(1);
    stage.button->DisplayButtonReleased();
    EXPECT_EQ(stage.shape.BOuterColor1(), kRed);
    stage.button->DisplayButtonPressed();
    EXPECT_EQ(stage.shape.BOuterColor1(), kBlue);
    EXPECT_EQ(stage.shape.BOuterColor2(), kRed);
    EXPECT_EQ(stage.shape.TextX(), 3);
    EXPECT_EQ(stage.shape.PictureX(), 2);

    // A shadowed caption loses its shadow instead of moving.
    stage.button->setFont3D(6);
    // With Font3D 6 the released caption has a drop of 2. Pressed, the drop and block size become
    // 0 and TextX stays at 1 instead of going to 3.
    stage.button->DisplayButtonReleased();
    EXPECT_EQ(stage.shape.FontDropX(), 2);
    stage.button->DisplayButtonPressed();
    EXPECT_EQ(stage.shape.FontDropX(), 0);
    EXPECT_EQ(stage.shape.FontBlockSize(), 0);
    EXPECT_EQ(stage.shape.TextX(), 1);
}

TEST_F(ButtonDrawing, CaptionFaceTipAndFont)
{
    Stage stage;
    stage.button->setCaption(QStringLiteral("[ITA]Avanti[ING]Next"));
    // Country 2 selects the part after [ING]; the tags themselves are not shown.
    stage.button->setCountry(2);
    stage.button->DisplayButtonReleased();
    EXPECT_EQ(stage.shape.Caption(), QStringLiteral("Next"));
    EXPECT_EQ(stage.shape.ToolTipText(), QString());
    // No font name has been set on this button, so the shape falls back to Arial. The unknown name
    // further down ends at the same fallback.
    EXPECT_EQ(stage.shape.FontName(), QStringLiteral("Arial"));

    // As a tip, the text moves to the tooltip and the caption on the shape is emptied.
    stage.button->setCaptionAsTip(true);
    stage.button->DisplayButtonReleased();
    EXPECT_EQ(stage.shape.Caption(), QString());
    EXPECT_EQ(stage.shape.ToolTipText(), QStringLiteral("Next"));

    // The tip flag is cleared first so that preview is tested alone. In that mode the text appears
    // neither on the shape nor in its tooltip.
    stage.button->setCaptionAsTip(false);
    stage.button->setCaptionAsPreview(true);
    stage.button->setFontName(QStringLiteral("Carattere che non esiste"));
    stage.button->DisplayButtonReleased();
    EXPECT_EQ(stage.shape.Caption(), QString());
    EXPECT_EQ(stage.shape.ToolTipText(), QString());
    EXPECT_EQ(stage.shape.FontName(), QStringLiteral("Arial"));
}

TEST_F(ButtonDrawing, MissingPictureDrawsWithoutItAndWithoutAMessage)
{
    modeltest::Reports reports;
    QTemporaryDir dir;
    QImage red(8, 8, QImage::Format_RGB32);
    red.fill(Qt::red);
    // The picture must really be on disk, since the first half of the test expects it to be
    // loaded.
    ASSERT_TRUE(red.save(dir.filePath(QStringLiteral("su.png"))));

    Stage stage;
    stage.lists.docPath = platform::SuitePath(dir.path());
    auto shown = stage.lists.NewButton();
    // The path is built from docPath with a backslash, the form in which the button hands back its
    // picture names.
    shown->setUpImage(stage.lists.docPath + QStringLiteral("\\su.png"));
    shown->setViewer(&stage.shape);
    shown->DisplayButtonReleased();
    EXPECT_TRUE(stage.shape.PictureVisible());
    EXPECT_FALSE(stage.shape.Picture().isNull());

    // The next button on the same shape names a file that is not there.
    auto missing = stage.lists.NewButton();
    missing->setUpImage(stage.lists.docPath + QStringLiteral("\\manca.png"));
    missing->setCaption(QStringLiteral("Vai"));
    missing->setViewer(&stage.shape);
    missing->DisplayButtonReleased();
    missing->DisplayButtonPressed();
    // The shape still held the first button's picture, so drawing the second one has to clear it
    // as well as hide it.
    EXPECT_FALSE(stage.shape.PictureVisible());
    EXPECT_TRUE(stage.shape.Picture().isNull());
    EXPECT_EQ(stage.shape.Caption(), QStringLiteral("Vai"));
    EXPECT_FALSE(stage.shape.RenderImage().isNull());
    EXPECT_EQ(reports.Texts(), QStringList());
}

TEST_F(ButtonDrawing, AViewerThatIsNoShapeIsRefusedByEveryProcedure)
{
    modeltest::Reports reports;
    classMxButton button;
    QLabel label;
    button.setViewer(&label);
    // An effect is set so that entering and leaving have something to draw and reach the viewer
    // check.
    button.setEffectOnMouseMove(2);
    button.DisplayButtonReleased();
    button.DisplayButtonPressed();
    button.DisplayEffectOnMouseEnter();
    button.DisplayEffectOnMouseLeave();
    // All four procedures report under the name of DisplayButtonReleased, so the text does not
    // tell which of them was called.
    const QString text = QStringLiteral("classMxButtons.DisplayButtonReleased: Controllo non valido");
    EXPECT_EQ(reports.Texts(), (QStringList{text, text, text, text}));
    // A refused press is not recorded either, although the call was made with its default
    // argument.
    EXPECT_FALSE(button.ButtonIsPressed());
}

TEST_F(ButtonHover, BorderEffectShowsAnInvisibleBorderAndLeaveHidesItAgain)
{
    Stage stage;
    stage.button->setBorderStyle(2);
    stage.button->setBorderWidth(3);
    stage.button->setEffectOnMouseMove(3);
    stage.button->DisplayButtonReleased();
    stage.button->DisplayEffectOnMouseEnter();
    // Before the mouse enters, style 2 is drawn as a dotted line of width 1, as in the table
    // above. The effect shows a solid line with the button's own width 3 in the effect colour;
    // leaving brings back style 3, width 1 and colour 0.
    EXPECT_EQ(stage.shape.BorderStyle(), 1);
    EXPECT_EQ(stage.shape.BorderWidth(), 3);
    EXPECT_EQ(stage.shape.BorderColor(), kBlue);
    stage.button->DisplayEffectOnMouseLeave();
    EXPECT_EQ(stage.shape.BorderStyle(), 3);
    EXPECT_EQ(stage.shape.BorderWidth(), 1);
    EXPECT_EQ(stage.shape.BorderColor(), 0);
}

TEST_F(ButtonHover, LoopedColoursStepThroughThePaletteAndStopAtOnce)
{
    Stage stage;
    // The shape has to be visible, because a looped effect ends when its viewer is hidden.
    stage.shape.show();
    stage.button->setEffectOnMouseMove(5);
    stage.button->DisplayButtonReleased();
    stage.button->DisplayEffectOnMouseEnter();
    EXPECT_TRUE(stage.button->PlayingEffect());
    // The first pass is made inside DisplayEffectOnMouseEnter itself, since no events have been
    // processed yet.
    EXPECT_EQ(stage.shape.ForeColor(), 0); // pass 0: colour 0
    // qWait runs the event loop, so the effect's later passes can happen. Polling every 20 ms ends
    // as soon as the colour changes and gives up after 3 seconds.
    for (int waited = 0; waited < 3000 && stage.shape.ForeColor() == 0; waited += 20)
        QTest::qWait(20);
    EXPECT_EQ(stage.shape.ForeColor(), 0x800000); // colour 1 from the third pass

    // Leaving: the viewer clears PlayingEffect, then the button restores its
    // colour; no late pass colours it again.
    stage.button->setPlayingEffect(false);
    stage.button->DisplayEffectOnMouseLeave();
    // This is the button's own default FontColor, RGB(0, 0, 128), which has the same value as
    // palette colour 1.
    EXPECT_EQ(stage.shape.ForeColor(), 0x800000);
    // A marker colour set from outside: a pass still pending would overwrite it during the wait.
    stage.shape.setForeColor(0x123456);
    QTest::qWait(200);
    EXPECT_EQ(stage.shape.ForeColor(), 0x123456);
    EXPECT_FALSE(stage.button->PlayingEffect());
}

TEST_F(ButtonHover, BlinkingCaptionTogglesAndLeaveRestoresIt)
{
    Stage stage;
    stage.shape.show();
    stage.button->setCaption(QStringLiteral("Vai"));
    stage.button->setEffectOnMouseMove(8);
    stage.button->DisplayButtonReleased();
    stage.button->DisplayEffectOnMouseEnter();
    QStringList seen;
    // Twenty samples 40 ms apart cover about 0.8 seconds, enough to catch the caption both blank
    // and shown.
    for (int i = 0; i < 20; ++i) {
        QTest::qWait(40);
        seen << stage.shape.Caption();
    }
    EXPECT_TRUE(seen.contains(QString()));
    EXPECT_TRUE(seen.contains(QStringLiteral("Vai")));
    stage.button->setPlayingEffect(false);
    stage.button->DisplayEffectOnMouseLeave();
    // Leaving must bring the text back even if the loop was stopped while the caption was blank.
    EXPECT_EQ(stage.shape.Caption(), QStringLiteral("Vai"));
}

TEST_F(ButtonHover, ShakingStaysAboutTheCaptionsPlace)
{
    Stage stage;
    stage.shape.show();
    stage.button->setFontTextX(30);
    stage.button->setFontTextY(-8);
    stage.button->setEffectOnMouseMove(10);
    stage.button->DisplayButtonReleased();
    stage.button->DisplayEffectOnMouseEnter();
    for (int i = 0; i < 10; ++i) {
        QTest::qWait(40);
        // The distance is taken from the set place, (30, -8), hence the + 8 for Y. A shake that
        // built on the previous position could drift past 5 over the ten samples.
        EXPECT_LE(std::abs(stage.shape.TextX() - 30), 5);
        EXPECT_LE(std::abs(stage.shape.TextY() + 8), 5);
    }
    stage.button->setPlayingEffect(false);
    stage.button->DisplayEffectOnMouseLeave();
    EXPECT_EQ(stage.shape.TextX(), 30);
    EXPECT_EQ(stage.shape.TextY(), -8);
}

TEST_F(ButtonHover, LoopEndsWhenTheViewerIsHiddenOrDestroyedOrTheButtonGoes)
{
    {
        Stage stage;
        stage.shape.show();
        stage.button->setEffectOnMouseMove(7);
        stage.button->DisplayEffectOnMouseEnter();
        stage.shape.hide();
        // Hiding ends the effect at once, before any event is processed. The marker colour then
        // shows that no later pass touches the shape.
        EXPECT_FALSE(stage.button->PlayingEffect());
        stage.shape.setBackColor(0x010203);
        QTest::qWait(120);
        EXPECT_EQ(stage.shape.BackColor(), 0x010203);
    }
    {
        auto shape = std::make_unique<FxShape>();
        shape->show();
        classMxButton button;
        button.setViewer(shape.get());
        button.setEffectOnMouseMove(9);
        button.DisplayEffectOnMouseEnter();
        // The button outlives its viewer here. It must notice the loss by itself, and the wait
        // gives a leftover pass the chance to run against the destroyed shape.
        shape.reset();
        EXPECT_FALSE(button.PlayingEffect());
        QTest::qWait(120);
    }
    {
        FxShape shape;
        shape.show();
        auto button = std::make_unique<classMxButton>();
        button->setViewer(&shape);
        button->setEffectOnMouseMove(6);
        button->DisplayEffectOnMouseEnter();
        // Now the button goes first, in the middle of its loop, while the shape lives on and must
        // keep the marker colour.
        button.reset();
        shape.setBorderColor(0x010203);
        QTest::qWait(120);
        EXPECT_EQ(shape.BorderColor(), 0x010203);
    }
}

TEST_F(ButtonDialog, ConfirmedStyleReplacesTheButtonsAndKeepsItsLinks)
{
    modeltest::Reports reports;
    QTemporaryDir source, docs;
    QImage blue(4, 4, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    ASSERT_TRUE(blue.save(source.filePath(QStringLiteral("nuova.png"))));

    buttontest::Lists lists;
    lists.docPath = platform::SuitePath(docs.path());
    auto button = lists.NewButton();
    // This picture exists only as a name in the file list; no such file is written to the document
    // folder.
    button->setUpImage(lists.docPath + QStringLiteral("\\vecchia.png"));
    button->setFontName(QStringLiteral("Verdana"));
    button->setCheckButton(true);
    button->setCountry(3);
    button->AddLink(std::make_shared<classMxLink>(), true);

    buttontest::ButtonDialogScope dialogs;
    dialogs->button = [&](MxButtonDialog& d) {
        // The dialog's working copy, as frmMxButton takes it.
        auto copy = std::make_shared<classMxButton>();
        // False leaves the picture and font names out of the copy. They come back through the
        // dialog's own fields set below, while the links are shared with the source.
        copy->Initialize(d.Button.get(), false);
        copy->setFontSize(20);
        d.Button = copy;
        d.fxsButtonFontName = QStringLiteral("Verdana");
        d.chkUpImageStyle = true;
        d.cmdUpImageTag = platform::SuitePath(source.filePath(QStringLiteral("nuova.png")));
        // Returning true stands for confirming the dialog; only then does the button take over the
        // working copy.
        return true;
    };
    const MxLinks links = button->Lnk();
    button->ShowDialog();

    EXPECT_EQ(dialogs->buttonShown.Country, 3);
    EXPECT_FALSE(dialogs->buttonShown.tab5Visible);
    EXPECT_TRUE(button->Modified());
    EXPECT_EQ(button->FontSize(), 20);
    // This compares the collections themselves, not their contents: whoever held the links before
    // the dialog still sees the button's links.
    EXPECT_EQ(button->Lnk(), links);
    EXPECT_EQ(button->FontName(), QStringLiteral("Verdana"));
    // The old use of Verdana is released and one new use taken. A count of 2 would mean that the
    // old use had been left behind.
    EXPECT_EQ(lists.fonts->ItemCount(button->FontNameIndex()), 1);
    EXPECT_EQ(lists.files->ItemPresent(QStringLiteral("vecchia.png")), -1) << "the old picture is released";
    EXPECT_EQ(button->UpImage(), lists.docPath + QStringLiteral("\\nuova.png"));
    // The chosen file lay outside the document folder, so confirming has copied it there and the
    // button names the copy.
    EXPECT_TRUE(QFileInfo::exists(docs.filePath(QStringLiteral("nuova.png"))));
    EXPECT_EQ(button->DownImageIndex(), -1);
    EXPECT_EQ(reports.Texts(), QStringList());

    // A cancelled dialog changes nothing.
    dialogs->button = nullptr;
    // A size other than the 20 confirmed earlier, so that a leftover working copy would show.
    button->setFontSize(11);
    button->ShowDialog();
    EXPECT_EQ(button->FontSize(), 11);
}
