#pragma once

#include "platform/speech/SpeechScale.h"

#include <QByteArray>
#include <QString>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace platform::sound {
struct WaveSound;
}

namespace platform::speech {

// The synthesizer library of the process. It keeps one state per process and
// is not made for several threads, so one thread of our own makes every call
// into it: it starts the library with the Italian voice, then synthesizes
// the texts handed to it one after the other, each into 16-bit mono samples.
// Used through SpeechSynthesizer.
class SpeechEngine
{
public:
    using Done = std::function<void(std::shared_ptr<sound::WaveSound> sound, const QString& error)>;

    struct Job
    {
        QByteArray utf8;
        EngineSettings settings;
        // Set by another thread; a synthesis under way stops at its next
        // block, and Done is not called.
        std::shared_ptr<std::atomic<bool>> cancelled;
        // Runs on the engine's thread.
        Done done;
    };

    static SpeechEngine& Instance();

    // Starts the thread and the library once; later calls give the first
    // answer. False, with the reason, when nothing can be spoken.
    bool Start(QString* error);
    // Frames per second of every sound; 0 before a successful Start.
    int SampleRate() const { return m_rate; }

    // Queues a job; false before a successful Start.
    bool Submit(Job job);

    ~SpeechEngine();

private:
    SpeechEngine() = default;
    void Run();
    QString Initialize();
    void Synthesize(Job& job);

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Job> m_jobs;
    bool m_quit = false;
    bool m_startTried = false;
    bool m_startDone = false;
    QString m_startError;
    std::atomic<int> m_rate{0};
    std::thread m_thread;
};

} // namespace platform::speech
