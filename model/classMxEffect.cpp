/*
 * Moves a widget to its final geometry through a series of timed placements, and keeps, edits and
 * stores the mode and time that shape the movement. Play measures the control and its container
 * once in twips; a timer in a nested event loop then counts steps, PlaceFor turns each step's
 * fraction into a rectangle, and Apply sets it in pixels. Each rectangle is computed from the
 * first measurement, not from the previous step, so rounding does not add up. The timer interval
 * is shared by all effects.
 */
#include "model/classMxEffect.h"
#include "model/Remarks.h"

#include "model/DialogOpener.h"
#include "model/RecordIO.h"

#include "common/Utility.h"
#include "platform/core/ScreenMetrics.h"
#include "platform/ui/Events.h"

#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <cmath>

namespace model {

namespace {

int s_stepMilliseconds = 16;

// The final place of the control and the size of its container, in twips.
struct Frame
{
    // L and T are relative to the container's top left corner, as widget geometry is.
    double L, T, W, H, CW, CH;
};

struct Place
{
    double left, top, width, height;
};

double Sign(double value)
{
    return value > 0 ? 1 : (value < 0 ? -1 : 0);
}

// Where the control stands at fraction f of the effect.
Place PlaceFor(qint32 mode, float fraction, const Frame& fr)
{
    // g is the part still to go. At f = 1 it is 0, and each mode from 1 to 30 then yields the
    // final place, apart from floating-point rounding.
    const double f = fraction;
    const double g = 1.0 - f;
    const double L = fr.L, T = fr.T, W = fr.W, H = fr.H, CW = fr.CW, CH = fr.CH;
    Place p{L, T, W, H};
    // The four slide positions start just outside the container. With L = 100, W = 400, CW = 1000
    // and f = 0.5, fromRight is 100 + 900 * 0.5 = 550 and fromLeft is 500 * 0.5 - 400 = -150.
    const double fromRight = L + (CW - L) * g;
    const double fromBelow = T + (CH - T) * g;
    const double fromLeft = (L + W) * f - W;
    const double fromAbove = (T + H) * f - H;
    switch (mode) {
    case 1: p.left = fromRight; break;
    case 2: p.left = fromLeft; break;
    case 3: p.top = fromBelow; break;
    case 4: p.top = fromAbove; break;
    // Grows about a fixed centre: with W = 400 and f = 0.25 the left edge is L + 150 and the width
    // 100, so the middle stays at L + 200.
    case 5: p = {L + W * g / 2, T + H * g / 2, W * f, H * f}; break;
    // Left and width change together to pin the right edge: L + W * g + W * f is L + W at every f.
    case 6: p.left = L + W * g; p.width = W * f; break;
    case 7: p.width = W * f; break;
    case 8: p.top = T + H * g; p.height = H * f; break;
    case 9: p.height = H * f; break;
    case 10: p.top = T + (H / 2) * g; p.height = H * f; break;
    case 11: p.left = L + (W / 2) * g; p.width = W * f; break;
    case 12: p.width = W * f; p.height = H * f; break;
    case 13: p = {L + W * g, T, W * f, H * f}; break;
    case 14: p = {L, T + H * g, W * f, H * f}; break;
    case 15: p = {L + W * g, T + H * g, W * f, H * f}; break;
    case 16: p.left = fromLeft; p.top = fromAbove; break;
    case 17: p.left = fromRight; p.top = fromAbove; break;
    case 18: p.left = fromLeft; p.top = fromBelow; break;
    case 19: p.left = fromRight; p.top = fromBelow; break;
    // Position and size shrink by the same factor, so the control scales about the container's top
    // left corner.
    case 20: p = {L * f, T * f, W * f, H * f}; break;
    case 21: p = {fromRight, T * f, W * f, H * f}; break;
    case 22: p = {L * f, fromBelow, W * f, H * f}; break;
    case 23: p = {fromRight, fromBelow, W * f, H * f}; break;
    case 24: p = {L + (CW / 2 - L) * g, T + (CH / 2 - T) * g, W * f, H * f}; break;
    case 25:
    case 26: {
        // The centre turns once round the container's centre while its
        // distance grows to the final one.
        const double dx = L + W / 2 - CW / 2;
        const double dy = T + H / 2 - CH / 2;
        const double d = std::sqrt(dx * dx + dy * dy);
        double start = 0;
        double r = 0;
        // Compared as float, so that centres that nearly coincide count as aligned and dy is not
        // divided by a dx of zero or almost zero. If dy is 0 too, r is 0 and the centre stays in
        // the middle.
        if (static_cast<float>(L + W / 2) == static_cast<float>(CW / 2)) {
            start = 1.570796325;
            r = d * Sign(dy);
        } else {
            // atan covers only the right half plane, so a control left of the centre gets a
            // negative radius. For dx = -300, dy = 300 the angle is -0.785 and r about -424, which
            // gives -300 and 300 back.
            start = std::atan(dy / dx);
            r = d * Sign(dx);
        }
        // A full turn is added to the start angle, so at f = 1 the direction is again that of the
        // final place.
        const double theta = 6.2831853 * f + start;
        if (mode == 25) {
            p.left = r * f * std::cos(theta) + CW / 2 - W / 2;
            p.top = r * f * std::sin(theta) + CH / 2 - H / 2;
        } else {
            // The same path as mode 25, but half the current size is subtracted, since the size
            // grows along with f.
            p = {r * f * std::cos(theta) + CW / 2 - (W / 2) * f,
                 r * f * std::sin(theta) + CH / 2 - (H / 2) * f, W * f, H * f};
        }
        break;
    }
    case 27:
    case 28:
    case 29:
    case 30: {
        // Comes in from the far side and swings to rest with damping.
        const double k = std::exp(-3 * f) * std::fabs(std::cos(10.995574275 * f));
        if (mode == 27)
            p.left = L - (L + W) * k;
        else if (mode == 28)
            p.left = L + (CW - L) * k;
        else if (mode == 29)
            p.top = T - (T + H) * k;
        else
            p.top = T + (CH - T) * k;
        break;
    }
    default: break;
    }
    return p;
}

void Apply(QWidget* control, const Place& p)
{
    using platform::ScreenMetrics;
    control->setGeometry(ScreenMetrics::TwipsToPixels(p.left), ScreenMetrics::TwipsToPixels(p.top),
                         ScreenMetrics::TwipsToPixels(p.width), ScreenMetrics::TwipsToPixels(p.height));
}

} // namespace

// One field list serves both directions, with Self const when writing. The order of the calls is
// the layout of the record; m_Modified is not part of it.
template<typename Self, typename IO>
void classMxEffect::Fields(Self& self, IO&& io)
{
    io.Int32(self.m_Mode);
    io.Int16(self.m_Time);
}

void classMxEffect::Initialize()
{
    m_Mode = 0;
    // Without this call the time is the member default 0, which gives no steps.
    m_Time = 10;
}

void classMxEffect::setTime(int value)
{
    // Tested as int before narrowing, since 32768 does not fit qint16. Zero is allowed and means
    // no movement.
    if (value < 0 || value > 32767) {
        ReportInternal(QStringLiteral("classMxEffect.Time: invalid time"));
        return;
    }
    m_Time = static_cast<qint16>(value);
}

void classMxEffect::ShowDialog()
{
    DialogOpener* opener = Dialogs();
    // Cleared before anything can return, so a cancelled dialog does not leave the flag of an
    // earlier one standing.
    m_Modified = false;
    if (!opener)
        return;
    MxEffectDialog dialog;
    dialog.txtGrain = QString::number(m_Time);
    // The list has no entry for an unknown mode: it then shows none.
    dialog.lstEffectType = (m_Mode >= 0 && m_Mode < EffectNames().size()) ? m_Mode : 0;
    if (!opener->ShowMxEffect(dialog))
        return;
    // The dialog works on copies; the fields change only after it was accepted. A time that
    // setTime refuses leaves the old one, while the mode is still taken.
    setTime(TextToInteger(dialog.txtGrain));
    m_Mode = dialog.lstEffectType;
    m_Modified = true;
}

void classMxEffect::PutInFile(platform::BinaryWriter& file) const
{
    Fields(*this, RecordOut(file));
}

void classMxEffect::GetFromFile(platform::BinaryReader& file)
{
    // Values go straight into the fields, not through setTime. Play copes with an unknown mode or
    // a negative time by showing the control without movement.
    Fields(*this, RecordIn(file));
}

void classMxEffect::PlayEffect(QWidget* control, const StepObserver& observer) const
{
    Play(control, true, observer);
}

void classMxEffect::PlayPreview(QWidget* control, const StepObserver& observer) const
{
    Play(control, false, observer);
}

// Blocks the caller while events keep running, so other code may hide or destroy the control
// meanwhile. The effect object must outlive the call, because each step reads m_Mode again.
void classMxEffect::Play(QWidget* control, bool holdContent, const StepObserver& observer) const
{
    // Mode 0 leaves the control untouched, even its visibility.
    if (m_Mode == 0 || !control)
        return;
    using platform::ScreenMetrics;
    QPointer<QWidget> target(control);
    // Must be read before the first Apply, as it is both the basis of every step and the landing
    // place.
    const QRect place = control->geometry();
    const QWidget* container = control->parentWidget();
    Frame frame{};
    frame.L = ScreenMetrics::PixelsToTwips(place.x());
    frame.T = ScreenMetrics::PixelsToTwips(place.y());
    frame.W = ScreenMetrics::PixelsToTwips(place.width());
    frame.H = ScreenMetrics::PixelsToTwips(place.height());
    frame.CW = container ? ScreenMetrics::PixelsToTwips(container->width()) : ScreenMetrics::Width();
    frame.CH = container ? ScreenMetrics::PixelsToTwips(container->height()) : ScreenMetrics::Height();

    if (holdContent)
        control->setProperty("NoResizeContent", true);

    // Widened first: 6 * 32767 is 196602, too much for 16 bits. Time 10 gives 60 steps, about 0.96
    // s at 16 ms.
    const qint32 steps = 6 * static_cast<qint32>(m_Time);
    const bool known = m_Mode >= 1 && m_Mode <= 30;
    // Kept apart from playing: a control hidden during DoEvents ends playing but not started, so
    // the branch below does not show it again.
    const bool started = known && steps > 0;
    bool playing = started;
    if (started) {
        // Placed one width left of the container before it becomes visible, so that it does not
        // flash at its final place.
        Apply(control, {-frame.W, frame.T, frame.W, frame.H});
        control->setVisible(true);
        if (observer)
            observer(-1);
        platform::DoEvents();
        playing = target && !target->isHidden();
    }
    if (playing) {
        QEventLoop loop;
        QTimer timer;
        qint32 step = 0;
        QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
            if (!target || target->isHidden()) {
                loop.quit();
                return;
            }
            // Counting from step + 1 makes the last fraction exactly 1: with 60 steps it runs from
            // 1/60 to 60/60.
            const float fraction = static_cast<float>(step + 1) / static_cast<float>(steps);
            Apply(target, PlaceFor(m_Mode, fraction, frame));
            if (observer)
                observer(step);
            if (++step >= steps)
                loop.quit();
        });
        // Ends the wait at once when the control is destroyed, without another tick.
        QObject::connect(control, &QObject::destroyed, &loop, &QEventLoop::quit);
        timer.start(s_stepMilliseconds);
        loop.exec();
    } else if (!started && target) {
        // Nothing to play: the window still comes into view at its place.
        target->setVisible(true);
    }
    if (!target)
        return;
    // Land exactly, whatever the rounding of the last step or a stop.
    target->setGeometry(place);
    // Released only after the final setGeometry, so that this resize too happens under the
    // property.
    if (holdContent)
        target->setProperty("NoResizeContent", false);
}

int classMxEffect::StepMilliseconds()
{
    return s_stepMilliseconds;
}

void classMxEffect::SetStepMilliseconds(int milliseconds)
{
    // Negative values become 0, which fires as soon as the event loop is free. A running timer
    // keeps its interval.
    s_stepMilliseconds = qMax(0, milliseconds);
}

const QStringList& classMxEffect::EffectNames()
{
    // The position in the list is the mode, and ShowDialog relies on that. A new mode needs an
    // entry here, a case in PlaceFor and a higher limit in Play.
    static const QStringList names = {
        QStringLiteral(" 0 - Nessun effetto"),
        QStringLiteral(" 1 - Traslazione da destra"),
        QStringLiteral(" 2 - Traslazione da sinistra"),
        QStringLiteral(" 3 - Traslazione dal basso"),
        QStringLiteral(" 4 - Traslazione dall'alto"),
        QStringLiteral(" 5 - Espansione"),
        QStringLiteral(" 6 - Apertura da destra"),
        QStringLiteral(" 7 - Apertura da sinistra"),
        QStringLiteral(" 8 - Apertura dal basso"),
        QStringLiteral(" 9 - Apertura dall'alto"),
        QStringLiteral("10 - Apertura orizzontale"),
        QStringLiteral("11 - Apertura verticale"),
        QStringLiteral("12 - Apertura da alto sinistra"),
        QStringLiteral("13 - Apertura da alto destra"),
        QStringLiteral("14 - Apertura da basso sinistra"),
        QStringLiteral("15 - Apertura da basso destra"),
        QStringLiteral("16 - Traslazione da alto sinistra"),
        QStringLiteral("17 - Traslazione da alto destra"),
        QStringLiteral("18 - Traslazione da basso sinistra"),
        QStringLiteral("19 - Traslazione da basso destra"),
        QStringLiteral("20 - Progressione da alto sinistra"),
        QStringLiteral("21 - Progressione da alto destra"),
        QStringLiteral("22 - Progressione da basso sinistra"),
        QStringLiteral("23 - Progressione da basso destra"),
        QStringLiteral("24 - Progressione dal centro"),
        QStringLiteral("25 - Spirale"),
        QStringLiteral("26 - Spirale con crescita"),
        QStringLiteral("27 - Rimbalzo verso destra"),
        QStringLiteral("28 - Rimbalzo verso sinistra"),
        QStringLiteral("29 - Rimbalzo verso il basso"),
        QStringLiteral("30 - Rimbalzo verso l'alto"),
    };
    return names;
}

} // namespace model
