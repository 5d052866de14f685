#pragma once

#include "platform/sound/WaveChannel.h"

#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>

namespace platform::sound {
class Mixer;
}

namespace platform::speech {

// Speaks one sound at a time on a wave channel of a mixer. The mixer plays on
// its own thread (or at the pace of the clock on the null output); a timer on
// this object's thread notices the end of the sound.
class SpeechPlayer : public QObject
{
public:
    // Gets the frames of the sound that were played, all of them.
    using FinishedHandler = std::function<void(qint64 frames)>;

    explicit SpeechPlayer(sound::Mixer& mixer, QObject* parent = nullptr);
    ~SpeechPlayer() override;

    void setFinishedHandler(FinishedHandler handler) { m_finished = std::move(handler); }

    // Plays a sound from its start; one playing stops first (as by Stop).
    // The mixer's output starts with the first sound.
    void Play(std::shared_ptr<const sound::WaveSound> sound);
    // Stops the sound and gives the frames of it that were played; the
    // finished handler is not called.
    qint64 Stop();
    // True from Play until the sound ended or was stopped.
    bool Playing() const { return m_playing; }

private:
    void Poll();

    sound::Mixer& m_mixer;
    sound::WaveChannel m_channel;
    QTimer m_poll;
    bool m_attached = false;
    bool m_playing = false;
    FinishedHandler m_finished;
};

} // namespace platform::speech
