#pragma once

#include <QString>

namespace testsupport {

// Writes a video again as a Windows Media file (WMV in an ASF container)
// through GStreamer's encoder and muxer: the source is an AVI of JPEG
// frames, as the colours fixture of tests/fixtures/video is, each frame
// shown `slower` times as long as in the source (a film long enough to be
// seen playing on a loaded machine, which drops the frames it would show
// late). Empty when written; else why not (the elements missing here,
// GStreamer's error).
QString WriteWindowsMedia(const QString& sourceAvi, const QString& target, int slower = 1);

} // namespace testsupport
