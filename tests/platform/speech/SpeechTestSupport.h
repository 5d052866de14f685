#pragma once

#include "platform/sound/WaveFile.h"
#include "tests/platform/ipc/LinkTestSupport.h"

#include <QString>
#include <QTemporaryDir>

namespace speechtest {

using linktest::ErrorOf;
using linktest::WaitFor;

// A speech link of this test alone (BREVANO_SPEECH_LINK) and a file where
// the speech program keeps what it spoke (BREVANO_SPEECH_CAPTURE), for the
// server in this program and for a program started from it; both go back
// as they were at the end.
class SpeechEnvironment
{
public:
    SpeechEnvironment();
    ~SpeechEnvironment();

    const QString& Link() const { return m_link; }
    const QString& CaptureFile() const { return m_capture; }
    // What was spoken so far; an empty sound before the first sound ended.
    platform::sound::WaveSound Captured() const;

private:
    QTemporaryDir m_dir;
    QString m_link;
    QString m_capture;
    QByteArray m_oldLink;
    QByteArray m_oldCapture;
};

// The root mean square of samples [from, to) of a sound (to -1: its end).
double Rms(const platform::sound::WaveSound& sound, qint64 from = 0, qint64 to = -1);

// Frames the voice gives a text at the levels, synthesized here.
qint64 SynthesizedFrames(const QString& text, int volume, int pitch, int rate);
// The voice varies a little from one synthesis to the next: frames counts
// are compared within 2% and a few milliseconds.
double FramesTolerance(qint64 frames);

} // namespace speechtest
