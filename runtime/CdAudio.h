#pragma once

#include "common/Notices.h"

#include <QtGlobal>

namespace runtime {

// What the program knows of the audio CD: the last track started. Whether
// it plays or stands is the drive's to say. One lives in the program's
// context.
struct CdAudioState
{
    qint16 track = 0;
};

} // namespace runtime

namespace runtime::Global {

// track -1 stops and closes the CD. Any other track starts it from its
// beginning, or, when it is the track last started, pauses it while the
// drive plays and resumes it while the drive stands ("status cd mode").
// Only the opening of the drive reports its failure: the warning returned,
// for the caller to show; the other commands fail silently.
common::Notice CdAudio(qint16 track);

} // namespace runtime::Global
