/*
 * Drives runtime::MxSound over a mixer that the tests advance with Render, so that a sound ends at
 * an exact point without real waiting. The tests start sounds by channel number and read the
 * outcome from the wave control, the scripted message boxes and the log. The control has one
 * current channel, for which its getters answer, so a test must know which channel is selected
 * before it reads. Objects take channels 1 to 10, while 15, 20 and 22 serve the sound track, node
 * sounds and link sounds. The answer to a box has to be queued before the call that shows it.
 */
#include "RuntimeTestSupport.h"

#include "runtime/MxSound.h"

#include "platform/sound/FxSound.h"
#include "platform/sound/SoundError.h"
#include "platform/core/UserPaths.h"

#include <functional>

using namespace runtimetest;
using platform::sound::FxSound;
using soundtest::Wav;

namespace {

class MxSoundTest : public SoundTest
{
protected:
    // Gives each test an open device with the sound switches on; a test that needs another state
    // changes it afterwards.
    MxSoundTest() { sound.Inizialize(); }

    // Selects the channel first, because FileName answers for the current one. The selection stays
    // after the call, so a later direct read of fxdWave refers to this channel.
    QString Held(int channel)
    {
        sound.fxdWave->setChannel(channel);
        return sound.fxdWave->FileName();
    }
    // Gives 0 for a channel that is not playing, whether it ended, was stopped or was refused.
    // Like Held, it leaves the channel selected.
    int Status(int channel)
    {
        sound.fxdWave->setChannel(channel);
        return sound.fxdWave->Status();
    }

    runtime::MxSound sound{mixer};
};

// Of these settings, logSoundErrors is the one the player test turns on: with it off, the
// control's errors after playing stay out of the log.
common::AppContext::Variant Player()
{
    common::AppContext::Variant variant;
    variant.programName = QStringLiteral("OrvPlayer");
    variant.version = 2;
    variant.dialogsEnabled = false;
    variant.logSoundErrors = false;
    return variant;
}

// Holds no MxSound of its own: the variant goes to the base constructor, and the test then builds
// the MxSound on that context.
class PlayerSoundTest : public SoundTest
{
protected:
    PlayerSoundTest() : SoundTest(Player()) {}
};

} // namespace

TEST_F(MxSoundTest, ARelativeNamePlaysTheFileOfThatNameInTheCurrentFolderUntilItEnds)
{
    const QString file = WriteWave(QStringLiteral("a.wav"), 100);
    // The folder in the name is dropped: "altrove\a.wav" is looked up as a.wav in the current
    // folder, and the channel then holds that full path.
    EXPECT_TRUE(sound.PlaySound(QStringLiteral("altrove\\a.wav"), 23));
    EXPECT_EQ(Held(23), file);
    EXPECT_TRUE(sound.Playing(file, 23));
    // The wave is 100 long: after 99 it still plays, and one more step ends it. This pins the end
    // to the exact step.
    Render(99);
    EXPECT_TRUE(sound.Playing(file, 23));
    Render(1);
    EXPECT_FALSE(sound.Playing(file, 23));
}

TEST_F(MxSoundTest, WhatPlaySoundRefuses)
{
    WriteWave(QStringLiteral("a.wav"), 100);
    folder.Write(QStringLiteral("a.txt"), "testo");
    // The result and the channel's state are checked separately, since they can differ: the text
    // file gives true although nothing plays on channel 22. A refusal by a switch or by the
    // language shows no box, unlike a file that is not there.
    struct Case
    {
        const char* name;
        std::function<void(runtime::MxSound&)> setUp;
        const char* file;
        int channel;
        bool result;
        QString box; // the warning shown, if any
    } cases[] = {
        {"missing file", {}, "manca.wav", 22, false,
         QStringLiteral("Manca il file ") + platform::ShownPath(folder.Suite(QStringLiteral("manca.wav"))) + QLatin1Char('.')},
        {"node sounds off", [](runtime::MxSound& s) { s.setNodeSoundActive(false); }, "a.wav", 20, false, {}},
        {"sound track off", [](runtime::MxSound& s) { s.setSoundTrackActive(false); }, "a.wav", 15, false, {}},
        {"no version in the language", [](runtime::MxSound& s) { s.setCountry(2); }, "a[ITA].wav", 22, false, {}},
        {"another kind of file", {}, "a.txt", 22, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new MxSound for each case keeps a switch or country set by one case from reaching the
        // next.
        runtime::MxSound s(mixer);
        s.Inizialize();
        if (c.setUp)
            c.setUp(s);
        if (!c.box.isEmpty())
            prompts().AnswerMessage(platform::MsgResult::Ok);
        // The list of boxes grows over the cases, so the check compares with the count taken just
        // before the call.
        const size_t asked = prompts().Asked().size();
        EXPECT_EQ(s.PlaySound(QString::fromLatin1(c.file), c.channel), c.result);
        s.fxdWave->setChannel(c.channel);
        EXPECT_EQ(s.fxdWave->Status(), 0);
        ASSERT_EQ(prompts().Asked().size(), asked + (c.box.isEmpty() ? 0 : 1));
        if (!c.box.isEmpty()) {
            EXPECT_EQ(prompts().Asked().back().text, c.box);
        }
    }
}

TEST_F(MxSoundTest, AFileThatCannotBeLoadedIsShownWithItsErrorAndChangesNothing)
{
    const QByteArray good = Wav(22050, 1, 16, soundtest::Constant(100, 2205));
    QByteArray truncated = good;
    // The header still announces the full length, so the samples end before the size it gives.
    truncated.chop(100);
    QByteArray pastTheEnd = good;
    // In this 44-byte header the size sits at offset 40. It now claims 100000 bytes, more than
    // follow it.
    pastTheEnd.replace(40, 4, soundtest::U32(100000)); // the "data" chunk's size
    // A well-formed RIFF file around valid MIDI data, but with the form type XMID where RMID is
    // expected.
    const QByteArray noRmid = soundtest::Riff("XMID", soundtest::Chunk("data", soundtest::Smf()));

    const QString held = WriteWave(QStringLiteral("a.wav"), 100);
    // Puts a good sound in channel 22, so that a failed load which cleared or replaced it would
    // show.
    ASSERT_TRUE(sound.PlaySound(held, 22));
    const struct
    {
        const char* name;
        QByteArray bytes;
    } cases[] = {{"corta.wav", truncated}, {"oltre.wav", pastTheEnd}, {"senza.rmi", noRmid}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = folder.Write(QString::fromLatin1(c.name), c.bytes);
        prompts().AnswerMessage(platform::MsgResult::Ok);
        EXPECT_FALSE(sound.PlaySound(file, 22));
        const QString shown = prompts().Asked().back().text;
        const QString head = QStringLiteral("Errore nel caricamento del file: ") + platform::ShownPath(file)
                             + QStringLiteral(".\nErrore 321 (");
        // The text between the parentheses depends on the kind of damage, so just the fixed start
        // and the end are compared.
        EXPECT_TRUE(shown.startsWith(head) && shown.endsWith(QLatin1String(")."))) << shown.toStdString();
        EXPECT_EQ(Held(22), held);
        EXPECT_TRUE(sound.fxdMidi->FileName().isEmpty());
    }
}

TEST_F(MxSoundTest, VolumeAndPanOfALinkSound)
{
    const QString file = WriteWave(QStringLiteral("a.wav"), 100);
    ASSERT_TRUE(sound.PlaySound(file, 22, 50, 300));
    // The volume goes from percent to hundredths of a decibel, (50 - 100) * 100 = -5000, while the
    // pan of a link sound is passed on unchanged. No channel is selected here: the reads rely on
    // PlaySound leaving channel 22 current.
    EXPECT_EQ(sound.fxdWave->Volume(), -5000);
    EXPECT_EQ(sound.fxdWave->Pan(), 300);
    // Left out, the volume stays and the pan goes back to the middle.
    ASSERT_TRUE(sound.PlaySound(file, 22));
    EXPECT_EQ(sound.fxdWave->Volume(), -5000);
    EXPECT_EQ(sound.fxdWave->Pan(), 0);
}

TEST_F(MxSoundTest, TheControlsErrorAfterPlayingGoesToTheLog)
{
    const QString file = WriteWave(QStringLiteral("a.wav"), 100);
    sound.CloseDirectSound();
    // PlaySound still gives true with the device closed, whereas PlayObjectSound gives 0, because
    // its result is the channel to wait on.
    EXPECT_TRUE(sound.PlaySound(file, 22));
    EXPECT_TRUE(Log().contains("MxSound.PlaySound: 30001, Il dispositivo audio non"));
    EXPECT_EQ(sound.PlayObjectSound(file), 0);
    EXPECT_TRUE(Log().contains("MxSound.PlayObjectSound: 30001"));
}

TEST_F(PlayerSoundTest, ThePlayerDoesNotLogTheControlsErrorAfterPlaying)
{
    // Inizialize is not called on this one. The results match those with a closed device, but the
    // log stays empty.
    runtime::MxSound sound(mixer);
    const QString file = WriteWave(QStringLiteral("a.wav"), 100);
    EXPECT_TRUE(sound.PlaySound(file, 22));
    EXPECT_EQ(sound.PlayObjectSound(file), 0);
    EXPECT_TRUE(Log().isEmpty()) << Log().toStdString();
}

TEST_F(MxSoundTest, ObjectSoundsTakeTheFirstFreeChannelAndTheEleventhTakesChannelOne)
{
    for (int i = 1; i <= 10; ++i) {
        const QString file = WriteWave(QStringLiteral("o%1.wav").arg(i), 100);
        EXPECT_EQ(sound.PlayObjectSound(file), i);
    }
    // No Render has run since the first sound, so channels 1 to 10 are all busy. The eleventh then
    // replaces the sound in channel 1 instead of being refused.
    const QString eleventh = WriteWave(QStringLiteral("o11.wav"), 100);
    EXPECT_EQ(sound.PlayObjectSound(eleventh), 1);
    EXPECT_EQ(Held(1), eleventh);
    Render(100);
    // o5.wav was last held by channel 5, yet it gets channel 1: what counts is the first free
    // channel, not where the file was before.
    EXPECT_EQ(sound.PlayObjectSound(folder.Suite(QStringLiteral("o5.wav"))), 1);
}

TEST_F(MxSoundTest, ObjectSoundSettings)
{
    // The object's frequency is in kHz; 0 and a new record's 1 play at the
    // file's own rate.
    const QString file = WriteWave(QStringLiteral("a.wav"), 100, 22050);
    // Volume is (v - 100) * 100, so 50 gives -5000 and 0 gives -10000. Frequency is multiplied by
    // 1000 and pan by 100. 44.1f is stored slightly below 44.1, so cutting off the exact product
    // would give 44099 instead of 44100.
    const struct
    {
        float volume;
        float frequency;
        qint16 pan;
        int hundredthsDb;
        int hertz;
        int panHundredths;
    } cases[] = {
        {100, 0, 0, 0, 22050, 0},
        {100, 1, 0, 0, 22050, 0},
        {50, 22, -30, -5000, 22000, -3000},
        {0, 44.1f, 100, -10000, 44100, 10000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frequency);
        // Frees the object channels. Otherwise the sound of the previous case would still hold
        // channel 1 and this one would get channel 2.
        sound.StopSound(-2);
        ASSERT_EQ(sound.PlayObjectSound(file, c.volume, c.frequency, c.pan), 1);
        EXPECT_EQ(sound.fxdWave->Volume(), c.hundredthsDb);
        EXPECT_EQ(sound.fxdWave->Frequency(), c.hertz);
        EXPECT_EQ(sound.fxdWave->Pan(), c.panHundredths);
    }
}

TEST_F(MxSoundTest, ObjectSoundsThatDoNotPlay)
{
    const QString file = WriteWave(QStringLiteral("a.wav"), 100);
    prompts().AnswerMessage(platform::MsgResult::Ok);
    EXPECT_EQ(sound.PlayObjectSound(folder.Suite(QStringLiteral("manca.wav"))), 0);
    EXPECT_EQ(prompts().Messages().back(),
              QStringLiteral("Manca il file ") + platform::ShownPath(folder.Suite(QStringLiteral("manca.wav"))) + QLatin1Char('.'));

    // A value the control refuses leaves the object without a channel to wait on.
    EXPECT_EQ(sound.PlayObjectSound(file, 150), 0);
    EXPECT_TRUE(Log().contains("MxSound.PlayObjectSound: 380, "));

    sound.setSlideSoundActive(false);
    // Channel 1 is idle after the refused volume, so the 0 that follows comes from the slide sound
    // switch.
    EXPECT_EQ(Status(1), 0);
    EXPECT_EQ(sound.PlayObjectSound(file), 0);
}

TEST_F(MxSoundTest, StopSoundModes)
{
    const QString file = WriteWave(QStringLiteral("a.wav"), 1000);
    // Inizialize comes first because mode -1 closes the device. A failing ASSERT_TRUE leaves just
    // this lambda, not the test.
    const auto playAll = [&] {
        sound.Inizialize();
        for (int channel : {1, 2, 10, 15, 20, 22})
            ASSERT_TRUE(sound.PlaySound(file, channel));
    };
    const auto playing = [&] {
        QList<int> channels;
        for (int channel : {1, 2, 10, 15, 20, 22})
            if (Status(channel))
                channels << channel;
        return channels;
    };

    playAll();
    // These modes stop nothing. Mode 1 in particular is not taken as channel 1, which goes on
    // playing.
    for (int mode : {0, 1, -4})
        sound.StopSound(mode);
    EXPECT_EQ(playing(), QList<int>({1, 2, 10, 15, 20, 22}));

    // Mode -2 covers the object channels, here 1, 2 and 10, and also empties them. A channel
    // number such as 22 stops that channel but keeps its file, and -3 ends the sound track on 15.
    sound.StopSound(-2);
    EXPECT_EQ(playing(), QList<int>({15, 20, 22}));
    EXPECT_TRUE(Held(2).isEmpty()) << "slide sounds are let go";
    sound.StopSound(22);
    EXPECT_EQ(playing(), QList<int>({15, 20}));
    EXPECT_EQ(Held(22), file) << "a stopped channel keeps its sound";
    sound.StopSound(-3);
    EXPECT_EQ(playing(), QList<int>({20}));

    playAll();
    sound.StopSound(-1);
    EXPECT_EQ(playing(), QList<int>());
    EXPECT_FALSE(sound.fxdWave->IsOpen());
}

TEST_F(MxSoundTest, PausesAreCountedAndKeepTheReadersSwitches)
{
    const QString file = WriteWave(QStringLiteral("a.wav"), 1000);
    // Switched off before the pauses so that a reopening which reset the switches would be
    // noticed. Channel 22 does not depend on this switch.
    sound.setNodeSoundActive(false);
    ASSERT_TRUE(sound.PlaySound(file, 22));

    sound.PauseDirectSound(true); // a movie
    EXPECT_EQ(Status(22), 0);
    sound.PauseDirectSound(true); // speech
    sound.PauseDirectSound(false);
    EXPECT_FALSE(sound.fxdWave->IsOpen()) << "one pause is still held";
    sound.PauseDirectSound(false);
    EXPECT_TRUE(sound.fxdWave->IsOpen());
    EXPECT_EQ(sound.Pauses(), 0);
    EXPECT_FALSE(sound.NodeSoundActive()) << "reopening keeps the reader's choice";
    // The count must stay at 0. If it fell to -1, the next pause would bring it back to 0 and be
    // lost.
    sound.PauseDirectSound(false);
    EXPECT_EQ(sound.Pauses(), 0) << "releasing without a pause does nothing";

    // A node change releases every pause.
    for (int i = 0; i < 3; ++i)
        sound.PauseDirectSound(true);
    // One call undoes three pauses, where PauseDirectSound(false) would be needed three times.
    sound.ReleasePauses();
    EXPECT_TRUE(sound.fxdWave->IsOpen());
    EXPECT_EQ(sound.Pauses(), 0);

    // Play mode's start opens the device and switches everything on.
    sound.PauseDirectSound(true);
    sound.Inizialize();
    EXPECT_TRUE(sound.fxdWave->IsOpen());
    EXPECT_EQ(sound.Pauses(), 0);
    EXPECT_TRUE(sound.NodeSoundActive());
}
