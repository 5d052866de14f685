/*
 * Sends command strings to the interpreter and compares the error numbers and answers that come
 * back. A fake disc that logs its calls, a manual mixer and a null capture stand in for the
 * hardware; only the last test uses the system's drive, and it skips when there is no audio disc.
 * A device must be opened before other commands can name it, by its alias or, without one, by its
 * own name. The time format set on the disc decides how later positions are read and written, so
 * the order of commands matters throughout.
 */
#include "SoundFixtures.h"

#include "platform/sound/AudioCapture.h"
#include "platform/sound/MciInterpreter.h"
#include "platform/sound/Mixer.h"
#include "platform/sound/SoundRecorder.h"

#include "tests/support/EventWait.h"
#include "tests/support/FakeCdDrive.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <gtest/gtest.h>

using namespace platform::sound;

namespace {

struct Interpreter
{
    // The disc and the mixer come before the interpreter, whose factories reach back to them, so
    // both outlive it.
    testsupport::FakeDisc disc;
    Mixer mixer{Mixer::Output::Manual};
    MciInterpreter mci{[this] { return std::make_unique<SoundRecorder>(mixer, AudioCapture::CreateNull()); },
                       disc.Factory()};

    // Folds error and answer into one string, so that a failed command shows up in a comparison as
    // "error" and its number instead of an empty answer.
    QString Ask(const QString& command)
    {
        QString answer;
        const int e = mci.Send(command, &answer);
        return e ? QStringLiteral("error %1").arg(e) : answer;
    }
};

} // namespace

TEST(MciInterpreter, TheCdAnswersThatThereIsNoDrive)
{
    Interpreter it;
    it.disc.inDrive = false;
    const int open = it.mci.Send("open cdaudio alias cd wait shareable");
    EXPECT_EQ(open, MciError::NoCdDrive);
    EXPECT_EQ(it.mci.ErrorText(open), "Nessuna unità CD audio disponibile.");
    // Starts with some text to show that a failing command empties the answer and leaves no stale
    // value behind.
    QString mode = "x";
    EXPECT_EQ(it.mci.Send("status cd mode", &mode), MciError::InvalidDevice);
    EXPECT_EQ(mode, "");
    for (const char* command : {"set cd time format tmsf wait", "seek cd to 3", "play cd", "pause cd", "stop cd",
                                "close cd"})
        EXPECT_EQ(it.mci.Send(command), MciError::InvalidDevice) << command;
}

TEST(MciInterpreter, RefusesWhatItDoesNotKnowWithATextForEveryError)
{
    Interpreter it;
    // Commands, keywords and aliases ignore case: this open is in capitals, and the alias newsound
    // further down counts as a duplicate of NewSound.
    ASSERT_EQ(it.mci.Send("OPEN NEW TYPE waveaudio ALIAS NewSound"), 0);
    // All cases run against the one open recorder. An unknown command word is told before a
    // missing device name, and an unknown device apart from an unknown keyword. Text after the
    // closing quote of a file name is read as a further keyword, so it is refused rather than made
    // part of the name.
    const struct
    {
        const char* command;
        int error;
    } cases[] = {
        {"", MciError::UnrecognizedCommand},
        {"jump NewSound", MciError::UnrecognizedCommand},
        {"record", MciError::MissingParameter},
        {"record OldSound", MciError::InvalidDevice},
        {"record NewSound sideways", MciError::UnrecognizedKeyword},
        {"record NewSound insert", MciError::UnrecognizedKeyword},
        {"play NewSound from", MciError::MissingParameter},
        {"play NewSound from ten", MciError::BadInteger},
        {"seek NewSound to -5", MciError::BadInteger},
        {"seek NewSound", MciError::MissingParameter},
        {"set NewSound time format tmsf", MciError::UnrecognizedKeyword},
        {"status NewSound volume", MciError::UnrecognizedKeyword},
        {"save NewSound wait", MciError::MissingParameter},
        {"save NewSound \"C:\\tmp\\a.wav wait", MciError::MissingQuote},
        {"save NewSound \"C:\\tmp\\a.wav\" & rm", MciError::UnrecognizedKeyword},
        {"open new type WaveAudio alias newsound", MciError::DuplicateAlias},
        {"open new type AVIVideo alias Film", MciError::UnsupportedDevice},
        {"open new type WaveAudio", MciError::MissingParameter},
        {"open C:\\film.avi alias Film", MciError::UnsupportedDevice},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(it.mci.Send(c.command), c.error) << c.command;
        EXPECT_FALSE(it.mci.ErrorText(c.error).isEmpty()) << c.command;
    }
    QString answer;
    // After all the refusals the recorder is still open and idle, so none of the bad commands
    // started or closed it.
    EXPECT_EQ(it.mci.Send("Status NEWSOUND Mode wait", &answer), 0);
    EXPECT_EQ(answer, "stopped");
    EXPECT_EQ(it.mci.Send("close newsound"), 0);
    EXPECT_EQ(it.mci.Send("status NewSound mode"), MciError::InvalidDevice);
}

TEST(MciInterpreter, CdPositionsAreReadAndWrittenInTheTimeFormat)
{
    Interpreter it;
    ASSERT_EQ(it.mci.Send("open cdaudio alias cd wait shareable"), 0);
    // The rows build on each other, as format and position carry over. The drive counts 75 frames
    // a second, so 0:30:00 is 2250 and the disc's end at 78 s is 5850. Tracks 2, 3 and 4 begin at
    // 20, 30 and 70 s. Hence 4:00:05:30 is 5250 + 5 * 75 + 30 = 5655, and minute 1, frame 4500,
    // lies in track 3. A "to" that names a track ends at its start, so "to 2" gives 1500.
    const struct
    {
        const char* command;
        const char* answer; // the status answer, or the drive's last call
    } cases[] = {
        // msf, the default: minutes, seconds and frames of the disc
        {"status cd time format", "msf"},
        {"status cd length", "01:18:00"},
        {"status cd number of tracks", "4"},
        {"status cd position track 2", "00:20:00"},
        {"play cd from 0:30:00", "play 2250 5850"},
        {"seek cd to 1", "stop"}, // a lone number is the first field: minute 1
        {"status cd position", "01:00:00"},
        {"status cd current track", "3"},
        // tmsf: a lone number is a track
        {"set cd time format tmsf wait", ""},
        {"seek cd to 2", "stop"},
        {"status cd position", "02:00:00:00"},
        {"play cd", "play 1500 5850"},
        {"status cd mode", "playing"},
        {"play cd from 1:00:10:00 to 2", "play 750 1500"},
        {"play cd from 4:00:05:30", "play 5655 5850"},
        {"status cd length track 2", "00:10:00"},
        {"status cd position track 4", "04:00:00:00"},
        {"status cd type track 3", "other"},
        {"status cd type track 1", "audio"},
        // milliseconds from the start of the disc
        {"set cd time format ms", ""},
        {"status cd position track 2", "20000"},
        {"status cd length track 4", "8000"},
        {"play cd from 1000 to 2000", "play 75 150"},
    };
    for (const auto& c : cases) {
        const QString answer = it.Ask(c.command);
        // Rows that expect "play" or "stop" are checked against the last call the drive received,
        // the others against the text answer. The isEmpty() test is needed because back() must not
        // be called on an empty list.
        if (QString(c.answer).startsWith("play ") || QString(c.answer) == "stop")
            EXPECT_EQ(it.disc.calls.isEmpty() ? QString() : it.disc.calls.back(), c.answer) << c.command;
        else
            EXPECT_EQ(answer, c.answer) << c.command;
    }
}

TEST(MciInterpreter, CdPositionsOffTheDiscAndBadCommandsAreRefused)
{
    Interpreter it;
    ASSERT_EQ(it.mci.Send("open cdaudio alias cd"), 0);
    ASSERT_EQ(it.mci.Send("set cd time format tmsf"), 0);
    // The disc has four tracks, which rules out 0, 5 and 9. In 2:00:60:00 the seconds field is too
    // large, and 4:00:09:00 comes to 70 + 9 = 79 s on a disc of 78 s. Too many fields make a
    // malformed number, not one out of range.
    const struct
    {
        const char* command;
        int error;
    } cases[] = {
        {"seek cd to 5", MciError::OutOfRange},
        {"seek cd to 0", MciError::OutOfRange},
        {"seek cd to 2:00:60:00", MciError::OutOfRange},
        {"seek cd to 4:00:09:00", MciError::OutOfRange}, // past the end of the disc
        {"seek cd to 1:2:3:4:5", MciError::BadInteger},
        {"play cd from 3 to 2", MciError::OutOfRange},
        {"play cd from x", MciError::BadInteger},
        {"play cd from", MciError::MissingParameter},
        {"play cd backwards", MciError::UnrecognizedKeyword},
        {"status cd length track 9", MciError::OutOfRange},
        {"status cd volume", MciError::UnrecognizedKeyword},
        {"status cd", MciError::MissingParameter},
        {"set cd time format smpte", MciError::UnrecognizedKeyword},
        {"set cd door open", MciError::UnrecognizedKeyword},
        {"record cd", MciError::UnrecognizedCommand},
        {"open cdaudio alias disco", MciError::DuplicateAlias}, // one drive, one name
        {"open new type waveaudio alias CD", MciError::DuplicateAlias},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(it.mci.Send(c.command), c.error) << c.command;
        EXPECT_FALSE(it.mci.ErrorText(c.error).isEmpty()) << c.command;
    }
    // A refused command must not touch the drive at all, not even with a stop.
    EXPECT_TRUE(it.disc.calls.isEmpty()) << it.disc.calls.join(", ").toStdString();
    ASSERT_EQ(it.mci.Send("set cd time format ms"), 0);
    // The end itself is a valid position: 78 s is 78000 ms, and 78100 lies past it.
    EXPECT_EQ(it.mci.Send("seek cd to 78100"), MciError::OutOfRange);
    EXPECT_EQ(it.mci.Send("seek cd to 78000"), 0) << "the end of the disc";

    // The position is valid this time, so the failure comes from the drive and gets an error of
    // its own.
    it.disc.plays = false;
    EXPECT_EQ(it.mci.Send("play cd from 0"), MciError::CdFailure);
    EXPECT_EQ(it.mci.ErrorText(MciError::CdFailure), QString::fromUtf8("L'unità CD non riesce a riprodurre il disco."));
}

TEST(MciInterpreter, ACdPauseStopsWhereItIsAndPlayOrResumeGoOnFromThere)
{
    Interpreter it;
    ASSERT_EQ(it.mci.Send("open cdaudio"), 0) << "the device's own name when no alias is given";
    ASSERT_EQ(it.mci.Send("set cdaudio time format tmsf"), 0);
    ASSERT_EQ(it.mci.Send("play cdaudio from 2 to 4"), 0);
    // Moves the fake disc by hand to 100 frames after the start of track 2 at 1500. At 75 frames a
    // second that is 1 s and 25 frames, hence the answer 02:00:01:25.
    it.disc.position = 1600;
    ASSERT_EQ(it.mci.Send("pause cdaudio"), 0);
    // A paused disc answers "stopped"; there is no separate word for the pause.
    EXPECT_EQ(it.Ask("status cdaudio mode"), "stopped");
    EXPECT_EQ(it.Ask("status cdaudio position"), "02:00:01:25");
    ASSERT_EQ(it.mci.Send("resume cdaudio"), 0);
    EXPECT_EQ(it.disc.calls.back(), "play 1600 5250") << "resume keeps the end of the range";
    ASSERT_EQ(it.mci.Send("resume cdaudio"), 0);
    EXPECT_EQ(it.disc.calls.size(), 3) << "resume while playing does nothing";
    ASSERT_EQ(it.mci.Send("stop cdaudio"), 0);
    // The stop dropped the range set by "from 2 to 4" but not the position, so this starts at 1600
    // and runs to 5850 where the resume ended at 5250.
    ASSERT_EQ(it.mci.Send("play cdaudio"), 0);
    EXPECT_EQ(it.disc.calls.back(), "play 1600 5850") << "play without a range goes to the end of the disc";

    it.disc.Finish();
    EXPECT_EQ(it.Ask("status cdaudio mode"), "stopped");
    EXPECT_EQ(it.Ask("status cdaudio current track"), "4");

    ASSERT_EQ(it.mci.Send("close cdaudio"), 0);
    EXPECT_EQ(it.mci.Send("status cdaudio mode"), MciError::InvalidDevice);
    ASSERT_EQ(it.mci.Send("open cdaudio alias cd"), 0) << "a closed drive opens again";
    // The format set before the close is forgotten, and the new opening starts with the default
    // again.
    EXPECT_EQ(it.Ask("status cd time format"), "msf");
    EXPECT_EQ(it.disc.opened, 2);
}

// Plays the disc in the system's drive for a moment, where there is one.
TEST(MciInterpreter, TheSystemsDrivePlaysAnAudioDisc)
{
    QString why;
    // Only asks whether a disc can be played. The result is a temporary, gone before the
    // interpreter opens the drive for itself.
    if (!OpenSystemCdDrive(&why))
        GTEST_SKIP() << "no audio disc to play: " << why.toStdString();
    // No wave device is opened here, so the recorder factory may return null. Without a second
    // argument the interpreter does not get the fake disc.
    MciInterpreter mci{[] { return std::unique_ptr<SoundRecorder>(); }};
    ASSERT_EQ(mci.Send("open cdaudio alias cd wait shareable"), 0);
    ASSERT_EQ(mci.Send("set cd time format tmsf wait"), 0);
    QString first;
    // Looks for the first audio track, as a disc may begin with data. If there is none, the status
    // command fails past the last track and the ASSERT ends the loop.
    for (int track = 1; first.isEmpty(); ++track) {
        QString type;
        ASSERT_EQ(mci.Send(QStringLiteral("status cd type track %1").arg(track), &type), 0);
        if (type == "audio")
            first = QString::number(track);
    }
    ASSERT_EQ(mci.Send("play cd from " + first), 0);
    QString mode;
    ASSERT_EQ(mci.Send("status cd mode", &mode), 0);
    EXPECT_EQ(mode, "playing");
    // The start of the track as tmsf writes it, with two digits a field: track 1 gives
    // 01:00:00:00.
    QString position = first.rightJustified(2, '0') + ":00:00:00";
    const QString start = position;
    QElapsedTimer waited;
    waited.start();
    // Ends at the first change of position, or at the time limit when the disc does not move; the
    // check after the loop tells the two apart.
    while (position == start && waited.elapsed() < testsupport::kEventWaitMilliseconds) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        ASSERT_EQ(mci.Send("status cd position", &position), 0);
    }
    EXPECT_NE(position, start) << "the position moves while the disc plays";
    ASSERT_EQ(mci.Send("pause cd"), 0);
    ASSERT_EQ(mci.Send("status cd mode", &mode), 0);
    EXPECT_EQ(mode, "stopped");
    EXPECT_EQ(mci.Send("close cd"), 0);
}
