#pragma once

#include <QString>

namespace testsupport {

// Writes a video again as a Windows Media file (WMV in an ASF container)
// through GStreamer's encoder and muxer: the source is an AVI of JPEG
// frames, as the colours fixture of tests/fixtures/video is. Empty when
// written; else why not (the elements missing here, GStreamer's error).
QString WriteWindowsMedia(const QString& sourceAvi, const QString& target);

} // namespace testsupport
