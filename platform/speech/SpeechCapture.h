#pragma once

#include "platform/sound/WaveFile.h"

#include <QString>

namespace platform::speech {

// Keeps a copy of everything the speech program has spoken in one wave file,
// rewritten whole after each sound, so that what was heard can be listened
// to or measured afterwards. A sound stopped early adds the part that was
// played.
class SpeechCapture
{
public:
    // hostPath is a file of the host; "" keeps no copy.
    explicit SpeechCapture(QString hostPath = QString());

    bool Active() const { return !m_hostPath.isEmpty(); }
    // Adds the first frames of a sound. A sound of another rate or layout
    // than the first one is not added.
    void Append(const sound::WaveSound& played, qint64 frames);

private:
    void Save();

    QString m_hostPath;
    sound::WaveSound m_sound;
    bool m_warned = false;
};

} // namespace platform::speech
