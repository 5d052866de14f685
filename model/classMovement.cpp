/*
 * Plays text and animation movements step by step on a live control, and reads and writes the
 * records that describe them. Play chooses a player by m_MoveMode; for straight and bouncing moves
 * the player takes measures, RunSteps supplies the positions, MoveStep draws each one and
 * FinishMove settles the content at its end place through Reset. Typing, size effects and rotation
 * draw their own steps but share the same pacing, colour cycle and step observer. The measures,
 * colour index, step counter and observer pointer are members reused by each run, so a player sets
 * up what it needs before its first step.
 */
#include "model/classMovement.h"
#include "model/Remarks.h"

#include "common/AppContext.h"
#include "common/Utility.h"
#include "model/ModelServices.h"
#include "model/RecordIO.h"
#include "platform/core/Numbers.h"
#include "platform/core/ScreenMetrics.h"
#include "platform/core/StopRequest.h"
#include "platform/backdrop/AnimatedButton.h"
#include "platform/fx/FxLabel.h"
#include "platform/fx/FxPainter.h"
#include "platform/fx/FxRotText.h"
#include "platform/ui/Events.h"

#include <QPointer>
#include <QRandomGenerator>
#include <cmath>
#include <cstdlib>

namespace model {

namespace {

// One screen frame per step; a short wait for each empty typewriter pass.
int s_stepMilliseconds = 16;
int s_emptyPassMilliseconds = 8;

// The short constants are precise enough here: at t = 1 the cosine in Bounce misses zero by about
// a millionth, which disappears when positions are rounded to pixels.
constexpr double kE = 2.71828;
constexpr double kPi = 3.141592;
constexpr int kGap = 5; // pixels between the text and its picture

int Round(double value)
{
    return static_cast<int>(platform::RoundHalfEven(value));
}

int TwipsToPixels(int twips)
{
    return Round(double(twips) / platform::ScreenMetrics::kTwipsPerPixel);
}

// Rounds to a whole pixel before scaling, so a button lands on the pixel grid and not between two
// pixels.
int PixelsToTwips(double pixels)
{
    return Round(pixels) * platform::ScreenMetrics::kTwipsPerPixel;
}

const MovementVariant& Variant()
{
    return Services().movement;
}

// Lets events run for one step; false when the run must end.
bool Pace(int milliseconds, const platform::StopToken& stop)
{
    // The token goes into the wait as well as being read after it, because the stop can be
    // requested by an event that runs during the wait.
    platform::WaitMilliseconds(milliseconds, &stop);
    return !stop.Stopped();
}

// The damped bounce: D at t = 0, 0 at t = 1.
double Bounce(double t, double D, double k)
{
    // The power shrinks the swing from D to about 0.37 D, and the absolute cosine turns each
    // crossing of zero into a rebound. It reaches 0 at t = 1 only if k is an odd multiple of pi /
    // 2, which the caller must provide.
    return D * std::pow(kE, -t) * std::abs(std::cos(k * t));
}

// Runs body on start, start + step ... and on the end itself, unless body
// answers false. The body may move the value (a snap).
template<typename Body>
void RunSteps(double start, double end, double step, Body body)
{
    bool first = true;
    double value = start;
    for (;;) {
        // Decided before body runs, so a value that body moves cannot prolong the last step. From
        // 0 to 12 by 5 the body sees 0, 5, 10 and 12; when start equals end it runs once. The step
        // must not be 0, and its sign must point towards the end.
        const bool last = step > 0 ? value >= end : value <= end;
        if (last)
            value = end;
        if (!body(value, first) || last)
            return;
        first = false;
        value += step;
    }
}

// The half of the difference when a is the larger, else 0.
int Centre(int a, int b)
{
    // Called twice with the arguments swapped, it shifts only the smaller of two items: Centre(40,
    // 20) is 10 and Centre(20, 40) is 0.
    return a > b ? Round((a - b) / 2.0) : 0;
}

// The caption's size in pixels as the label draws it in its font, before
// the growth of its relief.
QSize CaptionSize(const platform::fx::FxLabel& label)
{
    platform::fx::CaptionStyle style;
    style.text = label.Caption();
    style.font = label.Font();
    style.font3D = 0;
    return platform::fx::CaptionSize(style);
}

int FontPoints(const platform::fx::FxLabel& label)
{
    return qRound(label.FontSize());
}

// The looks of a movement's steps are the control's alone while it plays.
class MovingLooks
{
public:
    // Accepts null, which is what Play passes for a button, and then does nothing.
    explicit MovingLooks(platform::fx::FxControl* control) : m_control(control)
    {
        if (control)
            control->setMoving(true);
    }
    // Clearing the flag in the destructor covers every way out of a player. The guarded pointer
    // matters because the control may have been destroyed while the steps ran.
    ~MovingLooks()
    {
        if (m_control)
            m_control->setMoving(false);
    }
    MovingLooks(const MovingLooks&) = delete;
    MovingLooks& operator=(const MovingLooks&) = delete;

private:
    QPointer<platform::fx::FxControl> m_control;
};

} // namespace

// The control a movement plays on: a moving text's label or an animation's
// button. Players let events run at every step, so the control may go away
// meanwhile; after each wait they touch it only while it is alive.
struct classMovement::Control
{
    // QPointer becomes null by itself when its object is destroyed. That is why isLabel is stored
    // apart: a null label alone could mean either a button or a label that has gone.
    QPointer<platform::fx::FxLabel> label;
    QPointer<platform::backdrop::AnimatedButton> button;
    bool isLabel = false;

    static Control Of(platform::fx::FxLabel& label) { return {&label, nullptr, true}; }
    static Control Of(platform::backdrop::AnimatedButton& button) { return {nullptr, &button, false}; }
    bool Alive() const { return isLabel ? !label.isNull() : !button.isNull(); }
    void Show() const
    {
        if (label)
            label->setVisible(true);
        else if (button)
            button->setVisible(true);
    }
};

void classMovement::SetPace(int stepMilliseconds, int emptyPassMilliseconds)
{
    // The pace is shared by all movements, and negative waits count as 0.
    s_stepMilliseconds = qMax(0, stepMilliseconds);
    s_emptyPassMilliseconds = qMax(0, emptyPassMilliseconds);
}

int classMovement::StepMilliseconds()
{
    return s_stepMilliseconds;
}

int classMovement::EmptyPassMilliseconds()
{
    return s_emptyPassMilliseconds;
}

const std::array<qint32, 15>& classMovement::Palette()
{
    static const std::array<qint32, 15> colours = {
        0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
        0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF};
    return colours;
}

qint32 classMovement::NextColor()
{
    // Advances before it reads. The players reset the index to 0, so their first colour is entry
    // 1, and black, entry 0, comes up only on the fifteenth call.
    m_ColorIndex = (m_ColorIndex + 1) % int(Palette().size());
    return Palette()[static_cast<size_t>(m_ColorIndex)];
}

int classMovement::Step() const
{
    // Only the size of the stored step counts, since direction comes from the mode: -5 gives 5 and
    // 0 gives 1. The minimum of 1 is what lets RunSteps reach its end.
    return qMax(1, std::abs(int(m_MoveStep)));
}

void classMovement::Initialize(const ModelObject* source)
{
    if (!source) {
        m_RotationMode = 0;
        m_RotStart = 0;
        m_RotStop = 0;
        m_RotLaps = 0;
        m_RotClockwise = false;
        m_MoveMode = 0;
        m_MoveStep = 5;
        m_MoveStartVisible = true;
        m_MoveStopVisible = true;
        m_TraceVisible = false;
        m_ColorChange = false;
        m_PictureFile.clear();
        m_TransparentEnabled = false;
        m_TransparentColor = 0xFFFFFF;
        m_JumpText = 2;
        m_JumpImage = 2;
        return;
    }
    const auto* other = dynamic_cast<const classMovement*>(source);
    if (!other) {
        // The name the reports of this record have always carried.
        ReportBadSource(QStringLiteral("classTextEffect"));
        return;
    }
    // Copies the settings only. The area, the measures and the state of a run stay this object's
    // own.
    m_RotationMode = other->m_RotationMode;
    m_RotStart = other->m_RotStart;
    m_RotStop = other->m_RotStop;
    m_RotLaps = other->m_RotLaps;
    m_RotClockwise = other->m_RotClockwise;
    m_MoveMode = other->m_MoveMode;
    m_MoveStep = other->m_MoveStep;
    m_MoveStartVisible = other->m_MoveStartVisible;
    m_MoveStopVisible = other->m_MoveStopVisible;
    m_TraceVisible = other->m_TraceVisible;
    m_ColorChange = other->m_ColorChange;
    m_PictureFile = other->m_PictureFile;
    m_TransparentEnabled = other->m_TransparentEnabled;
    m_TransparentColor = other->m_TransparentColor;
    m_ImageAlignment = other->m_ImageAlignment;
    m_JumpText = other->m_JumpText;
    m_JumpImage = other->m_JumpImage;
}

// ---- record ----

template<typename Self, typename IO>
void classMovement::Fields(Self& self, IO& io, qint32 objType)
{
    // Must be called after m_MoveMode has gone through io: when reading, the mode just read
    // decides whether the two jump counts follow in the file.
    const auto bounceFields = [&] {
        if (self.m_MoveMode >= 9 && self.m_MoveMode <= 16) {
            io.Int16(self.m_JumpText);
            io.Int16(self.m_JumpImage);
        }
    };
    // The object type selects the layout, and it is not part of the record written here, so a
    // reader must pass the same type the writer used. Any other type transfers nothing.
    switch (objType) {
    case 6: // rotating text
        io.Int32(self.m_RotationMode);
        io.Int16(self.m_RotStart);
        io.Int16(self.m_RotStop);
        io.Int16(self.m_RotLaps);
        io.Bool16(self.m_RotClockwise);
        io.Bool16(self.m_TraceVisible);
        io.Bool16(self.m_ColorChange);
        io.Int16(self.m_MoveStep);
        break;
    case 7: // moving text
        io.String(self.m_PictureFile);
        io.Int32(self.m_MoveMode);
        io.Bool16(self.m_TraceVisible);
        io.Bool16(self.m_ColorChange);
        io.Int16(self.m_MoveStep);
        io.Bool16(self.m_TransparentEnabled);
        io.Int32(self.m_TransparentColor);
        io.Int16(self.m_ImageAlignment);
        // Present for the straight moves only. Reading a record of another mode leaves both flags
        // as they were.
        if (self.m_MoveMode >= 1 && self.m_MoveMode <= 8) {
            io.Bool16(self.m_MoveStartVisible);
            io.Bool16(self.m_MoveStopVisible);
        }
        bounceFields();
        break;
    case 8: // animation
        io.Int32(self.m_MoveMode);
        io.Int16(self.m_MoveStep);
        io.Bool16(self.m_TransparentEnabled);
        io.Int32(self.m_TransparentColor);
        bounceFields();
        break;
    default:
        break;
    }
}

void classMovement::PutInFile(platform::BinaryWriter& file, qint32 objType) const
{
    // A named object, because Fields takes io by non-const reference, which cannot bind to a
    // temporary.
    RecordOut io(file);
    Fields(*this, io, objType);
}

void classMovement::GetFromFile(platform::BinaryReader& file, qint32 objType)
{
    RecordIn io(file);
    Fields(*this, io, objType);
}

// ---- measures and places ----

void classMovement::SetControlDimension(const QRect& frameTwips)
{
    // The area is what a button moves in, as a label uses its own size instead. The animation
    // record carries neither visibility flag, yet PlayStraightMove reads both for buttons too, so
    // setting them makes a button's path start and end inside the area.
    m_AreaTwips = frameTwips;
    m_MoveStartVisible = true;
    m_MoveStopVisible = true;
}

// Fills m_Measures in pixels: W and H are the space available, w and h the size of the moving
// content, tx, ty and px, py the offsets of text and picture inside that content. If the control
// has gone, the earlier measures stay.
void classMovement::GetEveryMesures(const Control& control)
{
    Measures& m = m_Measures;
    if (!control.isLabel) {
        if (!control.button)
            return;
        m.W = TwipsToPixels(m_AreaTwips.width());
        m.H = TwipsToPixels(m_AreaTwips.height());
        m.areaLeft = TwipsToPixels(m_AreaTwips.left());
        m.areaTop = TwipsToPixels(m_AreaTwips.top());
        m.w = TwipsToPixels(control.button->Width());
        m.h = TwipsToPixels(control.button->Height());
        // A button has no text part. Its picture offset carries the area's corner, so the movement
        // code can add a path position to px and py for both kinds of control.
        m.tx = m.ty = 0;
        m.px = m.areaLeft;
        m.py = m.areaTop;
        return;
    }
    if (!control.label) {
        ReportInternal(QStringLiteral("classMovement.GetEveryMesures: Oggetto non valido"));
        return;
    }
    const platform::fx::FxLabel& label = *control.label;
    m.W = TwipsToPixels(label.Width());
    m.H = TwipsToPixels(label.Height());

    int tw = 0, th = 0;
    // A caption of blanks counts as no text, so neither its size nor the gap is added to the
    // picture's.
    if (!label.Caption().trimmed().isEmpty()) {
        const QSize text = CaptionSize(label);
        tw = text.width();
        th = text.height();
        int growX = 0, growY = 0;
        // The caption was measured flat, so the relief styles that draw beyond the letters add
        // their extent here. Drop distances and block sizes may be negative, but the room they
        // take is not.
        switch (label.Font3D()) {
        case 5:
            growX = std::abs(label.FontDropX());
            growY = std::abs(label.FontDropY());
            break;
        case 6:
            growX = growY = std::abs(label.FontBlockSize());
            break;
        case 7:
            growX = growY = 2 + std::abs(label.FontBlockSize());
            break;
        default:
            break;
        }
        tw += growX;
        th += growY;
    }
    const bool picture = !label.Picture().isNull();
    const int pw = picture ? TwipsToPixels(label.FXWidth()) : 0;
    const int ph = picture ? TwipsToPixels(label.FXHeight()) : 0;
    const bool text = tw > 0 || th > 0;
    const bool stacked = m_ImageAlignment == 2 || m_ImageAlignment == 3;

    // With a text of 80 x 20 and a picture of 40 x 30, side by side gives 80 + 40 + 5 = 125 by 30,
    // and stacked gives 80 by 20 + 30 + 5 = 55.
    if (picture && text) {
        m.w = stacked ? qMax(tw, pw) : tw + pw + kGap;
        m.h = stacked ? th + ph + kGap : qMax(th, ph);
    } else if (picture) {
        m.w = pw;
        m.h = ph;
    } else {
        m.w = tw;
        m.h = th;
    }
    if (!picture)
        return; // the offsets keep their earlier values
    // Along the line of the two items the second one starts after the first plus the gap; across
    // it the smaller is centred. For the same 80 x 20 text and 40 x 30 picture, alignment 0 puts
    // the text at 45, 5 and the picture at 0, 0.
    switch (m_ImageAlignment) {
    case 0: // picture left of the text
        m.tx = pw + kGap, m.ty = Centre(ph, th), m.px = 0, m.py = Centre(th, ph);
        break;
    case 1: // right
        m.tx = 0, m.ty = Centre(ph, th), m.px = tw + kGap, m.py = Centre(th, ph);
        break;
    case 2: // above
        m.tx = Centre(pw, tw), m.ty = ph + kGap, m.px = Centre(tw, pw), m.py = 0;
        break;
    case 3: // below
        m.tx = Centre(pw, tw), m.ty = 0, m.px = Centre(tw, pw), m.py = th + kGap;
        break;
    default:
        break;
    }
}

void classMovement::ResetMovement(platform::fx::FxLabel& control, bool bPlayEffect, double fScaling)
{
    Reset(Control::Of(control), bPlayEffect, fScaling);
}

void classMovement::ResetMovement(platform::backdrop::AnimatedButton& control, bool bPlayEffect, double fScaling)
{
    Reset(Control::Of(control), bPlayEffect, fScaling);
}

void classMovement::Reset(const Control& control, bool bPlayEffect, double fScaling)
{
    const MovementVariant& variant = Variant();
    if (variant.placement == MovementVariant::Placement::None || !control.Alive())
        return;
    GetEveryMesures(control);

    // Tells whether the content goes to the start of its path or to its end. With bPlayEffect set
    // it is false in every variant, which FinishMove relies on to reach the end place.
    bool atStart = false;
    switch (variant.placement) {
    case MovementVariant::Placement::StartInPlayMode:
        atStart = common::App().PlayMode() && !bPlayEffect;
        break;
    case MovementVariant::Placement::StartAtFullSize:
        atStart = fScaling == 1.0 && !bPlayEffect;
        break;
    default:
        break;
    }

    Place place = Place::Rest;
    // Each pair of places must agree with the ends of the path the players compute. Mode 7, for
    // example, runs from the top right to the bottom left, so it gives Right at the start and
    // Bottom at the end.
    switch (m_MoveMode) {
    case 1: case 9:
        place = atStart ? Place::Rest : Place::Right;
        break;
    case 3: case 12:
        place = atStart ? Place::Rest : Place::Bottom;
        break;
    case 5: case 13: case 15:
        place = atStart ? Place::Rest : Place::BottomRight;
        break;
    case 17:
        place = Place::Rest;
        break;
    case 2: case 10:
        place = atStart ? Place::Right : Place::Rest;
        break;
    case 7: case 14: case 16:
        place = atStart ? Place::Right : Place::Bottom;
        break;
    case 4: case 11:
        place = atStart ? Place::Bottom : Place::Rest;
        break;
    case 8:
        place = atStart ? Place::Bottom : Place::Right;
        break;
    case 6:
        place = atStart ? Place::BottomRight : Place::Rest;
        break;
    case 18: case 19: case 20: case 21: case 22: case 23:
        place = Place::Origin;
        break;
    default:
        break;
    }
    // A text that is meant to leave the view ends beyond the bottom right corner, whatever its
    // direction was. Only the straight modes of a label do this.
    if (!atStart && m_MoveMode >= 1 && m_MoveMode <= 8 && !m_MoveStopVisible && control.isLabel)
        place = Place::Outside;

    const Measures& m = m_Measures;
    int dx = 0, dy = 0;
    switch (place) {
    case Place::Right:
        dx = m.W - m.w;
        break;
    case Place::Bottom:
        dy = m.H - m.h;
        break;
    case Place::BottomRight:
        dx = m.W - m.w;
        dy = m.H - m.h;
        break;
    case Place::Outside:
        dx = m.W;
        dy = m.H;
        break;
    default:
        break;
    }

    if (!control.isLabel) {
        if (place == Place::Origin)
            control.button->setVisible(false);
        else
            control.button->Move(PixelsToTwips(m.px + dx), PixelsToTwips(m.py + dy));
        return;
    }
    platform::fx::FxLabel& label = *control.label;
    // The alignment and the origin used for modes 18 to 23 are the same ones PlayTypewriter and
    // PlaySizeEffect set, so a label looks alike before, during and after its run. Change them
    // together.
    const int align = m_MoveMode >= 18 && m_MoveMode <= 23 ? 7 : 0;
    // The new alignment and both positions are set between Lock and UnLock and shown by the one
    // Paint that follows, not one by one.
    label.Lock();
    label.setAlignment(align);
    label.setPictureAlign(align);
    if (place == Place::Origin) {
        label.SetTextPos(0, 0);
        label.SetPicturePos(0, 0);
    } else {
        label.SetTextPos(m.tx + dx, m.ty + dy);
        label.SetPicturePos(m.px + dx, m.py + dy);
    }
    label.UnLock();
    label.Paint();
}

// ---- players ----

void classMovement::PlayRotation(platform::fx::FxRotText& control, bool bPlayEffect, double,
                                 const StepObserver& observer)
{
    // Mode 1 turns the text when the effect is to be played and otherwise shows it still; mode 0
    // shows it at the start angle. Other modes leave the control untouched.
    switch (m_RotationMode) {
    case 1:
        if (bPlayEffect) {
            // Points at the caller's observer for this run only. It is cleared before returning,
            // because the caller's object need not outlive the call.
            m_observer = &observer;
            m_steps = 0;
            const MovingLooks moving(&control);
            AnimateRotation(control);
            m_observer = nullptr;
            return;
        }
        if (Variant().rotationShowsStopAngle)
            control.setAngle(m_RotStop);
        control.setVisible(true);
        break;
    case 0:
        control.setAngle(m_RotStart);
        control.setVisible(true);
        break;
    default:
        break;
    }
}

void classMovement::AnimateRotation(platform::fx::FxRotText& rotText)
{
    QPointer<platform::fx::FxRotText> control(&rotText);
    const qint32 remembered = control->ForeColor();
    const platform::StopToken stopToken;
    m_ColorIndex = 0;
    const int start = m_RotStart, stop = m_RotStop, laps = m_RotLaps;
    // Equal angles without laps rotate in neither direction.
    const bool still = start == stop && laps == 0;
    double from, to, step;
    // The range is unrolled past 360 so that one steady count covers the laps. From 300 to 30 with
    // one lap, the rising direction runs from 300 to 30 + 360 + 360 = 750, and the clockwise one
    // falls from 300 + 360 = 660 to 30.
    if (!m_RotClockwise) {
        from = start;
        to = stop + 360 * laps + (stop < start ? 360 : 0);
        step = Step();
    } else {
        from = start + 360 * laps + (stop >= start && !still ? 360 : 0);
        to = stop;
        step = -Step();
    }
    RunSteps(from, to, step, [&](double& value, bool first) {
        if (first)
            control->setVisible(true);
        control->Lock();
        int angle = Round(value);
        // Brings the unrolled value back to a real angle: 750 is drawn as 30.
        if (angle >= 360)
            angle %= 360;
        control->setAngle(angle);
        if (m_ColorChange)
            control->setForeColor(NextColor());
        if (m_TraceVisible)
            control->ComposeTransparent();
        control->UnLock();
        control->Refresh();
        StepDrawn();
        const bool goOn = Pace(s_stepMilliseconds, stopToken);
        // The wait inside Pace may have destroyed the control, so it is tested before the next
        // step can use it.
        return control && goOn;
    });
    if (!control)
        return;
    if (m_TraceVisible)
        control->setCapture(2);
    // Reached after a stopped run as well, so the text regains its colour and stands at the stop
    // angle even when the turn was cut short.
    control->setForeColor(remembered);
    control->setAngle(m_RotStop);
}

void classMovement::PlayMovement(platform::fx::FxLabel& control, bool bPlayEffect, double fScaling,
                                 const StepObserver& observer)
{
    Play(Control::Of(control), bPlayEffect, fScaling, observer);
}

void classMovement::PlayMovement(platform::backdrop::AnimatedButton& control, bool bPlayEffect, double fScaling,
                                 const StepObserver& observer)
{
    Play(Control::Of(control), bPlayEffect, fScaling, observer);
}

void classMovement::StepDrawn()
{
    // Two tests, because the pointer is null outside a run and the function it points to may
    // itself be empty. The count rises after the call, so the observer gets 0 for the first step.
    if (m_observer && *m_observer)
        (*m_observer)(m_steps);
    ++m_steps;
}

void classMovement::Play(const Control& control, bool bPlayEffect, double fScaling, const StepObserver& observer)
{
    // Without the effect the control is simply placed and shown; no steps are drawn and no
    // observer is called.
    if (!bPlayEffect) {
        Reset(control, false, fScaling);
        control.Show();
        return;
    }
    if (m_MoveMode == 0) {
        control.Show();
        return;
    }
    // A variant without players leaves the control as it is, neither moved nor shown.
    if (!Variant().playersEnabled)
        return;
    m_observer = &observer;
    m_steps = 0;
    const MovingLooks moving(control.label);
    if (m_MoveMode >= 1 && m_MoveMode <= 8)
        PlayStraightMove(control);
    else if (m_MoveMode >= 9 && m_MoveMode <= 16)
        PlayBounceMove(control);
    // The typewriter and the size effects belong to texts.
    else if (control.isLabel && m_MoveMode >= 17 && m_MoveMode <= 18)
        PlayTypewriter(*control.label);
    else if (control.isLabel && m_MoveMode >= 19 && m_MoveMode <= 23)
        PlaySizeEffect(*control.label);
    m_observer = nullptr;
}

// Draws one step of a straight or bouncing move and waits. Positions are in pixels and are rounded
// here, so callers can keep fractions. It returns false when the run must stop or the control has
// gone.
bool classMovement::MoveStep(const Control& control, const platform::StopToken& stop, bool first, double textX,
                             double textY, double picX, double picY, qint32 rememberedColor)
{
    if (!control.isLabel) {
        // A button has a single position, the picture's, which already includes the corner of its
        // area.
        control.button->Move(PixelsToTwips(picX), PixelsToTwips(picY));
        if (first)
            control.button->setVisible(true);
        StepDrawn();
        const bool goOn = Pace(s_stepMilliseconds, stop);
        return control.Alive() && goOn;
    }
    const QPointer<platform::fx::FxLabel>& label = control.label;
    label->Lock();
    if (first) {
        // Out of sight until the first place is drawn.
        label->SetTextPos(0, m_Measures.H);
        label->SetPicturePos(0, m_Measures.H);
    }
    if (m_TraceVisible)
        label->ComposeTransparent();
    label->SetTextPos(Round(textX), Round(textY));
    label->SetPicturePos(Round(picX), Round(picY));
    if (m_ColorChange)
        label->setForeColor(NextColor());
    label->UnLock();
    label->Refresh();
    StepDrawn();
    const bool goOn = Pace(s_stepMilliseconds, stop);
    if (!control.Alive())
        return false;
    // The label appears only after its first place has been drawn. The colour goes back first, so
    // the label shows up in its own colour and not in one of the palette's.
    if (first) {
        label->setForeColor(rememberedColor);
        label->setVisible(true);
    }
    return goOn;
}

// Runs after a completed move and after a stopped one alike, so either way the content ends at its
// final place. Passing true makes Reset choose the end, and the scaling of 1 then has no
// influence.
void classMovement::FinishMove(const Control& control, qint32 rememberedColor)
{
    if (!control.Alive())
        return;
    if (control.isLabel) {
        if (m_TraceVisible)
            control.label->setCapture(2);
        control.label->setForeColor(rememberedColor);
        Reset(control, true, 1); // may play the label's entrance effect
        control.Show();
        return;
    }
    Reset(control, true, 1);
    control.Show();
    // A jump count of 1 also makes a button stop its animation once the move is over.
    if (m_JumpText == 1 && control.button)
        control.button->setAnimEnabled(false);
}

void classMovement::PlayStraightMove(const Control& control)
{
    GetEveryMesures(control);
    const platform::StopToken stop;
    m_ColorIndex = 0;
    qint32 remembered = 0;
    if (control.isLabel) {
        // Done before the first step, since MoveStep makes the label visible and a text sliding in
        // from outside should not play its own effect as well.
        if (!m_MoveStartVisible)
            control.label->setFXEnabled(false);
        remembered = control.label->ForeColor();
    }
    const Measures& m = m_Measures;
    const double Dx = m.W - m.w, Dy = m.H - m.h;
    // The slope of the diagonal, in vertical pixels per horizontal one. With no horizontal travel,
    // 2000 replaces the zero so that the division stays defined.
    const float r = float(Dy) / float(Dx == 0 ? 2000 : Dx);
    const bool sv = m_MoveStartVisible, ev = m_MoveStopVisible;
    // A diagonal without vertical travel runs as the horizontal moves do.
    const bool flat = r == 0.0f;
    // A hidden end lies where the content has just left the view. With W 300, w 100, H 150 and h
    // 50, Dx is 200, Dy is 100 and r is 0.5; mode 5 then starts at -50 / 0.5 = -100, where Y is
    // -50, and ends at 200 + 100 = 300, where Y is 150. The flat case avoids dividing by a zero
    // slope.
    double start = 0, end = 0;
    switch (m_MoveMode) {
    case 1:
        start = sv ? 0 : -m.w, end = ev ? Dx : m.W;
        break;
    case 2:
        start = sv ? Dx : m.W, end = ev ? 0 : -m.w;
        break;
    case 3:
        start = sv ? 0 : -m.h, end = ev ? Dy : m.H;
        break;
    case 4:
        start = sv ? Dy : m.H, end = ev ? 0 : -m.h;
        break;
    case 5: case 8:
        start = sv ? 0 : flat ? -m.w : -m.h / r;
        end = ev ? Dx : flat ? m.W : Dx + m.h / r;
        break;
    default: // 6, 7
        start = sv ? Dx : flat ? m.W : Dx + m.h / r;
        end = ev ? 0 : flat ? -m.w : -m.h / r;
        break;
    }
    const double step = start > end ? -Step() : Step();
    // The distance from text to picture stays the same on the whole path, so both travel as one
    // block. For a button it is the corner of its area.
    const int shiftX = m.px - m.tx, shiftY = m.py - m.ty;
    RunSteps(start, end, step, [&](double& a, bool first) {
        double X = 0, Y = 0;
        switch (m_MoveMode) {
        case 1: case 2:
            X = a + m.tx, Y = m.ty;
            break;
        case 3: case 4:
            X = m.tx, Y = a + m.ty;
            break;
        case 5: case 6:
            X = a + m.tx, Y = a * r + m.ty;
            break;
        // Modes 7 and 8 use the other diagonal: Y starts from Dy and falls as X grows, so X = 0 is
        // at the bottom and X = Dx at the top.
        default:
            X = a + m.tx, Y = Dy - a * r + m.ty;
            break;
        }
        return MoveStep(control, stop, first, X, Y, X + shiftX, Y + shiftY, remembered);
    });
    FinishMove(control, remembered);
}

void classMovement::PlayBounceMove(const Control& control)
{
    GetEveryMesures(control);
    const platform::StopToken stop;
    m_ColorIndex = 0;
    const qint32 remembered = control.isLabel ? control.label->ForeColor() : 0;
    const Measures& m = m_Measures;
    const double Dx = m.W - m.w, Dy = m.H - m.h;
    // Makes the cosine zero at t = 1 after the given number of earlier touches. A count of 2 gives
    // 5 pi / 2, with touches at t = 0.2 and 0.6 and the landing at 1. Text and picture have their
    // own counts and may bounce out of step.
    const double kT = (2 * m_JumpText + 1) * kPi / 2;
    const double kI = (2 * m_JumpImage + 1) * kPi / 2;

    // The loop runs along the axis that bounces for modes 9 to 12, along the
    // fall for 13 and 14, and across for 15 and 16.
    const bool alongX = m_MoveMode == 9 || m_MoveMode == 10 || m_MoveMode == 15 || m_MoveMode == 16;
    const double travel = alongX ? Dx : Dy;
    // Also keeps the divisions by travel below from meeting a zero.
    if (travel <= 0) {
        // Nothing to travel: the content goes straight to its end.
        FinishMove(control, remembered);
        return;
    }
    // Mode 16 counts from the right edge back to 0, and t is turned round to match, so the bounce
    // still fades from start to end.
    const bool down = m_MoveMode == 16;
    const double start = down ? travel : 0, end = down ? 0 : travel;
    const double step = down ? -Step() : Step();
    // Splits the path into n equal parts. Odd multiples of travel / n are touches and even ones
    // full swings, so an ordinary step could jump over a touch and never show it. Only the text's
    // count is used.
    const int n = 2 * m_JumpText + 1;
    const int L = n > 0 ? Round(travel / n) : 0;

    // Bounce dies down to 0, so a plain Bounce ends at the left or top edge and a subtracted one
    // at the right or bottom edge. The other axis stands still in modes 9 to 12 and follows u in
    // the rest.
    const auto place = [&](double u, double t, double k, int ox, int oy, double& X, double& Y) {
        switch (m_MoveMode) {
        case 9: X = Dx - Bounce(t, Dx, k) + ox, Y = oy; break;
        case 10: X = Bounce(t, Dx, k) + ox, Y = oy; break;
        case 11: X = ox, Y = Bounce(t, Dy, k) + oy; break;
        case 12: X = ox, Y = Dy - Bounce(t, Dy, k) + oy; break;
        case 13: X = Dx - Bounce(t, Dx, k) + ox, Y = u + oy; break;
        case 14: X = Bounce(t, Dx, k) + ox, Y = u + oy; break;
        default: X = u + ox, Y = Dy - Bounce(t, Dy, k) + oy; break; // 15, 16
        }
    };
    RunSteps(start, end, step, [&](double& u, bool first) {
        // Land exactly on the bounce points; skipped when a half-wave is
        // shorter than a pixel.
        if (L > 0) {
            // With travel 100, n 5 and a step of 7, u goes 0, 7, 14, 21; at 21 the point is 1 *
            // 100 / 5 = 20, which lies after 14, so this step is drawn at 20 and the next at 27.
            // Requiring g to be beyond u - Step() keeps a rising count moving forward.
            const double g = Round(std::trunc(u / L) * travel / n);
            if (g > u - Step() && g < u)
                u = g;
        }
        const double t = down ? (travel - u) / travel : u / travel;
        double textX, textY, picX, picY;
        place(u, t, kT, m.tx, m.ty, textX, textY);
        place(u, t, kI, m.px, m.py, picX, picY);
        return MoveStep(control, stop, first, textX, textY, picX, picY, remembered);
    });
    FinishMove(control, remembered);
}

void classMovement::PlayTypewriter(platform::fx::FxLabel& typed)
{
    const Control control = Control::Of(typed);
    const QPointer<platform::fx::FxLabel>& label = control.label;
    // Must come before the caption is emptied below. Measured without text, a picture to the right
    // of it would be placed at the gap, 5 pixels, instead of after the full caption.
    GetEveryMesures(control);
    const platform::StopToken stop;
    m_ColorIndex = 0;
    const qint32 remembered = label->ForeColor();
    const QString text = label->Caption();
    // Taken once here because the loop sets them again for every character it adds.
    const int mEffect = label->MEffect(), tEffect = label->TEffect(), dMode = label->DMode();
    label->setCaption(QString());
    const Measures& m = m_Measures;
    if (m_MoveMode == 17) {
        label->SetTextPos(m.tx, m.ty);
        label->SetPicturePos(m.px, m.py);
    } else {
        label->setAlignment(7);
        label->setPictureAlign(7);
        label->SetTextPos(0, 0);
        label->SetPicturePos(0, 0);
    }
    label->setVisible(true); // may play the label's entrance effect
    if (!label)
        return;

    // A larger step types more slowly, as only each step-th pass adds a character. With step 5 and
    // the initial waits, one character takes four empty passes of 8 ms and a drawn one of 16 ms,
    // 48 ms in all.
    const int every = Step();
    int shown = 0;
    bool cut = false;
    for (int pass = 1; shown < text.size(); ++pass) {
        if (pass % every != 0) {
            // An empty pass: only time goes by.
            if (!Pace(s_emptyPassMilliseconds, stop) || !label) {
                cut = true;
                break;
            }
            continue;
        }
        label->Lock();
        label->setFXEnabled(true);
        label->setMEffect(mEffect);
        label->setTEffect(tEffect);
        label->setDMode(dMode);
        label->setCaption(text.left(++shown));
        if (m_ColorChange)
            label->setForeColor(NextColor());
        label->UnLock();
        // Refresh only redraws; the label's effect plays again for each new
        // character through Paint.
        label->Paint();
        StepDrawn();
        if (!Pace(s_stepMilliseconds, stop) || !label) {
            // A stop during the wait after the last character cuts nothing, since the caption is
            // already whole.
            cut = shown < text.size();
            break;
        }
    }
    if (!label)
        return;
    label->setForeColor(remembered);
    // After a stop the rest of the text appears at once, so the label never keeps a partial
    // caption.
    if (cut)
        label->setCaption(text);
}

void classMovement::PlaySizeEffect(platform::fx::FxLabel& sized)
{
    const QPointer<platform::fx::FxLabel> label(&sized);
    const platform::StopToken stop;
    m_ColorIndex = 0;
    const qint32 remembered = label->ForeColor();
    label->setAlignment(7);
    label->setPictureAlign(7);
    label->SetTextPos(0, 0);
    label->SetPicturePos(0, 0);
    const int s = FontPoints(*label);
    // Whole division, so large fonts change size in larger steps and do not take much longer: 30
    // points give 2, and anything below 12 gives 0, for which the step is used unscaled.
    const int mult = s / 12;
    const auto scaled = [&](int step) { return mult != 0 ? step * mult : step; };

    // One size step; false when the run must end.
    const auto sizeStep = [&](double size, bool first) {
        label->Lock();
        label->setFontSize(Round(size));
        // Visibility is tested too because first is true at the start of each leg of mode 20, not
        // just once per run.
        if (first && !label->Visible()) {
            label->setVisible(true); // may play the label's entrance effect
            if (!label)
                return false;
        }
        if (m_TraceVisible)
            label->ComposeTransparent();
        if (m_ColorChange)
            label->setForeColor(NextColor());
        label->UnLock();
        label->Refresh();
        StepDrawn();
        const bool goOn = Pace(s_stepMilliseconds, stop);
        return label && goOn;
    };
    // Runs from one size to another in either direction, step being given without a sign, and
    // tells whether it got to the end. The caller can then drop the legs that remain.
    const auto run = [&](double from, double to, int step) {
        bool complete = true;
        RunSteps(from, to, from > to ? -step : step, [&](double& size, bool first) {
            complete = sizeStep(size, first);
            return complete;
        });
        return complete;
    };

    // The stored step has little weight here: 5 gives 1.05, rounded to 1, and 100 gives 2. The
    // font scaling comes on top, so a 30 point text at step 5 grows by 2 points at a time.
    const int speed = scaled(Round(1 + Step() / 100.0));
    switch (m_MoveMode) {
    case 19:
        run(1, s, speed);
        break;
    case 21:
        run(3 * s, s, speed);
        break;
    case 20: {
        const int half = Round(s / 2.0), large = Round(1.5 * s);
        // Two pulses that return to the original size. At 24 points the path is 24, 12, 36, 12,
        // 36, 12, 24, and each turning size is drawn twice, as the end of one leg and the start of
        // the next.
        const int path[] = {s, half, large, half, large, half, s};
        for (size_t i = 0; i + 1 < std::size(path); ++i)
            if (!run(path[i], path[i + 1], scaled(1)))
                break;
        break;
    }
    default: { // 22, 23: vibration
        label->setVisible(true);
        bool complete = !label.isNull();
        // The step sets how long the shaking lasts, not how strong it is: 5 gives 26 steps.
        const int steps = 5 * Step() + 1;
        auto* random = QRandomGenerator::global();
        for (int i = 0; i < steps && complete; ++i) {
            label->Lock();
            if (m_TraceVisible)
                label->ComposeTransparent();
            if (m_ColorChange)
                label->setForeColor(NextColor());
            // The size is drawn around the original s and not around the last one, so it cannot
            // drift; 20 points vary from 16 to 24. The + 1 is needed because bounded leaves out
            // its upper limit.
            if (m_MoveMode == 23)
                label->setFontSize(random->bounded(Round(0.8 * s), Round(1.2 * s) + 1));
            // Read after the size change, so the shift follows the size just set: at 20 points it
            // lies between -40 and 40 pixels on each axis.
            const int z = FontPoints(*label);
            label->SetTextPos(random->bounded(-2 * z, 2 * z + 1), random->bounded(-2 * z, 2 * z + 1));
            label->UnLock();
            label->Refresh();
            StepDrawn();
            // Keeps the loop from touching a label that was destroyed during the wait, and spares
            // the code below the same test.
            complete = Pace(s_stepMilliseconds, stop) && label;
        }
        if (complete) {
            label->setFontSize(s);
            label->SetTextPos(0, 0);
        }
        break;
    }
    }
    if (!label)
        return;
    if (m_TraceVisible)
        label->setCapture(2);
    // Colour and size return to their original values after a stopped run too, since the last step
    // may have left any size of its path.
    label->setForeColor(remembered);
    label->setFontSize(s);
}

} // namespace model
