/*
 * Shows slides holding a video or animations on a real stage and checks the player's mode,
 * position and visibility together with the number of sound pauses. The objects are set up before
 * the slide is shown, because Show plays and waits inside the call and returns when the waits are
 * over. What has to be seen during a wait is therefore sampled by a timer started beforehand,
 * while a HangGuard aborts a wait that doesn't end. Once Show has returned, a test sends mouse
 * signals or events itself and lets the event loop run through WaitFor.
 */
#include "tests/runtime/StageTestSupport.h"

#include "common/Utility.h"
#include "model/classFXSound.h"
#include "platform/backdrop/AnimatedButton.h"
#include "platform/core/Clock.h"
#include "platform/fx/FxLabel.h"
#include "platform/fx/FxPicture.h"
#include "platform/fx/FxVideo.h"

#include <QCoreApplication>
#include <QEnterEvent>
#include <QTimer>

using namespace stagetest;
using model::classFXSound;
using platform::fx::FxVideo;

namespace {

class StageMediaTest : public StageTest
{
protected:
    // A slide with the few-frame fixture video (ten frames, half a second)
    // and its still.
    std::shared_ptr<model::classMxObjVideo> VideoSlide(std::shared_ptr<model::classPlyDocument>& slide)
    {
        slide = Slide(200, 150, kGrey);
        CopyFixtureVideo("colours.avi", QStringLiteral("clip.avi"));
        // The still goes by the video's name with a tilde for the dot and .bmp added, so clip.avi
        // has clip~avi.bmp.
        Picture(QStringLiteral("clip~avi.bmp"), 8, 6, kWhite);
        auto video = AddVideo(*slide, QStringLiteral("clip.avi"), 20, 20, 64, 48);
        video->setAutoPlay(true);
        video->setEnabled(true);
        return video;
    }

    // Finds the player by the object's index. It may be null while the player isn't made yet, so
    // callers test it first.
    FxVideo* Player(const model::classMxObjVideo& video) { return stage->fxvVideo(video.Index()); }

    // Compares frame numbers: the ten-frame fixture is at its end when both give 10. A player
    // whose position and length are both 0 would count as ended too, so Length is worth checking
    // where loading is in doubt.
    static bool AtEnd(FxVideo& player) { return player.Position() == player.Length(); }
};

} // namespace

TEST_F(StageMediaTest, AFewFrameVideoPlaysToItsEndWhileTheSoundsWait)
{
    host.show();
    std::shared_ptr<model::classPlyDocument> slide;
    auto video = VideoSlide(slide);
    video->setStopSound(true);
    video->setHideAtEnd(true);
    video->FXSound().setDelay(classFXSound::kWaitVideoEnd);
    // Neither start value would pass the checks below, so the test fails if the timer never
    // catches the video playing.
    int pausesWhilePlaying = -1;
    bool stillHidden = false;
    // Looked at once the player is shown and plays, however long a loaded
    // machine takes to get it there.
    QTimer watch;
    // This runs inside Show, whose wait lets timers fire. It captures locals by reference; the
    // timer is declared after the values it writes, so it is destroyed before them.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        FxVideo* player = Player(*video);
        if (!player || player->isHidden() || player->Mode() != QLatin1String("playing"))
            return;
        pausesWhilePlaying = sound.Pauses();
        stillHidden = Viewer<platform::fx::FxPicture>(video)->isHidden();
        // One sample is enough. A later tick could come after the video's end, when the pauses are
        // back to 0, and overwrite the value.
        watch.stop();
    });
    watch.start(5);
    const HangGuard guard(stage);
    const qint64 start = platform::MonotonicMilliseconds();
    stage->Show(slide, true, false, 1);
    const qint64 took = platform::MonotonicMilliseconds() - start;

    FxVideo* player = Player(*video);
    ASSERT_TRUE(player);
    EXPECT_TRUE(AtEnd(*player)) << player->Position() << " of " << player->Length();
    // Ten frames in half a second make about 500 ms; the limit of 400 leaves room for coarse
    // timers and still shows that Show didn't return early.
    EXPECT_GE(took, 400); // the wait lasted as long as the video
    EXPECT_FALSE(guard.Fired());
    EXPECT_EQ(pausesWhilePlaying, 1);
    EXPECT_TRUE(stillHidden);
    EXPECT_EQ(sound.Pauses(), 0);  // the sounds go on
    EXPECT_TRUE(player->isHidden()); // hidden at its end
}

// One row: the name the file gets in the test folder, the fixture copied under that name, and the
// values expected from the player's members 5 and 56.
struct DeviceCase
{
    const char* file;
    const char* fixture; // nullptr: bytes that are no video
    int kind;
    const char* type;
};

class VideoDeviceTest : public StageMediaTest, public ::testing::WithParamInterface<DeviceCase>
{
};

// Loads a file through ShowObj without playing it, then reads the chosen device back from the
// player. CARTONE.FLC, in capitals, must give the kind 2 and "Animation" just as a lower-case name
// would.
TEST_P(VideoDeviceTest, TheDeviceFollowsTheExtensionInLowerCase)
{
    const DeviceCase c = GetParam();
    auto slide = Slide(200, 150, kGrey);
    const QString file = QString::fromLatin1(c.file);
    if (c.fixture)
        CopyFixtureVideo(c.fixture, file);
    else
        folder.Write(file, "no video at all");
    Picture(common::Utility::TempBitmapName(file), 8, 6, kWhite);
    auto video = AddVideo(*slide, file, 10, 10, 40, 30);
    // The answer is queued before ShowObj, as the message appears while the file is being loaded,
    // inside that call.
    if (!c.fixture)
        prompts().AnswerMessage(platform::MsgResult::Ok);
    stage->ShowObj(video, true, true, true, 1); // prepared off screen
    FxVideo* player = Player(*video);
    ASSERT_TRUE(player);
    EXPECT_EQ(player->Member(5).toInt(), c.kind);
    EXPECT_EQ(player->Member(56).toString(), QString::fromLatin1(c.type));
    EXPECT_TRUE(player->isHidden());
    if (c.fixture) {
        // The length proves that the fixture was really opened, not just that its extension was
        // recognised.
        EXPECT_EQ(player->Length(), 10);
    } else {
        // A file that cannot be played says why, and nothing breaks.
        ASSERT_EQ(prompts().Messages().size(), 1);
        // The message names the file without its folder and ends with the player's own error text,
        // so both must come from the same failure.
        EXPECT_EQ(prompts().Messages().front(), QStringLiteral("Errore nel caricamento del file: film.mpg.\n")
                                                    + player->ErrorText());
        EXPECT_FALSE(player->ErrorText().isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(Extensions, VideoDeviceTest,
                         ::testing::Values(DeviceCase{"clip.avi", "colours.avi", 0, ""},
                                           DeviceCase{"CARTONE.FLC", "colours.flc", 2, "Animation"},
                                           DeviceCase{"film.mpg", nullptr, 2, "MPEGVideo"}));

// With repeat on, the wait for the video's end is over at the first end, so Show returns while the
// video goes on. The player stays visible despite hide-at-end, and its one sound pause is held
// until StopAll.
TEST_F(StageMediaTest, ARepeatedVideoStaysAndKeepsTheSoundsPausedUntilItIsStopped)
{
    std::shared_ptr<model::classPlyDocument> slide;
    auto video = VideoSlide(slide);
    video->setStopSound(true);
    video->setRepeat(true);
    video->setHideAtEnd(true);
    video->FXSound().setDelay(classFXSound::kWaitVideoEnd); // until its first end
    const HangGuard guard(stage);
    stage->Show(slide, true, false, 1);
    EXPECT_FALSE(guard.Fired());
    FxVideo* player = Player(*video);
    ASSERT_TRUE(player);
    EXPECT_FALSE(player->isHidden());
    EXPECT_EQ(sound.Pauses(), 1);
    // Mode alone could still be that of the first run at its last frame; playing away from the end
    // shows that a new round has begun.
    EXPECT_TRUE(WaitFor([&] { return player->Mode() == QLatin1String("playing") && !AtEnd(*player); }));
    stage->StopAll();
    EXPECT_EQ(sound.Pauses(), 0);
    EXPECT_TRUE(player->isHidden());
}

// Follows the pause count through one full round: 0 after the first end, 1 on restarting, still 1
// while paused and resumed, and 0 again at the second end.
TEST_F(StageMediaTest, ClicksPauseResumeAndRestartAVideo)
{
    std::shared_ptr<model::classPlyDocument> slide;
    auto video = VideoSlide(slide);
    video->setStopSound(true);
    video->FXSound().setDelay(classFXSound::kWaitVideoEnd);
    const HangGuard guard(stage);
    stage->Show(slide, true, false, 1);
    ASSERT_FALSE(guard.Fired());
    FxVideo* player = Player(*video);
    ASSERT_TRUE(player && AtEnd(*player));
    ASSERT_EQ(sound.Pauses(), 0);
    EXPECT_EQ(player->geometry(), QRect(20, 20, 64, 48)); // the slide's place, unscaled

    // Emitting the signal stands in for a real click, so the result can be checked on the next
    // line without waiting for events.
    emit player->MouseDown(1, 0, 10, 10); // at its end: from the beginning
    EXPECT_EQ(player->Mode(), QStringLiteral("playing"));
    EXPECT_FALSE(AtEnd(*player));
    EXPECT_EQ(sound.Pauses(), 1);
    emit player->MouseDown(1, 0, 10, 10); // pauses; the video holds one pause only
    EXPECT_EQ(player->Mode(), QStringLiteral("paused"));
    EXPECT_EQ(sound.Pauses(), 1);
    emit player->MouseDown(2, 0, 10, 10); // the right button starts it again
    EXPECT_EQ(player->Mode(), QStringLiteral("playing"));
    // Show has already returned, so the test has to run the event loop itself for the video to
    // advance.
    ASSERT_TRUE(WaitFor([&] { return AtEnd(*player); }));
    EXPECT_EQ(sound.Pauses(), 0);
}

// Moves the pointer over three animations of which the first is already running. The set goes from
// {0} to {0, 1}, then {1, 2}, and back to {0, 1}: the one stopped to make room is remembered and
// started again.
TEST_F(StageMediaTest, ThePointerKeepsAtMostTwoAnimationsRunning)
{
    auto slide = Slide(300, 100, kGrey);
    std::vector<std::shared_ptr<model::classMxObjAnimation>> animations;
    const QStringList frames{Picture(QStringLiteral("a.png"), 10, 10, kRed), Picture(QStringLiteral("b.png"), 10, 10, kBlue)};
    for (int i = 0; i < 3; ++i) {
        animations.push_back(AddAnimation(*slide, frames, 10 + 100 * i, 10, 40, 40));
        animations.back()->setEnabled(true); // runs on the mouse
        // Only the first starts by itself; the other two wait for the pointer.
        animations.back()->setAutoPlay(i == 0);
    }
    stage->setEnableDragObject(true); // as in play mode
    stage->Show(slide, true, false, 1);
    // Collects the indexes in rising order, so the lists compared below don't depend on which
    // animation started first.
    const auto running = [this] {
        QList<int> on;
        for (int n = 0; n < 3; ++n)
            if (stage->rivAnimation(n)->IsRunning())
                on << n;
        return on;
    };
    const auto pointer = [this](int n, QEvent::Type type) {
        if (type == QEvent::Enter) {
            // An enter event carries local, window and global positions, unlike a leave event.
            // sendEvent delivers it before returning, so the running set can be read straight
            // away.
            QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
            QCoreApplication::sendEvent(stage->rivAnimation(n), &enter);
        } else {
            QEvent leave(QEvent::Leave);
            QCoreApplication::sendEvent(stage->rivAnimation(n), &leave);
        }
    };
    ASSERT_EQ(running(), QList<int>{0});
    pointer(1, QEvent::Enter); // two may run
    EXPECT_EQ(running(), (QList<int>{0, 1}));
    pointer(2, QEvent::Enter); // a third stops the first
    EXPECT_EQ(running(), (QList<int>{1, 2}));
    pointer(2, QEvent::Leave); // and leaving it starts the first again
    EXPECT_EQ(running(), (QList<int>{0, 1}));
}

// Even with effects on, a scale of 0.5 keeps the label and the animation control hidden, and
// nothing is running when Show returns.
TEST_F(StageMediaTest, AScaledPreviewNeitherShowsNorPlaysAnAnimation)
{
    auto slide = Slide(200, 100, kGrey);
    auto animation = AddAnimation(*slide, {Picture(QStringLiteral("a.png"), 10, 10, kRed)}, 10, 10, 40, 40);
    stage->Show(slide, true, false, 0.5f);
    EXPECT_TRUE(Viewer<platform::fx::FxLabel>(animation)->isHidden());
    EXPECT_TRUE(stage->rivAnimation(0)->isHidden());
    EXPECT_FALSE(stage->rivAnimation(0)->IsRunning());
}
