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

bool Fits16(int value)
{
    return value >= -32768 && value <= 32767;
}

int RoundHalfEven(double value)
{
    return static_cast<int>(std::nearbyint(value));
}

QVariant PictureValue(const QPixmap& picture)
{
    return picture.isNull() ? QVariant() : QVariant(picture);
}

} // namespace

MxCoolButton::MxCoolButton(QWidget* parent)
    : ControlExtender(parent)
    , effects_(std::make_unique<PaintEffects>(palette()))
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    // The dither keeps the colours of the moment the button is made.
    ditherFace_ = Colour(kButtonFace);
    ditherHighlight_ = Colour(kButtonHighlight);
    ++g_tooltipUsers;
    surface_ = QImage(size(), QImage::Format_RGB32);
    InitProperties();
}

MxCoolButton::~MxCoolButton()
{
    if (--g_tooltipUsers == 0)
        QToolTip::hideText();
}

void MxCoolButton::InitProperties()
{
    picture_ = QPixmap();
    flatPicture_ = QPixmap();
    disabledPicture_ = QPixmap();
    value_ = false;
    buttonGroup_.clear();
    enabled_ = true;
    QWidget::setEnabled(true);
    buttonGroupDefault_ = false;
    buttonGroupDefault2_ = false;
    style_ = ToolbarButton;
    backStyle_ = Transparent;
    backColor_ = ContainerBackColor();
    WorkOutBackColour();
    Repaint();
}

void MxCoolButton::ReadProperties(const PropertyBag& bag)
{
    qint64 number = 0;
    bag.ReadPicture(QStringLiteral("Picture"), picture_);
    if (bag.ReadBoolean(QStringLiteral("Enabled"), true, enabled_))
        QWidget::setEnabled(enabled_);
    if (bag.ReadInteger(QStringLiteral("Style"), ToolbarButton, -32768, 32767, number))
        style_ = qint16(number);
    bag.ReadBoolean(QStringLiteral("Value"), false, value_);
    bag.ReadText(QStringLiteral("ButtonGroup"), QString(), buttonGroup_);
    bag.ReadBoolean(QStringLiteral("ButtonGroupDefault"), false, buttonGroupDefault_);
    bag.ReadBoolean(QStringLiteral("ButtonGroupDefault2"), false, buttonGroupDefault2_);
    if (bag.ReadInteger(QStringLiteral("BackStyle"), Transparent, -32768, 32767, number))
        backStyle_ = qint16(number);
    bag.ReadColour(QStringLiteral("BackColor"), ContainerBackColor(), backColor_);
    WorkOutBackColour();
    bag.ReadPicture(QStringLiteral("FlatPicture"), flatPicture_);
    bag.ReadPicture(QStringLiteral("DisabledPicture"), disabledPicture_);
    Repaint();
}

void MxCoolButton::WriteProperties(PropertyBag& bag) const
{
    bag.WriteProperty(QStringLiteral("Picture"), PictureValue(picture_));
    bag.WriteProperty(QStringLiteral("Enabled"), PropertyBag::Boolean(enabled_), PropertyBag::Boolean(true));
    bag.WriteProperty(QStringLiteral("Style"), QVariant::fromValue<qint16>(style_),
                      QVariant::fromValue<qint16>(ToolbarButton));
    bag.WriteProperty(QStringLiteral("Value"), PropertyBag::Boolean(value_), PropertyBag::Boolean(false));
    bag.WriteProperty(QStringLiteral("ButtonGroup"), buttonGroup_, QString());
    bag.WriteProperty(QStringLiteral("ButtonGroupDefault"), PropertyBag::Boolean(buttonGroupDefault_),
                      PropertyBag::Boolean(false));
    bag.WriteProperty(QStringLiteral("ButtonGroupDefault2"), PropertyBag::Boolean(buttonGroupDefault2_),
                      PropertyBag::Boolean(false));
    bag.WriteProperty(QStringLiteral("BackStyle"), QVariant::fromValue<qint16>(backStyle_),
                      QVariant::fromValue<qint16>(Transparent));
    bag.WriteProperty(QStringLiteral("BackColor"), PropertyBag::Colour(backColor_),
                      PropertyBag::Colour(ContainerBackColor()));
    bag.WriteProperty(QStringLiteral("FlatPicture"), PictureValue(flatPicture_));
    bag.WriteProperty(QStringLiteral("DisabledPicture"), PictureValue(disabledPicture_));
}

// --- property writes -------------------------------------------------------

void MxCoolButton::setPicture(const QPixmap& picture)
{
    picture_ = picture;
    if (enabled_)
        Repaint();
    emit PropertyChanged(QStringLiteral("Picture"));
}

void MxCoolButton::setFlatPicture(const QPixmap& picture)
{
    flatPicture_ = picture;
    if (enabled_)
        Repaint();
    emit PropertyChanged(QStringLiteral("FlatPicture"));
}

void MxCoolButton::setDisabledPicture(const QPixmap& picture)
{
    disabledPicture_ = picture;
    if (!enabled_)
        Repaint();
    emit PropertyChanged(QStringLiteral("DisabledPicture"));
}

void MxCoolButton::setButtonGroup(const QString& group)
{
    if (group != buttonGroup_) {
        buttonGroup_ = group;
        if (style_ == UpDownButton) {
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
    bool& flag = second ? buttonGroupDefault2_ : buttonGroupDefault_;
    if (value != flag) {
        flag = value;
        if (style_ == UpDownButton) {
            if (!buttonGroup_.isEmpty() && flag)
                ClearOtherDefaults(second);
            UpdateGroup();
            Repaint();
        }
    }
    emit PropertyChanged(second ? QStringLiteral("ButtonGroupDefault2") : QStringLiteral("ButtonGroupDefault"));
}

void MxCoolButton::setValue(bool value)
{
    if (value != value_) {
        value_ = value;
        if (style_ == UpDownButton) {
            UpdateGroup();
            Repaint();
        }
    }
    emit PropertyChanged(QStringLiteral("Value"));
}

void MxCoolButton::setEnabled(bool value)
{
    if (value != enabled_) {
        enabled_ = value;
        QWidget::setEnabled(value);
        if (!enabled_)
            CancelMouse();
        Repaint();
    }
    emit PropertyChanged(QStringLiteral("Enabled"));
}

void MxCoolButton::setStyle(int style)
{
    if (!Fits16(style))
        return;
    if (style != style_) {
        style_ = qint16(style);
        Repaint();
    }
    emit PropertyChanged(QStringLiteral("Style"));
}

void MxCoolButton::setBackStyle(int backStyle)
{
    if (!Fits16(backStyle))
        return;
    if (backStyle != backStyle_) {
        backStyle_ = qint16(backStyle);
        WorkOutBackColour();
        Repaint();
    }
    emit PropertyChanged(QStringLiteral("BackStyle"));
}

void MxCoolButton::setBackColor(quint32 colour)
{
    if (colour != backColor_) {
        backColor_ = colour;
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
    effectiveBack_ = backStyle_ == Opaque ? backColor_ : ContainerBackColor();
}

// The buttons of the whole form, panels and other containers included, in
// the order the form holds them, whose group is this button's, case and all.
QList<MxCoolButton*> MxCoolButton::GroupMembers() const
{
    QWidget* form = window();
    QList<MxCoolButton*> all;
    if (form == this)
        all.append(const_cast<MxCoolButton*>(this));
    else
        all = form->findChildren<MxCoolButton*>();
    QList<MxCoolButton*> members;
    for (MxCoolButton* button : all)
        if (button->buttonGroup_ == buttonGroup_)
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
    if (buttonGroup_.isEmpty())
        return;
    const QList<MxCoolButton*> members = GroupMembers();
    if (value_) {
        for (MxCoolButton* member : members)
            if (member != this)
                member->setValue(false);
        return;
    }
    MxCoolButton* firstDefault = nullptr;
    MxCoolButton* secondDefault = nullptr;
    for (MxCoolButton* member : members) {
        if (member->value_)
            return;
        if (member->buttonGroupDefault_)
            firstDefault = member;
        else if (member->buttonGroupDefault2_)
            secondDefault = member;
    }
    if (!firstDefault)
        return;
    if (buttonGroupDefault_ && secondDefault)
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

bool MxCoolButton::HasHover() const
{
    return style_ == ToolbarButton || style_ == FlatButton || style_ == UpDownButton
        || style_ == StandardButton;
}

void MxCoolButton::MouseDown(qint16 button, qint16 shift, float x, float y)
{
    if (!enabled_)
        return;
    mouseDown_ = true;
    QPointer<MxCoolButton> alive(this);
    MouseMoveHandling(button, shift, x, y);
    if (alive)
        Paint();
}

void MxCoolButton::MouseMoveHandling(qint16 button, qint16 shift, float x, float y)
{
    if (!enabled_)
        return;
    if (HasHover()) {
        const int w = width();
        const int h = height();
        const bool doubled = style_ == FlatButton || style_ == StandardButton;
        inside_ = IsInside(x, y);
        if (inside_) {
            if (raised_ || !hot_) {
                hot_ = true;
                ClearSurface();
                Paint();
            }
            if (style_ == UpDownButton && value_)
                DrawFrame(0, 0, w, h, true, false);
            else
                DrawFrame(0, 0, w, h, mouseDown_, doubled);
        } else if (mouseDown_) {
            if (!raised_ || !hot_) {
                hot_ = true;
                ClearSurface();
                Paint();
            }
            DrawFrame(0, 0, w, h, false, doubled);
        } else {
            if (hot_) {
                hot_ = false;
                ClearSurface();
                Paint();
            }
            if (!(style_ == StandardButton || (style_ == UpDownButton && value_))) {
                const QRgb back = Colour(effectiveBack_);
                surface::BoxOutline(surface_, 0, 0, w, h, back);
                surface::BoxOutline(surface_, 1, 1, w - 1, h - 1, back);
            }
        }
        // Qt grabs the mouse while a button is held and reports the leave;
        // the flag keeps the state the painting and the release rely on.
        captured_ = inside_ || mouseDown_;
        update();
    }
    emit MouseMove(button, shift, x, y);
}

void MxCoolButton::MouseUp(qint16 button, qint16 shift, float x, float y)
{
    if (!enabled_)
        return;
    QPointer<MxCoolButton> alive(this);
    if (mouseDown_ && IsInside(x, y)) {
        if (style_ == UpDownButton) {
            value_ = !value_;
            UpdateGroup();
        }
        emit Click();
        if (!alive)
            return;
    }
    mouseDown_ = false;
    MouseMoveHandling(button, shift, -1, -1);
    if (alive)
        Paint();
}

void MxCoolButton::CancelMouse()
{
    if (!mouseDown_ && !hot_ && !captured_)
        return;
    mouseDown_ = false;
    inside_ = false;
    hot_ = false;
    captured_ = false;
    Repaint();
}

void MxCoolButton::mousePressEvent(QMouseEvent* event)
{
    MouseDown(ButtonCode(event->button()), ShiftCode(event->modifiers()),
              float(event->position().x()), float(event->position().y()));
}

// The second press of a double click is no mouse down: it brings no Click.
void MxCoolButton::mouseDoubleClickEvent(QMouseEvent* event)
{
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
    if (!mouseDown_ && (hot_ || captured_))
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
        if (enabled_ && AmbientUserMode() && !text.isEmpty())
            QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), text, this);
        else
            QToolTip::hideText();
        return true;
    }
    case QEvent::WindowDeactivate:
    case QEvent::FocusOut:
    case QEvent::Hide:
    case QEvent::UngrabMouse:
        // The release will never come: let go of the press.
        if (mouseDown_)
            CancelMouse();
        break;
    default:
        break;
    }
    return ControlExtender::event(event);
}

// --- painting --------------------------------------------------------------

QRgb MxCoolButton::Colour(quint32 oleColour) const
{
    const QColor colour = TranslateColor(oleColour, palette());
    return colour.isValid() ? colour.rgb() : qRgb(0, 0, 0);
}

void MxCoolButton::Repaint()
{
    ClearSurface();
    Paint();
}

void MxCoolButton::ClearSurface()
{
    surface_.fill(Colour(kButtonFace));
    update();
}

void MxCoolButton::Paint()
{
    update();
    if (surface_.isNull())
        return;
    const int w = surface_.width();
    const int h = surface_.height();
    raised_ = !(mouseDown_ && inside_);
    const QRgb face = Colour(kButtonFace);
    const QRgb back = Colour(effectiveBack_);

    switch (style_) {
    case ToolbarButton:
    case FlatButton:
    case UpDownButton:
    case StandardButton:
        if (hot_) {
            if ((style_ == FlatButton || style_ == StandardButton) && !raised_)
                surface::FillBox(surface_, 2, 2, w - 2, h - 2, face);
            else
                surface::FillBox(surface_, 1, 1, w - 2, h - 2, face);
        } else if (style_ == UpDownButton && value_) {
            if (inside_) {
                surface::FillBox(surface_, 1, 1, w - 2, h - 2, face);
            } else {
                for (int y = 1; y < h - 1; ++y)
                    for (int x = 1; x < w - 1; ++x)
                        surface::SetPixel(surface_, x, y, (x + y) % 2 ? ditherHighlight_ : ditherFace_);
            }
            DrawFrame(0, 0, w, h, true, false);
        } else if (style_ == StandardButton) {
            if (raised_)
                surface::FillBox(surface_, 1, 1, w - 2, h - 2, face);
            else
                surface::FillBox(surface_, 2, 2, w - 1, h - 1, face);
            DrawFrame(0, 0, w, h, false, true);
        } else {
            surface::FillBox(surface_, 0, 0, w, h, back);
        }
        PaintPicture();
        break;
    case Separator: {
        surface::FillBox(surface_, 0, 0, w, h, back);
        const int x0 = w / 2 - 1;
        surface::Line(surface_, x0, 0, x0, h, Colour(kButtonShadow));
        surface::Line(surface_, x0 + 1, 0, x0 + 1, h, Colour(kButtonHighlight));
        break;
    }
    case ToolbarHandle:
        surface::FillBox(surface_, 0, 0, w, h, back);
        DrawGrip(w / 2 - 4, h);
        DrawGrip(w / 2, h);
        break;
    default:
        break;
    }
}

void MxCoolButton::PaintPicture()
{
    if (picture_.isNull())
        return;
    const QPixmap* picture = &picture_;
    bool embossed = false;
    if (enabled_) {
        if (!flatPicture_.isNull() && !inside_)
            picture = &flatPicture_;
    } else {
        raised_ = true;
        if (!disabledPicture_.isNull())
            picture = &disabledPicture_;
        else
            embossed = true;
    }
    // The picture's own size; one row shorter, as the button has always
    // drawn it.
    const int pw = picture->width();
    const int ph = picture->height() - 1;
    const int offset = raised_ ? 0 : 1;
    const int x = RoundHalfEven((surface_.width() - pw) / 2.0 + offset);
    const int y = RoundHalfEven((surface_.height() - ph) / 2.0 + offset);
    const QPalette colours = palette();
    if (embossed)
        effects_->PaintDisabledCornerStdPic(surface_, x, y, pw, ph, *picture, 0, 0, &colours);
    else
        effects_->PaintTransCornerStdPic(surface_, x, y, pw, ph, *picture, 0, 0, &colours);
}

void MxCoolButton::DrawFrame(int x, int y, int w, int h, bool sunken, bool doubled)
{
    const QRgb highlight = Colour(kButtonHighlight);
    const QRgb shadow = Colour(kButtonShadow);
    const QRgb dark = Colour(kDarkShadow);
    if (!doubled) {
        const QRgb topLeft = sunken ? shadow : highlight;
        const QRgb bottomRight = sunken ? highlight : shadow;
        surface::Line(surface_, x, y, x + w - 1, y, topLeft);
        surface::Line(surface_, x, y, x, y + h - 1, topLeft);
        surface::Line(surface_, x + w - 1, y, x + w - 1, y + h, bottomRight);
        surface::Line(surface_, x, y + h - 1, x + w, y + h - 1, bottomRight);
    } else if (!sunken) {
        surface::Line(surface_, x, y, x + w - 1, y, highlight);
        surface::Line(surface_, x, y, x, y + h - 1, highlight);
        surface::Line(surface_, x + w - 2, y + 1, x + w - 2, y + h - 1, shadow);
        surface::Line(surface_, x + 1, y + h - 2, x + w - 1, y + h - 2, shadow);
        surface::Line(surface_, x + w - 1, y, x + w - 1, y + h, dark);
        surface::Line(surface_, x, y + h - 1, x + w, y + h - 1, dark);
    } else {
        surface::Line(surface_, x, y, x + w - 1, y, dark);
        surface::Line(surface_, x, y, x, y + h - 1, dark);
        surface::Line(surface_, x + 1, y + 1, x + w - 2, y + 1, shadow);
        surface::Line(surface_, x + 1, y + 1, x + 1, y + h - 2, shadow);
        surface::Line(surface_, x + w - 1, y, x + w - 1, y + h, highlight);
        surface::Line(surface_, x, y + h - 1, x + w, y + h - 1, highlight);
    }
    update();
}

void MxCoolButton::DrawGrip(int g, int h)
{
    const QRgb highlight = Colour(kButtonHighlight);
    const QRgb shadow = Colour(kButtonShadow);
    for (int i = 0; i < 3; ++i)
        surface::Line(surface_, g + i, 0, g + i, h, highlight);
    for (int i = 0; i < 3; ++i)
        surface::Line(surface_, g + i, 1, g + i, h, shadow);
    surface::Line(surface_, g, 0, g, h - 1, highlight);
    surface::Line(surface_, g + 1, 1, g + 1, h - 1, Colour(kButtonFace));
}

// --- the surface on the screen ---------------------------------------------

void MxCoolButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(0, 0, surface_);
}

void MxCoolButton::resizeEvent(QResizeEvent* event)
{
    QImage resized(size(), QImage::Format_RGB32);
    resized.fill(Colour(kButtonFace));
    if (!surface_.isNull() && !resized.isNull()) {
        QPainter painter(&resized);
        painter.drawImage(0, 0, surface_);
    }
    surface_ = resized;
    Paint();
    ControlExtender::resizeEvent(event);
}

void MxCoolButton::showEvent(QShowEvent* event)
{
    Paint();
    ControlExtender::showEvent(event);
}

} // namespace mx3d
