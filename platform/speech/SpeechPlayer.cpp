/*
 * Plays a sound through a channel attached to the mixer once, at the first Play. The channel is
 * touched under the mixer's lock, because the mixer reads it from its own thread. A sound ends
 * either in Stop, which returns the frames, or in Poll, which hands them to the finished handler.
 */
#include "platform/speech/SpeechPlayer.h"

#include "platform/sound/Mixer.h"

namespace platform::speech {

namespace {

// Often enough that the end of a chunk is acknowledged without a pause the
// listener could hear before the next.
constexpr int kPollMs = 10;

} // namespace

SpeechPlayer::SpeechPlayer(sound::Mixer& mixer, QObject* parent)
    : QObject(parent)
    , m_mixer(mixer)
{
    m_poll.setInterval(kPollMs);
    m_poll.setTimerType(Qt::PreciseTimer);
    connect(&m_poll, &QTimer::timeout, this, [this] { Poll(); });
}

// The mixer holds a pointer to m_channel, so it must let go of it before the member is destroyed.
SpeechPlayer::~SpeechPlayer()
{
    if (m_attached)
        m_mixer.Detach(&m_channel);
}

void SpeechPlayer::Play(std::shared_ptr<const sound::WaveSound> sound)
{
    Stop();
    if (!m_attached) {
        m_mixer.Start();
        m_mixer.Attach(&m_channel);
        m_attached = true;
    }
    {
        const auto lock = m_mixer.Lock();
        m_channel.SetSound(std::move(sound), QString());
        m_playing = m_channel.Play();
    }
    if (m_playing)
        m_poll.start();
}

qint64 SpeechPlayer::Stop()
{
    if (!m_playing)
        return 0;
    m_playing = false;
    m_poll.stop();
    const auto lock = m_mixer.Lock();
    m_channel.Stop();
    const qint64 played = m_channel.Position();
    m_channel.Release();
    return played;
}

void SpeechPlayer::Poll()
{
    qint64 played = 0;
    {
        const auto lock = m_mixer.Lock();
        if (m_channel.Playing())
            return;
        played = m_channel.Position();
        m_channel.Release();
    }
    m_playing = false;
    m_poll.stop();
    // The lock is released and m_playing cleared by now, so the handler may call Play, which takes
    // the lock again.
    if (m_finished)
        m_finished(played);
}

} // namespace platform::speech
