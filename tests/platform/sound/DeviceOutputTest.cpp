// Plays through the sound server when there is one (test.sh starts one with
// a null sink); skips with a message when there is none.
#include "SoundFixtures.h"

#include "platform/sound/FxSound.h"
#include "platform/sound/MciInterpreter.h"
#include "platform/sound/Mixer.h"
#include "platform/sound/SoundRecorder.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace platform::sound;
using namespace soundtest;

namespace {

// The device output, or null when no server answers.
std::unique_ptr<Mixer> DeviceMixer()
{
    qunsetenv("BREVANO_AUDIO"); // the test programs run with the null output
    auto mixer = std::make_unique<Mixer>(Mixer::Output::Auto);
    mixer->Start();
    // Auto may settle on something other than a device. Returning null then lets the tests skip
    // instead of fail.
    if (mixer->Active() != Mixer::Running::Device)
        return nullptr;
    return mixer;
}

} // namespace

TEST(DeviceOutput, AWavePlaysThroughTheSoundServerAndFreesItsChannel)
{
    const auto mixer = DeviceMixer();
    if (!mixer)
        GTEST_SKIP() << "no sound server answers (test.sh starts PulseAudio with a null sink)";
    Folder folder;
    FxSound sound(*mixer);
    sound.setWaveCommand(FxSound::OpenDevice);
    sound.setChannel(22);
    // The sine has 2 * 8820 values because the file is stereo: 8820 frames at 44100 Hz make the
    // 200 ms.
    sound.setFileName(folder.Write("a.wav", Wav(44100, 2, 16, Sine(8000, 440, 44100, 2 * 8820)))); // 200 ms
    const qint64 before = mixer->RenderedFrames();
    sound.setWaveCommand(FxSound::Play);
    EXPECT_EQ(sound.ErrorCode(), 0);
    EXPECT_EQ(sound.Status(), 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return sound.Status() == 0; }, 10000)) << "the sink does not pull";
    // RenderedFrames keeps counting over the mixer's life, so the difference is what matters. It
    // is a lower bound, as the server may pull more frames than the sound has.
    EXPECT_GE(mixer->RenderedFrames() - before, 8820);
    EXPECT_FALSE(mixer->DeviceName().isEmpty());
}

TEST(DeviceOutput, ComesToRestAfterASoundAndWakesForTheNext)
{
    const auto mixer = DeviceMixer();
    if (!mixer)
        GTEST_SKIP() << "no sound server answers (test.sh starts PulseAudio with a null sink)";
    Folder folder;
    FxSound sound(*mixer);
    sound.setWaveCommand(FxSound::OpenDevice);
    sound.setFileName(folder.Write("click.wav", Wav(44100, 2, 16, Sine(8000, 440, 44100, 2 * 1323)))); // 30 ms
    // The second round shows that the output also comes to rest after a sound, not only before the
    // first one.
    for (int round = 0; round < 2; ++round) {
        // Played out and suspended, nothing of the output runs.
        EXPECT_TRUE(QTest::qWaitFor([&] { return mixer->Resting(); }, 10000)) << round;
        const qint64 before = mixer->RenderedFrames();
        sound.setWaveCommand(FxSound::BeforePlay);
        sound.setWaveCommand(FxSound::Play);
        // No events are processed between Play and this check, so the command itself has to end
        // the rest.
        EXPECT_FALSE(mixer->Resting());
        EXPECT_TRUE(QTest::qWaitFor([&] { return sound.Status() == 0; }, 10000)) << "the sink does not pull";
        EXPECT_GE(mixer->RenderedFrames() - before, 1323);
    }
}

TEST(DeviceOutput, TheRecorderRecordsFromTheServersInput)
{
    const auto mixer = DeviceMixer();
    if (!mixer)
        GTEST_SKIP() << "no sound server answers (test.sh starts PulseAudio with a null sink)";
    // The factory captures the mixer by reference. The mixer is declared first and so outlives the
    // interpreter and its recorder.
    MciInterpreter mci([&] { return std::make_unique<SoundRecorder>(*mixer); });
    ASSERT_EQ(mci.Send("open new type WaveAudio alias NewSound wait"), 0);
    ASSERT_EQ(mci.Send("record NewSound"), 0);
    // Declared outside the lambda so that the failure message can show the last length read. While
    // the text is no number, toInt() gives 0 and the wait goes on.
    QString length;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return mci.Send("status NewSound length", &length) == 0 && length.toInt() >= 200; }, 10000))
        << "recorded " << length.toStdString() << " ms";
    EXPECT_EQ(mci.Send("stop NewSound"), 0);
    EXPECT_EQ(mci.Send("close NewSound"), 0);
}
