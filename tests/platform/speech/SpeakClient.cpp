#include "SpeakClient.h"

#include "platform/core/Clock.h"
#include "platform/core/Error.h"
#include "platform/speech/SpeechProgram.h"
#include "platform/ui/Events.h"

#include <QProcess>
#include <QTimer>

namespace speechtest {

namespace {

constexpr int kStartWaitMs = 10000;

bool EndsChunkDropped(QChar c)
{
    return QStringLiteral(",;.:()[]<>-\r").contains(c);
}

} // namespace

SpeakClient::SpeakClient(QString program)
    : m_program(std::move(program))
{
    m_link.setLinkTopic(platform::speech::SpeechProgram::LinkTopic());
    m_link.setLinkTimeout(600); // a minute: long enough for any chunk of the tests
}

bool SpeakClient::TryOpen()
{
    try {
        m_link.setLinkMode(platform::ipc::LinkClient::LinkNone);
        m_link.setLinkMode(platform::ipc::LinkClient::LinkManual);
        return true;
    } catch (const platform::Error&) {
        return false;
    }
}

bool SpeakClient::OpenSpeak()
{
    if (!TryOpen()) {
        QProcess process;
        process.setProgram(m_program);
        if (!process.startDetached(&startedPid))
            return false;
        const qint64 end = platform::MonotonicMilliseconds() + kStartWaitMs;
        while (!TryOpen()) {
            if (platform::MonotonicMilliseconds() > end)
                return false;
            platform::WaitMilliseconds(20);
        }
    }
    Execute(QStringLiteral("[vol 9]"));
    Execute(QStringLiteral("[pit %1]").arg(Pit));
    Execute(QStringLiteral("[rate %1]").arg(Rate));
    return true;
}

void SpeakClient::Unload()
{
    if (TryOpen())
        Execute(QStringLiteral("[down ctv]"));
}

void SpeakClient::Execute(const QString& command)
{
    sent << command;
    try {
        m_link.LinkExecute(command);
    } catch (const platform::Error&) {
        refused << command;
    }
}

void SpeakClient::SendChunk(const QString& chunk)
{
    const int number = m_chunks++;
    platform::DoEvents();
    Execute(QStringLiteral("[synmem #%1# fonemo]").arg(chunk));
    if (whilePlaying)
        QTimer::singleShot(0, [this, number] { whilePlaying(number); });
    const qint64 start = platform::MonotonicMilliseconds();
    Execute(QStringLiteral("[playmem  fonemo]"));
    playMs << platform::MonotonicMilliseconds() - start;
    Execute(QStringLiteral("[unload  fonemo]"));
    platform::DoEvents();
}

void SpeakClient::SpeakText(const QString& asked)
{
    QString text = asked;
    if (m_speaking) {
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

    QString chunk;
    int chunkStart = 0;
    for (int i = 0; i < text.size(); ++i) {
        platform::DoEvents();
        platform::DoEvents();
        if (!m_speaking) {
            m_rest = text.mid(chunkStart);
            return;
        }
        const QChar c = text.at(i);
        if (EndsChunkDropped(c)) {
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
    if (m_speaking)
        SendChunk(chunk);
    m_rest.clear();
    m_speaking = false;
}

} // namespace speechtest
