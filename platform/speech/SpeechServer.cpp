/*
 * Serves the speech link: OnExecute parses each string and changes a level, fills, plays or drops
 * a named memory, or ends the program. Synthesizing and playing are answered late, through replies
 * kept in m_synthesisReplies by job and in PendingPlay. A text usually goes from Synthesize to
 * OnSynthesized, and its sound from Play through StartPlaying to EndPlaying. One sound at most is
 * playing (m_playing) and one at most waits for its synthesis (m_waiting). Whatever removes a job
 * or a play from these must also finish its reply, or the client is left waiting.
 */
#include "platform/speech/SpeechServer.h"

#include "platform/ipc/LinkAddress.h"
#include "platform/ipc/LinkServer.h"
#include "platform/sound/WaveFile.h"

#include <QTimer>
#include <QtDebug>

namespace platform::speech {

namespace {

// After "down", the program ends this long after the last acknowledgement at
// the latest, even if a client never closes its end.
constexpr int kFinishAtLatestMs = 2000;

// Keeps a refused command from flooding the log: one of 100 characters is shown as its first 80
// and "…".
QString Shortened(const QString& command)
{
    constexpr int kShown = 80;
    return command.size() <= kShown ? command : command.left(kShown) + QStringLiteral("…");
}

} // namespace

SpeechServer::SpeechServer(sound::Mixer& mixer, QObject* parent)
    : QObject(parent)
    , m_player(mixer)
{
    m_synthesizer.setDoneHandler([this](JobId job, std::shared_ptr<const sound::WaveSound> sound, const QString& error) {
        OnSynthesized(job, std::move(sound), error);
    });
    m_player.setFinishedHandler([this](qint64 frames) { EndPlaying(frames); });
}

SpeechServer::~SpeechServer()
{
    // The link goes first: no handler runs while the rest is taken apart.
    m_link.reset();
}

bool SpeechServer::Start(const QString& linkTopic)
{
    m_error.clear();
    const auto parts = ipc::SplitLinkTopic(linkTopic);
    if (!parts) {
        m_error = QStringLiteral("Collegamento non valido: \"%1\"").arg(linkTopic);
        return false;
    }
    // The synthesizer starts before the link listens, so no client is taken by a program that
    // cannot speak.
    if (!SpeechSynthesizer::Start(&m_error))
        return false;
    m_link = std::make_unique<ipc::LinkServer>(parts->application, parts->topic);
    m_link->setLinkOpenHandler([this](bool& cancel) { OnOpen(cancel); });
    m_link->setLinkExecuteHandler([this](ipc::LinkExecuteRequest& request) { OnExecute(request); });
    connect(m_link.get(), &ipc::LinkServer::LinkClose, this, [this] { OnClose(); });
    if (!m_link->Listen()) {
        m_error = m_link->ErrorString();
        m_link.reset();
        return false;
    }
    return true;
}

void SpeechServer::OnOpen(bool& cancel)
{
    // Once down, nobody is taken any more: a client starts a new program.
    cancel = m_down;
    if (!cancel)
        ++m_conversations;
}

void SpeechServer::OnClose()
{
    // Down's timer may already have set the count to 0 when a client closes, so it is held at 0 or
    // above.
    m_conversations = qMax(0, m_conversations - 1);
    FinishWhenQuiet();
}

void SpeechServer::OnExecute(ipc::LinkExecuteRequest& request)
{
    QString why;
    const std::optional<SpeechCommand> command = SpeechCommand::Parse(request.CmdStr(), &why);
    if (!command) {
        Log(QStringLiteral("comando rifiutato, %1: %2").arg(why, Shortened(request.CmdStr())));
        return;
    }
    bool accepted = true;
    switch (command->kind) {
    case SpeechCommand::Kind::Volume:
        // "[vol 12]" becomes 9. The levels are read when a text is synthesized, so a memory
        // already filled keeps the levels it was made with.
        m_volume = qBound(SpeechScale::kMinLevel, command->level, SpeechScale::kMaxLevel);
        break;
    case SpeechCommand::Kind::Pitch:
        m_pitch = qBound(SpeechScale::kMinLevel, command->level, SpeechScale::kMaxLevel);
        break;
    case SpeechCommand::Kind::Rate:
        m_rate = qBound(SpeechScale::kMinLevel, command->level, SpeechScale::kMaxLevel);
        break;
    case SpeechCommand::Kind::Synthesize:
        accepted = Synthesize(*command, request);
        break;
    case SpeechCommand::Kind::Play:
        accepted = Play(*command, request);
        break;
    case SpeechCommand::Kind::Unload:
        accepted = Unload(*command);
        break;
    case SpeechCommand::Kind::Down:
        Down();
        break;
    }
    // A deferred request gets its answer later through its reply, and a refused one is left as it
    // came.
    if (accepted && !request.Deferred())
        request.setCancel(false);
}

bool SpeechServer::Synthesize(const SpeechCommand& command, ipc::LinkExecuteRequest& request)
{
    auto found = m_memories.find(command.memory);
    if (found == m_memories.end()) {
        if (m_memories.size() >= kMaxMemories) {
            Log(QStringLiteral("troppe memorie, \"%1\" rifiutata").arg(command.memory));
            return false;
        }
        found = m_memories.insert(command.memory, Memory());
    }
    Memory& memory = *found;
    // A new text replaces the old one in the same memory. The older "synmem", if still under way,
    // is answered as refused. A sound already playing goes on, since m_playing shares ownership of
    // it. A play waiting on this memory stays and will speak the new text.
    CancelSynthesis(memory);
    memory.sound.reset();

    // A text of blanks alone has nothing to speak.
    if (command.text.trimmed().isEmpty()) {
        // A sound without frames stands for the blank text, so a later "playmem" finds the memory
        // filled and is acknowledged at once. The client's empty last chunk, "[synmem ## fonemo]",
        // takes this way.
        auto silence = std::make_shared<sound::WaveSound>();
        silence->rate = SpeechSynthesizer::SampleRate();
        silence->channels = 1;
        silence->bits = 16;
        memory.sound = std::move(silence);
        if (m_waiting && m_waiting->memory == command.memory) {
            PendingPlay play = std::move(*m_waiting);
            m_waiting.reset();
            play.sound = memory.sound;
            StartPlaying(std::move(play));
        }
        return true;
    }

    const JobId job = m_synthesizer.Synthesize(
        command.text, SpeechScale::Settings(m_volume, m_pitch, m_rate));
    if (job == 0) {
        Log(QStringLiteral("sintesi non disponibile"));
        return false;
    }
    memory.job = job;
    // The reply is stored under the job number, by which OnSynthesized or CancelSynthesis finds it
    // again.
    m_synthesisReplies.insert(job, request.Defer());
    return true;
}

bool SpeechServer::Play(const SpeechCommand& command, ipc::LinkExecuteRequest& request)
{
    const auto found = m_memories.constFind(command.memory);
    // A memory may exist with neither a job nor a sound, after its synthesis failed; it then
    // counts as absent.
    if (found == m_memories.constEnd() || (found->job == 0 && !found->sound)) {
        Log(QStringLiteral("memoria \"%1\" assente").arg(command.memory));
        return false;
    }
    // One voice: whatever was going to be spoken before gives way.
    StopPlaying();
    if (m_waiting) {
        // A play that gives way to a newer one is answered as accepted, like a sound stopped
        // early; RefuseWaiting is for a memory that is lost.
        m_waiting->reply.Finish(true);
        m_waiting.reset();
    }
    PendingPlay play{command.memory, request.Defer(), found->sound};
    // With a synthesis under way the sound is still null, so the play waits until OnSynthesized
    // fills it in.
    if (found->job != 0)
        m_waiting = std::move(play);
    else
        StartPlaying(std::move(play));
    return true;
}

bool SpeechServer::Unload(const SpeechCommand& command)
{
    const auto found = m_memories.find(command.memory);
    if (found == m_memories.end()) {
        Log(QStringLiteral("memoria \"%1\" assente").arg(command.memory));
        return false;
    }
    // The synthesis is cancelled while found is still valid; erase ends the entry. The sound
    // playing and the play waiting hold copies of the name, so they are compared with the command
    // afterwards.
    CancelSynthesis(*found);
    m_memories.erase(found);
    if (m_playing && m_playing->memory == command.memory)
        StopPlaying();
    if (m_waiting && m_waiting->memory == command.memory)
        RefuseWaiting();
    return true;
}

void SpeechServer::Down()
{
    // Set first, so that OnOpen turns new clients away while the rest is wound up.
    m_down = true;
    for (Memory& memory : m_memories)
        CancelSynthesis(memory);
    m_memories.clear();
    RefuseWaiting();
    StopPlaying();
    // The acknowledgement of "down" leaves when this handler returns; the
    // program ends once it and every other reply are out.
    QTimer::singleShot(0, this, [this] { FinishWhenQuiet(); });
    // Setting the count to 0 stands for the clients that never closed. If the program has already
    // finished, m_finished makes this call do nothing.
    QTimer::singleShot(kFinishAtLatestMs, this, [this] {
        m_conversations = 0;
        FinishWhenQuiet();
    });
}

void SpeechServer::OnSynthesized(JobId job, std::shared_ptr<const sound::WaveSound> sound, const QString& error)
{
    ipc::DeferredReply reply = m_synthesisReplies.take(job);
    // The job number finds the memory, because the name may since have been given another text.
    // The number is cleared whether or not the synthesis worked, so the memory no longer counts as
    // busy.
    for (auto it = m_memories.begin(); it != m_memories.end(); ++it) {
        if (it->job != job)
            continue;
        it->job = 0;
        it->sound = sound;
        if (!sound)
            Log(QStringLiteral("sintesi di \"%1\" non riuscita: %2").arg(it.key(), error));
        if (m_waiting && m_waiting->memory == it.key()) {
            if (sound) {
                PendingPlay play = std::move(*m_waiting);
                m_waiting.reset();
                play.sound = sound;
                StartPlaying(std::move(play));
            } else {
                RefuseWaiting();
            }
        }
        break;
    }
    // Answered last, when the memory already holds its sound, so the "playmem" that follows can
    // start at once.
    reply.Finish(bool(sound));
}

void SpeechServer::StartPlaying(PendingPlay play)
{
    StopPlaying();
    // Nothing would be heard, so the play is acknowledged here and the player is left alone.
    if (play.sound->Frames() == 0) {
        play.reply.Finish(true);
        return;
    }
    m_playing = std::move(play);
    m_player.Play(m_playing->sound);
}

void SpeechServer::EndPlaying(qint64 frames)
{
    if (!m_playing)
        return;
    // The play is moved out and m_playing emptied before the reply goes, so a further call finds
    // nothing to end and the reply is finished once. frames may be less than the whole sound when
    // it was stopped.
    PendingPlay play = std::move(*m_playing);
    m_playing.reset();
    m_capture.Append(*play.sound, frames);
    play.reply.Finish(true);
}

void SpeechServer::StopPlaying()
{
    // The player's Stop does not call the finished handler, so the frames it returns are passed on
    // by hand.
    if (m_playing)
        EndPlaying(m_player.Stop());
}

void SpeechServer::RefuseWaiting()
{
    if (!m_waiting)
        return;
    m_waiting->reply.Finish(false);
    m_waiting.reset();
}

void SpeechServer::CancelSynthesis(Memory& memory)
{
    if (memory.job == 0)
        return;
    m_synthesizer.Cancel(memory.job);
    // The client waiting for this "synmem" is told that it failed. Taking the reply out of the
    // table keeps it from being finished twice.
    m_synthesisReplies.take(memory.job).Finish(false);
    memory.job = 0;
}

void SpeechServer::Log(const QString& line) const
{
    qInfo().noquote() << QStringLiteral("CTV: ") + line;
}

// Reached from the last close and from both timers of Down. It emits Finished once, and only when
// "down" has come and no conversation is left.
void SpeechServer::FinishWhenQuiet()
{
    if (!m_down || m_finished || m_conversations > 0)
        return;
    m_finished = true;
    emit Finished();
}

} // namespace platform::speech
