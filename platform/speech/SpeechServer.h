#pragma once

#include "platform/ipc/LinkExecuteRequest.h"
#include "platform/speech/SpeechCapture.h"
#include "platform/speech/SpeechCommand.h"
#include "platform/speech/SpeechPlayer.h"
#include "platform/speech/SpeechScale.h"
#include "platform/speech/SpeechSynthesizer.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <memory>
#include <optional>

namespace platform::ipc {
class LinkServer;
}
namespace platform::sound {
class Mixer;
}

namespace platform::speech {

// The heart of the speech program: serves the speech link to programs of the
// same user and answers its execute strings (SpeechCommand.h).
//
// - "vol", "pit", "rate" set the levels of the texts synthesized after them.
// - "synmem" synthesizes a text into a named memory (at most kMaxMemories)
//   and is acknowledged once the sound is there; a new text for a memory
//   replaces the old one, whose synthesis, if still running, is refused.
// - "playmem" speaks a memory and is acknowledged only once the sound was
//   spoken to its end (or cut short, below); a memory still being
//   synthesized is spoken as soon as its sound is there.
// - Only one sound is spoken at a time: a later "playmem" cuts the sound
//   being spoken, or the one waiting for its synthesis, short, and that one
//   is acknowledged then.
// - "unload" stops a memory being spoken (acknowledging its "playmem") and
//   forgets it.
// - "down ctv" stops everything, refuses what is still waiting, and once
//   every conversation has ended raises Finished.
// Anything else, a memory that is not there or a text too long is refused,
// and a line goes to the program's log. Synthesis runs on the engine's
// thread and speech on the mixer's, so the server keeps answering while it
// speaks.
class SpeechServer : public QObject
{
    Q_OBJECT

public:
    static constexpr int kMaxMemories = 8;

    // Speaks through the mixer.
    explicit SpeechServer(sound::Mixer& mixer, QObject* parent = nullptr);
    ~SpeechServer() override;

    // Starts the synthesizer and serves the link ("application|topic").
    // False when the voice cannot speak, the topic is not valid or a program
    // of this user serves it already; ErrorString says which.
    bool Start(const QString& linkTopic);
    const QString& ErrorString() const { return m_error; }
    // True while a sound is being spoken.
    bool Speaking() const { return m_player.Playing(); }

    // A host file that keeps a copy of what was spoken (SpeechCapture).
    void setCaptureFile(const QString& hostPath) { m_capture = SpeechCapture(hostPath); }

signals:
    // After "[down ctv]": the program may end now.
    void Finished();

private:
    using JobId = SpeechSynthesizer::JobId;

    struct Memory
    {
        JobId job = 0; // the synthesis under way, 0 when none
        std::shared_ptr<const sound::WaveSound> sound; // null while synthesizing, or when it failed
    };
    struct PendingPlay
    {
        QString memory;
        ipc::DeferredReply reply;
        std::shared_ptr<const sound::WaveSound> sound; // of the play under way
    };

    void OnOpen(bool& cancel);
    void OnClose();
    void OnExecute(ipc::LinkExecuteRequest& request);
    // Each gives whether the string was accepted; a deferred one counts as
    // accepted.
    bool Synthesize(const SpeechCommand& command, ipc::LinkExecuteRequest& request);
    bool Play(const SpeechCommand& command, ipc::LinkExecuteRequest& request);
    bool Unload(const SpeechCommand& command);
    void Down();

    void OnSynthesized(JobId job, std::shared_ptr<const sound::WaveSound> sound, const QString& error);
    void StartPlaying(PendingPlay play);
    // Ends the play under way, acknowledging it; frames were spoken.
    void EndPlaying(qint64 frames);
    void StopPlaying();
    void RefuseWaiting();
    void CancelSynthesis(Memory& memory);
    void Log(const QString& line) const;
    void FinishWhenQuiet();

    std::unique_ptr<ipc::LinkServer> m_link;
    SpeechSynthesizer m_synthesizer;
    SpeechPlayer m_player;
    SpeechCapture m_capture;
    QHash<QString, Memory> m_memories;
    QHash<JobId, ipc::DeferredReply> m_synthesisReplies;
    std::optional<PendingPlay> m_waiting; // for its memory's synthesis
    std::optional<PendingPlay> m_playing;
    int m_volume = SpeechScale::kMaxLevel;
    int m_pitch = SpeechScale::kDefaultLevel;
    int m_rate = SpeechScale::kDefaultLevel;
    int m_conversations = 0;
    bool m_down = false;
    bool m_finished = false;
    QString m_error;
};

} // namespace platform::speech
