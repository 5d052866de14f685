/*
 * Works out from the environment and the program folder which link, executable and capture file
 * the speech program uses.
 */
#include "platform/speech/SpeechProgram.h"

#include "platform/core/HostPaths.h"

namespace platform::speech::SpeechProgram {

QString LinkTopic()
{
    const QString chosen = qEnvironmentVariable("BREVANO_SPEECH_LINK");
    if (!chosen.isEmpty())
        return chosen;
    return QString::fromLatin1(kApplication) + QLatin1Char('|') + QString::fromLatin1(kTopic);
}

QString ExecutablePath()
{
    QString folder = ProgramFolder();
    // The separator is added only when missing, so a folder that already ends in one, such as a
    // drive root, does not get two.
    if (!folder.endsWith(QLatin1Char('\\')))
        folder += QLatin1Char('\\');
    return folder + QString::fromLatin1(kExecutable);
}

QString CaptureFile()
{
    return qEnvironmentVariable("BREVANO_SPEECH_CAPTURE");
}

} // namespace platform::speech::SpeechProgram
