#pragma once

#include "platform/sound/CdDrive.h"

#include <QString>
#include <memory>

namespace platform::sound {
class MciInterpreter;
} // namespace platform::sound

namespace runtime {

// The program's media-control interface: the command strings of the sound
// recorder and the audio CD, carried out by the sound layer's interpreter.
// One lives in the runtime's services; a program (a test) may install one
// that watches the commands go by.
class MediaControl
{
public:
    // An interpreter that records from the default input and plays back
    // through the shared mixer.
    MediaControl();
    explicit MediaControl(std::unique_ptr<platform::sound::MciInterpreter> interpreter);
    virtual ~MediaControl();
    MediaControl(const MediaControl&) = delete;
    MediaControl& operator=(const MediaControl&) = delete;

    // Carries out one command: 0, or the number of its error. A status
    // query's answer goes into answer.
    virtual int Send(const QString& command, QString* answer = nullptr);
    // The text of an error number, for the message that shows it.
    QString ErrorText(int code) const;
    // Whether the recording open under the alias holds anything recorded
    // since it was opened; false when none is open.
    bool Recorded(const QString& alias) const;
    // Where the next "open cdaudio" finds its drive (a test's disc); the
    // system's drive by default.
    void setCdDrives(platform::sound::CdDriveFactory factory);

private:
    std::unique_ptr<platform::sound::MciInterpreter> m_interpreter;
};

} // namespace runtime
