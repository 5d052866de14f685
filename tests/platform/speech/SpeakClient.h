#pragma once

#include "platform/ipc/LinkClient.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace speechtest {

// A small client that speaks to the speech program as the presentations do:
// it opens the link (starting the program by its path when nobody answers),
// sends the levels, cuts a text into chunks at its marks and sends each
// chunk as "synmem", "playmem", "unload". Asking again for the text being
// spoken stops it after the current chunk; asking a third time goes on with
// the rest.
class SpeakClient
{
public:
    // program: the host path of the speech program to start.
    explicit SpeakClient(QString program);

    int Pit = 5;
    int Rate = 5;

    // False when the program did not answer within ten seconds of its start.
    bool OpenSpeak();
    void SpeakText(const QString& text);
    // "[down ctv]".
    void Unload();

    // Runs while the chunk of that number (from 0) is being spoken, inside
    // the wait for its "playmem".
    std::function<void(int chunk)> whilePlaying;

    // Every string sent, and those the program refused.
    QStringList sent;
    QStringList refused;
    // Milliseconds each "playmem" took to be acknowledged.
    QList<qint64> playMs;
    // The process started by OpenSpeak, 0 when none was.
    qint64 startedPid = 0;

private:
    bool TryOpen();
    void Execute(const QString& command);
    void SendChunk(const QString& chunk);

    QString m_program;
    platform::ipc::LinkClient m_link;
    bool m_speaking = false;
    QString m_last;
    QString m_rest;
    int m_chunks = 0;
};

} // namespace speechtest
