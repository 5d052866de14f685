/*
 * Adds one sound to a stereo float buffer, resampled to the output rate and scaled by gains worked
 * out from volume and pan. The setters only change state, which Mix reads on each call before it
 * moves the position on and ends the play when the end is reached. The position counts frames of
 * the sound, with a fraction, so a change of frequency in mid-play keeps the place. Volume and pan
 * outlast a change of sound, while frequency, position and end are reset by it.
 */
#include "platform/sound/WaveChannel.h"

#include <cmath>

namespace platform::sound {

namespace {

// Hundredths of a decibel as a linear gain.
float Gain(int hundredthsDb)
{
    // An amplitude changes tenfold per 20 dB, which is 2000 hundredths: 0 gives 1.0, -600 about
    // 0.5 and -2000 gives 0.1.
    return float(std::pow(10.0, hundredthsDb / 2000.0));
}

} // namespace

void WaveChannel::SetSound(std::shared_ptr<const WaveSound> sound, const QString& fileName)
{
    m_sound = std::move(sound);
    m_fileName = m_sound ? fileName : QString();
    m_frequency = 0;
    m_position = 0;
    m_end = -1;
    m_playing = false;
}

void WaveChannel::Release()
{
    SetSound(nullptr, QString());
}

bool WaveChannel::SetVolume(int hundredthsDb)
{
    if (hundredthsDb < kMinVolume || hundredthsDb > kMaxVolume)
        return false;
    m_volume = hundredthsDb;
    UpdateGains();
    return true;
}

bool WaveChannel::SetPan(int hundredthsDb)
{
    if (hundredthsDb < kMinPan || hundredthsDb > kMaxPan)
        return false;
    m_pan = hundredthsDb;
    UpdateGains();
    return true;
}

int WaveChannel::Frequency() const
{
    if (m_frequency != 0)
        return m_frequency;
    return m_sound ? m_sound->rate : 0;
}

bool WaveChannel::SetFrequency(int hertz)
{
    // 0 lies below the minimum but is let through, as it selects the sound's own rate.
    if (hertz != 0 && (hertz < kMinFrequency || hertz > kMaxFrequency))
        return false;
    m_frequency = hertz;
    return true;
}

void WaveChannel::UpdateGains()
{
    const float gain = Gain(m_volume);
    // Pan only lowers the opposite side: 600 leaves the right at the volume's gain and takes the
    // left to about half of it.
    m_gainLeft = gain * (m_pan > 0 ? Gain(-m_pan) : 1.0f);
    m_gainRight = gain * (m_pan < 0 ? Gain(m_pan) : 1.0f);
}

bool WaveChannel::Play()
{
    if (!m_sound)
        return false;
    if (m_position >= EndFrame())
        m_position = 0;
    m_playing = true;
    return true;
}

void WaveChannel::SetPosition(qint64 frame)
{
    m_position = double(qBound<qint64>(0, frame, Frames()));
}

qint64 WaveChannel::EndFrame() const
{
    const qint64 frames = Frames();
    // A negative end, or one past the sound, falls back to the sound's length, so mixing never
    // reads beyond the samples.
    return m_end >= 0 && m_end < frames ? m_end : frames;
}

void WaveChannel::Mix(float* out, int frames, int rate)
{
    if (!m_playing || !m_sound)
        return;
    // Frames of the sound per output frame: 22050 Hz into a 44100 Hz output advances by 0.5.
    const double step = double(Frequency()) / rate;
    const qint64 end = EndFrame();
    if (m_sound->channels == 2)
        MixFrames<2>(out, frames, step, end);
    else
        MixFrames<1>(out, frames, step, end);
    if (m_position >= end)
        m_playing = false;
}

template<int Channels>
void WaveChannel::MixFrames(float* out, int frames, double step, qint64 end)
{
    const qint16* data = m_sound->samples.data();
    const float left = m_gainLeft / 32768.0f;
    const float right = m_gainRight / 32768.0f;
    const int last = Channels - 1; // the right sample of a frame; the only one in mono
    double pos = m_position;
    // The position must be whole as well, since a fraction left by an earlier frequency still
    // needs interpolation.
    if (step == 1.0 && pos == std::floor(pos)) {
        // At the output's own rate: sample for sample.
        const qint64 from = qint64(pos);
        const int n = int(std::min<qint64>(frames, end - from));
        const qint16* in = data + from * Channels;
        for (int i = 0; i < n; ++i) {
            out[2 * i] += in[i * Channels] * left;
            out[2 * i + 1] += in[i * Channels + last] * right;
        }
        // The count is negative when the end has been set before the position; the position then
        // stays put and does not move back.
        m_position = double(from + std::max(n, 0));
        return;
    }
    // Any other rate: linear interpolation between neighbouring frames; the
    // last frame is held.
    for (int i = 0; i < frames; ++i) {
        const qint64 k = qint64(pos);
        if (k >= end)
            break;
        const float frac = float(pos - double(k));
        const qint16* a = data + k * Channels;
        const qint16* b = k + 1 < end ? a + Channels : a;
        // At position 2.25, between samples of 100 and 200, the value is 125 before the gain. It
        // is added, so that what other sources have put in the buffer is kept.
        out[2 * i] += (a[0] + (b[0] - a[0]) * frac) * left;
        out[2 * i + 1] += (a[last] + (b[last] - a[last]) * frac) * right;
        pos += step;
    }
    m_position = pos;
}

} // namespace platform::sound
