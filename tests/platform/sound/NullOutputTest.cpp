#include "SoundFixtures.h"

#include "platform/core/Clock.h"
#include "platform/sound/FxSound.h"
#include "platform/sound/Mixer.h"
#include "tests/support/EventWait.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace platform::sound;
using namespace soundtest;

TEST(NullOutput, TimePassesAndAPlayedSoundFreesItsChannelAfterItsLength)
{
    ASSERT_EQ(qgetenv("BREVANO_AUDIO"), "null");
    const qint64 opened = platform::MonotonicMilliseconds();
    Mixer mixer(Mixer::Output::Auto);
    Folder folder;
    FxSound sound(mixer);
    sound.setWaveCommand(FxSound::OpenDevice);
    // The output waits for the first sound: a program that opens the device
    // at its start makes no thread and loads no sound module before it.
    EXPECT_EQ(mixer.Active(), Mixer::Running::None);

    sound.setChannel(20);
    sound.setFileName(folder.Write("a.wav", Wav(22050, 1, 16, Constant(1000, 11025)))); // 500 ms: still playing when asked under load
    const qint64 before = mixer.RenderedFrames();
    sound.setWaveCommand(FxSound::Play);
    EXPECT_EQ(mixer.Active(), Mixer::Running::Null);
    EXPECT_EQ(mixer.DeviceName(), "");
    EXPECT_EQ(sound.Status(), 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return sound.Status() == 0; }, testsupport::kEventWaitMilliseconds));
    // The whole sound was mixed before its channel came free, and the output
    // never mixes ahead of the clock: the sound took its length. (A timer of
    // the output that comes late on a loaded machine mixes the time it
    // missed at once, so the wall time from the play alone may fall short.)
    const qint64 rendered = mixer.RenderedFrames();
    EXPECT_GE(rendered - before, Mixer::kRate / 2);
    EXPECT_LE(rendered * 1000 / Mixer::kRate, platform::MonotonicMilliseconds() - opened + 1);
}

TEST(NullOutput, SleepsWhileNothingSoundsAndWakesForTheNextSound)
{
    Mixer mixer(Mixer::Output::Auto);
    Folder folder;
    FxSound sound(mixer);
    sound.setWaveCommand(FxSound::OpenDevice);
    sound.StartOutput();
    ASSERT_EQ(mixer.Active(), Mixer::Running::Null);
    EXPECT_TRUE(QTest::qWaitFor([&] { return mixer.Resting(); }, 5000)) << "an idle output keeps mixing";
    const qint64 idleFrames = mixer.RenderedFrames();

    // Slept through, the sound still takes its whole length: the output
    // mixes from the moment it wakes, not the time it slept.
    sound.setChannel(3);
    sound.setFileName(folder.Write("b.wav", Wav(22050, 1, 16, Constant(1000, 11025)))); // 500 ms
    const qint64 start = platform::MonotonicMilliseconds();
    sound.setWaveCommand(FxSound::Play);
    EXPECT_FALSE(mixer.Sleeping());
    EXPECT_FALSE(mixer.Resting());
    EXPECT_TRUE(QTest::qWaitFor([&] { return sound.Status() == 0; }, 5000));
    EXPECT_GE(platform::MonotonicMilliseconds() - start, 490);
    EXPECT_GE(mixer.RenderedFrames() - idleFrames, Mixer::kRate / 2);
    EXPECT_TRUE(QTest::qWaitFor([&] { return mixer.Sleeping(); }, 5000));

    // A second sound wakes it again.
    sound.setWaveCommand(FxSound::BeforePlay);
    sound.setWaveCommand(FxSound::Play);
    EXPECT_EQ(sound.Status(), 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return sound.Status() == 0; }, 5000));
}
