#include "platform/fx/FxVideo.h"

#include "platform/core/BinaryRecord.h"
#include "platform/core/Clock.h"
#include "platform/core/Error.h"
#include "platform/core/Numbers.h"
#include "platform/fx/FxColor.h"
#include "platform/media/MediaBackend.h"
#include "platform/media/MediaModule.h"

#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <cmath>

namespace platform::fx {

namespace {

constexpr int kInvalidPropertyValue = 380;
constexpr int kNotSupported = 438;
// How long a read of the length or the size waits for the file to load, and
// then for its first frame. A file the media framework cannot read fails at
// once; the wait only bounds a load that never ends. The first video of a
// fresh account waits while the framework builds its cache of decoders,
// many seconds on a busy machine, and must not be called broken for it.
constexpr int kLoadWaitMs = 30000;
constexpr int kFrameWaitMs = 5000;
constexpr double kDefaultRate = 25;

const QString kNotReady = QStringLiteral("not ready");

bool SilentAudio()
{
    return qEnvironmentVariable("BREVANO_AUDIO").compare(QLatin1String("null"), Qt::CaseInsensitive) == 0;
}

// What the user reads; the engine's own words are kept apart (ErrorDetail).
using VideoError = media::VideoEvents::Error;
using VideoStatus = media::VideoEvents::Status;

QString ErrorTextOf(VideoError error)
{
    switch (error) {
    case VideoError::Format:
        return QStringLiteral("Formato del video non supportato.");
    case VideoError::AccessDenied:
        return QStringLiteral("Accesso al file video negato.");
    case VideoError::Network:
        return QStringLiteral("Errore di rete durante la lettura del video.");
    default:
        return QStringLiteral("Impossibile leggere il video.");
    }
}

Error InvalidValue(const QString& member)
{
    return Error(kInvalidPropertyValue, QStringLiteral("Valore della proprietà non valido"), member);
}

} // namespace

const std::vector<NumberedMember>& FxVideo::NumberedMembers()
{
    using K = FxKind;
    static const std::vector<NumberedMember> table = {
        {K::Video, 4, "UpdateMode", "1 holds drawing while the player is set up, 2 draws again"},
        {K::Video, 5, "DeviceKind", "0 a video file, 2 a media device named by the device type"},
        {K::Video, 10, "Position", "position in frames; a set gives where command 14 seeks"},
        {K::Video, 12, "Mode", "\"not ready\", \"stopped\", \"playing\" or \"paused\""},
        {K::Video, 13, "Length", "length in frames"},
        {K::Video, 31, "Speed", "speed: 1000 normal, 0 to 9999, 0 pauses"},
        {K::Video, 35, "FileName", "the file"},
        {K::Video, 36, "Command", "1 stop, 2 close, 4 open, 6 pause, 7 play, 13 rewind, 14 seek"},
        {K::Video, 56, "DeviceType", "\"\", \"Animation\" (FLI, FLC) or \"MPEGVideo\""},
        {K::Video, 69, "AutoRewind", "a play at the end starts again from the beginning"},
    };
    return table;
}

void FxVideo::SelectBackend()
{
    // The FFmpeg back end crashes on sound here; GStreamer plays what the
    // suite's videos need.
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", "gstreamer");
}

FxVideo::FxVideo(QWidget* parent) : FxControl(parent)
{
    SelectBackend();
    setComposed(false);
    setBackColor(0);
}

media::VideoPlayer* FxVideo::Player()
{
    // Made at the first file: starting the media back end takes a noticeable
    // part of a second, which a stage whose nodes show no video never pays;
    // the media module itself is loaded with the first video of the program.
    if (m_player)
        return m_player;
    media::MediaBackend* backend = media::Backend();
    if (!backend)
        return nullptr;
    media::VideoEvents events;
    events.status = [this](VideoStatus s) { MediaStatusChanged(int(s)); };
    events.error = [this](VideoError e, const QString& detail) { ErrorOccurred(int(e), detail); };
    events.duration = [this](qint64 ms) { m_durationMs = ms; };
    events.position = [this](qint64 ms) { PositionChanged(ms); };
    events.frame = [this](const QImage& image, QSize size, qint64 startUs, qint64 endUs) {
        FrameArrived(image, size, startUs, endUs);
    };
    m_player = backend->MakeVideoPlayer(this, std::move(events), SilentAudio());
    return m_player;
}

FxVideo::~FxVideo()
{
    // Before the control's own parts go: the player tells it nothing more.
    delete m_player;
    m_player = nullptr;
}

// --- opening and closing ------------------------------------------------------

void FxVideo::setFileName(const QString& path)
{
    if (path != m_FileName && m_load != Load::Closed)
        Close();
    m_FileName = path;
}

void FxVideo::Open()
{
    Close();
    m_error.clear();
    m_errorDetail.clear();
    if (m_FileName.isEmpty())
        return Fail(QStringLiteral("Nessun file video."));
    const QFileInfo info(m_FileName);
    if (!info.isFile())
        return Fail(QStringLiteral("File non trovato."));
    ReadAnimationHeader(info.absoluteFilePath());
    if (m_load == Load::Failed)
        return;
    if (!Player()) {
        QString why;
        media::Backend(&why);
        return Fail(QStringLiteral("Impossibile leggere il video: il modulo multimediale non si carica."), why);
    }
    m_load = Load::Loading;
    m_player->SetSource(info.absoluteFilePath());
}

void FxVideo::ReadAnimationHeader(const QString& path)
{
    // FLI and FLC animations carry their frame count, size and pace in a
    // header of 128 bytes.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Fail(QStringLiteral("Accesso al file video negato."));
    const QByteArray head = file.read(128);
    if (head.size() < 128)
        return;
    BinaryReader reader(head, path);
    reader.ReadUInt32(); // file size
    const quint16 magic = reader.ReadUInt16();
    const int frames = reader.ReadUInt16();
    const int width = reader.ReadUInt16();
    const int height = reader.ReadUInt16();
    reader.ReadUInt16(); // depth
    reader.ReadUInt16(); // flags
    const quint32 speed = reader.ReadUInt32();
    if (magic != 0xAF11 && magic != 0xAF12)
        return;
    if (frames == 0 || width == 0 || height == 0)
        return Fail(QStringLiteral("Animazione non valida."));
    m_headerFrames = frames;
    m_natural = QSize(width, height);
    // FLI counts its pace in seventieths of a second, FLC in milliseconds.
    const double ms = magic == 0xAF11 ? speed * 1000.0 / 70.0 : double(speed);
    m_rate = ms > 0 ? 1000.0 / ms : kDefaultRate;
}

void FxVideo::Close()
{
    if (m_player) {
        m_player->Stop();
        m_player->SetSource(QString());
    }
    m_load = Load::Closed;
    m_reloading = false;
    m_mayReopen = false;
    m_reopening = false;
    m_run = Run::Stopped;
    m_atEnd = false;
    m_awaitingFrame = false;
    m_lastFrame = -1;
    m_durationMs = 0;
    m_rate = 0;
    m_headerFrames = 0;
    m_natural = QSize();
    if (!m_image.isNull()) {
        m_image = QImage();
        Changed();
    }
}

void FxVideo::Fail(const QString& text, const QString& detail)
{
    if (m_player && (m_load == Load::Loading || m_load == Load::Ready))
        m_player->SetSource(QString());
    m_load = Load::Failed;
    m_reloading = false;
    m_reopening = false;
    m_run = Run::Stopped;
    m_awaitingFrame = false;
    m_error = text;
    m_errorDetail = detail;
}

bool FxVideo::Settled() const
{
    if (m_load == Load::Loading)
        return false;
    // A loaded stream may tell its length after it says it is loaded: its
    // length is waited for as its first frame is.
    // A stream without a length is of no use, so its length is waited for as
    // long as a load: on a busy machine it can come seconds after the first
    // frame. A first frame is waited for only briefly: a stream may have none.
    const bool lengthToCome = m_load == Load::Ready && m_headerFrames == 0 && m_durationMs <= 0;
    const qint64 sinceReady = MonotonicMilliseconds() - m_readyAt;
    if (lengthToCome && sinceReady < kLoadWaitMs)
        return false;
    return !m_awaitingFrame || sinceReady >= kFrameWaitMs;
}

bool FxVideo::WaitUntilSettled() const
{
    QPointer<FxVideo> self(const_cast<FxVideo*>(this));
    const qint64 end = MonotonicMilliseconds() + kLoadWaitMs;
    while (self && !self->Settled() && MonotonicMilliseconds() < end) {
        QEventLoop loop;
        QTimer::singleShot(5, &loop, &QEventLoop::quit);
        loop.exec();
    }
    if (!self)
        return false;
    if (self->m_load == Load::Loading)
        self->Fail(QStringLiteral("Il video non si è caricato in tempo."));
    if (self->m_awaitingFrame) {
        // A stream that shows no first frame in time keeps the usual rate.
        self->m_awaitingFrame = false;
        if (self->m_rate <= 0)
            self->m_rate = kDefaultRate;
    }
    return true;
}

// --- what the player reports ------------------------------------------------

void FxVideo::MediaStatusChanged(int status)
{
    switch (VideoStatus(status)) {
    case VideoStatus::Loaded:
        if (m_load != Load::Loading)
            break;
        m_load = Load::Ready;
        m_durationMs = Player()->Duration();
        if (m_reloading) {
            // Back at the start of a medium that cannot seek: go on as before.
            m_reloading = false;
            Player()->Pause();
            ApplySpeed();
            break;
        }
        // Pausing shows the first frame, which tells the size and the rate.
        m_awaitingFrame = Player()->HasVideo() && m_headerFrames == 0;
        m_readyAt = MonotonicMilliseconds();
        m_run = Run::Stopped;
        Player()->Pause();
        break;
    case VideoStatus::EndOfMedia:
        if (m_load == Load::Ready) {
            // A whole pass: a stream that breaks later may be opened again.
            m_mayReopen = true;
            ReachEnd();
        }
        break;
    case VideoStatus::Invalid:
        // The engine says so after the error of a stream broken while
        // playing, which is being opened again.
        if (m_reopening)
            break;
        if (m_load == Load::Loading || m_load == Load::Ready)
            Fail(ErrorTextOf(m_player->LastError()), m_player->ErrorString());
        break;
    default:
        break;
    }
}

void FxVideo::ErrorOccurred(int error, const QString& detail)
{
    if (VideoError(error) == VideoError::None)
        return;
    if (m_load == Load::Ready && !m_awaitingFrame && m_run == Run::Playing && m_mayReopen) {
        // The media engine's stream now and then breaks while a file plays
        // (at a loop's return to the start): the file is opened again and
        // plays on from its start. A file that breaks again before it has
        // played through once more stops where it broke, as below.
        m_mayReopen = false;
        m_reopening = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (!m_reopening)
                    return;
                m_reopening = false;
                Reload();
            },
            Qt::QueuedConnection);
        return;
    }
    if (m_load == Load::Ready && !m_awaitingFrame) {
        // A failure while playing: the file stays open where it stopped.
        m_error = ErrorTextOf(VideoError(error));
        m_errorDetail = detail;
        m_run = Run::Stopped;
        return;
    }
    if (m_load != Load::Closed)
        Fail(ErrorTextOf(VideoError(error)), detail);
}

void FxVideo::PositionChanged(qint64 ms)
{
    if (m_load != Load::Ready || m_atEnd || !Settled())
        return;
    const int frame = std::min(FrameAt(ms), std::max(0, LengthNow() - 1));
    if (frame != m_lastFrame) {
        m_lastFrame = frame;
        emit Notify();
    }
}

void FxVideo::FrameArrived(const QImage& image, QSize size, qint64 startUs, qint64 endUs)
{
    if (m_load != Load::Ready)
        return;
    if (m_awaitingFrame) {
        if (m_rate <= 0 && startUs >= 0 && endUs > startUs)
            m_rate = 1e6 / double(endUs - startUs);
        if (m_natural.isEmpty())
            m_natural = size;
        m_awaitingFrame = false;
    }
    m_image = image;
    Changed();
}

void FxVideo::ReachEnd()
{
    if (m_Loop && m_run == Run::Playing) {
        ToStart();
        ApplySpeed();
        return;
    }
    m_atEnd = true;
    m_run = Run::Stopped;
    m_lastFrame = LengthNow();
    emit Notify();
}

// --- frames and time ----------------------------------------------------------

double FxVideo::Rate() const
{
    return m_rate > 0 ? m_rate : kDefaultRate;
}

int FxVideo::FrameAt(qint64 ms) const
{
    return int(std::floor(double(ms) * Rate() / 1000.0 + 1e-9));
}

qint64 FxVideo::TimeOf(int frame) const
{
    // The first millisecond of the frame, so that the seek lands inside it.
    return qint64(std::ceil(frame * 1000.0 / Rate() - 1e-9));
}

double FxVideo::FrameRate() const
{
    if (!WaitUntilSettled())
        return 0;
    return Rate();
}

int FxVideo::Length() const
{
    return WaitUntilSettled() ? LengthNow() : 0;
}

int FxVideo::LengthNow() const
{
    if (m_load != Load::Ready)
        return 0;
    if (m_headerFrames > 0)
        return m_headerFrames;
    return int(RoundHalfEven(double(m_durationMs) * Rate() / 1000.0));
}

int FxVideo::Position() const
{
    if (m_load != Load::Ready)
        return 0;
    const int length = LengthNow();
    if (m_atEnd)
        return length;
    return std::clamp(FrameAt(m_player->Position()), 0, std::max(0, length - 1));
}

int FxVideo::NaturalWidth() const
{
    return WaitUntilSettled() ? std::max(0, m_natural.width()) : 0;
}

int FxVideo::NaturalHeight() const
{
    return WaitUntilSettled() ? std::max(0, m_natural.height()) : 0;
}

QString FxVideo::Mode() const
{
    if (m_load != Load::Ready && !m_reloading)
        return kNotReady;
    switch (m_run) {
    case Run::Playing:
        return m_Speed == 0 ? QStringLiteral("paused") : QStringLiteral("playing");
    case Run::Paused:
        return QStringLiteral("paused");
    default:
        return QStringLiteral("stopped");
    }
}

// --- commands ---------------------------------------------------------------

void FxVideo::setCommand(int command)
{
    switch (command) {
    case StopCommand: Stop(); break;
    case CloseCommand: Close(); break;
    case OpenCommand: Open(); break;
    case PauseCommand: Pause(); break;
    case PlayCommand: Play(); break;
    case RewindCommand: Rewind(); break;
    case SeekCommand: Seek(); break;
    default: throw InvalidValue(QStringLiteral("Command"));
    }
    m_Command = command;
}

void FxVideo::Play()
{
    if (!WaitUntilSettled() || m_load != Load::Ready)
        return;
    m_mayReopen = true;
    if (m_atEnd) {
        if (!m_AutoRewind)
            return;
        ToStart();
    }
    m_run = Run::Playing;
    ApplySpeed();
}

void FxVideo::ToStart()
{
    m_atEnd = false;
    m_lastFrame = -1;
    // A stream whose sound plays stalls for good, now and then, when it is
    // sent back to its start from its end: its sound device's clock is
    // thrown far off and the sound is queued years ahead. Such a stream,
    // like an animation, which cannot seek, starts again by loading anew.
    if (Player()->IsSeekable() && !Player()->HasSound()) {
        Player()->SetPosition(0);
        return;
    }
    Reload();
}

void FxVideo::Reload()
{
    const QString source = Player()->Source();
    Player()->SetSource(QString());
    m_load = Load::Loading;
    m_reloading = true;
    Player()->SetSource(source);
}

void FxVideo::ApplySpeed()
{
    if (m_run != Run::Playing || m_load != Load::Ready)
        return;
    if (m_Speed == 0) {
        Player()->Pause();
        return;
    }
    Player()->SetPlaybackRate(m_Speed / 1000.0);
    Player()->Play();
}

void FxVideo::Pause()
{
    if (m_load != Load::Ready && !m_reloading)
        return;
    m_run = Run::Paused;
    Player()->Pause();
}

void FxVideo::Stop()
{
    if (m_load != Load::Ready && !m_reloading)
        return;
    m_run = Run::Stopped;
    Player()->Pause();
}

void FxVideo::Rewind()
{
    m_seekTarget = 0;
    Seek();
}

void FxVideo::Seek()
{
    if (!WaitUntilSettled() || m_load != Load::Ready)
        return;
    const int length = Length();
    const int target = Player()->IsSeekable() ? std::clamp(m_seekTarget, 0, length) : 0;
    m_run = Run::Stopped;
    Player()->Pause();
    if (target == 0) {
        ToStart();
        return;
    }
    if (target == length) {
        // To the end: as if it had played there.
        Player()->SetPosition(m_durationMs);
        m_atEnd = true;
        m_lastFrame = length;
        emit Notify();
        return;
    }
    m_atEnd = false;
    Player()->SetPosition(TimeOf(target));
}

void FxVideo::setSpeed(int speed)
{
    if (speed < 0 || speed > 9999)
        throw InvalidValue(QStringLiteral("Speed"));
    m_Speed = speed;
    ApplySpeed();
}

void FxVideo::setUpdateMode(int mode)
{
    m_UpdateMode = mode;
    if (mode == 1 && !m_holding) {
        m_holding = true;
        Lock();
    } else if (mode == 2 && m_holding) {
        m_holding = false;
        UnLock();
    }
}

void FxVideo::setSizeMode(int mode)
{
    m_SizeMode = mode;
    Changed();
}

void FxVideo::setVisible(bool visible)
{
    // Straight to the widget: a video has no entrance effect.
    QWidget::setVisible(visible);
}

// --- drawing ----------------------------------------------------------------

void FxVideo::PaintLayers(QPainter& painter, const QRect& rect, int layers) const
{
    const QRect content = FrameInside(rect);
    if (layers & FaceLayer)
        painter.fillRect(content, ColorFromRef(BackColor()));
    if (layers & FrameLayer)
        PaintFrame(painter, 0, rect);
    if ((layers & PictureLayer) && !m_image.isNull())
        PaintPicture(painter, content, m_image, m_SizeMode == 1 ? 0 : 2, 0);
}

// --- members by number and name -----------------------------------------------

void FxVideo::SetMember(int number, const QVariant& value)
{
    for (const NumberedMember& m : NumberedMembers())
        if (m.number == number)
            return SetByName(QString::fromLatin1(m.member), value);
    throw Error(kNotSupported, QStringLiteral("Proprietà o metodo non supportati"), QString::number(number));
}

QVariant FxVideo::Member(int number) const
{
    for (const NumberedMember& m : NumberedMembers())
        if (m.number == number)
            return ByName(QString::fromLatin1(m.member));
    throw Error(kNotSupported, QStringLiteral("Proprietà o metodo non supportati"), QString::number(number));
}

void FxVideo::SetByName(const QString& name, const QVariant& value)
{
    if (name == QLatin1String("UpdateMode"))
        setUpdateMode(value.toInt());
    else if (name == QLatin1String("DeviceKind"))
        setDeviceKind(value.toInt());
    else if (name == QLatin1String("DeviceType"))
        setDeviceType(value.toString());
    else if (name == QLatin1String("FileName"))
        setFileName(value.toString());
    else if (name == QLatin1String("AutoRewind"))
        setAutoRewind(value.toBool());
    else if (name == QLatin1String("Loop"))
        setLoop(value.toBool());
    else if (name == QLatin1String("Speed"))
        setSpeed(value.toInt());
    else if (name == QLatin1String("Command"))
        setCommand(value.toInt());
    else if (name == QLatin1String("Position"))
        setPosition(value.toInt());
    else if (name == QLatin1String("SizeMode"))
        setSizeMode(value.toInt());
    else if (name == QLatin1String("Mode") || name == QLatin1String("Length") || name == QLatin1String("NaturalWidth")
             || name == QLatin1String("NaturalHeight") || name == QLatin1String("ErrorText")
             || name == QLatin1String("FrameRate"))
        throw Error(kInvalidPropertyValue, QStringLiteral("Proprietà di sola lettura"), name);
    else
        FxControl::SetByName(name, value);
}

QVariant FxVideo::ByName(const QString& name) const
{
    if (name == QLatin1String("UpdateMode"))
        return m_UpdateMode;
    if (name == QLatin1String("DeviceKind"))
        return m_DeviceKind;
    if (name == QLatin1String("DeviceType"))
        return m_DeviceType;
    if (name == QLatin1String("FileName"))
        return m_FileName;
    if (name == QLatin1String("AutoRewind"))
        return m_AutoRewind;
    if (name == QLatin1String("Loop"))
        return m_Loop;
    if (name == QLatin1String("Speed"))
        return m_Speed;
    if (name == QLatin1String("Command"))
        return m_Command;
    if (name == QLatin1String("Position"))
        return Position();
    if (name == QLatin1String("SizeMode"))
        return m_SizeMode;
    if (name == QLatin1String("Mode"))
        return Mode();
    if (name == QLatin1String("Length"))
        return Length();
    if (name == QLatin1String("NaturalWidth"))
        return NaturalWidth();
    if (name == QLatin1String("NaturalHeight"))
        return NaturalHeight();
    if (name == QLatin1String("ErrorText"))
        return m_error;
    if (name == QLatin1String("FrameRate"))
        return FrameRate();
    return FxControl::ByName(name);
}

} // namespace platform::fx
