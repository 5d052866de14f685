/*
 * Drives the sound track of MxSound step by step, without waiting for real time. Two things move
 * it: Render plays out the sound on the mixer, and Tick calls the timer's handler, which notices
 * an ended entry, passes a blank slot or starts the next file. One tick does one of these, so the
 * expected tick counts follow from the slots. Files must be written before the track is played.
 */
#include "RuntimeTestSupport.h"

#include "runtime/MxSound.h"

#include "platform/core/HostPaths.h"
#include "platform/sound/FxSound.h"
#include "platform/sound/MidiSynth.h"

#include <QTimer>

using namespace runtimetest;

namespace {

// The sound track on an engine whose timer the test ticks by hand, each
// entry a wave file of 100 ms.
class SoundTrackTest : public SoundTest
{
protected:
    SoundTrackTest() { sound.Inizialize(); }

    // Sets a track of bare names, as documents store them; "" is a blank
    // slot.
    std::shared_ptr<model::classSoundTrack> Track(const QStringList& names, bool loop = false)
    {
        auto track = std::make_shared<model::classSoundTrack>();
        for (int i = 0; i < names.size(); ++i)
            track->PutFileName(names[i], i);
        track->setLoopList(loop);
        // The engine and the caller share the same track object, so a test can look at the
        // document's entries after playing.
        sound.setSoundTrack(track);
        return track;
    }
    void WriteEntries(const QStringList& names)
    {
        for (const QString& name : names)
            WriteWave(name, 100);
    }
    // The bare name of the file on the track's channel while it plays, ""
    // when it is silent.
    QString OnTrack()
    {
        // Selects the channel that the next calls on fxdWave refer to and leaves it selected, so a
        // Volume read after OnTrack also concerns channel 15.
        sound.fxdWave->setChannel(15);
        return sound.fxdWave->Status() ? sound.fxdWave->FileName().section(QLatin1Char('\\'), -1) : QString();
    }
    void Tick(int times = 1)
    {
        for (int i = 0; i < times; ++i)
            sound.tmrTimer_Timer();
    }

    // Built after the fixture's program and mixer and destroyed before them, so the engine never
    // outlives the mixer it plays on.
    runtime::MxSound sound{mixer};
};

} // namespace

TEST_F(SoundTrackTest, PlaysItsEntriesInOrderAndEndsAfterTheLast)
{
    WriteEntries({"a.wav", "b.wav"});
    Track({"a.wav", "", "b.wav", ""});
    sound.PlaySoundTrack();
    EXPECT_TRUE(sound.tmrTimer->isActive());
    EXPECT_EQ(sound.tmrTimer->interval(), 300);
    EXPECT_EQ(OnTrack(), "a.wav") << "the first tick comes at once";
    EXPECT_TRUE(sound.SoundTrackIsPlaying());

    Tick();
    // A tick during playback changes nothing, as no time has been mixed yet.
    EXPECT_EQ(OnTrack(), "a.wav");
    Render(100);
    Tick(); // notices the end
    EXPECT_FALSE(sound.SoundTrackIsPlaying());
    Tick(); // passes the blank slot
    EXPECT_EQ(OnTrack(), "");
    Tick();
    EXPECT_EQ(OnTrack(), "b.wav");
    Render(100);
    // The first tick notices the end of b.wav and the second passes the blank slot 3. Only the
    // third finds no slot left and stops the timer.
    Tick(2);
    EXPECT_TRUE(sound.tmrTimer->isActive());
    Tick();
    EXPECT_FALSE(sound.tmrTimer->isActive()) << "without LoopList the track is over";
    EXPECT_EQ(OnTrack(), "");
}

TEST_F(SoundTrackTest, WithLoopListTheFirstEntryStartsOnTheTickAfterTheEndIsNoticed)
{
    WriteEntries({"a.wav", "d.wav"});
    Track({"a.wav", "", "", "d.wav"}, true);
    sound.PlaySoundTrack();
    Render(100);
    // One tick for the end of a.wav and one for each of the two blank slots; the fourth starts
    // d.wav.
    Tick(3);
    EXPECT_EQ(OnTrack(), "");
    Tick();
    EXPECT_EQ(OnTrack(), "d.wav");
    Render(100);
    Tick();
    // One past the last slot, 3: the index wraps on the next tick, which also starts a.wav, so the
    // wrap costs no tick of its own.
    EXPECT_EQ(sound.SoundTrackIndex(), 4);
    EXPECT_EQ(OnTrack(), "");
    Tick();
    EXPECT_EQ(OnTrack(), "a.wav");
}

TEST_F(SoundTrackTest, EntriesPlayAtTheTracksVolumeSetFromTheNextEntryOn)
{
    WriteEntries({"a.wav", "b.wav"});
    auto track = std::make_shared<model::classSoundTrack>();
    track->PutFileName(QStringLiteral("a.wav"), 0);
    track->PutFileName(QStringLiteral("b.wav"), 1);
    track->setWaveVolume(40);
    sound.setSoundTrack(track);
    sound.PlaySoundTrack();
    // Volume 40 becomes (40 - 100) * 100 = -6000; the later 70 becomes -3000.
    EXPECT_EQ(sound.fxdWave->Volume(), -6000);
    sound.SetSoundTrackVolume(0, 70);
    EXPECT_EQ(sound.fxdWave->Volume(), -6000);
    Render(100);
    Tick(2);
    ASSERT_EQ(OnTrack(), "b.wav");
    EXPECT_EQ(sound.fxdWave->Volume(), -3000);
}

TEST_F(SoundTrackTest, AMissingFileIsReportedOnceAndLeftOut)
{
    WriteEntries({"b.wav"});
    const auto document = Track({"manca.wav", "b.wav"}, true);
    prompts().AnswerMessage(platform::MsgResult::Ok);
    sound.PlaySoundTrack();
    EXPECT_EQ(prompts().Messages(), QStringList{"Manca il file della colonna sonora manca.wav."});
    // The missing entry used up the tick inside PlaySoundTrack, so this one already reaches slot
    // 1.
    Tick();
    EXPECT_EQ(OnTrack(), "b.wav");
    // A round later the slot stays quiet.
    Render(100);
    // One tick notices the end, one passes slot 0 and one starts b.wav again. The other three find
    // it playing, since nothing more is mixed.
    Tick(6);
    EXPECT_EQ(OnTrack(), "b.wav");
    EXPECT_EQ(document->GetFileName(0), "manca.wav") << "the document keeps its entry";
}

TEST_F(SoundTrackTest, AnEntryThatFailsToStartIsLeftOutInsteadOfRetried)
{
    WriteEntries({"b.wav"});
    // The file exists but has nothing after its first four bytes, so it gets past a check for a
    // missing file and fails only when started.
    folder.Write(QStringLiteral("rotto.wav"), "RIFF");
    Track({"rotto.wav", "b.wav"}, true);
    prompts().AnswerMessage(platform::MsgResult::Ok);
    sound.PlaySoundTrack();
    EXPECT_EQ(prompts().Asked().size(), 1u);
    EXPECT_FALSE(sound.SoundTrackIsPlaying());
    Tick();
    EXPECT_EQ(OnTrack(), "b.wav");
    Render(100);
    Tick(8);
    EXPECT_EQ(OnTrack(), "b.wav") << "the next round passes the entry by without a box";
}

TEST_F(SoundTrackTest, AfterAPauseTheTrackGoesOnWithTheNextEntry)
{
    WriteEntries({"a.wav", "b.wav"});
    Track({"a.wav", "b.wav"});
    sound.PlaySoundTrack();
    ASSERT_EQ(OnTrack(), "a.wav");
    sound.PauseDirectSound(true);
    EXPECT_FALSE(sound.tmrTimer->isActive());
    EXPECT_EQ(OnTrack(), "");
    // Resuming ticks at once. The pause had stopped a.wav, so that tick takes it as ended and
    // moves to slot 1 instead of playing its rest.
    sound.PauseDirectSound(false);
    EXPECT_TRUE(sound.tmrTimer->isActive());
    EXPECT_EQ(sound.SoundTrackIndex(), 1) << "the resuming tick notices the stopped entry";
    Tick();
    EXPECT_EQ(OnTrack(), "b.wav");
}

TEST_F(SoundTrackTest, ATrackSwitchedOffWaitsForPlaySoundTrack)
{
    WriteEntries({"a.wav"});
    Track({"a.wav"});
    sound.PlaySoundTrack();
    sound.setSoundTrackActive(false);
    EXPECT_EQ(OnTrack(), "");
    EXPECT_FALSE(sound.tmrTimer->isActive());
    // No second PlaySoundTrack or Tick is needed here: switching the track on again puts a.wav
    // back on the channel.
    sound.setSoundTrackActive(true);
    EXPECT_EQ(OnTrack(), "a.wav");
}

TEST_F(SoundTrackTest, ATrackThatPlaysOnKeepsItsOwnEntries)
{
    // A document opened with KeepSoundTrack sets its track but leaves the
    // playing one alone, even where the new folder has files of those names.
    WriteEntries({"a.wav", "b.wav"});
    Track({"a.wav", "b.wav"});
    sound.PlaySoundTrack();
    soundtest::Folder other;
    other.Write(QStringLiteral("b.wav"), soundtest::Wav(44100, 1, 16, soundtest::Constant(1, 4410)));
    // Suite gives the folder's path ending in "\x"; dropping two characters leaves the folder
    // itself.
    platform::SetCurrentFolder(other.Suite(QStringLiteral("x")).chopped(2));
    Track({"c.wav"});
    Render(100);
    Tick(2);
    sound.fxdWave->setChannel(15);
    // The full path is compared because both folders hold a b.wav, which OnTrack could not tell
    // apart.
    EXPECT_EQ(sound.fxdWave->FileName(), folder.Suite(QStringLiteral("b.wav")));
}

TEST_F(SoundTrackTest, StoppingALinksMidiSoundSparesTheTracksMidiFile)
{
    if (platform::sound::MidiSynth::SoundFontPath().isEmpty())
        GTEST_SKIP() << "no General MIDI sound font is installed";
    folder.Write(QStringLiteral("brano.mid"), soundtest::Smf());
    Track({"brano.mid"});
    sound.PlaySoundTrack();
    ASSERT_TRUE(sound.Playing(QStringLiteral("brano.mid"), 15));
    sound.StopSound(22);
    EXPECT_TRUE(sound.Playing(QStringLiteral("brano.mid"), 15));
    // The match goes by the file's name alone: another folder, upper case and channel 22 still
    // find the track's playing file.
    EXPECT_TRUE(sound.Playing(QStringLiteral("C:\\altrove\\BRANO.MID"), 22));
    sound.StopSound(-3);
    EXPECT_FALSE(sound.Playing(QStringLiteral("brano.mid"), 22));
}
