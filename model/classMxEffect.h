#pragma once

#include "model/ModelObject.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <functional>

class QWidget;

namespace model {

// The entrance effect of a window: how its viewer moves or grows into its
// place when the window is shown in play mode. Mode 0 is none; 1 to 30 are
// slides, openings, growths, spirals and bounces (EffectNames). The effect
// runs in 6 x Time steps.
//
// Record (6 bytes): Mode i32, Time i16.
class classMxEffect : public ModelObject
{
public:
    QString ClassName() const override { return QStringLiteral("classMxEffect"); }

    // Mode 0, Time 10.
    void Initialize();

    qint32 Mode() const { return m_Mode; }
    void setMode(qint32 value) { m_Mode = value; }
    qint16 Time() const { return m_Time; }
    // A negative value is refused and the old one stays.
    void setTime(int value);

    bool Modified() const { return m_Modified; }
    void ShowDialog();

    void PutInFile(platform::BinaryWriter& file) const;
    void GetFromFile(platform::BinaryReader& file);

    bool operator==(const classMxEffect&) const = default;

    // Called after the control was put out of sight (step -1) and after
    // each step 0 .. 6 x Time - 1 was placed.
    using StepObserver = std::function<void(int step)>;

    // Plays the effect on a window's viewer, inside its parent (the screen
    // for a top-level widget), and returns when it has played. The viewer's
    // "NoResizeContent" property is True meanwhile, so that it keeps its
    // content laid out for the final size. Whatever happens - Time 0, an
    // unknown Mode, the viewer hidden while it plays - the viewer ends at
    // its place and size; a viewer destroyed meanwhile ends the effect.
    void PlayEffect(QWidget* control, const StepObserver& observer = {}) const;
    // The same on the effect dialog's preview picture.
    void PlayPreview(QWidget* control, const StepObserver& observer = {}) const;

    // Each step takes one screen frame, so that an effect lasts as long on
    // every machine. Tests set 0.
    static int StepMilliseconds();
    static void SetStepMilliseconds(int milliseconds);

    // The texts of the effect dialog's list, by Mode.
    static const QStringList& EffectNames();

private:
    template<typename Self, typename IO>
    static void Fields(Self& self, IO&& io);
    void Play(QWidget* control, bool holdContent, const StepObserver& observer) const;

    qint32 m_Mode = 0;
    qint16 m_Time = 0;
    bool m_Modified = false;
};

} // namespace model
