/*
 * Sends mouse events to MxWinImage in its two modes and checks the geometry that results. In zoom
 * mode (image mode 0) an ImageView shows part of the picture, and its zoom and offsets in picture
 * pixels are compared. In buttons mode (image mode 1) a scroll surface carries the picture and the
 * button shapes, with positions in twips, 15 to a pixel. SetUpZoom and SetUpButtons build a viewer
 * on the fixture's stage and have to run before the viewer is used. Held clicks and button clicks
 * depend on timers, so those tests run the event loop.
 */
#include "runtime/MxWinImage.h"

#include "tests/platform/imaging/PictureBytes.h"
#include "tests/runtime/ViewerTestSupport.h"

#include "runtime/ImageResources.h"

#include "model/classFxBorder.h"
#include "model/classFxEffect.h"
#include "model/classMxButton.h"
#include "platform/backdrop/Backdrop.h"
#include "platform/fx/FxPicture.h"
#include "platform/fx/FxShape.h"
#include "platform/imaging/ImageView.h"
#include "platform/imaging/ScrollSurface.h"
#include "tests/support/EventWait.h"
#include "platform/core/UserPaths.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

using runtime::MxWinImage;

namespace {

// 400 x 300: red left half over blue right half, each with a different
// colour in its bottom quarter, so that the shown part can be told.
QImage Picture(int width = 400, int height = 300)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, x < width / 2 ? (y < height * 3 / 4 ? qRgb(255, 0, 0) : qRgb(0, 255, 0))
                                               : (y < height * 3 / 4 ? qRgb(0, 0, 255) : qRgb(255, 255, 0)));
    return image;
}

// Sends the move straight to the widget, with the held button in the event's buttons and none as
// its cause, which is how Qt describes a drag. The real pointer stays where it is.
void MoveMouse(QWidget* widget, QPoint at, Qt::MouseButtons held = Qt::LeftButton)
{
    QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(widget->mapToGlobal(at)), Qt::NoButton, held,
                     Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

class MxWinImageTest : public ViewerTest
{
protected:
    // A zoom-mode viewer with a frame of 3 pixels around a picture control
    // of 200 x 150 pixels, in play mode.
    void SetUpZoom(int zoomMode, int actionMode)
    {
        // The stage is the parent and deletes the viewer, so the fixture keeps just a QPointer to
        // it.
        m_viewer = new MxWinImage(&m_stage);
        m_viewer->setImageMode(0);
        m_viewer->setFileName(WriteImage(QStringLiteral("foto.png"), Picture()));
        // 206 x 156 less the 3-pixel frame on each side leaves 200 x 150 for the picture control,
        // the size on which the expected offsets are based.
        m_viewer->setGeometry(0, 0, 206, 156);
        model::classFxBorder border;
        border.Initialize();
        border.setBorderWidth(3);
        m_viewer->setFxBorder(border);
        SetPlayMode(true);
        // Has to come before setActionMode: in edit mode the viewer turns an action into 0.
        m_viewer->setPlayMode(true);
        m_viewer->setZoomActive(true);
        m_viewer->setZoomFactor(100);
        m_viewer->setZoomMode(zoomMode);
        m_viewer->setActionMode(actionMode);
        m_stage.show();
    }
    // Refers to a child of the viewer, so it can be used only after SetUpZoom or SetUpButtons has
    // made one.
    platform::imaging::ImageView& Image() const { return *m_viewer->immImage(); }
    // The offsets are the picture pixel at the top left corner of the shown part. The text tells
    // apart the several calls within one test.
    void ExpectView(int zoom, int x, int y, const char* what)
    {
        EXPECT_EQ(Image().Zoom(), zoom) << what;
        EXPECT_EQ(Image().XOffset(), x) << what;
        EXPECT_EQ(Image().YOffset(), y) << what;
    }

    // A buttons-mode viewer of 200 x 150 pixels over a picture of 600 x 400.
    void SetUpButtons(bool play, int buttons)
    {
        m_viewer = new MxWinImage(&m_stage);
        m_viewer->setImageMode(1);
        m_viewer->setFileName(WriteImage(QStringLiteral("grande.png"), Picture(600, 400)));
        // Smaller than the 600 x 400 picture in both directions, so both scroll bars have a range.
        m_viewer->setGeometry(0, 0, 200, 150);
        SetPlayMode(play);
        m_viewer->setImSound(&m_sound);
        m_viewer->setButtonSound(QStringLiteral("C:\\suoni\\clic.wav"));
        m_viewer->setButtons(Buttons(buttons));
        m_viewer->setPlayMode(play);
        m_viewer->setScrollBars(3);
        m_viewer->ShowButtons(play);
        m_viewer->UpdateBackg(true, true);
        m_stage.show();
    }
    // Magenta buttons of 100 x 40 pixels, one under the other from (30, 20).
    static model::MxButtons Buttons(int count)
    {
        auto buttons = std::make_shared<model::MxButtonCollection>();
        for (int i = 0; i < count; ++i) {
            auto button = std::make_shared<model::classMxButton>();
            // Ids start at 1, while fxsButton and the collection count from 0.
            button->setId(qint16(i + 1));
            button->setLeft(450);
            button->setTop(qint16(300 + i * 900));
            button->setWidth(1500);
            button->setHeight(600);
            // Reads the same with red and blue swapped, so the byte order of the colour does not
            // matter.
            button->setUpColor(0xFF00FF);
            buttons->push_back(button);
        }
        return buttons;
    }

    QPointer<MxWinImage> m_viewer;
    // Takes the place of the sound player and records the file and channel of each play, so that
    // no device is needed.
    RecordingSound m_sound;
};

} // namespace

TEST_F(MxWinImageTest, InitialZoomCentresAndRefusesFactorsOutsideItsRange)
{
    SetUpZoom(1, 1);
    EXPECT_EQ(Image().geometry(), QRect(3, 3, 200, 150));
    // At 100 % the control shows 200 x 150 of 400 x 300 pixels, so the centred corner is at (400 -
    // 200) / 2 = 100 and (300 - 150) / 2 = 75.
    ExpectView(100, 100, 75, "centred");
    // Both values lie just outside the range of 1 to 1000. Each gives a beep and leaves the factor
    // and the view as they were, instead of being moved to the nearest limit.
    m_viewer->setZoomFactor(1001);
    m_viewer->setZoomFactor(0);
    EXPECT_EQ(Prompts().Beeps(), 2);
    EXPECT_EQ(m_viewer->ZoomFactor(), 100);
    ExpectView(100, 100, 75, "kept");
    // The zoom dialog reaches the viewer by its properties.
    EXPECT_TRUE(m_viewer->setProperty("ZoomFactor", 200));
    // 200 % shows 100 x 75 pixels: (400 - 100) / 2 = 150 and (300 - 75) / 2 = 112.5, cut to 112.
    ExpectView(200, 150, 112, "through the property");
    EXPECT_TRUE(m_viewer->setProperty("ZoomActive", false));
    EXPECT_EQ(Image().Fit(), 1);
}

TEST_F(MxWinImageTest, ClicksZoomAtThePicturePixelUnderThePointer)
{
    SetUpZoom(1, 1);
    QSignalSpy downs(m_viewer.data(), &MxWinImage::MouseDown);
    // (50, 40) of the control is picture pixel (150, 115).
    QTest::mouseClick(&Image(), Qt::LeftButton, {}, QPoint(50, 40));
    ASSERT_EQ(downs.size(), 1);
    // Button and shift state come first, then the picture pixel: the offset (100, 75) plus the
    // clicked point (50, 40).
    EXPECT_EQ(downs.at(0), (QVariantList{1, 0, 150.0, 115.0}));
    // Shown part at 110 %: 182 x 136 pixels, centred on the point.
    ExpectView(110, 150 - 91, 115 - 68, "in");
    QTest::mouseClick(&Image(), Qt::RightButton, {}, QPoint(50, 40));
    // The point was picture pixel (104, 83).
    ExpectView(100, 4, 8, "out");

    // One more step would be 1005, above the limit of 1000. The click beeps and the zoom stays at
    // 995; it does not go to 1000.
    Image().setZoom(995);
    QTest::mouseClick(&Image(), Qt::LeftButton, {}, QPoint(50, 40));
    EXPECT_EQ(Image().Zoom(), 995);
    EXPECT_EQ(Prompts().Beeps(), 1);
}

TEST_F(MxWinImageTest, AreaSelectionZoomsToItsCornersInPicturePixels)
{
    SetUpZoom(0, 1);
    EXPECT_TRUE(Image().Selection());
    QSignalSpy selected(&Image(), &platform::imaging::ImageView::Select);
    QSignalSpy downs(m_viewer.data(), &MxWinImage::MouseDown);
    QTest::mousePress(&Image(), Qt::LeftButton, {}, QPoint(20, 20));
    QTest::mouseRelease(&Image(), Qt::LeftButton, {}, QPoint(120, 60));
    ASSERT_EQ(selected.size(), 1);
    // The corners are the pressed and released points plus the offset (100, 75), so they are in
    // picture pixels and not in those of the control.
    EXPECT_EQ(selected.at(0), (QVariantList{120.0, 95.0, 220.0, 135.0}));
    // 100 x 40 pixels fill the width at 200 %; the height is centred.
    ExpectView(200, 120, 78, "selected");
    EXPECT_EQ(Image().Fit(), 0);
    ASSERT_FALSE(downs.isEmpty());
    // In selection mode the last MouseDown carries 0, 0 instead of the point.
    EXPECT_EQ(downs.last(), (QVariantList{1, 0, 0.0, 0.0}));

    // A click goes back to the initial zoom.
    QTest::mousePress(&Image(), Qt::LeftButton, {}, QPoint(20, 20));
    QTest::mouseRelease(&Image(), Qt::LeftButton, {}, QPoint(25, 22));
    ExpectView(100, 100, 75, "back");
    // Without an initial zoom, back to the fitted picture.
    m_viewer->setZoomActive(false);
    QTest::mousePress(&Image(), Qt::LeftButton, {}, QPoint(20, 20));
    QTest::mouseRelease(&Image(), Qt::LeftButton, {}, QPoint(21, 21));
    EXPECT_EQ(Image().Fit(), 1);
}

TEST_F(MxWinImageTest, MagnifierShowsWhileHeldAroundThePoint)
{
    SetUpZoom(3, 1);
    // The order is height, width, factor: the glass comes out 60 wide and 40 high.
    m_viewer->SetGlassesProp(40, 60, 300);
    platform::imaging::ImageView& glass = *m_viewer->immViewer();
    QTest::mousePress(&Image(), Qt::LeftButton, {}, QPoint(50, 40));
    ASSERT_TRUE(glass.isVisible());
    // Picture pixel (150, 115) is 50 x 40 pixels into the control, which is
    // inset by 3: the glass centres there.
    EXPECT_EQ(glass.geometry(), QRect(50 - 30 + 3, 40 - 20 + 3, 60, 40));
    EXPECT_EQ(glass.Zoom(), 300);
    // At 300 % the glass shows 20 x 13.3 picture pixels, so its corner is 150 - 10 = 140 and 115 -
    // 6.7, cut to 108.
    EXPECT_EQ(glass.XOffset(), 140);
    EXPECT_EQ(glass.YOffset(), 108);
    MoveMouse(&Image(), QPoint(150, 100));
    // The glass is centred on the pointer again, still with the 3 pixels of the frame added.
    EXPECT_EQ(glass.geometry().topLeft(), QPoint(150 - 30 + 3, 100 - 20 + 3));
    QTest::mouseRelease(&Image(), Qt::LeftButton, {}, QPoint(150, 100));
    EXPECT_FALSE(glass.isVisible());
    EXPECT_FALSE(m_viewer->Pressed());

    // A file's sizes and factor are brought inside their ranges.
    m_viewer->SetGlassesProp(5, 900, 2);
    QTest::mousePress(&Image(), Qt::LeftButton, {}, QPoint(50, 40));
    EXPECT_EQ(glass.size(), QSize(200, 20));
    EXPECT_EQ(glass.Zoom(), 10);
    QTest::mouseRelease(&Image(), Qt::LeftButton, {}, QPoint(50, 40));
}

TEST_F(MxWinImageTest, HeldClickZoomsUntilReleaseOrHide)
{
    SetUpZoom(2, 1);
    QTest::mousePress(&Image(), Qt::LeftButton, {}, QPoint(50, 40));
    EXPECT_EQ(Image().Zoom(), 102) << "the first step comes at once";
    // 106 needs two more steps of 2 after the first. They come from a timer, so the wait has to
    // run the event loop.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Image().Zoom() >= 106; }, testsupport::kEventWaitMilliseconds));
    QTest::mouseRelease(&Image(), Qt::LeftButton, {}, QPoint(50, 40));
    const int reached = Image().Zoom();
    EXPECT_FALSE(m_viewer->Pressed());
    EXPECT_FALSE(m_viewer->HeldStepping());

    // The window lost the mouse: no release will come.
    QTest::mousePress(&Image(), Qt::LeftButton, {}, QPoint(50, 40));
    EXPECT_TRUE(m_viewer->HeldStepping());
    // Sent to the picture control, which had the press. It must end both the press and the
    // stepping, or the zoom would go on with no button held.
    QEvent deactivate(QEvent::WindowDeactivate);
    QApplication::sendEvent(&Image(), &deactivate);
    EXPECT_FALSE(m_viewer->Pressed());
    EXPECT_FALSE(m_viewer->HeldStepping());
    QTest::mouseRelease(&Image(), Qt::LeftButton, {}, QPoint(50, 40));
    const int left = Image().Zoom();
    // The second press takes its first step at once, so the zoom is above the value reached before
    // even if no timer tick came.
    EXPECT_GT(left, reached);

    QTest::mousePress(&Image(), Qt::RightButton, {}, QPoint(50, 40));
    // The right button steps down by the same 2, again at once.
    EXPECT_EQ(Image().Zoom(), left - 2);
    EXPECT_TRUE(m_viewer->HeldStepping());
    // Hiding counts as the end of the press, since a hidden viewer gets no release.
    m_viewer->hide();
    EXPECT_FALSE(m_viewer->Pressed());
    EXPECT_FALSE(m_viewer->HeldStepping());
}

TEST_F(MxWinImageTest, EditModeTakesNoActionAndTheSwitchTogglesZoomAndMove)
{
    SetUpZoom(1, 1);
    m_viewer->setPlayMode(false);
    // The action is not kept for later: the mode becomes 0, which is why the test sets 3 again
    // after going back to play mode.
    m_viewer->setActionMode(3);
    EXPECT_EQ(m_viewer->ActionMode(), 0);
    EXPECT_FALSE(Image().isEnabled());
    EXPECT_FALSE(m_viewer->picActionMode()->isVisible());

    m_viewer->setPlayMode(true);
    m_viewer->setActionMode(3);
    ASSERT_TRUE(m_viewer->picActionMode()->isVisible());
    // False means that clicks zoom: the picture control is enabled and takes the mouse. After the
    // switch is clicked it is disabled, and the frame picture gets the presses and shows the hand.
    EXPECT_FALSE(m_viewer->SwitchShowsGlasses());
    EXPECT_TRUE(Image().isEnabled());
    QTest::mouseClick(m_viewer->picActionMode(), Qt::LeftButton);
    EXPECT_TRUE(m_viewer->SwitchShowsGlasses());
    EXPECT_FALSE(Image().isEnabled()) << "moving: the frame picture takes the mouse";
    EXPECT_EQ(m_viewer->fxiBackg()->MouseIcon(), runtime::ImageResources::Picture(QStringLiteral("CUR_Hand")));
    QTest::mouseClick(m_viewer->picActionMode(), Qt::LeftButton);
    EXPECT_TRUE(Image().isEnabled());
}

TEST_F(MxWinImageTest, ManualMoveDragsTheShownPartByPixels)
{
    SetUpZoom(1, 2);
    m_viewer->setMoveMode(0);
    m_viewer->setZoomFactor(200);
    ExpectView(200, 150, 112, "start");
    // In move mode the mouse events go to the frame picture, not to the picture control.
    platform::fx::FxPicture* frame = m_viewer->fxiBackg();
    QTest::mousePress(frame, Qt::LeftButton, {}, QPoint(100, 80));
    MoveMouse(frame, QPoint(80, 70));
    // The pointer went 20 left and 10 up, so the shown part goes 20 right and 10 down: 150 + 20
    // and 112 + 10. The distance is not divided by the 200 % zoom.
    ExpectView(200, 170, 122, "dragged");
    MoveMouse(frame, QPoint(300, 300));
    // Far to the right and down would give negative offsets; they stop at 0.
    ExpectView(200, 0, 0, "kept inside the picture");
    QTest::mouseRelease(frame, Qt::LeftButton, {}, QPoint(300, 300));

    // A picture that fits the control cannot move.
    m_viewer->setZoomFactor(50);
    // At 50 % the picture is 200 x 150, exactly the size of the control, so there is nothing left
    // to move. The press beeps and is not held.
    QTest::mousePress(frame, Qt::LeftButton, {}, QPoint(100, 80));
    EXPECT_EQ(Prompts().Beeps(), 1);
    EXPECT_FALSE(m_viewer->Pressed());
}

TEST_F(MxWinImageTest, MoveImageStepsTowardsTheZoneOfThePoint)
{
    SetUpZoom(1, 2);
    m_viewer->setMoveMode(1);
    m_viewer->setZoomFactor(200);
    // MoveImage takes its point in twips of the whole viewer, here 206 * 15 = 3090 by 156 * 15 =
    // 2340.
    const int w = m_viewer->width() * 15, h = m_viewer->height() * 15;
    // The point picks the direction and the third argument the distance: the middle of the right
    // edge adds 10 to the x offset, 150 to 160.
    m_viewer->MoveImage(w, h / 2, 10, false);
    ExpectView(200, 160, 112, "right");
    // 112 - 500 would be negative, so the step is cut at the top edge.
    m_viewer->MoveImage(w / 2, 0, 500, false);
    ExpectView(200, 160, 0, "up to the edge");
    m_viewer->MoveImage(w / 2, h / 2, 10, false);
    ExpectView(200, 160, 0, "the middle does not move");

    // Held near the right edge, it moves a step at once and on until the
    // release.
    m_viewer->setMoveStep(5);
    platform::fx::FxPicture* frame = m_viewer->fxiBackg();
    QTest::mousePress(frame, Qt::LeftButton, {}, QPoint(200, 78));
    // The first step of 5 comes with the press itself, 160 + 5, before any timer tick.
    ExpectView(200, 165, 0, "held");
    EXPECT_TRUE(m_viewer->HeldStepping());
    QTest::mouseRelease(frame, Qt::LeftButton, {}, QPoint(200, 78));
    EXPECT_FALSE(m_viewer->HeldStepping());

    // With true as the last argument the call sets the mouse pointer for the zone. The lower left
    // corner gets its own arrow through pointer 99, and the middle goes back to pointer 0.
    m_viewer->MoveImage(0, h, 10, true);
    EXPECT_EQ(m_viewer->fxiBackg()->MousePointer(), 99);
    EXPECT_EQ(m_viewer->fxiBackg()->MouseIcon(), runtime::ImageResources::Picture(QStringLiteral("CUR_Arrow31")));
    m_viewer->MoveImage(w / 2, h / 2, 10, true);
    EXPECT_EQ(m_viewer->fxiBackg()->MousePointer(), 0);
}

TEST_F(MxWinImageTest, DamagedPictureIsReportedAndClearsTheViewer)
{
    SetUpZoom(1, 1);
    // The PNG signature is right, so the file is taken for a picture, but what follows cannot be
    // decoded.
    const QString damaged = Write(QStringLiteral("rotta.png"), "\x89PNG\r\n\x1a\n not really");
    Prompts().AnswerMessage(platform::MsgResult::Ok);
    m_viewer->setFileName(damaged);
    ASSERT_EQ(Prompts().Messages().size(), 1);
    EXPECT_EQ(Prompts().Messages().at(0), QStringLiteral("Errore di caricamento del file: ") + platform::ShownPath(damaged)
                                              + QStringLiteral(".\nErrore: 321 (Immagine danneggiata o incompleta)."));
    EXPECT_EQ(Prompts().Asked().at(0).icon, platform::MsgIcon::Exclamation);
    // After a failed load the name is empty and the picture is gone; the earlier foto.png does not
    // stay on show.
    EXPECT_EQ(m_viewer->FileName(), QString());
    EXPECT_TRUE(Image().hDib().isNull());

    m_viewer->setImageMode(1);
    Prompts().AnswerMessage(platform::MsgResult::Ok);
    m_viewer->setFileName(Suite(QStringLiteral("manca.png")));
    EXPECT_EQ(m_viewer->FileName(), QString());
    EXPECT_TRUE(m_viewer->fxiBackg()->Picture().isNull());
}

TEST_F(MxWinImageTest, MetafilesMeasure300By250InBothModes)
{
    // Has no parent and is not shown: measuring a picture needs neither.
    MxWinImage viewer;
    const QString wmf = Write(QStringLiteral("disegno.wmf"), picture_bytes::Wmf());
    for (int mode : {0, 1}) {
        viewer.setImageMode(mode);
        viewer.setFileName(wmf);
        EXPECT_EQ(viewer.FileName(), wmf) << mode;
        EXPECT_EQ(viewer.ImageWidth(), 300) << mode;
        EXPECT_EQ(viewer.ImageHeight(), 250) << mode;
    }
    // The viewer is in buttons mode after the loop. The sizes must follow the new file and not
    // keep those of the metafile.
    viewer.setFileName(WriteImage(QStringLiteral("foto.png"), Picture(120, 80)));
    EXPECT_EQ(viewer.ImageWidth(), 120);
    EXPECT_EQ(viewer.ImageHeight(), 80);
}

TEST_F(MxWinImageTest, ButtonsModeScrollsWithBothBarsAndTheCorner)
{
    SetUpButtons(true, 1);
    platform::imaging::ScrollSurface& surface = *m_viewer->Surface();
    EXPECT_EQ(m_viewer->ScrollBars(), 3);
    EXPECT_TRUE(surface.Corner()->isVisible());
    EXPECT_GT(m_viewer->Surface()->HMax(), 0);
    QSignalSpy downs(m_viewer.data(), &MxWinImage::MouseDown);
    surface.setHScroll(300);
    ASSERT_EQ(downs.size(), 1);
    // Scrolling reports itself as a MouseDown without a button and with -1, -1 for the point, so a
    // listener must not read these as a position.
    EXPECT_EQ(downs.at(0), (QVariantList{0, 0, -1.0, -1.0}));
    EXPECT_EQ(m_viewer->HScroll(), 300);
    // The scroll value is in twips and the container moves the other way in pixels: 300 / 15 = 20.
    EXPECT_EQ(m_viewer->pgsContainer()->x(), -20);

    // The move link's point in the middle of the right edge moves right,
    // whatever the picture's size.
    m_viewer->MoveImage(m_viewer->width() * 15, m_viewer->height() * 15 / 2, 150, false);
    EXPECT_EQ(m_viewer->HScroll(), 450);

    // Any other code shows no bar.
    m_viewer->setScrollBars(2);
    EXPECT_EQ(m_viewer->ScrollBars(), 0);
    EXPECT_FALSE(surface.Corner()->isVisible());
}

TEST_F(MxWinImageTest, ButtonClickComesFromTheTimerAtTheVisibleCorner)
{
    SetUpButtons(true, 2);
    // Scrolls first so that the corner reported by the click differs from the button's place in
    // the picture.
    m_viewer->Surface()->setHScroll(300);
    platform::fx::FxShape* shape = m_viewer->fxsButton(1);
    ASSERT_NE(shape, nullptr);
    ASSERT_TRUE(shape->isVisible());
    EXPECT_EQ(shape->ZLevel(), 1002);
    QSignalSpy clicks(m_viewer.data(), &MxWinImage::ButtonClick);
    QTest::mousePress(shape, Qt::LeftButton, {}, QPoint(50, 20));
    EXPECT_TRUE((*m_viewer->Buttons())[1]->ButtonIsPressed());
    QTest::mouseRelease(shape, Qt::LeftButton, {}, QPoint(50, 20));
    // The release alone emits nothing: the click follows from a timer, so a listener runs after
    // the mouse handling has finished.
    EXPECT_EQ(clicks.size(), 0) << "not before the timer";
    ASSERT_TRUE(clicks.wait(2000));
    const auto button = clicks.at(0).at(0).value<std::shared_ptr<model::classMxButton>>();
    EXPECT_EQ(button, (*m_viewer->Buttons())[1]);
    // The corner is in twips of the visible part: the left edge 450 less the scroll of 300. The
    // second button's top is 300 + 900 = 1200, with no vertical scroll to take off.
    EXPECT_EQ(clicks.at(0).at(1).value<qint16>(), 450 - 300);
    EXPECT_EQ(clicks.at(0).at(2).value<qint16>(), 1200);
    ASSERT_EQ(m_sound.played.size(), 1u);
    EXPECT_EQ(m_sound.played[0], std::make_pair(QStringLiteral("C:\\suoni\\clic.wav"), 21));

    // Let go outside the shape: the sound, no click.
    QTest::mousePress(shape, Qt::LeftButton, {}, QPoint(50, 20));
    QTest::mouseRelease(shape, Qt::LeftButton, {}, QPoint(-30, -30));
    // Waits four times the click delay, so that a click which was merely late would still be
    // caught.
    EXPECT_FALSE(clicks.wait(4 * MxWinImage::kClickDelayMs));
    EXPECT_EQ(clicks.size(), 1);
    EXPECT_EQ(m_sound.played.size(), 2u);
}

TEST_F(MxWinImageTest, ButtonsDoNotReactInEditMode)
{
    SetUpButtons(false, 1);
    // With this scroll, a point counted from the visible corner would have x = 450 instead of the
    // expected 600.
    m_viewer->Surface()->setHScroll(150);
    platform::fx::FxShape* shape = m_viewer->fxsButton(0);
    QSignalSpy downs(m_viewer.data(), &MxWinImage::MouseDown);
    QTest::mousePress(shape, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseRelease(shape, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_FALSE((*m_viewer->Buttons())[0]->ButtonIsPressed());
    EXPECT_TRUE(m_sound.played.empty());
    // The press reaches the surface, in twips of the picture.
    ASSERT_EQ(downs.size(), 1);
    // The button's corner (450, 300) plus 10 pixels * 15 = 150 twips each way.
    EXPECT_EQ(downs.at(0), (QVariantList{1, 0, 450.0 + 150.0, 300.0 + 150.0}));
}

TEST_F(MxWinImageTest, FewerButtonsHideTheShapesLeftOverAndEffectsWait)
{
    SetUpButtons(true, 5);
    EXPECT_EQ(m_viewer->ButtonShapesInUse(), 5);
    m_viewer->setButtons(Buttons(3));
    m_viewer->ShowButtons(true);
    EXPECT_EQ(m_viewer->ButtonShapesInUse(), 3);
    EXPECT_TRUE(m_viewer->fxsButton(2)->isVisible());
    // The shapes beyond the new count still exist and are just hidden, so fxsButton can be asked
    // for them. ButtonShapesInUse counts the three in use.
    EXPECT_TRUE(m_viewer->fxsButton(3)->isHidden());
    EXPECT_TRUE(m_viewer->fxsButton(4)->isHidden());

    // A button with an effect, and the one after it, wait to be shown.
    auto buttons = Buttons(3);
    (*buttons)[1]->FxEffect()->setMEffect(1);
    (*buttons)[1]->FxEffect()->setMDelay(0);
    m_viewer->setButtons(buttons);
    m_viewer->ShowButtons(true);
    EXPECT_TRUE(m_viewer->fxsButton(0)->isVisible());
    EXPECT_TRUE(m_viewer->fxsButton(1)->isHidden());
    EXPECT_TRUE(m_viewer->fxsButton(1)->FXEnabled());
    EXPECT_EQ(m_viewer->fxsButton(1)->MEffect(), 1);
    EXPECT_TRUE(m_viewer->fxsButton(2)->isHidden());
    // Shows the waiting buttons in one call, without running the event loop for the effect.
    m_viewer->ShowAllRemanentButtons();
    EXPECT_TRUE(m_viewer->fxsButton(1)->isVisible());
    EXPECT_TRUE(m_viewer->fxsButton(2)->isVisible());
    EXPECT_FALSE(m_viewer->fxsButton(1)->FXEnabled()) << "switched off once played";

    m_viewer->UnloadButtons();
    EXPECT_TRUE(m_viewer->Buttons()->empty());
    // The test still holds the buttons after the viewer has let them go. Their link back to the
    // viewer has to be cleared, or it would point to a viewer that may be deleted first.
    EXPECT_EQ((*buttons)[0]->Viewer(), nullptr);
}

TEST_F(MxWinImageTest, HiddenViewerGivesItsPictureInBothModes)
{
    // Neither viewer in this test is shown, so hDib cannot rely on anything having been painted on
    // the screen.
    MxWinImage zoom;
    zoom.setImageMode(0);
    zoom.setFileName(WriteImage(QStringLiteral("foto.png"), Picture()));
    EXPECT_EQ(zoom.hDib(), Picture());

    SetPlayMode(true);
    MxWinImage buttons;
    buttons.setImageMode(1);
    buttons.setFileName(WriteImage(QStringLiteral("foto.png"), Picture()));
    // The same size as the picture, so nothing is scrolled and the pixels of the result match
    // those of the picture.
    buttons.setGeometry(0, 0, 400, 300);
    buttons.setPlayMode(true);
    buttons.setButtons(Buttons(1));
    buttons.ShowButtons(true);
    buttons.UpdateBackg(true, true);
    const QImage composed = buttons.hDib();
    ASSERT_EQ(composed.size(), QSize(400, 300));
    // The button covers x from 30 to 129 and y from 20 to 59, so (80, 40) is inside it. The other
    // two points lie outside, one in the blue part and one in the green bottom quarter, which
    // starts at y = 225.
    EXPECT_EQ(composed.pixel(80, 40), qRgb(255, 0, 255)) << "the button";
    EXPECT_EQ(composed.pixel(300, 100), qRgb(0, 0, 255)) << "the picture";
    EXPECT_EQ(composed.pixel(100, 280), qRgb(0, 255, 0)) << "the picture";
}
