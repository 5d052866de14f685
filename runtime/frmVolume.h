#pragma once

#include "platform/sound/FxSound.h"
#include "platform/ui/Form.h"

#include <QPointer>

class QLabel;
class QSlider;

namespace runtime {

// "Regolazione suono": the volume, playing frequency and balance of the link
// sound's channel 22 of the sound engine's wave control, set at once as a
// slider moves. Shown without blocking; it closes when it loses the focus.
// The sliders read volume 0 to 100 (hundredths of a decibel / 100 + 100),
// frequency 0 to 100 kHz (0: the file's own rate) and balance -100 to 100.
class frmVolume : public platform::Form
{
    Q_OBJECT

public:
    // The owner is the window it stays above.
    explicit frmVolume(QWidget* owner = nullptr);

    // The wave control to adjust. Anything but an FX sound control is
    // reported and refused (false). The sliders take channel 22's settings.
    bool setWaveControl(QObject* control);
    platform::sound::FxSound* WaveControl() const { return m_control; }

    QLabel* lblVolume;
    QSlider* sldVolume;
    QLabel* lblFrequency;
    QSlider* sldFrequency;
    QLabel* lblPan;
    QSlider* sldPan;

protected:
    bool event(QEvent* event) override;
    void OnUnload() override;

private:
    // Applies one slider's value to channel 22.
    void SliderChanged(QSlider* slider);

    QPointer<platform::sound::FxSound> m_control;
    bool m_filling = false;
};

} // namespace runtime
