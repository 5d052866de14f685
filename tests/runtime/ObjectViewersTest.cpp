/*
 * Shows small slides on the stage and checks what becomes of their objects: the viewer each one
 * gets, the messages raised on the way, and the values the slide itself holds afterwards. A test
 * builds its slide with the helpers of the stage fixture, queues answers for the messages it
 * expects, calls Show and then looks the viewers up by their model objects. The answers have to be
 * queued before the call that raises the message. Two tables feed the parameterized tests, one of
 * files that cannot be loaded and one of scales for an oversized picture; the remaining tests
 * cover scaling, animation, mouse input and wrong objects.
 */
#include "tests/runtime/StageTestSupport.h"

#include "platform/backdrop/AnimatedButton.h"
#include "platform/fx/FxLabel.h"
#include "platform/fx/FxPicture.h"
#include "platform/fx/FxRotText.h"
#include "platform/fx/FxShape.h"

#include <QTest>

using namespace stagetest;
using model::SlideObject;

namespace {

// Opens the messages about internal errors. The line break is part of the text, and the messages
// are compared exactly.
const QString kInternal = QStringLiteral("Errore interno:\n");

// What a slide object keeps of its place and picture mode.
struct Kept
{
    // Comparing these three before and after Show tells whether showing the slide wrote anything
    // back into it.
    int width, height, autosize;
    bool operator==(const Kept&) const = default;
};

Kept KeptOf(const SlideObject& object)
{
    // Stays -1 for objects that are none of the three kinds below, such as text boxes and
    // animations. For those rows the comparison rests on width and height.
    int autosize = -1;
    if (auto* image = dynamic_cast<const model::classMxObjImage*>(&object))
        autosize = image->Autosize();
    else if (auto* video = dynamic_cast<const model::classMxObjVideo*>(&object))
        autosize = video->Autosize();
    else if (auto* background = dynamic_cast<const model::classMxObjBackg*>(&object))
        autosize = background->Autosize();
    return {object.Width(), object.Height(), autosize};
}

class ObjectViewersTest : public StageTest
{
};

// A file that is missing or cannot be read: its message, and the object in
// its place without it; the slide keeps its values.
struct MissingCase
{
    const char* what;
    // Adds the object under test and returns it. The parameter is the base fixture because
    // MissingFileTest is declared further down and itself needs this struct; the builders cast
    // back to it.
    std::function<std::shared_ptr<SlideObject>(ObjectViewersTest&, model::classPlyDocument&)> add;
    // The full text, compared exactly. The background's message ends without a full stop while
    // those for a missing picture, frame, still or video end with one, and such differences count.
    const char* message;
};

// The using lines make members of the fixture public, since the builders are plain lambdas and not
// members. Their cast to this class holds because the test body hands them *this, whose class
// derives from it.
class MissingFileTest : public ObjectViewersTest, public ::testing::WithParamInterface<MissingCase>
{
public:
    // Reached from the table's builders.
    using StageTest::AddAnimation;
    using StageTest::AddImage;
    using StageTest::AddText;
    using StageTest::AddVideo;
    using StageTest::Picture;
    using StageTest::folder;
};

} // namespace

TEST_P(MissingFileTest, TheObjectStaysWithoutItsPictureAndTheSlideKeepsItsValues)
{
    const MissingCase c = GetParam();
    auto slide = Slide(400, 300, kGrey);
    const std::shared_ptr<SlideObject> object = c.add(*this, *slide);
    // Taken after the builder has run, so the picture mode a builder sets counts as the value to
    // be kept.
    const Kept before = KeptOf(*object);
    prompts().AnswerMessage(platform::MsgResult::Ok);
    stage->Show(slide, false, false, 1);
    // Compares the whole list, so one failed file must give exactly one message.
    EXPECT_EQ(prompts().Messages(), QStringList{QString::fromUtf8(c.message)});
    EXPECT_TRUE(KeptOf(*object) == before);
    // isHidden asks whether the widget itself was hidden, unlike isVisible, which would also be
    // false here because this test does not show the host window.
    EXPECT_FALSE(stage->GetObjViewer(object)->isHidden());
}

INSTANTIATE_TEST_SUITE_P(
    Files, MissingFileTest,
    ::testing::Values(
        MissingCase{"background picture",
                    [](ObjectViewersTest&, model::classPlyDocument& slide) {
                        // Items are counted from 1 and the first is the slide's background, so
                        // this row changes an existing object and adds none.
                        auto background = slide.Item(1);
                        auto& b = static_cast<model::classMxObjBackg&>(*background);
                        b.setAutosize(2);
                        b.setFileName(QStringLiteral("sfondo.png"));
                        return background;
                    },
                    "Manca il file: sfondo.png"},
        MissingCase{"picture of its natural size",
                    [](ObjectViewersTest& t, model::classPlyDocument& slide) {
                        auto image = static_cast<MissingFileTest&>(t).AddImage(slide, QStringLiteral("manca.png"), 10,
                                                                                10, 40, 30);
                        // With a picture that loads, this mode can be rewritten as 2, together
                        // with the size, as the natural size test shows. A file that is missing
                        // must leave it at 1.
                        image->setAutosize(1);
                        return std::shared_ptr<SlideObject>(image);
                    },
                    "Manca il file: manca.png."},
        MissingCase{"unreadable picture",
                    [](ObjectViewersTest& t, model::classPlyDocument& slide) {
                        auto& test = static_cast<MissingFileTest&>(t);
                        // The file exists but does not hold a picture, which leads to the loading
                        // error and not to the message for a missing file.
                        test.folder.Write(QStringLiteral("rotta.png"), "not a picture");
                        return std::shared_ptr<SlideObject>(test.AddImage(slide, QStringLiteral("rotta.png"), 10, 10, 40, 30));
                    },
                    "Errore nel caricamento del file: rotta.png.\nErrore 481 (Immagine non valida)."},
        MissingCase{"picture of a text box",
                    [](ObjectViewersTest& t, model::classPlyDocument& slide) {
                        auto& test = static_cast<MissingFileTest&>(t);
                        // The same failure as in the row before, but for a text box. Its expected
                        // message has a blank after the opening bracket, which the picture's
                        // message lacks.
                        test.folder.Write(QStringLiteral("rotta.bmp"), "not a picture");
                        auto text = test.AddText(slide, SlideObject::KindText, 10, 10, 40, 30, kWhite);
                        text->setPictureFile(QStringLiteral("rotta.bmp"));
                        return std::shared_ptr<SlideObject>(text);
                    },
                    "Errore nel caricamento del file: rotta.bmp.\nErrore 481 ( Immagine non valida)."},
        MissingCase{"animation frame",
                    [](ObjectViewersTest& t, model::classPlyDocument& slide) {
                        auto& test = static_cast<MissingFileTest&>(t);
                        // The first frame is a real picture and the second was not written, so the
                        // message must name f2.png alone.
                        return std::shared_ptr<SlideObject>(test.AddAnimation(
                            slide, {test.Picture(QStringLiteral("f1.png"), 10, 10, kRed), QStringLiteral("f2.png")}, 10,
                            10, 40, 30));
                    },
                    "Manca il file: f2.png."},
        MissingCase{"video still",
                    [](ObjectViewersTest& t, model::classPlyDocument& slide) {
                        auto& test = static_cast<MissingFileTest&>(t);
                        // The video file has to exist, or the message would be about the video.
                        // What is missing is its still, whose name comes from the video's:
                        // clip.avi becomes clip~avi.bmp.
                        test.folder.Write(QStringLiteral("clip.avi"), "a video");
                        auto video = test.AddVideo(slide, QStringLiteral("clip.avi"), 10, 10, 40, 30);
                        video->setAutosize(1);
                        return std::shared_ptr<SlideObject>(video);
                    },
                    "Manca il file: clip~avi.bmp."},
        MissingCase{"video",
                    [](ObjectViewersTest& t, model::classPlyDocument& slide) {
                        return std::shared_ptr<SlideObject>(
                            static_cast<MissingFileTest&>(t).AddVideo(slide, QStringLiteral("via.avi"), 10, 10, 40, 30));
                    },
                    "Manca il file: via.avi."}),
    RowName());

TEST_F(ObjectViewersTest, AMissingBackgroundPictureShowsItsColour)
{
    auto slide = Slide(100, 100, kYellow);
    auto& background = static_cast<model::classMxObjBackg&>(*slide->Item(1));
    background.setAutosize(1);
    background.setFileName(QStringLiteral("sfondo.png"));
    prompts().AnswerMessage(platform::MsgResult::Ok);
    stage->Show(slide, false, false, 1);
    // The middle of a 100 by 100 slide, read from the stage's drawn image: the background colour
    // fills the place where the picture would have been.
    EXPECT_TRUE(PixelIs(stage->hDib(), 50, 50, kYellow));
    EXPECT_EQ(background.Autosize(), 1);
}

struct FitCase
{
    float scale;
    int viewerWidth, viewerHeight; // pixels
    // True when showing the slide is expected to write the fitted size and mode back into the
    // image object.
    bool stored;
};

class NaturalSizeTest : public ObjectViewersTest, public ::testing::WithParamInterface<FitCase>
{
};

// The picture is 600 by 300 on a stage of 400 by 300. The width decides: 400/600 is two thirds,
// and two thirds of 300 gives a height of 200. At scale 0.5 the viewer measures half of that, 200
// by 100.
TEST_P(NaturalSizeTest, APictureLargerThanTheStageShrinksWithItsProportions)
{
    const FitCase c = GetParam();
    auto slide = Slide(400, 300, kGrey);
    auto image = AddImage(*slide, Picture(QStringLiteral("largo.png"), 600, 300, kRed), 0, 0, 10, 10);
    image->setAutosize(1);
    stage->Show(slide, false, false, c.scale);
    const auto* viewer = Viewer<platform::fx::FxPicture>(image);
    EXPECT_EQ(viewer->geometry().size(), QSize(c.viewerWidth, c.viewerHeight));
    EXPECT_EQ(viewer->Autosize(), 2);
    // At full scale the slide takes over the fitted size, converted from pixels with kTwips, and
    // mode 2. In the preview the viewer also has mode 2, but the slide keeps its 10 by 10 and mode
    // 1, so a preview does not alter the document.
    if (c.stored) {
        EXPECT_TRUE((KeptOf(*image) == Kept{400 * kTwips, 200 * kTwips, 2}));
    } else {
        EXPECT_TRUE((KeptOf(*image) == Kept{10 * kTwips, 10 * kTwips, 1}));
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, NaturalSizeTest,
                         ::testing::Values(FitCase{1.0f, 400, 200, true}, FitCase{0.5f, 200, 100, false}));

// The expected numbers are half of the slide's, with fractions cut off towards zero: 5 gives 2,
// and -3 gives -1, where rounding down would give -2. The font size is not cut to a whole number.
TEST_F(ObjectViewersTest, APreviewScalesPlacesFontsShadowsAndBorders)
{
    auto slide = Slide(400, 300, kGrey);
    auto shape = AddShape(*slide, 40, 20, 100, 60, kGreen);
    shape->setShadowVisible(true);
    shape->setShadowDropX(5);
    shape->setShadowDropY(-3);
    shape->setShape(100); // a line: drawn with the first outline
    auto text = AddText(*slide, SlideObject::KindText, 200, 100, 100, 60, kWhite);
    text->setFontSize(12);
    text->setFontDropX(-3);
    text->setTextX(7);
    text->FxBorder().setBorderWidth(3);
    text->FxBorder().setInnerWidth(1);
    stage->Show(slide, false, false, 0.5f);

    const auto* s = Viewer<platform::fx::FxShape>(shape);
    EXPECT_EQ(s->geometry(), QRect(20, 10, 50, 30));
    EXPECT_EQ(s->Shape(), 0);
    EXPECT_EQ(s->ShadowDropX(), 2);
    EXPECT_EQ(s->ShadowDropY(), -1);
    const auto* t = Viewer<platform::fx::FxLabel>(text);
    EXPECT_EQ(t->geometry(), QRect(100, 50, 50, 30));
    EXPECT_DOUBLE_EQ(t->FontSize(), 6.0);
    EXPECT_EQ(t->FontDropX(), -1);
    EXPECT_EQ(t->FontBlockSize(), -1);
    EXPECT_EQ(t->TextX(), 3);
    EXPECT_EQ(t->BorderWidth(), 1);
    // Plain cutting would turn 0.5 into 0 and lose the inner border; the smallest width that was
    // set must stay visible.
    EXPECT_EQ(t->BInnerWidth(), 1); // half a pixel is still one
}

TEST_F(ObjectViewersTest, AnAnimationOfOneFrameCountsTwo)
{
    auto slide = Slide(100, 100, kGrey);
    auto animation = AddAnimation(*slide, {Picture(QStringLiteral("solo.png"), 12, 8, kRed)}, 10, 10, 40, 30);
    stage->Show(slide, false, false, 1);
    const auto* button = stage->rivAnimation(0);
    EXPECT_EQ(button->FrameCountValue(), 2);
    // Although the count reads 2, the last frame is still 0, the index of the single picture.
    EXPECT_EQ(button->GetMember(platform::backdrop::AnimatedButton::LastFrame).toInt(), 0);
    EXPECT_EQ(button->size(), QSize(12, 8)); // the first frame's size
}

TEST_F(ObjectViewersTest, OnlyADraggableObjectTakesTheMouse)
{
    // The clicks below go to the host's window handle, which exists once the window has been
    // shown.
    host.show();
    auto slide = Slide(200, 100, kGrey);
    auto still = AddShape(*slide, 10, 10, 40, 40, kGreen);
    auto draggable = AddShape(*slide, 100, 10, 40, 40, kRed);
    // Dragging is switched on in two places before Show: on the object here and on the stage in
    // the next line. The first shape lacks the object's flag and so serves as the counterexample.
    draggable->DragDrop().setDragObject(true);
    stage->setEnableDragObject(true);
    stage->Show(slide, true, false, 1);
    int stageDowns = 0;
    QObject::connect(stage, &runtime::MxSlide::MouseDown, [&] { ++stageDowns; });
    // Sent to the window and not to a widget, so Qt itself finds the receiver at that point. The
    // point 30,30 lies in the still shape, which covers 10 to 50 both ways, and the stage must
    // count the press.
    QTest::mouseClick(host.windowHandle(), Qt::LeftButton, {}, QPoint(30, 30)); // through the still shape
    EXPECT_EQ(stageDowns, 1);
    QTest::mouseClick(host.windowHandle(), Qt::LeftButton, {}, QPoint(120, 30)); // the draggable one has it
    EXPECT_EQ(stageDowns, 1);
    EXPECT_EQ(Viewer<platform::fx::FxShape>(draggable)->MousePointer(), 99);
    EXPECT_EQ(Viewer<platform::fx::FxShape>(draggable)->MouseIcon(), runtime::MxSlide::MoveObjPicture());
    EXPECT_FALSE(Viewer<platform::fx::FxShape>(still)->isEnabled());
}

TEST_F(ObjectViewersTest, ObjectsThatAreNoSlideObjectsOrNotShownAreReported)
{
    auto slide = Slide(100, 100, kGrey);
    auto shown = AddShape(*slide, 10, 10, 20, 20, kGreen);
    stage->Show(slide, false, false, 1);
    auto button = std::make_shared<model::classMxButton>();
    auto unseen = std::make_shared<model::classMxObjShape>();
    // The slide holds just the background and one shape, so no viewer belongs to this index. The
    // object is a proper slide object, which is why its message differs from the button's.
    unseen->setIndex(7);
    // Three answers for three messages: one from ShowObj and one from each of the two failing
    // lookups. The lookup of the shown shape raises none.
    prompts().AnswerMessage(platform::MsgResult::Ok).AnswerMessage(platform::MsgResult::Ok)
        .AnswerMessage(platform::MsgResult::Ok);
    stage->ShowObj(button, false, true, false, 1);
    EXPECT_EQ(stage->GetObjViewer(button), nullptr);
    EXPECT_EQ(stage->GetObjViewer(unseen), nullptr);
    EXPECT_EQ(stage->GetObjViewer(shown), stage->fxsShape(0));
    EXPECT_EQ(prompts().Messages(),
              (QStringList{kInternal + QStringLiteral("MxSlide.ShowObj: oggetto non valido"),
                           kInternal + QStringLiteral("MxSlide.GetObjViewer: oggetto non valido"),
                           kInternal + QStringLiteral("MxSlide.GetObjViewer: nessun controllo associato all'oggetto")}));
}
