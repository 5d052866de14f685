/*
 * Keeps at most one frmPlayer in m_form and passes the player window's calls on to it. Calls that
 * need the window go through Form(), which makes it on demand. Queries and stops test m_form first
 * and answer null, empty or false, so that asking does not load a window. After Unload the pointer
 * is null and the next Form() makes a new one.
 */
#include "runtime/PlayerWindowService.h"

#include "runtime/frmPlayer.h"

#include "platform/ui/ScreenPointer.h"

#include <QTimer>
#include <QWidget>

namespace runtime {

PlayerWindowService::~PlayerWindowService()
{
    // QPointer does not own its target, so the window is deleted here. It reads null after Unload,
    // and deleting null does nothing.
    delete m_form.data();
}

frmPlayer& PlayerWindowService::Form()
{
    if (!m_form)
        m_form = new frmPlayer;
    return *m_form;
}

MxSound* PlayerWindowService::MxsSound()
{
    return Form().MxsSound;
}

MxSound* PlayerWindowService::LoadedMxsSound()
{
    return m_form ? m_form->MxsSound : nullptr;
}

QString PlayerWindowService::IdleTag() const
{
    return m_form ? m_form->TimerTag() : QString();
}

bool PlayerWindowService::IdleTimerEnabled() const
{
    return m_form && m_form->tmrTimer->isActive();
}

// Loads the window if needed but leaves a stopped timer stopped; StartIdleCountdown is the call
// that starts it. The minutes go into the tag as text, 5 as "5", and do not change the interval.
void PlayerWindowService::ArmIdleTimer(qint32 minutes)
{
    frmPlayer& form = Form();
    form.setTimerTag(QString::number(minutes));
    const bool enabled = form.tmrTimer->isActive();
    // A new interval starts the count of the minute again.
    form.tmrTimer->setInterval(frmPlayer::MinuteMilliseconds());
    if (enabled)
        form.tmrTimer->start();
}

void PlayerWindowService::StartIdleCountdown(qint32 minutes)
{
    frmPlayer& form = Form();
    form.setTimerTag(QString::number(minutes));
    form.tmrTimer->setInterval(frmPlayer::MinuteMilliseconds());
    form.tmrTimer->start();
}

void PlayerWindowService::StopIdleTimer()
{
    if (!m_form)
        return;
    m_form->tmrTimer->stop();
    m_form->setTimerTag(QString());
}

void PlayerWindowService::ShowEndScreen(const QString& picture, qint16& seconds)
{
    Form().ShowEndScreen(picture, seconds);
}

bool PlayerWindowService::EndScreenVisible() const
{
    return m_form && m_form->picEndForm->isVisible();
}

void PlayerWindowService::SetDocumentPointer()
{
    Form().SetDocumentPointer();
}

void PlayerWindowService::setWaitClickPointer(bool on)
{
    // Switching the pointer off must not load a window just for that, so without one the screen
    // pointer is reset directly.
    if (m_form || on)
        Form().setWaitClickPointer(on);
    else
        platform::SetScreenPointer(platform::MousePointer::Default);
}

QWidget* PlayerWindowService::Window()
{
    return &Form();
}

void PlayerWindowService::TakeStage()
{
    Form().TakeStage();
}

void PlayerWindowService::GiveBackStage()
{
    if (m_form)
        m_form->GiveBackStage();
}

void PlayerWindowService::Unload()
{
    if (!m_form)
        return;
    m_form->GiveBackStage();
    m_form->tmrTimer->stop();
    m_form->tmrQuit->stop();
    m_form->hide();
    // Never deleted under its own handlers: the event loop deletes it.
    m_form->deleteLater();
    // Cleared at once, because the QPointer would stay set until the deferred deletion and Form()
    // would hand out the dying window.
    m_form = nullptr;
}

} // namespace runtime
