// The media module's entry: its backend hands each request to the part that
// does it.
#include "platform/media/ModuleParts.h"

#include "platform/sound/AudioCapture.h"
#include "platform/sound/CdDrive.h"

namespace platform::media {

namespace {

// Holds no state: each call goes straight to the function of the same name in the module
// namespace. The module:: prefix is essential, since the bare name would find the member itself
// and recurse.
class ModuleBackend final : public MediaBackend
{
public:
    std::unique_ptr<SoundSink> OpenSoundSink(int rate, int bufferBytes, std::function<void()> failed) override
    {
        return module::OpenSoundSink(rate, bufferBytes, std::move(failed));
    }

    std::unique_ptr<sound::AudioCapture> OpenSoundInput(int rate) override { return module::OpenSoundInput(rate); }

    VideoPlayer* MakeVideoPlayer(QObject* parent, VideoEvents events, bool silent) override
    {
        return module::MakeVideoPlayer(parent, std::move(events), silent);
    }

    std::unique_ptr<sound::CdDrive> OpenCdDrive(const QString& device, std::vector<sound::CdTrack> tracks,
                                                bool silent, QString& why) override
    {
        return module::OpenCdDrive(device, std::move(tracks), silent, why);
    }

    bool ConvertFilm(const QString& source, const QString& target, const std::function<bool(int percent)>& progress,
                     QString& why) override
    {
        return module::ConvertFilm(source, target, progress, why);
    }
};

} // namespace

} // namespace platform::media

// C linkage keeps the name unmangled, so that it matches the string in kMediaBackendFunction by
// which the program looks it up.
extern "C" Q_DECL_EXPORT platform::media::MediaBackend* brevano_media_backend()
{
    // Built at the first call and shared by later ones; the caller must not delete it.
    static platform::media::ModuleBackend backend;
    return &backend;
}
