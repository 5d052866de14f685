// Videos through Qt's media player, into a video sink whose frames are
// turned into pictures here.
//
// The framework hands each frame over in the thread its video sink lives in,
// and its stream waits for that thread a short while only: a frame not
// taken in time breaks the stream ("Internal data stream error"), even when
// the thread was already taking it. A program's own thread stalls for longer
// than that on a machine whose processors are all busy, so the sink lives
// in a thread of its own that does nothing else. It keeps the newest frame
// for the program's thread, which turns into a picture only the newest one
// there is when it gets to it: frames that come meanwhile are dropped, and
// the movie keeps its time.
#include "platform/media/ModuleParts.h"

#include "platform/media/VideoFrameImage.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QMutex>
#include <QThread>
#include <QUrl>
#include <QVideoFrame>
#include <QVideoSink>
#include <utility>

namespace platform::media::module {

namespace {

VideoEvents::Error ErrorOf(QMediaPlayer::Error error)
{
    switch (error) {
    case QMediaPlayer::NoError:
        return VideoEvents::Error::None;
    case QMediaPlayer::FormatError:
        return VideoEvents::Error::Format;
    case QMediaPlayer::AccessDeniedError:
        return VideoEvents::Error::AccessDenied;
    case QMediaPlayer::NetworkError:
        return VideoEvents::Error::Network;
    default:
        return VideoEvents::Error::Other;
    }
}

VideoEvents::Status StatusOf(QMediaPlayer::MediaStatus status)
{
    switch (status) {
    case QMediaPlayer::LoadedMedia:
    case QMediaPlayer::BufferingMedia:
    case QMediaPlayer::BufferedMedia:
        return VideoEvents::Status::Loaded;
    case QMediaPlayer::EndOfMedia:
        return VideoEvents::Status::EndOfMedia;
    case QMediaPlayer::InvalidMedia:
        return VideoEvents::Status::Invalid;
    default:
        return VideoEvents::Status::Other;
    }
}

class FrameworkVideoPlayer final : public VideoPlayer
{
public:
    FrameworkVideoPlayer(QObject* parent, VideoEvents events, bool silent)
        : m_events(std::move(events))
    {
        setParent(parent);
        m_player = new QMediaPlayer(this);
        // Moved before the player knows it, so that the framework's renderer
        // made for it goes to the frames' thread as well.
        m_frames.setObjectName(QStringLiteral("VideoFrames"));
        m_sink = new QVideoSink();
        m_sink->moveToThread(&m_frames);
        m_frames.start();
        connect(
            m_sink, &QVideoSink::videoFrameChanged, this,
            [this](const QVideoFrame& frame) { Keep(frame); }, Qt::DirectConnection);
        m_player->setVideoSink(m_sink);
        if (!silent && !QMediaDevices::audioOutputs().isEmpty())
            m_player->setAudioOutput(new QAudioOutput(this));
        connect(m_player, &QMediaPlayer::mediaStatusChanged, this,
                [this](QMediaPlayer::MediaStatus s) { m_events.status(StatusOf(s)); });
        connect(m_player, &QMediaPlayer::errorOccurred, this,
                [this](QMediaPlayer::Error e, const QString& detail) { m_events.error(ErrorOf(e), detail); });
        connect(m_player, &QMediaPlayer::durationChanged, this, [this](qint64 ms) { m_events.duration(ms); });
        connect(m_player, &QMediaPlayer::positionChanged, this, [this](qint64 ms) { m_events.position(ms); });
    }

    ~FrameworkVideoPlayer() override
    {
        // The player goes before the sink it draws into, telling no one; the
        // sink once its thread has ended.
        m_player->disconnect(this);
        m_sink->disconnect(this);
        delete m_player;
        m_frames.quit();
        m_frames.wait();
        delete m_sink;
    }

    void SetSource(const QString& path) override
    {
        Drop();
        m_player->setSource(path.isEmpty() ? QUrl() : QUrl::fromLocalFile(path));
    }
    QString Source() const override { return m_player->source().toLocalFile(); }
    void Play() override { m_player->play(); }
    void Pause() override { m_player->pause(); }
    void Stop() override { m_player->stop(); }
    qint64 Duration() const override { return m_player->duration(); }
    qint64 Position() const override { return m_player->position(); }
    void SetPosition(qint64 ms) override { m_player->setPosition(ms); }
    void SetPlaybackRate(double rate) override { m_player->setPlaybackRate(rate); }
    bool IsSeekable() const override { return m_player->isSeekable(); }
    bool HasVideo() const override { return m_player->hasVideo(); }
    bool HasSound() const override { return m_player->audioOutput() && m_player->hasAudio(); }
    VideoEvents::Error LastError() const override { return ErrorOf(m_player->error()); }
    QString ErrorString() const override { return m_player->errorString(); }

private:
    // On the frames' thread, while the stream waits: as little as can be.
    void Keep(const QVideoFrame& frame)
    {
        if (!frame.isValid())
            return;
        QMutexLocker lock(&m_mutex);
        m_newest = frame;
        if (m_handing)
            return;
        m_handing = true;
        QMetaObject::invokeMethod(this, [this] { Hand(); }, Qt::QueuedConnection);
    }

    // On the program's thread: the newest frame kept, if any is.
    void Hand()
    {
        QVideoFrame frame;
        {
            QMutexLocker lock(&m_mutex);
            m_handing = false;
            frame = std::exchange(m_newest, QVideoFrame());
        }
        if (frame.isValid())
            m_events.frame(ImageOfFrame(frame), frame.size(), frame.startTime(), frame.endTime());
    }

    // Frames of the file left are not shown.
    void Drop()
    {
        QMutexLocker lock(&m_mutex);
        m_newest = QVideoFrame();
    }

    VideoEvents m_events;
    QMediaPlayer* m_player;
    QThread m_frames;
    QVideoSink* m_sink;
    QMutex m_mutex;
    QVideoFrame m_newest;
    bool m_handing = false;
};

} // namespace

VideoPlayer* MakeVideoPlayer(QObject* parent, VideoEvents events, bool silent)
{
    return new FrameworkVideoPlayer(parent, std::move(events), silent);
}

} // namespace platform::media::module
