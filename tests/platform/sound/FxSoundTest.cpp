/*
 * Checks the wave control against sample values that can be worked out by hand. A mixer with
 * manual output renders only when a test asks for frames, so the end of a sound, its gain and its
 * pan can be pinned to exact frames. A test opens the device, chooses a channel, sets the file
 * name and then gives the play commands; the rendered floats are 16-bit values divided by 32768,
 * left and right in turn. Refused values and commands are reported through ErrorCode, while a bad
 * file or a member number that cannot be set throws platform::Error.
 */
#include "SoundFixtures.h"

#include "platform/core/Error.h"
#include "platform/sound/FxSound.h"
#include "platform/sound/Mixer.h"
#include "platform/sound/SoundError.h"
#include "platform/sound/SoundMemberTable.h"

#include <gtest/gtest.h>
#include <cmath>

using namespace platform::sound;
using namespace soundtest;

namespace {

// A control on a mixer of its own that the test drives frame by frame.
struct Rig
{
    // The control is built on the mixer, so the mixer is declared first: it is constructed before
    // the control and destroyed after it.
    Mixer mixer{Mixer::Output::Manual};
    FxSound sound{mixer};
    Folder folder;

    // Loads a file of samples into a channel of the opened device.
    void Load(int channel, const QByteArray& wav, const QString& name = "a.wav")
    {
        // The channel has to be chosen before the file name, because a file goes into the current
        // channel. Opening the device again is harmless to channels already playing, which the
        // mixing test relies on when it loads a second file.
        sound.setWaveCommand(FxSound::OpenDevice);
        sound.setChannel(channel);
        sound.setFileName(folder.Write(name, wav));
    }
    void Play()
    {
        sound.setWaveCommand(FxSound::BeforePlay);
        sound.setWaveCommand(FxSound::Play);
    }
    std::vector<float> Render(int frames)
    {
        // Two floats a frame: index 0 is the left side of the first frame, 1 its right side, and 2
        // the left side of the second.
        std::vector<float> out(size_t(2 * frames));
        mixer.Render(out.data(), frames);
        return out;
    }
};

double Db(int hundredths)
{
    // A factor of ten in amplitude is 20 dB, or 2000 hundredths. So -2000 gives 0.1 and -1000
    // gives about 0.316.
    return std::pow(10.0, hundredths / 2000.0);
}

} // namespace

TEST(FxSound, AChannelPlaysUntilItsLastSampleIsMixed)
{
    // 1000 frames at 44.1 kHz take 1000 output frames at their own rate and
    // 2000 at half of it.
    for (int frequency : {0, 22050}) {
        SCOPED_TRACE(frequency);
        Rig rig;
        rig.Load(3, Wav(44100, 1, 16, Constant(1000, 1000)));
        rig.sound.setFrequency(frequency);
        rig.Play();
        EXPECT_EQ(rig.sound.Status(), 1);
        EXPECT_EQ(rig.sound.Mode(), "playing");
        const int frames = frequency ? 2000 : 1000;
        // Stops one frame short of the end, so that the next single frame decides it. The status
        // must fall in the very Render call that mixes the last sample, and further rendering
        // gives silence.
        rig.Render(frames - 1);
        EXPECT_EQ(rig.sound.Status(), 1);
        rig.Render(1);
        EXPECT_EQ(rig.sound.Status(), 0);
        EXPECT_EQ(rig.sound.Mode(), "stopped");
        EXPECT_EQ(rig.Render(4)[0], 0.0f);
    }
}

TEST(FxSound, ChannelsAddUpInTheMix)
{
    Rig rig;
    rig.Load(1, Wav(44100, 1, 16, Constant(8000, 100)), "a.wav");
    rig.Play();
    // The second file needs a name of its own, or it would overwrite the first. Its 200 values are
    // 100 stereo frames, as long as the mono file, so both still sound in the 50 frames rendered.
    rig.Load(2, Wav(44100, 2, 16, Constant(4000, 200)), "b.wav");
    rig.Play();
    const auto out = rig.Render(50);
    // A mono file goes to both sides at full level, so 8000 + 4000 = 12000 is expected left and
    // right. Index 99 is the right side of the 50th frame.
    EXPECT_NEAR(out[0], 12000 / 32768.0, 1e-6);
    EXPECT_NEAR(out[99], 12000 / 32768.0, 1e-6);
}

TEST(FxSound, VolumeIsHundredthsOfADecibel)
{
    for (int volume : {0, -1000, -2000, -6000}) {
        SCOPED_TRACE(volume);
        Rig rig;
        rig.Load(1, Wav(44100, 1, 16, Constant(20000, 100)));
        rig.sound.setVolume(volume);
        rig.Play();
        const auto out = rig.Render(10);
        const double gain = out[2] / (20000 / 32768.0);
        // The tolerance is one percent of the expected gain. At -6000 that gain is 0.001, and a
        // fixed tolerance fit for full volume would accept silence.
        EXPECT_NEAR(gain, Db(volume), Db(volume) * 0.01);
        EXPECT_FLOAT_EQ(out[2], out[3]);
    }
}

TEST(FxSound, PanMovesTheSoundBetweenTheSides)
{
    // A positive pan lowers the left side and leaves the right at full level; a negative one does
    // the reverse. At 1000 the left gain is about 0.316, at 10000 it is 1e-5.
    const struct
    {
        int pan;
        double left, right; // gains
    } cases[] = {
        {0, 1, 1}, {1000, Db(-1000), 1}, {-1000, 1, Db(-1000)}, {10000, 1e-5, 1}, {-10000, 1, 1e-5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pan);
        Rig rig;
        rig.Load(1, Wav(44100, 1, 16, Sine(16000, 441, 44100, 4410)));
        rig.sound.setPan(c.pan);
        rig.Play();
        const auto out = rig.Render(4410);
        // The mean square of a sine is half its squared amplitude, and it scales with the square
        // of the gain: pan 1000 leaves a tenth on the left. The 4410 frames hold 44.1 periods, and
        // the incomplete last one stays well inside the 2 percent.
        const double full = 0.5 * (16000 / 32768.0) * (16000 / 32768.0);
        EXPECT_NEAR(Energy(out, 0), full * c.left * c.left, full * 0.02);
        EXPECT_NEAR(Energy(out, 1), full * c.right * c.right, full * 0.02);
    }
}

TEST(FxSound, FrequencyReadsBackTheFilesRateAfterALoad)
{
    Rig rig;
    rig.Load(1, Wav(22050, 1, 16, Constant(1, 10)));
    EXPECT_EQ(rig.sound.Frequency(), 22050);
    rig.sound.setFrequency(11025);
    EXPECT_EQ(rig.sound.Frequency(), 11025);
    rig.sound.setFrequency(0); // the file's own rate
    EXPECT_EQ(rig.sound.Frequency(), 22050);
    rig.sound.setFrequency(30000);
    // Loading a file drops the 30000 set before and goes back to the rate of the file. Ten frames
    // at 8000 Hz last 1.25 ms, which Length gives as 1.
    rig.sound.setFileName(rig.folder.Write("b.wav", Wav(8000, 1, 8, Constant(128, 10))));
    EXPECT_EQ(rig.sound.Frequency(), 8000);
    EXPECT_EQ(rig.sound.Length(), 1);
}

TEST(FxSound, OutOfRangeValuesAreRefusedWithAnErrorTheNextCommandReports)
{
    const struct
    {
        const char* name;
        int number;
        int value;
    } cases[] = {
        {"volume above 0", 35, 1},        {"volume below -10000", 35, -10001}, {"pan past 10000", 34, 10001},
        {"pan past -10000", 34, -10001},  {"frequency 99 Hz", 33, 99},         {"frequency 100001 Hz", 33, 100001},
        {"negative frequency", 33, -44100}, {"channel 0", 30, 0},             {"channel 33", 30, 33},
        {"MIDI volume 65536", 16, 65536}, {"device 2", 3, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        rig.Load(2, Wav(44100, 1, 16, Constant(1000, 100)));
        // The old value is read through the same member number, so the check after SetMember shows
        // that a refused value is dropped and not clamped to the nearest limit.
        const QVariant before = rig.sound.Member(c.number);
        rig.sound.SetMember(c.number, c.value);
        EXPECT_EQ(rig.sound.Member(c.number), before);
        EXPECT_EQ(rig.sound.ErrorCode(), SoundError::InvalidValue);
        EXPECT_EQ(rig.sound.ErrorText(), "Valore della proprietà non valido");
        rig.sound.setWaveCommand(FxSound::Play); // reports the refusal, and plays as before
        EXPECT_EQ(rig.sound.ErrorCode(), SoundError::InvalidValue);
        EXPECT_EQ(rig.sound.Status(), 1);
        // The refusal was reported once by the Play above, so this command starts with no error
        // pending and clears code and text.
        rig.sound.setWaveCommand(FxSound::StopChannel);
        EXPECT_EQ(rig.sound.ErrorCode(), 0);
        EXPECT_EQ(rig.sound.ErrorText(), "");
    }
}

TEST(FxSound, ABadFileIsRefusedAndLeavesTheChannelAsItWas)
{
    // The channel is playing this file when the bad one arrives. Its 1000 frames outlast the 101
    // rendered here, and the constant 3000 shows that the old samples are still the ones mixed.
    const QByteArray good = Wav(44100, 1, 16, Constant(3000, 1000));
    const struct
    {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"truncated", good.left(good.size() - 10)},
        {"chunk size past the end", Riff("WAVE", FmtChunk(1, 44100, 16) + "data" + U32(5000) + U16(1))},
        {"not a sound", QByteArray("MZ this is a program")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        rig.Load(4, good, "good.wav");
        rig.Play();
        rig.Render(100);
        const QString bad = rig.folder.Write("bad.wav", c.bytes);
        try {
            rig.sound.setFileName(bad);
            // Reached only if the load did not throw, which would otherwise pass unnoticed.
            ADD_FAILURE() << "loaded";
        } catch (const platform::Error& e) {
            EXPECT_EQ(e.number(), SoundError::BadFormat);
            EXPECT_EQ(rig.sound.ErrorCode(), SoundError::BadFormat);
            EXPECT_EQ(rig.sound.ErrorText(), e.description());
        }
        EXPECT_EQ(rig.sound.FileName(), rig.folder.Suite("good.wav"));
        EXPECT_EQ(rig.sound.Status(), 1);
        EXPECT_NEAR(rig.Render(1)[0], 3000 / 32768.0, 1e-6);
    }
}

TEST(FxSound, CommandsOpenPlayStopReleaseAndClose)
{
    Rig rig;
    // A file can be set before the device is open; only playing it is refused.
    rig.sound.setFileName(rig.folder.Write("a.wav", Wav(44100, 1, 16, Constant(1000, 500))));
    rig.sound.setWaveCommand(FxSound::Play);
    EXPECT_EQ(rig.sound.ErrorCode(), SoundError::DeviceNotOpen); // not opened yet
    EXPECT_EQ(rig.sound.Status(), 0);

    rig.sound.setWaveCommand(FxSound::OpenDevice);
    EXPECT_EQ(rig.sound.OpenError(), 0);
    rig.Play();
    rig.sound.setChannel(2);
    rig.sound.setFileName(rig.folder.Write("b.wav", Wav(44100, 1, 16, Constant(1000, 500))));
    rig.Play();
    rig.sound.setChannel(3);
    rig.sound.setWaveCommand(FxSound::Play);
    EXPECT_EQ(rig.sound.ErrorCode(), SoundError::NoSound);

    // Choosing a channel only selects what later commands and readings refer to. Channel 1 has
    // been playing while 2 and 3 were selected.
    rig.sound.setChannel(1);
    rig.sound.setWaveCommand(FxSound::StopChannel);
    EXPECT_EQ(rig.sound.Status(), 0);
    rig.sound.setWaveCommand(FxSound::Play); // goes on where it stopped
    EXPECT_EQ(rig.sound.Status(), 1);
    rig.sound.setWaveCommand(FxSound::ReleaseChannel);
    EXPECT_EQ(rig.sound.Status(), 0);
    EXPECT_EQ(rig.sound.FileName(), "");

    rig.sound.setChannel(2);
    // Stopping keeps the file in its channel, whereas releasing the channel above and closing the
    // device below also clear the file name.
    rig.sound.setWaveCommand(FxSound::StopAll);
    EXPECT_EQ(rig.sound.Status(), 0);
    EXPECT_EQ(rig.sound.FileName(), rig.folder.Suite("b.wav"));
    rig.Play();
    rig.sound.setWaveCommand(FxSound::CloseDevice);
    EXPECT_EQ(rig.sound.Status(), 0);
    EXPECT_EQ(rig.sound.FileName(), "");
    EXPECT_EQ(rig.Render(1)[0], 0.0f);

    rig.sound.setWaveCommand(99);
    EXPECT_EQ(rig.sound.ErrorCode(), SoundError::InvalidCommand);
}

TEST(FxSound, ClosingOneControlNeverSilencesAnother)
{
    Mixer mixer(Mixer::Output::Manual);
    Folder folder;
    const QString file = folder.Write("a.wav", Wav(44100, 1, 16, Constant(1000, 500)));
    FxSound wave(mixer);
    // Held by pointer so that the test can close this control and later destroy it, checking after
    // each step that the other still sounds. Both use channel 22 of one mixer, so channels must
    // belong to their control. After the close the level is 1000, not the 2000 of two sounds.
    auto preview = std::make_unique<FxSound>(mixer);
    for (FxSound* s : {&wave, preview.get()}) {
        s->setWaveCommand(FxSound::OpenDevice);
        s->setChannel(22);
        s->setFileName(file);
        s->setWaveCommand(FxSound::Play);
    }
    preview->setWaveCommand(FxSound::CloseDevice);
    std::vector<float> out(20);
    mixer.Render(out.data(), 10);
    EXPECT_NEAR(out[0], 1000 / 32768.0, 1e-6);
    preview.reset();
    mixer.Render(out.data(), 10);
    EXPECT_NEAR(out[0], 1000 / 32768.0, 1e-6);
    EXPECT_EQ(wave.Status(), 1);
}

TEST(FxSound, NumberedMembersReachTheirNamedOnes)
{
    const QStringList names = FxSound::MemberNames();
    for (const SoundMember& m : SoundMembers())
        EXPECT_TRUE(names.contains(m.member)) << m.number << " " << m.member;

    Rig rig;
    rig.Load(1, Wav(16000, 1, 16, Constant(1, 16)));
    rig.sound.SetMember(30, 1);
    rig.sound.SetMember(35, -1500);
    rig.sound.SetMember(34, 300);
    EXPECT_EQ(rig.sound.Volume(), -1500);
    EXPECT_EQ(rig.sound.Pan(), 300);
    EXPECT_EQ(rig.sound.Member(33).toInt(), 16000);
    EXPECT_EQ(rig.sound.Member(4).toString(), rig.folder.Suite("a.wav"));
    // The manual mixer renders nothing here, so the 16 frames cannot run out before the status is
    // read.
    rig.sound.SetMember(25, FxSound::Play);
    EXPECT_EQ(rig.sound.Member(32).toInt(), 1);
    EXPECT_EQ(rig.sound.Member(8).toInt(), 0);
    EXPECT_TRUE(rig.sound.Member(18).toBool());
    rig.sound.SetMember(50, QVariant::fromValue<qintptr>(0x1234));
    EXPECT_EQ(rig.sound.ParentWindow(), 0x1234);

    const struct
    {
        int number;
        int error;
    } refused[] = {{32, SoundError::ReadOnly}, {8, SoundError::ReadOnly}, {99, SoundError::NotSupported}};
    // Unlike a value out of range, which leaves an error for the next command, a read-only or
    // unknown number throws at once.
    for (const auto& r : refused) {
        try {
            rig.sound.SetMember(r.number, 1);
            ADD_FAILURE() << r.number;
        } catch (const platform::Error& e) {
            EXPECT_EQ(e.number(), r.error) << r.number;
        }
    }
}
