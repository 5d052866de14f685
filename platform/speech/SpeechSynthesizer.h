#pragma once

#include "platform/speech/SpeechScale.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>

namespace platform::sound {
struct WaveSound;
}

namespace platform::speech {

// Synthesizes texts with the Italian voice on the engine's thread
// (SpeechEngine) and hands each sound back on this object's thread through
// the event loop, so that a synthesis never holds up the program's events.
class SpeechSynthesizer : public QObject
{
public:
    using JobId = quint64;
    // sound is null when the synthesis failed, and error says why.
    using DoneHandler =
        std::function<void(JobId job, std::shared_ptr<const sound::WaveSound> sound, const QString& error)>;

    explicit SpeechSynthesizer(QObject* parent = nullptr);
    // Jobs still queued or running are cancelled.
    ~SpeechSynthesizer() override;

    // Starts the engine; false, with the reason, when nothing can be spoken.
    static bool Start(QString* error);
    // Frames per second of the sounds.
    static int SampleRate();

    void setDoneHandler(DoneHandler handler) { m_done = std::move(handler); }

    // Queues a text; its sound comes to the handler later, never inside this
    // call. 0 when the engine has not started.
    JobId Synthesize(const QString& text, const EngineSettings& settings);
    // The job's sound never comes; a synthesis under way stops early.
    void Cancel(JobId job);

private:
    struct Mailbox;
    void Deliver(JobId job, std::shared_ptr<const sound::WaveSound> sound, const QString& error);

    std::shared_ptr<Mailbox> m_mailbox;
    QHash<JobId, std::shared_ptr<std::atomic<bool>>> m_jobs;
    JobId m_nextJob = 1;
    DoneHandler m_done;
};

} // namespace platform::speech
