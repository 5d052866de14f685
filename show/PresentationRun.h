#pragma once

#include <QString>
#include <QtGlobal>
#include <memory>
#include <vector>

namespace model {
class classShwDocument;
class classSoundTrack;
} // namespace model

// The presentation run: the slides of a presentation shown one after the
// other, full-screen in the player window, with their waits, the sound
// track, forward and back by mouse and arrow keys, looping and Esc.
namespace show {

// What one run plays, as a presentation holds it.
struct RunPlan
{
    struct Item
    {
        QString slide; // full suite path of the ".ply"
        qint16 wait = 0; // -1 a click, 0 none, N seconds
    };
    std::vector<Item> items;
    // -2 each item's own wait, -1 a click after every slide, 0 or more those
    // seconds after every slide.
    qint16 delayMode = -2;
    bool loop = false;
    bool slideOnSlide = true;
    bool stopSound = false;
    bool askLanguage = false;
    // The sound track played throughout; null for none.
    std::shared_ptr<model::classSoundTrack> soundTrack;
    // Slides protected for the player may be shown (the stand-alone player);
    // the editor refuses them.
    bool acceptProtected = false;
};

// The plan of a presentation as it stands.
RunPlan PlanOf(const model::classShwDocument& presentation);

// Runs the presentation (its plan) and returns when the run is over; the
// main window hides meanwhile and comes back at the end. A presentation
// without slides is told and nothing runs.
void PlayPresentation(const model::classShwDocument& presentation);
void PlayPresentation(const RunPlan& plan);

} // namespace show
