#pragma once

#include "platform/fx/FxControl.h"
#include "platform/fx/FxMemberTable.h"

#include <QImage>
#include <QSize>
#include <QString>
#include <vector>

namespace platform::media {
class VideoPlayer;
}

// The FX video: plays a video file or an FLI/FLC animation in its own widget,
// inside a frame of border bands like the other FX controls. It never takes
// part in a backdrop's picture and plays no entrance effect.
//
// Opening loads the file in the background; reads of the length and the
// natural size wait for the load to end or fail, letting events run, for a
// few seconds at the most. Positions and lengths are frames at the stream's
// rate (the animation's own for FLI/FLC, 25 a second when the stream gives
// none). The end is the end of the media: Position equals Length only there.
// Notify is raised when the shown frame changes and at the end.
//
// A failed open leaves the mode "not ready", the length 0 and ErrorText
// saying why, in Italian; commands then do nothing. A stream that breaks
// while it plays, having played through since it was started or last went
// round, is opened again and plays on from its start. The sound goes to the
// system output, and nowhere with BREVANO_AUDIO=null.
namespace platform::fx {

class FxVideo : public FxControl
{
    Q_OBJECT

public:
    enum VideoCommand {
        StopCommand = 1,   // stops where it is
        CloseCommand = 2,
        OpenCommand = 4,
        PauseCommand = 6,
        PlayCommand = 7,
        RewindCommand = 13, // back to the first frame, stopped
        SeekCommand = 14    // to the frame set in Position, stopped; an
                            // animation, which cannot seek, only to the start
    };

    explicit FxVideo(QWidget* parent = nullptr);
    ~FxVideo() override;

    FxKind Kind() const override { return FxKind::Video; }

    // Chooses Qt's GStreamer media back end unless QT_MEDIA_BACKEND says
    // otherwise; it counts only before the first media object of the program.
    static void SelectBackend();

    // The members the programs reach by number, with the named member each
    // stands for.
    static const std::vector<NumberedMember>& NumberedMembers();

    // 0 a video file, 2 a media device named by DeviceType ("Animation",
    // "MPEGVideo"); kept for the callers, the file's content decides how it
    // plays.
    int DeviceKind() const { return m_DeviceKind; }
    void setDeviceKind(int kind) { m_DeviceKind = kind; }
    QString DeviceType() const { return m_DeviceType; }
    void setDeviceType(const QString& type) { m_DeviceType = type; }
    // Host path. A new name closes the file that is open.
    QString FileName() const { return m_FileName; }
    void setFileName(const QString& path);
    // 1 holds drawing while the player is set up (as Lock), 2 draws again.
    int UpdateMode() const { return m_UpdateMode; }
    void setUpdateMode(int mode);
    // A play given at the end starts again from the first frame.
    bool AutoRewind() const { return m_AutoRewind; }
    void setAutoRewind(bool on) { m_AutoRewind = on; }
    // Plays from the start again at the end, which is then not reported.
    bool Loop() const { return m_Loop; }
    void setLoop(bool on) { m_Loop = on; }
    // 1000 normal, 0 to 9999 (other values raise error 380); 0 pauses.
    int Speed() const { return m_Speed; }
    void setSpeed(int speed);
    // The last command given; a set runs it (VideoCommand; others raise 380).
    int Command() const { return m_Command; }
    void setCommand(int command);
    // The shown frame; a set gives the frame a seek goes to.
    int Position() const;
    void setPosition(int frame) { m_seekTarget = frame; }
    int Length() const;
    // "not ready", "stopped", "playing" or "paused".
    QString Mode() const;
    // 0 stretched to the inside of the frame, 1 natural size.
    int SizeMode() const { return m_SizeMode; }
    void setSizeMode(int mode);
    // Natural size in pixels; 0 without a picture.
    int NaturalWidth() const;
    int NaturalHeight() const;
    double FrameRate() const;
    // Why the last file could not be opened or played, in Italian; the
    // engine's own words, for the log only.
    // Whether no file is open (never opened, or closed since).
    bool Closed() const { return m_load == Load::Closed; }
    QString ErrorText() const { return m_error; }
    QString ErrorDetail() const { return m_errorDetail; }
    QImage CurrentFrame() const { return m_image; }
    // Its look is the frame shown: never shared.
    QByteArray LookKey() const override { return {}; }

    void Open();
    void Close();
    void Play();
    void Pause();
    void Stop();
    void Rewind();
    void Seek();

    // Members by number and name: the video's own, then FxControl's. The
    // video's numbers are reached through an FxVideo; FxControl's own
    // SetMember and Member do not know them.
    void SetMember(int number, const QVariant& value = QVariant());
    QVariant Member(int number) const;
    void SetByName(const QString& name, const QVariant& value = QVariant());
    QVariant ByName(const QString& name) const;

    void setVisible(bool visible) override;

protected:
    void PaintLayers(QPainter& painter, const QRect& rect, int layers) const override;

private:
    enum class Load { Closed, Loading, Ready, Failed };
    enum class Run { Stopped, Playing, Paused };

    bool Settled() const;
    bool WaitUntilSettled() const;
    void Fail(const QString& text, const QString& detail = QString());
    void ReadAnimationHeader(const QString& path);
    int LengthNow() const;
    double Rate() const;
    int FrameAt(qint64 ms) const;
    qint64 TimeOf(int frame) const;
    void ToStart();
    // Loads the file again; it goes on as it was once loaded.
    void Reload();
    void ApplySpeed();
    void ReachEnd();
    void MediaStatusChanged(int status);
    void ErrorOccurred(int error, const QString& detail);
    void PositionChanged(qint64 ms);
    void FrameArrived(const QImage& image, QSize size, qint64 startUs, qint64 endUs);

    // The media player, made at first use; null, the video failed with the
    // reason, when the media module cannot be loaded.
    media::VideoPlayer* Player();

    media::VideoPlayer* m_player = nullptr;

    int m_DeviceKind = 0;
    QString m_DeviceType;
    QString m_FileName;
    int m_UpdateMode = 0;
    bool m_holding = false;
    bool m_AutoRewind = false;
    bool m_Loop = false;
    int m_Speed = 1000;
    int m_Command = 0;
    int m_SizeMode = 0;

    Load m_load = Load::Closed;
    Run m_run = Run::Stopped;
    bool m_atEnd = false;
    bool m_reloading = false;
    // A stream broken while playing may be opened again (once a play or a
    // whole pass since it last was), and is being.
    bool m_mayReopen = false;
    bool m_reopening = false;
    bool m_awaitingFrame = false;
    qint64 m_readyAt = 0;
    int m_seekTarget = 0;
    int m_lastFrame = -1;
    qint64 m_durationMs = 0;
    double m_rate = 0;      // frames a second; 0 unknown
    int m_headerFrames = 0; // frames of an FLI/FLC animation
    QSize m_natural;
    QImage m_image;
    QString m_error;
    QString m_errorDetail;
};

} // namespace platform::fx
