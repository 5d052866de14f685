#pragma once

#include "runtime/Speech.h"

#include "platform/speech/SpeechClient.h"

#include <QString>
#include <QtGlobal>

namespace runtime {

// Reads texts aloud through the speech program CTV, reached over the local
// link "TTS|synt" (SpeechProgram::LinkTopic) as platform::speech::SpeechClient
// says: chunk by chunk, a repeat of the text being spoken stopping it and a
// third one going on. When nobody answers the link, CTV is started from the
// program folder and awaited for a few seconds. Only a speech program of
// this user is spoken to.
class classSpeak : public Speech
{
public:
    // How long OpenSpeak waits for a speech program it started, ms.
    static constexpr int kStartWaitMs = platform::speech::SpeechClient::kStartWaitMs;

    classSpeak();
    ~classSpeak() override;

    void setPit(qint16 pitch) override { m_pit = pitch; }
    void setRate(qint16 rate) override { m_rate = rate; }
    ServiceResult OpenSpeak() override;
    common::Notice PlayFromFile(const QString& file) override;
    common::Notice PlayFromTextField(const model::MxTextFields& fields) override;
    void Reset() override;
    void Unload() override;

    bool Speaking() const { return m_client.Speaking(); }
    // The speech program to start: a host path, CTV of the program folder
    // unless set.
    void setProgramFile(const QString& hostPath) { m_program = hostPath; }
    // The process started by OpenSpeak, 0 when none was.
    qint64 StartedPid() const { return m_client.StartedPid(); }

private:
    QString ProgramFile() const;

    platform::speech::SpeechClient m_client;
    qint16 m_pit = 5;
    qint16 m_rate = 5;
    QString m_program;
};

} // namespace runtime
