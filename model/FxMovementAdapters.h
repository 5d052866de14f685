/*
 * Puts drawing-layer controls behind the interfaces that movements drive, mostly by forwarding
 * calls. Both adapters hold their control through a QPointer, which Qt clears when the object is
 * destroyed. A movement that outlives its control therefore goes on harmlessly: setters and paint
 * calls do nothing, and getters return neutral values such as 0, false or an empty text. Alive
 * tells a missing control from one that really has such a value.
 */
#pragma once

#include "model/MovementControls.h"
#include "platform/fx/FxPainter.h"

#include <QPointer>

// The drawing layer's label and rotating text as movements drive them. The
// templates take the control class (platform::fx::FxLabel, FxRotText), so
// only the code that plays movements on them links the drawing layer.
namespace model {

// Label must be a QObject type, as QPointer requires, and offer the members called below under the
// same names.
template<typename Label>
class FxMovingLabel : public MovingLabel
{
public:
    // Takes no ownership: the label's owner still destroys it. A null label is accepted and is
    // treated like one already destroyed.
    explicit FxMovingLabel(Label* label) : m_label(label) {}

    bool Alive() const override { return !m_label.isNull(); }
    void Lock() override { if (m_label) m_label->Lock(); }
    void UnLock() override { if (m_label) m_label->UnLock(); }
    void Refresh() override { if (m_label) m_label->Refresh(); }
    void Paint() override { if (m_label) m_label->Paint(); }
    void SetTextPos(int x, int y) override { if (m_label) m_label->SetTextPos(x, y); }
    void SetPicturePos(int x, int y) override { if (m_label) m_label->SetPicturePos(x, y); }
    void setAlignment(int value) override { if (m_label) m_label->setAlignment(value); }
    void setPictureAlign(int value) override { if (m_label) m_label->setPictureAlign(value); }
    QString Caption() const override { return m_label ? m_label->Caption() : QString(); }
    void setCaption(const QString& value) override { if (m_label) m_label->setCaption(value); }
    // The interface counts in whole sizes, so a fractional size is rounded to the nearest: 10.4
    // reads as 10 and 10.6 as 11. Writing back a size read here can therefore change the label's
    // font slightly.
    int FontSize() const override { return m_label ? qRound(m_label->FontSize()) : 0; }
    void setFontSize(int value) override { if (m_label) m_label->setFontSize(value); }
    int Font3D() const override { return m_label ? m_label->Font3D() : 0; }
    int FontDropX() const override { return m_label ? m_label->FontDropX() : 0; }
    int FontDropY() const override { return m_label ? m_label->FontDropY() : 0; }
    int FontBlockSize() const override { return m_label ? m_label->FontBlockSize() : 0; }
    qint32 ForeColor() const override { return m_label ? m_label->ForeColor() : 0; }
    void setForeColor(qint32 value) override { if (m_label) m_label->setForeColor(value); }
    // What the label draws, in its font, before the relief's growth.
    QSize CaptionSize() const override
    {
        // A default QSize is invalid (-1 by -1), unlike the 0 that Width and Height give for a
        // lost label; callers that calculate with it need to allow for that.
        if (!m_label)
            return QSize();
        platform::fx::CaptionStyle style;
        style.text = m_label->Caption();
        style.font = m_label->Font();
        // Relief is switched off for the measurement whatever the label's own Font3D says. The
        // label's drop offsets and block size are not passed on either, so they have no influence
        // on the size returned.
        style.font3D = 0;
        return platform::fx::CaptionSize(style);
    }
    // False both for a label without a picture and for a label that is gone.
    bool HasPicture() const override { return m_label && !m_label->Picture().isNull(); }
    int FXWidth() const override { return m_label ? m_label->FXWidth() : 0; }
    int FXHeight() const override { return m_label ? m_label->FXHeight() : 0; }
    bool FXEnabled() const override { return m_label && m_label->FXEnabled(); }
    void setFXEnabled(bool value) override { if (m_label) m_label->setFXEnabled(value); }
    int MEffect() const override { return m_label ? m_label->MEffect() : 0; }
    void setMEffect(int value) override { if (m_label) m_label->setMEffect(value); }
    int TEffect() const override { return m_label ? m_label->TEffect() : 0; }
    void setTEffect(int value) override { if (m_label) m_label->setTEffect(value); }
    int DMode() const override { return m_label ? m_label->DMode() : 0; }
    void setDMode(int value) override { if (m_label) m_label->setDMode(value); }
    void ComposeTransparent() override { if (m_label) m_label->ComposeTransparent(); }
    void setCapture(int value) override { if (m_label) m_label->setCapture(value); }
    bool Visible() const override { return m_label && m_label->Visible(); }
    void setVisible(bool value) override { if (m_label) m_label->setVisible(value); }
    int Width() const override { return m_label ? m_label->Width() : 0; }
    int Height() const override { return m_label ? m_label->Height() : 0; }

private:
    // Guarded, not owning. With a raw pointer the null tests above would still pass after the
    // label's destruction, and the calls would reach freed memory.
    QPointer<Label> m_label;
};

// The same arrangement for rotating text, with a smaller set of members: angle, colour, visibility
// and the drawing steps.
template<typename RotText>
class FxRotatingText : public RotatingTextControl
{
public:
    explicit FxRotatingText(RotText* control) : m_control(control) {}

    bool Alive() const override { return !m_control.isNull(); }
    int Angle() const override { return m_control ? m_control->Angle() : 0; }
    // The angle is passed on as given, without being brought into a single turn here: 370 reaches
    // the control as 370.
    void setAngle(int degrees) override { if (m_control) m_control->setAngle(degrees); }
    void Lock() override { if (m_control) m_control->Lock(); }
    void UnLock() override { if (m_control) m_control->UnLock(); }
    void Refresh() override { if (m_control) m_control->Refresh(); }
    qint32 ForeColor() const override { return m_control ? m_control->ForeColor() : 0; }
    void setForeColor(qint32 value) override { if (m_control) m_control->setForeColor(value); }
    void ComposeTransparent() override { if (m_control) m_control->ComposeTransparent(); }
    void setCapture(int value) override { if (m_control) m_control->setCapture(value); }
    bool Visible() const override { return m_control && m_control->Visible(); }
    void setVisible(bool value) override { if (m_control) m_control->setVisible(value); }

private:
    QPointer<RotText> m_control;
};

} // namespace model
