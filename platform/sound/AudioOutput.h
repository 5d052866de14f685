#pragma once

#include "platform/sound/Mixer.h"

#include <QString>
#include <QThread>

namespace platform::sound {

class OutputWorker;

// The thread that carries a mixer's stream to the sound device: every few
// milliseconds it mixes what the QAudioSink has room for and writes it; with
// no device, BREVANO_AUDIO=null or a device that fails, it mixes what the
// clock says is due and drops it. While no source sounds it sleeps, until
// the mixer wakes it; a device that has played out what it held is
// suspended, so that nothing of the output runs while the program waits.
class AudioOutput
{
public:
    // allowDevice false always takes the null output. Returns once the
    // output runs.
    AudioOutput(Mixer& mixer, bool allowDevice);
    ~AudioOutput();

    Mixer::Running Kind() const;
    QString DeviceName() const;
    bool Resting() const;

private:
    QThread m_thread;
    OutputWorker* m_worker = nullptr;
    Mixer* m_mixer = nullptr;
};

} // namespace platform::sound
