#pragma once

#include <QPointer>
#include <QSize>
#include <QString>
#include <QtGlobal>

// The controls that play movements, as classMovement drives them. The stage
// hands over its drawing-layer controls through these interfaces (the
// adapters below fit any control class that offers the same members), so the
// model includes no widget and links no drawing library. Sizes and places
// named in twips are twips; text and picture places inside a label are
// pixels.
namespace model {

// The label of a moving text: its caption and optional picture slide inside it.
class MovingLabel
{
public:
    virtual ~MovingLabel() = default;
    // False once the control is gone; a running movement then stops.
    virtual bool Alive() const { return true; }

    virtual void Lock() = 0;
    virtual void UnLock() = 0;
    virtual void Refresh() = 0;
    virtual void Paint() = 0;
    virtual void SetTextPos(int x, int y) = 0;
    virtual void SetPicturePos(int x, int y) = 0;
    virtual void setAlignment(int value) = 0;
    virtual void setPictureAlign(int value) = 0;
    virtual QString Caption() const = 0;
    virtual void setCaption(const QString& value) = 0;
    virtual int FontSize() const = 0;
    virtual void setFontSize(int value) = 0;
    virtual int Font3D() const = 0;
    virtual int FontDropX() const = 0;
    virtual int FontDropY() const = 0;
    virtual int FontBlockSize() const = 0;
    virtual qint32 ForeColor() const = 0;
    virtual void setForeColor(qint32 value) = 0;
    // The caption's size in pixels as the label draws it in its font; the
    // growth of the relief (Font3D) is added by the movement.
    virtual QSize CaptionSize() const = 0;
    virtual bool HasPicture() const = 0;
    // The picture's size in twips.
    virtual int FXWidth() const = 0;
    virtual int FXHeight() const = 0;
    virtual bool FXEnabled() const = 0;
    virtual void setFXEnabled(bool value) = 0;
    virtual int MEffect() const = 0;
    virtual void setMEffect(int value) = 0;
    virtual int TEffect() const = 0;
    virtual void setTEffect(int value) = 0;
    virtual int DMode() const = 0;
    virtual void setDMode(int value) = 0;
    // Keeps what is drawn now under what is drawn next (a trace).
    virtual void ComposeTransparent() = 0;
    virtual void setCapture(int value) = 0;
    virtual bool Visible() const = 0;
    virtual void setVisible(bool value) = 0;
    // The label's size in twips.
    virtual int Width() const = 0;
    virtual int Height() const = 0;
};

// The control of a rotating text, turned through its Angle (degrees).
class RotatingTextControl
{
public:
    virtual ~RotatingTextControl() = default;
    virtual bool Alive() const { return true; }

    virtual int Angle() const = 0;
    virtual void setAngle(int degrees) = 0;
    virtual void Lock() = 0;
    virtual void UnLock() = 0;
    virtual void Refresh() = 0;
    virtual qint32 ForeColor() const = 0;
    virtual void setForeColor(qint32 value) = 0;
    virtual void ComposeTransparent() = 0;
    virtual void setCapture(int value) = 0;
    virtual bool Visible() const = 0;
    virtual void setVisible(bool value) = 0;
};

// The animated button that runs an animation's frames and moves across the
// animation's area.
class AnimatedButtonControl
{
public:
    virtual ~AnimatedButtonControl() = default;
    virtual bool Alive() const { return true; }

    // Places the button's top-left corner, in twips of its container.
    virtual void Move(int left, int top) = 0;
    virtual bool Visible() const = 0;
    virtual void setVisible(bool value) = 0;
    virtual bool AnimEnabled() const = 0;
    virtual void setAnimEnabled(bool value) = 0;
    // The button's size in twips.
    virtual int Width() const = 0;
    virtual int Height() const = 0;
};

// Fits an animated button widget with the members above (Move, Visible,
// AnimEnabled, Width, Height, twips) to the interface; the widget may go
// away while a movement runs.
template<typename Button>
class AnimatedButtonAdapter : public AnimatedButtonControl
{
public:
    explicit AnimatedButtonAdapter(Button* button) : m_button(button) {}

    bool Alive() const override { return !m_button.isNull(); }
    void Move(int left, int top) override { if (m_button) m_button->Move(left, top); }
    bool Visible() const override { return m_button && m_button->Visible(); }
    void setVisible(bool value) override { if (m_button) m_button->setVisible(value); }
    bool AnimEnabled() const override { return m_button && m_button->AnimEnabled(); }
    void setAnimEnabled(bool value) override { if (m_button) m_button->setAnimEnabled(value); }
    int Width() const override { return m_button ? m_button->Width() : 0; }
    int Height() const override { return m_button ? m_button->Height() : 0; }

private:
    QPointer<Button> m_button;
};

} // namespace model
