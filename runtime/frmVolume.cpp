#include "runtime/frmVolume.h"

#include "common/Utility.h"

#include "platform/core/Numbers.h"
#include "platform/sound/FxSound.h"

#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QSlider>

namespace runtime {

namespace {

constexpr int kLinkChannel = 22;

int Rounded(double value)
{
    return int(platform::RoundHalfEven(value));
}

} // namespace

frmVolume::frmVolume(QWidget* owner)
    : platform::Form(owner)
{
    setObjectName(QStringLiteral("frmVolume"));
    setWindowTitle(QStringLiteral("Regolazione suono"));
    // A tool window: never in the task bar, and above its owner.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    SetSizeTwips(3390, 2280);
    // The window manager writes the title in a bold face beside its
    // picture and buttons: the window leaves the title as much room again
    // as the title itself takes in the window's font made bold, and a line's
    // height more on either side.
    QFont bold = font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    const int titled = 2 * (metrics.horizontalAdvance(windowTitle()) + metrics.height());
    if (titled > width())
        resize(titled, height());
    setFixedSize(size());

    lblVolume = Add<QLabel>(QStringLiteral("lblVolume"), QStringLiteral("Volume:"), 120, 120, 3150, 225);
    sldVolume = Add<QSlider>(QStringLiteral("sldVolume"), QString(), 120, 345, 3150, 375);
    lblFrequency = Add<QLabel>(QStringLiteral("lblFrequency"), QStringLiteral("Frequenza di riproduzione:"), 120,
                               840, 3150, 225);
    sldFrequency = Add<QSlider>(QStringLiteral("sldFrequency"), QString(), 120, 1065, 3150, 375);
    lblPan = Add<QLabel>(QStringLiteral("lblPan"), QStringLiteral("Bilanciamento:"), 120, 1560, 3150, 225);
    sldPan = Add<QSlider>(QStringLiteral("sldPan"), QString(), 120, 1785, 3150, 375);
    // The labels and sliders span the window, as wide as it came.
    for (QWidget* row : {static_cast<QWidget*>(lblVolume), static_cast<QWidget*>(sldVolume),
                         static_cast<QWidget*>(lblFrequency), static_cast<QWidget*>(sldFrequency),
                         static_cast<QWidget*>(lblPan), static_cast<QWidget*>(sldPan)})
        row->resize(width() - 2 * row->x(), row->height());

    const struct
    {
        QSlider* slider;
        int minimum;
        int maximum;
        int page;
    } ranges[] = {{sldVolume, 0, 100, 10}, {sldFrequency, 0, 100, 10}, {sldPan, -100, 100, 40}};
    for (const auto& r : ranges) {
        r.slider->setOrientation(Qt::Horizontal);
        r.slider->setRange(r.minimum, r.maximum);
        r.slider->setPageStep(r.page);
        r.slider->setTickPosition(QSlider::TicksBelow);
        r.slider->setTickInterval(r.page);
        QSlider* slider = r.slider;
        connect(slider, &QSlider::valueChanged, this, [this, slider] { SliderChanged(slider); });
    }
}

bool frmVolume::setWaveControl(QObject* control)
{
    auto* sound = qobject_cast<platform::sound::FxSound*>(control);
    if (!sound) {
        common::Utility::ReportError(QStringLiteral("frmVolume.WaveControl: oggetto non valido"), false);
        return false;
    }
    m_control = sound;
    sound->setChannel(kLinkChannel);
    m_filling = true;
    sldVolume->setValue(Rounded((sound->Volume() + 10000) / 100.0));
    sldFrequency->setValue(Rounded(sound->Frequency() / 1000.0));
    sldPan->setValue(Rounded(sound->Pan() / 100.0));
    m_filling = false;
    return true;
}

void frmVolume::SliderChanged(QSlider* slider)
{
    if (m_filling || !m_control)
        return;
    m_control->setChannel(kLinkChannel);
    const int value = slider->value();
    if (slider == sldVolume)
        m_control->setVolume(value * 100 - 10000);
    else if (slider == sldFrequency)
        m_control->setFrequency(value * 1000);
    else
        m_control->setPan(value * 100);
}

bool frmVolume::event(QEvent* event)
{
    if (event->type() == QEvent::WindowDeactivate && !IsUnloaded())
        Unload();
    return platform::Form::event(event);
}

// Shown without blocking, the dialog has no caller waiting to set the
// pointer back: unloading leaves it as it is.
void frmVolume::OnUnload()
{
    m_control = nullptr;
}

} // namespace runtime
