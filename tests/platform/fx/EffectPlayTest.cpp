#include "platform/fx/FxLabel.h"
#include "platform/fx/FxPicture.h"
#include "platform/fx/FxShape.h"
#include "platform/core/StopRequest.h"

#include "platform/core/Clock.h"

#include <QApplication>
#include <QTimer>
#include <gtest/gtest.h>

using namespace platform;
using namespace platform::fx;

namespace {

// A shown stage with one hidden shape armed with a short wipe.
struct Stage
{
    QWidget widget;
    FxShape* shape;
    int notified = 0;
    std::vector<QImage> frames;

    Stage()
    {
        widget.resize(120, 80);
        widget.setAutoFillBackground(true);
        QPalette pal;
        pal.setColor(QPalette::Window, Qt::black);
        widget.setPalette(pal);
        shape = new FxShape(&widget);
        shape->Move(0, 0, 100 * 15, 60 * 15);
        shape->setBackColor(0x0000FF);
        shape->hide();
        widget.show();
        QObject::connect(shape, &FxControl::Notify, [this] { ++notified; });
    }

    void Arm(int effect, int grain, int delay)
    {
        shape->setMEffect(effect);
        shape->setMGrain(grain);
        shape->setMDelay(delay);
        shape->setFXEnabled(true);
    }
};

} // namespace

TEST(EffectPlay, ShowingPlaysThePacedEffectAndNotifiesOnce)
{
    Stage s;
    s.Arm(1, 64, 2);
    const qint64 start = MonotonicMilliseconds();
    s.shape->setVisible(true);
    EXPECT_GE(MonotonicMilliseconds() - start, 190);
    EXPECT_EQ(s.notified, 1);
    EXPECT_FALSE(s.shape->PlayingEffect());
    // Qt's own repaints never replay it.
    s.shape->update();
    QApplication::processEvents();
    s.shape->repaint();
    EXPECT_EQ(s.notified, 1);
    // The viewer's Paint replays it while it stays armed, and not once disarmed.
    s.shape->Paint();
    EXPECT_EQ(s.notified, 2);
    s.shape->SetMember(44, false);
    s.shape->Paint();
    EXPECT_EQ(s.notified, 2);
}

namespace {
// Grabs what the control shows while its effect plays.
std::vector<QImage> FramesWhilePlaying(FxControl* control)
{
    std::vector<QImage> frames;
    QTimer probe;
    QObject::connect(&probe, &QTimer::timeout, [&] {
        if (control->PlayingEffect())
            frames.push_back(control->grab().toImage().convertToFormat(QImage::Format_RGB32));
    });
    probe.start(5);
    control->setVisible(true);
    return frames;
}
} // namespace

TEST(EffectPlay, OldFrameIsWhatLiesUnderTheControl)
{
    Stage s;
    s.Arm(1, 128, 2);
    const auto frames = FramesWhilePlaying(s.shape);
    ASSERT_FALSE(frames.empty());
    // Where the wipe has not come yet the black stage that lay under the
    // control shows from the first frame on; half way the left half shows
    // the shape's red face and the right half that stage.
    EXPECT_EQ(frames.front().pixel(90, 30), qRgb(0, 0, 0));
    EXPECT_TRUE(std::any_of(frames.begin(), frames.end(), [](const QImage& f) {
        return f.pixel(10, 30) == qRgb(255, 0, 0) && f.pixel(90, 30) == qRgb(0, 0, 0);
    }));
}

TEST(EffectPlay, StartingBackgroundReplacesTheOldFrame)
{
    Stage s;
    s.Arm(1, 128, 2);
    s.shape->setTBackColor(0x00FF00);
    const auto frames = FramesWhilePlaying(s.shape);
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ(frames.front().pixel(90, 30), qRgb(0, 255, 0));
}

TEST(EffectPlay, HidingOrStoppingEndsTheRunAndStillNotifies)
{
    {
        Stage s;
        s.Arm(1, 1, 50);
        QTimer::singleShot(50, [&] { s.shape->setVisible(false); });
        const qint64 start = MonotonicMilliseconds();
        s.shape->setVisible(true);
        EXPECT_LT(MonotonicMilliseconds() - start, 1000);
        EXPECT_EQ(s.notified, 1);
    }
    {
        Stage s;
        s.Arm(39, 1, 50);
        QTimer::singleShot(50, [] { StopRequest::Current()->Request(); });
        const qint64 start = MonotonicMilliseconds();
        s.shape->setVisible(true);
        EXPECT_LT(MonotonicMilliseconds() - start, 1000);
        EXPECT_EQ(s.notified, 1);
        EXPECT_TRUE(s.shape->isVisible());
    }
}

TEST(EffectPlay, DestroyedDuringTheRunLeavesQuietly)
{
    Stage s;
    s.Arm(1, 1, 50);
    QTimer::singleShot(40, [&] { delete s.shape; });
    s.shape->setVisible(true);
    EXPECT_EQ(s.notified, 0);
}

TEST(EffectPlay, TextEffectBringsTheCaptionAfterTheFace)
{
    QWidget stage;
    stage.resize(200, 60);
    auto* label = new FxLabel(&stage);
    label->Move(0, 0, 200 * 15, 60 * 15);
    label->setBackStyle(1);
    label->setCaption(QStringLiteral("Prova"));
    label->setFontSize(20);
    label->setMEffect(1);
    label->setMGrain(256);
    label->setMDelay(2);
    label->setTEnabled(true);
    label->setTEffect(3);
    label->setTGrain(128);
    label->setTDelay(2);
    label->setFXEnabled(true);
    label->hide();
    stage.show();
    int notified = 0;
    QObject::connect(label, &FxControl::Notify, [&] { ++notified; });
    const auto frames = FramesWhilePlaying(label);
    EXPECT_EQ(notified, 1);
    // A white face without its text is shown before the text comes in.
    auto blank = [](const QImage& f) {
        for (int y = 0; y < f.height(); ++y)
            for (int x = 0; x < f.width(); ++x)
                if (f.pixel(x, y) != qRgb(255, 255, 255))
                    return false;
        return true;
    };
    EXPECT_TRUE(std::any_of(frames.begin(), frames.end(), blank));
    EXPECT_FALSE(blank(label->grab().toImage().convertToFormat(QImage::Format_RGB32)));
}

TEST(EffectPlay, NoEffectShowsAtOnce)
{
    for (int effect : {0, 51}) {
        Stage s;
        s.Arm(effect, 5, 10); // a run of a second if it had one
        const qint64 start = MonotonicMilliseconds();
        s.shape->setVisible(true);
        EXPECT_LT(MonotonicMilliseconds() - start, 300) << effect;
        EXPECT_EQ(s.notified, 1) << effect;
        EXPECT_EQ(s.shape->grab().toImage().pixel(50, 30) | 0xFF000000u, qRgb(255, 0, 0)) << effect;
    }
}


// An effect whose look changes nothing over the black stage under it shows
// at once; any visible change, solid or blended, takes the effect's time.
TEST(EffectPlay, OnlyAVisibleChangeTakesTheEffectsTime)
{
    struct Case
    {
        const char* name;
        int backStyle;
        qint32 backColor;
        bool plays;
    };
    const Case cases[] = {
        {"solid as the stage", 1, 0x000000, false},
        {"solid red", 1, 0x0000FF, true},
        {"clear", 0, 0x0000FF, false},
        {"blended as the stage", 2, 0x000000, false},
        {"blended red", 2, 0x0000FF, true},
    };
    for (const Case& c : cases) {
        Stage s;
        s.shape->setBackStyle(c.backStyle);
        s.shape->setBackColor(c.backColor);
        s.Arm(1, 5, 3);
        const qint64 start = MonotonicMilliseconds();
        s.shape->setVisible(true);
        EXPECT_EQ(MonotonicMilliseconds() - start >= 250, c.plays) << c.name;
        EXPECT_EQ(s.notified, 1) << c.name;
    }
}
namespace {

// The frame ring of a control: its outer two pixels all round.
std::vector<QRgb> Ring(const QImage& f)
{
    std::vector<QRgb> ring;
    for (int x = 0; x < f.width(); ++x)
        for (int y : {0, 1, f.height() - 2, f.height() - 1})
            ring.push_back(f.pixel(x, y) | 0xFF000000u);
    for (int y = 0; y < f.height(); ++y)
        for (int x : {0, 1, f.width() - 2, f.width() - 1})
            ring.push_back(f.pixel(x, y) | 0xFF000000u);
    return ring;
}

// Effects that move pixels: slides, pushes, zooms, squeezes, doors, rolls.
const int kMovingEffects[] = {9, 12, 22, 23, 46, 49, 53, 55, 76, 80, 82, 88, 98, 101, 106, 109, 112};

} // namespace

// A text effect moves the caption alone: the label's frame and face stay
// where they are in every frame of the run.
TEST(EffectPlay, TextEffectMovesTheCaptionAlone)
{
    for (int effect : kMovingEffects) {
        QWidget stage;
        stage.resize(200, 60);
        auto* label = new FxLabel(&stage);
        label->Move(0, 0, 200 * 15, 60 * 15);
        label->setBackStyle(1);
        label->setBackColor(0xC0FFC0);
        label->setBorderStyle(1);
        label->setBorderWidth(2);
        label->setBorderColor(0x0000FF);
        label->setCaption(QStringLiteral("Prova"));
        label->setFontSize(20);
        label->setTEnabled(true);
        label->setTEffect(effect);
        label->setTGrain(16);
        label->setTDelay(1);
        label->setFXEnabled(true); // the main effect is 0: the frame comes at once
        label->hide();
        stage.show();
        const auto frames = FramesWhilePlaying(label);
        ASSERT_FALSE(frames.empty()) << effect;
        const std::vector<QRgb> still = Ring(label->grab().toImage().convertToFormat(QImage::Format_RGB32));
        for (size_t i = 0; i < frames.size(); ++i)
            ASSERT_EQ(Ring(frames[i]), still) << "effect " << effect << " frame " << i;
        // The caption did move in.
        EXPECT_TRUE(std::any_of(frames.begin(), frames.end(), [&](const QImage& f) {
            return f != label->grab().toImage().convertToFormat(QImage::Format_RGB32);
        })) << effect;
    }
}

// The second pass of a chained effect brings the picture alone.
TEST(EffectPlay, ChainedPassMovesTheNewLayerAlone)
{
    QImage picture(60, 30, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    for (int effect : kMovingEffects) {
        Stage s;
        s.shape->setBorderStyle(1);
        s.shape->setBorderWidth(2);
        s.shape->setBorderColor(0x00FFFF);
        s.shape->setPicture(picture);
        s.shape->setPictureAlign(7);
        s.shape->setDMode(2);
        s.shape->setDEffect1(0);
        s.shape->setDEffect2(effect);
        s.Arm(0, 16, 1);
        const auto frames = FramesWhilePlaying(s.shape);
        ASSERT_FALSE(frames.empty()) << effect;
        const std::vector<QRgb> still = Ring(s.shape->grab().toImage().convertToFormat(QImage::Format_RGB32));
        for (size_t i = 0; i < frames.size(); ++i)
            ASSERT_EQ(Ring(frames[i]), still) << "effect " << effect << " frame " << i;
    }
}

TEST(EffectPlay, TracesStayWithCaptureTwo)
{
    QWidget stage;
    stage.resize(100, 40);
    auto* label = new FxLabel(&stage);
    label->Move(0, 0, 100 * 15, 40 * 15);
    label->setCaption(QStringLiteral("X"));
    label->setAlignment(0);
    stage.show();
    const QImage first = label->RenderImage();
    label->ComposeTransparent();
    label->SetTextPos(50, 0);
    label->setCapture(2);
    const QImage shown = label->grab().toImage();
    // The trace of the first place is still drawn beside the text's new place.
    const QImage trace = shown.copy(0, 0, 20, 20).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    EXPECT_NE(trace, QImage(trace.size(), trace.format()));
    label->setCapture(0);
    EXPECT_NE(label->grab().toImage().copy(0, 0, 20, 20), shown.copy(0, 0, 20, 20));
    (void)first;
}

namespace {

// Counts the paint events a widget receives.
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// Shows the stage's shape and lets the window system expose it once.
void ShowShape(Stage& s)
{
    s.shape->setVisible(true);
    QApplication::processEvents();
}

QRgb Shown(FxControl* control, int x, int y)
{
    return control->grab().toImage().pixel(x, y);
}

} // namespace

TEST(Repaint, WritesOutsideLockAreOnScreenWhenTheSetterReturns)
{
    Stage s;
    ShowShape(s);
    PaintCounter counter(s.shape);
    // No events run between the write and the checks.
    s.shape->setBackColor(0x00FF00);
    EXPECT_EQ(counter.paints, 1);
    EXPECT_EQ(Shown(s.shape, 50, 30), qRgb(0, 255, 0));
    EXPECT_EQ(s.shape->RenderImage().pixel(50, 30), qRgb(0, 255, 0));
    s.shape->SetMember(10, 0xFF0000); // by number too
    EXPECT_EQ(counter.paints, 3); // the grab painted once
    EXPECT_EQ(s.shape->RenderImage().pixel(50, 30), qRgb(0, 0, 255));
}

TEST(Repaint, WritesInsideLockArePaintedOnceAtUnLock)
{
    Stage s;
    ShowShape(s);
    PaintCounter counter(s.shape);
    s.shape->Lock();
    s.shape->setBackColor(0x00FF00);
    s.shape->setBorderStyle(1);
    s.shape->setBorderWidth(4);
    s.shape->Refresh();
    s.shape->Paint();
    EXPECT_EQ(counter.paints, 0);
    // The screen keeps the old look while the new one is ready to read.
    EXPECT_EQ(Shown(s.shape, 50, 30), qRgb(255, 0, 0));
    EXPECT_EQ(s.shape->RenderImage().pixel(50, 30), qRgb(0, 255, 0));
    s.shape->Lock();
    s.shape->setBorderColor(0xFFFFFF);
    s.shape->UnLock(); // still locked by the outer Lock
    counter.paints = 0;
    EXPECT_EQ(Shown(s.shape, 50, 30), qRgb(255, 0, 0));
    counter.paints = 0;
    s.shape->UnLock();
    EXPECT_EQ(counter.paints, 1);
    const QImage shown = s.shape->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shown.pixel(50, 30), qRgb(0, 255, 0));
    EXPECT_EQ(shown.pixel(1, 30), qRgb(255, 255, 255));
    EXPECT_EQ(shown, s.shape->RenderImage().convertToFormat(QImage::Format_RGB32));
    // An UnLock with nothing changed paints nothing.
    counter.paints = 0;
    s.shape->Lock();
    s.shape->UnLock();
    EXPECT_EQ(counter.paints, 0);
}

TEST(Repaint, RefreshAndWritesNeverReplayTheArmedEffect)
{
    Stage s;
    s.Arm(1, 128, 1);
    s.shape->setVisible(true);
    ASSERT_EQ(s.notified, 1);
    // A movement's step: locked changes, then Refresh, while the effect
    // stays armed.
    for (int step = 0; step < 3; ++step) {
        s.shape->Lock();
        s.shape->setCaption(QStringLiteral("passo"));
        s.shape->SetTextPos(step * 5, 0);
        s.shape->UnLock();
        s.shape->Refresh();
        s.shape->SetByName(QStringLiteral("Refresh"));
        s.shape->setBackColor(step % 2 ? 0x0000FF : 0x00FF00);
    }
    EXPECT_EQ(s.notified, 1);
    EXPECT_FALSE(s.shape->PlayingEffect());
    EXPECT_EQ(Shown(s.shape, 90, 50), qRgb(0, 255, 0));
    s.shape->Paint();
    EXPECT_EQ(s.notified, 2);
}
