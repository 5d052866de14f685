// The ruler: its scale, markers and tab marks following the text, drags
// with their limits and what they apply, tab stops, the tab type and step,
// the bar in the main window, and a drag whose grab is lost.
#include "TextTestSupport.h"

#include "platform/richtext/ATX32.h"
#include "text/TextProgram.h"
#include "text/frmBuilder.h"
#include "text/frmMain.h"
#include "text/frmRooll.h"
#include "text/modRool.h"

#include <QAction>
#include <QEvent>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QTest>

using namespace texttest;
using text::frmRooll;

namespace {

constexpr int kCm = 567;
constexpr int kHalf = 75; // H: five pixels

class Ruler : public TextTest
{
protected:
    void SetUp() override
    {
        Start(QString(), QStringLiteral("-3"));
        Main().resize(900, 600);
        Main().mToolTab->trigger();
        ASSERT_TRUE(Bar().Bound);
    }

    frmRooll& Bar() { return *text::modRool::Ruler(); }
    int O() { return Bar().Origin; }
    static int Left(const QWidget* marker) { return frmRooll::LeftOf(marker); }

    // A drag on the bar from (x, y) to x + dx, twips.
    void Drag(int x, int y, int dx)
    {
        Bar().Picture1_MouseDown(Qt::LeftButton, x, y);
        Bar().Picture1_MouseMove(x + dx / 2);
        Bar().Picture1_MouseMove(x + dx);
        Bar().Picture1_MouseUp(x + dx);
    }
};

} // namespace

TEST_F(Ruler, TheBarLiesUnderTheBarsAndFollowsTheDocument)
{
    QWidget* bar = Bar().Picture1;
    EXPECT_EQ(bar->parentWidget(), Main().centralWidget());
    EXPECT_TRUE(bar->isVisible());
    EXPECT_TRUE(bar->isEnabled());
    EXPECT_EQ(bar->height() * 15, 480);
    EXPECT_EQ(Bar().Bound.data(), &Text());
    EXPECT_EQ(Bar().W0, 24);
    EXPECT_EQ(Bar().G, 300);
    EXPECT_EQ(Bar().H, kHalf);
    // The document window starts below it.
    EXPECT_GE(Builder()->mapTo(&Main(), QPoint(0, 0)).y(), bar->mapTo(&Main(), QPoint(0, bar->height())).y());
    // Hiding it unloads the window.
    Main().mToolTab->trigger();
    EXPECT_EQ(text::modRool::Ruler(), nullptr);
}

TEST_F(Ruler, ScaleNumbersStartAtTheFirstWholeCentimetreRightOfTheScale)
{
    struct Case
    {
        const char* name;
        int origin;
        std::pair<int, int> first; // position, number
    };
    const Case cases[] = {
        {"origin right of the scale's start", 600, {600, 0}},
        {"origin left of it", 100, {667, 1}},
        {"negative origin", -1000, {701, 3}},
        {"negative, a whole number of centimetres", -1134, {567, 3}},
    };
    for (const Case& c : cases) {
        Bar().Origin = c.origin;
        text::modRool::DrawRulerScale();
        ASSERT_FALSE(Bar().ScaleNumbers.empty()) << c.name;
        EXPECT_EQ(Bar().ScaleNumbers.front(), c.first) << c.name;
    }
}

TEST_F(Ruler, MarkersStandAtTheParagraphsIndents)
{
    Text().setLeftIndent(2 * kCm);
    Text().setFirstLineIndent(kCm);
    Text().setRightIndent(300);
    EXPECT_EQ(Left(Bar().FirstLi), 3 * kCm + O() - kHalf);
    EXPECT_EQ(Left(Bar().Lefti), 2 * kCm + O() - kHalf);
    EXPECT_EQ(Left(Bar().docw), O() + Text().DocWidth());
    EXPECT_EQ(Left(Bar().righti), O() + Text().DocWidth() - 300 - kHalf);

    // A screenshot of the bar: each marker's picture at its computed pixel.
    QWidget* bar = Bar().Picture1;
    const QImage shot = bar->grab().toImage();
    for (const QLabel* marker : {Bar().FirstLi, Bar().Lefti, Bar().righti, Bar().docw}) {
        const QImage picture = marker->pixmap().toImage();
        const int x = qRound(Left(marker) / 15.0);
        int same = 0, total = 0;
        for (int py = 0; py < picture.height(); ++py)
            for (int px = 0; px < picture.width(); ++px)
                if (qAlpha(picture.pixel(px, py)) == 255) {
                    ++total;
                    same += shot.pixel(x + px, marker->y() + py) == picture.pixel(px, py);
                }
        EXPECT_EQ(same, total) << marker->objectName().toStdString();
    }
}

TEST_F(Ruler, DragsApplyTheirChangeWithinTheirLimits)
{
    struct Case
    {
        const char* name;
        bool lowerPart; // of Lefti
        int leftChange, firstChange;
    };
    const Case cases[] = {
        {"lower part of the left marker: the first line follows", true, kCm, 0},
        {"upper part: the first line keeps its place", false, kCm, -kCm},
    };
    for (const Case& c : cases) {
        Text().setLeftIndent(kCm);
        Text().setFirstLineIndent(300);
        const int firstLeft = Left(Bar().FirstLi);
        const QLabel* lefti = Bar().Lefti;
        const int y = c.lowerPart ? lefti->y() * 15 + lefti->height() * 15 - 15 : lefti->y() * 15 + 15;
        Drag(Left(lefti) + 60, y, kCm);
        EXPECT_EQ(Text().LeftIndent(), kCm + c.leftChange) << c.name;
        EXPECT_EQ(Text().FirstLineIndent(), 300 + c.firstChange) << c.name;
        EXPECT_EQ(Left(Bar().FirstLi), firstLeft + (c.lowerPart ? kCm : 0)) << c.name;
        EXPECT_EQ(Text().DisplayMode(), 0) << c.name;
    }

    // The right marker dragged past the left ones stops 20 pixels right of them.
    Text().setLeftIndent(kCm);
    Text().setFirstLineIndent(kCm);
    const int rightmost = std::max(Left(Bar().FirstLi), Left(Bar().Lefti));
    const QLabel* righti = Bar().righti;
    Drag(Left(righti) + 60, righti->y() * 15 + 30, -(Left(righti) - O()));
    EXPECT_EQ(Left(Bar().righti), rightmost + 300);

    // The left marker's centre never goes left of the text's edge.
    Drag(Left(Bar().Lefti) + 60, Bar().Lefti->y() * 15 + 15, -5 * kCm);
    EXPECT_EQ(Text().LeftIndent(), 0);

    // The document width, with the right marker moving along.
    const int width = Text().DocWidth();
    const int distance = Left(Bar().docw) - Left(Bar().righti);
    Drag(Left(Bar().docw) + 30, Bar().docw->y() * 15 + 30, kCm);
    EXPECT_EQ(Text().DocWidth(), width + kCm);
    EXPECT_EQ(Left(Bar().docw) - Left(Bar().righti), distance);
}

TEST_F(Ruler, TabMarksFollowTheParagraphAndThePressesAddAndRemoveStops)
{
    Text().insertPlainText(QStringLiteral("uno\ndue"));
    Text().setCurPar(0);
    for (int i = 1; i <= 5; ++i)
        Text().TabAdd(i * kCm);
    Text().setCurPar(1);
    Text().TabAdd(kCm);
    Text().TabAdd(2 * kCm);
    Text().setCurPar(0);
    EXPECT_EQ(Bar().TabMarksShown, 5);
    EXPECT_EQ(Bar().tabv.Count(), 6);
    Text().setCurPar(1);
    EXPECT_EQ(Bar().TabMarksShown, 2);
    EXPECT_EQ(Bar().tabv.Count(), 3);
    EXPECT_EQ(Bar().tabh.Count(), 3);
    EXPECT_EQ(Left(Bar().tabh(2)), O() + 2 * kCm);

    // A press on the scale adds a stop of the type shown; a right press removes it.
    const int y = Bar().T + 30;
    Bar().Picture1_MouseDown(Qt::LeftButton, O() + 4 * kCm, y);
    EXPECT_EQ(Text().TabCount(), 3);
    EXPECT_EQ(Bar().TabMarksShown, 3);
    EXPECT_EQ(Text().DisplayMode(), 0);
    Bar().Picture1_MouseDown(Qt::RightButton, O() + 4 * kCm, y);
    EXPECT_EQ(Text().TabCount(), 2);
    // Where there is no stop, TabDel gets the position and nothing goes.
    Bar().Picture1_MouseDown(Qt::RightButton, O() + 7 * kCm, y);
    EXPECT_EQ(Text().TabCount(), 2);

    // Three clicks on the tab-type box bring the stroke back to the left.
    const QFrame* box = Bar().TabType;
    std::vector<int> strokes;
    for (int i = 0; i < 3; ++i) {
        Bar().Picture1_MouseDown(Qt::LeftButton, box->x() * 15 + 30, box->y() * 15 + 30);
        strokes.push_back(Left(Bar().tabtv));
    }
    EXPECT_EQ(strokes, (std::vector<int>{Bar().TabStrokeLeft[1], Bar().TabStrokeLeft[2], Bar().TabStrokeLeft[0]}));
    EXPECT_EQ(Text().TabAlignment(-1), 0);
    // A centre tab's vertical stroke stands two pixels right of its position.
    Bar().Picture1_MouseDown(Qt::LeftButton, box->x() * 15 + 30, box->y() * 15 + 30);
    Bar().Picture1_MouseDown(Qt::LeftButton, O() + 6 * kCm, y);
    EXPECT_EQ(Left(Bar().tabv(3)), O() + 6 * kCm + 30);

    // The step changer: two pixels more on its right half, less on its left.
    const int step = Text().TabStep();
    Bar().tabschande_MouseDown(Bar().tabschande->width() * 15 - 15);
    EXPECT_EQ(Text().TabStep(), step + 30);
    Bar().tabschande_MouseDown(15);
    EXPECT_EQ(Text().TabStep(), step);
    EXPECT_EQ(Bar().CachedTabStep, step);
}

TEST_F(Ruler, ALostGrabEndsTheDragAsARelease)
{
    QLabel* righti = Bar().righti;
    const int start = Left(righti);
    Bar().Picture1_MouseDown(Qt::LeftButton, start + 60, righti->y() * 15 + 30);
    EXPECT_EQ(Text().DisplayMode(), 2);
    Bar().Picture1_MouseMove(start + 60 - kCm);
    QEvent lost(QEvent::UngrabMouse);
    QCoreApplication::sendEvent(Bar().Picture1, &lost);
    EXPECT_EQ(Bar().DragKind, 0);
    EXPECT_EQ(Text().RightIndent(), kCm);
    EXPECT_EQ(Text().DisplayMode(), 0);
    // A later move or release does nothing more.
    Bar().Picture1_MouseMove(start - 3 * kCm);
    Bar().Picture1_MouseUp(start - 3 * kCm);
    EXPECT_EQ(Text().RightIndent(), kCm);
}
