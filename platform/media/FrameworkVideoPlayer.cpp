// Videos through Qt's media player, into a video sink whose frames are
// turned into pictures here.
#include "platform/media/ModuleParts.h"

#include "platform/media/VideoFrameImage.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QUrl>
#include <QVideoFrame>
#include <QVideoSink>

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
        m_sink = new QVideoSink(this);
        m_player->setVideoSink(m_sink);
        if (!silent && !QMediaDevices::audioOutputs().isEmpty())
            m_player->setAudioOutput(new QAudioOutput(this));
        connect(m_player, &QMediaPlayer::mediaStatusChanged, this,
                [this](QMediaPlayer::MediaStatus s) { m_events.status(StatusOf(s)); });
        connect(m_player, &QMediaPlayer::errorOccurred, this,
                [this](QMediaPlayer::Error e, const QString& detail) { m_events.error(ErrorOf(e), detail); });
        connect(m_player, &QMediaPlayer::durationChanged, this, [this](qint64 ms) { m_events.duration(ms); });
        connect(m_player, &QMediaPlayer::positionChanged, this, [this](qint64 ms) { m_events.position(ms); });
        connect(m_sink, &QVideoSink::videoFrameChanged, this, [this](const QVideoFrame& frame) {
            if (frame.isValid())
                m_events.frame(ImageOfFrame(frame), frame.size(), frame.startTime(), frame.endTime());
        });
    }

    ~FrameworkVideoPlayer() override
    {
        // The player goes before the sink it draws into, telling no one.
        m_player->disconnect(this);
        m_sink->disconnect(this);
        delete m_player;
    }

    void SetSource(const QString& path) override
    {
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
    VideoEvents::Error LastError() const override { return ErrorOf(m_player->error()); }
    QString ErrorString() const override { return m_player->errorString(); }

private:
    VideoEvents m_events;
    QMediaPlayer* m_player;
    QVideoSink* m_sink;
};

} // namespace

VideoPlayer* MakeVideoPlayer(QObject* parent, VideoEvents events, bool silent)
{
    return new FrameworkVideoPlayer(parent, std::move(events), silent);
}

} // namespace platform::media::module
