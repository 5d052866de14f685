// The 31 entrance effects played on a real widget: its geometry at the
// first step, half way and at the end, against the placement table.
#include "ModelTestSupport.h"

#include "model/classMxEffect.h"

#include "platform/core/ScreenMetrics.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QWidget>
#include <gtest/gtest.h>

#include <cmath>
#include <map>

using model::classMxEffect;
using platform::ScreenMetrics;

namespace {

// Container 640 x 480 pixels, the window at 100, 60 sized 200 x 120: in
// twips CW 9600, CH 7200, L 1500, T 900, W 3000, H 1800.
const QRect kPlace(100, 60, 200, 120);
// The pixel values times 15 twips: 640 gives 9600, and the left edge 100 gives 1500.
constexpr double CW = 9600, CH = 7200, L = 1500, T = 900, W = 3000, H = 1800;

// Left, top, width and height are converted one by one, since the expected rectangles are compared
// with the window's geometry pixel for pixel.
QRect Pixels(double left, double top, double width, double height)
{
    return QRect(ScreenMetrics::TwipsToPixels(left), ScreenMetrics::TwipsToPixels(top),
                 ScreenMetrics::TwipsToPixels(width), ScreenMetrics::TwipsToPixels(height));
}

// The placement table, written out per mode for fraction f.
QRect Expected(int mode, double f)
{
    // g is the part of the way still to go: 1 at the start, 0 at the end.
    const double g = 1 - f;
    // The bounce factor falls from 1 to 0. The constant is 3.5 times pi, where the cosine is zero,
    // so at f = 1 no offset remains and the window lands at its place.
    const double k = std::exp(-3 * f) * std::fabs(std::cos(10.995574275 * f));
    // Distance from the container's centre to the window's centre: 3000 - 4800 = -1800 across and
    // 1800 - 3600 = -1800 down. dx must not be 0, as it divides dy below.
    const double dx = L + W / 2 - CW / 2, dy = T + H / 2 - CH / 2;
    const double start = std::atan(dy / dx);
    // atan covers only the right half of the circle, so a window left of the centre gets a
    // negative radius. Here r is about -2546 at 45 degrees, which leads back to -1800, -1800 after
    // the full turn.
    const double r = std::sqrt(dx * dx + dy * dy) * (dx > 0 ? 1 : -1);
    const double theta = 6.2831853 * f + start;
    switch (mode) {
    case 1: return Pixels(L + (CW - L) * g, T, W, H);
    // Half way this gives 4500 * 0.5 - 3000 = -750 twips, 50 pixels beyond the left edge.
    case 2: return Pixels((L + W) * f - W, T, W, H);
    case 3: return Pixels(L, T + (CH - T) * g, W, H);
    case 4: return Pixels(L, (T + H) * f - H, W, H);
    case 5: return Pixels(L + W * g / 2, T + H * g / 2, W * f, H * f);
    case 6: return Pixels(L + W * g, T, W * f, H);
    case 7: return Pixels(L, T, W * f, H);
    case 8: return Pixels(L, T + H * g, W, H * f);
    case 9: return Pixels(L, T, W, H * f);
    case 10: return Pixels(L, T + (H / 2) * g, W, H * f);
    case 11: return Pixels(L + (W / 2) * g, T, W * f, H);
    case 12: return Pixels(L, T, W * f, H * f);
    case 13: return Pixels(L + W * g, T, W * f, H * f);
    case 14: return Pixels(L, T + H * g, W * f, H * f);
    case 15: return Pixels(L + W * g, T + H * g, W * f, H * f);
    case 16: return Pixels((L + W) * f - W, (T + H) * f - H, W, H);
    case 17: return Pixels(L + (CW - L) * g, (T + H) * f - H, W, H);
    case 18: return Pixels((L + W) * f - W, T + (CH - T) * g, W, H);
    case 19: return Pixels(L + (CW - L) * g, T + (CH - T) * g, W, H);
    case 20: return Pixels(L * f, T * f, W * f, H * f);
    case 21: return Pixels(L + (CW - L) * g, T * f, W * f, H * f);
    case 22: return Pixels(L * f, T + (CH - T) * g, W * f, H * f);
    case 23: return Pixels(L + (CW - L) * g, T + (CH - T) * g, W * f, H * f);
    case 24: return Pixels(L + (CW / 2 - L) * g, T + (CH / 2 - T) * g, W * f, H * f);
    case 25: return Pixels(r * f * std::cos(theta) + CW / 2 - W / 2, r * f * std::sin(theta) + CH / 2 - H / 2, W, H);
    case 26:
        return Pixels(r * f * std::cos(theta) + CW / 2 - (W / 2) * f,
                      r * f * std::sin(theta) + CH / 2 - (H / 2) * f, W * f, H * f);
    case 27: return Pixels(L - (L + W) * k, T, W, H);
    case 28: return Pixels(L + (CW - L) * k, T, W, H);
    case 29: return Pixels(L, T - (T + H) * k, W, H);
    case 30: return Pixels(L, T + (CH - T) * k, W, H);
    }
    return {};
}

// Each test gets a hidden window at kPlace inside a container that is never shown itself.
class EntranceEffectTest : public modeltest::ProgramTest
{
protected:
    void SetUp() override
    {
        // No waiting between steps, so the tests run quickly. The setting is static and outlives
        // the test, so TearDown puts 16 back.
        classMxEffect::SetStepMilliseconds(0);
        container.resize(640, 480);
        // The container owns the window and deletes it. The QPointer turns null if a test deletes
        // the window earlier.
        window = new QWidget(&container);
        window->setGeometry(kPlace);
        window->hide();
    }
    void TearDown() override { classMxEffect::SetStepMilliseconds(16); }

    static classMxEffect Effect(int mode, int time)
    {
        classMxEffect effect;
        effect.Initialize();
        effect.setMode(mode);
        effect.setTime(time);
        return effect;
    }

    QWidget container;
    QPointer<QWidget> window;
};

} // namespace

TEST_F(EntranceEffectTest, EveryEffectFollowsItsPlacementAndLandsAtItsPlace)
{
    constexpr int time = 2;
    // Each unit of time gives six steps, so time 2 means steps 0 to 11.
    constexpr int steps = 6 * time;
    for (int mode = 1; mode <= 30; ++mode) {
        SCOPED_TRACE(classMxEffect::EffectNames().at(mode).toStdString());
        window->setGeometry(kPlace);
        window->hide();
        std::map<int, QRect> seen;
        std::map<int, bool> held;
        Effect(mode, time).PlayEffect(window, [&](int step) {
            seen[step] = window->geometry();
            held[step] = window->property("NoResizeContent").toBool();
            // Asks for isHidden because the container is never shown: isVisible would be false for
            // the child even after its own show.
            EXPECT_FALSE(window->isHidden());
        });
        // Thirteen calls: step -1 and then 0 to 11. The size comes first because the lookups below
        // would add missing steps to the map.
        ASSERT_EQ(seen.size(), static_cast<size_t>(steps + 1));
        EXPECT_EQ(seen[-1], QRect(-200, 60, 200, 120)); // out of sight to the left
        EXPECT_EQ(seen[0], Expected(mode, 1.0f / steps)); // the step fraction is single precision
        // Step n stands at the fraction (n + 1) / 12, so step 5 is exactly half way.
        EXPECT_EQ(seen[steps / 2 - 1], Expected(mode, 0.5));
        EXPECT_TRUE(held[0]);
        EXPECT_EQ(window->geometry(), kPlace);
        EXPECT_FALSE(window->isHidden());
        EXPECT_FALSE(window->property("NoResizeContent").toBool());
    }
}

TEST_F(EntranceEffectTest, ModeZeroLeavesTheWindowAlone)
{
    bool observed = false;
    Effect(0, 10).PlayEffect(window, [&](int) { observed = true; });
    EXPECT_FALSE(observed);
    // Mode 0 does not even show the window. That stays with the caller.
    EXPECT_TRUE(window->isHidden());
    EXPECT_EQ(window->geometry(), kPlace);
}

TEST_F(EntranceEffectTest, DefaultTimeRunsSixtyStepsAndThePreviewLeavesContentAlone)
{
    classMxEffect effect;
    effect.Initialize();
    effect.setMode(5);
    // -2 is no step number, so it cannot be mistaken for the first call, which is -1.
    int last = -2;
    int count = 0;
    effect.PlayPreview(window, [&](int step) {
        last = step;
        ++count;
        // The preview does not set the property at all; isValid would be true even for a stored
        // false.
        EXPECT_FALSE(window->property("NoResizeContent").isValid());
    });
    // The default time 10 gives 60 steps, and the call for step -1 makes it 61.
    EXPECT_EQ(count, 61);
    EXPECT_EQ(last, 59);
    EXPECT_EQ(window->geometry(), kPlace);
}

TEST_F(EntranceEffectTest, FromTheRightEdgeTheLeftNeverMoves)
{
    window->setGeometry(640, 60, 200, 120);
    Effect(1, 1).PlayEffect(window, [&](int step) {
        // With L equal to CW the way to go is 0, so the left edge stays at 640 in every step. Step
        // -1 is left out because it places the window out of sight on the left.
        if (step >= 0) {
            EXPECT_EQ(window->x(), 640);
        }
    });
}

TEST_F(EntranceEffectTest, NoStepsOrAnUnknownModeStillShowTheWindowInPlace)
{
    // Time 0 gives no steps, while 31 and -2 lie outside the modes 1 to 30. In all three cases the
    // callback is not called, not even for step -1.
    for (const auto& [mode, time] : {std::pair{5, 0}, std::pair{31, 10}, std::pair{-2, 10}}) {
        SCOPED_TRACE(mode);
        window->setGeometry(kPlace);
        window->hide();
        int calls = 0;
        Effect(mode, time).PlayEffect(window, [&](int) { ++calls; });
        EXPECT_EQ(calls, 0);
        EXPECT_EQ(window->geometry(), kPlace);
        EXPECT_FALSE(window->isHidden());
        EXPECT_FALSE(window->property("NoResizeContent").toBool());
    }
}

TEST_F(EntranceEffectTest, HidingTheWindowStopsTheEffectInPlace)
{
    int last = -2;
    Effect(2, 5).PlayEffect(window, [&](int step) {
        last = step;
        if (step == 3)
            window->hide();
    });
    // Step 3 of 30 is the last one. The window is then put at its final place and its content
    // released, but it is not shown again.
    EXPECT_EQ(last, 3);
    EXPECT_TRUE(window->isHidden());
    EXPECT_EQ(window->geometry(), kPlace);
    EXPECT_FALSE(window->property("NoResizeContent").toBool());
}

TEST_F(EntranceEffectTest, DestroyingTheWindowEndsTheEffect)
{
    int last = -2;
    Effect(26, 5).PlayEffect(window, [&](int step) {
        last = step;
        // The window disappears during the callback, so PlayEffect must check that it still exists
        // before touching it again.
        if (step == 2)
            delete window.data();
    });
    EXPECT_EQ(last, 2);
    EXPECT_TRUE(window.isNull());
}

TEST_F(EntranceEffectTest, EachStepTakesAFrame)
{
    classMxEffect::SetStepMilliseconds(16);
    QElapsedTimer clock;
    clock.start();
    Effect(7, 1).PlayEffect(window); // 6 steps
    // Six steps have at least five frames between them, which is 80 ms. Only the lower limit is
    // checked, since a busy machine may take longer.
    EXPECT_GE(clock.elapsed(), 5 * 16);
    EXPECT_EQ(window->geometry(), kPlace);
}
