// Movements played on the real controls: FX labels, FX rotating texts and
// the animated button, offscreen. A step observer reads the control after
// each drawn step.
#include "../ModelTestSupport.h"

#include "model/classMovement.h"
#include "platform/backdrop/AnimatedButton.h"
#include "platform/core/Clock.h"
#include "platform/core/Numbers.h"
#include "platform/core/StopRequest.h"
#include "platform/fx/FxLabel.h"
#include "platform/fx/FxPainter.h"
#include "platform/fx/FxRotText.h"
#include "tests/support/CountingShape.h"

#include <QImage>
#include <QPoint>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using model::classMovement;
using platform::fx::FxLabel;
using platform::fx::FxRotText;

namespace {

const QRgb kRed = qRgb(255, 0, 0);

QImage Solid(int w, int h)
{
    // RGB32 has no transparency, so in a rendered label the picture's pixels are opaque and the
    // free area around it can be told by alpha 0.
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(kRed);
    return image;
}

// A label of w x h pixels on the stage.
std::unique_ptr<FxLabel> Label(QWidget& stage, int w, int h)
{
    auto label = std::make_unique<FxLabel>(&stage);
    // Move takes twips, 15 to the pixel, while PictureX and TextX answer in pixels: a width of 100
    // goes in as 1500.
    label->Move(0, 0, w * 15, h * 15);
    return label;
}

// A label whose only content is a 40 x 10 picture: the picture travels the
// area of 100 x 50 pixels, 60 across and 40 down.
std::unique_ptr<FxLabel> PictureLabel(QWidget& stage, int w = 100, int h = 50)
{
    auto label = Label(stage, w, h);
    label->setPicture(Solid(40, 10));
    return label;
}

QPoint PicturePlace(const FxLabel& label)
{
    return {label.PictureX(), label.PictureY()};
}

QPoint TextPlace(const FxLabel& label)
{
    return {label.TextX(), label.TextY()};
}

// The picture's place after each step of a run, and where it rests after.
struct Travel
{
    std::vector<QPoint> steps;
    QPoint rest;
};

// Plays at full scale with the effect on. The observer notes the place after each drawn step, and
// rest is read once the run has returned, because the run may put the picture elsewhere at the
// end: mode 1 leaving the area draws its last step at 100, 0 and rests at 100, 50.
Travel PlayOn(classMovement& movement, FxLabel& label)
{
    Travel run;
    movement.PlayMovement(label, true, 1, [&](int) { run.steps.push_back(PicturePlace(label)); });
    run.rest = PicturePlace(label);
    return run;
}

int Round(double value)
{
    // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4, where qRound would give 3 for
    // the first. Expected centring has to round the same way as the placing it checks.
    return int(platform::RoundHalfEven(value));
}

class MovementTest : public modeltest::ProgramTest
{
protected:
    void SetUp() override
    {
        // The pace is static and so shared by every movement; TearDown sets it to 16 and 8 again,
        // or later tests would run at this one's.
        classMovement::SetPace(0, 0);
        movement.Initialize();
        // 7 divides neither 60 nor 40. Across 60 pixels the steps reach 56 and the next would be
        // 63, so a last step exactly at 60 shows that the run is cut to its end.
        movement.setMoveStep(7);
    }
    void TearDown() override { classMovement::SetPace(16, 8); }

    // Labels made in the tests are children of the stage but owned by unique_ptr. They must go
    // first, as locals do, since a stage that went first would delete its children and leave the
    // pointers to delete them again.
    QWidget stage;
    classMovement movement;
};

struct PlaceCase
{
    int mode;
    bool startVisible, stopVisible;
    QPoint first, last, rest;
};

class MoveModes : public MovementTest, public ::testing::WithParamInterface<PlaceCase>
{
};

TEST_P(MoveModes, StartsAndEndsWhereTheModeSays)
{
    const PlaceCase& c = GetParam();
    auto label = PictureLabel(stage);
    movement.setMoveMode(c.mode);
    movement.setMoveStartVisible(c.startVisible);
    movement.setMoveStopVisible(c.stopVisible);
    const Travel run = PlayOn(movement, *label);
    ASSERT_GE(run.steps.size(), 2u);
    EXPECT_EQ(run.steps.front(), c.first);
    EXPECT_EQ(run.steps.back(), c.last);
    EXPECT_EQ(run.rest, c.rest);
    EXPECT_TRUE(label->Visible());
    EXPECT_FALSE(label->Locked());
    EXPECT_EQ(label->Alignment(), 0);
    EXPECT_EQ(label->PictureAlign(), 0);
}

// The picture is 40 x 10 in an area of 100 x 50, so it can move 60 across and 40 down and stay
// inside. Coming from outside it starts just out of sight: at -40 on the left, at 50 below. On the
// diagonal of mode 5 it starts 10 above the area, and to keep the slope of 60 across for 40 down
// that means 15 to the left, hence -15, -10.
INSTANTIATE_TEST_SUITE_P(
    StraightAndBounces, MoveModes,
    ::testing::Values(
        PlaceCase{1, true, true, {0, 0}, {60, 0}, {60, 0}},
        PlaceCase{2, true, true, {60, 0}, {0, 0}, {0, 0}},
        PlaceCase{3, true, true, {0, 0}, {0, 40}, {0, 40}},
        PlaceCase{4, true, true, {0, 40}, {0, 0}, {0, 0}},
        PlaceCase{5, true, true, {0, 0}, {60, 40}, {60, 40}},
        PlaceCase{6, true, true, {60, 40}, {0, 0}, {0, 0}},
        PlaceCase{7, true, true, {60, 0}, {0, 40}, {0, 40}},
        PlaceCase{8, true, true, {0, 40}, {60, 0}, {60, 0}},
        // Coming in from outside and leaving the area.
        PlaceCase{1, false, false, {-40, 0}, {100, 0}, {100, 50}},
        PlaceCase{4, false, true, {0, 50}, {0, 0}, {0, 0}},
        PlaceCase{5, false, true, {-15, -10}, {60, 40}, {60, 40}},
        PlaceCase{9, true, true, {0, 0}, {60, 0}, {60, 0}},
        PlaceCase{10, true, true, {60, 0}, {0, 0}, {0, 0}},
        PlaceCase{11, true, true, {0, 40}, {0, 0}, {0, 0}},
        PlaceCase{12, true, true, {0, 0}, {0, 40}, {0, 40}},
        PlaceCase{13, true, true, {0, 0}, {60, 40}, {60, 40}},
        PlaceCase{14, true, true, {60, 0}, {0, 40}, {0, 40}},
        PlaceCase{15, true, true, {0, 0}, {60, 40}, {60, 40}},
        PlaceCase{16, true, true, {60, 0}, {0, 40}, {0, 40}}));

TEST_F(MovementTest, AtTheStartHalfwayAndTheEndOfARunEveryControlIsWhereItShouldBe)
{
    stage.resize(200, 100);
    stage.show();
    movement.setMoveStep(1);

    // A label: 61 steps over 60 pixels, drawn where it stands.
    auto label = PictureLabel(stage);
    movement.setMoveMode(1);
    movement.ResetMovement(*label, false, 1); // the stage places it first
    std::vector<QPoint> places;
    QImage halfway;
    movement.PlayMovement(*label, true, 1, [&](int step) {
        places.push_back(PicturePlace(*label));
        // Steps count from 0, so step 30 has the picture 30 pixels in, over columns 30 to 69 and
        // rows 0 to 9. The four pixels read below lie at both edges of it and just beyond.
        if (step == 30)
            halfway = label->RenderImage();
    });
    ASSERT_EQ(places.size(), 61u);
    EXPECT_EQ(places[0], QPoint(0, 0));
    EXPECT_EQ(places[30], QPoint(30, 0));
    EXPECT_EQ(places[60], QPoint(60, 0));
    EXPECT_EQ(halfway.pixel(30, 5), kRed);
    EXPECT_EQ(halfway.pixel(69, 9), kRed);
    EXPECT_EQ(qAlpha(halfway.pixel(29, 5)), 0);
    EXPECT_EQ(qAlpha(halfway.pixel(70, 5)), 0);

    // A rotating text: a half turn in 181 steps.
    FxRotText rotText(&stage);
    rotText.Move(0, 0, 1500, 1500);
    rotText.setCaption(QStringLiteral("Ciao"));
    movement.setRotationMode(1);
    movement.setRotStart(0);
    movement.setRotStop(180);
    std::vector<int> angles;
    movement.PlayRotation(rotText, true, 1, [&](int) { angles.push_back(rotText.Angle()); });
    ASSERT_EQ(angles.size(), 181u);
    EXPECT_EQ(angles[0], 0);
    EXPECT_EQ(angles[90], 90);
    EXPECT_EQ(angles[180], 180);
    EXPECT_EQ(rotText.Angle(), 180);

    // The animated button: its area of 100 x 50 pixels at 20, 10.
    platform::backdrop::AnimatedButton button(&stage);
    button.setWidth(600);
    button.setHeight(150);
    // The area is in twips, and the button can move 1500 - 600 = 900 of them, which is 60 pixels
    // and so 61 steps. Halfway is 300 + 30 * 15 = 750.
    movement.SetControlDimension(QRect(300, 150, 1500, 750));
    std::vector<QPoint> corners;
    movement.PlayMovement(button, true, 1, [&](int) { corners.push_back({button.Left(), button.top()}); });
    ASSERT_EQ(corners.size(), 61u);
    EXPECT_EQ(corners[0], QPoint(300, 150));
    EXPECT_EQ(corners[30], QPoint(750, 150));
    EXPECT_EQ(corners[60], QPoint(1200, 150));
}

TEST_F(MovementTest, FlatMovesStillTravelAndNoTravelEndsAtOnce)
{
    // A one-line banner: no vertical travel.
    auto banner = PictureLabel(stage, 100, 10);
    // The picture is as high as the banner, so a bounce has no room up or down; it must still
    // carry on across instead of ending at once.
    movement.setMoveMode(9);
    const Travel bounce = PlayOn(movement, *banner);
    EXPECT_GT(bounce.steps.size(), 5u);
    EXPECT_EQ(bounce.rest, QPoint(60, 0));

    // A diagonal without vertical travel comes in from -w and leaves at W.
    auto flat = PictureLabel(stage, 100, 10);
    movement.setMoveMode(5);
    // In the mode 5 case with 40 pixels of room down, the start outside follows the slope and is
    // -15, -10. With 0 down there is no slope to follow, and the start is the picture's full width
    // to the left.
    movement.setMoveStartVisible(false);
    const Travel diagonal = PlayOn(movement, *flat);
    EXPECT_EQ(diagonal.steps.front(), QPoint(-40, 0));
    EXPECT_EQ(diagonal.steps.back(), QPoint(60, 0));

    // Content filling its area: no step, the content is at its end.
    movement.setMoveStartVisible(true);
    // With a 40 x 10 area nothing can move in either direction. The observer is not called, yet
    // the picture must be placed and the label shown.
    for (int mode : {9, 11, 13, 16}) {
        auto full = PictureLabel(stage, 40, 10);
        movement.setMoveMode(mode);
        const Travel none = PlayOn(movement, *full);
        EXPECT_TRUE(none.steps.empty()) << mode;
        EXPECT_EQ(none.rest, QPoint(0, 0)) << mode;
        EXPECT_TRUE(full->Visible());
    }
}

TEST_F(MovementTest, ZeroOrNegativeStepStillEnds)
{
    for (qint16 step : {qint16(0), qint16(-3)}) {
        auto label = PictureLabel(stage);
        movement.setMoveMode(1);
        movement.setMoveStep(step);
        const Travel run = PlayOn(movement, *label);
        // The sign is dropped and 0 counts as 1: a step of 0 gives 60 / 1 + 1 = 61 steps and -3
        // gives 60 / 3 + 1 = 21. Without that, a run with no advance would not reach its end.
        EXPECT_EQ(run.steps.size(), 60u / std::max(1, std::abs(int(step))) + 1) << step;
        EXPECT_EQ(run.rest, QPoint(60, 0));
    }
}

TEST_F(MovementTest, AStopRequestEndsTheMoveAfterTheStepAndPlacesAtTheEnd)
{
    auto label = PictureLabel(stage);
    platform::StopRequest::Current()->Request(); // asked before the move: not for it
    movement.setMoveMode(1);
    movement.setMoveStep(1);
    std::vector<QPoint> steps;
    movement.PlayMovement(*label, true, 1, [&](int step) {
        steps.push_back(PicturePlace(*label));
        // The request takes effect after the step in which it is made, so steps 0, 1 and 2 are
        // drawn. The remaining 58 are skipped, and the picture still goes to its end place at 60.
        if (step == 2)
            platform::StopRequest::Current()->Request();
    });
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ(steps[2], QPoint(2, 0));
    EXPECT_EQ(PicturePlace(*label), QPoint(60, 0));
}

TEST_F(MovementTest, PictureBesideTheTextWithReliefIsMeasured)
{
    auto label = Label(stage, 200, 60);
    label->setCaption(QStringLiteral("Ciao"));
    label->setFont3D(5);
    label->setFontDropX(3);
    label->setFontDropY(-2);
    label->setPicture(Solid(20, 30));
    // Just the text and font are filled in, so this measures the caption without relief; the drops
    // of 3 and -2 are then added by their size, as a drop to either side makes the text larger.
    platform::fx::CaptionStyle style;
    style.text = label->Caption();
    style.font = label->Font();
    const QSize caption = platform::fx::CaptionSize(style);
    const int tw = caption.width() + 3, th = caption.height() + 2; // with the relief
    // The caption's size depends on the fonts of the machine. The expected height of 30 holds just
    // while the picture is the taller of the two.
    ASSERT_LT(th, 30);

    movement.setImageAlignment(0); // the picture left of the text
    movement.ResetMovement(*label, true, 1);
    const classMovement::Measures& m = movement.LastMeasures();
    // Text and picture are kept 5 pixels apart, so the text starts at 20 + 5 = 25 and the total
    // width has the same 5 in it.
    EXPECT_EQ(m.w, tw + 20 + 5);
    EXPECT_EQ(m.h, 30);
    EXPECT_EQ(QPoint(m.tx, m.ty), QPoint(25, Round((30 - th) / 2.0)));
    EXPECT_EQ(QPoint(m.px, m.py), QPoint(0, 0));

    movement.setImageAlignment(3); // below
    movement.setMoveMode(1);
    movement.ResetMovement(*label, true, 1);
    EXPECT_EQ(movement.LastMeasures().w, tw);
    EXPECT_EQ(movement.LastMeasures().h, th + 30 + 5);
    // At the right: the picture centred under the wider text.
    EXPECT_EQ(TextPlace(*label), QPoint(200 - tw, 0));
    EXPECT_EQ(PicturePlace(*label), QPoint(200 - tw + Round((tw - 20) / 2.0), th + 5));
}

TEST_F(MovementTest, RestingPlaceFollowsPlayModeAndIgnoresThePreviewScale)
{
    auto label = PictureLabel(stage);
    movement.setMoveMode(2);
    // Mode 2 goes from 60 to 0. With the effect off nothing is played: the editor shows the end
    // and play mode the start. The scale of 0.5 must not halve the 60.
    movement.PlayMovement(*label, false, 0.5); // editor: the end
    EXPECT_EQ(PicturePlace(*label), QPoint(0, 0));
    common::App().setPlayMode(true);
    movement.PlayMovement(*label, false, 0.5); // play mode, no effect: the start
    EXPECT_EQ(PicturePlace(*label), QPoint(60, 0));
    EXPECT_TRUE(label->Visible());

    movement.setMoveMode(20);
    movement.ResetMovement(*label, false, 1);
    EXPECT_EQ(PicturePlace(*label), QPoint(0, 0));
    EXPECT_EQ(label->Alignment(), 7);
}

TEST_F(MovementTest, ProgramVariantsChangePlacingAndPlayers)
{
    model::MovementVariant& variant = testsupport::InstalledServices().movement;
    variant.placement = model::MovementVariant::Placement::StartAtFullSize;
    auto label = PictureLabel(stage);
    movement.setMoveMode(2);
    movement.ResetMovement(*label, false, 1);
    EXPECT_EQ(PicturePlace(*label), QPoint(60, 0));
    // At full size this variant places at the start, and at a scale of 0.5 at the end, so the same
    // call gives 60 and then 0.
    movement.ResetMovement(*label, false, 0.5);
    EXPECT_EQ(PicturePlace(*label), QPoint(0, 0));

    variant.placement = model::MovementVariant::Placement::None;
    variant.playersEnabled = false;
    auto untouched = PictureLabel(stage);
    untouched->SetPicturePos(7, 7);
    const Travel run = PlayOn(movement, *untouched);
    movement.ResetMovement(*untouched, false, 1);
    EXPECT_TRUE(run.steps.empty());
    EXPECT_EQ(PicturePlace(*untouched), QPoint(7, 7));

    variant.rotationShowsStopAngle = false;
    movement.setRotationMode(1);
    movement.setRotStop(80);
    FxRotText rotText(&stage);
    rotText.setAngle(33);
    rotText.hide();
    movement.PlayRotation(rotText, false, 1);
    EXPECT_EQ(rotText.Angle(), 33);
    EXPECT_TRUE(rotText.Visible());
}

TEST_F(MovementTest, RotationRunsOverTheLapsAndEndsAtTheStopAngle)
{
    const auto angles = [&](FxRotText& rotText) {
        std::vector<int> seen;
        movement.PlayRotation(rotText, true, 1, [&](int) { seen.push_back(rotText.Angle()); });
        return seen;
    };
    FxRotText rotText(&stage);
    rotText.hide();
    rotText.setForeColor(0x123456);
    movement.setRotationMode(1);
    movement.setRotStart(0);
    movement.setRotStop(90);
    movement.setRotLaps(1);
    movement.setMoveStep(5);
    // A lap adds a full turn to the way: 90 + 360 = 450 degrees, and in steps of 5 that is 91
    // angles with both ends. The control gets the angle less full turns, so step 71 has 355, step
    // 72 has 0 and the last one 450 - 360 = 90.
    const std::vector<int> turn = angles(rotText);
    ASSERT_EQ(turn.size(), 91u); // 0, 5, ... 450
    EXPECT_EQ(turn[71], 355);
    EXPECT_EQ(turn[72], 0);
    EXPECT_EQ(turn.back(), 90);
    EXPECT_EQ(rotText.Angle(), 90);
    EXPECT_EQ(rotText.ForeColor(), 0x123456);
    EXPECT_TRUE(rotText.Visible());

    movement.setRotClockwise(true);
    movement.setRotLaps(0);
    movement.setRotStart(90);
    movement.setRotStop(0);
    const std::vector<int> back = angles(rotText);
    EXPECT_EQ(back.front(), 90);
    EXPECT_EQ(back.back(), 0);

    // Equal angles and no laps: no movement either way.
    for (bool clockwise : {false, true}) {
        movement.setRotClockwise(clockwise);
        movement.setRotStart(45);
        movement.setRotStop(45);
        EXPECT_EQ(angles(rotText), std::vector<int>{45}) << clockwise;
    }

    // Mode 0 does not play: the stop angle, still 45 from the loop, is set at once.
    movement.setRotationMode(0);
    rotText.setAngle(0);
    movement.PlayRotation(rotText, true, 1);
    EXPECT_EQ(rotText.Angle(), 45);
}

TEST_F(MovementTest, ColourChangeCyclesThePaletteFromItsSecondColour)
{
    FxRotText rotText(&stage);
    rotText.setForeColor(0x123456);
    movement.setRotationMode(1);
    // Angles 0 to 20 give 21 steps, enough to go round the palette once. Steps 0 and 15 have the
    // same colour, so the cycle is 15 long, and its first colour, 0x000000, turns up at step 14.
    movement.setRotStop(20);
    movement.setMoveStep(1);
    movement.setColorChange(true);
    std::vector<qint32> seen;
    movement.PlayRotation(rotText, true, 1, [&](int) { seen.push_back(rotText.ForeColor()); });
    ASSERT_EQ(seen.size(), 21u);
    EXPECT_EQ(seen[0], 0x800000);
    EXPECT_EQ(seen[13], 0x00FFFF);
    EXPECT_EQ(seen[14], 0x000000);
    EXPECT_EQ(seen[15], 0x800000);
    EXPECT_EQ(rotText.ForeColor(), 0x123456); // the colour back at the end
}

TEST_F(MovementTest, TypewriterTypesOneCharacterAtATimeAndFinishesWhenStopped)
{
    // Steps count from 0, so step + 1 is the number of characters typed; a stopAfter of 0 matches
    // no step and lets the run finish.
    const auto typed = [&](FxLabel& label, int stopAfter) {
        QStringList captions;
        movement.PlayMovement(label, true, 1, [&](int step) {
            captions << label.Caption();
            if (step + 1 == stopAfter)
                platform::StopRequest::Current()->Request();
        });
        return captions;
    };
    auto label = Label(stage, 100, 50);
    label->setCaption(QStringLiteral("Ciao"));
    movement.setMoveMode(18);
    movement.setMoveStep(2);
    EXPECT_EQ(typed(*label, 0), (QStringList{QStringLiteral("C"), QStringLiteral("Ci"), QStringLiteral("Cia"),
                                             QStringLiteral("Ciao")}));
    EXPECT_EQ(label->Caption(), QStringLiteral("Ciao"));
    EXPECT_EQ(label->Alignment(), 7);
    EXPECT_TRUE(label->Visible());

    // Stopped after its first letter, the label must still end with the whole caption, since the
    // run shortens the label's own text while it types.
    auto cut = Label(stage, 100, 50);
    cut->setCaption(QStringLiteral("Ciao"));
    movement.setMoveMode(17);
    EXPECT_EQ(typed(*cut, 1), QStringList{QStringLiteral("C")});
    EXPECT_EQ(cut->Caption(), QStringLiteral("Ciao"));
}

// Each new character replays the label's own effect.
TEST_F(MovementTest, TypewriterPlaysTheLabelsEffectForEachCharacter)
{
    auto label = Label(stage, 100, 50);
    label->setCaption(QStringLiteral("Ciao"));
    label->setMEffect(1);
    label->setMGrain(256);
    label->setMDelay(0);
    int played = 0;
    QObject::connect(label.get(), &platform::fx::FxControl::Notify, [&] { ++played; });
    movement.setMoveMode(17);
    movement.setMoveStep(1);
    movement.PlayMovement(*label, true, 1);
    EXPECT_EQ(played, 4);
    EXPECT_EQ(label->Caption(), QStringLiteral("Ciao"));
}

TEST_F(MovementTest, SizeEffectsRunTheirSizesAndEndAtTheFontSize)
{
    struct SizeCase { int mode; int first; int last; };
    // Mode 19 grows from 1 to the font size, 21 shrinks from three times it, 3 * 24 = 72, and 20
    // swings about it, through half (12) and one and a half (36), before it comes back.
    for (const SizeCase& c : {SizeCase{19, 1, 24}, SizeCase{21, 72, 24}, SizeCase{20, 24, 24}}) {
        auto label = Label(stage, 100, 50);
        label->setCaption(QStringLiteral("Ciao"));
        label->setFontSize(24);
        movement.setMoveMode(c.mode);
        movement.setMoveStep(0);
        std::vector<int> sizes;
        movement.PlayMovement(*label, true, 1, [&](int) { sizes.push_back(qRound(label->FontSize())); });
        ASSERT_FALSE(sizes.empty());
        EXPECT_EQ(sizes.front(), c.first) << c.mode;
        EXPECT_EQ(sizes.back(), c.last) << c.mode;
        EXPECT_EQ(label->FontSize(), 24);
        if (c.mode == 20) {
            EXPECT_NE(std::find(sizes.begin(), sizes.end(), 12), sizes.end());
            EXPECT_NE(std::find(sizes.begin(), sizes.end(), 36), sizes.end());
        }
    }
    for (int mode : {22, 23}) {
        auto label = Label(stage, 100, 50);
        label->setCaption(QStringLiteral("Ciao"));
        label->setFontSize(10);
        movement.setMoveMode(mode);
        movement.setMoveStep(2);
        std::vector<QPoint> places;
        movement.PlayMovement(*label, true, 1, [&](int) { places.push_back(TextPlace(*label)); });
        EXPECT_EQ(places.size(), 11u) << mode;
        for (const QPoint& p : places)
            EXPECT_TRUE(std::abs(p.x()) <= 24 && std::abs(p.y()) <= 24);
        EXPECT_EQ(TextPlace(*label), QPoint(0, 0));
        EXPECT_EQ(label->FontSize(), 10);
    }
}

TEST_F(MovementTest, AnimatedButtonMovesAcrossItsAreaInTwips)
{
    platform::backdrop::AnimatedButton button(&stage);
    button.setWidth(600);  // 40 pixels
    button.setHeight(150); // 10 pixels
    movement.setMoveMode(1);
    movement.setMoveStep(10);
    movement.setJumpText(1);
    movement.SetControlDimension(QRect(300, 150, 1500, 750)); // 100 x 50 pixels at 20, 10
    movement.ResetMovement(button, false, 1);
    EXPECT_EQ(QPoint(button.Left(), button.top()), QPoint(1200, 150)); // the end, in the editor
    button.setAnimEnabled(true);
    movement.PlayMovement(button, true, 1);
    EXPECT_EQ(QPoint(button.Left(), button.top()), QPoint(1200, 150));
    EXPECT_TRUE(button.Visible());
    EXPECT_FALSE(button.AnimEnabled()); // JumpText 1 stops the frames

    movement.setMoveMode(12);
    movement.PlayMovement(button, true, 1);
    EXPECT_EQ(QPoint(button.Left(), button.top()), QPoint(300, 750));

    movement.setMoveMode(19); // size effects belong to texts
    movement.ResetMovement(button, false, 1);
    EXPECT_FALSE(button.Visible());
}

TEST_F(MovementTest, AControlThatGoesAwayEndsTheMove)
{
    movement.setMoveMode(1);
    movement.setMoveStep(1);
    // A pause between steps lets the event loop run, which is where the timers below get their
    // turn.
    classMovement::SetPace(1, 0);

    QPointer<platform::backdrop::AnimatedButton> button = new platform::backdrop::AnimatedButton;
    button->setWidth(150);
    button->setHeight(150);
    movement.SetControlDimension(QRect(0, 0, 1500, 1500));
    // The button is also the timer's context, so the callback is dropped if the button has already
    // gone. QPointer turns null on deletion, which makes the check after the run possible; the
    // reference passed to the run must not be used then.
    QTimer::singleShot(0, button, [button] { button->deleteLater(); });
    movement.PlayMovement(*button, true, 1);
    EXPECT_TRUE(button.isNull());

    // The label goes while the run waits between two steps.
    QPointer<FxLabel> label = PictureLabel(stage).release();
    // The pointer was released from its unique_ptr, as the timer deletes the label itself. The
    // deletion is put off to a timer so that it falls in the wait between steps and not inside the
    // observer.
    int steps = 0;
    movement.PlayMovement(*label, true, 1, [&](int) {
        if (++steps == 3)
            QTimer::singleShot(0, label, [label] { delete label.data(); });
    });
    EXPECT_TRUE(label.isNull());
    EXPECT_LT(steps, 10);
}

// A shown stage with an outer run, the entrance effect of two seconds of a
// label, and an inner one, a movement across a picture label, that a timer
// starts while the effect waits between two of its steps.
class NestedRunTest : public MovementTest
{
protected:
    void SetUp() override
    {
        MovementTest::SetUp();
        stage.resize(300, 200);
        stage.show();
        outer = PictureLabel(stage);
        outer->setBackStyle(1);
        outer->setFXEnabled(true);
        outer->setMEffect(1);
        outer->setMGrain(1);
        outer->setMDelay(20);
        outer->hide();
        inner = PictureLabel(stage);
        movement.setMoveMode(1);
        movement.setMoveStep(1);
    }

    // Plays the effect with `during` started inside it; the milliseconds the
    // effect took.
    qint64 PlayEffectWith(const std::function<void()>& during)
    {
        // setVisible returns when the effect is over, so the nested run has to be on a timer
        // beforehand. 50 milliseconds fall well inside the two seconds, and the loop that waits
        // between effect steps fires it.
        QTimer::singleShot(50, during);
        const qint64 start = platform::MonotonicMilliseconds();
        outer->setVisible(true); // plays the entrance effect
        return platform::MonotonicMilliseconds() - start;
    }

    // Derived members go before the base's stage, their parent, so the labels are not deleted
    // twice.
    std::unique_ptr<FxLabel> outer;
    std::unique_ptr<FxLabel> inner;
    int innerSteps = 0;
};

TEST_F(NestedRunTest, AStopDuringAMovementStartedInsideAnEffectStopsBoth)
{
    // The user asks for a stop at the movement's third step.
    classMovement::SetPace(5, 0);
    // One request has to reach two runs, the one that is drawing and the one waiting around it.
    // 1500 milliseconds is the mark, as a whole effect takes about 2000.
    const qint64 elapsed = PlayEffectWith([&] {
        movement.PlayMovement(*inner, true, 1, [&](int step) {
            ++innerSteps;
            if (step == 2)
                platform::StopRequest::Current()->Request();
        });
    });
    EXPECT_EQ(innerSteps, 3);
    EXPECT_EQ(PicturePlace(*inner), QPoint(60, 0)); // placed at its end
    EXPECT_LT(elapsed, 1500);                      // the effect ended early too
    EXPECT_FALSE(outer->PlayingEffect());
    EXPECT_TRUE(outer->Visible());
}

TEST_F(NestedRunTest, AMovementStartedAfterTheStopCannotEraseItForTheEffectAroundIt)
{
    // The stop comes, then a movement starts in the same turn of the loop:
    // the movement runs whole, as it began after the request, and the
    // effect still stops.
    const qint64 elapsed = PlayEffectWith([&] {
        // The movement must pass over the older request without clearing it. 61 steps, the full 60
        // pixels, show that it was not stopped, and the time under 1500 shows that the effect
        // still was.
        platform::StopRequest::Current()->Request();
        movement.PlayMovement(*inner, true, 1, [&](int) { ++innerSteps; });
    });
    EXPECT_EQ(innerSteps, 61);
    EXPECT_LT(elapsed, 1500);
    EXPECT_FALSE(outer->PlayingEffect());
}

} // namespace

// The looks of a movement's steps are each shown once: kept among the looks
// every control shares, dozens of them would push out the looks that are
// shown again (the stage's buttons), and cost a fresh picture at every step.
TEST_F(MovementTest, AMovementsStepsLeaveTheSharedLooksAlone)
{
    // Makes a button, renders it once and gives it back with its count of drawings. Used as a
    // temporary it is gone at the end of the statement, so a later one with the same look can have
    // drawn at 0 only if the picture is kept outside the shape.
    const auto button = [&](const char* name) {
        auto shape = std::make_unique<testsupport::CountingShape>(&stage);
        shape->Move(0, 0, 120 * 15, 40 * 15);
        shape->setBOuterStyle(2);
        // The caption is the case's name, so the button of one case cannot find a look left by the
        // other.
        shape->setCaption(QString::fromLatin1(name));
        shape->RenderImage();
        return shape;
    };
    const struct
    {
        const char* name;
        std::function<void()> play;
    } cases[] = {
        // Steps of about 400 KB, well over the shared looks' room in all.
        {"moving text", [&] {
             FxLabel label(&stage);
             label.Move(0, 0, 1000 * 15, 100 * 15);
             label.setCaption(QStringLiteral("Testo in movimento"));
             label.setFontSize(24);
             movement.setMoveMode(1);
             movement.PlayMovement(label, true, 1, [&](int) { label.RenderImage(); });
         }},
        {"rotating text", [&] {
             FxRotText rotText(&stage);
             rotText.Move(0, 0, 600 * 15, 600 * 15);
             rotText.setCaption(QStringLiteral("Testo che gira"));
             movement.setRotationMode(1);
             movement.setRotStart(0);
             movement.setRotStop(180);
             movement.setMoveStep(5);
             movement.PlayRotation(rotText, true, 1, [&](int) { rotText.RenderImage(); });
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(button(c.name)->drawn, 1);
        c.play();
        EXPECT_EQ(button(c.name)->drawn, 0) << "the button's look is still shared";
    }
}
