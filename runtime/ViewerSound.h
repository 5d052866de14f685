#pragma once

#include <QString>

// What the window viewers ask of the program's sound engine (MxSound): the
// image viewer plays its button click on wave channel 21, the movie viewer
// pauses the other sounds while a movie with StopSound plays. The program
// hands its engine to a viewer through the viewer's ImSound; the engine
// outlives the viewers, or is taken back (ImSound nullptr) before it goes.
namespace runtime {

class ViewerSound
{
public:
    virtual ~ViewerSound() = default;

    // Plays a wave or MIDI file on a numbered channel.
    virtual void PlaySound(const QString& file, int channel) = 0;
    // True stops and releases the sound device; False sets it up again and
    // resumes the sound track.
    virtual void PauseDirectSound(bool pause) = 0;
};

} // namespace runtime
