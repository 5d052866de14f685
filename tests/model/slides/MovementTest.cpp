#include "../ModelTestSupport.h"

#include "common/AppContext.h"
#include "model/MovementControls.h"
#include "model/classMovement.h"
#include "platform/backdrop/AnimatedButton.h"
#include "platform/core/StopRequest.h"

#include <QPoint>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

using model::classMovement;

namespace {

// A label that keeps what the movement did to it: the text place at each
// UnLock (one per step, and one for the final placing).
class FakeLabel : public model::MovingLabel
{
public:
    // Sizes in pixels; the caption measures captionSize as drawn.
    FakeLabel(int widthPx, int heightPx, QSize captionSize, QString caption = QStringLiteral("Ciao"))
        : m_width(widthPx * 15), m_height(heightPx * 15), m_captionSize(captionSize), m_caption(caption) {}

    void Lock() override { ++locks; }
    void UnLock() override
    {
        --locks;
        text.push_back(m_text);
        pictures.push_back(m_picture);
        captions.push_back(m_caption);
        sizes.push_back(m_fontSize);
    }
    void Refresh() override
    {
        ++refreshes;
        if (onRefresh)
            onRefresh(refreshes);
    }
    void Paint() override { ++paints; }
    void SetTextPos(int x, int y) override { m_text = QPoint(x, y); }
    void SetPicturePos(int x, int y) override { m_picture = QPoint(x, y); }
    void setAlignment(int value) override { alignment = value; }
    void setPictureAlign(int value) override { pictureAlign = value; }
    QString Caption() const override { return m_caption; }
    void setCaption(const QString& value) override { m_caption = value; }
    int FontSize() const override { return m_fontSize; }
    void setFontSize(int value) override { m_fontSize = value; }
    int Font3D() const override { return font3D; }
    int FontDropX() const override { return dropX; }
    int FontDropY() const override { return dropY; }
    int FontBlockSize() const override { return blockSize; }
    qint32 ForeColor() const override { return m_color; }
    void setForeColor(qint32 value) override
    {
        m_color = value;
        colors.push_back(value);
    }
    QSize CaptionSize() const override { return m_captionSize; }
    bool HasPicture() const override { return pictureTwips.isValid(); }
    int FXWidth() const override { return pictureTwips.width(); }
    int FXHeight() const override { return pictureTwips.height(); }
    bool FXEnabled() const override { return fxEnabled; }
    void setFXEnabled(bool value) override { fxEnabled = value; }
    int MEffect() const override { return 7; }
    void setMEffect(int) override {}
    int TEffect() const override { return 0; }
    void setTEffect(int) override {}
    int DMode() const override { return 0; }
    void setDMode(int) override {}
    void ComposeTransparent() override { ++traces; }
    void setCapture(int value) override { capture = value; }
    bool Visible() const override { return visible; }
    void setVisible(bool value) override { visible = value; }
    int Width() const override { return m_width; }
    int Height() const override { return m_height; }

    QPoint Text() const { return m_text; }

    std::vector<QPoint> text, pictures;
    QStringList captions;
    std::vector<int> sizes;
    std::vector<qint32> colors;
    std::function<void(int)> onRefresh;
    int locks = 0, refreshes = 0, paints = 0, traces = 0, capture = 0;
    int alignment = -1, pictureAlign = -1;
    int font3D = 0, dropX = 0, dropY = 0, blockSize = 0;
    QSize pictureTwips; // invalid: no picture
    bool fxEnabled = true;
    bool visible = false;

private:
    int m_width, m_height;
    QSize m_captionSize;
    QString m_caption;
    QPoint m_text, m_picture;
    int m_fontSize = 12;
    qint32 m_color = 0x800000;
};

class FakeRotText : public model::RotatingTextControl
{
public:
    int Angle() const override { return m_angle; }
    void setAngle(int degrees) override
    {
        m_angle = degrees;
        if (locks > 0)
            angles.push_back(degrees);
    }
    void Lock() override { ++locks; }
    void UnLock() override { --locks; }
    void Refresh() override {}
    qint32 ForeColor() const override { return color; }
    void setForeColor(qint32 value) override { color = value; }
    void ComposeTransparent() override {}
    void setCapture(int) override {}
    bool Visible() const override { return visible; }
    void setVisible(bool value) override { visible = value; }

    std::vector<int> angles;
    int locks = 0;
    qint32 color = 0x123456;
    bool visible = false;

private:
    int m_angle = -1;
};

class MovementTest : public modeltest::ProgramTest
{
protected:
    void SetUp() override
    {
        classMovement::SetPace(0, 0);
        movement.Initialize();
        movement.setMoveStep(7);
    }
    void TearDown() override
    {
        classMovement::SetPace(16, 8);
    }

    classMovement movement;
};

// A label of 100 x 50 pixels whose text measures 40 x 10: Dx 60, Dy 40.
FakeLabel StandardLabel()
{
    return FakeLabel(100, 50, QSize(40, 10));
}

struct PlaceCase
{
    int mode;
    bool startVisible, stopVisible;
    QPoint first, last, rest;
};

class MoveModes : public MovementTest, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(MoveModes, StartsAndEndsWhereTheModeSays)
{
    const PlaceCase& c = GetParam();
    FakeLabel label = StandardLabel();
    movement.setMoveMode(c.mode);
    movement.setMoveStartVisible(c.startVisible);
    movement.setMoveStopVisible(c.stopVisible);
    movement.PlayMovement(label, true, 1);
    ASSERT_GE(label.text.size(), 3u);
    EXPECT_EQ(label.text.front(), c.first);
    EXPECT_EQ(label.text[label.text.size() - 2], c.last);
    EXPECT_EQ(label.text.back(), c.rest);
    EXPECT_EQ(label.pictures.back(), c.rest); // no picture: it goes with the text
    EXPECT_TRUE(label.visible);
    EXPECT_EQ(label.locks, 0);
    EXPECT_EQ(label.alignment, 0);
}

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

TEST_F(MovementTest, FlatMovesStillTravelAndNoTravelEndsAtOnce)
{
    // A one-line banner: no vertical travel.
    FakeLabel banner(100, 10, QSize(40, 10));
    movement.setMoveMode(9);
    movement.PlayMovement(banner, true, 1);
    EXPECT_GT(banner.text.size(), 5u);
    EXPECT_EQ(banner.text.back(), QPoint(60, 0));

    // A diagonal without vertical travel comes in from -w and leaves at W.
    FakeLabel flat(100, 10, QSize(40, 10));
    movement.setMoveMode(5);
    movement.setMoveStartVisible(false);
    movement.PlayMovement(flat, true, 1);
    EXPECT_EQ(flat.text.front(), QPoint(-40, 0));
    EXPECT_EQ(flat.text[flat.text.size() - 2], QPoint(60, 0));

    // Content filling its area: no step, the content is at its end.
    movement.setMoveStartVisible(true);
    for (int mode : {9, 11, 13, 16}) {
        FakeLabel full(40, 10, QSize(40, 10));
        movement.setMoveMode(mode);
        movement.PlayMovement(full, true, 1);
        ASSERT_EQ(full.text.size(), 1u) << mode;
        EXPECT_EQ(full.text.back(), QPoint(0, 0)) << mode;
        EXPECT_TRUE(full.visible);
    }
}

TEST_F(MovementTest, ZeroOrNegativeStepStillEnds)
{
    for (qint16 step : {qint16(0), qint16(-3)}) {
        FakeLabel label = StandardLabel();
        movement.setMoveMode(1);
        movement.setMoveStep(step);
        movement.PlayMovement(label, true, 1);
        EXPECT_EQ(label.text.size(), 60u / std::max(1, std::abs(int(step))) + 2) << step;
        EXPECT_EQ(label.text.back(), QPoint(60, 0));
    }
}

TEST_F(MovementTest, StopFlagEndsTheMoveAfterTheStepAndPlacesAtTheEnd)
{
    FakeLabel label = StandardLabel();
    label.onRefresh = [](int step) {
        if (step == 3)
            platform::StopRequest::Current()->Request();
    };
    platform::StopRequest::Current()->Request(); // a stop asked for earlier does not reach the move
    movement.setMoveMode(1);
    movement.setMoveStep(1);
    movement.PlayMovement(label, true, 1);
    ASSERT_EQ(label.text.size(), 4u); // three steps and the placing
    EXPECT_EQ(label.text[2], QPoint(2, 0));
    EXPECT_EQ(label.text.back(), QPoint(60, 0));
}

TEST_F(MovementTest, PictureBesideTheTextWithReliefIsMeasured)
{
    FakeLabel label(200, 60, QSize(40, 10));
    label.font3D = 5;
    label.dropX = 3;
    label.dropY = -2;
    label.pictureTwips = QSize(300, 450); // 20 x 30 pixels
    movement.setImageAlignment(0);
    movement.ResetMovement(label, true, 1);
    const classMovement::Measures& m = movement.LastMeasures();
    EXPECT_EQ(m.w, 43 + 20 + 5);
    EXPECT_EQ(m.h, 30);
    EXPECT_EQ(QPoint(m.tx, m.ty), QPoint(25, 9));
    EXPECT_EQ(QPoint(m.px, m.py), QPoint(0, 0));

    movement.setImageAlignment(3); // below
    movement.setMoveMode(1);
    movement.ResetMovement(label, true, 1);
    EXPECT_EQ(movement.LastMeasures().w, 43);
    EXPECT_EQ(movement.LastMeasures().h, 12 + 30 + 5);
    // At the right: the picture centred under the wider text.
    EXPECT_EQ(label.text.back(), QPoint(200 - 43, 0));
    EXPECT_EQ(label.pictures.back(), QPoint(200 - 43 + 12, 10 + 2 + 5));
}

TEST_F(MovementTest, RestingPlaceFollowsPlayModeAndIgnoresThePreviewScale)
{
    FakeLabel label = StandardLabel();
    movement.setMoveMode(2);
    movement.PlayMovement(label, false, 0.5); // editor: the end
    EXPECT_EQ(label.text.back(), QPoint(0, 0));
    common::App().setPlayMode(true);
    movement.PlayMovement(label, false, 0.5); // play mode, no effect: the start
    EXPECT_EQ(label.text.back(), QPoint(60, 0));
    EXPECT_TRUE(label.visible);
    EXPECT_EQ(label.paints, 2);

    movement.setMoveMode(20);
    movement.ResetMovement(label, false, 1);
    EXPECT_EQ(label.text.back(), QPoint(0, 0));
    EXPECT_EQ(label.alignment, 7);
}

TEST_F(MovementTest, ProgramVariantsChangePlacingAndPlayers)
{
    model::MovementVariant* variant = &testsupport::InstalledServices().movement;
    variant->placement = model::MovementVariant::Placement::StartAtFullSize;
    FakeLabel label = StandardLabel();
    movement.setMoveMode(2);
    movement.ResetMovement(label, false, 1);
    EXPECT_EQ(label.text.back(), QPoint(60, 0));
    movement.ResetMovement(label, false, 0.5);
    EXPECT_EQ(label.text.back(), QPoint(0, 0));

    variant->placement = model::MovementVariant::Placement::None;
    variant->playersEnabled = false;
    FakeLabel untouched = StandardLabel();
    movement.PlayMovement(untouched, true, 1);
    movement.ResetMovement(untouched, false, 1);
    EXPECT_TRUE(untouched.text.empty());

    variant->rotationShowsStopAngle = false;
    movement.setRotationMode(1);
    movement.setRotStop(80);
    FakeRotText rot;
    rot.setAngle(33);
    movement.PlayRotation(rot, false, 1);
    EXPECT_EQ(rot.Angle(), 33);
    EXPECT_TRUE(rot.visible);
}

TEST_F(MovementTest, RotationRunsOverTheLapsAndEndsAtTheStopAngle)
{
    FakeRotText rot;
    movement.setRotationMode(1);
    movement.setRotStart(0);
    movement.setRotStop(90);
    movement.setRotLaps(1);
    movement.setMoveStep(5);
    movement.PlayRotation(rot, true, 1);
    ASSERT_EQ(rot.angles.size(), 91u); // 0, 5, ... 450
    EXPECT_EQ(rot.angles[71], 355);
    EXPECT_EQ(rot.angles[72], 0);
    EXPECT_EQ(rot.angles.back(), 90);
    EXPECT_EQ(rot.Angle(), 90);
    EXPECT_EQ(rot.color, 0x123456);
    EXPECT_TRUE(rot.visible);

    FakeRotText back;
    movement.setRotClockwise(true);
    movement.setRotLaps(0);
    movement.setRotStart(90);
    movement.setRotStop(0);
    movement.PlayRotation(back, true, 1);
    EXPECT_EQ(back.angles.front(), 90);
    EXPECT_EQ(back.angles.back(), 0);

    // Equal angles and no laps: no movement either way.
    for (bool clockwise : {false, true}) {
        FakeRotText still;
        movement.setRotClockwise(clockwise);
        movement.setRotStart(45);
        movement.setRotStop(45);
        movement.PlayRotation(still, true, 1);
        EXPECT_EQ(still.angles, std::vector<int>{45}) << clockwise;
    }

    FakeRotText fixed;
    movement.setRotationMode(0);
    movement.PlayRotation(fixed, true, 1);
    EXPECT_EQ(fixed.Angle(), 45);
}

TEST_F(MovementTest, ColourChangeCyclesThePaletteFromItsSecondColour)
{
    FakeRotText rot;
    movement.setRotationMode(1);
    movement.setRotStop(20);
    movement.setMoveStep(1);
    movement.setColorChange(true);
    std::vector<qint32> seen;
    struct Spy : FakeRotText
    {
        std::vector<qint32>* seen;
        void setForeColor(qint32 value) override
        {
            seen->push_back(value);
            FakeRotText::setForeColor(value);
        }
    } spy;
    spy.seen = &seen;
    movement.PlayRotation(spy, true, 1);
    ASSERT_EQ(seen.size(), 22u); // 21 angles, then the colour back
    EXPECT_EQ(seen[0], 0x800000);
    EXPECT_EQ(seen[13], 0x00FFFF);
    EXPECT_EQ(seen[14], 0x000000);
    EXPECT_EQ(seen[15], 0x800000);
    EXPECT_EQ(seen.back(), 0x123456);
}

TEST_F(MovementTest, TypewriterTypesOneCharacterAtATimeAndFinishesWhenStopped)
{
    FakeLabel label(100, 50, QSize(40, 10), QStringLiteral("Ciao"));
    movement.setMoveMode(18);
    movement.setMoveStep(2);
    movement.PlayMovement(label, true, 1);
    EXPECT_EQ(label.captions, (QStringList{QStringLiteral("C"), QStringLiteral("Ci"), QStringLiteral("Cia"),
                                           QStringLiteral("Ciao")}));
    EXPECT_EQ(label.Caption(), QStringLiteral("Ciao"));
    EXPECT_EQ(label.alignment, 7);
    EXPECT_TRUE(label.visible);

    FakeLabel cut(100, 50, QSize(40, 10), QStringLiteral("Ciao"));
    cut.onRefresh = [](int) { platform::StopRequest::Current()->Request(); };
    movement.setMoveMode(17);
    movement.PlayMovement(cut, true, 1);
    EXPECT_EQ(cut.captions, QStringList{QStringLiteral("C")});
    EXPECT_EQ(cut.Caption(), QStringLiteral("Ciao"));
}

TEST_F(MovementTest, SizeEffectsRunTheirSizesAndEndAtTheFontSize)
{
    struct SizeCase { int mode; int first; int last; };
    for (const SizeCase& c : {SizeCase{19, 1, 24}, SizeCase{21, 72, 24}, SizeCase{20, 24, 24}}) {
        FakeLabel label = StandardLabel();
        label.setFontSize(24);
        movement.setMoveMode(c.mode);
        movement.setMoveStep(0);
        movement.PlayMovement(label, true, 1);
        ASSERT_FALSE(label.sizes.empty());
        EXPECT_EQ(label.sizes.front(), c.first) << c.mode;
        EXPECT_EQ(label.sizes.back(), c.last) << c.mode;
        EXPECT_EQ(label.FontSize(), 24);
        if (c.mode == 20) {
            EXPECT_NE(std::find(label.sizes.begin(), label.sizes.end(), 12), label.sizes.end());
            EXPECT_NE(std::find(label.sizes.begin(), label.sizes.end(), 36), label.sizes.end());
        }
    }
    for (int mode : {22, 23}) {
        FakeLabel label = StandardLabel();
        label.setFontSize(10);
        movement.setMoveMode(mode);
        movement.setMoveStep(2);
        movement.PlayMovement(label, true, 1);
        EXPECT_EQ(label.text.size(), 11u) << mode;
        for (const QPoint& p : label.text)
            EXPECT_TRUE(std::abs(p.x()) <= 24 && std::abs(p.y()) <= 24);
        EXPECT_EQ(label.Text(), QPoint(0, 0));
        EXPECT_EQ(label.FontSize(), 10);
    }
}

TEST_F(MovementTest, AnimatedButtonMovesAcrossItsAreaInTwips)
{
    platform::backdrop::AnimatedButton widget;
    widget.setWidth(600);  // 40 pixels
    widget.setHeight(150); // 10 pixels
    model::AnimatedButtonAdapter<platform::backdrop::AnimatedButton> button(&widget);
    std::vector<QPoint> places;
    QObject::connect(&widget, &QObject::objectNameChanged, [] {});
    movement.setMoveMode(1);
    movement.setMoveStep(10);
    movement.setJumpText(1);
    movement.SetControlDimension(QRect(300, 150, 1500, 750)); // 100 x 50 pixels at 20, 10
    movement.ResetMovement(button, false, 1);
    EXPECT_EQ(QPoint(widget.Left(), widget.top()), QPoint(1200, 150)); // the end, in the editor
    widget.setAnimEnabled(true);
    movement.PlayMovement(button, true, 1);
    EXPECT_EQ(QPoint(widget.Left(), widget.top()), QPoint(1200, 150));
    EXPECT_TRUE(widget.Visible());
    EXPECT_FALSE(widget.AnimEnabled()); // JumpText 1 stops the frames

    movement.setMoveMode(12);
    movement.PlayMovement(button, true, 1);
    EXPECT_EQ(QPoint(widget.Left(), widget.top()), QPoint(300, 750));

    movement.setMoveMode(19); // size effects belong to texts
    movement.ResetMovement(button, false, 1);
    EXPECT_FALSE(widget.Visible());
}

TEST_F(MovementTest, AControlThatGoesAwayEndsTheMove)
{
    auto* widget = new platform::backdrop::AnimatedButton;
    widget->setWidth(150);
    widget->setHeight(150);
    model::AnimatedButtonAdapter<platform::backdrop::AnimatedButton> button(widget);
    movement.SetControlDimension(QRect(0, 0, 1500, 1500));
    movement.setMoveMode(1);
    movement.setMoveStep(1);
    classMovement::SetPace(1, 0);
    QTimer::singleShot(0, widget, [widget] { widget->deleteLater(); });
    movement.PlayMovement(button, true, 1);
    EXPECT_FALSE(button.Alive());
}

} // namespace
