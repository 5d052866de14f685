#include "platform/sound/CdDrive.h"

#include "platform/sound/Mixer.h"

#include <QDir>
#include <QFile>
#include <QTimer>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <gst/gst.h>
#include <linux/cdrom.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace platform::sound {

namespace {

// How long the drive may take to spin up and hand the first sound over.
constexpr GstClockTime kStartTimeout = 15 * GST_SECOND;
// How often a playing drive looks whether a track ended.
constexpr int kPollMilliseconds = 200;

QString Reason(const char* what)
{
    return QStringLiteral("%1 (%2)").arg(QString::fromUtf8(what), QString::fromLocal8Bit(std::strerror(errno)));
}

// Reads the table of contents of the disc in the device: false, with the
// reason, when there is no disc, or no audio track on it.
bool ReadToc(const QString& device, std::vector<CdTrack>& tracks, QString& why)
{
    const int fd = ::open(QFile::encodeName(device).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        why = device + QStringLiteral(": ") + Reason("unità non apribile");
        return false;
    }
    struct Closer
    {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    const int status = ::ioctl(fd, CDROM_DRIVE_STATUS, CDSL_CURRENT);
    if (status == CDS_NO_DISC || status == CDS_TRAY_OPEN || status == CDS_DRIVE_NOT_READY) {
        why = device + QStringLiteral(": nessun disco nell'unità");
        return false;
    }
    cdrom_tochdr header{};
    if (::ioctl(fd, CDROMREADTOCHDR, &header) != 0) {
        why = device + QStringLiteral(": ") + Reason("indice del disco illeggibile");
        return false;
    }
    std::vector<qint64> starts;
    std::vector<bool> audio;
    for (int track = header.cdth_trk0; track <= header.cdth_trk1 + 1; ++track) {
        cdrom_tocentry entry{};
        entry.cdte_track = quint8(track > header.cdth_trk1 ? CDROM_LEADOUT : track);
        entry.cdte_format = CDROM_LBA;
        if (::ioctl(fd, CDROMREADTOCENTRY, &entry) != 0) {
            why = device + QStringLiteral(": ") + Reason("indice del disco illeggibile");
            return false;
        }
        starts.push_back(entry.cdte_addr.lba);
        audio.push_back((entry.cdte_ctrl & CDROM_DATA_TRACK) == 0);
    }
    tracks.clear();
    bool anyAudio = false;
    for (size_t i = 0; i + 1 < starts.size(); ++i) {
        tracks.push_back({starts[i] - starts.front(), std::max<qint64>(0, starts[i + 1] - starts[i]), audio[i]});
        anyAudio = anyAudio || audio[i];
    }
    if (!anyAudio) {
        why = device + QStringLiteral(": il disco non contiene tracce audio");
        return false;
    }
    return true;
}

bool GstreamerReady(QString& why)
{
    static QString failure;
    static const bool ready = [] {
        GError* error = nullptr;
        if (gst_init_check(nullptr, nullptr, &error))
            return true;
        failure = error ? QString::fromUtf8(error->message) : QStringLiteral("GStreamer non si avvia");
        g_clear_error(&error);
        return false;
    }();
    if (!ready)
        why = failure;
    return ready;
}

// Sound from the disc through GStreamer's CD source, one track at a time:
// the source plays a single track, so a range over several goes on with the
// next track when one ends.
class GstCdDrive final : public CdDrive
{
public:
    GstCdDrive(QString device, std::vector<CdTrack> tracks)
        : m_device(std::move(device))
        , m_tracks(std::move(tracks))
    {
        m_timer.setInterval(kPollMilliseconds);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Poll(); });
    }
    ~GstCdDrive() override { Teardown(); }

    const std::vector<CdTrack>& Tracks() const override { return m_tracks; }

    bool Play(qint64 from, qint64 to) override
    {
        Teardown();
        m_position = from;
        m_to = to;
        return StartSegment(from);
    }

    void Stop() override
    {
        m_position = Position();
        Teardown();
    }

    bool Playing() override
    {
        Poll();
        return m_pipeline != nullptr;
    }

    qint64 Position() override
    {
        Poll();
        if (!m_pipeline)
            return m_position;
        gint64 ns = 0;
        if (!gst_element_query_position(m_pipeline, GST_FORMAT_TIME, &ns) || ns < 0)
            return m_position;
        return std::min(m_segmentEnd, m_trackStart + ns * kCdFramesPerSecond / qint64(GST_SECOND));
    }

private:
    bool StartSegment(qint64 from)
    {
        size_t index = 0;
        while (index < m_tracks.size()
               && (!m_tracks[index].audio || m_tracks[index].End() <= from || m_tracks[index].frames == 0))
            ++index;
        if (index == m_tracks.size() || m_tracks[index].start >= m_to) {
            m_position = m_to;
            return true;
        }
        const CdTrack& track = m_tracks[index];
        from = std::max(from, track.start);
        const qint64 end = std::min(m_to, track.End());
        const char* sink = Mixer::NullAudioWanted() ? "fakesink sync=true" : "autoaudiosink";
        GError* error = nullptr;
        GstElement* pipeline = gst_parse_launch(
            QStringLiteral("cdparanoiasrc name=source ! audioconvert ! audioresample ! %1").arg(QLatin1String(sink))
                .toUtf8()
                .constData(),
            &error);
        if (error) {
            qWarning("CD audio: %s", error->message);
            g_clear_error(&error);
            if (pipeline)
                gst_object_unref(pipeline);
            return false;
        }
        GstElement* source = gst_bin_get_by_name(GST_BIN(pipeline), "source");
        g_object_set(source, "device", QFile::encodeName(m_device).constData(), "track", guint(index + 1), nullptr);
        gst_object_unref(source);
        m_pipeline = pipeline;
        m_trackStart = track.start;
        m_segmentEnd = end;
        gst_element_set_state(m_pipeline, GST_STATE_PAUSED);
        const bool seeked =
            gst_element_get_state(m_pipeline, nullptr, nullptr, kStartTimeout) != GST_STATE_CHANGE_FAILURE
            && gst_element_seek(m_pipeline, 1.0, GST_FORMAT_TIME,
                                GstSeekFlags(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_ACCURATE), GST_SEEK_TYPE_SET,
                                (from - track.start) * GST_SECOND / kCdFramesPerSecond, GST_SEEK_TYPE_SET,
                                (end - track.start) * GST_SECOND / kCdFramesPerSecond);
        if (!seeked || gst_element_set_state(m_pipeline, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE) {
            LogBusError();
            Teardown();
            m_position = from;
            return false;
        }
        m_timer.start();
        return true;
    }

    // Looks whether the segment ended or failed, and goes on with the next
    // track when the range reaches beyond it.
    void Poll()
    {
        if (!m_pipeline)
            return;
        GstBus* bus = gst_element_get_bus(m_pipeline);
        GstMessage* message =
            gst_bus_pop_filtered(bus, GstMessageType(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
        gst_object_unref(bus);
        if (!message)
            return;
        const bool failed = GST_MESSAGE_TYPE(message) == GST_MESSAGE_ERROR;
        if (failed)
            LogError(message);
        gst_message_unref(message);
        const qint64 end = m_segmentEnd;
        if (failed) {
            Stop();
            return;
        }
        Teardown();
        m_position = end;
        if (end < m_to)
            StartSegment(end);
    }

    void LogBusError()
    {
        GstBus* bus = gst_element_get_bus(m_pipeline);
        if (GstMessage* message = gst_bus_pop_filtered(bus, GST_MESSAGE_ERROR)) {
            LogError(message);
            gst_message_unref(message);
        } else {
            qWarning("CD audio: l'unità %s non suona", qUtf8Printable(m_device));
        }
        gst_object_unref(bus);
    }

    static void LogError(GstMessage* message)
    {
        GError* error = nullptr;
        gst_message_parse_error(message, &error, nullptr);
        qWarning("CD audio: %s", error ? error->message : "errore");
        g_clear_error(&error);
    }

    void Teardown()
    {
        m_timer.stop();
        if (!m_pipeline)
            return;
        gst_element_set_state(m_pipeline, GST_STATE_NULL);
        gst_object_unref(m_pipeline);
        m_pipeline = nullptr;
    }

    QString m_device;
    std::vector<CdTrack> m_tracks;
    QTimer m_timer;
    GstElement* m_pipeline = nullptr;
    qint64 m_position = 0;   // where play stopped
    qint64 m_to = 0;         // where the range ends
    qint64 m_trackStart = 0; // the playing track's first frame
    qint64 m_segmentEnd = 0; // where the playing track's part ends
};

} // namespace

QString SystemCdDevice()
{
    const QString named = qEnvironmentVariable("BREVANO_CDROM");
    if (!named.isEmpty())
        return named;
    const QString standard = QStringLiteral("/dev/cdrom");
    if (QFile::exists(standard))
        return standard;
    const QStringList drives =
        QDir(QStringLiteral("/dev")).entryList({QStringLiteral("sr[0-9]*")}, QDir::System, QDir::Name);
    return drives.isEmpty() ? standard : QStringLiteral("/dev/") + drives.front();
}

std::unique_ptr<CdDrive> OpenSystemCdDrive(QString* why)
{
    QString reason;
    std::vector<CdTrack> tracks;
    const QString device = SystemCdDevice();
    std::unique_ptr<CdDrive> drive;
    if (ReadToc(device, tracks, reason) && GstreamerReady(reason)) {
        if (GstElementFactory* source = gst_element_factory_find("cdparanoiasrc")) {
            gst_object_unref(source);
            drive = std::make_unique<GstCdDrive>(device, std::move(tracks));
        } else {
            reason = QStringLiteral("manca il modulo GStreamer cdparanoiasrc");
        }
    }
    if (why)
        *why = reason;
    return drive;
}

} // namespace platform::sound
