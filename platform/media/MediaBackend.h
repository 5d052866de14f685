#pragma once

#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace platform::sound {
class AudioCapture;
class CdDrive;
struct CdTrack;
} // namespace platform::sound

// What the media module (libbrevano_media.so) does for the programs: sound
// to and from the devices, videos and audio discs. The module holds all the
// code that uses the media framework and the streaming library, which pull
// in some thirty libraries between them; a program loads it with its first
// sound on a device, its first video or its first disc (MediaModule.h), and
// one that plays none of them never loads it.
//
// Everything crosses between program and module through the virtual
// functions of these classes: the module calls nothing of the program's.
namespace platform::media {

// A sound device's stream of 16-bit stereo samples, started. It lives on
// the thread that opened it, and is fed from there.
class SoundSink : public QObject
{
public:
    virtual QString Description() const = 0;
    virtual qint64 BytesFree() const = 0;
    virtual qint64 BufferSize() const = 0;
    virtual void Write(const char* data, qint64 size) = 0;
    virtual bool Stopped() const = 0;
    virtual bool Suspended() const = 0;
    virtual void Suspend() = 0;
    virtual void Resume() = 0;
};

// What a video player reports; each is called on the player's thread.
struct VideoEvents
{
    enum class Status { Other, Loaded, EndOfMedia, Invalid };
    enum class Error { None, Format, AccessDenied, Network, Other };

    std::function<void(Status)> status;
    std::function<void(Error, const QString& detail)> error;
    std::function<void(qint64 ms)> duration;
    std::function<void(qint64 ms)> position;
    // A decoded frame: its picture, its size, and its time in microseconds
    // (start and end; negative when the stream tells none).
    std::function<void(const QImage& image, QSize size, qint64 startUs, qint64 endUs)> frame;
};

// A media player drawing into no window: frames come as pictures, the sound
// goes to the system's output (nowhere when it was made silent).
class VideoPlayer : public QObject
{
public:
    // The file to load, empty for none.
    virtual void SetSource(const QString& path) = 0;
    virtual QString Source() const = 0;
    virtual void Play() = 0;
    virtual void Pause() = 0;
    virtual void Stop() = 0;
    virtual qint64 Duration() const = 0;
    virtual qint64 Position() const = 0;
    virtual void SetPosition(qint64 ms) = 0;
    virtual void SetPlaybackRate(double rate) = 0;
    virtual bool IsSeekable() const = 0;
    virtual bool HasVideo() const = 0;
    // Whether the file's sound goes to a sound device.
    virtual bool HasSound() const = 0;
    virtual VideoEvents::Error LastError() const = 0;
    virtual QString ErrorString() const = 0;
};

class MediaBackend
{
public:
    virtual ~MediaBackend() = default;

    // The default output device at the rate, in 16-bit stereo, with a
    // buffer of that many bytes; null when there is no device or it refuses
    // the format (the log says why). failed is called, from a signal of the
    // sink, when the device stops on an error: the sink may then only be
    // deleted later (deleteLater).
    virtual std::unique_ptr<SoundSink> OpenSoundSink(int rate, int bufferBytes, std::function<void()> failed) = 0;

    // The default input device, 16-bit mono at the rate; null when there is
    // none or it refuses the format.
    virtual std::unique_ptr<sound::AudioCapture> OpenSoundInput(int rate) = 0;

    // A player whose parent is given; silent sends its sound nowhere.
    virtual VideoPlayer* MakeVideoPlayer(QObject* parent, VideoEvents events, bool silent) = 0;

    // Plays the audio disc in the device through the streaming library;
    // null with the reason when it cannot. silent sends the sound nowhere,
    // at the pace of the clock.
    virtual std::unique_ptr<sound::CdDrive> OpenCdDrive(const QString& device, std::vector<sound::CdTrack> tracks,
                                                        bool silent, QString& why) = 0;

    // Writes a copy of the film (host paths) that every current browser
    // plays: WebM, its pictures in VP8 and its sound in Vorbis. progress is
    // called on the caller's thread some ten times a second with the part
    // done in percent, and stops the conversion by answering false. False
    // when the film cannot be read or converted, with the reason in why
    // (empty when progress stopped it); no target is left then.
    virtual bool ConvertFilm(const QString& source, const QString& target,
                             const std::function<bool(int percent)>& progress, QString& why) = 0;
};

// The module's one exported function, returning its backend (never freed).
using MediaBackendFunction = MediaBackend* (*)();
inline constexpr char kMediaBackendFunction[] = "brevano_media_backend";

} // namespace platform::media
