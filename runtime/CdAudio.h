#pragma once

#include <QtGlobal>

namespace runtime {

// What the program knows of the audio CD: the last track started and
// whether it plays or pauses. The media-control interface cannot answer
// about the drive's mode, so the state is kept here, as the commands that
// were accepted left it. One lives in the program's context.
struct CdAudioState
{
    enum class Mode { None, Playing, Paused };
    qint16 track = 0;
    Mode mode = Mode::None;
};

} // namespace runtime

namespace runtime::Global {

// track -1 stops and closes the CD. Any other track starts it from its
// beginning, or, when it is the track last started, pauses it while it plays
// and resumes it while it pauses. Only the opening of the drive reports its
// failure (a warning box); the other commands fail silently.
void CdAudio(qint16 track);

} // namespace runtime::Global
