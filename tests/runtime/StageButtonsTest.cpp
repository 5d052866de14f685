/*
 * Plays the user at a stage with buttons and text fields and checks what the slide control does in
 * return: pressed states, sounds, captions, focus, signals and links run. The fixture hands the
 * stage two shared collections while they are still empty; each test fills them and then calls
 * Show or ShowButtons, after which the viewers can be looked up. Mouse events mostly go to the
 * host window in pixels, while the model and the reported points use twips. Clicks end in a
 * recording linker, so a test can count them and compare their links.
 */
#include "tests/runtime/StageTestSupport.h"

#include "tests/runtime/RuntimeFakes.h"

#include "controls/MxTextField.h"
#include "model/classFxEffect.h"
#include "model/classMxLink.h"
#include "platform/fx/FxShape.h"
#include "platform/ui/ScreenPointer.h"

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>

#include <functional>

using namespace stagetest;

namespace {

// The stage's links go to a linker that records them.
runtime::RuntimeServices RecordingLinks()
{
    // Only the linker is set; the other services stay as a default RuntimeServices has them.
    runtime::RuntimeServices services;
    services.linker = std::make_shared<runtimetest::RecordingLinkExecutor>();
    return services;
}

class StageButtonsTest : public StageTest
{
protected:
    // The services go to the base constructor, so the recording linker is already in place when
    // the body below sets up the stage.
    StageButtonsTest() : StageTest(common::AppContext::Variant(), RecordingLinks())
    {
        common::App().setPlayMode(true);
        // The host must be shown before any mouse event is sent: Window() returns its native
        // window, which does not exist until then.
        host.show();
        stage->setEnableDragObject(true);
        buttons = std::make_shared<model::MxButtonCollection>();
        fields = std::make_shared<model::MxTextFieldCollection>();
        // The stage and the fixture share the same collections, so buttons and fields added after
        // this call still reach the stage at the next showing.
        stage->setButtons(buttons);
        stage->setTextFields(fields);
        slide = Slide(300, 200, kGrey);
    }

    runtimetest::RecordingLinkExecutor& Linker()
    {
        // A cast to a reference throws if the linker is of another type, so a wrong setup fails
        // here and not through a null pointer later.
        return dynamic_cast<runtimetest::RecordingLinkExecutor&>(*runtime::Services().linker);
    }
    // The links the buttons' clicks ran.
    const std::vector<runtimetest::RecordingLinkExecutor::Run>& Clicks() { return Linker().runs; }

    std::shared_ptr<model::classMxButton> AddButton(int x, int y, int w, int h, int shape = 0)
    {
        auto button = std::make_shared<model::classMxButton>();
        // Callers think in pixels and the model in twips. Positions are narrowed to 16 bits, so
        // the product must stay within 32767; sizes are not narrowed.
        button->setLeft(qint16(x * kTwips));
        button->setTop(qint16(y * kTwips));
        button->setWidth(w * kTwips);
        button->setHeight(h * kTwips);
        button->setShape(shape);
        button->setUpColor(kYellow);
        // Numbered before it is added, so the first button gets 1 and ids follow the order of
        // creation.
        button->setId(qint16(buttons->size() + 1));
        buttons->push_back(button);
        return button;
    }

    std::shared_ptr<model::classMxButton> AddCheckButton(int x, const QString& data)
    {
        // Forty pixels square from y 10, so its centre is at x + 20 and y 30: the tests click at
        // 30, 80 and 130 for buttons placed at 10, 60 and 110.
        auto button = AddButton(x, 10, 40, 40);
        button->setCheckButton(true);
        auto link = std::make_shared<model::classMxLink>();
        link->setAction(51);
        // The part before the bar names the group, the part after it the choice within that group.
        link->setData(data);
        button->AddLink(link, true);
        return button;
    }

    std::shared_ptr<model::classMxTextField> AddField(int x, int y, qint32 action)
    {
        auto field = std::make_shared<model::classMxTextField>();
        field->setLeft(qint16(x * kTwips));
        field->setTop(qint16(y * kTwips));
        field->setWidth(80 * kTwips);
        field->setHeight(20 * kTwips);
        field->setId(int(fields->size() + 1));
        // The action decides what kind of field it is: a description shown in a frame or a box for
        // typing.
        field->Link()->setAction(action);
        fields->push_back(field);
        return field;
    }

    QWindow* Window() { return host.windowHandle(); }
    platform::fx::FxShape* Shape(const model::classMxButton& button)
    {
        // Null until the stage has made a viewer, so tests ask for it after a showing.
        return qobject_cast<platform::fx::FxShape*>(button.Viewer());
    }

    std::shared_ptr<model::classPlyDocument> slide;
    std::shared_ptr<model::MxButtonCollection> buttons;
    std::shared_ptr<model::MxTextFieldCollection> fields;
};

} // namespace

TEST_F(StageButtonsTest, ButtonsAfterOneWithAnEffectWaitTheirTurn)
{
    auto first = AddButton(10, 10, 40, 30);
    auto second = AddButton(60, 10, 40, 30);
    second->FxEffect()->setMEffect(2);
    second->FxEffect()->setMDelay(0);
    second->FxEffect()->setMGrain(256);
    auto third = AddButton(110, 10, 40, 30);
    // Buttons appear in order. The second has an effect still to play, so it stays hidden and
    // holds back the third, which has none; the first is not held by anything.
    stage->ShowButtons(true);
    EXPECT_FALSE(Shape(*first)->isHidden());
    EXPECT_TRUE(Shape(*second)->isHidden());
    EXPECT_TRUE(Shape(*third)->isHidden());
    EXPECT_EQ(Shape(*third)->ZLevel(), 503);
    EXPECT_EQ(Shape(*third)->Tag(), QStringLiteral("3"));

    // Showing the slide plays the pending effect and then lets the rest appear, so after it no
    // button may be left hidden.
    stage->Show(slide, true, false, 1);
    for (const auto& button : *buttons)
        EXPECT_FALSE(Shape(*button)->isHidden());
    EXPECT_FALSE(Shape(*second)->FXEnabled()); // its effect played and is switched off
    EXPECT_EQ(Shape(*second)->MEffect(), 0);
}

TEST_F(StageButtonsTest, EveryReleasePlaysTheClickSoundButOnlyOneInsideTheShapeClicks)
{
    stage->setButtonSound(Wave(QStringLiteral("click.wav"), 50));
    auto round = AddButton(20, 20, 60, 60, 3); // a circle
    stage->Show(slide, false, false, 1);
    // The sound is looked up first and only then given time to run out. The other order would miss
    // it, and without the wait a sound from one release could pass for that of the next.
    const auto played = [this] {
        const bool playing = sound.Playing(QStringLiteral("click.wav"), 21);
        Render(200);
        return playing;
    };

    // The circle has its centre at (50, 50) and a radius of 30. (22, 22) is inside the button's
    // square but about 40 from the centre, so the press does not count.
    QTest::mousePress(Window(), Qt::LeftButton, {}, QPoint(22, 22)); // the corner outside the circle
    EXPECT_FALSE(round->ButtonIsPressed());
    QTest::mouseRelease(Window(), Qt::LeftButton, {}, QPoint(22, 22));
    EXPECT_TRUE(played());
    EXPECT_TRUE(Clicks().empty());

    // A press on the shape draws it pressed, but the click is decided on release: (200, 150) is
    // far outside, so the button comes up and no links run.
    QTest::mousePress(Window(), Qt::LeftButton, {}, QPoint(50, 50));
    EXPECT_TRUE(round->ButtonIsPressed());
    QTest::mouseRelease(Window(), Qt::LeftButton, {}, QPoint(200, 150)); // let go outside
    EXPECT_FALSE(round->ButtonIsPressed());
    EXPECT_TRUE(played());
    EXPECT_TRUE(Clicks().empty());

    QTest::mouseClick(Window(), Qt::LeftButton, {}, QPoint(50, 45));
    EXPECT_TRUE(played());
    ASSERT_EQ(Clicks().size(), 1u);
    EXPECT_EQ(Clicks()[0].links, round->Lnk());
    EXPECT_EQ(QPoint(Clicks()[0].x, Clicks()[0].y), QPoint(50 * kTwips, 45 * kTwips)); // twips of the stage

    // Nothing reacts while the stage is busy building a slide.
    auto busySlide = Slide(300, 200, kGrey);
    // This object keeps Show waiting for a click, which is how the stage is held busy while the
    // test sends one.
    AddShape(*busySlide, 250, 150, 10, 10, kRed)->FXSound().setDelay(model::classFXSound::kWaitMouseClick);
    // Registered before Show, which does not return during the wait. The waiting pointer tells
    // that the stage has got there; the click is sent at a point that worked a moment ago, so only
    // the busy state can refuse it. The flag then ends the wait.
    When(stage, [this] { return platform::ScreenPointerPicture() == runtime::MxSlide::WaitClickPicture(); }, [&] {
        QTest::mouseClick(Window(), Qt::LeftButton, {}, QPoint(50, 45));
        stage->setButtonMouseClicked(true);
    });
    const HangGuard guard(stage);
    stage->Show(busySlide, true, false, 1);
    EXPECT_EQ(Clicks().size(), 1u);
}

TEST_F(StageButtonsTest, PressingAChoiceReleasesTheOthersOfItsGroup)
{
    // A click sound is set so that the silence checked at the end means something; with no sound
    // set it would be silent anyway.
    stage->setButtonSound(Wave(QStringLiteral("click.wav"), 50));
    auto a = AddCheckButton(10, QStringLiteral("gruppo|1"));
    auto b = AddCheckButton(60, QStringLiteral("gruppo|2"));
    auto other = AddCheckButton(110, QStringLiteral("altro|1"));
    stage->Show(slide, false, false, 1);
    QTest::mouseClick(Window(), Qt::LeftButton, {}, QPoint(30, 30));
    QTest::mouseClick(Window(), Qt::LeftButton, {}, QPoint(130, 30));
    EXPECT_TRUE(a->ButtonIsPressed());
    EXPECT_TRUE(other->ButtonIsPressed());
    // Pressing the second choice of the group releases the first, while the button of the other
    // group keeps its state.
    QTest::mouseClick(Window(), Qt::LeftButton, {}, QPoint(80, 30));
    EXPECT_TRUE(b->ButtonIsPressed());
    EXPECT_FALSE(a->ButtonIsPressed());
    EXPECT_TRUE(other->ButtonIsPressed());
    QTest::mouseClick(Window(), Qt::LeftButton, {}, QPoint(80, 30)); // a second click releases it
    EXPECT_FALSE(b->ButtonIsPressed());
    // Check buttons neither click nor sound.
    EXPECT_TRUE(Clicks().empty());
    EXPECT_FALSE(sound.Playing(QStringLiteral("click.wav"), 21));
}

TEST_F(StageButtonsTest, TwoQuickClicksAreTwoClicks)
{
    // The system gives the second press of a double click as the double
    // click alone; a button has none of its own, so it is a press.
    auto button = AddButton(20, 20, 60, 40);
    auto check = AddCheckButton(120, QStringLiteral("gruppo|1"));
    stage->Show(slide, false, false, 1);
    // The events go straight to the shape, with the double click standing where the second press
    // would be. The callback runs between it and the last release, the only time the pressed state
    // can be seen.
    const auto clickTwice = [](QWidget* shape, const std::function<void()>& onSecondPress) {
        const QPoint at = shape->rect().center();
        QTest::mousePress(shape, Qt::LeftButton, {}, at);
        QTest::mouseRelease(shape, Qt::LeftButton, {}, at);
        QTest::mouseDClick(shape, Qt::LeftButton, {}, at);
        onSecondPress();
        QTest::mouseRelease(shape, Qt::LeftButton, {}, at);
    };

    clickTwice(Shape(*button), [&] { EXPECT_TRUE(button->ButtonIsPressed()) << "drawn pressed"; });
    ASSERT_EQ(Clicks().size(), 2u);
    EXPECT_EQ(Clicks()[1].links, button->Lnk());

    clickTwice(Shape(*check), [] {});
    EXPECT_FALSE(check->ButtonIsPressed()) << "pressed by the first click, released by the second";
}

TEST_F(StageButtonsTest, ADescriptionFieldShowsTheCaptionWhileThePointerIsOverTheButton)
{
    auto description = AddField(10, 150, model::kFieldDescription); // before the others
    AddField(150, 150, model::kFieldUserDatum);
    auto button = AddButton(20, 20, 60, 40);
    // The caption holds one text for each language behind its tag. With country 1 the stage picks
    // the part after [ITA], so the field shows "Avanti" and not the whole string.
    button->setCaption(QStringLiteral("[ITA]Avanti[ING]Next"));
    button->setCaptionAsPreview(true);
    stage->setCountry(1);
    stage->Show(slide, false, false, 1);
    auto* frame = qobject_cast<platform::fx::FxShape*>(description->Viewer());
    ASSERT_TRUE(frame);

    // (40, 40) is over the button, which spans x 20 to 80 and y 20 to 60; (200, 100) is off it.
    // Leaving must both empty the field and give the mouse back.
    QTest::mouseMove(Window(), QPoint(40, 40));
    EXPECT_EQ(frame->Caption(), QStringLiteral("Avanti"));
    EXPECT_EQ(QWidget::mouseGrabber(), Shape(*button)); // it sees the pointer leave
    QTest::mouseMove(Window(), QPoint(200, 100));
    EXPECT_EQ(frame->Caption(), QString());
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
}

TEST_F(StageButtonsTest, AClickLetsGoOfThePointerBeforeItsLinksRun)
{
    // The links may open a box, which must get the pointer.
    auto button = AddButton(20, 20, 60, 40);
    // A button that reacts to the pointer grabs the mouse while it is over it, which sets up the
    // situation to be tested.
    button->setEffectOnMouseMove(1);
    stage->Show(slide, false, false, 1);
    QTest::mouseMove(Window(), QPoint(40, 40));
    ASSERT_EQ(QWidget::mouseGrabber(), Shape(*button));
    // Starts as the shape and not as null, so the check fails both when the grab is still held and
    // when the links never ran.
    QWidget* grabberAtClick = Shape(*button);
    Linker().whileRunning = [&] { grabberAtClick = QWidget::mouseGrabber(); };
    QTest::mouseClick(Window(), Qt::LeftButton, {}, QPoint(40, 40));
    EXPECT_EQ(grabberAtClick, nullptr);
    EXPECT_FALSE(button->ButtonIsPressed());
}

TEST_F(StageButtonsTest, InputBoxesTakeTypingEnterAndTab)
{
    std::vector<std::shared_ptr<model::classMxTextField>> boxes;
    // Boxes 20 pixels high at y 10, 40 and 70, in the order in which Tab must visit them.
    for (int i = 0; i < 3; ++i)
        boxes.push_back(AddField(10, 10 + 30 * i, model::kFieldUserDatum));
    QList<model::classMxTextField*> entered;
    QObject::connect(stage, &runtime::MxSlide::TextFieldClick,
                     [&](const std::shared_ptr<model::classMxTextField>& field) { entered << field.get(); });
    QList<int> keys;
    QObject::connect(stage, &runtime::MxSlide::KeyDown, [&](int key, int) { keys << key; });
    // Set before the slide is shown, so the box starts with this text and the later selection has
    // something to hold.
    boxes[1]->setText(QStringLiteral("xy"));
    // Qt reports no focus widget while the application has no active window, so the focus checks
    // below depend on this.
    QApplication::setActiveWindow(&host);
    stage->Show(slide, true, false, 1);
    // The index counts from 0, unlike the ids, which start at 1.
    auto* first = stage->mxtTextField(0);
    auto* second = stage->mxtTextField(1);
    auto* third = stage->mxtTextField(2);
    ASSERT_TRUE(first && second && third);
    EXPECT_FALSE(first->isHidden());
    // The inset is in twips and is brought to pixels before it is added to the field's corner.
    EXPECT_EQ(first->geometry().topLeft(), QPoint(10, 10) + QPoint(boxes[0]->BoxInset(), boxes[0]->BoxInset()) / kTwips);

    first->SelectControlText();
    QTest::keyClicks(first->ActiveTextBox(), QStringLiteral("ab"));
    EXPECT_EQ(boxes[0]->Text(), QStringLiteral("ab"));
    // The codes are those of the keys, 65 for A and 66 for B, although lower case was typed.
    EXPECT_EQ(keys, (QList<int>{65, 66})); // each key once, seen before the box
    QTest::keyClick(first->ActiveTextBox(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), second->ActiveTextBox());
    // Tab moves the focus and selects the whole text of the next box, so typing there would
    // replace it.
    EXPECT_EQ(second->ActiveTextBox()->textCursor().selectedText(), QStringLiteral("xy"));
    // Return reports the field of the box it was pressed in, and that one alone.
    QTest::keyClick(second->ActiveTextBox(), Qt::Key_Return);
    EXPECT_EQ(entered, QList<model::classMxTextField*>{boxes[1].get()});
    third->SelectControlText();
    QTest::keyClick(third->ActiveTextBox(), Qt::Key_Tab); // the last box keeps the focus
    EXPECT_EQ(QApplication::focusWidget(), third->ActiveTextBox());
    // Tab and Return may have left codes in the list, so it is emptied to check Esc by itself.
    keys.clear();
    QTest::keyClick(third->ActiveTextBox(), Qt::Key_Escape);
    // The stage passes Esc on as 27, not as Qt's own much larger value for the key.
    EXPECT_EQ(keys, QList<int>{27});
}

TEST_F(StageButtonsTest, AFavouriteButtonDroppedOnTheStageIsReportedWithThePoint)
{
    stage->Show(slide, false, false, 1);
    QList<QList<double>> drops;
    QObject::connect(stage, &runtime::MxSlide::DragDrop,
                     [&](int source, double x, double y) { drops << QList<double>{double(source), x, y}; });
    // Sends the enter and the drop by hand, as a real drag would deliver them. sendEvent returns
    // once the event is handled, so the local mime data outlives its use. The result is true only
    // if both were accepted.
    const auto drop = [&](const QString& format, const QByteArray& data) {
        QMimeData mime;
        mime.setData(format, data);
        QDragEnterEvent enter(QPoint(40, 30), Qt::CopyAction, &mime, Qt::LeftButton, {});
        QCoreApplication::sendEvent(stage, &enter);
        QDropEvent dropped(QPointF(40, 30), Qt::CopyAction, &mime, Qt::LeftButton, {});
        QCoreApplication::sendEvent(stage, &dropped);
        return enter.isAccepted() && dropped.isAccepted();
    };
    EXPECT_TRUE(drop(runtime::MxSlide::kFavouriteButtonMime, "3"));
    EXPECT_FALSE(drop(QStringLiteral("text/plain"), "3")); // anything else is refused
    // The right format with a text that is not a number: it must be refused as a whole and not
    // reported as source 0.
    EXPECT_FALSE(drop(runtime::MxSlide::kFavouriteButtonMime, "tre"));
    // One report from three tries: the source read from "3" and the pixel point (40, 30) turned
    // into twips.
    EXPECT_EQ(drops, (QList<QList<double>>{{3, 40 * kTwips, 30 * kTwips}}));
}
