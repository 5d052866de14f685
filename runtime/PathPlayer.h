#pragma once

namespace runtime {

// What the stage and the node start ask of the player of recorded navigation
// paths (AutoRouter, Global.StopAutoRoute). The program's path player stands
// behind it (RuntimeServices::pathPlayer); NullPathPlayer until one is
// installed.
class PathPlayer
{
public:
    virtual ~PathPlayer() = default;

    // A path is being played.
    virtual bool Playing() const = 0;
    // Stops a playing path; force also stops one that ignores the mouse.
    virtual void StopAutoRoute(bool force) = 0;
};

class NullPathPlayer : public PathPlayer
{
public:
    bool Playing() const override { return false; }
    void StopAutoRoute(bool) override {}
};

} // namespace runtime
