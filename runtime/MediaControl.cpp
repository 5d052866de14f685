/*
 * Passes command strings, error lookups and the choice of CD drive on to the one interpreter it
 * owns, which it either creates or takes over at construction.
 */
#include "runtime/MediaControl.h"

#include "platform/sound/MciInterpreter.h"
#include "platform/sound/SoundRecorder.h"

namespace runtime {

MediaControl::MediaControl()
    : m_interpreter(std::make_unique<platform::sound::MciInterpreter>())
{
}

MediaControl::MediaControl(std::unique_ptr<platform::sound::MciInterpreter> interpreter)
    : m_interpreter(std::move(interpreter))
{
}

// Defined here because unique_ptr needs the complete MciInterpreter to delete it, and the header
// only declares that class.
MediaControl::~MediaControl() = default;

int MediaControl::Send(const QString& command, QString* answer)
{
    return m_interpreter->Send(command, answer);
}

QString MediaControl::ErrorText(int code) const
{
    return m_interpreter->ErrorText(code);
}

bool MediaControl::Recorded(const QString& alias) const
{
    const platform::sound::SoundRecorder* recorder = m_interpreter->Recorder(alias);
    return recorder && recorder->Recorded();
}

void MediaControl::setCdDrives(platform::sound::CdDriveFactory factory)
{
    m_interpreter->setCdDrives(std::move(factory));
}

} // namespace runtime
