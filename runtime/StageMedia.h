#pragma once

#include "common/Notices.h"

#include <QString>
#include <map>
#include <memory>

namespace platform::fx {
class FxVideo;
} // namespace platform::fx

namespace platform::backdrop {
class AnimatedButton;
} // namespace platform::backdrop

namespace model {
class classMxObjAnimation;
class classMxObjVideo;
} // namespace model

namespace runtime {

class MxSlide;

// What moves on its own once the stage has shown it. A video object shows
// its still until its player (element Index of fxvVideo, above the
// backdrop) starts; at its end it may hide, let the sounds go on or play
// again, and clicks pause, resume or restart it. A video that asks for its
// own sound pauses the sound engine while it plays: each player holds one
// pause at most, and gives it back at its end or when the stage stops it.
// An animation runs its frames on the animated button of its number and may
// move across its area; the pointer starts and stops animations that run
// on the mouse, keeping at most two running. A video that cannot be played
// is told through the presenter the stage gives, at the moment it fails.
class StageMedia
{
public:
    StageMedia(MxSlide& stage, std::shared_ptr<common::NoticePresenter> notices);

    // prepare: the player is loaded, opened on the file and kept out of
    // sight; otherwise the prepared video starts.
    void PlayVideoObject(model::classMxObjVideo& video, bool prepare);
    // resetAfter (the slide editor's preview) puts the first frame back when
    // the movement has played. False when the stage went meanwhile.
    bool PlayAnimationObject(model::classMxObjAnimation& animation, bool playEffects, bool resetAfter,
                             float scaling);
    // Starts an animation on the mouse; gives the number of the one it
    // stopped to keep two running, -1 for none.
    int StartHoverAnimation(int number);

    // A player that plays now.
    bool AnyVideoPlaying() const;
    // Stops the player and gives back the pause it holds.
    void StopPlayer(platform::fx::FxVideo& player, int number);

    // The property that carries an animated button's number.
    static constexpr const char* kNumberProperty = "stageNumber";

    void WatchPlayer(platform::fx::FxVideo* player, int number);
    void WatchAnimation(platform::backdrop::AnimatedButton* button, int number);
    // The pointer over an animation.
    void PointerEnters(platform::backdrop::AnimatedButton& button, int number);
    void PointerLeaves(platform::backdrop::AnimatedButton& button);

    int HoverIndex() const { return m_hover; }
    void setHoverIndex(int index) { m_hover = index; }

private:
    struct Player
    {
        bool holdsPause = false;
    };

    void PlayerNotify(platform::fx::FxVideo& player, int number);
    void PlayerMouseDown(platform::fx::FxVideo& player, int number, int button);
    void HoldPause(int number);
    void ReleasePause(int number);
    static bool Flag(const platform::fx::FxVideo& player, int which);

    MxSlide& m_stage;
    std::shared_ptr<common::NoticePresenter> m_notices;
    std::map<int, Player> m_players;
    int m_hover = -1;
};

} // namespace runtime
