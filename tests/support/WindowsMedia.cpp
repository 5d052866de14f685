/*
 * Re-encodes an AVI by building a GStreamer pipeline from a text description and waiting for it to
 * end. When a slower film is asked for, SlowerCopy first patches the timing in a temporary copy,
 * and the pipeline reads that instead. A failure at any stage comes back as text.
 */
#include "tests/support/WindowsMedia.h"

#include <gst/gst.h>

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

namespace testsupport {

namespace {

// A copy of the AVI whose frames last `slower` times as long: the main
// header's time a frame and the video stream's scale (rate / scale frames
// a second) multiplied. Empty when the source is not such a file.
QString SlowerCopy(const QString& sourceAvi, int slower, QTemporaryDir& folder)
{
    QFile source(sourceAvi);
    if (!source.open(QIODevice::ReadOnly))
        return QString();
    QByteArray bytes = source.readAll();
    // Multiplies a little-endian 32-bit field in place and refuses an offset whose four bytes do
    // not all lie in the file. With slower at 3, a stored 40000 becomes 120000.
    const auto times = [&](qsizetype at) {
        if (at < 0 || at + 4 > bytes.size())
            return false;
        const quint32 value = qFromLittleEndian<quint32>(bytes.constData() + at) * quint32(slower);
        qToLittleEndian(value, bytes.data() + at);
        return true;
    };
    // The offsets count from the tags found here. After "avih" come four bytes of chunk size, so
    // its first field is at 8; "vidsMJPG" opens the stream header itself, whose scale is at 20. A
    // tag not found is -1 and must be ruled out first, as -1 + 8 would pass the range check.
    const qsizetype header = bytes.indexOf("avih");
    const qsizetype video = bytes.indexOf("vidsMJPG");
    if (header < 0 || video < 0 || !times(header + 8) || !times(video + 20))
        return QString();
    const QString copy = folder.filePath(QStringLiteral("slower.avi"));
    QFile out(copy);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
        return QString();
    // The file is closed, and so flushed, on return, before GStreamer opens it.
    return copy;
}

} // namespace

QString WriteWindowsMedia(const QString& sourceAvi, const QString& target, int slower)
{
    // Has to outlive the pipeline: its destructor deletes the slowed copy.
    QTemporaryDir folder;
    QString source = sourceAvi;
    if (slower > 1) {
        source = SlowerCopy(sourceAvi, slower, folder);
        if (source.isEmpty())
            return QStringLiteral("%1 is not an AVI of JPEG frames").arg(sourceAvi);
    }
    GError* error = nullptr;
    // The checking form reports a failure, where gst_init would end the test program.
    if (!gst_init_check(nullptr, nullptr, &error)) {
        const QString why = QString::fromUtf8(error ? error->message : "GStreamer does not start");
        g_clear_error(&error);
        return why;
    }
    // Looked up beforehand so that the answer names the missing element; a factory that is found
    // carries a reference to give back.
    for (const char* element : {"avenc_wmv2", "asfmux", "avidemux", "jpegdec"})
        if (GstElementFactory* factory = gst_element_factory_find(element))
            gst_object_unref(factory);
        else
            return QStringLiteral("no GStreamer element %1 to write the file").arg(QLatin1String(element));
    const QString description = QStringLiteral("filesrc location=\"%1\" ! avidemux ! jpegdec ! videoconvert ! "
                                               "avenc_wmv2 ! asfmux ! filesink location=\"%2\"")
                                    .arg(source, target);
    GstElement* pipeline = gst_parse_launch(description.toUtf8().constData(), &error);
    // A parse can set the error and still return a pipeline, so the two are handled separately.
    if (error) {
        const QString why = QString::fromUtf8(error->message);
        g_clear_error(&error);
        if (pipeline)
            gst_object_unref(pipeline);
        return why;
    }
    gst_element_set_state(pipeline, GST_STATE_PLAYING);
    GstBus* bus = gst_element_get_bus(pipeline);
    // Waits without a time limit. Stopping before the end of the stream would leave the file
    // unfinished.
    GstMessage* end =
        gst_bus_timed_pop_filtered(bus, GST_CLOCK_TIME_NONE, GstMessageType(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
    QString why;
    if (GST_MESSAGE_TYPE(end) == GST_MESSAGE_ERROR) {
        gst_message_parse_error(end, &error, nullptr);
        why = QString::fromUtf8(error ? error->message : "error");
        g_clear_error(&error);
    }
    gst_message_unref(end);
    gst_object_unref(bus);
    // A pipeline must be back in the NULL state before its last reference goes.
    gst_element_set_state(pipeline, GST_STATE_NULL);
    gst_object_unref(pipeline);
    return why;
}

} // namespace testsupport
