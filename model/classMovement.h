#pragma once

#include "model/ModelObject.h"

#include <QRect>
#include <QString>
#include <QtGlobal>
#include <array>
#include <functional>

namespace platform {
class BinaryReader;
class BinaryWriter;
class StopToken;
} // namespace platform

namespace platform::fx {
class FxLabel;
class FxRotText;
} // namespace platform::fx

namespace platform::backdrop {
class AnimatedButton;
} // namespace platform::backdrop

namespace model {

// How a program plays movements (ModelServices::movement); the defaults are
// those of the authoring program and the player.
struct MovementVariant
{
    // Where ResetMovement puts the content when no effect was played.
    enum class Placement {
        StartInPlayMode, // the start in play mode, else the end
        StartAtFullSize, // the start at scale 1, else the end
        AlwaysEnd,       // always the end
        None             // ResetMovement does nothing
    };
    // False: the straight, bounce, typewriter and size-effect players do nothing.
    bool playersEnabled = true;
    // False: a still animated rotation (mode 1 without effects) keeps its angle.
    bool rotationShowsStopAngle = true;
    Placement placement = Placement::StartInPlayMode;
};

// The movement record of rotating texts, moving texts and animations, and
// the players that run it on the control that shows the object: the FX label
// of a moving text, the FX rotating text, the animated button of an
// animation. The players drive those controls directly, as buttons draw on
// their FX shape; sizes and places named in twips are the controls' twips,
// text and picture places inside a label its pixels. Every player
// takes a stop token when it starts and stops early when the user asks for a
// stop after that (platform/core/StopRequest.h); each step takes one screen
// frame and lets events run.
class classMovement : public ModelObject
{
public:
    // The measures of the last control measured, whole pixels.
    struct Measures
    {
        int W = 0, H = 0;         // the area
        int areaLeft = 0, areaTop = 0;
        int w = 0, h = 0;         // the content
        int tx = 0, ty = 0;       // text offset in the label
        int px = 0, py = 0;       // picture offset; an animation's area corner
    };

    QString ClassName() const override { return QStringLiteral("classMovement"); }

    // Defaults with no source (ImageAlignment stays), else a copy of every
    // stored field.
    void Initialize(const ModelObject* source = nullptr);

    // Rotating text: 0 a fixed angle, 1 animated.
    qint32 RotationMode() const { return m_RotationMode; }
    void setRotationMode(qint32 value) { m_RotationMode = value; }
    qint16 RotStart() const { return m_RotStart; }
    void setRotStart(qint16 value) { m_RotStart = value; }
    qint16 RotStop() const { return m_RotStop; }
    void setRotStop(qint16 value) { m_RotStop = value; }
    qint16 RotLaps() const { return m_RotLaps; }
    void setRotLaps(qint16 value) { m_RotLaps = value; }
    bool RotClockwise() const { return m_RotClockwise; }
    void setRotClockwise(bool value) { m_RotClockwise = value; }
    // 0 none, 1 to 8 straight, 9 to 16 bounces and falls, 17 and 18
    // typewriter, 19 to 23 size effects.
    qint32 MoveMode() const { return m_MoveMode; }
    void setMoveMode(qint32 value) { m_MoveMode = value; }
    // Step of a move or rotation, slowing of the typewriter, speed of the size
    // effects. A stored step of 0 or below plays as max(1, |step|).
    qint16 MoveStep() const { return m_MoveStep; }
    void setMoveStep(qint16 value) { m_MoveStep = value; }
    bool MoveStartVisible() const { return m_MoveStartVisible; }
    void setMoveStartVisible(bool value) { m_MoveStartVisible = value; }
    bool MoveStopVisible() const { return m_MoveStopVisible; }
    void setMoveStopVisible(bool value) { m_MoveStopVisible = value; }
    bool TraceVisible() const { return m_TraceVisible; }
    void setTraceVisible(bool value) { m_TraceVisible = value; }
    bool ColorChange() const { return m_ColorChange; }
    void setColorChange(bool value) { m_ColorChange = value; }
    // Moving text: the picture that moves with the text (trimmed; the record
    // keeps the text as stored).
    QString PictureFile() const { return m_PictureFile.trimmed(); }
    void setPictureFile(const QString& value) { m_PictureFile = value; }
    bool TransparentEnabled() const { return m_TransparentEnabled; }
    void setTransparentEnabled(bool value) { m_TransparentEnabled = value; }
    qint32 TransparentColor() const { return m_TransparentColor; }
    void setTransparentColor(qint32 value) { m_TransparentColor = value; }
    // 0 left of the text, 1 right, 2 above, 3 below.
    qint16 ImageAlignment() const { return m_ImageAlignment; }
    void setImageAlignment(qint16 value) { m_ImageAlignment = value; }
    // Bounces of the text; for an animation 1 stops it at the end of the move.
    qint16 JumpText() const { return m_JumpText; }
    void setJumpText(qint16 value) { m_JumpText = value; }
    qint16 JumpImage() const { return m_JumpImage; }
    void setJumpImage(qint16 value) { m_JumpImage = value; }

    // The record form of the owner's kind: 6 rotating text, 7 moving text,
    // 8 animation, nothing for the others. Fields a form leaves out keep
    // their values.
    void PutInFile(platform::BinaryWriter& file, qint32 objType) const;
    void GetFromFile(platform::BinaryReader& file, qint32 objType);

    // An animation's area: the frame's place and size in twips. Also makes
    // the move start and end inside the area.
    void SetControlDimension(const QRect& frameTwips);

    // Called after each step of a run was drawn (0, 1, ...), before the
    // step's wait.
    using StepObserver = std::function<void(int step)>;

    // Rotation mode 1 plays the animated rotation with effects, else shows
    // the stop angle; mode 0 shows the start angle.
    void PlayRotation(platform::fx::FxRotText& control, bool bPlayEffect, double fScaling,
                      const StepObserver& observer = {});
    // With effects, plays MoveMode; without, places the content at rest and
    // shows the control. A control that goes away meanwhile ends the run.
    void PlayMovement(platform::fx::FxLabel& control, bool bPlayEffect, double fScaling,
                      const StepObserver& observer = {});
    void PlayMovement(platform::backdrop::AnimatedButton& control, bool bPlayEffect, double fScaling,
                      const StepObserver& observer = {});
    // Measures the control and puts the content at the start or the end of
    // the movement. Places are computed in the control's own pixels, so a
    // scaled preview places the content right; fScaling only takes part in
    // choosing the place where the program decides by scale.
    void ResetMovement(platform::fx::FxLabel& control, bool bPlayEffect, double fScaling);
    void ResetMovement(platform::backdrop::AnimatedButton& control, bool bPlayEffect, double fScaling);

    const Measures& LastMeasures() const { return m_Measures; }

    // The colours of the colour change, in cycle order from index 0.
    static const std::array<qint32, 15>& Palette();

    // Pace of the players: each step, and each empty pass of the typewriter.
    static void SetPace(int stepMilliseconds, int emptyPassMilliseconds);
    static int StepMilliseconds();
    static int EmptyPassMilliseconds();

private:
    struct Control;
    enum class Place { Rest, Right, Bottom, BottomRight, Origin, Outside };

    template<typename Self, typename IO>
    static void Fields(Self& self, IO& io, qint32 objType);

    int Step() const; // max(1, |MoveStep|)
    qint32 NextColor();
    void GetEveryMesures(const Control& control);
    void Reset(const Control& control, bool bPlayEffect, double fScaling);
    void Play(const Control& control, bool bPlayEffect, double fScaling, const StepObserver& observer);
    void StepDrawn();
    void AnimateRotation(platform::fx::FxRotText& control);
    void PlayStraightMove(const Control& control);
    void PlayBounceMove(const Control& control);
    void PlayTypewriter(platform::fx::FxLabel& label);
    void PlaySizeEffect(platform::fx::FxLabel& label);
    bool MoveStep(const Control& control, const platform::StopToken& stop, bool first, double textX,
                  double textY, double picX, double picY, qint32 rememberedColor);
    void FinishMove(const Control& control, qint32 rememberedColor);

    qint32 m_RotationMode = 0;
    qint16 m_RotStart = 0;
    qint16 m_RotStop = 0;
    qint16 m_RotLaps = 0;
    bool m_RotClockwise = false;
    qint32 m_MoveMode = 0;
    qint16 m_MoveStep = 5;
    bool m_MoveStartVisible = true;
    bool m_MoveStopVisible = true;
    bool m_TraceVisible = false;
    bool m_ColorChange = false;
    QString m_PictureFile;
    bool m_TransparentEnabled = false;
    qint32 m_TransparentColor = 0xFFFFFF;
    qint16 m_ImageAlignment = 0;
    qint16 m_JumpText = 2;
    qint16 m_JumpImage = 2;

    QRect m_AreaTwips;
    Measures m_Measures;
    int m_ColorIndex = 0;
    // The observer of the run under way, and its steps so far.
    const StepObserver* m_observer = nullptr;
    int m_steps = 0;
};

} // namespace model
