#pragma once

#include "runtime/Speech.h"

#include "platform/ipc/LinkClient.h"

#include <QString>
#include <QtGlobal>
#include <memory>

namespace runtime {

// Reads texts aloud through the speech program CTV, reached over the local
// link "TTS|synt" (SpeechProgram::LinkTopic). A text goes in chunks cut at
// its marks, each sent as "[synmem #chunk# fonemo]", "[playmem  fonemo]"
// (acknowledged once spoken) and "[unload  fonemo]". Asking again for the
// text being spoken stops it after the chunk under way; asking a third time
// goes on from there. Events run between characters and chunks, so the
// reader can ask while a text is spoken.
//
// When nobody answers the link, CTV is started from the program folder
// and awaited for a few seconds. Only a speech program of this user is
// spoken to.
class classSpeak : public Speech
{
public:
    // How long OpenSpeak waits for a speech program it started, ms.
    static constexpr int kStartWaitMs = 10000;

    classSpeak();
    ~classSpeak() override;

    void setPit(qint16 pitch) override { m_pit = pitch; }
    void setRate(qint16 rate) override { m_rate = rate; }
    bool OpenSpeak() override;
    void PlayFromFile(const QString& file) override;
    void PlayFromTextField(const model::MxTextFields& fields) override;
    void Reset() override;
    void Unload() override;

    bool Speaking() const { return m_speaking; }
    // The speech program to start: a host path, CTV of the program folder
    // unless set.
    void setProgramFile(const QString& hostPath) { m_program = hostPath; }
    // The process started by OpenSpeak, 0 when none was.
    qint64 StartedPid() const { return m_startedPid; }

private:
    void SpeakText(const QString& asked);
    // Opens the link; the error's description when it cannot.
    std::optional<QString> TryOpen();
    void Execute(const QString& command);
    void SendChunk(const QString& chunk);
    QString ProgramFile() const;

    std::unique_ptr<platform::ipc::LinkClient> lblDDE;
    qint16 m_pit = 5;
    qint16 m_rate = 5;
    bool m_speaking = false;
    QString m_last;
    QString m_rest;
    QString m_program;
    qint64 m_startedPid = 0;
};

} // namespace runtime
