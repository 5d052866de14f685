#pragma once

#include "model/ModelObject.h"
#include "model/classGradient.h"

#include <QString>
#include <QtGlobal>

namespace model {

struct FxEffectDialog;

// The transition with which an element comes into view: a main effect, up
// to three chained effects, a text effect, a wand edge and a starting
// background (a plain colour, or a gradient when TStyle is above 0). Effect
// numbers 0 to 113 are the drawing layer's transitions, 0 none.
//
// Record (8, 32 or 44 bytes), each decision taken on the value just read:
//   MEffect, MGrain, MDelay, EffectMoreEnabled            i16 each
//   only when EffectMoreEnabled:
//     DMode, DEffect1..3, TEffect, TGrain, TDelay, TStyle i16 each
//     the 12-byte gradient record, only when TStyle > 0
//     WandEnabled i16, WandWidth i16, WandColor i32
// Fields that the record leaves out keep their values.
class classFxEffect : public ModelObject
{
public:
    classFxEffect();

    QString ClassName() const override { return QStringLiteral("classFxEffect"); }

    // No source: the defaults. A source copies the main effect and the flag,
    // the further settings only when the source uses them, and the gradient
    // only when its TStyle is above 0. TEffectEnabled is left alone.
    void Initialize(const ModelObject* source = nullptr);

    qint16 MEffect() const { return m_MEffect; }
    void setMEffect(int value);       // 0 to 113
    qint16 MGrain() const { return m_MGrain; }
    void setMGrain(int value);        // 1 to 256
    qint16 MDelay() const { return m_MDelay; }
    void setMDelay(int value);        // 0 to 255
    bool EffectMoreEnabled() const { return m_EffectMoreEnabled; }
    void setEffectMoreEnabled(bool value) { m_EffectMoreEnabled = value; }
    qint16 DMode() const { return m_DMode; }
    void setDMode(int value);         // 0 to 3: chained effects in use
    qint16 DEffect1() const { return m_DEffect1; }
    void setDEffect1(int value);      // 0 to 113
    qint16 DEffect2() const { return m_DEffect2; }
    void setDEffect2(int value);
    qint16 DEffect3() const { return m_DEffect3; }
    void setDEffect3(int value);
    qint16 TEffect() const { return m_TEffect; }
    void setTEffect(int value);       // 0 to 113
    qint16 TGrain() const { return m_TGrain; }
    void setTGrain(int value);        // 1 to 256
    qint16 TDelay() const { return m_TDelay; }
    void setTDelay(int value);        // 0 to 255
    qint16 TStyle() const { return m_TStyle; }
    void setTStyle(int value);        // 0 to 8
    // The starting background's gradient.
    qint32 TGColor1() const { return m_Gradient.StartColor(); }
    void setTGColor1(qint32 value);   // >= 0
    qint32 TGColor2() const { return m_Gradient.EndColor(); }
    void setTGColor2(qint32 value);   // >= 0
    qint16 TGSteps() const { return m_Gradient.Steps(); }
    void setTGSteps(int value);       // 2 to 256
    qint16 TGStyle() const { return m_Gradient.Style(); }
    void setTGStyle(int value);       // 0 to 19
    bool WandEnabled() const { return m_WandEnabled; }
    void setWandEnabled(bool value) { m_WandEnabled = value; }
    qint16 WandWidth() const { return m_WandWidth; }
    void setWandWidth(int value);     // 1 to 256
    qint32 WandColor() const { return m_WandColor; }
    void setWandColor(qint32 value);  // >= 0
    // Whether the dialog offers the text-effect page; never stored.
    bool TEffectEnabled() const { return m_TEffectEnabled; }
    void setTEffectEnabled(bool value) { m_TEffectEnabled = value; }

    bool Modified() const { return m_Modified; }
    // enableMoreEffects: whether "Alt&ri..." is offered.
    void ShowDialog(bool enableMoreEffects);

    void PutInFile(platform::BinaryWriter& file) const;
    void GetFromFile(platform::BinaryReader& file);

    bool operator==(const classFxEffect&) const = default;

private:
    template<typename Self, typename IO>
    static void Fields(Self& self, IO&& io);
    void SetSmall(qint16& field, int value, int low, int high, const char* name);
    void ReadBack(const FxEffectDialog& dialog);

    qint16 m_MEffect = 0;
    qint16 m_MGrain = 0;
    qint16 m_MDelay = 0;
    bool m_EffectMoreEnabled = false;
    qint16 m_DMode = 0;
    qint16 m_DEffect1 = 0;
    qint16 m_DEffect2 = 0;
    qint16 m_DEffect3 = 0;
    qint16 m_TEffect = 0;
    qint16 m_TGrain = 0;
    qint16 m_TDelay = 0;
    qint16 m_TStyle = 0;
    classGradient m_Gradient;
    bool m_WandEnabled = false;
    qint16 m_WandWidth = 0;
    qint32 m_WandColor = 0;
    bool m_TEffectEnabled = false;
    bool m_Modified = false;
};

} // namespace model
