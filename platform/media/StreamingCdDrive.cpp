// Audio discs played through the streaming library's CD source.
#include "platform/media/ModuleParts.h"

#include "platform/sound/CdDrive.h"

#include <QFile>
#include <QTimer>

#include <algorithm>
#include <gst/gst.h>

namespace platform::media::module {

// The first call starts the library, and later ones repeat its outcome, including the reason.
// Calls arriving together wait for the first, and why is left alone on success.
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

namespace {

using sound::CdTrack;
using sound::kCdFramesPerSecond;

// How long the drive may take to spin up and hand the first sound over.
constexpr GstClockTime kStartTimeout = 15 * GST_SECOND;
// How often a playing drive looks whether a track ended.
constexpr int kPollMilliseconds = 200;

// Sound from the disc through GStreamer's CD source, one track at a time:
// the source plays a single track, so a range over several goes on with the
// next track when one ends.
class GstCdDrive final : public sound::CdDrive
{
public:
    // The timer needs an event loop on the thread that owns the drive. Playing and Position poll
    // as well, so the state also moves on when they are asked.
    GstCdDrive(QString device, std::vector<CdTrack> tracks, bool silent)
        : m_device(std::move(device))
        , m_tracks(std::move(tracks))
        , m_silent(silent)
    {
        m_timer.setInterval(kPollMilliseconds);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Poll(); });
    }
    ~GstCdDrive() override { Teardown(); }

    const std::vector<CdTrack>& Tracks() const override { return m_tracks; }

    // Positions are disc frames, and the range ends before to. A range with no audio in it counts
    // as a success that is already over.
    bool Play(qint64 from, qint64 to) override
    {
        Teardown();
        m_position = from;
        m_to = to;
        return StartSegment(from);
    }

    void Stop() override
    {
        // Read first, because the position is lost with the pipeline.
        m_position = Position();
        Teardown();
    }

    bool Playing() override
    {
        // Lets a track that has just ended hand over to the next before the answer is given.
        Poll();
        return m_pipeline != nullptr;
    }

    qint64 Position() override
    {
        Poll();
        if (!m_pipeline)
            return m_position;
        gint64 ns = 0;
        // While the pipeline cannot tell a time, the place where this part began stands in.
        if (!gst_element_query_position(m_pipeline, GST_FORMAT_TIME, &ns) || ns < 0)
            return m_position;
        // The pipeline counts from the start of the track. At an audio CD's 75 frames a second, 2
        // s into a track that starts at 1000 is frame 1150.
        return std::min(m_segmentEnd, m_trackStart + ns * kCdFramesPerSecond / qint64(GST_SECOND));
    }

private:
    // Blocks until the drive is ready or the timeout passes. It expects no pipeline to exist and
    // the tracks to be in disc order.
    bool StartSegment(qint64 from)
    {
        size_t index = 0;
        // Finds the first audio track ending after from: with ends at 4500 and 9000, a from of
        // 5000 picks the second. Data tracks and empty ones are passed over.
        while (index < m_tracks.size()
               && (!m_tracks[index].audio || m_tracks[index].End() <= from || m_tracks[index].frames == 0))
            ++index;
        if (index == m_tracks.size() || m_tracks[index].start >= m_to) {
            m_position = m_to;
            return true;
        }
        const CdTrack& track = m_tracks[index];
        // When tracks were passed over, from may lie before this one and is moved up to its start.
        from = std::max(from, track.start);
        const qint64 end = std::min(m_to, track.End());
        // With sync=true the silent sink waits for the clock, so a track takes as long as it would
        // aloud.
        const char* sink = m_silent ? "fakesink sync=true" : "autoaudiosink";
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
        // The source counts tracks from 1. The list must therefore keep data tracks in their
        // places, or the number would point to another track.
        g_object_set(source, "device", QFile::encodeName(m_device).constData(), "track", guint(index + 1), nullptr);
        gst_object_unref(source);
        m_pipeline = pipeline;
        m_trackStart = track.start;
        m_segmentEnd = end;
        // A seek needs a pipeline that is already paused with its first data. If the wait merely
        // runs out, that is not a failure here, and the seek decides.
        gst_element_set_state(m_pipeline, GST_STATE_PAUSED);
        const bool seeked =
            gst_element_get_state(m_pipeline, nullptr, nullptr, kStartTimeout) != GST_STATE_CHANGE_FAILURE
            && gst_element_seek(m_pipeline, 1.0, GST_FORMAT_TIME,
                                GstSeekFlags(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_ACCURATE), GST_SEEK_TYPE_SET,
                                (from - track.start) * GST_SECOND / kCdFramesPerSecond, GST_SEEK_TYPE_SET,
                                (end - track.start) * GST_SECOND / kCdFramesPerSecond);
        if (!seeked || gst_element_set_state(m_pipeline, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE) {
            // The reason is read from the bus, so this goes before Teardown.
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
        // The message is already off the bus, so the Poll that runs within Stop does not meet it
        // again.
        if (failed) {
            Stop();
            return;
        }
        Teardown();
        // The next part begins exactly where this one ended: with end at 4500 and m_to at 9000,
        // playing goes on from 4500. If it cannot start, no pipeline is left and Playing answers
        // false.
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

    // May be called at any time, also with nothing playing. It leaves m_position alone; callers
    // set that themselves.
    void Teardown()
    {
        m_timer.stop();
        if (!m_pipeline)
            return;
        // An element has to be back in the null state before its last reference goes.
        gst_element_set_state(m_pipeline, GST_STATE_NULL);
        gst_object_unref(m_pipeline);
        m_pipeline = nullptr;
    }

    QString m_device;
    std::vector<CdTrack> m_tracks;
    bool m_silent;
    QTimer m_timer;
    // Not null exactly while a segment is set up or playing; Playing relies on this.
    GstElement* m_pipeline = nullptr;
    qint64 m_position = 0;   // where play stopped
    qint64 m_to = 0;         // where the range ends
    qint64 m_trackStart = 0; // the playing track's first frame
    qint64 m_segmentEnd = 0; // where the playing track's part ends
};

} // namespace

// Checks only that the library and its CD source are there. The device itself is first opened by
// Play, which reports a missing or unreadable disc.
std::unique_ptr<sound::CdDrive> OpenCdDrive(const QString& device, std::vector<CdTrack> tracks, bool silent,
                                            QString& why)
{
    if (!GstreamerReady(why))
        return nullptr;
    GstElementFactory* source = gst_element_factory_find("cdparanoiasrc");
    if (!source) {
        why = QStringLiteral("manca il modulo GStreamer cdparanoiasrc");
        return nullptr;
    }
    gst_object_unref(source);
    return std::make_unique<GstCdDrive>(device, std::move(tracks), silent);
}

} // namespace platform::media::module
