#pragma once

#include <QString>
#include <QtGlobal>

namespace runtime {

class MxSound;

// What the runtime asks of the full-screen player window (frmPlayer): the
// program's one sound engine MxsSound, which the viewers shown in play mode
// use. The program's player window stands behind it
// (RuntimeServices::playerWindow); NullPlayerWindow until one is installed.
class PlayerWindow
{
public:
    virtual ~PlayerWindow() = default;

    // The sound engine; null when the program has none.
    virtual MxSound* MxsSound() = 0;

    // The window has two timers of its own, so that neither cancels the
    // other: the idle countdown, after which a recorded path starts by
    // itself, and the end screen's countdown before play ends.
    //
    // The idle countdown ticks every minute and starts the path after the
    // given idle minutes; its running state is left as it is.
    virtual void ArmIdleTimer(qint16 minutes) { Q_UNUSED(minutes); }
    // Stops the idle countdown and forgets its minutes.
    virtual void StopIdleTimer() {}
    // Shows the end screen (the picture, or none for "") and ends play after
    // the seconds.
    virtual void ShowEndScreen(const QString& picture, qint16 seconds)
    {
        Q_UNUSED(picture);
        Q_UNUSED(seconds);
    }
};

class NullPlayerWindow : public PlayerWindow
{
public:
    MxSound* MxsSound() override { return nullptr; }
};

} // namespace runtime
