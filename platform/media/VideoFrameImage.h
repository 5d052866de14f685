#pragma once

#include <QImage>

class QVideoFrame;

namespace platform::media {

// The picture of a decoded video frame, converted on the processor.
// The media framework's own conversion goes through the graphics card when
// the display offers one, and there it ignores how the stream coded its
// colours (full or video range, which matrix): plain colours come out
// visibly wrong, and differently from machine to machine. The common
// layouts the decoders hand out are converted here from the frame's own
// colour description; any other layout is left to the framework.
QImage ImageOfFrame(const QVideoFrame& frame);

} // namespace platform::media
