#pragma once

#include "runtime/PlayerWindow.h"
#include "runtime/frmPlayer.h"

#include <QPointer>

namespace runtime {


// The program's player window: frmPlayer, made when first needed and kept
// until it is unloaded. Unloading while one of the window's own handlers
// runs (a quit from its timer, Esc) lets that handler end first.
class PlayerWindowService : public PlayerWindow
{
public:
    PlayerWindowService() = default;
    ~PlayerWindowService() override;

    // The window, loaded now when it is not; Loaded() does not load it.
    frmPlayer& Form();
    frmPlayer* Loaded() const { return m_form; }

    MxSound* MxsSound() override;
    MxSound* LoadedMxsSound() override;
    QString IdleTag() const override;
    bool IdleTimerEnabled() const override;
    void ArmIdleTimer(qint32 minutes) override;
    void StartIdleCountdown(qint32 minutes) override;
    void StopIdleTimer() override;
    void ShowEndScreen(const QString& picture, qint16& seconds) override;
    bool EndScreenVisible() const override;
    void SetDocumentPointer() override;
    void setWaitClickPointer(bool on) override;
    QWidget* Window() override;
    void TakeStage() override;
    void GiveBackStage() override;
    void Unload() override;

private:
    QPointer<frmPlayer> m_form;
};

} // namespace runtime
