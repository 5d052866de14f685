/*
 * Drives the movie viewer with two real fixtures, an FLC and an AVI, and checks that video,
 * slider, buttons and timer stay in step. Open loads a file, then turns on play mode, the viewer,
 * its tool bar and the stopping of other sound. Playing goes on in the event loop, so the tests
 * wait for a state with qWaitFor instead of sleeping for a fixed time. m_sound records the pauses
 * the viewer asks for, and load failures are read from the recorded prompts.
 */
#include "runtime/MxWinMovie.h"

#include "tests/runtime/ViewerTestSupport.h"

#include "model/classFxBorder.h"
#include "platform/fx/FxVideo.h"
#include "tests/support/EventWait.h"
#include "platform/core/UserPaths.h"

#include <QSlider>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using runtime::MxWinMovie;

namespace {

const QString kFlc = QStringLiteral(VIDEO_FIXTURES "/colours.flc");
const QString kAvi = QStringLiteral(VIDEO_FIXTURES "/colours.avi");

class MxWinMovieTest : public ViewerTest
{
protected:
    void SetUp() override
    {
        ViewerTest::SetUp();
        m_viewer = new MxWinMovie(&m_stage);
        m_viewer->setGeometry(10, 10, 300, 260);
        m_viewer->setImSound(&m_sound);
        m_stage.show();
    }
    void Open(const QString& host, bool bar = true)
    {
        m_viewer->setFileName(platform::SuitePath(host));
        SetPlayMode(true);
        m_viewer->setPlayMode(true);
        m_viewer->setEnabled(true);
        m_viewer->setOptToolBar(bar);
        m_viewer->setStopSound(true);
    }
    platform::fx::FxVideo& Video() const { return *m_viewer->fxvVideo(); }
    bool WaitForEnd() const
    {
        // Playing() is false after a pause too, so the end counts only once the position has also
        // reached the length.
        return QTest::qWaitFor([&] { return !m_viewer->Playing() && Video().Position() == Video().Length(); },
                               testsupport::kEventWaitMilliseconds);
    }

    QPointer<MxWinMovie> m_viewer;
    RecordingSound m_sound;
};

} // namespace

TEST_F(MxWinMovieTest, LoadsWithItsLengthOnTheSliderAndItsNaturalSize)
{
    Open(kFlc);
    EXPECT_EQ(m_viewer->FileName(), platform::SuitePath(kFlc));
    EXPECT_EQ(Video().DeviceKind(), 2);
    EXPECT_EQ(Video().DeviceType(), QStringLiteral("Animation"));
    EXPECT_EQ(m_viewer->sldControl()->maximum(), 10);
    EXPECT_EQ(m_viewer->BackStyle(), 0);
    EXPECT_FALSE(Video().isHidden());
    m_viewer->SetOriginalSize();
    // Sizes are in twips, 15 to a pixel, so the 100 x 160 film gives 1500 x 2400.
    EXPECT_EQ(m_viewer->MovieWidth(), 100 * 15);
    EXPECT_EQ(m_viewer->MovieHeight(), 160 * 15);
    EXPECT_EQ(Video().SizeMode(), 0);

    m_viewer->setFileName(platform::SuitePath(kAvi));
    EXPECT_EQ(Video().DeviceKind(), 0);
}

TEST_F(MxWinMovieTest, NonVideoIsReportedOverAnOpaqueBackground)
{
    const QString file = Write(QStringLiteral("finto.avi"), "RIFF but not a movie at all");
    Prompts().AnswerMessage(platform::MsgResult::Ok);
    m_viewer->setFileName(file);
    ASSERT_EQ(Prompts().Messages().size(), 1);
    EXPECT_EQ(Prompts().Messages().at(0),
              QStringLiteral("Errore nel caricamento del video: ") + platform::ShownPath(file) + QStringLiteral(".\n") + Video().ErrorText());
    EXPECT_FALSE(Video().ErrorText().isEmpty());
    EXPECT_EQ(m_viewer->BackStyle(), 1);
    EXPECT_TRUE(Video().isHidden());
    m_viewer->PlayMovie();
    EXPECT_FALSE(m_viewer->Playing());

    m_viewer->setFileName(platform::SuitePath(kFlc));
    EXPECT_EQ(m_viewer->BackStyle(), 0);
    EXPECT_FALSE(Video().isHidden());
}

// The load handles events while it waits; a node change among them closes
// the file or the window. Neither is a loading error to report.
TEST_F(MxWinMovieTest, AFileClosedOrAWindowGoneWhileLoadingIsNoError)
{
    QTimer::singleShot(0, &Video(), [&] { Video().Close(); });
    m_viewer->setFileName(platform::SuitePath(kAvi));
    EXPECT_TRUE(Prompts().Messages().isEmpty());

    // Deletes the viewer from inside its own setFileName. The QPointer turns null with it; if the
    // load never handled events, the viewer would still be there and the isNull check would fail.
    QTimer::singleShot(0, m_viewer.data(), [&] { delete m_viewer.data(); });
    m_viewer->setFileName(platform::SuitePath(kAvi));
    EXPECT_TRUE(m_viewer.isNull());
    EXPECT_TRUE(Prompts().Messages().isEmpty());
}

TEST_F(MxWinMovieTest, SpeedMapsOntoTheVideosScale)
{
    // Two straight lines meet at 0. Below it the video gets 1000 + 10 * speed, so -50 gives 500;
    // above it 1000 + 90 * speed, so 1 gives 1090 and 50 gives 5500. At 100 that would be 10000,
    // but the expected value stops at 9999.
    const std::pair<int, int> cases[] = {{0, 1000}, {-100, 0}, {-50, 500}, {50, 5500}, {100, 9999}, {1, 1090}};
    for (const auto& [speed, video] : cases) {
        m_viewer->setSpeed(speed);
        EXPECT_EQ(Video().Speed(), video) << speed;
    }
}

TEST_F(MxWinMovieTest, PlaysWithTheBarToItsEndAndAgainFromTheStart)
{
    Open(kFlc);
    QTimer& timer = *m_viewer->tmrTimer();
    m_viewer->PlayMovie();
    EXPECT_TRUE(m_viewer->Playing());
    EXPECT_TRUE(m_viewer->cmbPlay()->isHidden());
    EXPECT_FALSE(m_viewer->cmbPause()->isHidden());
    EXPECT_TRUE(timer.isActive());
    EXPECT_EQ(timer.interval(), 400);
    // As Open called setStopSound(true), starting the film sends true to m_sound; the end of the
    // film sends the matching false checked below.
    EXPECT_EQ(m_sound.pauses, std::vector<bool>{true});
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_viewer->sldControl()->value() > 0; }, testsupport::kEventWaitMilliseconds))
        << "the slider follows";

    ASSERT_TRUE(WaitForEnd());
    EXPECT_EQ(m_viewer->sldControl()->value(), 10);
    EXPECT_FALSE(timer.isActive());
    EXPECT_EQ(timer.interval(), 300);
    EXPECT_FALSE(m_viewer->cmbPlay()->isHidden());
    EXPECT_EQ(m_sound.pauses, (std::vector<bool>{true, false}));

    m_viewer->PlayMovie();
    // Playing again after the end does not go on from 10: the slider reads 1 straight after the
    // call.
    EXPECT_EQ(m_viewer->sldControl()->value(), 1);
    EXPECT_TRUE(m_viewer->Playing());
    m_viewer->PauseMovie();
    EXPECT_FALSE(m_viewer->Playing());
    EXPECT_FALSE(timer.isActive());
    EXPECT_FALSE(m_viewer->cmbPlay()->isHidden());
    m_viewer->StopMovie(false);
    EXPECT_EQ(m_viewer->sldControl()->value(), 0);
    EXPECT_EQ(Video().Mode(), QStringLiteral("stopped"));
}

TEST_F(MxWinMovieTest, WithoutTheBarTheTimerNeverRuns)
{
    Open(kFlc, false);
    EXPECT_TRUE(m_viewer->picControl()->isHidden());
    m_viewer->PlayMovie();
    EXPECT_FALSE(m_viewer->tmrTimer()->isActive());
    // Without the bar the end of the film has to reach the viewer by some way other than tmrTimer,
    // and Playing() must still turn false.
    ASSERT_TRUE(WaitForEnd());
    EXPECT_FALSE(m_viewer->tmrTimer()->isActive());
}

TEST_F(MxWinMovieTest, HidingThePlayingControlStopsAndCloses)
{
    Open(kFlc);
    m_viewer->PlayMovie();
    m_viewer->setControlVisible(false);
    EXPECT_FALSE(m_viewer->Playing());
    EXPECT_EQ(Video().Mode(), QStringLiteral("not ready"));
    EXPECT_TRUE(m_viewer->isHidden());
}

TEST_F(MxWinMovieTest, PressesOnTheVideoPlayAndPauseInPlayModeOnly)
{
    Open(kAvi);
    QTest::mouseClick(&Video(), Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_TRUE(m_viewer->Playing());
    QTest::mouseClick(&Video(), Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_FALSE(m_viewer->Playing());
    EXPECT_EQ(Video().Mode(), QStringLiteral("paused"));

    m_viewer->setPlayMode(false);
    EXPECT_FALSE(Video().isEnabled());
    m_viewer->setPlayMode(true);
    m_viewer->setEnabled(false);
    EXPECT_FALSE(Video().isEnabled());
}

TEST_F(MxWinMovieTest, DraggingTheSliderSeeksOnlyWhileStopped)
{
    Open(kAvi);
    QSlider& slider = *m_viewer->sldControl();
    // Takes the slider through Qt's press, move and release signals without mouse events, so the
    // value does not depend on pixel positions.
    const auto drag = [&](int value) {
        slider.setSliderDown(true);
        slider.setSliderPosition(value);
        slider.setSliderDown(false);
    };
    drag(5);
    EXPECT_EQ(Video().Position(), 5);
    m_viewer->PlayMovie();
    m_viewer->PauseMovie();
    const int paused = Video().Position();
    // Unlike the drag to 5 before the film was ever played, a drag after a pause leaves the video
    // where it stood.
    drag(8);
    EXPECT_EQ(Video().Position(), paused);

    // A press while it plays pauses it and seeks.
    m_viewer->StopMovie(false);
    m_viewer->PlayMovie();
    slider.setValue(3);
    QTest::mousePress(&slider, Qt::LeftButton, {}, QPoint(2, 2));
    QTest::mouseRelease(&slider, Qt::LeftButton, {}, QPoint(2, 2));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m_viewer->Playing(); }, testsupport::kEventWaitMilliseconds));
    // The press on the groove may move the slider by itself, so the position is compared with the
    // slider's value now and not with 3.
    EXPECT_EQ(Video().Position(), slider.value());
}

TEST_F(MxWinMovieTest, LayoutPutsTheBarUnderTheVideoInsideTheFrame)
{
    model::classFxBorder border;
    border.Initialize();
    border.setBorderWidth(2);
    m_viewer->setFxBorder(border);
    m_viewer->setOptToolBar(true);
    // The 300 x 260 viewer loses 2 pixels on each side, which leaves 296 x 256; the bar takes the
    // lowest 24, so the video is 232 high and the bar starts at y = 234.
    EXPECT_EQ(Video().geometry(), QRect(2, 2, 296, 256 - 24));
    EXPECT_EQ(m_viewer->picControl()->geometry(), QRect(2, 2 + 232, 296, 24));
    m_viewer->resize(80, 100);
    // The viewer is only 80 pixels wide now; 600 twips / 15 = 40 pixels.
    EXPECT_EQ(m_viewer->sldControl()->width(), 40) << "never narrower than 600 twips";
}
