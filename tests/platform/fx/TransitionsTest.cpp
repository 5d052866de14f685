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
    for (int n = 0; n < kTransitionCount; ++n) {
        const QImage mid = Frame(n, 0.5);
        EXPECT_NE(mid, a) << "effect " << n;
        if (TransitionAt(n).immediate) {
            EXPECT_EQ(mid, b) << "effect " << n;
        } else {
            EXPECT_NE(mid, b) << "effect " << n;
        }
    }
    EXPECT_TRUE(TransitionAt(0).immediate);
    EXPECT_TRUE(TransitionAt(51).immediate);
}

TEST(Transitions, AllMidRunImagesAreDistinct)
{
    // Every effect with a run (0 and 51 show the new picture at once).
    std::set<QByteArray> seen;
    for (int n = 1; n < kTransitionCount; ++n) {
        if (!TransitionAt(n).immediate) {
            EXPECT_TRUE(seen.insert(Hash(Frame(n, 0.5))).second) << "effect " << n << " repeats another";
        }
    }
    // And at another progress, so that no two effects merely meet at 50%.
    std::set<QByteArray> seenAt30;
    for (int n = 1; n < kTransitionCount; ++n) {
        if (!TransitionAt(n).immediate) {
            EXPECT_TRUE(seenAt30.insert(Hash(Frame(n, 0.3))).second) << "effect " << n << " repeats another at 30%";
        }
    }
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
    {2, 82, 60, 83, 60},     // wipe from the right: the new picture starts at x 80
    {3, 80, 57, 80, 56},     // wipe down: the new picture ends at row 60
    {6, 40, 60, 43, 60},     // split: the opening spans x 40 to 119
    {6, 119, 60, 116, 60},
    {7, 80, 29, 80, 26},     // closing from top and bottom: rows 0 to 29 and 90 to 119
    {8, 80, 30, 80, 33},     // opening: rows 30 to 89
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

// The wand belongs to the wipes 1 to 8 and, as their roll, to 98 to 101: a
// wand of 6 pixels must not paint bars over blinds, slides or zooms.
TEST(Transitions, WandDrawsOnlyOnTheWipesAndTheRolls)
{
    const QImage a = SampleOldFrame(kSize), b = SampleNewFrame(kSize);
    for (int n = 0; n < kTransitionCount; ++n) {
        const TransitionInfo& info = TransitionAt(n);
        EXPECT_EQ(info.wand, (n >= 1 && n <= 8) || (n >= 98 && n <= 101)) << n;
        QImage out, plain;
        ComposeTransitionWithWand(n, a, b, 0.5, out, 2, kWand);
        ComposeTransition(n, a, b, 0.5, plain);
        const int wandPixels = CountColour(out, kWand);
        if (n >= 98 && n <= 101) {
            EXPECT_NE(out, plain) << info.name; // the roll takes the wand's size and colour
        } else if (info.wand) {
            EXPECT_GT(wandPixels, 0) << info.name;
            // A line along an edge, not a fill of the new picture.
            EXPECT_LT(wandPixels, kSize.width() * kSize.height() / 3) << info.name;
        } else {
            EXPECT_EQ(out, plain) << info.name;
        }
        // Off at the ends, where nothing is moving.
        ComposeTransitionWithWand(n, a, b, 1.0, out, 2, kWand);
        EXPECT_EQ(CountColour(out, kWand), 0) << info.name;
    }
}

// The roll of the unrolling effects is a shaded strip of the wand's width and
// colour at the edge of the unrolled sheet, not a mirrored copy of the picture.
TEST(Transitions, UnrollingDrawsAShadedRollOfTheWandsSizeAndColour)
{
    const QImage a = SampleOldFrame(kSize).convertToFormat(QImage::Format_RGB32);
    const QImage b = SampleNewFrame(kSize).convertToFormat(QImage::Format_RGB32);
    const QRgb blue = qRgb(0, 0, 255);
    QImage out;
    ComposeTransitionWithWand(98, a, b, 0.5, out, 6, blue);
    // Rows 0 to 59 are the new picture, 60 to 65 the roll, 66 on the old one.
    for (int y = 0; y < 60; ++y)
        ASSERT_EQ(out.copy(0, y, 160, 1), b.copy(0, y, 160, 1)) << y;
    for (int y = 66; y < 120; ++y)
        ASSERT_EQ(out.copy(0, y, 160, 1), a.copy(0, y, 160, 1)) << y;
    int brightest = 0, darkest = 255;
    for (int y = 60; y < 66; ++y) {
        const QRgb p = out.pixel(0, y);
        for (int x = 1; x < 160; ++x)
            ASSERT_EQ(out.pixel(x, y), p) << "roll row " << y << " is one colour";
        EXPECT_GE(qBlue(p), qRed(p)) << y; // a shade of the roll's colour
        EXPECT_EQ(qRed(p), qGreen(p)) << y;
        brightest = std::max(brightest, qBlue(p));
        darkest = std::min(darkest, qBlue(p));
    }
    EXPECT_GT(brightest - darkest, 60); // shaded like a cylinder
    // Each direction puts the roll past its own edge.
    struct Probe { int effect; QPoint roll; QPoint sheet; };
    for (const Probe p : {Probe{99, {80, 57}, {80, 62}}, Probe{100, {82, 60}, {77, 60}}, Probe{101, {77, 60}, {82, 60}}}) {
        ComposeTransitionWithWand(p.effect, a, b, 0.5, out, 6, blue);
        EXPECT_EQ(qRed(out.pixel(p.roll)), qGreen(out.pixel(p.roll))) << p.effect;
        EXPECT_GT(qBlue(out.pixel(p.roll)), qRed(out.pixel(p.roll))) << p.effect;
        EXPECT_EQ(out.pixel(p.sheet), b.pixel(p.sheet)) << p.effect;
    }
}

// The semicircular blinds open at the even pace of their siblings.
TEST(Transitions, SemicircularBlindsOpenAtAnEvenPace)
{
    const QImage white = [] { QImage i(kSize, QImage::Format_RGB32); i.fill(Qt::white); return i; }();
    const QImage black = [] { QImage i(kSize, QImage::Format_RGB32); i.fill(Qt::black); return i; }();
    for (int n : {70, 71}) {
        for (double t : {0.25, 0.5, 0.75}) {
            QImage out;
            ComposeTransition(n, black, white, t, out);
            const double covered = double(CountColour(out, qRgb(255, 255, 255))) / (kSize.width() * kSize.height());
            EXPECT_NEAR(covered, t, 0.06) << n << " at " << t;
        }
        // Blinds, not one fan: along the row just above the bottom edge the
        // new picture comes and goes several times.
        QImage out;
        ComposeTransition(n, black, white, 0.5, out);
        int changes = 0;
        for (int x = 1; x < kSize.width(); ++x)
            changes += out.pixel(x, 100) != out.pixel(x - 1, 100);
        EXPECT_GE(changes, 6) << n;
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
    std::vector<qint64> shown;
    const qint64 start = platform::MonotonicMilliseconds();
    const bool done = TransitionPlayer::Run(phases, [&](const QImage& f) {
        ++frames;
        last = f;
        shown.push_back(platform::MonotonicMilliseconds() - start);
        return true;
    });
    const qint64 elapsed = platform::MonotonicMilliseconds() - start;
    EXPECT_TRUE(done);
    EXPECT_GE(elapsed, 190);
    EXPECT_LE(frames, 4);
    EXPECT_EQ(last, b.convertToFormat(QImage::Format_RGB32));
    // The first step shows at once, not one step into the run; the last at
    // the run's end.
    ASSERT_FALSE(shown.empty());
    EXPECT_LT(shown.front(), 25);
    EXPECT_GE(shown.back(), 190);

    // A run of one step shows it at once and still lasts its time.
    std::vector<TransitionPhase> one{{1, 256, 2, a, b}};
    shown.clear();
    const qint64 again = platform::MonotonicMilliseconds();
    EXPECT_TRUE(TransitionPlayer::Run(one, [&](const QImage&) {
        shown.push_back(platform::MonotonicMilliseconds() - again);
        return true;
    }));
    EXPECT_GE(platform::MonotonicMilliseconds() - again, 190);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_LT(shown.front(), 25);
}

// Effect 0 and the capture step 51 show the new picture at once, whatever
// their run time says, so an object without an effect never holds the show.
TEST(TransitionPlayer, ImmediateEffectsShowAtOnce)
{
    const QImage a = SampleOldFrame(kSize), b = SampleNewFrame(kSize);
    for (int effect : {0, 51}) {
        std::vector<TransitionPhase> phases{{effect, 5, 10, a, b}};
        int frames = 0;
        QImage last;
        const qint64 start = platform::MonotonicMilliseconds();
        EXPECT_TRUE(TransitionPlayer::Run(phases, [&](const QImage& f) { ++frames; last = f; return true; }));
        EXPECT_LT(platform::MonotonicMilliseconds() - start, 200) << effect;
        EXPECT_EQ(frames, 1) << effect;
        EXPECT_EQ(last, b.convertToFormat(QImage::Format_RGB32)) << effect;
    }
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
