#pragma once

#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace platform::sound {

class SoundRecorder;
struct MciWord;

// Numbers of the media-control errors, for ErrorText.
namespace MciError {
constexpr int None = 0;
constexpr int UnrecognizedKeyword = 259;
constexpr int UnrecognizedCommand = 261;
constexpr int DeviceFailure = 262;
constexpr int InvalidDevice = 263;
constexpr int NoCdDrive = 264;
constexpr int MissingParameter = 265;
constexpr int BadInteger = 266;
constexpr int CannotSave = 267;
constexpr int DuplicateAlias = 268;
constexpr int UnsupportedDevice = 269;
constexpr int MissingQuote = 270;
} // namespace MciError

// The media-control strings of the programs, carried out by our own
// interpreter: the sound recorder ("open new type WaveAudio alias NewSound",
// then record, play, stop, seek, status, save and close on its alias) and
// the audio CD ("open cdaudio alias cd ..."), which answers that there is no
// drive. Verbs, device names and keywords are read without regard to case; a
// file name is one word or a text in double quotes. "wait", "notify" and
// "shareable" are accepted: every command is done when Send returns, but
// record and play go on in the background until stopped.
class MciInterpreter
{
public:
    using RecorderFactory = std::function<std::unique_ptr<SoundRecorder>()>;

    // The factory makes the recorder of each "open new"; by default one on
    // the shared mixer and the default input.
    explicit MciInterpreter(RecorderFactory factory = {});
    ~MciInterpreter();
    MciInterpreter(const MciInterpreter&) = delete;
    MciInterpreter& operator=(const MciInterpreter&) = delete;

    // Carries out one command string: MciError::None, or the error's number.
    // A status query's answer goes into answer ("" for other commands).
    int Send(const QString& command, QString* answer = nullptr);
    // The text of an error number; for the last error, followed by what went
    // wrong when there is more to say (the reason a save failed).
    QString ErrorText(int code) const;

    // The recorder open under an alias; null when there is none.
    SoundRecorder* Recorder(const QString& alias) const;

private:
    int Open(const std::vector<MciWord>& words);
    int RunOnRecorder(const QString& verb, SoundRecorder& recorder, const std::vector<MciWord>& words,
                      QString* answer);

    RecorderFactory m_factory;
    std::map<QString, std::unique_ptr<SoundRecorder>> m_recorders; // by lower-case alias
    int m_lastError = MciError::None;
    QString m_lastDetail;
};

} // namespace platform::sound
