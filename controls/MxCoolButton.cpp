/*
 * Draws a button by hand and turns mouse events into hover, press and Click. Drawing goes into the
 * image m_surface, which paintEvent copies to the screen, so a change of state has to draw there
 * first. The Qt mouse events lead to MouseDown, MouseMoveHandling and MouseUp, which share the
 * flags m_mouseDown, m_inside, m_hot and m_captured, while Paint derives m_raised from them.
 * Property writes store the value, redraw where needed and emit PropertyChanged. Up-down buttons
 * with the same group name on one form also keep each other's Value in step through UpdateGroup.
 */
#include "controls/MxCoolButton.h"

#include <QGuiApplication>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QToolTip>

#include <cmath>

#include "controls/AboutBox.h"
#include "controls/OleColor.h"
#include "controls/PaintEffects.h"
#include "controls/PropertyBag.h"
#include "controls/Surface.h"

namespace mx3d {

namespace {

// Buttons alive in the program; the shared tooltip goes when the last ends.
int g_tooltipUsers = 0;

// Packs the buttons into bits: left 1, right 2, middle 4. Left and middle held together give 5.
qint16 ButtonCode(Qt::MouseButtons buttons)
{
    qint16 code = 0;
    if (buttons & Qt::LeftButton)
        code |= 1;
    if (buttons & Qt::RightButton)
        code |= 2;
    if (buttons & Qt::MiddleButton)
        code |= 4;
    return code;
}

// The same packing for the keys: Shift 1, Control 2, Alt 4, so Shift with Alt gives 5.
qint16 ShiftCode(Qt::KeyboardModifiers modifiers)
{
    qint16 code = 0;
    if (modifiers & Qt::ShiftModifier)
        code |= 1;
    if (modifiers & Qt::ControlModifier)
        code |= 2;
    if (modifiers & Qt::AltModifier)
        code |= 4;
    return code;
}

// Guards the casts to qint16 in the setters: 40000 would otherwise wrap round to -25536.
bool Fits16(int value)
{
    return value >= -32768 && value <= 32767;
}

int RoundHalfEven(double value)
{
    return static_cast<int>(std::nearbyint(value));
}

// An absent picture becomes an invalid QVariant, so the bag is not handed a variant that holds an
// empty pixmap.
QVariant PictureValue(const QPixmap& picture)
{
    return picture.isNull() ? QVariant() : QVariant(picture);
}

} // namespace

MxCoolButton::MxCoolButton(QWidget* parent)
    : ControlExtender(parent)
    , m_effects(std::make_unique<PaintEffects>(palette()))
{
    // Tells Qt not to erase the background, which holds because paintEvent covers the whole widget
    // with the surface.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking, Qt sends moves only while a button is held, and the hover look would not
    // appear.
    setMouseTracking(true);
    // The dither keeps the colours of the moment the button is made.
    m_ditherFace = Colour(kButtonFace);
    m_ditherHighlight = Colour(kButtonHighlight);
    ++g_tooltipUsers;
    // The surface has to exist before InitProperties, which ends by drawing on it.
    m_surface = QImage(size(), QImage::Format_RGB32);
    InitProperties();
}

MxCoolButton::~MxCoolButton()
{
    if (--g_tooltipUsers == 0)
        QToolTip::hideText();
}

void MxCoolButton::InitProperties()
{
    // The fields are written directly and not through the setters, so that no PropertyChanged is
    // emitted and no group is touched while the button is being made; one Repaint at the end
    // covers them.
    m_picture = QPixmap();
    m_flatPicture = QPixmap();
    m_disabledPicture = QPixmap();
    m_value = false;
    m_buttonGroup.clear();
    m_enabled = true;
    QWidget::setEnabled(true);
    m_buttonGroupDefault = false;
    m_buttonGroupDefault2 = false;
    m_style = ToolbarButton;
    m_backStyle = Transparent;
    m_backColor = ContainerBackColor();
    WorkOutBackColour();
    Repaint();
}

void MxCoolButton::ReadProperties(const PropertyBag& bag)
{
    // Like InitProperties this writes the fields directly. A saved Value is therefore taken as it
    // is, without UpdateGroup releasing or pressing other buttons while a form's buttons are
    // loaded one after another.
    qint64 number = 0;
    bag.ReadPicture(QStringLiteral("Picture"), m_picture);
    if (bag.ReadBoolean(QStringLiteral("Enabled"), true, m_enabled))
        QWidget::setEnabled(m_enabled);
    // The limits passed to the bag are those of qint16, so the cast keeps the number.
    if (bag.ReadInteger(QStringLiteral("Style"), ToolbarButton, -32768, 32767, number))
        m_style = qint16(number);
    bag.ReadBoolean(QStringLiteral("Value"), false, m_value);
    bag.ReadText(QStringLiteral("ButtonGroup"), QString(), m_buttonGroup);
    bag.ReadBoolean(QStringLiteral("ButtonGroupDefault"), false, m_buttonGroupDefault);
    bag.ReadBoolean(QStringLiteral("ButtonGroupDefault2"), false, m_buttonGroupDefault2);
    if (bag.ReadInteger(QStringLiteral("BackStyle"), Transparent, -32768, 32767, number))
        m_backStyle = qint16(number);
    bag.ReadColour(QStringLiteral("BackColor"), ContainerBackColor(), m_backColor);
    // Has to follow the reading of both BackStyle and BackColor, as it combines the two.
    WorkOutBackColour();
    bag.ReadPicture(QStringLiteral("FlatPicture"), m_flatPicture);
    bag.ReadPicture(QStringLiteral("DisabledPicture"), m_disabledPicture);
    Repaint();
}

void MxCoolButton::WriteProperties(PropertyBag& bag) const
{
    // Where a default is given it is the one ReadProperties uses for the same name. Change the two
    // together, or a property equal to its default would not read back the same. The default of
    // BackColor is not fixed: it is the container's colour at the time of the call.
    bag.WriteProperty(QStringLiteral("Picture"), PictureValue(m_picture));
    bag.WriteProperty(QStringLiteral("Enabled"), PropertyBag::Boolean(m_enabled), PropertyBag::Boolean(true));
    bag.WriteProperty(QStringLiteral("Style"), QVariant::fromValue<qint16>(m_style),
                      QVariant::fromValue<qint16>(ToolbarButton));
    bag.WriteProperty(QStringLiteral("Value"), PropertyBag::Boolean(m_value), PropertyBag::Boolean(false));
    bag.WriteProperty(QStringLiteral("ButtonGroup"), m_buttonGroup, QString());
    bag.WriteProperty(QStringLiteral("ButtonGroupDefault"), PropertyBag::Boolean(m_buttonGroupDefault),
                      PropertyBag::Boolean(false));
    bag.WriteProperty(QStringLiteral("ButtonGroupDefault2"), PropertyBag::Boolean(m_buttonGroupDefault2),
                      PropertyBag::Boolean(false));
    bag.WriteProperty(QStringLiteral("BackStyle"), QVariant::fromValue<qint16>(m_backStyle),
                      QVariant::fromValue<qint16>(Transparent));
    bag.WriteProperty(QStringLiteral("BackColor"), PropertyBag::Colour(m_backColor),
                      PropertyBag::Colour(ContainerBackColor()));
    bag.WriteProperty(QStringLiteral("FlatPicture"), PictureValue(m_flatPicture));
    bag.WriteProperty(QStringLiteral("DisabledPicture"), PictureValue(m_disabledPicture));
}

// --- property writes -------------------------------------------------------

void MxCoolButton::setPicture(const QPixmap& picture)
{
    m_picture = picture;
    if (m_enabled)
        Repaint();
    emit PropertyChanged(QStringLiteral("Picture"));
}

void MxCoolButton::setFlatPicture(const QPixmap& picture)
{
    // The flat picture is drawn only on an enabled button, so a disabled one needs no redraw.
    m_flatPicture = picture;
    if (m_enabled)
        Repaint();
    emit PropertyChanged(QStringLiteral("FlatPicture"));
}

void MxCoolButton::setDisabledPicture(const QPixmap& picture)
{
    // Drawn only while the button is disabled, hence the opposite test.
    m_disabledPicture = picture;
    if (!m_enabled)
        Repaint();
    emit PropertyChanged(QStringLiteral("DisabledPicture"));
}

void MxCoolButton::setButtonGroup(const QString& group)
{
    if (group != m_buttonGroup) {
        m_buttonGroup = group;
        // The group name has an effect on drawing and Value only for the up-down style; other
        // styles just store it. The signal below goes out even when the name did not change.
        if (m_style == UpDownButton) {
            UpdateGroup();
            Repaint();
        }
    }
    emit PropertyChanged(QStringLiteral("ButtonGroup"));
}

void MxCoolButton::setButtonGroupDefault(bool value)
{
    WriteGroupDefault(false, value);
}

void MxCoolButton::setButtonGroupDefault2(bool value)
{
    WriteGroupDefault(true, value);
}

// A group keeps one default and one second default: a new one clears the
// flag on the other members, then the group is brought up to date.
void MxCoolButton::WriteGroupDefault(bool second, bool value)
{
    // A reference to the field, so the assignment below changes the member itself. The flag is
    // stored before the others are cleared, because each cleared up-down member runs its own
    // UpdateGroup and must already find this button as the default. Clearing passes false, which
    // clears nobody further, so the calls come to an end.
    bool& flag = second ? m_buttonGroupDefault2 : m_buttonGroupDefault;
    if (value != flag) {
        flag = value;
        if (m_style == UpDownButton) {
            if (!m_buttonGroup.isEmpty() && flag)
                ClearOtherDefaults(second);
            UpdateGroup();
            Repaint();
        }
    }
    emit PropertyChanged(second ? QStringLiteral("ButtonGroupDefault2") : QStringLiteral("ButtonGroupDefault"));
}

void MxCoolButton::setValue(bool value)
{
    // This comparison stops the recursion of a group. Suppose A is down and B is set: B stores
    // true and UpdateGroup sets A to false; A's own UpdateGroup finds B down and returns. A
    // further member that is already up changes nothing and only emits its signal.
    if (value != m_value) {
        m_value = value;
        if (m_style == UpDownButton) {
            UpdateGroup();
            Repaint();
        }
    }
    emit PropertyChanged(QStringLiteral("Value"));
}

void MxCoolButton::setEnabled(bool value)
{
    // m_enabled is the button's own flag and does not follow a disabled container. It is stored
    // before CancelMouse, whose repaint needs the new state. The press has to be dropped here
    // because MouseUp ignores a disabled button.
    if (value != m_enabled) {
        m_enabled = value;
        QWidget::setEnabled(value);
        if (!m_enabled)
            CancelMouse();
        Repaint();
    }
    emit PropertyChanged(QStringLiteral("Enabled"));
}

void MxCoolButton::setStyle(int style)
{
    // A number outside 16 bits is dropped without a signal. One inside the range that names no
    // style is stored, and Paint then leaves the cleared surface empty.
    if (!Fits16(style))
        return;
    if (style != m_style) {
        m_style = qint16(style);
        Repaint();
    }
    emit PropertyChanged(QStringLiteral("Style"));
}

void MxCoolButton::setBackStyle(int backStyle)
{
    if (!Fits16(backStyle))
        return;
    // Writing the value it already has does not work the background out again; only a change does.
    if (backStyle != m_backStyle) {
        m_backStyle = qint16(backStyle);
        WorkOutBackColour();
        Repaint();
    }
    emit PropertyChanged(QStringLiteral("BackStyle"));
}

void MxCoolButton::setBackColor(quint32 colour)
{
    if (colour != m_backColor) {
        // The colour is kept under a transparent style too, though it shows only once BackStyle is
        // Opaque.
        m_backColor = colour;
        WorkOutBackColour();
        Repaint();
    }
    emit PropertyChanged(QStringLiteral("BackColor"));
}

void MxCoolButton::About()
{
    ShowAboutBox(this);
}

// --- background and groups -------------------------------------------------

quint32 MxCoolButton::ContainerBackColor() const
{
    // The container's own "BackColor" property goes first, if it holds a number; otherwise its
    // palette supplies the colour it paints its background with. A button without a parent takes
    // the button face.
    const QWidget* container = parentWidget();
    if (!container)
        return kButtonFace;
    const QVariant colour = container->property("BackColor");
    bool ok = false;
    const quint32 ole = colour.toUInt(&ok);
    if (colour.isValid() && ok)
        return ole;
    return OleColorFromColor(container->palette().color(container->backgroundRole()));
}

// Fixed when worked out: a container that changes its colour later is not
// followed until BackStyle or BackColor is written again.
void MxCoolButton::WorkOutBackColour()
{
    // Each BackStyle value other than Opaque counts as transparent and takes the container's
    // colour.
    m_effectiveBack = m_backStyle == Opaque ? m_backColor : ContainerBackColor();
}

// The buttons of the whole form, panels and other containers included, in
// the order the form holds them, whose group is this button's, case and all.
QList<MxCoolButton*> MxCoolButton::GroupMembers() const
{
    // A button without a parent is its own window, and findChildren does not return the object it
    // is called on, so that case is added by hand. An empty name would match the ungrouped buttons
    // as well; callers check for it beforehand.
    QWidget* form = window();
    QList<MxCoolButton*> all;
    if (form == this)
        all.append(const_cast<MxCoolButton*>(this));
    else
        all = form->findChildren<MxCoolButton*>();
    QList<MxCoolButton*> members;
    for (MxCoolButton* button : all)
        if (button->m_buttonGroup == m_buttonGroup)
            members.append(button);
    return members;
}

void MxCoolButton::ClearOtherDefaults(bool second)
{
    for (MxCoolButton* member : GroupMembers()) {
        if (member == this)
            continue;
        if (second)
            member->setButtonGroupDefault2(false);
        else
            member->setButtonGroupDefault(false);
    }
}

// The other buttons are reached through their own writes, so each runs its
// own group work and repaint.
void MxCoolButton::UpdateGroup()
{
    if (m_buttonGroup.isEmpty())
        return;
    const QList<MxCoolButton*> members = GroupMembers();
    // A button that is down releases the others and is done. The part below runs when this one is
    // up and looks for a button to press in its place.
    if (m_value) {
        for (MxCoolButton* member : members)
            if (member != this)
                member->setValue(false);
        return;
    }
    MxCoolButton* firstDefault = nullptr;
    MxCoolButton* secondDefault = nullptr;
    // One member still down means the group is in order. A button with both flags counts as the
    // first default only, because of the else.
    for (MxCoolButton* member : members) {
        if (member->m_value)
            return;
        if (member->m_buttonGroupDefault)
            firstDefault = member;
        else if (member->m_buttonGroupDefault2)
            secondDefault = member;
    }
    // Without a first default the group may stay entirely up, even if a second default exists.
    if (!firstDefault)
        return;
    // Say A is the default and B the second default. Releasing A presses B, while releasing B or a
    // third member presses A. With no second default, releasing A presses A again, so it cannot be
    // let up by itself.
    if (m_buttonGroupDefault && secondDefault)
        secondDefault->setValue(true);
    else
        firstDefault->setValue(true);
}

// --- mouse -----------------------------------------------------------------

bool MxCoolButton::IsInside(float x, float y) const
{
    // The left column and the top row count as outside.
    return x > 0 && y > 0 && x < width() && y < height();
}

// Separators and handles have no hover: their moves are passed to the host without drawing.
bool MxCoolButton::HasHover() const
{
    return m_style == ToolbarButton || m_style == FlatButton || m_style == UpDownButton
        || m_style == StandardButton;
}

void MxCoolButton::MouseDown(qint16 button, qint16 shift, float x, float y)
{
    if (!m_enabled)
        return;
    // Set before the move is handled, so that the frame is already drawn sunken there. The move
    // emits MouseMove, whose handler may delete the button; the QPointer turns null then and the
    // last Paint is skipped.
    m_mouseDown = true;
    QPointer<MxCoolButton> alive(this);
    MouseMoveHandling(button, shift, x, y);
    if (alive)
        Paint();
}

void MxCoolButton::MouseMoveHandling(qint16 button, qint16 shift, float x, float y)
{
    // Three cases follow: the pointer inside, outside with a button held, and outside with none.
    // Paint fills the background and picture, then DrawFrame puts the edge round them, since Paint
    // draws no frame for a hot button.
    if (!m_enabled)
        return;
    if (HasHover()) {
        const int w = width();
        const int h = height();
        const bool doubled = m_style == FlatButton || m_style == StandardButton;
        // Stored before Paint runs, which reads it to decide between raised and sunken and to
        // choose the picture.
        m_inside = IsInside(x, y);
        if (m_inside) {
            // Once the button is hot and sunken, further moves skip the redraw and just renew the
            // frame.
            if (m_raised || !m_hot) {
                m_hot = true;
                ClearSurface();
                Paint();
            }
            if (m_style == UpDownButton && m_value)
                DrawFrame(0, 0, w, h, true, false);
            else
                DrawFrame(0, 0, w, h, m_mouseDown, doubled);
        } else if (m_mouseDown) {
            // Dragging out of a held button lifts it but keeps it hot. Paint then sets m_raised,
            // so this redraw happens once and not on each move.
            if (!m_raised || !m_hot) {
                m_hot = true;
                ClearSurface();
                Paint();
            }
            DrawFrame(0, 0, w, h, false, doubled);
        } else {
            if (m_hot) {
                m_hot = false;
                ClearSurface();
                Paint();
            }
            // Back at rest, the two outer rings are painted over in the background colour to
            // remove the hover frame. A standard button and an up-down button that is down keep a
            // frame at rest, which Paint has drawn.
            if (!(m_style == StandardButton || (m_style == UpDownButton && m_value))) {
                const QRgb back = Colour(m_effectiveBack);
                surface::BoxOutline(m_surface, 0, 0, w, h, back);
                surface::BoxOutline(m_surface, 1, 1, w - 1, h - 1, back);
            }
        }
        // Qt grabs the mouse while a button is held and reports the leave;
        // the flag keeps the state the painting and the release rely on.
        m_captured = m_inside || m_mouseDown;
        update();
    }
    // Comes last because the host may delete the button in its handler; no member is used
    // afterwards.
    emit MouseMove(button, shift, x, y);
}

void MxCoolButton::MouseUp(qint16 button, qint16 shift, float x, float y)
{
    if (!m_enabled)
        return;
    QPointer<MxCoolButton> alive(this);
    // A release outside the button drops the press without a Click. The value and the group change
    // before Click is emitted, so the host reads the new Value in its handler. The toggle writes
    // the field directly and emits no PropertyChanged of its own.
    if (m_mouseDown && IsInside(x, y)) {
        if (m_style == UpDownButton) {
            m_value = !m_value;
            UpdateGroup();
        }
        emit Click();
        if (!alive)
            return;
    }
    // Cleared first, so that the move to (-1, -1) takes the case with no button held and returns
    // the button to its resting look. The hover comes back with the next move over it.
    m_mouseDown = false;
    MouseMoveHandling(button, shift, -1, -1);
    if (alive)
        Paint();
}

void MxCoolButton::CancelMouse()
{
    // Returns when there is nothing to drop, which spares a redraw. Unlike a release, this emits
    // neither Click nor MouseMove.
    if (!m_mouseDown && !m_hot && !m_captured)
        return;
    m_mouseDown = false;
    m_inside = false;
    m_hot = false;
    m_captured = false;
    Repaint();
}

void MxCoolButton::mousePressEvent(QMouseEvent* event)
{
    // A press reports the one button that went down, whereas a move reports those held, which is 0
    // during plain hovering.
    MouseDown(ButtonCode(event->button()), ShiftCode(event->modifiers()),
              float(event->position().x()), float(event->position().y()));
}

// The second press of a double click is no mouse down: it brings no Click.
void MxCoolButton::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The release that follows finds m_mouseDown false, and MouseUp then emits no Click.
    event->accept();
}

void MxCoolButton::mouseMoveEvent(QMouseEvent* event)
{
    MouseMoveHandling(ButtonCode(event->buttons()), ShiftCode(event->modifiers()),
                      float(event->position().x()), float(event->position().y()));
}

void MxCoolButton::mouseReleaseEvent(QMouseEvent* event)
{
    MouseUp(ButtonCode(event->button()), ShiftCode(event->modifiers()),
            float(event->position().x()), float(event->position().y()));
}

// The pointer left a button that is not held: the move that leaves, which
// the host sees at (-1, -1).
void MxCoolButton::leaveEvent(QEvent* event)
{
    // While a button is held the press goes on outside the widget, and the release ends it.
    if (!m_mouseDown && (m_hot || m_captured))
        MouseMoveHandling(ButtonCode(QGuiApplication::mouseButtons()),
                          ShiftCode(QGuiApplication::keyboardModifiers()), -1, -1);
    ControlExtender::leaveEvent(event);
}

bool MxCoolButton::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::ToolTip: {
        // A disabled button, a designer and an empty text show no tooltip.
        const QString text = ToolTipText();
        if (m_enabled && AmbientUserMode() && !text.isEmpty())
            QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), text, this);
        else
            QToolTip::hideText();
        // The event ends here so that QWidget does not show the tooltip by its own rules.
        return true;
    }
    case QEvent::WindowDeactivate:
    case QEvent::FocusOut:
    case QEvent::Hide:
    case QEvent::UngrabMouse:
        // The release will never come: let go of the press.
        if (m_mouseDown)
            CancelMouse();
        // Leaves the switch and does not return: the base class still has to handle these events.
        break;
    default:
        break;
    }
    return ControlExtender::event(event);
}

// --- painting --------------------------------------------------------------

QRgb MxCoolButton::Colour(quint32 oleColour) const
{
    // A colour that cannot be translated is drawn black.
    const QColor colour = TranslateColor(oleColour, palette());
    return colour.isValid() ? colour.rgb() : qRgb(0, 0, 0);
}

void MxCoolButton::Repaint()
{
    // Clearing comes first because Paint does not cover each pixel in every state: a hot button is
    // filled only inside its edge.
    ClearSurface();
    Paint();
}

void MxCoolButton::ClearSurface()
{
    m_surface.fill(Colour(kButtonFace));
    update();
}

void MxCoolButton::Paint()
{
    update();
    // A widget of zero width or height has a null image, on which nothing can be drawn.
    if (m_surface.isNull())
        return;
    const int w = m_surface.width();
    const int h = m_surface.height();
    // Sunken needs both a held button and the pointer inside. MouseMoveHandling compares the value
    // left here to see whether a redraw is due.
    m_raised = !(m_mouseDown && m_inside);
    const QRgb face = Colour(kButtonFace);
    const QRgb back = Colour(m_effectiveBack);

    switch (m_style) {
    case ToolbarButton:
    case FlatButton:
    case UpDownButton:
    case StandardButton:
        if (m_hot) {
            // A sunken double frame has two lines at the top and left, so the fill starts at 2 to
            // leave them alone; otherwise it starts at 1.
            if ((m_style == FlatButton || m_style == StandardButton) && !m_raised)
                surface::FillBox(m_surface, 2, 2, w - 2, h - 2, face);
            else
                surface::FillBox(m_surface, 1, 1, w - 2, h - 2, face);
        } else if (m_style == UpDownButton && m_value) {
            if (m_inside) {
                surface::FillBox(m_surface, 1, 1, w - 2, h - 2, face);
            } else {
                // A chequerboard of the two colours marks a button that is down: (1, 1) has the
                // even sum 2 and takes the face, (2, 1) has 3 and takes the highlight. Under the
                // pointer the plain face replaces it.
                for (int y = 1; y < h - 1; ++y)
                    for (int x = 1; x < w - 1; ++x)
                        surface::SetPixel(m_surface, x, y, (x + y) % 2 ? m_ditherHighlight : m_ditherFace);
            }
            DrawFrame(0, 0, w, h, true, false);
        } else if (m_style == StandardButton) {
            if (m_raised)
                surface::FillBox(m_surface, 1, 1, w - 2, h - 2, face);
            else
                surface::FillBox(m_surface, 2, 2, w - 1, h - 1, face);
            DrawFrame(0, 0, w, h, false, true);
        } else {
            surface::FillBox(m_surface, 0, 0, w, h, back);
        }
        // Drawn after the fills, which would otherwise cover it.
        PaintPicture();
        break;
    case Separator: {
        surface::FillBox(m_surface, 0, 0, w, h, back);
        // A dark and a light column side by side look like a groove: at width 8 they are columns 3
        // and 4.
        const int x0 = w / 2 - 1;
        surface::Line(m_surface, x0, 0, x0, h, Colour(kButtonShadow));
        surface::Line(m_surface, x0 + 1, 0, x0 + 1, h, Colour(kButtonHighlight));
        break;
    }
    case ToolbarHandle:
        surface::FillBox(m_surface, 0, 0, w, h, back);
        // Two bars of three columns with one column between: at width 10 they take columns 1 to 3
        // and 5 to 7.
        DrawGrip(w / 2 - 4, h);
        DrawGrip(w / 2, h);
        break;
    default:
        break;
    }
}

void MxCoolButton::PaintPicture()
{
    // The main picture decides whether anything is drawn: without it the flat and disabled
    // pictures do not appear either.
    if (m_picture.isNull())
        return;
    const QPixmap* picture = &m_picture;
    bool embossed = false;
    if (m_enabled) {
        // The flat picture serves while the pointer is outside, also when a button is held and
        // dragged out.
        if (!m_flatPicture.isNull() && !m_inside)
            picture = &m_flatPicture;
    } else {
        // A disabled button is never drawn pressed, so its picture gets no offset. Without a
        // picture of its own the main one is drawn in the disabled manner.
        m_raised = true;
        if (!m_disabledPicture.isNull())
            picture = &m_disabledPicture;
        else
            embossed = true;
    }
    // The picture's own size; one row shorter, as the button has always
    // drawn it.
    const int pw = picture->width();
    const int ph = picture->height() - 1;
    // A press moves the picture one pixel right and down. On a surface 24 wide, a picture 16 wide
    // stands at (24 - 16) / 2 = 4 and goes to 5 when pressed; at 23 wide the raised position 3.5
    // rounds to 4.
    const int offset = m_raised ? 0 : 1;
    const int x = RoundHalfEven((m_surface.width() - pw) / 2.0 + offset);
    const int y = RoundHalfEven((m_surface.height() - ph) / 2.0 + offset);
    const QPalette colours = palette();
    if (embossed)
        m_effects->PaintDisabledCornerStdPic(m_surface, x, y, pw, ph, *picture, 0, 0, &colours);
    else
        m_effects->PaintTransCornerStdPic(m_surface, x, y, pw, ph, *picture, 0, 0, &colours);
}

void MxCoolButton::DrawFrame(int x, int y, int w, int h, bool sunken, bool doubled)
{
    const QRgb highlight = Colour(kButtonHighlight);
    const QRgb shadow = Colour(kButtonShadow);
    const QRgb dark = Colour(kDarkShadow);
    // The light falls from the top left, so a raised frame is bright there and a sunken one swaps
    // the two colours. The right and bottom lines are drawn second and take the top right and
    // bottom left corners.
    if (!doubled) {
        const QRgb topLeft = sunken ? shadow : highlight;
        const QRgb bottomRight = sunken ? highlight : shadow;
        surface::Line(m_surface, x, y, x + w - 1, y, topLeft);
        surface::Line(m_surface, x, y, x, y + h - 1, topLeft);
        surface::Line(m_surface, x + w - 1, y, x + w - 1, y + h, bottomRight);
        surface::Line(m_surface, x, y + h - 1, x + w, y + h - 1, bottomRight);
    } else if (!sunken) {
        // Raised and double: one bright line at the top and left, and at the right and bottom a
        // shadow inside a darker outer line.
        surface::Line(m_surface, x, y, x + w - 1, y, highlight);
        surface::Line(m_surface, x, y, x, y + h - 1, highlight);
        surface::Line(m_surface, x + w - 2, y + 1, x + w - 2, y + h - 1, shadow);
        surface::Line(m_surface, x + 1, y + h - 2, x + w - 1, y + h - 2, shadow);
        surface::Line(m_surface, x + w - 1, y, x + w - 1, y + h, dark);
        surface::Line(m_surface, x, y + h - 1, x + w, y + h - 1, dark);
    } else {
        // Sunken and double: the dark and shadow pair moves to the top and left, and the bright
        // line goes to the right and bottom.
        surface::Line(m_surface, x, y, x + w - 1, y, dark);
        surface::Line(m_surface, x, y, x, y + h - 1, dark);
        surface::Line(m_surface, x + 1, y + 1, x + w - 2, y + 1, shadow);
        surface::Line(m_surface, x + 1, y + 1, x + 1, y + h - 2, shadow);
        surface::Line(m_surface, x + w - 1, y, x + w - 1, y + h, highlight);
        surface::Line(m_surface, x, y + h - 1, x + w, y + h - 1, highlight);
    }
    update();
}

void MxCoolButton::DrawGrip(int g, int h)
{
    const QRgb highlight = Colour(kButtonHighlight);
    const QRgb shadow = Colour(kButtonShadow);
    // The order matters, as later lines cover earlier ones. Three bright columns are overlaid with
    // shadow from row 1 down, then the left column is made bright again and the middle one gets
    // the face colour. What remains is a raised bar: bright at the top and left, shadow at the
    // right.
    for (int i = 0; i < 3; ++i)
        surface::Line(m_surface, g + i, 0, g + i, h, highlight);
    for (int i = 0; i < 3; ++i)
        surface::Line(m_surface, g + i, 1, g + i, h, shadow);
    surface::Line(m_surface, g, 0, g, h - 1, highlight);
    surface::Line(m_surface, g + 1, 1, g + 1, h - 1, Colour(kButtonFace));
}

// --- the surface on the screen ---------------------------------------------

void MxCoolButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(0, 0, m_surface);
}

void MxCoolButton::resizeEvent(QResizeEvent* event)
{
    // The surface must keep the widget's size, because Paint measures the image while
    // MouseMoveHandling measures the widget. The old drawing is copied to the top left, since
    // Paint may leave parts untouched.
    QImage resized(size(), QImage::Format_RGB32);
    resized.fill(Colour(kButtonFace));
    // A QPainter cannot work on a null image, which either side is when its size is empty.
    if (!m_surface.isNull() && !resized.isNull()) {
        QPainter painter(&resized);
        painter.drawImage(0, 0, m_surface);
    }
    m_surface = resized;
    Paint();
    ControlExtender::resizeEvent(event);
}

void MxCoolButton::showEvent(QShowEvent* event)
{
    // Draws again with the palette of this moment, while the background colour stays the one
    // worked out earlier.
    Paint();
    ControlExtender::showEvent(event);
}

} // namespace mx3d
