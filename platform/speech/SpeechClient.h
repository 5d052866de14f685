#pragma once

#include "platform/ipc/LinkClient.h"

#include <QString>
#include <functional>
#include <optional>

namespace platform::speech {

// How a program speaks to the speech program over its link (SpeechProgram):
// the program is reached, started when nobody answers, and told the levels;
// a text goes in chunks cut at its marks, each sent as "[synmem #chunk#
// fonemo]", "[playmem  fonemo]" (acknowledged once spoken) and "[unload
// fonemo]". Asking again for the text being spoken stops it after the chunk
// under way; asking a third time goes on from there. Events run between
// characters and chunks, so the user can ask while a text is spoken. The
// speech program's refusals are passed over.
class SpeechClient
{
public:
    // How long Open waits for a speech program it started, ms.
    static constexpr int kStartWaitMs = 10000;

    // linkTimeout: tenths of a second a string may take to be acknowledged,
    // the speaking of a chunk included.
    explicit SpeechClient(int linkTimeout);
    ~SpeechClient();

    // Reaches the speech program: opens the link or, when nobody answers,
    // starts the program (a host path) by its full name and waits up to
    // kStartWaitMs for it. Then sends "[vol 9]", "[pit n]" and "[rate n]".
    // Gives why the link could not be opened when it cannot.
    std::optional<QString> Open(const QString& program, int pitch, int rate);
    // Speaks a text, or stops or resumes it (above). Returns once the text
    // was spoken or stopped.
    void Speak(const QString& text);
    bool Speaking() const { return m_speaking; }
    // Forgets the text being spoken and its rest.
    void Reset();
    // Tells a speech program that answers to end ("[down ctv]"), and closes
    // the link. It is never started for that.
    void Down();

    // The process started by Open, 0 when none was.
    qint64 StartedPid() const { return m_startedPid; }

    // Told when Open found nobody: why, and what came of starting the
    // program (the same words, or "File not found").
    std::function<void(const QString& failure, const QString& started)> starting;
    // Told of every string sent, and whether the program accepted it.
    std::function<void(const QString& command, bool accepted)> executed;
    // Told before the chunk of that number (from 0 in each text) is played.
    std::function<void(int chunk)> playing;

private:
    // Opens the link; the error's description when it cannot.
    std::optional<QString> Connect();
    void Execute(const QString& command);
    void SendChunk(const QString& chunk);

    ipc::LinkClient m_link;
    bool m_speaking = false;
    QString m_last;
    QString m_rest;
    int m_chunks = 0;
    qint64 m_startedPid = 0;
};

} // namespace platform::speech
