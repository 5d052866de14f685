/*
 * Records the commands the wrapped client sends, with their outcome, and opens its link with the
 * levels held at that moment.
 */
#include "SpeakClient.h"

#include <QTimer>

namespace speechtest {

SpeakClient::SpeakClient(QString program)
    : m_program(std::move(program))
{
    m_client.executed = [this](const QString& command, bool accepted) {
        sent << command;
        if (!accepted)
            refused << command;
    };
    // The zero timer makes the hook run from the event loop instead of inside this callback.
    m_client.playing = [this](int chunk) {
        if (whilePlaying)
            QTimer::singleShot(0, [this, chunk] { whilePlaying(chunk); });
    };
}

bool SpeakClient::OpenSpeak()
{
    const bool open = !m_client.Open(m_program, Pit, Rate).has_value();
    startedPid = m_client.StartedPid();
    return open;
}

} // namespace speechtest
