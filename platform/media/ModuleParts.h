#pragma once

#include "platform/media/MediaBackend.h"

// The parts of the media module, each over the library it uses; only the
// module's own sources include this.
namespace platform::media::module {

std::unique_ptr<SoundSink> OpenSoundSink(int rate, int bufferBytes, std::function<void()> failed);
std::unique_ptr<sound::AudioCapture> OpenSoundInput(int rate);
VideoPlayer* MakeVideoPlayer(QObject* parent, VideoEvents events, bool silent);
std::unique_ptr<sound::CdDrive> OpenCdDrive(const QString& device, std::vector<sound::CdTrack> tracks, bool silent,
                                            QString& why);
bool ConvertFilm(const QString& source, const QString& target, const std::function<bool(int percent)>& progress,
                 QString& why);

// GStreamer started once for the module; false with the reason when it
// cannot start.
bool GstreamerReady(QString& why);

} // namespace platform::media::module
