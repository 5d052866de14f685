/*
 * Feeds texts to a speech program through one speech client and turns what goes wrong into Italian
 * notices for the caller to show. OpenSpeak hands over the pitch and rate as they stand at that
 * moment, so both are to be set before it. The play methods give their text to the same client,
 * and an empty notice from them means that the text was passed on.
 */
#include "runtime/classSpeak.h"

#include "common/Utility.h"
#include "model/LinkActions.h"
#include "model/classMxLink.h"
#include "model/classMxTextField.h"
#include "platform/core/HostPaths.h"
#include "platform/core/UserPaths.h"
#include "platform/speech/SpeechProgram.h"

namespace runtime {

namespace {

// Tenths of a second a chunk may take to be spoken.
constexpr int kChunkTimeout = 3000;

void Log(const QString& line)
{
    common::Utility::LogError(line);
}

} // namespace

classSpeak::classSpeak()
    : m_client(kChunkTimeout)
{
    m_client.starting = [](const QString& failure, const QString& started) {
        Log(QStringLiteral("ChDir in ") + platform::ProgramFolder() + QStringLiteral(". ") + failure);
        Log(QStringLiteral("Run file CTV. ") + started);
        Log(QStringLiteral("ChDir in ") + platform::CurrentFolder() + QStringLiteral(". ") + started);
    };
}

classSpeak::~classSpeak() = default;

QString classSpeak::ProgramFile() const
{
    // A path set through setProgramFile wins; while it is empty the speech program's own path is
    // used, turned into a host path.
    if (!m_program.isEmpty())
        return m_program;
    return platform::HostPath(platform::speech::SpeechProgram::ExecutablePath());
}

ServiceResult classSpeak::OpenSpeak()
{
    // Open answers a text only when it failed, and that text goes into the message in brackets.
    if (const std::optional<QString> failure = m_client.Open(ProgramFile(), m_pit, m_rate))
        return ServiceResult::Failed(
            {QStringLiteral("Non è possible avviare il motore del modulo Speak (") + *failure + QStringLiteral(")."),
             platform::MsgIcon::Exclamation});
    return {};
}

common::Notice classSpeak::PlayFromFile(const QString& file)
{
    if (!common::Utility::FileExists(file))
        return {QStringLiteral("Manca il file: ") + platform::ShownPath(file), platform::MsgIcon::Exclamation};
    m_client.Speak(common::Utility::ReadTextFile(file));
    return {};
}

common::Notice classSpeak::PlayFromTextField(const model::MxTextFields& fields)
{
    if (fields) {
        // The first field whose link has the speak action is read and the search ends there.
        for (const auto& field : *fields) {
            if (field && field->Link() && field->Link()->Action() == model::ActTxfSpeak) {
                m_client.Speak(field->Text());
                return {};
            }
        }
    }
    return {QStringLiteral("Non è stato inserito nessun campo di testo abilitato per il modulo Speak"),
            platform::MsgIcon::Exclamation};
}

void classSpeak::Reset()
{
    m_client.Reset();
}

void classSpeak::Unload()
{
    m_client.Down();
}

} // namespace runtime
