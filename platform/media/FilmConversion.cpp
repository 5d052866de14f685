// Films converted for browsers: the film decoded by GStreamer and its first
// picture stream and first sound stream encoded anew into WebM (VP8 and
// Vorbis); other streams are read and dropped.
#include "platform/media/ModuleParts.h"

#include <QFile>

#include <algorithm>
#include <atomic>
#include <gst/gst.h>
#include <mutex>

namespace platform::media::module {

namespace {

// How often the caller hears of the progress.
constexpr gint64 kPollNs = GST_SECOND / 10;
// A conversion whose streams move on no further for so long has stalled.
constexpr gint64 kStallUs = 30 * G_USEC_PER_SEC;

// Realtime encoding on two threads: a film of the documents takes about its
// own length to convert, and the machine stays usable meanwhile.
const char kPictureBranch[] =
    "queue ! videoconvert ! vp8enc deadline=1 cpu-used=4 threads=2 target-bitrate=1500000 keyframe-max-dist=60 "
    "! queue";
// The queues give the encoder a thread of its own and some slack, so that one stream can run ahead
// while the muxer waits for the other. The converters bring the sound to a format the encoder
// takes.
const char kSoundBranch[] = "queue ! audioconvert ! audioresample ! vorbisenc ! queue";

// What the streaming threads and the caller's thread share.
struct Conversion
{
    // The pipeline and the muxer belong to ConvertFilm; the streaming threads only borrow them.
    GstElement* pipeline = nullptr;
    GstElement* mux = nullptr;
    // Guards the two flags, timed and failure. The time reached is atomic instead, so that the
    // probe on each buffer takes no lock.
    std::mutex mutex;
    bool pictures = false;
    bool sound = false;
    // A decoded stream, which tells the film's length.
    GstPad* timed = nullptr;
    // The first failure to build or link a wanted stream; ConvertFilm uses it only if the
    // conversion does not finish.
    QString failure;
    // The time of the latest decoded buffer, in nanoseconds.
    std::atomic<gint64> reached{0};
};

// Runs on a streaming thread for each decoded buffer of a linked stream and lets it pass
// unchanged.
GstPadProbeReturn Reached(GstPad*, GstPadProbeInfo* info, gpointer data)
{
    auto* conversion = static_cast<Conversion*>(data);
    const GstBuffer* buffer = GST_PAD_PROBE_INFO_BUFFER(info);
    if (buffer && GST_BUFFER_PTS_IS_VALID(buffer)) {
        const gint64 time = gint64(GST_BUFFER_PTS(buffer));
        gint64 seen = conversion->reached.load();
        // Pictures and sound may report at once, and the time must never go back: with 5.0 s
        // stored, a sound buffer at 4.8 s changes nothing. A failed exchange reloads seen, and the
        // comparison is made again.
        while (time > seen && !conversion->reached.compare_exchange_weak(seen, time)) {
        }
    }
    return GST_PAD_PROBE_OK;
}

// Links the decoder's new stream: the first of pictures and the first of
// sound to their encoders and the muxer, any other to nothing that keeps it.
void StreamAdded(GstElement*, GstPad* pad, gpointer data)
{
    auto* conversion = static_cast<Conversion*>(data);
    GstCaps* caps = gst_pad_get_current_caps(pad);
    // A pad that has not settled its format yet has no current caps; those it could produce tell
    // the kind just as well.
    if (!caps)
        caps = gst_pad_query_caps(pad, nullptr);
    // The name is an interned string of GLib's, so it outlives the caps released below.
    const gchar* kind = caps && gst_caps_get_size(caps) > 0 ? gst_structure_get_name(gst_caps_get_structure(caps, 0))
                                                            : "";
    const bool pictures = g_str_has_prefix(kind, "video/x-raw");
    const bool sound = g_str_has_prefix(kind, "audio/x-raw");
    if (caps)
        gst_caps_unref(caps);

    const std::lock_guard lock(conversion->mutex);
    const bool wanted = (pictures && !conversion->pictures) || (sound && !conversion->sound);
    GError* error = nullptr;
    // TRUE exposes the unlinked ends of the chain as the bin's own pads, "sink" and, for an
    // encoder, "src". The fakesink is there because a decoded stream left unlinked can end the
    // pipeline with an error; async=false keeps it from holding up the start.
    GstElement* branch = gst_parse_bin_from_description(
        wanted ? (pictures ? kPictureBranch : kSoundBranch) : "fakesink sync=false async=false", TRUE, &error);
    if (!branch) {
        if (wanted && conversion->failure.isEmpty())
            conversion->failure = error ? QString::fromUtf8(error->message) : QStringLiteral("codificatore mancante");
        g_clear_error(&error);
        return;
    }
    g_clear_error(&error);
    // The pipeline owns the branch from here on.
    gst_bin_add(GST_BIN(conversion->pipeline), branch);
    bool linked = true;
    if (wanted) {
        // The muxer makes its inputs on request, one for each stream it is to write.
        GstPad* muxed = gst_element_request_pad_simple(conversion->mux, pictures ? "video_%u" : "audio_%u");
        GstPad* out = gst_element_get_static_pad(branch, "src");
        linked = muxed && out && gst_pad_link(out, muxed) == GST_PAD_LINK_OK;
        if (out)
            gst_object_unref(out);
        if (muxed)
            gst_object_unref(muxed);
    }
    // An element added to a running pipeline keeps its own state until told otherwise. The branch
    // has to be running before the decoder is linked to it, or the first buffers would be refused.
    gst_element_sync_state_with_parent(branch);
    GstPad* in = gst_element_get_static_pad(branch, "sink");
    linked = linked && in && gst_pad_link(pad, in) == GST_PAD_LINK_OK;
    if (in)
        gst_object_unref(in);
    if (!wanted)
        return;
    // The flag is not set on this path, so a later stream of the same kind is still wanted.
    if (!linked) {
        if (conversion->failure.isEmpty())
            conversion->failure = QStringLiteral("flusso non collegato: ") + QString::fromUtf8(kind);
        return;
    }
    (pictures ? conversion->pictures : conversion->sound) = true;
    gst_pad_add_probe(pad, GST_PAD_PROBE_TYPE_BUFFER, Reached, conversion, nullptr);
    // Referenced, because the caller's thread queries it later; ConvertFilm releases it.
    if (!conversion->timed)
        conversion->timed = GST_PAD(gst_object_ref(pad));
}

// The short text goes back to the caller, the debug detail only to the log.
QString ErrorText(GstMessage* message)
{
    GError* error = nullptr;
    gchar* debug = nullptr;
    gst_message_parse_error(message, &error, &debug);
    const QString text = error ? QString::fromUtf8(error->message) : QStringLiteral("errore");
    if (debug)
        qWarning("Conversione del filmato: %s (%s)", qUtf8Printable(text), debug);
    g_clear_error(&error);
    g_free(debug);
    return text;
}

} // namespace

bool ConvertFilm(const QString& source, const QString& target, const std::function<bool(int percent)>& progress,
                 QString& why)
{
    why.clear();
    if (!GstreamerReady(why))
        return false;
    // Looked up beforehand, so that a missing plugin is reported by name; the encoders would
    // otherwise be missed only once a stream turned up. The target is not touched by then.
    for (const char* needed : {"decodebin", "vp8enc", "vorbisenc", "webmmux"}) {
        GstElementFactory* factory = gst_element_factory_find(needed);
        if (!factory) {
            why = QStringLiteral("manca il modulo GStreamer ") + QLatin1String(needed);
            return false;
        }
        gst_object_unref(factory);
    }
    Conversion conversion;
    GError* error = nullptr;
    conversion.pipeline = gst_parse_launch(
        "filesrc name=source ! decodebin name=decoder  webmmux name=mux ! filesink name=target", &error);
    // The parser can return a pipeline together with an error, so both are checked and a partial
    // pipeline is released.
    if (!conversion.pipeline || error) {
        why = error ? QString::fromUtf8(error->message) : QStringLiteral("GStreamer non crea la conversione");
        g_clear_error(&error);
        if (conversion.pipeline)
            gst_object_unref(conversion.pipeline);
        return false;
    }
    GstBin* bin = GST_BIN(conversion.pipeline);
    GstElement* reader = gst_bin_get_by_name(bin, "source");
    GstElement* decoder = gst_bin_get_by_name(bin, "decoder");
    GstElement* writer = gst_bin_get_by_name(bin, "target");
    conversion.mux = gst_bin_get_by_name(bin, "mux");
    g_object_set(reader, "location", QFile::encodeName(source).constData(), nullptr);
    g_object_set(writer, "location", QFile::encodeName(target).constData(), nullptr);
    // Connected before the start, as the decoder creates its pads only while reading the film. The
    // streaming threads get the address of a local variable, so they must have ended before this
    // function returns.
    g_signal_connect(decoder, "pad-added", G_CALLBACK(StreamAdded), &conversion);
    gst_object_unref(reader);
    gst_object_unref(writer);

    bool done = false;
    bool stopped = false;
    GstBus* bus = gst_element_get_bus(conversion.pipeline);
    // The caller may stop it before it begins.
    if (progress && !progress(0)) {
        stopped = true;
    } else if (gst_element_set_state(conversion.pipeline, GST_STATE_PLAYING) != GST_STATE_CHANGE_FAILURE) {
        gint64 lastReached = -1;
        gint64 movedAt = g_get_monotonic_time();
        for (;;) {
            // Waiting for a message up to a tenth of a second also sets the pace of the loop.
            // Messages of other types are discarded on the way.
            GstMessage* message =
                gst_bus_timed_pop_filtered(bus, kPollNs, GstMessageType(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
            if (message) {
                if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_EOS)
                    done = true;
                else
                    why = ErrorText(message);
                gst_message_unref(message);
                break;
            }
            const gint64 reached = conversion.reached.load();
            // lastReached begins at -1, so the first round counts as movement and the thirty
            // seconds start there.
            if (reached != lastReached) {
                lastReached = reached;
                movedAt = g_get_monotonic_time();
            } else if (g_get_monotonic_time() - movedAt > kStallUs) {
                why = QStringLiteral("la conversione non procede");
                break;
            }
            gint64 length = -1;
            {
                const std::lock_guard lock(conversion.mutex);
                if (conversion.timed && !gst_pad_query_duration(conversion.timed, GST_FORMAT_TIME, &length))
                    length = -1;
            }
            // 45 s reached of 60 s gives 75. The value stops at 99, since the encoders and the
            // muxer may still be working; an unknown length gives 0.
            const int percent = length > 0 ? int(std::clamp<gint64>(reached * 100 / length, 0, 99)) : 0;
            if (progress && !progress(percent)) {
                stopped = true;
                break;
            }
        }
    } else if (GstMessage* message = gst_bus_pop_filtered(bus, GST_MESSAGE_ERROR)) {
        why = ErrorText(message);
        gst_message_unref(message);
    } else {
        why = QStringLiteral("GStreamer non avvia la conversione");
    }
    gst_object_unref(bus);
    // Ends the streaming threads and closes the files. After this neither callback can run, so the
    // shared state may be released.
    gst_element_set_state(conversion.pipeline, GST_STATE_NULL);
    {
        const std::lock_guard lock(conversion.mutex);
        // A file holding only other streams also reaches its end without an error, but leaves
        // nothing to watch or hear.
        if (done && !conversion.pictures && !conversion.sound) {
            done = false;
            why = QStringLiteral("il filmato non ha immagini né suono");
        }
        // The recorded failure is the more exact cause, so it goes first, with the pipeline's own
        // error after it in brackets.
        if (!done && !stopped && !conversion.failure.isEmpty())
            why = conversion.failure + (why.isEmpty() ? QString() : QStringLiteral(" (") + why + QLatin1Char(')'));
        if (conversion.timed)
            gst_object_unref(conversion.timed);
    }
    gst_object_unref(conversion.mux);
    gst_object_unref(decoder);
    gst_object_unref(conversion.pipeline);
    // An empty reason with a false result is how the caller recognises its own stop.
    if (stopped)
        why.clear();
    if (!done)
        QFile::remove(target);
    // Reported only when the file is closed; the answer no longer matters here.
    if (done && progress)
        progress(100);
    return done;
}

} // namespace platform::media::module
