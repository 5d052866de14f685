/*
 * Lets the user move and resize a control with the mouse or the keys. The band, a rectangle in
 * twips, is the working copy: setControl fills it from the control, mouse moves change only the
 * band and its outline, and ProcessMouseUp places the control there, while a key press changes
 * both at once. A drag has to start with ProcessMouseDown, which records the pointer distances
 * that MoveBand and SizeBand calculate with. Call setControl before setting the container deltas,
 * because it clears them. The grips do not follow by themselves; ShowHandles places them.
 */
#include "editor/shell/classControlMove.h"

#include "editor/shell/BandOverlay.h"

#include "runtime/frmBuilder.h"

#include "common/Utility.h"
#include "common/UtilityDialogs.h"
#include "platform/core/Numbers.h"
#include "platform/core/ScreenMetrics.h"
#include "platform/ui/TwipsLayout.h"

#include <QLabel>
#include <QWidget>
#include <cmath>

namespace editor {

using platform::ScreenMetrics;

namespace {

constexpr int kKeyLeft = 37;
constexpr int kKeyUp = 38;
constexpr int kKeyRight = 39;
constexpr int kKeyDown = 40;
constexpr int kShift = 1;
constexpr int kCtrl = 2;

// Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
qint32 Round(double value)
{
    return qint32(platform::RoundHalfEven(value));
}

// The integer part, toward minus infinity.
double Floor(double value)
{
    return std::floor(value);
}

qint32 Twips(int pixels)
{
    return pixels * ScreenMetrics::kTwipsPerPixel;
}

// The place is relative to the control's parent and always a whole number of pixels, expressed in
// twips.
QRect TwipsGeometry(const QWidget* control)
{
    const QRect place = control->geometry();
    return QRect(Twips(place.x()), Twips(place.y()), Twips(place.width()), Twips(place.height()));
}

} // namespace

classControlMove::classControlMove() = default;

classControlMove::~classControlMove()
{
    delete m_overlay.data();
}

// True means that the value was negative and has been reported. Zero passes: for the limits and
// the room it means no bound, for the grid no snapping.
bool classControlMove::Refuse(int value, const char* member)
{
    if (value >= 0)
        return false;
    common::Utility::ReportError(QStringLiteral("classControlMove.") + QLatin1String(member)
                                     + QStringLiteral(": valore non corretto"),
                                 false);
    return true;
}

// A refused value leaves the member as it was. The members are 16 bits wide, so a value must not
// exceed 32767.
void classControlMove::SetChecked(qint16& member, int value, const char* name)
{
    if (!Refuse(value, name))
        member = qint16(value);
}

void classControlMove::setGridX(qint16 twips)
{
    SetChecked(m_GridX, twips, "GridX");
}

void classControlMove::setGridY(qint16 twips)
{
    SetChecked(m_GridY, twips, "GridY");
}

void classControlMove::setMinWidth(int twips)
{
    SetChecked(m_MinWidth, twips, "MinWidth");
}

void classControlMove::setMinHeight(int twips)
{
    SetChecked(m_MinHeight, twips, "MinHeight");
}

void classControlMove::setMaxWidth(int twips)
{
    SetChecked(m_MaxWidth, twips, "MaxWidth");
}

void classControlMove::setMaxHeight(int twips)
{
    SetChecked(m_MaxHeight, twips, "MaxHeight");
}

void classControlMove::setRoomWidth(int twips)
{
    SetChecked(m_RoomWidth, twips, "RoomWidth");
}

void classControlMove::setRoomHeight(int twips)
{
    SetChecked(m_RoomHeight, twips, "RoomHeight");
}

// Mode -1 is no grip: button 1 then moves the band. Modes 0 to 7 name the dragged grip, clockwise
// from the top left corner, in the order ShowHandles places them.
void classControlMove::setSizeMode(int mode)
{
    if (mode < -1) {
        // The fixed -1 only makes Refuse report; the value that was passed is not needed for that.
        Refuse(-1, "SizeMode");
        return;
    }
    m_SizeMode = mode;
}

// Starts afresh with a control. Null leaves the band at its last place but still clears the
// container offsets and the modified mark.
void classControlMove::setControl(QWidget* control)
{
    m_control = control;
    if (control) {
        const QRect place = TwipsGeometry(control);
        m_bandLeft = place.x();
        m_bandTop = place.y();
        m_bandWidth = place.width();
        m_bandHeight = place.height();
    }
    m_ContainerLeft = m_ContainerTop = 0;
    m_ContainerDeltaX = m_ContainerDeltaY = 0;
    m_Modified = false;
}

// Takes the offset off the band, and ProcessMouseUp adds it again when placing the control. A
// control at 1500 with a delta of 300 gets its band at 1200, and dropping it unmoved leads back to
// 1500. Call it once after each setControl, since every call subtracts again.
void classControlMove::setContainerDeltaX(int twips)
{
    m_ContainerDeltaX = qint16(twips);
    m_bandLeft -= twips;
}

void classControlMove::setContainerDeltaY(int twips)
{
    m_ContainerDeltaY = qint16(twips);
    m_bandTop -= twips;
}

// Gives the screen position, in twips, of the form's inner top left corner, without the window
// frame. A frmBuilder is accepted even when it is not a window of its own. For anything else left
// and top keep the caller's values.
void classControlMove::AbsFormCoord(QWidget* form, int& left, int& top)
{
    if (!form || (!form->isWindow() && !qobject_cast<runtime::frmBuilder*>(form))) {
        common::Utility::ReportError(QStringLiteral("Utility.AbsFormCoord: tipo di oggetto non valido"), false);
        return;
    }
    const QPoint origin = form->mapToGlobal(QPoint(0, 0));
    left = Twips(origin.x());
    top = Twips(origin.y());
}

// ---- the band ------------------------------------------------------------------------

QWidget* classControlMove::Stage() const
{
    // The form, when set, goes before the control's parent. The band plus the container offset is
    // measured from this widget's corner.
    if (m_form)
        return m_form.data();
    return m_control ? m_control->parentWidget() : nullptr;
}

// An overlay that exists but is not shown counts as none.
const BandOverlay* classControlMove::Overlay() const
{
    return m_overlay && m_overlay->Shown() ? m_overlay.data() : nullptr;
}

void classControlMove::DrawRubberBand()
{
    // The band stands over the stage's top-level window: nothing below it
    // repaints while it moves, and drawing it twice leaves no trace.
    QWidget* stage = Stage();
    if (!stage)
        return;
    QWidget* window = stage->window();
    // The overlay is a child of one top-level window, so a stage that now stands in another window
    // needs a new one.
    if (!m_overlay || m_overlay->parentWidget() != window) {
        delete m_overlay.data();
        m_overlay = new BandOverlay(window);
    }
    const qint32 left = m_ContainerLeft + m_bandLeft;
    const qint32 top = m_ContainerTop + m_bandTop;
    // The sum is in twips on the stage; it is turned into pixels first, because mapTo works in
    // pixels, and then moved into the window's coordinates.
    const QPoint origin = stage->mapTo(window, QPoint(ScreenMetrics::TwipsToPixels(left),
                                                      ScreenMetrics::TwipsToPixels(top)));
    m_overlay->Toggle(QRect(origin, QSize(ScreenMetrics::TwipsToPixels(m_bandWidth),
                                          ScreenMetrics::TwipsToPixels(m_bandHeight))));
}

// x and y are in twips, in the same coordinates as the band. The grab distances run from the
// pointer to the four edges: a band at 600 with width 900, pressed at 700, gives 100 to the left
// and 800 to the right. Each pair adds up to the starting size, which ProcessMouseUp uses for
// locked sides.
void classControlMove::ProcessMouseDown(int, int, double x, double y)
{
    if (!m_control || m_Locked)
        return;
    // Drawing toggles, so a band left from before has to go first.
    if (m_overlay)
        m_overlay->Clear();
    DrawRubberBand();
    if (m_bandWidth != 0)
        m_ratio = double(m_bandHeight) / m_bandWidth;
    m_lastX = Round(x);
    m_lastY = Round(y);
    m_grabLeft = Round(x - m_bandLeft);
    m_grabTop = Round(y - m_bandTop);
    m_grabRight = Round(m_bandWidth - (x - m_bandLeft));
    m_grabBottom = Round(m_bandHeight - (y - m_bandTop));
    m_dragging = true;
}

// The first DrawRubberBand takes the old band away and the second shows the new one, so the band
// may change only between them. Button 1 moves, or resizes when a grip is set; button 2 resizes,
// but not while a side is locked. The results are the band in pixels, without the container
// offset, and stay untouched when no drag is running.
void classControlMove::ProcessMouseMove(int button, int, double x, double y, int& left, int& top, int& width,
                                        int& height)
{
    if (!m_dragging)
        return;
    DrawRubberBand();
    if (button == 1) {
        if (m_SizeMode == -1) {
            if (m_form)
                m_form->setCursor(runtime::frmBuilder::PointerOf(m_form->Cur_Move));
            MoveBand(x, y);
        } else {
            SizeBand(x, y);
        }
    } else if (button == 2 && !m_LockWidth && !m_LockHeight) {
        if (m_form)
            m_form->setCursor(runtime::frmBuilder::PointerOf(m_form->Cur_Size));
        SizeBand(x, y);
    }
    DrawRubberBand();
    left = Round(double(m_bandLeft) / ScreenMetrics::TwipsPerPixelX());
    top = Round(double(m_bandTop) / ScreenMetrics::TwipsPerPixelY());
    width = Round(double(m_bandWidth) / ScreenMetrics::TwipsPerPixelX());
    height = Round(double(m_bandHeight) / ScreenMetrics::TwipsPerPixelY());
    // Stored last, because the steps without a grid are measured from the previous pointer
    // position.
    m_lastX = Round(x);
    m_lastY = Round(y);
}

// With the grid on, the left edge goes to the grid line at or before its free position: pointer
// 700, grab distance 100 and step 250 give 600, then 500. Without it, the band shifts by the way
// the pointer went since the last call.
void classControlMove::MoveBand(double x, double y)
{
    // A grid step of 0 snaps nothing on its axis.
    if (m_GridOn && m_GridX > 0)
        m_bandLeft = Round(Floor((x - m_grabLeft) / m_GridX) * m_GridX);
    else
        m_bandLeft = Round(m_bandLeft + x - m_lastX);
    if (m_GridOn && m_GridY > 0)
        m_bandTop = Round(Floor((y - m_grabTop) / m_GridY) * m_GridY);
    else
        m_bandTop = Round(m_bandTop + y - m_lastY);
    KeepInRoom();
}

// Shifts the band without changing its size. In a room of 3000, a band of width 900 at 2500 goes
// back to 2100. A room of 0 sets no bound on that axis.
void classControlMove::KeepInRoom()
{
    if (m_RoomWidth != 0) {
        if (m_bandLeft < 0)
            m_bandLeft = 0;
        else if (m_bandLeft + m_bandWidth > m_RoomWidth)
            m_bandLeft = m_RoomWidth - m_bandWidth;
    }
    if (m_RoomHeight != 0) {
        if (m_bandTop < 0)
            m_bandTop = 0;
        else if (m_bandTop + m_bandHeight > m_RoomHeight)
            m_bandTop = m_RoomHeight - m_bandHeight;
    }
}

// Calculates on copies, because the formulas and the room test below still need the old band. The
// horizontal and vertical parts are chosen separately: corner grips change both, 1 and 5 only the
// height, 3 and 7 only the width.
void classControlMove::SizeBand(double x, double y)
{
    qint32 left = m_bandLeft;
    qint32 top = m_bandTop;
    qint32 width = m_bandWidth;
    qint32 height = m_bandHeight;
    const bool gridX = m_GridOn && m_GridX > 0;
    const bool gridY = m_GridOn && m_GridY > 0;
    const int mode = m_SizeMode;

    if (mode == 2 || mode == 3 || mode == 4 || mode == -1) {
        // The right side moves and the left stays. It is the width that becomes a multiple of the
        // step, not the edge: left 500, pointer 1480 and grab distance 20 give 1000, and with step
        // 300 a width of 900.
        width = gridX ? Round(Floor((x - m_bandLeft + m_grabRight) / m_GridX) * m_GridX)
                     : Round(width + x - m_lastX);
    } else if (mode == 0 || mode == 7 || mode == 6) {
        if (gridX) {
            // The left side moves to the grid line at or before the pointer and the width makes up
            // for it. Left 600, width 900, pointer 700 and step 250 give left 500 and width 1000,
            // so the right edge stays at 1500.
            const double g = Floor(x / m_GridX) * m_GridX;
            width = Round(m_bandLeft + width - g);
            left = Round(g);
        } else {
            width = Round(width - (x - m_lastX));
            left = Round(left + (x - m_lastX));
        }
    }
    if (mode == 6 || mode == 5 || mode == 4 || mode == -1) {
        height = gridY ? Round(Floor((y - m_bandTop + m_grabBottom) / m_GridY) * m_GridY)
                      : Round(height + y - m_lastY);
    } else if (mode == 0 || mode == 1 || mode == 2) {
        if (gridY) {
            const double g = Floor(y / m_GridY) * m_GridY;
            height = Round(m_bandTop + height - g);
            top = Round(g);
        } else {
            height = Round(height - (y - m_lastY));
            top = Round(top + (y - m_lastY));
        }
    }
    // Once the band has no width its ratio is unknown: the last one known holds.
    if (mode == -1 && m_KeepAspectRatio) {
        if (m_bandWidth != 0)
            m_ratio = double(m_bandHeight) / m_bandWidth;
        // Replaces the height found above: a band of 800 by 600 has the ratio 0.75, so a new width
        // of 1000 gives 750.
        height = qint32(Floor(double(width) * m_ratio));
    }
    // When the right or bottom edge would pass the room, the size is not cut to fit but falls back
    // to what it was before this step.
    if (m_RoomWidth != 0 && width + m_bandLeft > m_RoomWidth)
        width = m_bandWidth;
    if (m_RoomHeight != 0 && height + m_bandTop > m_RoomHeight)
        height = m_bandHeight;
    m_bandLeft = left;
    m_bandTop = top;
    m_bandWidth = width;
    m_bandHeight = height;
}

// A limit of 0 is not set. The maximum is tested after the minimum, so it wins if the two
// contradict each other.
void classControlMove::ApplyLimits(qint32& width, qint32& height) const
{
    if (m_MinWidth != 0 && width < m_MinWidth)
        width = m_MinWidth;
    if (m_MaxWidth != 0 && width > m_MaxWidth)
        width = m_MaxWidth;
    if (m_MinHeight != 0 && height < m_MinHeight)
        height = m_MinHeight;
    if (m_MaxHeight != 0 && height > m_MaxHeight)
        height = m_MaxHeight;
}

// True when the control was placed anew. A click without a drag normally finds it in place
// already, and m_Modified then keeps its value.
bool classControlMove::MoveControlToBand(qint16 deltaX, qint16 deltaY)
{
    if (!m_control)
        return false;
    const QRect now = TwipsGeometry(m_control);
    const QRect target(m_bandLeft + deltaX, m_bandTop + deltaY, m_bandWidth, m_bandHeight);
    if (now == target)
        return false;
    platform::PlaceTwips(m_control, target.x(), target.y(), target.width(), target.height());
    m_Modified = true;
    return true;
}

void classControlMove::ProcessMouseUp(int, int, double, double)
{
    if (!m_dragging)
        return;
    if (m_overlay)
        m_overlay->Clear();
    // Dragging a side past the opposite one makes the size negative. Left 1000 with width -300
    // becomes left 700 with width 300, the same area, and the limits below can then work on a
    // positive size.
    if (m_bandWidth < 0) {
        m_bandLeft += m_bandWidth;
        m_bandWidth = -m_bandWidth;
    }
    if (m_bandHeight < 0) {
        m_bandTop += m_bandHeight;
        m_bandHeight = -m_bandHeight;
    }
    ApplyLimits(m_bandWidth, m_bandHeight);
    // The two grab distances add up to the height at mouse down, so a locked side returns to its
    // starting size. This comes after the limits, which therefore do not alter it. A lock holds
    // for one drag only.
    if (m_LockHeight) {
        m_bandHeight = m_grabTop + m_grabBottom;
        m_LockHeight = false;
    }
    if (m_LockWidth) {
        m_bandWidth = m_grabLeft + m_grabRight;
        m_LockWidth = false;
    }
    MoveControlToBand(m_ContainerDeltaX, m_ContainerDeltaY);
    if (m_form)
        m_form->unsetCursor();
    m_dragging = false;
}

// The modifier must match exactly: Ctrl moves, Shift resizes, and both together do nothing. A step
// is added to the present value without snapping, so with a grid of 100 a band at 130 goes to 230.
void classControlMove::ProcessKeyDown(int key, int shift)
{
    if (!m_control)
        return;
    const qint32 stepX = m_GridOn ? m_GridX : ScreenMetrics::TwipsPerPixelX();
    const qint32 stepY = m_GridOn ? m_GridY : ScreenMetrics::TwipsPerPixelY();
    if (shift == kCtrl) {
        switch (key) {
        case kKeyUp: m_bandTop -= stepY; break;
        case kKeyDown: m_bandTop += stepY; break;
        case kKeyLeft: m_bandLeft -= stepX; break;
        case kKeyRight: m_bandLeft += stepX; break;
        default: return;
        }
        KeepInRoom();
    } else if (shift == kShift) {
        switch (key) {
        case kKeyUp: m_bandHeight -= stepY; break;
        case kKeyDown: m_bandHeight += stepY; break;
        case kKeyLeft: m_bandWidth -= stepX; break;
        case kKeyRight: m_bandWidth += stepX; break;
        default: return;
        }
        ApplyLimits(m_bandWidth, m_bandHeight);
        // A control cannot take a size below one pixel.
        m_bandWidth = qMax(m_bandWidth, qint32(ScreenMetrics::TwipsPerPixelX()));
        m_bandHeight = qMax(m_bandHeight, qint32(ScreenMetrics::TwipsPerPixelY()));
    } else {
        return;
    }
    const QRect now = TwipsGeometry(m_control);
    // When the room or the limits have cancelled the step, the control and its grips are left
    // alone.
    if (now != QRect(m_bandLeft, m_bandTop, m_bandWidth, m_bandHeight)) {
        // The grips still stand around the old place, so they are hidden before the control moves.
        // They stay hidden until ShowHandles(true) is called.
        ShowHandles(false);
        MoveControlToBand(0, 0);
    }
}

// ---- grips ---------------------------------------------------------------------------

void classControlMove::InizializeHandles(runtime::frmBuilder& form)
{
    // From here on Stage prefers this form and ShowHandles looks for the grips in it.
    m_form = &form;
    for (int i = 0; i < 8; ++i) {
        // Grip 0 is already on the form; the other seven are loaded into the same control array.
        // One that cannot be had is skipped, and ShowHandles skips it too.
        QLabel* grip = i == 0 ? form.picHandle.Item(0) : common::Utility::LoadControl(form.picHandle, i);
        if (!grip)
            continue;
        platform::PlaceTwips(grip, 0, 0, 7 * ScreenMetrics::TwipsPerPixelX(), 7 * ScreenMetrics::TwipsPerPixelY());
        // In the order of the size modes, clockwise from the top left; opposite grips such as 0
        // and 4 share a shape.
        static const Qt::CursorShape cursors[8] = {Qt::SizeFDiagCursor, Qt::SizeVerCursor, Qt::SizeBDiagCursor,
                                                   Qt::SizeHorCursor,   Qt::SizeFDiagCursor, Qt::SizeVerCursor,
                                                   Qt::SizeBDiagCursor, Qt::SizeHorCursor};
        grip->setCursor(cursors[i]);
        grip->raise();
        grip->hide();
    }
}

void classControlMove::ShowHandles(bool show)
{
    if (!m_form)
        return;
    runtime::frmBuilder& form = *m_form;
    QLabel* first = form.picHandle.Item(0);
    if (!first)
        return;
    if (show) {
        // Half a grip, used to centre each one on its corner or on the middle of a side. a and b
        // shift them inward by about half a pixel.
        const qint32 w = Twips(first->width()) / 2;
        const qint32 h = Twips(first->height()) / 2;
        const qint32 a = Round(ScreenMetrics::TwipsPerPixelX() / 2.0);
        const qint32 b = Round(ScreenMetrics::TwipsPerPixelY() / 2.0);
        const qint32 L = m_ContainerLeft + m_bandLeft;
        const qint32 T = m_ContainerTop + m_bandTop;
        const qint32 W = m_bandWidth;
        const qint32 H = m_bandHeight;
        const QPoint places[8] = {
            {L + a - w, T + b - h},         {L + W / 2 - w, T + b - h},     {L + W - w - a, T + b - h},
            {L + W - w - a, T + H / 2 - h}, {L + W - w - a, T + H - h - b}, {L + W / 2 - w, T + H - h - b},
            {L + a - w, T + H - h - b},     {L + a - w, T + H / 2 - h}};
        for (int i = 0; i < 8; ++i) {
            if (QLabel* grip = form.picHandle.Item(i))
                grip->move(ScreenMetrics::TwipsToPixels(places[i].x()), ScreenMetrics::TwipsToPixels(places[i].y()));
        }
    }
    // This also runs when hiding. Raising puts the grips above their siblings again, so that the
    // control does not cover them.
    for (int i = 0; i < 8; ++i) {
        if (QLabel* grip = form.picHandle.Item(i)) {
            grip->raise();
            grip->setVisible(show);
        }
    }
    form.update();
}

} // namespace editor
