#pragma once

#include <QImage>
#include <QPixmap>
#include <QString>

#include <memory>

#include "controls/ControlExtender.h"
#include "controls/Mx3DLibExport.h"

namespace mx3d {

class PaintEffects;
class PropertyBag;

enum PopupButtonStyle {
    ToolbarButton = 0,
    FlatButton = 1,
    Separator = 2,
    ToolbarHandle = 3,
    UpDownButton = 4,
    StandardButton = 5,
};

enum PopupButtonBackStyle {
    Transparent = 0,
    Opaque = 1,
};

// The library's button: a flat tool-bar button, a flat button, a separator,
// a tool-bar handle, an up-down (toggle) button or a standard 3D button, by
// Style. It shows a picture (with its own flat and disabled looks), hover
// frames, a down state for up-down buttons with radio groups by name, and the
// host's ToolTipText.
//
// The button draws on a surface image of its own, which is copied to the
// screen; it draws only when a property changes, when shown or resized, and
// in its mouse handling, which puts the hover frame on the surface after the
// paint. The host sees Click and MouseMove, never a mouse down or up.
class MX3DLIB_EXPORT MxCoolButton : public ControlExtender
{
    Q_OBJECT
    Q_PROPERTY(bool Value READ Value WRITE setValue)
    Q_PROPERTY(QString ButtonGroup READ ButtonGroup WRITE setButtonGroup)
    Q_PROPERTY(int Style READ Style WRITE setStyle)
    Q_PROPERTY(quint32 BackColor READ BackColor WRITE setBackColor)

public:
    // A new button takes the defaults of a new control, its BackColor from
    // the parent when there is one.
    explicit MxCoolButton(QWidget* parent = nullptr);
    ~MxCoolButton() override;

    // A control dropped on a form in a designer: every property to its default.
    void InitProperties();
    // Loads the saved properties; a key that cannot be read is skipped. The
    // group is not updated: the saved values stand.
    void ReadProperties(const PropertyBag& bag);
    void WriteProperties(PropertyBag& bag) const;

    QPixmap Picture() const { return m_picture; }
    void setPicture(const QPixmap& picture);
    QPixmap FlatPicture() const { return m_flatPicture; }
    void setFlatPicture(const QPixmap& picture);
    QPixmap DisabledPicture() const { return m_disabledPicture; }
    void setDisabledPicture(const QPixmap& picture);

    QString ButtonGroup() const { return m_buttonGroup; }
    void setButtonGroup(const QString& group);
    bool ButtonGroupDefault() const { return m_buttonGroupDefault; }
    void setButtonGroupDefault(bool value);
    bool ButtonGroupDefault2() const { return m_buttonGroupDefault2; }
    void setButtonGroupDefault2(bool value);
    bool Value() const { return m_value; }
    void setValue(bool value);

    bool Enabled() const { return m_enabled; }
    void setEnabled(bool value);

    // A PopupButtonStyle; other values are kept and draw nothing. A value
    // beyond 16 bits overflows and changes nothing.
    int Style() const { return m_style; }
    void setStyle(int style);
    // A PopupButtonBackStyle; anything but Opaque acts as transparent.
    int BackStyle() const { return m_backStyle; }
    void setBackStyle(int backStyle);
    quint32 BackColor() const { return m_backColor; }
    void setBackColor(quint32 colour);

    // Shows the library's about box and returns when it is closed.
    void About();

signals:
    void Click();
    // Values of the mouse event, by reference as the host may read them back;
    // (-1, -1) after a click.
    void MouseMove(qint16& Button, qint16& Shift, float& x, float& y);
    // A design-time property was written (also with its old value).
    void PropertyChanged(const QString& name);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void MouseDown(qint16 button, qint16 shift, float x, float y);
    void MouseMoveHandling(qint16 button, qint16 shift, float x, float y);
    void MouseUp(qint16 button, qint16 shift, float x, float y);
    // Lets go of a press that the button will never see released.
    void CancelMouse();

    bool IsInside(float x, float y) const;
    bool HasHover() const;
    void UpdateGroup();
    QList<MxCoolButton*> GroupMembers() const;
    void WriteGroupDefault(bool second, bool value);
    void ClearOtherDefaults(bool second);
    quint32 ContainerBackColor() const;
    void WorkOutBackColour();

    void Repaint();
    void ClearSurface();
    void Paint();
    void PaintPicture();
    void DrawFrame(int x, int y, int w, int h, bool sunken, bool doubled);
    void DrawGrip(int g, int h);
    QRgb Colour(quint32 oleColour) const;

    std::unique_ptr<PaintEffects> m_effects;
    QImage m_surface;
    QRgb m_ditherFace = 0;
    QRgb m_ditherHighlight = 0;

    QPixmap m_picture;
    QPixmap m_flatPicture;
    QPixmap m_disabledPicture;
    QString m_buttonGroup;
    bool m_buttonGroupDefault = false;
    bool m_buttonGroupDefault2 = false;
    bool m_value = false;
    bool m_enabled = true;
    qint16 m_style = ToolbarButton;
    qint16 m_backStyle = Transparent;
    quint32 m_backColor = 0;
    quint32 m_effectiveBack = 0;

    bool m_mouseDown = false;
    bool m_inside = false;
    bool m_hot = false;
    bool m_raised = true;
    bool m_captured = false;
};

} // namespace mx3d
