#include "tests/runtime/StageTestSupport.h"

#include "model/SlideDialogOpener.h"
#include "model/classDragDrop.h"
#include "model/classDragDropProp.h"
#include "platform/fx/FxShape.h"
#include "platform/sound/FxSound.h"

#include <QMoveEvent>
#include <QTest>

using namespace stagetest;
using model::SlideDialogAccess;

namespace {

// Records where a widget was moved to, in pixels.
class MoveRecorder : public QObject
{
public:
    explicit MoveRecorder(QWidget* widget) { widget->installEventFilter(this); }
    std::vector<QPoint> places;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Move)
            places.push_back(static_cast<QMoveEvent*>(event)->pos());
        return false;
    }
};

// A quiz slide of 200 × 100 pixels whose tolerance is 10 pixels.
class StageDragDropTest : public StageTest
{
protected:
    static constexpr int kDelta = 10 * kTwips;

    StageDragDropTest()
    {
        host.show();
        stage->setEnableDragObject(true);
        slide = Slide(200, 100, kGrey);
        slide->DragDropProp().setDELTA(kDelta);
    }

    // A draggable 20 × 20 shape at x, y (pixels) whose drops are checked
    // against the targets given in twips.
    std::shared_ptr<model::classMxObjShape> Piece(int x, int y, const std::vector<QPoint>& targets,
                                                  bool resetPosition = false)
    {
        auto piece = AddShape(*slide, x, y, 20, 20, kRed);
        piece->DragDrop().setDragObject(true);
        piece->DragDrop().setResetPosition(resetPosition);
        SlideDialogAccess::SetCheckPosition(piece->DragDrop(), !targets.empty());
        for (size_t k = 0; k < targets.size(); ++k)
            SlideDialogAccess::SetTarget(piece->DragDrop(), int(k), targets[k].x() >= 0, qint16(targets[k].x()),
                                         qint16(targets[k].y()));
        return piece;
    }

    void SetRightSounds(const QStringList& files)
    {
        for (int slot = 0; slot < files.size(); ++slot)
            SlideDialogAccess::SetPosSounds(slide->DragDropProp(), slot,
                                            files[slot].isEmpty() ? QString() : Wave(files[slot], 50), QString());
    }

    // Presses at from, moves by the given pixels and lets go.
    void Drag(QPoint from, QPoint by)
    {
        QWindow* window = host.windowHandle();
        QTest::mousePress(window, Qt::LeftButton, {}, from);
        QTest::mouseMove(window, from + by / 2);
        QTest::mouseMove(window, from + by);
        QTest::mouseRelease(window, Qt::LeftButton, {}, from + by);
    }

    platform::fx::FxShape* Element(const std::shared_ptr<model::classMxObjShape>& piece)
    {
        return Viewer<platform::fx::FxShape>(piece);
    }
    QPoint TwipsOf(const std::shared_ptr<model::classMxObjShape>& piece)
    {
        return QPoint(Element(piece)->Left(), Element(piece)->top());
    }

    // The name of the file that plays on the feedback channel now, or "".
    QString Feedback()
    {
        if (!sound.Playing(QStringLiteral("*.wav"), 11))
            return QString();
        sound.fxdWave->setChannel(11);
        const QString file = sound.fxdWave->FileName();
        return file.mid(file.lastIndexOf(QLatin1Char('\\')) + 1);
    }

    std::shared_ptr<model::classPlyDocument> slide;
};

struct ToleranceCase
{
    const char* what;
    int byPixels; // from the press to the drop, right and down
    bool right;
    QPoint placeTwips; // where the piece stays
};

class DropToleranceTest : public StageDragDropTest, public ::testing::WithParamInterface<ToleranceCase>
{
};

} // namespace

// The target lies 20 pixels right and down of the piece's start (300, 300
// twips from it); the tolerance is 150 twips, bounds included.
TEST_P(DropToleranceTest, ADropCountsWithinTheToleranceAndSnapsOntoTheTargetOrTheGrid)
{
    const ToleranceCase c = GetParam();
    auto piece = Piece(20, 20, {QPoint(40 * kTwips, 40 * kTwips)});
    Piece(150, 20, {QPoint(0, 0)}); // a second piece keeps the composition unfinished
    stage->Show(slide, true, false, 1);
    Drag(QPoint(30, 30), QPoint(c.byPixels, c.byPixels));
    EXPECT_EQ(piece->DragDrop().PositionIsCorrect(), c.right);
    EXPECT_EQ(TwipsOf(piece), c.placeTwips);
    EXPECT_FALSE(stage->CompositionIsCorrect());
}

INSTANTIATE_TEST_SUITE_P(
    Drops, DropToleranceTest,
    ::testing::Values(ToleranceCase{"on_the_target", 20, true, QPoint(600, 600)},
                      ToleranceCase{"the_tolerance_short", 10, true, QPoint(600, 600)},
                      ToleranceCase{"the_tolerance_beyond", 30, true, QPoint(600, 600)},
                      // 165 twips away: wrong, and the grid of 150 twips takes it
                      // from 435 to 450 and from 765 to 750.
                      ToleranceCase{"a_pixel_further", 9, false, QPoint(450, 450)},
                      ToleranceCase{"a_pixel_further_beyond", 31, false, QPoint(750, 750)}),
    RowName());

TEST_F(StageDragDropTest, TheFirstTargetInReachWinsAndTheLastPieceInPlacePlaysTheCompletion)
{
    SlideDialogAccess::SetCoposeCompleteSound(slide->DragDropProp(), Wave(QStringLiteral("fine.wav"), 50));
    SetRightSounds({QStringLiteral("giusto.wav")});
    // Targets 0 and 3 both within reach of the drop, 1 and 2 not in use.
    auto first = Piece(20, 20, {QPoint(40 * kTwips, 40 * kTwips), QPoint(-1, 0), QPoint(-1, 0),
                                QPoint(45 * kTwips, 45 * kTwips)});
    auto second = Piece(150, 20, {QPoint(150 * kTwips, 60 * kTwips)});
    auto still = AddShape(*slide, 100, 70, 20, 20, kGreen); // no quiz piece
    stage->Show(slide, true, false, 1);

    Drag(QPoint(30, 30), QPoint(22, 22));
    EXPECT_EQ(TwipsOf(first), QPoint(40 * kTwips, 40 * kTwips));
    EXPECT_EQ(Feedback(), QStringLiteral("giusto.wav"));
    EXPECT_FALSE(stage->CompositionIsCorrect());

    Render(200);
    Drag(QPoint(160, 30), QPoint(0, 40));
    EXPECT_TRUE(second->DragDrop().PositionIsCorrect());
    EXPECT_TRUE(stage->CompositionIsCorrect());
    EXPECT_EQ(Feedback(), QStringLiteral("fine.wav"));
    EXPECT_EQ(still->DragDrop().PositionIsCorrect(), false); // never checked
}

TEST_F(StageDragDropTest, RightSoundsTakeTheirTurnsAcrossSlidesSkippingEmptyPlaces)
{
    SetRightSounds({QStringLiteral("uno.wav"), QString(), QStringLiteral("tre.wav")});
    auto piece = Piece(20, 20, {QPoint(40 * kTwips, 40 * kTwips)});
    Piece(150, 20, {QPoint(0, 0)});
    QStringList played;
    const auto dropRight = [&] {
        // Away and back onto the target (40, 40) in one drag.
        QWindow* window = host.windowHandle();
        const QPoint from = TwipsOf(piece) / kTwips + QPoint(5, 5);
        QTest::mousePress(window, Qt::LeftButton, {}, from);
        QTest::mouseMove(window, from + QPoint(30, 0));
        QTest::mouseMove(window, QPoint(45, 45));
        QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(45, 45));
        played << Feedback();
        Render(200);
    };
    stage->Show(slide, true, false, 1);
    dropRight();
    // The turns go on on the next slide shown.
    stage->Clear(false);
    stage->Show(slide, true, false, 1);
    dropRight();
    dropRight();
    EXPECT_EQ(played, (QStringList{QStringLiteral("uno.wav"), QStringLiteral("tre.wav"), QStringLiteral("uno.wav")}));
}

TEST_F(StageDragDropTest, AWrongDropGoesBackAlongAStraightLineAndCanBeDraggedAgain)
{
    SlideDialogAccess::SetPosSounds(slide->DragDropProp(), 1, QString(), Wave(QStringLiteral("no.wav"), 50));
    auto piece = Piece(20, 20, {QPoint(180 * kTwips, 80 * kTwips)}, true);
    stage->Show(slide, true, false, 1);
    MoveRecorder path(Element(piece));

    Drag(QPoint(30, 30), QPoint(100, 50)); // to 120, 70: no target there
    EXPECT_TRUE(sound.Playing(QStringLiteral("no.wav"), 11));
    EXPECT_FALSE(piece->DragDrop().PositionIsCorrect());
    EXPECT_EQ(TwipsOf(piece), QPoint(20 * kTwips, 20 * kTwips));
    EXPECT_TRUE(stage->EnableDragObject());
    // The way back: from the drop towards the start, each place on the line
    // from 120, 70 to 20, 20 (top = 20 + (left - 20) / 2), in a few steps.
    const auto back = std::find(path.places.begin(), path.places.end(), QPoint(120, 70));
    ASSERT_NE(back, path.places.end());
    std::vector<QPoint> way(back, path.places.end());
    EXPECT_GE(way.size(), 5u);
    EXPECT_LE(way.size(), 7u);
    for (size_t i = 1; i < way.size(); ++i) {
        EXPECT_LT(way[i].x(), way[i - 1].x());
        EXPECT_NEAR(way[i].y(), 20 + (way[i].x() - 20) / 2.0, 1.0);
    }
    EXPECT_EQ(way.back(), QPoint(20, 20));

    Drag(QPoint(30, 30), QPoint(0, 40)); // straight down and back up
    EXPECT_EQ(TwipsOf(piece), QPoint(20 * kTwips, 20 * kTwips));
    EXPECT_GT(std::count(path.places.begin(), path.places.end(), QPoint(20, 60)), 0);
}

TEST_F(StageDragDropTest, AShortWayBackStillEndsAtTheStart)
{
    // Two twips from the stage's right edge: a drag right stops with the
    // piece's side on the edge, two twips from its start, less than a step.
    auto piece = Piece(0, 20, {QPoint(0, 0)}, true);
    piece->setLeft(qint16(200 * kTwips - 20 * kTwips - 2));
    stage->Show(slide, true, false, 1);
    ASSERT_EQ(Element(piece)->Left(), 2698);
    Drag(QPoint(190, 30), QPoint(5, 0));
    EXPECT_EQ(TwipsOf(piece), QPoint(2698, 20 * kTwips));
    EXPECT_TRUE(stage->EnableDragObject());
}

TEST_F(StageDragDropTest, TheStageKeepsAPieceInsideAndAClickChecksNothing)
{
    SlideDialogAccess::SetPosSounds(slide->DragDropProp(), 0, Wave(QStringLiteral("giusto.wav"), 50),
                                    Wave(QStringLiteral("no.wav"), 50));
    auto piece = Piece(20, 20, {QPoint(20 * kTwips, 20 * kTwips)});
    slide->DragDropProp().setDELTA(0); // no grid
    stage->Show(slide, true, false, 1);

    // A press and release on the target's piece: no check, no sound.
    QTest::mouseClick(host.windowHandle(), Qt::LeftButton, {}, QPoint(30, 30));
    EXPECT_EQ(Feedback(), QString());
    EXPECT_FALSE(piece->DragDrop().PositionIsCorrect());

    Drag(QPoint(30, 30), QPoint(250, 250)); // far beyond the bottom right corner
    EXPECT_EQ(TwipsOf(piece), QPoint(180 * kTwips, 80 * kTwips));
    EXPECT_EQ(Feedback(), QStringLiteral("no.wav"));
    Render(200);
    Drag(QPoint(190, 90), QPoint(-185, -85));
    EXPECT_EQ(TwipsOf(piece), QPoint(0, 0));

    // While the backdrop is disabled nothing moves.
    stage->setEnableDragObject(false);
    Drag(QPoint(10, 10), QPoint(50, 50));
    EXPECT_EQ(TwipsOf(piece), QPoint(0, 0));
}
