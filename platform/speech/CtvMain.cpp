// CTV, the speech program: serves the speech link of the suite to the
// programs of its user and speaks what they send with the Italian voice.
// The programs start it when they find no speech link open, and end it with
// "[down ctv]".
#include "platform/sound/Mixer.h"
#include "platform/speech/SpeechProgram.h"
#include "platform/speech/SpeechServer.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QString::fromLatin1(platform::speech::SpeechProgram::kExecutable));

    platform::speech::SpeechServer server(platform::sound::Mixer::Shared());
    server.setCaptureFile(platform::speech::SpeechProgram::CaptureFile());
    if (!server.Start(platform::speech::SpeechProgram::LinkTopic())) {
        std::fprintf(stderr, "CTV: %s\n", server.ErrorString().toUtf8().constData());
        return 1;
    }
    QObject::connect(&server, &platform::speech::SpeechServer::Finished, &app, &QCoreApplication::quit);
    return app.exec();
}
