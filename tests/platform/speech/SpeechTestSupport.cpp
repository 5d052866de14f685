/*
 * Gives a speech test a link and a capture file of its own through environment variables, and
 * measures what was spoken. The length and loudness of the capture are set against the same text
 * synthesized here, within a tolerance.
 */
#include "SpeechTestSupport.h"

#include "platform/core/HostPaths.h"
#include "platform/speech/SpeechSynthesizer.h"

#include <QCoreApplication>
#include <QFile>
#include <cmath>

namespace speechtest {

SpeechEnvironment::SpeechEnvironment()
    : m_oldLink(qgetenv("BREVANO_SPEECH_LINK"))
    , m_oldCapture(qgetenv("BREVANO_SPEECH_CAPTURE"))
{
    static int count = 0;
    // The process number keeps test programs running side by side apart, and the counter the tests
    // within one.
    m_link = QStringLiteral("TTS Prova|synt %1-%2").arg(QCoreApplication::applicationPid()).arg(++count);
    m_capture = m_dir.filePath(QStringLiteral("parlato.wav"));
    qputenv("BREVANO_SPEECH_LINK", m_link.toUtf8());
    qputenv("BREVANO_SPEECH_CAPTURE", m_capture.toUtf8());
}

SpeechEnvironment::~SpeechEnvironment()
{
    qputenv("BREVANO_SPEECH_LINK", m_oldLink);
    qputenv("BREVANO_SPEECH_CAPTURE", m_oldCapture);
}

platform::sound::WaveSound SpeechEnvironment::Captured() const
{
    if (!QFile::exists(m_capture))
        return {};
    return *platform::sound::WaveFile::Load(platform::SuitePath(m_capture));
}

double Rms(const platform::sound::WaveSound& sound, qint64 from, qint64 to)
{
    const qint64 end = to < 0 ? qint64(sound.samples.size()) : qMin<qint64>(to, qint64(sound.samples.size()));
    if (end <= from)
        return 0;
    double sum = 0;
    for (qint64 i = from; i < end; ++i)
        sum += double(sound.samples[size_t(i)]) * sound.samples[size_t(i)];
    return std::sqrt(sum / double(end - from));
}

qint64 SynthesizedFrames(const QString& text, int volume, int pitch, int rate)
{
    QString error;
    if (!platform::speech::SpeechSynthesizer::Start(&error))
        return -1;
    platform::speech::SpeechSynthesizer synthesizer;
    qint64 frames = -1;
    // The value -1 means still waiting and -2 a synthesis that gave no sound, so the wait below
    // ends on failure too.
    synthesizer.setDoneHandler([&](auto, std::shared_ptr<const platform::sound::WaveSound> sound, const QString&) {
        frames = sound ? sound->Frames() : -2;
    });
    synthesizer.Synthesize(text, platform::speech::SpeechScale::Settings(volume, pitch, rate));
    WaitFor([&] { return frames != -1; });
    return frames;
}

double FramesTolerance(qint64 frames)
{
    // For 20000 frames this allows 400 + 100 = 500 either way; the fixed part keeps very short
    // words from having almost no margin.
    return double(frames) / 50 + 100;
}

} // namespace speechtest
