#pragma once

#include "platform/sound/CdDrive.h"

#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace platform::sound {

class SoundRecorder;
struct MciWord;
struct MciCd;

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
constexpr int OutOfRange = 271;
constexpr int CdFailure = 272;
} // namespace MciError

// The media-control strings of the programs, carried out by our own
// interpreter: the sound recorder ("open new type WaveAudio alias NewSound",
// then record, play, stop, seek, status, save and close on its alias) and
// the audio CD ("open cdaudio alias cd", then set time format, seek, play
// from/to, pause, resume, stop, status and close), which answers that there
// is no drive when none holds an audio disc. Verbs, device names and
// keywords are read without regard to case; a file name is one word or a
// text in double quotes. "wait", "notify" and "shareable" are accepted:
// every command is done when Send returns, but record and play go on in the
// background until stopped.
//
// CD positions are read and written in the device's time format: "msf"
// (the default; minutes:seconds:frames from the start of the disc, 75
// frames a second), "tmsf" (track:minutes:seconds:frames within the track;
// a lone number is a track) or "ms" (milliseconds from the start of the
// disc). The CD knows no paused mode: a pause stops where it is, its mode
// reads "stopped", and "play" or "resume" go on from there.
class MciInterpreter
{
public:
    using RecorderFactory = std::function<std::unique_ptr<SoundRecorder>()>;

    // The factory makes the recorder of each "open new"; by default one on
    // the shared mixer and the default input.
    // The CD factory opens the drive at each "open cdaudio"; by default the
    // system's drive.
    explicit MciInterpreter(RecorderFactory factory = {}, CdDriveFactory cdFactory = {});
    ~MciInterpreter();
    MciInterpreter(const MciInterpreter&) = delete;
    MciInterpreter& operator=(const MciInterpreter&) = delete;

    // Carries out one command string: MciError::None, or the error's number.
    // A status query's answer goes into answer ("" for other commands).
    int Send(const QString& command, QString* answer = nullptr);
    // The text of an error number; for the last error, followed by what went
    // wrong when there is more to say (the reason a save failed).
    QString ErrorText(int code) const;

    // Where the next "open cdaudio" finds its drive; null: the system's.
    void setCdDrives(CdDriveFactory factory);

    // The recorder open under an alias; null when there is none.
    SoundRecorder* Recorder(const QString& alias) const;

private:
    int Open(const std::vector<MciWord>& words);
    int OpenCd(const std::vector<MciWord>& words);
    int RunOnCd(const QString& verb, const std::vector<MciWord>& words, QString* answer);
    int RunOnRecorder(const QString& verb, SoundRecorder& recorder, const std::vector<MciWord>& words,
                      QString* answer);

    RecorderFactory m_factory;
    CdDriveFactory m_cdFactory;
    std::map<QString, std::unique_ptr<SoundRecorder>> m_recorders; // by lower-case alias
    std::unique_ptr<MciCd> m_cd;                                   // the open CD, if any
    int m_lastError = MciError::None;
    QString m_lastDetail;
};

} // namespace platform::sound
