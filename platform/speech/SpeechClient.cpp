/*
 * Drives the speech link from the client's side. A string that fails is reported through executed
 * and skipped, so the text goes on after it. Speak can be entered again from its own DoEvents
 * calls: the inner call changes m_speaking or m_last, and the outer one sees it at its next
 * character. m_rest carries the unspoken part of a stopped text to the next call.
 */
#include "platform/speech/SpeechClient.h"

#include "platform/core/Clock.h"
#include "platform/core/Error.h"
#include "platform/speech/SpeechProgram.h"
#include "platform/ui/Events.h"

#include <QProcess>

namespace platform::speech {

namespace {

// A mark that ends a chunk and is dropped.
bool EndsChunk(QChar c)
{
    return QStringLiteral(",;.:()[]<>-\r").contains(c);
}

} // namespace

SpeechClient::SpeechClient(int linkTimeout)
{
    m_link.setLinkTimeout(linkTimeout);
}

SpeechClient::~SpeechClient() = default;

// nullopt is the good result, so callers read !Connect() as "reached". The link is closed first,
// so that each try starts afresh.
std::optional<QString> SpeechClient::Connect()
{
    try {
        m_link.setLinkMode(ipc::LinkClient::LinkNone);
        m_link.setLinkTopic(SpeechProgram::LinkTopic());
        m_link.setLinkMode(ipc::LinkClient::LinkManual);
        return std::nullopt;
    } catch (const Error& error) {
        return error.description();
    }
}

std::optional<QString> SpeechClient::Open(const QString& program, int pitch, int rate)
{
    std::optional<QString> failure = Connect();
    if (failure) {
        // The program is started by its full name: the current folder stays.
        QString started = *failure;
        if (!QProcess::startDetached(program, {}, QString(), &m_startedPid)) {
            m_startedPid = 0;
            started = QStringLiteral("File not found");
        }
        if (starting)
            starting(*failure, started);
        if (m_startedPid > 0) {
            const qint64 end = MonotonicMilliseconds() + kStartWaitMs;
            // Connect stands before the clock in the condition, so at least one try follows the
            // start, and the failure returned is that of the last try.
            while ((failure = Connect()) && MonotonicMilliseconds() < end)
                WaitMilliseconds(50);
        }
        if (failure)
            return failure;
    }
    Execute(QStringLiteral("[vol 9]"));
    Execute(QStringLiteral("[pit ") + QString::number(pitch) + QLatin1Char(']'));
    Execute(QStringLiteral("[rate ") + QString::number(rate) + QLatin1Char(']'));
    return std::nullopt;
}

void SpeechClient::Execute(const QString& command)
{
    bool accepted = true;
    try {
        m_link.LinkExecute(command);
    } catch (const Error&) {
        accepted = false;
    }
    if (executed)
        executed(command, accepted);
}

void SpeechClient::Reset()
{
    m_speaking = false;
    m_last.clear();
    m_rest.clear();
}

void SpeechClient::Down()
{
    if (!Connect())
        Execute(QStringLiteral("[down ctv]"));
    try {
        m_link.setLinkMode(ipc::LinkClient::LinkNone);
    } catch (const Error&) {
    }
}

void SpeechClient::SendChunk(const QString& chunk)
{
    // The number is taken before DoEvents, because a Speak run from there sets m_chunks back to 0.
    const int number = m_chunks++;
    DoEvents();
    Execute(QStringLiteral("[synmem #") + chunk + QStringLiteral("# fonemo]"));
    if (playing)
        playing(number);
    Execute(QStringLiteral("[playmem  fonemo]"));
    Execute(QStringLiteral("[unload  fonemo]"));
    DoEvents();
}

void SpeechClient::Speak(const QString& asked)
{
    QString text = asked;
    if (m_speaking) {
        // The repeat only lowers the flag; the run it interrupted stops by itself and stores the
        // rest.
        if (asked == m_last) {
            m_speaking = false;
            return;
        }
    } else if (asked == m_last && !m_rest.isEmpty()) {
        text = m_rest;
    }
    m_last = asked;
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    m_speaking = true;
    m_chunks = 0;

    // chunkStart is the first character not yet sent. In "Ciao, come va?" the comma at index 4
    // sends "Ciao" and moves it to 5, so a stop there leaves " come va?" as the rest.
    QString chunk;
    qsizetype chunkStart = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        DoEvents();
        DoEvents();
        if (!m_speaking) {
            // Stopped by a repeat of this text: the rest waits for the next
            // one. A run for another text that came meanwhile has its own.
            if (m_last == asked)
                m_rest = text.mid(chunkStart);
            return;
        }
        const QChar c = text.at(i);
        if (EndsChunk(c)) {
            SendChunk(chunk);
            chunk.clear();
            chunkStart = i + 1;
        } else if (c == QLatin1Char('!') || c == QLatin1Char('?')) {
            SendChunk(chunk + c);
            chunk.clear();
            chunkStart = i + 1;
        } else {
            chunk += c;
        }
    }
    // Reached when the last character closed a chunk and speaking stopped while that chunk was
    // sent. chunkStart is then text.size(), so the rest is empty and the next request starts from
    // the beginning.
    if (!m_speaking) {
        if (m_last == asked)
            m_rest = text.mid(chunkStart);
        return;
    }
    SendChunk(chunk);
    m_rest.clear();
    m_speaking = false;
}

} // namespace platform::speech
