#pragma once

#include "platform/speech/SpeechClient.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace speechtest {

// The speech client as the presentations use it (SpeechClient), recording
// what it sends: it opens the link, starting the program by its path when
// nobody answers, and speaks texts chunk by chunk.
class SpeakClient
{
public:
    // program: the host path of the speech program to start.
    explicit SpeakClient(QString program);

    int Pit = 5;
    int Rate = 5;

    // False when the program did not answer within ten seconds of its start.
    bool OpenSpeak();
    void SpeakText(const QString& text) { m_client.Speak(text); }
    // "[down ctv]".
    void Unload() { m_client.Down(); }

    // Runs while the chunk of that number (from 0) is being spoken, inside
    // the wait for its "playmem".
    std::function<void(int chunk)> whilePlaying;

    // Every string sent, and those the program refused.
    QStringList sent;
    QStringList refused;
    // The process started by OpenSpeak, 0 when none was.
    qint64 startedPid = 0;

private:
    QString m_program;
    platform::speech::SpeechClient m_client{600}; // a minute: long enough for any chunk of the tests
};

} // namespace speechtest
