/*
 * Runs the synthesizer library on one thread that starts it, works through a queue of jobs and
 * shuts it down. Start blocks until that thread has published its result; Submit then only queues,
 * and Done brings each sound back on the engine's thread. m_mutex guards the queue and the start
 * and quit flags, and m_wake serves both the callers of Start and the idle thread. Cancelling goes
 * through each job's own flag, without the mutex.
 */
#include "platform/speech/SpeechEngine.h"

#include "platform/sound/WaveFile.h"

#include <espeak-ng/speak_lib.h>

namespace platform::speech {

namespace {

// The one synthesis the library is running; it runs on the engine's thread
// alone, and its callback takes no context of its own.
struct Running
{
    std::vector<qint16>* samples = nullptr;
    const std::atomic<bool>* cancelled = nullptr;
};
Running g_running;

// Called by the library for each block of samples, from inside espeak_Synth. The flag is read
// before the block is added, so a cancelled job grows no further. The library's closing call
// brings a null wav, which adds nothing.
int ReceiveSamples(short* wav, int count, espeak_EVENT*)
{
    if (g_running.cancelled && g_running.cancelled->load())
        return 1; // stops the synthesis
    if (wav && count > 0 && g_running.samples)
        g_running.samples->insert(g_running.samples->end(), wav, wav + count);
    return 0;
}

} // namespace

SpeechEngine& SpeechEngine::Instance()
{
    static SpeechEngine engine;
    return engine;
}

// Queued jobs are marked cancelled and the loop is told to quit. A job already taken off the queue
// is not among them, so join waits until it returns. The lock is released before join, because Run
// needs it to see m_quit.
SpeechEngine::~SpeechEngine()
{
    {
        std::lock_guard lock(m_mutex);
        m_quit = true;
        for (Job& job : m_jobs)
            job.cancelled->store(true);
    }
    m_wake.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

bool SpeechEngine::Start(QString* error)
{
    std::unique_lock lock(m_mutex);
    if (!m_startTried) {
        m_startTried = true;
        m_thread = std::thread([this] { Run(); });
    }
    // The predicate also covers a late caller: once m_startDone is set the wait returns at once
    // with the stored answer.
    m_wake.wait(lock, [this] { return m_startDone; });
    if (error)
        *error = m_startError;
    return m_startError.isEmpty();
}

bool SpeechEngine::Submit(Job job)
{
    {
        std::lock_guard lock(m_mutex);
        if (!m_startDone || !m_startError.isEmpty() || m_quit)
            return false;
        m_jobs.push_back(std::move(job));
    }
    m_wake.notify_all();
    return true;
}

QString SpeechEngine::Initialize()
{
    // Without the "don't exit" option the library ends the whole program when
    // its data is missing.
    const int rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
    if (rate <= 0)
        return QStringLiteral("La sintesi vocale non si avvia: mancano i dati delle voci");
    espeak_SetSynthCallback(ReceiveSamples);
    if (espeak_SetVoiceByName("it") != EE_OK) {
        espeak_Terminate();
        return QStringLiteral("La sintesi vocale non ha la voce italiana");
    }
    // Set last, after the voice was found, so that a rate of 0 tells Run that the start failed and
    // there is nothing to terminate.
    m_rate = rate;
    return QString();
}

void SpeechEngine::Run()
{
    {
        // The library starts before the lock is taken; only the result is published under it.
        const QString error = Initialize();
        std::lock_guard lock(m_mutex);
        m_startError = error;
        m_startDone = true;
    }
    m_wake.notify_all();
    if (m_rate == 0)
        return;

    for (;;) {
        Job job;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_quit || !m_jobs.empty(); });
            if (m_quit)
                break;
            // The job is moved out under the lock and synthesized after it is released, so Submit
            // does not wait for a text to be finished.
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
        }
        if (!job.cancelled->load())
            Synthesize(job);
    }
    espeak_Terminate();
}

void SpeechEngine::Synthesize(Job& job)
{
    auto sound = std::make_shared<sound::WaveSound>();
    sound->rate = m_rate;
    sound->channels = 1;
    sound->bits = 16;

    // The library keeps its parameters between texts, so all three are set again for each job.
    espeak_SetParameter(espeakVOLUME, job.settings.volume, 0);
    espeak_SetParameter(espeakPITCH, job.settings.pitch, 0);
    espeak_SetParameter(espeakRATE, job.settings.rate, 0);
    g_running = Running{&sound->samples, job.cancelled.get()};
    // A pause closes each text, as the mark that ended it would have given;
    // no markup and no phoneme codes are read from it.
    const espeak_ERROR status = espeak_Synth(job.utf8.constData(), size_t(job.utf8.size()) + 1, 0, POS_CHARACTER, 0,
                                             espeakCHARS_UTF8 | espeakENDPAUSE, nullptr, nullptr);
    g_running = Running{};

    // Checked before the status, so a cancelled job ends without Done whatever the library
    // returned.
    if (job.cancelled->load())
        return;
    if (status != EE_OK)
        job.done(nullptr, QStringLiteral("Errore %1 della sintesi vocale").arg(int(status)));
    else
        job.done(std::move(sound), QString());
}

} // namespace platform::speech
