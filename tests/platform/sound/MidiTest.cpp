/*
 * Plays a small MIDI file through FxSound into a manually driven mixer, so the tests move time
 * forward by asking for frames. MidiRig joins the two, and its Next both advances playback and
 * measures the energy of the stretch it rendered, each call going on where the last one ended. The
 * tests load a file, send play or stop, then check mode, error code and energy.
 */
#include "SoundFixtures.h"

#include "platform/core/Error.h"
#include "platform/sound/FxSound.h"
#include "platform/sound/MidiSynth.h"
#include "platform/sound/Mixer.h"
#include "platform/sound/SoundError.h"

#include <gtest/gtest.h>

using namespace platform::sound;
using namespace soundtest;

namespace {

struct MidiRig
{
    // Must be declared before midi, which is built from it; members are destroyed in reverse, so
    // midi also goes first.
    Mixer mixer{Mixer::Output::Manual};
    FxSound midi{mixer};
    Folder folder;

    MidiRig() { midi.setDevice(FxSound::MidiDevice); }

    // The energy of the next milliseconds of the mix.
    double Next(int ms)
    {
        // Two floats a frame, left and right interleaved: at 44100 frames a second, 10 ms take 882
        // values, which Render is told as 441 frames.
        std::vector<float> out(size_t(2 * Mixer::kRate * ms / 1000));
        mixer.Render(out.data(), int(out.size() / 2));
        return Energy(out, 0) + Energy(out, 1);
    }
};

// Sets an environment variable for the life of the object.
class ScopedEnv
{
public:
    // The old state is read in the initializers, before the body overwrites it. Only the pointer
    // to the name is kept, so the name must outlive the object, as a literal does.
    ScopedEnv(const char* name, const QByteArray& value)
        : m_name(name)
        , m_had(qEnvironmentVariableIsSet(name))
        , m_old(qgetenv(name))
    {
        qputenv(name, value);
    }
    ~ScopedEnv()
    {
        // qgetenv gives an empty array both for an unset and for an empty variable; m_had tells
        // them apart.
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    const char* m_name;
    bool m_had;
    QByteArray m_old;
};

} // namespace

TEST(Midi, AMidiFileAndTheSameAsRmiPlayUntilTheirEnd)
{
    ASSERT_FALSE(MidiSynth::SoundFontPath().isEmpty()) << "no General MIDI sound font installed";
    for (const char* name : {"tune.mid", "tune.rmi"}) {
        SCOPED_TRACE(name);
        MidiRig rig;
        const QByteArray bytes = QByteArray(name).endsWith(".rmi") ? Rmi(Smf()) : Smf();
        rig.midi.setFileName(rig.folder.Write(name, bytes));
        EXPECT_EQ(rig.midi.Mode(), "stopped");
        rig.midi.setCommand(FxSound::MidiPlay);
        EXPECT_EQ(rig.midi.ErrorCode(), 0) << rig.midi.ErrorText().toStdString();
        EXPECT_EQ(rig.midi.Mode(), "playing");
        EXPECT_GT(rig.Next(300), 1e-5);
        rig.Next(2000); // the half-second note and its release
        EXPECT_EQ(rig.midi.Mode(), "stopped");
        EXPECT_LT(rig.Next(100), 1e-9);
    }
}

TEST(Midi, StopSilencesAtOnceAndVolumeIsTheSynthesizersGain)
{
    MidiRig rig;
    rig.midi.setFileName(rig.folder.Write("tune.mid", Smf()));
    rig.midi.setCommand(FxSound::MidiPlay);
    const double full = rig.Next(200);
    rig.midi.setCommand(FxSound::MidiStop);
    EXPECT_EQ(rig.midi.Mode(), "stopped");
    rig.Next(10); // the notes cut off within a block
    EXPECT_EQ(rig.Next(50), 0);

    rig.midi.SetMember(16, 32767); // half the amplitude, a quarter of the energy
    rig.midi.setCommand(FxSound::MidiPlay);
    // Both measures start at a play command and last 200 ms, so the decay of the note cancels out
    // of the ratio.
    EXPECT_NEAR(rig.Next(200) / full, 0.25, 0.02);
}

TEST(Midi, WithoutASoundFontPlayGivesError343)
{
    // Stands before the rig, so the variable is set while the rig is built and restored only after
    // the rig is destroyed.
    const ScopedEnv font("BREVANO_SOUNDFONT", "/nonexistent/gm.sf2");
    MidiRig rig;
    rig.midi.setFileName(rig.folder.Write("tune.mid", Smf())); // files still load
    rig.midi.setCommand(FxSound::MidiPlay);
    EXPECT_EQ(rig.midi.ErrorCode(), SoundError::NoSoundFont);
    EXPECT_EQ(rig.midi.ErrorText(), "Banco di suoni MIDI non disponibile");
    EXPECT_EQ(rig.midi.Mode(), "stopped");
    EXPECT_EQ(rig.Next(50), 0);
}

TEST(Midi, ABadRmiIsRefusedAndTheLoadedFileStays)
{
    MidiRig rig;
    const QString good = rig.folder.Write("tune.mid", Smf());
    rig.midi.setFileName(good);
    try {
        rig.midi.setFileName(rig.folder.Write("bad.rmi", Smf())); // no RIFF "RMID" wrapping
        ADD_FAILURE() << "loaded";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.number(), SoundError::BadFormat);
        EXPECT_TRUE(e.description().contains("RIFF")) << e.description().toStdString();
    }
    EXPECT_EQ(rig.midi.ErrorCode(), SoundError::BadFormat);
    EXPECT_EQ(rig.midi.FileName(), good);
    rig.midi.setCommand(FxSound::MidiPlay);
    EXPECT_GT(rig.Next(200), 1e-5);
}
