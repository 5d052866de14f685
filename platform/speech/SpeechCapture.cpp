/*
 * Gathers the sounds it is given into one growing recording and writes the whole file anew after
 * each addition.
 */
#include "platform/speech/SpeechCapture.h"

#include "platform/core/Error.h"
#include "platform/core/HostPaths.h"
#include "platform/core/SaveFile.h"

#include <QtDebug>

namespace platform::speech {

SpeechCapture::SpeechCapture(QString hostPath)
    : m_hostPath(std::move(hostPath))
{
}

void SpeechCapture::Append(const sound::WaveSound& played, qint64 frames)
{
    if (!Active() || played.channels <= 0)
        return;
    // The first sound fixes the rate and channels. Later ones that differ are left out, since a
    // WAVE file has one format for all its samples.
    if (m_sound.channels == 0) {
        m_sound.rate = played.rate;
        m_sound.channels = played.channels;
        m_sound.bits = 16;
    } else if (m_sound.rate != played.rate || m_sound.channels != played.channels) {
        return;
    }
    // The count is kept within the sound: 500 frames asked of a 300-frame stereo sound give 600
    // samples.
    const qint64 samples = qBound<qint64>(0, frames, played.Frames()) * played.channels;
    m_sound.samples.insert(m_sound.samples.end(), played.samples.begin(), played.samples.begin() + samples);
    Save();
}

void SpeechCapture::Save()
{
    try {
        WriteFileAtomically(SuitePath(m_hostPath), sound::WaveFile::Encode(m_sound));
    } catch (const Error& error) {
        // Only the first failure is logged and none is passed on. The samples stay in memory, so
        // the next save tries them again.
        if (!m_warned)
            qWarning().noquote() << QStringLiteral("CTV: impossibile scrivere %1 (%2)").arg(m_hostPath, error.description());
        m_warned = true;
    }
}

} // namespace platform::speech
