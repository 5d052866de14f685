/*
 * Turns Qt's mouse and key events into button, shift and key codes and twips, and passes them to
 * the Form_ and picHandle_ handlers. These drive the shared mover and tell the derived surface
 * through its hooks. A press puts the selected control on the mover, moves report the band, and
 * the release stores the new place and takes the control off again. A control on the mover means
 * that it is busy, so code that borrows it must set it back to null. The size mode is -1 unless a
 * grip's press has set it to the grip's index.
 */
#include "designer/Canvas.h"

#include "designer/Grips.h"

#include "editor/shell/classControlMove.h"
#include "platform/core/ScreenMetrics.h"
#include "platform/core/StopRequest.h"
#include "platform/imaging/MouseCodes.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <cmath>

namespace designer {

namespace {

constexpr int kTpp = platform::ScreenMetrics::kTwipsPerPixel;
constexpr int kShiftCtrl = 2;
constexpr int kSpaceBar = 32;

using platform::imaging::ButtonCode;
using platform::imaging::ShiftCode;

} // namespace

QRect Canvas::TwipsOf(const QWidget* control)
{
    const QRect place = control->geometry();
    return QRect(place.x() * kTpp, place.y() * kTpp, place.width() * kTpp, place.height() * kTpp);
}

Canvas::Canvas(std::shared_ptr<editor::classControlMove> mover, QWidget* parent)
    : QWidget(parent)
    , m_mover(std::move(mover))
{
    setObjectName(QStringLiteral("frmBuilder"));
    setFocusPolicy(Qt::StrongFocus);
    // The grips must exist before Host runs, since it hides them.
    CreateDesignGrips(this, picHandle, Cur_Move, Cur_Size);
}

Canvas::~Canvas() = default;

void Canvas::Host(QWidget* control)
{
    m_hosted = control;
    // The control keeps its look; the surface gets its presses and keys.
    control->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    control->installEventFilter(this);
    control->move(0, 0);
    // The grips stay above the control.
    ShowDesignGrips(picHandle, false);
}

void Canvas::ShowHandles(bool show)
{
    if (show) {
        // Without a place the grips keep their visibility as well as their position.
        const std::optional<QRect> place = GripPlace();
        if (!place)
            return;
        PlaceDesignGrips(picHandle, place->x() / kTpp, place->y() / kTpp, place->width() / kTpp,
                         place->height() / kTpp);
    }
    ShowDesignGrips(picHandle, show);
}

bool Canvas::HandlesVisible() const
{
    return picHandle[0]->isVisible();
}

QWidget* Canvas::TakeSelected(int shift)
{
    QWidget* control = MovableControl();
    if (!control)
        return nullptr;
    editor::classControlMove& mover = Mover();
    mover.setControl(control);
    // The room is this surface's rectangle with its corner in screen coordinates, all in twips.
    const QPoint origin = mapToGlobal(QPoint(0, 0));
    mover.setRoomLeft(origin.x() * kTpp);
    mover.setRoomTop(origin.y() * kTpp);
    mover.setRoomWidth(width() * kTpp);
    mover.setRoomHeight(height() * kTpp);
    SetLimits(mover);
    // The whole code must equal 2, so Ctrl together with another modifier does not lock.
    mover.setLocked(shift == kShiftCtrl);
    return control;
}

void Canvas::Form_MouseDown(int button, int shift, double x, double y)
{
    editor::classControlMove& mover = Mover();
    // A second button pressed during a drag ends here, because the mover still holds its control.
    if (!Designing() || mover.Control())
        return;
    // A grip's press keeps the current selection; selecting again at the grip's centre could pick
    // another object or none.
    if (mover.SizeMode() == -1)
        SelectAt(x, y);
    if (!HasSelection()) {
        PressedOnNothing();
        return;
    }
    // The button and the last place are kept so that EndLostDrag can make up the missing release.
    m_dragButton = button;
    m_lastX = x;
    m_lastY = y;
    // A selection that does not move, such as the background, starts no drag but is still reported
    // to PressedOnSelection.
    if (TakeSelected(shift)) {
        ShowHandles(false);
        m_holding = true;
        mover.ProcessMouseDown(button, shift, x, y);
    }
    PressedOnSelection();
}

void Canvas::Form_MouseMove(int button, int shift, double x, double y)
{
    editor::classControlMove& mover = Mover();
    if (!m_holding || !mover.Control())
        return;
    m_lastX = x;
    m_lastY = y;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    mover.ProcessMouseMove(button, shift, x, y, left, top, width, height);
    // While dragging, only the status cells are told of the band; the document gets the new place
    // at the release.
    if (mover.Dragging())
        WritePlaceCells(left, top, width, height);
}

void Canvas::Form_MouseUp(int button, int shift, double x, double y)
{
    editor::classControlMove& mover = Mover();
    m_dragButton = 0;
    if (!m_holding || !mover.Control()) {
        m_holding = false;
        // A grip's press may have set the size mode without starting a drag. Left set, it would
        // make the next press skip the selecting.
        mover.setSizeMode(-1);
        if (!HasSelection())
            return;
        ReleasedWithoutDrag();
        if (button == 2)
            PopupObjectMenu();
        return;
    }
    m_holding = false;
    QWidget* control = mover.Control();
    // This must come before TakePlace below, so that the undo copy holds the old place.
    BeforeDragEnds();
    mover.ProcessMouseUp(button, shift, x, y);
    mover.setSizeMode(-1);
    mover.setLocked(false);
    const bool modified = mover.Modified();
    if (modified)
        TakePlace(control, true);
    // The grips are placed after TakePlace, so that they go round the new place, and while the
    // mover still has the control, as in ShowSelectionHandles.
    ShowHandles(true);
    mover.setControl(nullptr);
    // A drag with the right button sizes; a right click without one opens the menu.
    if (button == 2 && !modified)
        PopupObjectMenu();
}

void Canvas::EndLostDrag()
{
    // The release is replayed at the last place seen, with the button that began the drag.
    if (m_holding && Mover().Control() && Mover().Dragging())
        Form_MouseUp(m_dragButton ? m_dragButton : 1, 0, m_lastX, m_lastY);
    if (QWidget::mouseGrabber() == this)
        releaseMouse();
}

void Canvas::Form_DblClick()
{
    if (Designing() && HasSelection())
        ShowProperties();
}

void Canvas::Form_KeyDown(int key, int shift)
{
    editor::classControlMove& mover = Mover();
    if (!IsArrowKey(key) || !Designing() || m_holding || mover.Control() || !HasSelection())
        return;
    // Ctrl with an arrow key means moving, not locking, so 0 is passed here and the real shift
    // goes to ProcessKeyDown.
    QWidget* control = TakeSelected(0);
    if (!control)
        return;
    mover.setLocked(false);
    mover.ProcessKeyDown(key, shift);
    // No undo copy is asked for, since BeforeDragEnds was not called. The mover is freed after
    // every key press, so a held key repeats complete steps.
    if (mover.Modified())
        TakePlace(control, false);
    mover.setControl(nullptr);
}

void Canvas::Form_KeyUp(int key, int)
{
    editor::classControlMove& mover = Mover();
    if (mover.Control())
        return;
    // The space bar is handled before the selection is tested, so it can stop a show with nothing
    // selected.
    if (key == kSpaceBar) {
        if (SpaceBarStops())
            platform::StopRequest::Current()->Request();
        return;
    }
    if (!IsArrowKey(key) || m_holding || !Designing() || !HasSelection())
        return;
    if (!MovableControl())
        return;
    // The grips go round the control where the keys left it.
    ShowSelectionHandles();
    KeysReleased();
}

void Canvas::ShowSelectionHandles()
{
    editor::classControlMove& mover = Mover();
    QWidget* control = MovableControl();
    if (!control || mover.Control())
        return;
    mover.setControl(control);
    ShowHandles(true);
    mover.setControl(nullptr);
}

void Canvas::picHandle_MouseDown(int index, int button, int shift, double x, double y)
{
    if (button != 1)
        return;
    const QRect grip = TwipsOf(picHandle[size_t(index)]);
    // The size mode must be set before Form_MouseDown, which reads it to tell a grip from the
    // surface.
    Mover().setSizeMode(index);
    m_handleX = int(std::lround(x));
    m_handleY = int(std::lround(y));
    Form_MouseDown(button, shift, grip.x() + grip.width() / 2.0, grip.y() + grip.height() / 2.0);
}

void Canvas::picHandle_MouseMove(int index, int button, int shift, double x, double y)
{
    // Taking off the press offset avoids a jump when the pointer did not hit the grip's centre.
    // For a grip at 1500, 120 wide, pressed at 30 and now at 90, the result is 1500 + 90 - 30 + 60
    // = 1620.
    const QRect grip = TwipsOf(picHandle[size_t(index)]);
    Form_MouseMove(button, shift, grip.x() + x - m_handleX + grip.width() / 2.0,
                   grip.y() + y - m_handleY + grip.height() / 2.0);
}

void Canvas::picHandle_MouseUp(int, int button, int shift, double x, double y)
{
    Form_MouseUp(button, shift, x, y);
}

// ---- the window's events

bool Canvas::GripEvent(int index, QEvent* event)
{
    auto* mouse = dynamic_cast<QMouseEvent*>(event);
    if (!mouse)
        return false;
    const double x = mouse->position().x() * kTpp;
    const double y = mouse->position().y() * kTpp;
    const int shift = ShiftCode(mouse->modifiers());
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        picHandle_MouseDown(index, ButtonCode(mouse->button()), shift, x, y);
        // The grips hide as the drag begins, and a hidden grip gets no more
        // of the mouse: the surface takes it until the release.
        if (m_holding)
            grabMouse();
        return true;
    case QEvent::MouseMove:
        // A move event carries no single button, so the set of held buttons is used instead.
        picHandle_MouseMove(index, ButtonCode(mouse->buttons()), shift, x, y);
        return true;
    case QEvent::MouseButtonRelease: {
        // This serves a release that the grip itself receives. When the surface has grabbed the
        // mouse, the release comes to mouseReleaseEvent.
        const QPointF onSurface = picHandle[size_t(index)]->mapTo(this, mouse->position());
        picHandle_MouseUp(index, ButtonCode(mouse->button()), shift, onSurface.x() * kTpp, onSurface.y() * kTpp);
        return true;
    }
    default:
        return false;
    }
}

bool Canvas::eventFilter(QObject* watched, QEvent* event)
{
    if (const int grip = DesignGripIndex(picHandle, watched); grip >= 0)
        return GripEvent(grip, event) || QWidget::eventFilter(watched, event);
    const bool key = event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease;
    if (key && watched == m_hosted && Designing()) {
        // The surface sees the hosted control's keys first.
        auto* press = static_cast<QKeyEvent*>(event);
        if (event->type() == QEvent::KeyPress)
            keyPressEvent(press);
        else
            keyReleaseEvent(press);
        // An accepted key stops here; an ignored one goes on to the hosted control.
        return press->isAccepted();
    }
    return QWidget::eventFilter(watched, event);
}

void Canvas::mousePressEvent(QMouseEvent* event)
{
    // With the focus here the arrow keys reach the surface, and losing it during a drag runs
    // EndLostDrag.
    setFocus(Qt::MouseFocusReason);
    Form_MouseDown(ButtonCode(event->button()), ShiftCode(event->modifiers()), event->position().x() * kTpp,
                   event->position().y() * kTpp);
}

void Canvas::mouseMoveEvent(QMouseEvent* event)
{
    Form_MouseMove(ButtonCode(event->buttons()), ShiftCode(event->modifiers()), event->position().x() * kTpp,
                   event->position().y() * kTpp);
}

void Canvas::mouseReleaseEvent(QMouseEvent* event)
{
    Form_MouseUp(ButtonCode(event->button()), ShiftCode(event->modifiers()), event->position().x() * kTpp,
                 event->position().y() * kTpp);
    // Lets go of the grab that GripEvent took when a grip's drag began.
    if (QWidget::mouseGrabber() == this)
        releaseMouse();
}

void Canvas::mouseDoubleClickEvent(QMouseEvent*)
{
    Form_DblClick();
}

void Canvas::keyPressEvent(QKeyEvent* event)
{
    const int key = DesignKeyCode(event->key());
    if (!IsArrowKey(key)) {
        event->ignore();
        return;
    }
    Form_KeyDown(key, ShiftCode(event->modifiers()));
    event->accept();
}

void Canvas::keyReleaseEvent(QKeyEvent* event)
{
    const int key = DesignKeyCode(event->key());
    // A held key sends repeated releases; waiting for the real one brings the grips back once, at
    // the end.
    if (key == 0 || event->isAutoRepeat() || (key == kSpaceBar && !SpaceBarStops())) {
        event->ignore();
        return;
    }
    Form_KeyUp(key, ShiftCode(event->modifiers()));
    event->accept();
}

void Canvas::focusOutEvent(QFocusEvent* event)
{
    // A release that another window took ends the drag where it stands.
    EndLostDrag();
    QWidget::focusOutEvent(event);
}

} // namespace designer
