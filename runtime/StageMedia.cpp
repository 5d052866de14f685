/*
 * Runs the video players and the animated buttons of the stage. A video is first prepared, which
 * opens it hidden in its player, and a second call sets its speed and flags, shows it and may
 * start it; notifications and mouse presses then steer it through the flags in its Tag. Each
 * player may hold one pause on the stage's sounds and gives it back when it ends or is stopped. An
 * animation swaps a still label for a moving button, and the hover code limits how many buttons
 * run together. Handling events in between can destroy the stage or its elements, so guarded
 * pointers are checked afterwards.
 */
#include "runtime/StageMedia.h"
#include "runtime/DocumentFiles.h"

#include "runtime/MxSlide.h"
#include "runtime/MxSound.h"
#include "runtime/SlideContent.h"

#include "common/Utility.h"
#include "common/UtilityDialogs.h"
#include "model/classMovement.h"
#include "model/classMxObjAnimation.h"
#include "model/classMxObjVideo.h"
#include "platform/backdrop/AnimatedButton.h"
#include "platform/backdrop/Backdrop.h"
#include "platform/core/Error.h"
#include "platform/core/HostPaths.h"
#include "platform/core/Numbers.h"
#include "platform/core/UserPaths.h"
#include "platform/fx/FxLabel.h"
#include "platform/fx/FxPicture.h"
#include "platform/fx/FxVideo.h"
#include "platform/ui/Events.h"

#include <QPointer>
#include <QStringList>
#include <algorithm>

namespace runtime {

namespace {

using platform::fx::FxVideo;

// The animated button's own Enabled, whatever its container's.
bool Enabled(const platform::backdrop::AnimatedButton& button)
{
    // isEnabled() would also be false under a disabled parent; Qt sets this attribute when the
    // widget itself was disabled.
    return !button.testAttribute(Qt::WA_ForceDisabled);
}

// The three flags a player keeps in its Tag.
enum PlayerFlag { HideAtEnd = 0, StopSound = 1, Repeat = 2 };

QString Bit(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

StageMedia::StageMedia(MxSlide& stage, std::shared_ptr<common::NoticePresenter> notices)
    : m_stage(stage), m_notices(std::move(notices))
{
}

bool StageMedia::Flag(const FxVideo& player, int which)
{
    // A Tag of "1|0|1" means hide at the end and repeat, without stopping the sounds. A missing
    // part reads as an empty string, so a player whose Tag is not set yet has no flags.
    return player.Tag().split(QLatin1Char('|')).value(which) == QLatin1String("1");
}

// --- videos ----------------------------------------------------------------------------

void StageMedia::WatchPlayer(FxVideo* player, int number)
{
    // The number is captured with the player because the pause bookkeeping in m_players goes by
    // number.
    QObject::connect(player, &platform::fx::FxControl::Notify, &m_stage,
                     [this, player, number] { PlayerNotify(*player, number); });
    QObject::connect(player, &platform::fx::FxControl::MouseDown, &m_stage,
                     [this, player, number](int button, int, double, double) {
                         PlayerMouseDown(*player, number, button);
                     });
}

void StageMedia::PlayVideoObject(model::classMxObjVideo& video, bool prepare)
{
    QPointer<MxSlide> stage(&m_stage);
    const int number = video.Index();
    if (prepare) {
        QPointer<FxVideo> player = common::Utility::LoadControl(m_stage.fxvVideo, number);
        if (!player)
            return;
        // Moved away before anything is opened; the real place is set only after the file and
        // border are in.
        player->setLeft(MxSlide::OutOfSight());
        const QString extension = common::Utility::GetExtension(video.FileName()).toLower();
        // Lower case first, so "CLIP.FLC" is taken as an animation. Any extension not named here,
        // or none, is opened as MPEGVideo.
        if (extension == QLatin1String("avi")) {
            player->SetMember(5, 0);
            player->SetMember(56, QString());
        } else if (extension == QLatin1String("fli") || extension == QLatin1String("flc")) {
            player->SetMember(5, 2);
            player->SetMember(56, QStringLiteral("Animation"));
        } else {
            player->SetMember(5, 2);
            player->SetMember(56, QStringLiteral("MPEGVideo"));
        }
        const QString path = SlideContent::FilePath(video.FileName(), m_stage.FileFolder());
        // A refused path ends the preparation with the player loaded but no file given to it.
        if (!DocumentFiles::MayOpen(path, m_stage.FileFolder()))
            return;
        player->SetMember(4, 1);
        player->setVisible(false);
        player->SetMember(69, false);
        player->SetMember(35, platform::HostPath(path));
        SlideContent::ApplyBorder(video.FxBorder(), *player, 1);
        player->SetMember(4, 2);
        player->Move(video.Left(), video.top(), video.Width(), video.Height());
        player->SetMember(36, FxVideo::OpenCommand);
        // Lets the open command's events run before the rewind. The player can vanish meanwhile,
        // hence the check after each round of events.
        platform::DoEvents();
        if (!player)
            return;
        player->SetMember(36, FxVideo::RewindCommand);
        platform::DoEvents();
        if (!player)
            return;
        // A missing file was reported with the still; a file that cannot
        // be played says why.
        if (!player->ErrorDetail().isEmpty())
            common::Utility::LogError(QStringLiteral("StageMedia: ") + player->ErrorText() + QStringLiteral(" [")
                                          + player->ErrorDetail() + QLatin1Char(']'));
        if (!player->ErrorText().isEmpty() && common::Utility::FileExists(path) && m_notices)
            m_notices->Show({QStringLiteral("Errore nel caricamento del file: ") + platform::ShownPath(video.FileName())
                                 + QLatin1Char('.') + QChar(10) + player->ErrorText(),
                             platform::MsgIcon::Exclamation});
        return;
    }

    QPointer<FxVideo> player = m_stage.fxvVideo(number);
    if (!player) {
        // Prepares on demand when no earlier call did. The nested call takes the branch above, so
        // it goes one level deep. It may still leave no player, or outlive the stage, so both are
        // checked again.
        PlayVideoObject(video, true);
        player = m_stage.fxvVideo(number);
        if (!stage || !player)
            return;
    }
    // Speed 0 gives 1000. Positive values spread up to 9999: 50 gives 4500 + 1000 = 5500, and 100
    // gives 9999. Negative ones fall by 10 a point: -50 gives 500, -100 gives 0. The clamp below
    // catches anything beyond.
    const int speed = video.Speed() > 0 ? int(platform::RoundHalfEven(video.Speed() / 100.0 * 8999)) + 1000
                                        : video.Speed() * 10 + 1000;
    player->SetMember(31, std::clamp(speed, 0, 9999));
    player->setEnabled(video.Enabled());
    // Written before the play command, because PlayerNotify and PlayerMouseDown read these flags.
    // The order must match PlayerFlag.
    player->setTag(Bit(video.HideAtEnd()) + QLatin1Char('|') + Bit(video.StopSound()) + QLatin1Char('|')
                   + Bit(video.Repeat()));
    // The sounds pause as soon as the video appears, even if it waits for a click to play.
    if (video.StopSound())
        HoldPause(number);
    if (video.AutoPlay()) {
        player->SetMember(36, FxVideo::PlayCommand);
        platform::DoEvents();
        if (!stage || !player)
            return;
    }
    player->raise();
    player->setVisible(true);
    // The still goes while the picture follows the objects: switching the
    // composition off and on again would drop the background it keeps.
    if (auto* still = m_stage.FindElement(m_stage.fxiVideo, MxSlide::Videos, number))
        still->setVisible(false);
}

void StageMedia::PlayerNotify(FxVideo& player, int number)
{
    // Notifications come at other moments too; only one with the position at the end counts as the
    // end of the video.
    if (player.Position() != player.Length())
        return;
    QPointer<FxVideo> guard(&player);
    // Set before Wake, so that whatever it wakes finds the flag already true.
    m_stage.m_videoEnded = true;
    m_stage.Wake();
    const bool repeat = Flag(player, Repeat);
    // A repeated video stays on the stage and keeps the sounds paused.
    if (repeat) {
        player.SetMember(69, true);
        player.SetMember(36, FxVideo::PlayCommand);
        return;
    }
    if (Flag(player, HideAtEnd)) {
        player.setVisible(false);
        player.setLeft(MxSlide::OutOfSight());
    }
    if (Flag(player, StopSound))
        ReleasePause(number);
}

void StageMedia::PlayerMouseDown(FxVideo& player, int number, int button)
{
    QPointer<FxVideo> guard(&player);
    // The pause may have been given back when the video ended, so a press takes it again. A player
    // that still holds it is not counted twice.
    if (Flag(player, StopSound))
        HoldPause(number);
    if (button == 1) {
        if (player.Mode() == QLatin1String("playing")) {
            player.SetMember(36, FxVideo::PauseCommand);
        } else {
            // A video standing at its end has nothing left to play, so it is rewound first; one
            // paused midway continues from there.
            if (player.Position() == player.Length())
                player.SetMember(36, FxVideo::RewindCommand);
            player.SetMember(36, FxVideo::PlayCommand);
        }
    } else if (button == 2) {
        // Button 2 restarts from the beginning, whether the video is playing or not.
        player.SetMember(36, FxVideo::RewindCommand);
        platform::DoEvents();
        if (guard)
            guard->SetMember(36, FxVideo::PlayCommand);
    }
}

void StageMedia::HoldPause(int number)
{
    Player& state = m_players[number];
    // One hold per player, so the true and false calls to PauseDirectSound stay paired however
    // often the mouse is pressed. Without a sound object no hold is noted, and none is given back
    // later.
    if (state.holdsPause || !m_stage.m_MxSound)
        return;
    state.holdsPause = true;
    m_stage.m_MxSound->PauseDirectSound(true);
}

void StageMedia::ReleasePause(int number)
{
    Player& state = m_players[number];
    // A player without a hold must not resume the sounds, since another video may still be keeping
    // them paused.
    if (!state.holdsPause)
        return;
    state.holdsPause = false;
    if (m_stage.m_MxSound)
        m_stage.m_MxSound->PauseDirectSound(false);
}

void StageMedia::StopPlayer(FxVideo& player, int number)
{
    player.SetMember(36, FxVideo::StopCommand);
    ReleasePause(number);
}

bool StageMedia::AnyVideoPlaying() const
{
    for (int n : m_stage.fxvVideo.Indexes()) {
        const FxVideo* player = m_stage.fxvVideo(n);
        if (player && player->Mode() == QLatin1String("playing"))
            return true;
    }
    return false;
}

// --- animations ---------------------------------------------------------------------------

void StageMedia::WatchAnimation(platform::backdrop::AnimatedButton* button, int number)
{
    // The stage is the event filter of every watched button, so the number travels with the button
    // as a property.
    button->setProperty(kNumberProperty, number);
    button->installEventFilter(&m_stage);
}

// Returns false only when the stage was destroyed while events ran or the movement played; the
// caller must not touch it then. Having nothing to play still returns true.
bool StageMedia::PlayAnimationObject(model::classMxObjAnimation& animation, bool playEffects, bool resetAfter,
                                     float scaling)
{
    QPointer<MxSlide> stage(&m_stage);
    const int number = m_stage.FindNumber(m_stage.fxtAnimation, MxSlide::Animations, animation.Index());
    if (number < 0)
        return true;
    QPointer<platform::fx::FxLabel> label = m_stage.fxtAnimation(number);
    QPointer<platform::backdrop::AnimatedButton> button = m_stage.rivAnimation(number);
    // At any scaling other than 1 neither the label nor the button is changed.
    if (!label || !button || scaling != 1.0f)
        return true;
    label->setVisible(true);
    if (!playEffects)
        return true;
    model::classMovement& move = animation.MoveEffect();
    // The movement needs the label's rectangle before ResetMovement places the button for its
    // start.
    move.SetControlDimension(QRect(label->Left(), label->top(), label->Width(), label->Height()));
    move.ResetMovement(*button, false, 1);
    button->setVisible(true);
    platform::DoEvents();
    if (!stage)
        return false;
    if (!label || !button)
        return true;
    // The label goes only after the button has been shown and events have run, so the picture does
    // not blink out in between.
    label->setVisible(false);
    // Started before the movement, which returns only when it is over, so the button is animated
    // while it travels.
    if (animation.AutoPlay())
        StartHoverAnimation(number);
    move.PlayMovement(*button, true, 1);
    if (!stage)
        return false;
    if (resetAfter && label && button) {
        // The label takes the place of the button again, which is stopped, hidden and parked out
        // of sight.
        move.ResetMovement(*label, true, 1);
        label->setVisible(true);
        button->setAnimEnabled(false);
        button->setVisible(false);
        button->Move(MxSlide::OutOfSight(), button->top());
    }
    return true;
}

// Makes room by stopping the lowest numbered running button if two already run: with 1 and 4
// running, starting 6 stops 1 and returns 1. Returns -1 when nothing was stopped or the stopped
// button is disabled, so that it is not resumed later.
int StageMedia::StartHoverAnimation(int number)
{
    int first = -1, second = -1;
    for (int n = 0; n < m_stage.m_inUse[MxSlide::Animations]; ++n) {
        const platform::backdrop::AnimatedButton* button = m_stage.rivAnimation(n);
        if (!button || !button->IsRunning())
            continue;
        if (first < 0) {
            first = n;
        } else {
            second = n;
            break;
        }
    }
    int stopped = -1;
    if (second >= 0 && first != number) {
        platform::backdrop::AnimatedButton* button = m_stage.rivAnimation(first);
        button->setRunning(false);
        stopped = Enabled(*button) ? first : -1;
    }
    if (auto* button = m_stage.rivAnimation(number))
        button->setRunning(true);
    return stopped;
}

void StageMedia::PointerEnters(platform::backdrop::AnimatedButton& button, int number)
{
    // A button already running is left alone, and m_hover keeps the number it had.
    if (Enabled(button) && !button.IsRunning())
        m_hover = StartHoverAnimation(number);
}

void StageMedia::PointerLeaves(platform::backdrop::AnimatedButton& button)
{
    if (!Enabled(button))
        return;
    // Stopped before the other one resumes, so that StartHoverAnimation does not count it as
    // running. With 4 and 6 running and 1 displaced, leaving 6 brings back 1 beside 4.
    button.setRunning(false);
    const platform::backdrop::AnimatedButton* kept = m_hover >= 0 ? m_stage.rivAnimation(m_hover) : nullptr;
    if (kept && Enabled(*kept))
        StartHoverAnimation(m_hover);
}

} // namespace runtime
