/*
 * Drives the sound recorder mostly through media-control command strings, with samples fed by hand
 * in place of a microphone and playback moved on by rendering the mixer. RecorderRig wires these
 * together: Open must come first, since the recorder and its input are made by the factory given
 * to the interpreter, then Record feeds a take and Status reads the result back as text. Saved
 * files are checked from outside, by sox or by parsing them again. The last test uses
 * SoundRecorder directly, with a null input and a clock it sets itself.
 */
#include "SoundFixtures.h"

#include "platform/core/HostPaths.h"
#include "platform/sound/AudioCapture.h"
#include "platform/sound/MciInterpreter.h"
#include "platform/sound/Mixer.h"
#include "platform/sound/SoundRecorder.h"
#include "platform/sound/WaveFile.h"

#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>
#include <csignal>
#include <sys/resource.h>

using namespace platform::sound;
using namespace soundtest;

namespace {

// An input the test feeds by hand.
class FedCapture : public AudioCapture
{
public:
    bool Start(Sink sink) override
    {
        m_sink = std::move(sink);
        return true;
    }
    void Stop() override { m_sink = nullptr; }
    void Feed(const std::vector<int>& samples)
    {
        // A fatal assertion leaves only Feed, not the test that called it.
        ASSERT_TRUE(m_sink) << "not recording";
        // Each int is narrowed to 16 bits, so samples must lie within -32768..32767. The buffer
        // dies when Feed returns, so the sink has to use the data during the call.
        std::vector<qint16> data(samples.begin(), samples.end());
        m_sink(data.data(), qsizetype(data.size()));
    }

private:
    Sink m_sink;
};

// The media-control strings of the recorder, as the recording form sends
// them, over a recorder fed by the test and a mixer it drives.
struct RecorderRig
{
    Mixer mixer{Mixer::Output::Manual};
    // Not owned: it points into the capture that the recorder holds, is null until the factory
    // runs, and is valid only as long as that recorder lives.
    FedCapture* input = nullptr;
    // The factory takes the raw pointer before it moves the capture away. It captures this, so a
    // rig must stay where it was built; mixer is declared earlier and so outlives the recorders
    // that use it.
    MciInterpreter mci{[this] {
        auto capture = std::make_unique<FedCapture>();
        input = capture.get();
        return std::make_unique<SoundRecorder>(mixer, std::move(capture));
    }};
    Folder folder;

    int Send(const QString& command) { return mci.Send(command); }
    QString Status(const char* item)
    {
        QString answer;
        EXPECT_EQ(mci.Send(QStringLiteral("status NewSound %1").arg(item), &answer), 0);
        return answer;
    }
    void Open()
    {
        // Expects no device under this alias yet, so Open suits a fresh rig. The time format set
        // at the end makes lengths and positions milliseconds.
        EXPECT_EQ(Send("close NewSound"), MciError::InvalidDevice);
        EXPECT_EQ(Send("open new type WaveAudio alias NewSound wait"), 0);
        EXPECT_EQ(Send("cue NewSound input wait"), 0);
        EXPECT_EQ(Send("set NewSound time format ms"), 0);
    }
    void Record(const std::vector<int>& samples)
    {
        EXPECT_EQ(Send("record NewSound"), 0);
        EXPECT_EQ(Status("mode"), "recording");
        input->Feed(samples);
        EXPECT_EQ(Send("stop NewSound"), 0);
    }
    void Render(int frames)
    {
        std::vector<float> out(size_t(2 * frames));
        mixer.Render(out.data(), frames);
    }
};

// The lines of "sox --i" about a file.
QString SoxInfo(const QString& hostPath)
{
    QProcess sox;
    sox.start(QStringLiteral("sox"), {QStringLiteral("--i"), hostPath});
    // A failure comes back as text too, so the caller's checks fail and print the reason.
    if (!sox.waitForFinished(20000) || sox.exitCode() != 0)
        return QStringLiteral("sox failed: ") + QString::fromLocal8Bit(sox.readAllStandardError());
    // sox pads its labels into columns; simplified() shrinks each run of blanks and line ends to
    // one space, so callers can search for "Channels : 1".
    return QString::fromLocal8Bit(sox.readAllStandardOutput()).simplified();
}

} // namespace

TEST(Recorder, WritesAWavThatSoxAcceptsWithTheRecordedLength)
{
    ASSERT_FALSE(QStandardPaths::findExecutable("sox").isEmpty()) << "sox is not installed";
    RecorderRig rig;
    rig.Open();
    EXPECT_EQ(rig.Status("mode"), "stopped");
    EXPECT_EQ(rig.Status("length"), "0");
    // 33075 samples at 22050 a second are 1500 ms.
    rig.Record(Sine(12000, 440, 22050, 22050 + 11025));
    EXPECT_EQ(rig.Status("length"), "1500");
    EXPECT_EQ(rig.Status("position"), "1500");
    const QString file = rig.folder.Suite("Voce.wav");
    EXPECT_EQ(rig.Send(QStringLiteral("save NewSound \"%1\" wait").arg(file)), 0);
    EXPECT_EQ(rig.Send("close NewSound"), 0);

    const QString info = SoxInfo(rig.folder.Host("Voce.wav"));
    EXPECT_TRUE(info.contains("Channels : 1")) << info.toStdString();
    EXPECT_TRUE(info.contains("Sample Rate : 22050")) << info.toStdString();
    EXPECT_TRUE(info.contains("Precision : 16-bit")) << info.toStdString();
    EXPECT_TRUE(info.contains("Duration : 00:00:01.50 = 33075 samples")) << info.toStdString();
    EXPECT_TRUE(info.contains("Sample Encoding: 16-bit Signed Integer PCM")) << info.toStdString();
}

TEST(Recorder, RecordingFromAPositionGoesOverWhatStandsThere)
{
    RecorderRig rig;
    rig.Open();
    rig.Record(Constant(100, 22050)); // one second
    EXPECT_EQ(rig.Send("seek NewSound to 500"), 0);
    EXPECT_EQ(rig.Status("position"), "500");
    // 500 ms is sample 11025, and 4410 samples replace 11025 to 15434. The take ends at 700 ms,
    // inside the old second, so the length stays 1000.
    rig.Record(Constant(200, 4410)); // 200 ms from 500 ms on
    EXPECT_EQ(rig.Status("length"), "1000");
    EXPECT_EQ(rig.Status("position"), "700");
    EXPECT_EQ(rig.Send("seek NewSound to end"), 0);
    rig.Record(Constant(300, 2205)); // on past the end
    EXPECT_EQ(rig.Status("length"), "1100");
    EXPECT_EQ(rig.Send(QStringLiteral("save NewSound %1").arg(rig.folder.Suite("take.wav"))), 0);

    const auto sound = WaveFile::Parse(rig.folder.Read("take.wav"));
    // Fatal, because the indexes below need all 24255 samples.
    ASSERT_EQ(sound->Frames(), 22050 + 2205);
    // The checks sit on both sides of each seam: the last old sample, the first and last new ones,
    // the first old one after them, and the start of the appended part.
    EXPECT_EQ(sound->samples[11024], 100);
    EXPECT_EQ(sound->samples[11025], 200);
    EXPECT_EQ(sound->samples[11025 + 4409], 200);
    EXPECT_EQ(sound->samples[11025 + 4410], 100);
    EXPECT_EQ(sound->samples[22050], 300);

    // Recording again after seeking to the start, as the form does, begins a
    // new empty recording.
    EXPECT_EQ(rig.Send("seek NewSound to start"), 0);
    EXPECT_EQ(rig.Send("close NewSound"), 0);
    EXPECT_EQ(rig.Send("open new type WaveAudio alias NewSound wait"), 0);
    EXPECT_EQ(rig.Status("length"), "0");
    EXPECT_FALSE(rig.mci.Recorder("NewSound")->Recorded());
}

TEST(Recorder, PlaysBackFromAPositionToTheEnd)
{
    RecorderRig rig;
    rig.Open();
    rig.Record(Constant(1000, 22050));
    // Another case than in the open command: the alias is found regardless of it.
    EXPECT_TRUE(rig.mci.Recorder("newsound")->Recorded());
    EXPECT_EQ(rig.Send("play NewSound from 500"), 0);
    EXPECT_EQ(rig.Status("mode"), "playing");
    rig.Render(22050 - 100); // 500 ms of 22.05 kHz sound take 22050 frames at 44.1 kHz
    EXPECT_EQ(rig.Status("mode"), "playing");
    // 21950 frames are 497.7 ms, which from 500 gives 997.7, reported as 998.
    EXPECT_EQ(rig.Status("position"), "998");
    rig.Render(100);
    EXPECT_EQ(rig.Status("mode"), "stopped");
    EXPECT_EQ(rig.Status("position"), "1000");
    EXPECT_EQ(rig.Send("play NewSound from 0 to 250"), 0);
    // 250 ms at 44.1 kHz are exactly 11025 frames, so playback stops at the "to" position and not
    // at the end of the sound.
    rig.Render(11025);
    EXPECT_EQ(rig.Status("mode"), "stopped");
    EXPECT_EQ(rig.Status("position"), "250");
}

TEST(Recorder, AFailedSaveKeepsTheOldFile)
{
    RecorderRig rig;
    rig.Open();
    rig.Record(Constant(5, 22050));
    const QString file = rig.folder.Write("Voce.wav", "the old recording");

    // The file system refuses files of more than a kilobyte.
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    // Only the soft limit is lowered. With the hard limit untouched, the process may raise it
    // again afterwards.
    rlimit small = old;
    small.rlim_cur = 1024;
    // Writing past the limit raises SIGXFSZ, which ends the process by default; when it is
    // ignored, the write fails with an error instead. The recording needs 44100 bytes of samples,
    // far over 1024.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &small);
    const int error = rig.Send(QStringLiteral("save NewSound \"%1\" wait").arg(file));
    // Limit and handler belong to the whole process, so both are put back before any check can end
    // or report.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(error, MciError::CannotSave);
    EXPECT_TRUE(rig.mci.ErrorText(error).startsWith("Impossibile salvare il file. (")) << rig.mci.ErrorText(error).toStdString();
    EXPECT_EQ(rig.folder.Read("Voce.wav"), "the old recording");
    // Names lists hidden files too, so a leftover temporary file would show here.
    EXPECT_EQ(rig.folder.Names(), QStringList{"Voce.wav"});
    // The recording is still there to save once the disk has room.
    EXPECT_EQ(rig.Send(QStringLiteral("save NewSound \"%1\" wait").arg(file)), 0);
    EXPECT_EQ(WaveFile::Parse(rig.folder.Read("Voce.wav"))->Frames(), 22050);
}

TEST(Recorder, TheNullInputRecordsSilenceAsLongAsTheClockRuns)
{
    // Declared first, because the capture's clock reads it by reference. Recording runs from 1000
    // to 2000; the 500 added after Stop must not count.
    qint64 now = 1000;
    Mixer mixer(Mixer::Output::Manual);
    SoundRecorder recorder(mixer, AudioCapture::CreateNull([&now] { return now; }));
    recorder.New();
    ASSERT_TRUE(recorder.Record());
    now += 250;
    EXPECT_EQ(recorder.Length(), 250);
    now += 750;
    recorder.Stop();
    now += 500;
    EXPECT_EQ(recorder.Length(), 1000);
    EXPECT_EQ(recorder.ModeText(), "stopped");
}
