#pragma once

#include "runtime/NodeStart.h"

#include <memory>

// What happens when a node begins to show, and what the navigator bars ask
// of its sound and its movie.
namespace runtime::Global {

// Runs the node's start links with the click point in the middle of the
// stage. In play mode every start link runs, except that while a path
// plays the links that would leave the node, ask the reader or record are
// passed over; in edit mode only the show-window links run.
void RunStartLinks(const std::shared_ptr<model::classMxNode>& node);
// Stops CD audio, then, in play mode, stops the previous node's sounds when
// the node asks for it and plays its entry sound on channel 20; in edit mode
// preview plays the entry sound in the main window's preview player.
void PlayNodeSound(const std::shared_ptr<model::classMxNode>& node, bool bPreview);
// Plays or pauses the current node's primary movie.
void ToggleMoviePlay();

} // namespace runtime::Global

namespace runtime {

// The runtime's node start, which the display procedures and the navigator
// reach through RuntimeServices::nodeStart.
class RuntimeNodeStart : public NodeStart
{
public:
    void PlayNodeSound(const std::shared_ptr<model::classMxNode>& node, bool preview) override
    {
        Global::PlayNodeSound(node, preview);
    }
    void RunStartLinks(const std::shared_ptr<model::classMxNode>& node) override { Global::RunStartLinks(node); }
    void ToggleMoviePlay() override { Global::ToggleMoviePlay(); }
};

} // namespace runtime
