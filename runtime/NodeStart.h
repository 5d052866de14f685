#pragma once

namespace runtime {

// What happens when a node begins to show that the display procedures ask
// for: the node's entry sound (Global.PlayNodeSound). The program's node
// start stands behind it (RuntimeServices::nodeStart); NullNodeStart until
// one is installed.
class NodeStart
{
public:
    virtual ~NodeStart() = default;

    // Plays the current node's entry sound; preview lets the editor play it
    // in the main window's preview player.
    virtual void PlayNodeSound(bool preview) = 0;
    // Runs the current node's start links.
    virtual void RunStartLinks() {}
    // Plays or pauses the movie of the node's movie window (the player's
    // navigator bar); nothing without one.
    virtual void ToggleMoviePlay() {}
};

class NullNodeStart : public NodeStart
{
public:
    void PlayNodeSound(bool) override {}
};

} // namespace runtime
