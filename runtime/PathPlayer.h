#pragma once

#include <QString>
#include <QtGlobal>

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

    // Recording: the navigator adds each node shown, named by its document
    // relative to BasePath (the folder where recording started).
    virtual bool Recording() const { return false; }
    virtual QString BasePath() const { return QString(); }
    virtual void setBasePath(const QString& folder) { Q_UNUSED(folder); }
    virtual void AddNode(const QString& docName, qint16 node)
    {
        Q_UNUSED(docName);
        Q_UNUSED(node);
    }
    // Idle minutes before the path starts by itself, 0 for never.
    virtual qint16 AutoStartDelay() const { return 0; }
    // Reads a path file; False when it cannot be read.
    virtual bool LoadFromFile(const QString& file)
    {
        Q_UNUSED(file);
        return false;
    }
    // Plays the path read; False when it was stopped before its end.
    virtual bool PlayRoute() { return true; }
};

class NullPathPlayer : public PathPlayer
{
public:
    bool Playing() const override { return false; }
    void StopAutoRoute(bool) override {}
};

} // namespace runtime
