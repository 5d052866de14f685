#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>
#include <memory>
#include <vector>

namespace platform::sound {

// Positions on an audio disc count frames of 1/75 second from the start of
// its first track.
constexpr qint64 kCdFramesPerSecond = 75;

// One track of the disc's table of contents.
struct CdTrack
{
    qint64 start = 0;  // first frame
    qint64 frames = 0; // length
    bool audio = true; // false for a data track, which never plays
    qint64 End() const { return start + frames; }
};

// The drive with an audio disc in it, as the media-control interpreter's
// "cdaudio" device plays it. Play runs in the background and ends by itself
// at its last frame.
class CdDrive
{
public:
    virtual ~CdDrive() = default;
    // The disc's tracks in their order: track 1 first. Known at open and
    // unchanged while the drive is open.
    virtual const std::vector<CdTrack>& Tracks() const = 0;
    // Plays the audio tracks from frame `from` up to frame `to` (not
    // included), passing over data tracks; false when the drive cannot.
    virtual bool Play(qint64 from, qint64 to) = 0;
    // Stops; Position keeps where it stopped.
    virtual void Stop() = 0;
    // Whether sound is coming: false once stopped or past the last frame.
    virtual bool Playing() = 0;
    // The frame playing now, or where play stopped.
    virtual qint64 Position() = 0;
};

// Opens the drive; null when there is no drive or no audio disc in it, with
// the reason in *why (for the log) where one is given.
using CdDriveFactory = std::function<std::unique_ptr<CdDrive>(QString* why)>;

// The system's drive: BREVANO_CDROM names its device, else "/dev/cdrom"
// (or the first "/dev/srN"). The table of contents comes from the drive,
// the sound through GStreamer's CD source to the default output (nowhere
// with BREVANO_AUDIO=null, at the pace of the clock).
std::unique_ptr<CdDrive> OpenSystemCdDrive(QString* why);

// The device OpenSystemCdDrive reads.
QString SystemCdDevice();

} // namespace platform::sound
