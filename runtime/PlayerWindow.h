#pragma once

#include <QString>
#include <QtGlobal>

class QWidget;

namespace runtime {

class MxSound;

// What the runtime and the editor ask of the full-screen player window
// (frmPlayer): the program's one sound engine MxsSound, its timers, the end
// screen, the document's pointer and the stage it takes in play mode. The
// program's player window (PlayerWindowService) stands behind it
// (RuntimeServices::playerWindow). Beyond MxsSound every member has a
// neutral default, which NullPlayerWindow keeps.
class PlayerWindow
{
public:
    virtual ~PlayerWindow() = default;

    // The sound engine; null when the program has none. Asking for it loads
    // the window without showing it.
    virtual MxSound* MxsSound() = 0;
    // The sound engine when the window is loaded already, else null: what
    // may be playing, without loading the window to learn it.
    virtual MxSound* LoadedMxsSound() { return MxsSound(); }

    // ---- the idle countdown (tmrTimer): one tick a minute, its tag the
    // minutes left before a navigation path plays again by itself
    virtual QString IdleTag() const { return QString(); }
    virtual bool IdleTimerEnabled() const { return false; }
    // The count starts again from the minutes; the timer stays enabled or
    // disabled as it was (every node change in play mode).
    virtual void ArmIdleTimer(qint32) {}
    // The count starts from the minutes and runs (the first play of a path
    // that restarts by itself).
    virtual void StartIdleCountdown(qint32) {}
    // No count: the timer disabled, its tag empty.
    virtual void StopIdleTimer() {}

    // ---- the end screen and its own countdown to the end of play
    // Hides the node, shows the end picture (a full file name; "" for the
    // built-in one) and ends play after the seconds, raised to 1 when below.
    // Nothing changes while the end screen is shown already.
    virtual void ShowEndScreen(const QString&, qint16&) {}
    virtual bool EndScreenVisible() const { return false; }

    // ---- pointers
    // The document's own pointer over the window, or the default one.
    virtual void SetDocumentPointer() {}
    // The pointer that says a navigation path waits for a click, on and off.
    virtual void setWaitClickPointer(bool) {}

    // ---- play mode
    // The window, loaded when needed: the owner of the modeless windows shown
    // in play mode, which stay above it. Null when the program has none.
    virtual QWidget* Window() { return nullptr; }
    // Takes the stage container from the stage form, centred at the
    // document's resolution on the document's background colour, and shows
    // the window full-screen.
    virtual void TakeStage() {}
    // Gives the stage container back to the stage form and hides the window.
    virtual void GiveBackStage() {}
    // Unloads the window (the authoring program leaving play mode), so that
    // the next play starts with its timers stopped and the end screen hidden.
    virtual void Unload() {}
};

class NullPlayerWindow : public PlayerWindow
{
public:
    MxSound* MxsSound() override { return nullptr; }
};

} // namespace runtime
