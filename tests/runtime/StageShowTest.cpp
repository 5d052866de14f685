/*
 * Shows whole slides on the stage and checks what is drawn, in which order, how long Show takes
 * and which state it leaves behind. Show runs effects and waits inside the call, so a test that
 * must act in the middle arms a timer through When or Later first. Results are read afterwards
 * from the composed picture, from the viewers tied to the model objects, and from the Busy flag.
 * The derived fixtures start the program with another stage variant, which decides about buttons,
 * text fields and progress reports.
 */
#include "tests/runtime/StageTestSupport.h"

#include "runtime/StageVariant.h"

#include "model/classFXSound.h"
#include "model/classMxLink.h"
#include "model/classMxTextField.h"
#include "platform/backdrop/Backdrop.h"
#include "platform/core/Clock.h"
#include "platform/fx/FxLabel.h"
#include "platform/fx/FxPicture.h"
#include "platform/fx/FxShape.h"
#include "platform/fx/FxVideo.h"
#include "platform/ui/ScreenPointer.h"

#include <QTest>

using namespace stagetest;
using model::classFXSound;
using model::SlideObject;

namespace {

class StageShowTest : public StageTest
{
protected:
    // Shows the slide and gives the milliseconds it took.
    qint64 TimedShow(const std::shared_ptr<model::classPlyDocument>& slide, bool effects, bool sounds = false)
    {
        // A monotonic clock is used so that a change of the system time can't distort the limits
        // checked by the callers.
        const qint64 start = platform::MonotonicMilliseconds();
        stage->Show(slide, effects, sounds, 1);
        return platform::MonotonicMilliseconds() - start;
    }

    // Builds a button that belongs to no slide; the tests hand it to the stage in a collection.
    // Position and size are given in pixels and stored in twips.
    std::shared_ptr<model::classMxButton> Button(int x, int y, int w, int h, qint32 bgr)
    {
        auto button = std::make_shared<model::classMxButton>();
        button->setLeft(qint16(x * kTwips));
        button->setTop(qint16(y * kTwips));
        button->setWidth(w * kTwips);
        button->setHeight(h * kTwips);
        button->setUpColor(bgr);
        button->setBorderStyle(0);
        return button;
    }
};

// Where each kind of object of the full slide shows, and its colour; the
// moving text's picture and the animation are not shown in a scaled preview.
struct Probe
{
    const char* what;
    int x, y;
    qint32 colour;
    // Where this is false, the scaled preview must show the grey background at the same place.
    bool scaledToo;
};

// The coordinates are for scale 1 and lie inside their object. The picture at 10,10 sized 40 by 30
// is probed at its centre 30,25, while the text boxes are probed two pixels from their corner,
// clear of the letters.
const Probe kProbes[] = {
    {"background", 395, 295, kGrey, true},
    {"picture", 30, 25, kRed, true},
    {"shape", 80, 25, kGreen, true},
    {"text box", 112, 12, kYellow, true},
    {"rotating text box", 182, 12, kCyan, true},
    {"moving text picture", 255, 15, kMagenta, false},
    {"animation's first frame", 15, 105, kBlue, false},
    {"video still", 120, 115, 0x808000, true},
};

} // namespace

class FullSlideTest : public StageShowTest, public ::testing::WithParamInterface<float>
{
};

// Composes one object of each kind and probes one pixel for each, at full and at half size.
// Effects are off, so the picture is complete when Show returns.
TEST_P(FullSlideTest, EveryObjectKindIsComposedWhereTheSlideSays)
{
    const float scale = GetParam();
    auto slide = Slide(400, 300, kGrey);
    AddImage(*slide, Picture(QStringLiteral("rosso.png"), 8, 6, kRed), 10, 10, 40, 30);
    AddShape(*slide, 60, 10, 40, 30, kGreen);
    AddText(*slide, SlideObject::KindText, 110, 10, 60, 30, kYellow);
    AddText(*slide, SlideObject::KindRotatingText, 180, 10, 60, 30, kCyan);
    auto moving = AddText(*slide, SlideObject::KindMovingText, 250, 10, 60, 30, kWhite);
    // With the text removed, only the magenta picture is left to be found in the moving text.
    moving->setText(QString());
    moving->MoveEffect().setPictureFile(Picture(QStringLiteral("viola.png"), 20, 20, kMagenta));
    AddAnimation(*slide, {Picture(QStringLiteral("a1.png"), 30, 20, kBlue), Picture(QStringLiteral("a2.png"), 30, 20, kRed)},
                 10, 100, 30, 20);
    folder.Write(QStringLiteral("clip.avi"), "not played without effects");
    Picture(QStringLiteral("clip~avi.bmp"), 4, 3, 0x808000);
    AddVideo(*slide, QStringLiteral("clip.avi"), 100, 100, 40, 30);

    stage->Show(slide, false, false, scale);

    EXPECT_FALSE(stage->Busy());
    EXPECT_EQ(stage->width(), qRound(400 * scale));
    const QImage picture = stage->hDib();
    ASSERT_EQ(picture.size(), QSize(qRound(400 * scale), qRound(300 * scale)));
    for (const Probe& p : kProbes) {
        SCOPED_TRACE(p.what);
        // The fraction is cut off: at 0.5 the background's 395,295 becomes 197,147, still inside
        // the 200 by 150 picture.
        const int x = int(p.x * scale), y = int(p.y * scale);
        // The exact comparison of the scale works because the parameter is the literal 1.0f
        // itself.
        EXPECT_TRUE(PixelIs(picture, x, y, p.scaledToo || scale == 1.0f ? p.colour : kGrey));
    }
    // Nothing of the objects changes in the slide.
    EXPECT_EQ(slide->Item(2)->Width(), 40 * kTwips);
}

INSTANTIATE_TEST_SUITE_P(Scales, FullSlideTest, ::testing::Values(1.0f, 0.5f));

// Records each control's Notify and checks that no later control is visible at that moment. Any
// that is adds an extra entry and so spoils the expected list.
TEST_F(StageShowTest, EffectsRunToTheirEndOneAfterTheOther)
{
    host.show();
    auto slide = Slide(200, 100, kGrey);
    std::vector<std::shared_ptr<model::classMxObjShape>> shapes;
    for (int i = 0; i < 3; ++i) {
        shapes.push_back(AddShape(*slide, 10 + 60 * i, 10, 50, 50, kGreen));
        QuickEffect(*shapes.back());
        // This has to follow QuickEffect, which sets the delay to 0.
        shapes.back()->FxEffect().setMDelay(1); // a tenth of a second
    }
    // Each effect ends before the next object starts its own.
    QStringList ended;
    // The controls are loaded before the slide is shown, so the handlers are connected before the
    // first effect can end.
    for (int n = 0; n < 3; ++n) {
        auto* element = stage->fxsShape.Load(n);
        // The control and its index are captured by value because they change with each turn of
        // the loop; the list outlives the loop and is shared by reference.
        QObject::connect(element, &platform::fx::FxControl::Notify, [&, element, n] {
            ended << element->Tag();
            for (int later = n + 1; later < 3; ++later)
                if (stage->fxsShape(later) && !stage->fxsShape(later)->isHidden())
                    ended << QStringLiteral("shown too early");
        });
    }
    const qint64 took = TimedShow(slide, true);
    // The tags start at 1 although the controls count from 0, so control 0 reports "1".
    EXPECT_EQ(ended, (QStringList{"1", "2", "3"}));
    // Three effects of a tenth of a second one after the other take 300 ms, less 10 ms for timer
    // rounding. Run at the same time they would take about 100.
    EXPECT_GE(took, 3 * 100 - 10);
    for (const auto& shape : shapes)
        EXPECT_FALSE(Viewer<platform::fx::FxShape>(shape)->FXEnabled()); // disarmed after playing
}

struct WaitCase
{
    const char* what;
    // Either a number of tenths of a second or one of the special wait constants, which share the
    // same property.
    qint16 delay;
    bool effects;
    bool waits; // for about the delay
};

class ObjectWaitTest : public StageShowTest, public ::testing::WithParamInterface<WaitCase>
{
};

// Puts the wait on the first of two objects and judges by time whether it was kept. A wait is
// skipped when effects are off, or when the sound or video it refers to doesn't exist.
TEST_P(ObjectWaitTest, WaitsOnlyWhenItHasSomethingToWaitFor)
{
    const WaitCase c = GetParam();
    auto slide = Slide(100, 100, kGrey);
    AddShape(*slide, 10, 10, 20, 20, kGreen)->FXSound().setDelay(c.delay);
    AddShape(*slide, 40, 10, 20, 20, kRed);
    // Should a wait go on for ever, the test stops it.
    const HangGuard guard(stage);
    const qint64 took = TimedShow(slide, c.effects);
    // A delay of 2 tenths must take at least 190 ms. The row with 30 tenths would need 3000 ms if
    // it were kept, so the limit of 1500 tells the two outcomes apart even on a slow machine.
    if (c.waits)
        EXPECT_GE(took, c.delay * 100 - 10);
    else
        EXPECT_LT(took, 1500);
    EXPECT_FALSE(stage->Busy());
}

INSTANTIATE_TEST_SUITE_P(Delays, ObjectWaitTest,
                         ::testing::Values(WaitCase{"tenths with effects", 2, true, true},
                                           WaitCase{"tenths without effects", 30, false, false},
                                           WaitCase{"click without effects", classFXSound::kWaitMouseClick, false, false},
                                           WaitCase{"sound end without a sound", classFXSound::kWaitSoundEnd, true, false},
                                           WaitCase{"video end with no video", classFXSound::kWaitVideoEnd, true, false}),
                         RowName());

// Holds the second object back until the first one's sound has ended. The test moves the sound
// forward itself by rendering the mixer, so the moment of the end is under its control.
TEST_F(StageShowTest, ASoundWaitEndsWithTheSound)
{
    auto slide = Slide(100, 100, kGrey);
    auto first = AddShape(*slide, 10, 10, 20, 20, kGreen);
    first->FXSound().setSndFile(Wave(QStringLiteral("voce.wav"), 200));
    first->FXSound().setDelay(classFXSound::kWaitSoundEnd);
    auto second = AddShape(*slide, 40, 10, 20, 20, kRed);
    bool secondWasWaiting = false;
    // Once the first object is in view its sound plays.
    When(stage, [this] { return stage->fxsShape(0) && !stage->fxsShape(0)->isHidden(); }, [&] {
        // A control that isn't loaded yet and one that is loaded but hidden both count as not
        // shown.
        secondWasWaiting = stage->Busy() && (!stage->fxsShape(1) || stage->fxsShape(1)->isHidden());
        // Rendering 300 ms takes the mixer past the end of the 200 ms wave.
        Render(300); // the sound plays to its end
    });
    const HangGuard guard(stage);
    stage->Show(slide, true, true, 1);
    EXPECT_FALSE(guard.Fired());
    EXPECT_TRUE(secondWasWaiting);
    EXPECT_FALSE(Viewer<platform::fx::FxShape>(second)->isHidden());
}

// Waits with the click pointer on screen, then sends a real press through the host window. The
// stage only emits its signal, so the handler connected here has to pass the click back to it.
TEST_F(StageShowTest, AClickWaitShowsItsPointerUntilTheStageIsClicked)
{
    host.show();
    // What the stage form does with a press on the stage.
    QObject::connect(stage, &runtime::MxSlide::MouseDown, [this] { stage->setButtonMouseClicked(true); });
    auto slide = Slide(100, 100, kGrey);
    AddShape(*slide, 10, 10, 20, 20, kGreen)->FXSound().setDelay(classFXSound::kWaitMouseClick);
    auto second = AddShape(*slide, 40, 10, 20, 20, kRed);
    // A pointer other than the default is set first; otherwise restoring it couldn't be told from
    // a plain reset.
    platform::SetScreenPointer(platform::MousePointer::Hourglass);
    QImage whileWaiting;
    When(stage, [this] { return !platform::ScreenPointerPicture().isNull(); }, [&] {
        whileWaiting = platform::ScreenPointerPicture();
        // The point 90,90 lies outside both shapes, so the press lands on the bare stage.
        QTest::mouseClick(host.windowHandle(), Qt::LeftButton, {}, QPoint(90, 90));
    });
    const HangGuard guard(stage);
    stage->Show(slide, true, false, 1);
    EXPECT_FALSE(guard.Fired());
    EXPECT_EQ(whileWaiting, runtime::MxSlide::WaitClickPicture());
    EXPECT_FALSE(Viewer<platform::fx::FxShape>(second)->isHidden());
    EXPECT_EQ(platform::ScreenPointer(), platform::MousePointer::Hourglass); // the pointer kept at the start
    // The pointer is shared by the whole process and has to be reset for the tests that follow.
    platform::SetScreenPointer(platform::MousePointer::Default);
}

// Sets the abort flag from a timer while the first object waits for a click that never comes. Show
// must return, leave the stage idle and not go on to the second object.
TEST_F(StageShowTest, AbortEndsAWaitAndNoLaterObjectIsShown)
{
    auto slide = Slide(100, 100, kGrey);
    AddShape(*slide, 10, 10, 20, 20, kGreen)->FXSound().setDelay(classFXSound::kWaitMouseClick);
    AddShape(*slide, 40, 10, 20, 20, kRed);
    Later(stage, 30, [this] { stage->setAbort(true); });
    const qint64 took = TimedShow(slide, true);
    EXPECT_LT(took, 1500);
    EXPECT_FALSE(stage->Busy());
    // The control may not have been loaded at all, so it is tested for null before its visibility
    // is read.
    EXPECT_TRUE(!stage->fxsShape(1) || stage->fxsShape(1)->isHidden());
    EXPECT_EQ(platform::ScreenPointer(), platform::MousePointer::Default);
}

// Runs a second Show inside the first one's wait, as happens when the user moves on. When the
// inner call returns, control goes back into the outer Show, which must end without drawing its
// remaining object or leaving the stage busy.
TEST_F(StageShowTest, ASlideShownInsideAWaitTakesTheStageOver)
{
    auto first = Slide(100, 100, kGrey);
    AddShape(*first, 10, 10, 20, 20, kGreen)->FXSound().setDelay(classFXSound::kWaitMouseClick);
    auto left = AddShape(*first, 40, 10, 20, 20, kRed);
    auto second = Slide(100, 100, kWhite);
    auto taken = AddShape(*second, 60, 60, 20, 20, kBlue);
    // The node changes while the first slide waits for a click.
    When(stage, [this] { return platform::ScreenPointerPicture() == runtime::MxSlide::WaitClickPicture(); }, [&] {
        // The abort ends the waiting slide, Clear empties the stage, and then the new slide is
        // shown. The flag is meant for the outer Show; the inner one must still draw its blue
        // shape.
        stage->setAbort(true);
        stage->Clear(false);
        stage->Show(second, true, false, 1);
    });
    stage->Show(first, true, false, 1);
    EXPECT_FALSE(stage->Busy());
    // The blue shape covers 60 to 80 both ways, so 70,70 is its centre. The pixel checked next is
    // the centre of the place where the first slide's red shape would have been.
    EXPECT_TRUE(PixelIs(stage->hDib(), 70, 70, kBlue));
    EXPECT_TRUE(PixelIs(stage->hDib(), 50, 20, kWhite)); // the first slide's later object never came
}

// Shows the same slide with and without buttons. Buttons go in after the slide's objects and end
// the composition; with an empty collection it stays on.
TEST_F(StageShowTest, ButtonsComeLastAndTheBackdropKeepsThem)
{
    auto slide = Slide(100, 100, kGrey);
    AddShape(*slide, 10, 10, 20, 20, kGreen);
    auto buttons = std::make_shared<model::MxButtonCollection>();
    buttons->push_back(Button(60, 60, 30, 30, kYellow));
    stage->setButtons(buttons);
    stage->Show(slide, true, false, 1);
    ASSERT_TRUE(stage->fxsButton(0));
    EXPECT_FALSE(stage->fxsButton(0)->isHidden());
    // Slide objects get levels counted up from 1, so this keeps the button above them.
    EXPECT_EQ(stage->fxsButton(0)->ZLevel(), 501);
    // The backdrop stays as the buttons left it; its picture holds them.
    EXPECT_FALSE(stage->pgsBack->Composition());
    EXPECT_TRUE(PixelIs(stage->hDib(), 75, 75, kYellow));
    EXPECT_TRUE(PixelIs(stage->hDib(), 20, 20, kGreen));

    // Without buttons the composition stays on.
    stage->setButtons(std::make_shared<model::MxButtonCollection>());
    // The stage is emptied first so that the second result doesn't rest on what the first show
    // left.
    stage->Clear(false);
    stage->Show(slide, true, false, 1);
    EXPECT_TRUE(stage->pgsBack->Composition());
    // The control from the first show is still loaded, now hidden rather than removed.
    EXPECT_TRUE(stage->fxsButton(0)->isHidden());
}

// Gathers things that would take time or start something, namely a video-end wait, a button effect
// and a text field, and shows them with effects off. Each must appear in its resting form at once.
TEST_F(StageShowTest, WithoutEffectsNothingWaitsOrStarts)
{
    auto slide = Slide(100, 100, kGrey);
    CopyFixtureVideo("colours.avi", QStringLiteral("clip.avi"));
    Picture(QStringLiteral("clip~avi.bmp"), 4, 3, kWhite);
    auto video = AddVideo(*slide, QStringLiteral("clip.avi"), 10, 10, 40, 30);
    video->FXSound().setDelay(classFXSound::kWaitVideoEnd);
    auto buttons = std::make_shared<model::MxButtonCollection>();
    buttons->push_back(Button(60, 60, 30, 30, kYellow));
    buttons->front()->FxEffect()->setMEffect(3);
    stage->setButtons(buttons);
    auto fields = std::make_shared<model::MxTextFieldCollection>();
    auto field = std::make_shared<model::classMxTextField>();
    field->setLeft(10 * kTwips);
    field->setTop(60 * kTwips);
    field->setWidth(40 * kTwips);
    field->setHeight(20 * kTwips);
    field->Link()->setAction(76);
    fields->push_back(field);
    stage->setTextFields(fields);

    EXPECT_LT(TimedShow(slide, false), 1500);
    EXPECT_FALSE(stage->fxsButton(0)->isHidden());     // at once, its effect left out
    EXPECT_FALSE(stage->fxsTextField(0)->isHidden());  // the frame
    EXPECT_TRUE(stage->mxtTextField(0)->isHidden());   // without its input box
    EXPECT_EQ(stage->fxvVideo.Count(), 1);              // no player was made
    EXPECT_FALSE(Viewer<platform::fx::FxPicture>(video)->isHidden()); // the still shows
}

// Both shapes ask for the previous object to be hidden. For the first that is the background,
// which must stay in view; for the second it is the first shape, which must go.
TEST_F(StageShowTest, TheSecondObjectNeverHidesTheBackground)
{
    auto slide = Slide(100, 100, kGrey);
    auto first = AddShape(*slide, 10, 10, 20, 20, kGreen);
    first->FXSound().setHidePrevObj(true);
    auto second = AddShape(*slide, 40, 10, 20, 20, kRed);
    second->FXSound().setHidePrevObj(true);
    stage->Show(slide, true, false, 1);
    // The background's control may be hidden as long as the backdrop is composing. Only hidden
    // together with composition off would it count as lost.
    EXPECT_FALSE(stage->fxiBackg->isHidden() && stage->pgsBack->Composition() == false);
    EXPECT_TRUE(PixelIs(stage->hDib(), 90, 90, kGrey));
    EXPECT_TRUE(Viewer<platform::fx::FxShape>(first)->isHidden());
    EXPECT_FALSE(Viewer<platform::fx::FxShape>(second)->isHidden());
}

// A slide of its background alone, as a node's first: the background is
// composed, then its picture becomes the base, composed once; hiding the
// background, already in the base, composes nothing again. The colour is
// this test's own, so that no stage composed before is found.
TEST_F(StageShowTest, ABackgroundShownOnceIsComposedThenTakenAsTheBaseOnce)
{
    const qint32 backColor = 0x2A4F6B;
    // The counter belongs to the class and runs on through other tests, so only the difference is
    // used.
    const qint64 before = platform::backdrop::Backdrop::Compositions();
    stage->Show(Slide(100, 100, backColor), true, false, 1);
    // The picture is fetched before the counter is read again, so a composition caused by fetching
    // it would be counted too.
    const QImage shown = stage->hDib();
    EXPECT_EQ(platform::backdrop::Backdrop::Compositions() - before, 2);
    EXPECT_TRUE(stage->fxiBackg->isHidden());
    EXPECT_TRUE(PixelIs(shown, 50, 50, backColor));
    EXPECT_TRUE(PixelIs(shown, 99, 99, backColor));
}

TEST_F(StageShowTest, AnObjectShownWithoutAnOrderGoesAboveEveryViewer)
{
    auto slide = Slide(100, 100, kGrey);
    AddShape(*slide, 10, 10, 50, 50, kGreen);
    AddText(*slide, SlideObject::KindText, 20, 20, 50, 50, kYellow);
    stage->Show(slide, false, false, 1);
    auto late = std::make_shared<model::classMxObjShape>();
    // The shape is never added to the slide, so its index and place are set by hand.
    late->setIndex(5);
    late->setLeft(5 * kTwips);
    late->setTop(5 * kTwips);
    late->setWidth(30 * kTwips);
    late->setHeight(30 * kTwips);
    late->setBackStyle(1);
    late->setBackColor(kBlue);
    stage->ShowObj(late, false, true, false, 1);
    EXPECT_EQ(Viewer<platform::fx::FxShape>(late)->ZLevel(), 3); // above the shape (1) and the text (2)
    // The point 25,25 lies inside all three objects: the shape from 10 to 60, the text from 20 to
    // 70 and the new one from 5 to 35. It is blue only if the new one is on top.
    EXPECT_TRUE(PixelIs(stage->hDib(), 25, 25, kBlue));
}

// Clears the stage between two shows of the same slide. The controls must be reused, as seen from
// an unchanged count and the same pointer.
TEST_F(StageShowTest, ShowingASlideAgainAfterClearUsesTheSameControls)
{
    auto slide = Slide(100, 100, kGrey);
    AddShape(*slide, 10, 10, 20, 20, kGreen);
    AddShape(*slide, 40, 10, 20, 20, kRed);
    stage->Show(slide, false, false, 1);
    const auto* first = stage->fxsShape(0);
    stage->Clear(true);
    EXPECT_TRUE(stage->pgsBack->isHidden());
    // Still composing, its picture emptied of every object.
    EXPECT_TRUE(stage->pgsBack->Composition());
    const QImage emptied = stage->hDib();
    // The first pixel was green and the second background, so equal colours mean that the green
    // shape is gone, whatever colour the emptied picture has.
    EXPECT_EQ(emptied.pixel(20, 20), emptied.pixel(90, 90));
    EXPECT_FALSE(PixelIs(emptied, 50, 20, kRed));
    stage->StopAll();
    stage->Show(slide, false, false, 1);
    // Two shapes shown twice still need two controls; creating them anew would raise the count.
    EXPECT_EQ(stage->fxsShape.Count(), 2);
    EXPECT_EQ(stage->fxsShape(0), first);
    EXPECT_TRUE(PixelIs(stage->hDib(), 50, 20, kRed));
}

TEST_F(StageShowTest, ProgressIsReportedBeforeEachObject)
{
    auto slide = Slide(100, 100, kGrey);
    AddShape(*slide, 10, 10, 20, 20, kGreen);
    AddShape(*slide, 40, 10, 20, 20, kRed);
    QList<int> reported;
    QObject::connect(stage, &runtime::MxSlide::Status, [&](int percent) { reported << percent; });
    stage->Show(slide, false, false, 1);
    // The background counts as the first of three objects. The percentage is cut to a whole
    // number: 100/3 gives 33, 200/3 gives 66 and 300/3 gives 100.
    EXPECT_EQ(reported, (QList<int>{33, 66, 100}));
}

// The line is "0" for a slide without a question. Otherwise it is "1", the description and the
// scores for a right and a wrong answer, joined by "|".
TEST_F(StageShowTest, AQuestionSlideGivesItsQuestionLine)
{
    auto slide = Slide(100, 100, kGrey);
    stage->Show(slide, false, false, 1);
    EXPECT_EQ(stage->QuestionData(), QStringLiteral("0"));
    slide->DragDropProp().setAllowQuestion(true);
    slide->DragDropProp().setQstDescription(QStringLiteral("Metti|in ordine"));
    slide->DragDropProp().setQstScoreTrue(5);
    slide->DragDropProp().setQstScoreFalse(-2);
    stage->Show(slide, false, false, 1);
    // The questionnaire splits the line at "|": the description keeps none.
    EXPECT_EQ(stage->QuestionData(), QStringLiteral("1|Metti/in ordine|5|-2"));
}

namespace {

// Changes only the stage part of the variant and leaves the rest at its defaults.
common::AppContext::Variant WithStage(common::StageVariant stage)
{
    common::AppContext::Variant variant;
    variant.stage = stage;
    return variant;
}

} // namespace

class PlayerStageTest : public StageTest
{
protected:
    // The variant has to go through the constructor, since the base class starts the program with
    // it before any test body runs.
    PlayerStageTest() : StageTest(WithStage(runtime::PlayerStage())) {}
};

class ShowProgramStageTest : public StageTest
{
protected:
    ShowProgramStageTest() : StageTest(WithStage(runtime::SlideShowStage())) {}
};

// Hands the stage a button and a text field and checks that neither gets a viewer. They are
// ignored even though they were set and effects are on.
TEST_F(ShowProgramStageTest, TheSlideShowStageShowsNoButtonOrTextField)
{
    auto slide = Slide(100, 100, kGrey);
    AddShape(*slide, 10, 10, 20, 20, kGreen);
    auto buttons = std::make_shared<model::MxButtonCollection>();
    buttons->push_back(std::make_shared<model::classMxButton>());
    stage->setButtons(buttons);
    auto fields = std::make_shared<model::MxTextFieldCollection>();
    fields->push_back(std::make_shared<model::classMxTextField>());
    stage->setTextFields(fields);
    stage->Show(slide, true, false, 1);
    EXPECT_FALSE(stage->Busy());
    EXPECT_EQ(buttons->front()->Viewer(), nullptr);
    EXPECT_EQ(fields->front()->Viewer(), nullptr);
    EXPECT_TRUE(stage->fxsButton(0)->isHidden());
    // Compare ButtonsComeLastAndTheBackdropKeepsThem, where showing a button turns the composition
    // off.
    EXPECT_TRUE(stage->pgsBack->Composition()); // no final call to the backdrop
}

// Listens to the same signal that ProgressIsReportedBeforeEachObject counts on the default stage;
// here it must stay silent.
TEST_F(PlayerStageTest, ThePlayerReportsNoProgress)
{
    auto slide = Slide(100, 100, kGrey);
    int reports = 0;
    QObject::connect(stage, &runtime::MxSlide::Status, [&] { ++reports; });
    stage->Show(slide, false, false, 1);
    EXPECT_EQ(reports, 0);
}
