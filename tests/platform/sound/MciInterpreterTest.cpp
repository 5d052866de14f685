#include "SoundFixtures.h"

#include "platform/sound/AudioCapture.h"
#include "platform/sound/MciInterpreter.h"
#include "platform/sound/Mixer.h"
#include "platform/sound/SoundRecorder.h"

#include <gtest/gtest.h>

using namespace platform::sound;

namespace {

struct Interpreter
{
    Mixer mixer{Mixer::Output::Manual};
    MciInterpreter mci{[this] { return std::make_unique<SoundRecorder>(mixer, AudioCapture::CreateNull()); }};
};

} // namespace

TEST(MciInterpreter, TheCdAnswersThatThereIsNoDrive)
{
    Interpreter it;
    const int open = it.mci.Send("open cdaudio alias cd wait shareable");
    EXPECT_EQ(open, MciError::NoCdDrive);
    EXPECT_EQ(it.mci.ErrorText(open), "Nessuna unità CD audio disponibile.");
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
    ASSERT_EQ(it.mci.Send("OPEN NEW TYPE waveaudio ALIAS NewSound"), 0);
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
    EXPECT_EQ(it.mci.Send("Status NEWSOUND Mode wait", &answer), 0);
    EXPECT_EQ(answer, "stopped");
    EXPECT_EQ(it.mci.Send("close newsound"), 0);
    EXPECT_EQ(it.mci.Send("status NewSound mode"), MciError::InvalidDevice);
}
