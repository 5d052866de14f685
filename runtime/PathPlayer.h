#pragma once

#include "runtime/ServiceResult.h"

#include "common/Asker.h"

#include <QString>
#include <QtGlobal>
#include <functional>

namespace runtime {

// What the stage, the navigator, the links and the player window ask of the
// recorder and player of navigation paths (the navigator's AutoRouter,
// Global.StopAutoRoute). The program's path player (classRouteArray) stands
// behind it (RuntimeServices::pathPlayer). Beyond Playing and StopAutoRoute
// every member has a neutral default, which NullPathPlayer keeps: nothing is
// recorded, no path loads or plays. What the user is to read comes back to
// the caller, which shows it; the one question asked while a path plays goes
// to the asker the caller passes.
class PathPlayer
{
public:
    // Shows a node of a path: the document's full file name and the node's
    // number; True when that node is shown afterwards.
    using ChangeNodeHandler = std::function<bool(const QString& docFile, qint16 node)>;

    virtual ~PathPlayer() = default;

    // A path is being played.
    virtual bool Playing() const = 0;
    // Stops a playing path; force also stops one that ignores the mouse.
    virtual void StopAutoRoute(bool force) = 0;

    // The folder against which the documents of a path are written and read.
    virtual QString BasePath() const { return QString(); }
    virtual void setBasePath(const QString&) {}

    // ---- recording
    virtual bool Recording() const { return false; }
    // Starts a recording at the node shown; the warning when that node's
    // document cannot be recorded.
    virtual common::Notice StartRecording() { return {}; }
    // A node shown while recording: the document relative to BasePath; the
    // warning when the document cannot be recorded.
    virtual common::Notice AddNode(const QString&, qint16) { return {}; }
    // Ends the recording and asks where and how to save it; what the user is
    // told when nothing was recorded or the file could not be written.
    virtual common::Notice StopAndSave() { return {}; }

    // ---- playing
    // Reads a path file (a suite path); not done, with the report to show,
    // when it cannot.
    virtual ServiceResult LoadFromFile(const QString&) { return ServiceResult::Failed(); }
    // Plays the path loaded; True when it ran to its end. The idle minutes
    // of a path that starts again by itself are asked first, a value out of
    // range told through ask.
    virtual bool PlayRoute(const common::Asker&) { return false; }
    virtual void StopRoute() {}
    // Idle minutes before a path plays again by itself.
    virtual qint32 AutoStartDelay() const { return 0; }
    // The path waits for a click between nodes; a click answers it.
    virtual bool WaitingForMouseClick() const { return false; }
    virtual void setMouseClicked(bool) {}
    // Who shows the nodes of a path: the navigator. Without one, a node of
    // the open document is a jump of the navigator and another document is
    // opened by the editor.
    virtual void setChangeNode(ChangeNodeHandler) {}
};

class NullPathPlayer : public PathPlayer
{
public:
    bool Playing() const override { return false; }
    void StopAutoRoute(bool) override {}
};

} // namespace runtime
