/*
 * Plays a transition effect between two sample pictures inside an effect dialog. Replay keeps the
 * picture shown as the starting point, may change to the other one, and calls Start. If a play is
 * still running, Start notes the wish in m_pending and halts it; the control's Notify then leads
 * back to Start through a zero timer. Put and Take carry the settings between the picture and the
 * model's record, so the picture itself is where they are kept.
 */
#include "editor/dialogs/EffectPreview.h"

#include "platform/fx/FxPicture.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace editor {

EffectPreview::EffectPreview(platform::fx::FxPicture* picture, QWidget* dialog)
    : QObject(dialog), m_picture(picture), m_dialog(dialog)
{
    m_picture->setAutosize(2);
    m_picture->setBorderWidth(0);
    m_picture->setPicture(Bitmap(1));
    dialog->installEventFilter(this);
    // A replay asked for during a play starts once that play has unwound.
    connect(m_picture, &platform::fx::FxControl::Notify, this, [this] {
        if (!m_pending)
            return;
        m_pending = false;
        QTimer::singleShot(0, this, [this] { Start(); });
    });
}

QImage EffectPreview::Bitmap(int number)
{
    return QImage(number == 2 ? QStringLiteral(":/effects/preview2.bmp") : QStringLiteral(":/effects/preview1.bmp"));
}

void EffectPreview::Put(platform::fx::FxPicture& p, const model::FxEffectPreview& s)
{
    p.Lock();
    p.setMEffect(s.MEffect);
    p.setMGrain(s.MGrain);
    p.setMDelay(s.MDelay);
    p.setDMode(s.DMode);
    p.setDEffect1(s.DEffect1);
    p.setDEffect2(s.DEffect2);
    p.setDEffect3(s.DEffect3);
    p.setTEffect(s.TEffect);
    // Derived from TEffect, so Take has no matching field to read back.
    p.setTEnabled(s.TEffect > 0);
    p.setTGrain(s.TGrain);
    p.setTDelay(s.TDelay);
    p.setTStyle(s.TStyle);
    p.setTGColor1(s.TGColor1);
    p.setTGColor2(s.TGColor2);
    p.setTGSteps(s.TGSteps);
    p.setTGStyle(s.TGStyle);
    p.setWand(s.WandEnabled);
    p.setWandWidth(s.WandWidth);
    p.setWandColor(s.WandColor);
    p.UnLock();
}

model::FxEffectPreview EffectPreview::Take(const platform::fx::FxPicture& p)
{
    model::FxEffectPreview s;
    s.MEffect = p.MEffect();
    s.MGrain = p.MGrain();
    s.MDelay = p.MDelay();
    s.DMode = p.DMode();
    s.DEffect1 = p.DEffect1();
    s.DEffect2 = p.DEffect2();
    s.DEffect3 = p.DEffect3();
    s.TEffect = p.TEffect();
    s.TGrain = p.TGrain();
    s.TDelay = p.TDelay();
    s.TStyle = p.TStyle();
    s.TGColor1 = p.TGColor1();
    s.TGColor2 = p.TGColor2();
    s.TGSteps = p.TGSteps();
    s.TGStyle = p.TGStyle();
    s.WandEnabled = p.Wand();
    s.WandWidth = p.WandWidth();
    s.WandColor = p.WandColor();
    return s;
}

bool EffectPreview::Playing() const
{
    return m_picture->PlayingEffect();
}

void EffectPreview::Replay(bool swap)
{
    if (!m_dialog || !m_dialog->isVisible())
        return; // nothing is shown yet: the settings are in place for the first play
    m_from = m_picture->Picture();
    if (swap) {
        // The first swap makes the count 1 and shows picture 1 % 2 + 1 = 2, the second shows
        // picture 1.
        ++m_count;
        m_picture->setPicture(Bitmap(m_count % 2 + 1));
    }
    Start();
}

void EffectPreview::Halt()
{
    if (!m_picture->PlayingEffect())
        return;
    // Hiding the picture ends its run at the next step.
    const bool shown = !m_picture->isHidden();
    // isHidden() stays false while just the dialog is hidden, so a picture in a closing dialog is
    // not left hidden for the next opening.
    m_picture->setVisible(false);
    m_picture->setVisible(shown);
}

void EffectPreview::Start()
{
    if (!m_dialog || !m_dialog->isVisible() || m_picture->isHidden())
        return;
    if (m_picture->PlayingEffect()) {
        // Set before Halt, so that a Notify arriving during the halt already finds it.
        m_pending = true;
        Halt();
        return;
    }
    m_picture->setUnderPicture(m_from);
    m_picture->PlayEffect();
}

bool EffectPreview::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_dialog && event->type() == QEvent::Hide) {
        // Cleared first, or the end of this play would start the waiting one.
        m_pending = false;
        Halt();
    }
    return QObject::eventFilter(watched, event);
}

} // namespace editor
