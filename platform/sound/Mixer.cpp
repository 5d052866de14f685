/*
 * Sums the attached sources into one stereo block at a time and decides when the output may sleep.
 * The output's thread calls RenderForOutput, which mixes and then marks the mixer asleep if no
 * source sounds. Other threads change sources under a Guard, whose release wakes the output again.
 * One mutex covers the source list, the sources' state and the sleep flag.
 */
#include "platform/sound/Mixer.h"

#include "platform/sound/AudioOutput.h"
#include "platform/sound/MixSource.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstring>

namespace platform::sound {

Mixer::Mixer(Output output)
    : m_output(output)
{
}

Mixer::~Mixer()
{
    Stop();
}

Mixer& Mixer::Shared()
{
    // Never destroyed: sound controls may still detach from it while the
    // program ends. Its output thread stops with the application object.
    static Mixer* shared = [] {
        auto* mixer = new Mixer(Output::Auto);
        qAddPostRoutine([] { Shared().Stop(); });
        return mixer;
    }();
    return *shared;
}

bool Mixer::NullAudioWanted()
{
    return qEnvironmentVariable("BREVANO_AUDIO").compare(QLatin1String("null"), Qt::CaseInsensitive) == 0;
}

void Mixer::Start()
{
    if (m_output == Output::Manual || m_device)
        return;
    m_device = std::make_unique<AudioOutput>(*this, m_output == Output::Auto);
}

void Mixer::Stop()
{
    m_device.reset();
}

Mixer::Running Mixer::Active() const
{
    return m_device ? m_device->Kind() : Running::None;
}

QString Mixer::DeviceName() const
{
    return m_device ? m_device->DeviceName() : QString();
}

void Mixer::Attach(MixSource* source)
{
    const auto lock = Lock();
    // A source listed twice would be mixed twice per block.
    if (std::find(m_sources.begin(), m_sources.end(), source) == m_sources.end())
        m_sources.push_back(source);
}

void Mixer::Detach(MixSource* source)
{
    const auto lock = Lock();
    // Mixing holds the same lock, so after this returns the source is no longer in use and may be
    // destroyed.
    m_sources.erase(std::remove(m_sources.begin(), m_sources.end(), source), m_sources.end());
}

void Mixer::Render(float* out, int frames)
{
    const std::lock_guard lock(m_mutex);
    MixLocked(out, frames);
}

bool Mixer::RenderForOutput(float* out, int frames)
{
    const std::lock_guard lock(m_mutex);
    MixLocked(out, frames);
    m_asleep = !AnySounding();
    return !m_asleep;
}

void Mixer::MixLocked(float* out, int frames)
{
    // Sources add to the block, so it must start at zero; 441 frames are 882 floats, or 10 ms.
    std::memset(out, 0, sizeof(float) * 2 * size_t(frames));
    for (MixSource* source : m_sources)
        source->Mix(out, frames, kRate);
    m_rendered += frames;
}

bool Mixer::AnySounding() const
{
    return std::any_of(m_sources.begin(), m_sources.end(), [](const MixSource* s) { return s->Sounding(); });
}

bool Mixer::Sleeping() const
{
    const std::lock_guard lock(m_mutex);
    return m_asleep;
}

bool Mixer::Resting() const
{
    // Sleeping gives the lock back before the device is asked.
    return m_device && Sleeping() && m_device->Resting();
}

Mixer::Guard::Guard(const Mixer& mixer)
    : m_mixer(mixer)
    , m_lock(mixer.m_mutex)
{
}

// This body runs before m_lock is destroyed, so the test and m_wake both happen with the mutex
// held; m_wake must not take it again.
Mixer::Guard::~Guard()
{
    // The output decides to sleep with the lock held, so a source that
    // starts sounding is seen here or by the output's last mix.
    if (m_mixer.m_asleep && m_mixer.m_wake && m_mixer.AnySounding()) {
        m_mixer.m_asleep = false;
        m_mixer.m_wake();
    }
}

} // namespace platform::sound
