#include "platform/speech/SpeechSynthesizer.h"

#include "platform/sound/WaveFile.h"
#include "platform/speech/SpeechEngine.h"

#include <QMetaObject>
#include <mutex>

namespace platform::speech {

// What the engine's thread posts to. The synthesizer clears it as it goes,
// under the lock, so nothing is posted to an object being destroyed; events
// posted before that go with the object.
struct SpeechSynthesizer::Mailbox
{
    std::mutex mutex;
    SpeechSynthesizer* target = nullptr;
};

SpeechSynthesizer::SpeechSynthesizer(QObject* parent)
    : QObject(parent)
    , m_mailbox(std::make_shared<Mailbox>())
{
    m_mailbox->target = this;
}

SpeechSynthesizer::~SpeechSynthesizer()
{
    {
        std::lock_guard lock(m_mailbox->mutex);
        m_mailbox->target = nullptr;
    }
    for (const auto& cancelled : std::as_const(m_jobs))
        cancelled->store(true);
}

bool SpeechSynthesizer::Start(QString* error)
{
    return SpeechEngine::Instance().Start(error);
}

int SpeechSynthesizer::SampleRate()
{
    return SpeechEngine::Instance().SampleRate();
}

SpeechSynthesizer::JobId SpeechSynthesizer::Synthesize(const QString& text, const EngineSettings& settings)
{
    const JobId id = m_nextJob++;
    auto cancelled = std::make_shared<std::atomic<bool>>(false);
    SpeechEngine::Job job;
    job.utf8 = text.toUtf8();
    job.settings = settings;
    job.cancelled = cancelled;
    job.done = [mailbox = m_mailbox, id](std::shared_ptr<sound::WaveSound> sound, const QString& error) {
        std::lock_guard lock(mailbox->mutex);
        if (SpeechSynthesizer* target = mailbox->target) {
            QMetaObject::invokeMethod(
                target,
                [target, id, sound = std::shared_ptr<const sound::WaveSound>(std::move(sound)), error] {
                    target->Deliver(id, sound, error);
                },
                Qt::QueuedConnection);
        }
    };
    if (!SpeechEngine::Instance().Submit(std::move(job)))
        return 0;
    m_jobs.insert(id, cancelled);
    return id;
}

void SpeechSynthesizer::Cancel(JobId job)
{
    if (const auto cancelled = m_jobs.take(job))
        cancelled->store(true);
}

void SpeechSynthesizer::Deliver(JobId job, std::shared_ptr<const sound::WaveSound> sound, const QString& error)
{
    // A job cancelled after its sound was posted is no longer listed.
    if (!m_jobs.remove(job))
        return;
    if (m_done)
        m_done(job, std::move(sound), error);
}

} // namespace platform::speech
