#include "runtime/classSpeak.h"

#include "common/Utility.h"
#include "model/LinkActions.h"
#include "model/classMxLink.h"
#include "model/classMxTextField.h"
#include "platform/core/Clock.h"
#include "platform/core/Error.h"
#include "platform/core/HostPaths.h"
#include "platform/speech/SpeechProgram.h"
#include "platform/ui/Events.h"
#include "platform/ui/Prompt.h"

#include <QPointer>
#include <QProcess>

namespace runtime {

namespace {

// Tenths of a second a chunk may take to be spoken.
constexpr int kChunkTimeout = 3000;

// A mark that ends a chunk and is dropped.
bool EndsChunk(QChar c)
{
    return QStringLiteral(",;.:()[]<>-\r").contains(c);
}

void Log(const QString& line)
{
    common::Utility::ReportError(line, true);
}

} // namespace

classSpeak::classSpeak()
    : lblDDE(std::make_unique<platform::ipc::LinkClient>())
{
    lblDDE->setLinkTimeout(kChunkTimeout);
}

classSpeak::~classSpeak() = default;

QString classSpeak::ProgramFile() const
{
    if (!m_program.isEmpty())
        return m_program;
    return platform::HostPath(platform::speech::SpeechProgram::ExecutablePath());
}

std::optional<QString> classSpeak::TryOpen()
{
    try {
        lblDDE->setLinkMode(platform::ipc::LinkClient::LinkNone);
        lblDDE->setLinkTopic(platform::speech::SpeechProgram::LinkTopic());
        lblDDE->setLinkMode(platform::ipc::LinkClient::LinkManual);
        return std::nullopt;
    } catch (const platform::Error& error) {
        return error.description();
    }
}

bool classSpeak::OpenSpeak()
{
    std::optional<QString> failure = TryOpen();
    if (failure) {
        // The program is started by its full name: the current folder stays.
        const QString folder = platform::ProgramFolder();
        Log(QStringLiteral("ChDir in ") + folder + QStringLiteral(". ") + *failure);
        QString started = *failure;
        if (!QProcess::startDetached(ProgramFile(), {}, QString(), &m_startedPid)) {
            m_startedPid = 0;
            started = QStringLiteral("File not found");
        }
        Log(QStringLiteral("Run file CTV. ") + started);
        Log(QStringLiteral("ChDir in ") + platform::CurrentFolder() + QStringLiteral(". ") + started);
        if (m_startedPid > 0) {
            const qint64 end = platform::MonotonicMilliseconds() + kStartWaitMs;
            while ((failure = TryOpen()) && platform::MonotonicMilliseconds() < end)
                platform::WaitMilliseconds(50);
        }
        if (failure) {
            platform::MsgBox(QStringLiteral("Non è possible avviare il motore del modulo Speak (") + *failure
                                 + QStringLiteral(")."),
                             platform::MsgIcon::Exclamation);
            return false;
        }
    }
    Execute(QStringLiteral("[vol 9]"));
    Execute(QStringLiteral("[pit ") + QString::number(m_pit) + QLatin1Char(']'));
    Execute(QStringLiteral("[rate ") + QString::number(m_rate) + QLatin1Char(']'));
    return true;
}

void classSpeak::Execute(const QString& command)
{
    try {
        lblDDE->LinkExecute(command);
    } catch (const platform::Error&) {
        // The speech program's refusals are passed over.
    }
}

void classSpeak::PlayFromFile(const QString& file)
{
    if (!common::Utility::FileExists(file)) {
        platform::MsgBox(QStringLiteral("Manca il file: ") + file, platform::MsgIcon::Exclamation);
        return;
    }
    SpeakText(common::Utility::ReadTextFile(file));
}

void classSpeak::PlayFromTextField(const model::MxTextFields& fields)
{
    if (fields) {
        for (const auto& field : *fields) {
            if (field && field->Link() && field->Link()->Action() == model::ActTxfSpeak) {
                SpeakText(field->Text());
                return;
            }
        }
    }
    platform::MsgBox(QStringLiteral("Non è stato inserito nessun campo di testo abilitato per il modulo Speak"),
                     platform::MsgIcon::Exclamation);
}

void classSpeak::Reset()
{
    m_speaking = false;
    m_last.clear();
    m_rest.clear();
}

void classSpeak::Unload()
{
    if (!TryOpen())
        Execute(QStringLiteral("[down ctv]"));
    try {
        lblDDE->setLinkMode(platform::ipc::LinkClient::LinkNone);
    } catch (const platform::Error&) {
    }
}

void classSpeak::SendChunk(const QString& chunk)
{
    platform::DoEvents();
    Execute(QStringLiteral("[synmem #") + chunk + QStringLiteral("# fonemo]"));
    Execute(QStringLiteral("[playmem  fonemo]"));
    Execute(QStringLiteral("[unload  fonemo]"));
    platform::DoEvents();
}

void classSpeak::SpeakText(const QString& asked)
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

    QString chunk;
    qsizetype chunkStart = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        platform::DoEvents();
        platform::DoEvents();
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
    if (!m_speaking) {
        if (m_last == asked)
            m_rest = text.mid(chunkStart);
        return;
    }
    SendChunk(chunk);
    m_rest.clear();
    m_speaking = false;
}

} // namespace runtime
