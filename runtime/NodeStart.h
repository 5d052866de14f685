#pragma once

#include <memory>

namespace model {
class classMxNode;
} // namespace model

namespace runtime {

// What happens when a node begins to show that the display procedures ask
// for: the node's entry sound (Global.PlayNodeSound), and its start links. The program's node
// start stands behind it (RuntimeServices::nodeStart); NullNodeStart until
// one is installed.
class NodeStart
{
public:
    virtual ~NodeStart() = default;

    // Plays the node's entry sound; preview lets the editor play it in the
    // main window's preview player. Nothing for a null node.
    virtual void PlayNodeSound(const std::shared_ptr<model::classMxNode>& node, bool preview) = 0;
    // Runs the node's start links; nothing for a null node.
    virtual void RunStartLinks(const std::shared_ptr<model::classMxNode>& node) { (void)node; }
    // Plays or pauses the movie of the node's movie window (the player's
    // navigator bar); nothing without one.
    virtual void ToggleMoviePlay() {}
};

class NullNodeStart : public NodeStart
{
public:
    void PlayNodeSound(const std::shared_ptr<model::classMxNode>&, bool) override {}
};

} // namespace runtime
