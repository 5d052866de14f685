#include "platform/fx/EffectSheet.h"
#include "platform/fx/TransitionPlayer.h"
#include "platform/fx/Transitions.h"

#include "platform/core/Clock.h"
#include "platform/core/StopRequest.h"

#include <QCryptographicHash>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <set>

using namespace platform::fx;

namespace {

const QSize kSize(160, 120);

QImage Frame(int effect, double t)
{
    QImage out;
    ComposeTransition(effect, SampleOldFrame(kSize), SampleNewFrame(kSize), t, out);
    return out;
}

QByteArray Hash(const QImage& img)
{
    return QCryptographicHash::hash(QByteArrayView(img.constBits(), img.sizeInBytes()), QCryptographicHash::Sha1);
}

} // namespace

TEST(Transitions, TableListsEveryNumberWithItsName)
{
    for (int n = 0; n < kTransitionCount; ++n) {
        EXPECT_EQ(TransitionAt(n).number, n);
        EXPECT_TRUE(TransitionName(n).startsWith(QString::number(n).rightJustified(2, QLatin1Char(' ')) + " - "));
        EXPECT_STRNE(TransitionAt(n).description, "");
    }
    EXPECT_EQ(TransitionName(0), QString::fromUtf8(" 0 - Nessun effetto"));
    EXPECT_EQ(TransitionName(51), QString::fromUtf8("51 - Cattura schermo"));
    EXPECT_EQ(TransitionName(113), QString::fromUtf8("113 - Incastro linee verticali"));
    EXPECT_EQ(TransitionAt(114).number, 0);
}

TEST(Transitions, EndsAreTheOldAndTheNewPicture)
{
    const QImage a = SampleOldFrame(kSize).convertToFormat(QImage::Format_RGB32);
    const QImage b = SampleNewFrame(kSize).convertToFormat(QImage::Format_RGB32);
    for (int n = 0; n < kTransitionCount; ++n) {
        EXPECT_EQ(Frame(n, 0.0), a) << "effect " << n;
        EXPECT_EQ(Frame(n, 1.0), b) << "effect " << n;
    }
}

TEST(Transitions, EveryEffectAtMidRunDiffersFromBothEnds)
{
    const QImage a = SampleOldFrame(kSize).convertToFormat(QImage::Format_RGB32);
    const QImage b = SampleNewFrame(kSize).convertToFormat(QImage::Format_RGB32);
    for (int n = 1; n < kTransitionCount; ++n) {
        const QImage mid = Frame(n, 0.5);
        EXPECT_NE(mid, a) << "effect " << n;
        EXPECT_NE(mid, b) << "effect " << n;
    }
}

TEST(Transitions, AllMidRunImagesAreDistinct)
{
    std::set<QByteArray> seen;
    for (int n = 0; n < kTransitionCount; ++n)
        EXPECT_TRUE(seen.insert(Hash(Frame(n, 0.5))).second) << "effect " << n << " repeats another";
    // And at another progress, so that no two effects merely meet at 50%.
    std::set<QByteArray> seenAt30;
    for (int n = 0; n < kTransitionCount; ++n)
        EXPECT_TRUE(seenAt30.insert(Hash(Frame(n, 0.3))).second) << "effect " << n << " repeats another at 30%";
}

namespace {
struct Region
{
    int effect;
    QPoint fresh; // shows the new picture at 50%
    QPoint old;   // still shows the old picture at 50%
};

const Region kRegions[] = {
    {1, {10, 60}, {150, 60}},   {2, {150, 60}, {10, 60}},   {3, {80, 10}, {80, 110}},
    {4, {80, 110}, {80, 10}},   {5, {5, 60}, {80, 60}},     {6, {80, 60}, {5, 60}},
    {7, {80, 5}, {80, 60}},     {8, {80, 60}, {80, 5}},     {13, {5, 5}, {155, 115}},
    {14, {5, 115}, {155, 5}},   {15, {155, 5}, {5, 115}},   {16, {155, 115}, {5, 5}},
    {17, {2, 2}, {80, 60}},     {18, {158, 2}, {80, 60}},   {19, {80, 60}, {2, 2}},
    {20, {80, 60}, {158, 2}},   {21, {2, 2}, {80, 60}},     {24, {80, 60}, {2, 2}},
    {25, {2, 2}, {80, 60}},     {26, {2, 2}, {80, 60}},     {34, {80, 2}, {80, 20}},
    {35, {2, 60}, {20, 60}},    {40, {10, 10}, {74, 10}},   {50, {80, 60}, {1, 1}},
    {56, {2, 118}, {80, 2}},    {68, {82, 2}, {78, 2}},     {69, {78, 2}, {82, 2}},
    {73, {80, 110}, {2, 2}},    {94, {150, 5}, {10, 115}},
};

class TransitionRegion : public ::testing::TestWithParam<Region> {};
} // namespace

TEST_P(TransitionRegion, HalfWayShowsTheNewPictureWhereTheNameSays)
{
    const Region& r = GetParam();
    const QImage a = SampleOldFrame(kSize), b = SampleNewFrame(kSize);
    const QImage mid = Frame(r.effect, 0.5);
    EXPECT_EQ(mid.pixel(r.fresh), b.pixel(r.fresh)) << TransitionName(r.effect).toStdString();
    EXPECT_EQ(mid.pixel(r.old), a.pixel(r.old)) << TransitionName(r.effect).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Table, TransitionRegion, ::testing::ValuesIn(kRegions));

TEST(Transitions, SlidesMoveTheNewPictureIn)
{
    // Slide from the left at 50%: the right edge of the new picture stands
    // at the middle.
    const QImage b = SampleNewFrame(kSize);
    const QImage mid = Frame(53, 0.5);
    EXPECT_EQ(mid.pixel(79, 30), b.pixel(159, 30));
    EXPECT_EQ(mid.pixel(0, 30), b.pixel(80, 30));
}

TEST(Transitions, WandFollowsTheEdgeOfAWipe)
{
    QImage out;
    const QImage a = SampleOldFrame(kSize), b = SampleNewFrame(kSize);
    ComposeTransitionWithWand(1, a, b, 0.5, out, 3, qRgb(255, 0, 0));
    EXPECT_EQ(out.pixel(79, 60), qRgb(255, 0, 0));
    EXPECT_EQ(out.pixel(77, 60), qRgb(255, 0, 0));
    EXPECT_EQ(out.pixel(10, 60), b.pixel(10, 60));
    EXPECT_EQ(out.pixel(150, 60), a.pixel(150, 60));
}

namespace {

const QRgb kWand = qRgb(1, 254, 3); // in neither sample picture

// An effect at mid-run with a wand of width 3: a pixel that must be wand and
// one just past the wand's width (or anywhere, for effects without an edge).
struct WandCase { int effect; int onX, onY; int offX, offY; };
const WandCase kWandCases[] = {
    {1, 77, 60, 76, 60},     // wipe: the new picture ends at x 80
    {6, 40, 60, 43, 60},     // split: the opening spans x 40 to 119
    {6, 119, 60, 116, 60},
    {9, 80, 62, 80, 63},     // slide up: the new picture starts at y 60
    {11, 80, 60, 80, 63},    // push up: the same edge, both pictures moving
    {54, 82, 60, 83, 60},    // push from the right: the new picture starts at x 80
    {13, 78, 60, 60, 60},    // diagonal
    {22, 40, 60, 50, 60},    // zoom: the new picture grows in x 40 to 119
    {23, 38, 60, 30, 60},    // compression: the old picture shrinks into x 40 to 119
    {34, 80, 15, 80, 8},     // blinds: every slat's new half ends at row 16
    {40, 63, 10, 50, 10},    // checkerboard: the first cell is new up to x 63
    {50, 129, 60, 120, 60},  // drop: the circle reaches x 129 on the middle row
    {82, 79, 60, 76, 60},    // door: the new picture turns in on x 0 to 79
    {98, 80, 83, 80, 70},    // unrolling: picture and roll reach row 83
    {107, 80, 30, 80, 40},   // opening halves: the new picture shows in rows 30 to 89
};

int CountColour(const QImage& img, QRgb colour)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += img.pixel(x, y) == colour;
    return n;
}

} // namespace

class WandEdge : public ::testing::TestWithParam<WandCase> {};

TEST_P(WandEdge, LiesAlongTheMovingEdgeAndOnlyWithTheWandOn)
{
    const WandCase c = GetParam();
    const QImage a = SampleOldFrame(kSize), b = SampleNewFrame(kSize);
    QImage plain, wand;
    ComposeTransition(c.effect, a, b, 0.5, plain);
    ComposeTransitionWithWand(c.effect, a, b, 0.5, wand, 3, kWand);
    EXPECT_EQ(CountColour(plain, kWand), 0);
    EXPECT_EQ(wand.pixel(c.onX, c.onY), kWand);
    EXPECT_NE(wand.pixel(c.offX, c.offY), kWand);
    EXPECT_EQ(wand.pixel(c.offX, c.offY), plain.pixel(c.offX, c.offY));
    // The wand only covers pixels; it moves none.
    for (int y = 0; y < kSize.height(); ++y)
        for (int x = 0; x < kSize.width(); ++x)
            if (wand.pixel(x, y) != kWand) {
                ASSERT_EQ(wand.pixel(x, y), plain.pixel(x, y)) << x << "," << y;
            }
}

INSTANTIATE_TEST_SUITE_P(Table, WandEdge, ::testing::ValuesIn(kWandCases));

TEST(Transitions, WandDrawsOnEveryEffectWithAnEdgeAndOnNoOther)
{
    const QImage a = SampleOldFrame(kSize), b = SampleNewFrame(kSize);
    for (int n = 0; n < kTransitionCount; ++n) {
        const TransitionInfo& info = TransitionAt(n);
        EXPECT_EQ(QByteArray(info.description).contains("no wand"), !info.edge) << n;
        QImage out;
        ComposeTransitionWithWand(n, a, b, 0.5, out, 2, kWand);
        const int wandPixels = CountColour(out, kWand);
        if (info.edge) {
            EXPECT_GT(wandPixels, 0) << info.name;
            // A line along an edge, not a fill of the new picture.
            EXPECT_LT(wandPixels, kSize.width() * kSize.height() / 3) << info.name;
        } else {
            EXPECT_EQ(wandPixels, 0) << info.name;
        }
        // Off at the ends, where nothing is moving.
        ComposeTransitionWithWand(n, a, b, 1.0, out, 2, kWand);
        EXPECT_EQ(CountColour(out, kWand), 0) << info.name;
    }
}

TEST(Transitions, GrainAndDelayGiveStepsAndRunTime)
{
    EXPECT_EQ(TransitionSteps(5), 52);
    EXPECT_EQ(TransitionSteps(256), 1);
    EXPECT_EQ(TransitionSteps(1), 256);
    EXPECT_EQ(TransitionSteps(0), 256);
    EXPECT_EQ(TransitionRunMilliseconds(10), 1000);
    EXPECT_DOUBLE_EQ(TransitionPlayer::StepInterval(64, 0), kMinimumStepMilliseconds);
}

TEST(TransitionPlayer, RunIsPacedByTheClockAndEndsOnTheNewPicture)
{
    const QImage a = SampleOldFrame(kSize), b = SampleNewFrame(kSize);
    std::vector<TransitionPhase> phases{{1, 64, 2, a, b}};
    int frames = 0;
    QImage last;
    const qint64 start = platform::MonotonicMilliseconds();
    const bool done = TransitionPlayer::Run(phases, [&](const QImage& f) { ++frames; last = f; return true; });
    const qint64 elapsed = platform::MonotonicMilliseconds() - start;
    EXPECT_TRUE(done);
    EXPECT_GE(elapsed, 190);
    EXPECT_LE(frames, 4);
    EXPECT_EQ(last, b.convertToFormat(QImage::Format_RGB32));
}

TEST(TransitionPlayer, AStopRequestedDuringTheRunCutsItShort)
{
    const QImage a = SampleOldFrame(kSize), b = SampleNewFrame(kSize);
    std::vector<TransitionPhase> phases{{1, 1, 50, a, b}}; // five seconds
    QTimer::singleShot(60, [] { platform::StopRequest::Current()->Request(); });
    const qint64 start = platform::MonotonicMilliseconds();
    const bool done = TransitionPlayer::Run(phases, [](const QImage&) { return true; });
    EXPECT_FALSE(done);
    EXPECT_LT(platform::MonotonicMilliseconds() - start, 1000);

    // A request made before a run starts does not reach it.
    platform::StopRequest::Current()->Request();
    std::vector<TransitionPhase> shortRun{{1, 64, 1, a, b}};
    EXPECT_TRUE(TransitionPlayer::Run(shortRun, [](const QImage&) { return true; }));
}

TEST(EffectSheet, WritesOnePictureEachAndTheSheet)
{
    QTemporaryDir dir;
    EXPECT_EQ(WriteEffectSheet(dir.path(), QSize(40, 30)), kTransitionCount + 1);
    EXPECT_FALSE(QImage(dir.filePath("effect_113.png")).isNull());
}
