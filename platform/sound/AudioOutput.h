#pragma once

#include "platform/sound/Mixer.h"

#include <QString>
#include <QThread>

namespace platform::sound {

class OutputWorker;

// The thread that carries a mixer's stream to the sound device: a QAudioSink
// that pulls the mixed stream, or, with no device, BREVANO_AUDIO=null or a
// device that fails, a timer that pulls it at the pace of the clock.
class AudioOutput
{
public:
    // allowDevice false always takes the null output. Returns once the
    // output runs.
    AudioOutput(Mixer& mixer, bool allowDevice);
    ~AudioOutput();

    Mixer::Running Kind() const;
    QString DeviceName() const;

private:
    QThread m_thread;
    OutputWorker* m_worker = nullptr;
};

} // namespace platform::sound
