/*
 * Keeps one buffer of samples that recording writes into, playback copies from and Save encodes.
 * Record, Play and the seeks first call Stop, which moves the position to where the interrupted
 * run had got. The data mutex guards the samples, the write position and the recorded flag against
 * the capture callback, while the mixer's lock guards the playback channel. The end of a playback
 * is noticed only when Update runs, so the queries that depend on it call it first.
 */
#include "platform/sound/SoundRecorder.h"

#include "platform/core/SaveFile.h"
#include "platform/sound/AudioCapture.h"
#include "platform/sound/Mixer.h"

#include <algorithm>

namespace platform::sound {

SoundRecorder::SoundRecorder(Mixer& mixer, std::unique_ptr<AudioCapture> capture)
    : m_mixer(mixer)
    , m_capture(capture ? std::move(capture) : AudioCapture::Create())
{
    m_mixer.Attach(&m_playback);
}

SoundRecorder::~SoundRecorder()
{
    // The capture has to end before the members its callback writes to are destroyed, and the
    // channel is detached while it still exists.
    Stop();
    m_mixer.Detach(&m_playback);
}

void SoundRecorder::New()
{
    Stop();
    const std::lock_guard lock(m_dataMutex);
    m_samples.clear();
    m_writePos = 0;
    m_position = 0;
    m_recorded = false;
}

bool SoundRecorder::Recorded() const
{
    const std::lock_guard lock(m_dataMutex);
    return m_recorded;
}

qint64 SoundRecorder::SampleCount() const
{
    const std::lock_guard lock(m_dataMutex);
    return qint64(m_samples.size());
}

// Captured samples go over what stands at the position and on past the end.
void SoundRecorder::Take(const qint16* samples, qsizetype count)
{
    const std::lock_guard lock(m_dataMutex);
    // With 100 samples held and the write position at 80, a block of 50 ends at 130: samples 80 to
    // 99 are replaced and the buffer grows by 30. A block that ends inside the buffer leaves the
    // tail as it was.
    const size_t end = size_t(m_writePos + count);
    if (m_samples.size() < end)
        m_samples.resize(end);
    std::copy(samples, samples + count, m_samples.begin() + m_writePos);
    m_writePos += count;
    if (count > 0)
        m_recorded = true;
}

bool SoundRecorder::Record()
{
    Stop();
    {
        const std::lock_guard lock(m_dataMutex);
        // Set before the capture starts, because the callback may deliver samples at once.
        m_writePos = m_position;
    }
    if (!m_capture->Start([this](const qint16* samples, qsizetype count) { Take(samples, count); }))
        return false;
    m_state = State::Recording;
    return true;
}

void SoundRecorder::Play(qint64 fromMs, qint64 toMs)
{
    Stop();
    auto sound = std::make_shared<WaveSound>();
    sound->rate = kRate;
    sound->channels = 1;
    sound->bits = 16;
    {
        const std::lock_guard lock(m_dataMutex);
        // The channel gets its own copy, so a later New or Record can change the buffer while the
        // mixer still reads the old sound.
        sound->samples = m_samples;
    }
    const qint64 from = fromMs >= 0 ? std::min(MsToSamples(fromMs), sound->Frames()) : m_position;
    m_mixer.Start();
    const auto lock = m_mixer.Lock();
    // SetSound resets the position and the end, so it must come before the two calls that set
    // them.
    m_playback.SetSound(std::move(sound), QString());
    m_playback.SetPosition(from);
    m_playback.SetEnd(toMs >= 0 ? MsToSamples(toMs) : -1);
    m_position = from;
    // An empty range must not reach WaveChannel::Play, which goes back to the start when the
    // position stands at or past the end. The recorder then just stays stopped at the new
    // position.
    if (from < m_playback.Frames() && (toMs < 0 || from < MsToSamples(toMs))) {
        m_playback.Play();
        m_state = State::Playing;
    }
}

void SoundRecorder::Stop()
{
    if (m_state == State::Recording) {
        // The input is stopped before the lock is taken, since its callback needs the same lock to
        // finish.
        m_capture->Stop();
        const std::lock_guard lock(m_dataMutex);
        m_position = m_writePos;
    } else if (m_state == State::Playing) {
        const auto lock = m_mixer.Lock();
        m_playback.Stop();
        m_position = m_playback.Position();
    }
    m_state = State::Stopped;
}

void SoundRecorder::Pause()
{
    // Read before Stop, which resets the state. A pause keeps only the position, and Record, or
    // Play without a start time, goes on from there.
    const bool running = m_state == State::Recording || m_state == State::Playing;
    Stop();
    if (running)
        m_state = State::Paused;
}

void SoundRecorder::Seek(qint64 ms)
{
    Stop();
    // 500 ms is sample 11025; a negative time gives 0 and one past the end gives the sample count.
    m_position = std::clamp<qint64>(MsToSamples(ms), 0, SampleCount());
}

void SoundRecorder::SeekToEnd()
{
    Stop();
    m_position = SampleCount();
}

// A playback that has reached its end stops there; a recording takes in
// what the input has captured.
void SoundRecorder::Update()
{
    if (m_state == State::Recording) {
        m_capture->Poll();
    } else if (m_state == State::Playing) {
        const auto lock = m_mixer.Lock();
        m_position = m_playback.Position();
        if (!m_playback.Playing())
            m_state = State::Stopped;
    }
}

SoundRecorder::State SoundRecorder::Mode()
{
    Update();
    return m_state;
}

QString SoundRecorder::ModeText()
{
    switch (Mode()) {
    case State::Recording:
        return QStringLiteral("recording");
    case State::Playing:
        return QStringLiteral("playing");
    case State::Paused:
        return QStringLiteral("paused");
    case State::Stopped:
        break;
    }
    return QStringLiteral("stopped");
}

qint64 SoundRecorder::Length()
{
    Update();
    return SamplesToMs(SampleCount());
}

qint64 SoundRecorder::Position()
{
    Update();
    // During a recording m_position still holds the place where it began, so the moving write
    // position is reported instead.
    if (m_state == State::Recording) {
        const std::lock_guard lock(m_dataMutex);
        return SamplesToMs(m_writePos);
    }
    return SamplesToMs(m_position);
}

void SoundRecorder::Save(const QString& suitePath)
{
    Update();
    WaveSound sound;
    sound.rate = kRate;
    sound.channels = 1;
    sound.bits = 16;
    {
        const std::lock_guard lock(m_dataMutex);
        // Copied under the lock so that encoding and writing the file do not hold up the capture.
        sound.samples = m_samples;
    }
    WriteFileAtomically(suitePath, WaveFile::Encode(sound));
}

} // namespace platform::sound
