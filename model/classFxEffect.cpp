/*
 * Holds the settings of a transition, from the main effect to the optional further settings, and
 * moves them between memory, file and dialog. EffectMoreEnabled governs the further settings
 * everywhere: when it is off they are neither stored, copied from a source, nor exchanged with the
 * dialog. TStyle does the same for the gradient inside them, except that its first colour also
 * travels to and from the dialog when there is no gradient. Reading and writing share the list in
 * Fields, and ShowDialog fills a dialog structure that ReadBack takes over after a confirmation.
 */
#include "model/classFxEffect.h"

#include "model/DialogOpener.h"
#include "model/RecordIO.h"

namespace model {

namespace {
// Put before the property name that goes to CheckRange with each checked value.
const QString kPrefix = QStringLiteral("classFxEffect.");
} // namespace

// One list for both directions, so the order here is the file layout. The first four values take 8
// bytes, the eight from DMode to TStyle 16 more and the wand 8, which makes 32, or 44 with the
// gradient.
template<typename Self, typename IO>
void classFxEffect::Fields(Self& self, IO&& io)
{
    io.Int16(self.m_MEffect);
    io.Int16(self.m_MGrain);
    io.Int16(self.m_MDelay);
    io.Bool16(self.m_EffectMoreEnabled);
    // When reading, the flag has just come from the file, so it must be transferred before this
    // test. The same holds for TStyle and the gradient below.
    if (!self.m_EffectMoreEnabled)
        return;
    io.Int16(self.m_DMode);
    io.Int16(self.m_DEffect1);
    io.Int16(self.m_DEffect2);
    io.Int16(self.m_DEffect3);
    io.Int16(self.m_TEffect);
    io.Int16(self.m_TGrain);
    io.Int16(self.m_TDelay);
    io.Int16(self.m_TStyle);
    if (self.m_TStyle > 0)
        io.Record(self.m_Gradient);
    io.Bool16(self.m_WandEnabled);
    io.Int16(self.m_WandWidth);
    io.Int32(self.m_WandColor);
}

classFxEffect::classFxEffect() = default;

void classFxEffect::Initialize(const ModelObject* source)
{
    if (!source) {
        // Fields are set one by one, so TEffectEnabled and Modified survive. A grain starts at 1
        // or more because its setter refuses 0.
        m_MEffect = 0;
        m_MGrain = 5;
        m_MDelay = 10;
        m_EffectMoreEnabled = false;
        m_DMode = 0;
        m_DEffect1 = m_DEffect2 = m_DEffect3 = 0;
        m_TEffect = 0;
        m_TGrain = 1;
        m_TDelay = 0;
        m_TStyle = 0;
        // The starting background runs the other way from a plain gradient.
        m_Gradient.m_StartColor = 0;
        m_Gradient.m_EndColor = 0xFF0000;
        m_Gradient.m_Steps = 16;
        m_Gradient.m_Style = 0;
        m_WandEnabled = false;
        m_WandWidth = 1;
        m_WandColor = 255;
        return;
    }
    const auto* effect = dynamic_cast<const classFxEffect*>(source);
    if (!effect) {
        ReportBadSource(ClassName());
        return;
    }
    m_MDelay = effect->m_MDelay;
    m_MEffect = effect->m_MEffect;
    m_MGrain = effect->m_MGrain;
    m_EffectMoreEnabled = effect->m_EffectMoreEnabled;
    // The flag is already copied here, so the target is switched off too, but its own further
    // settings stay in memory unused.
    if (!effect->m_EffectMoreEnabled)
        return;
    m_DEffect1 = effect->m_DEffect1;
    m_DEffect2 = effect->m_DEffect2;
    m_DEffect3 = effect->m_DEffect3;
    m_DMode = effect->m_DMode;
    m_TDelay = effect->m_TDelay;
    m_TEffect = effect->m_TEffect;
    m_TStyle = effect->m_TStyle;
    m_TGrain = effect->m_TGrain;
    m_WandEnabled = effect->m_WandEnabled;
    m_WandColor = effect->m_WandColor;
    m_WandWidth = effect->m_WandWidth;
    // Without a gradient in the source, the target keeps its own gradient values, the first colour
    // included.
    if (effect->m_TStyle > 0)
        m_Gradient.Initialize(&effect->m_Gradient);
}

// The check comes before the cast to 16 bits. A value out of range leaves the field alone:
// setMGrain(0) keeps a grain of 5.
void classFxEffect::SetSmall(qint16& field, int value, int low, int high, const char* name)
{
    if (CheckRange(value, low, high, kPrefix + QLatin1String(name)))
        field = static_cast<qint16>(value);
}

void classFxEffect::setMEffect(int value) { SetSmall(m_MEffect, value, 0, 113, "MEffect"); }
void classFxEffect::setMGrain(int value) { SetSmall(m_MGrain, value, 1, 256, "MGrain"); }
void classFxEffect::setMDelay(int value) { SetSmall(m_MDelay, value, 0, 255, "MDelay"); }
void classFxEffect::setDMode(int value) { SetSmall(m_DMode, value, 0, 3, "DMode"); }
void classFxEffect::setDEffect1(int value) { SetSmall(m_DEffect1, value, 0, 113, "DEffect1"); }
void classFxEffect::setDEffect2(int value) { SetSmall(m_DEffect2, value, 0, 113, "DEffect2"); }
void classFxEffect::setDEffect3(int value) { SetSmall(m_DEffect3, value, 0, 113, "DEffect3"); }
void classFxEffect::setTEffect(int value) { SetSmall(m_TEffect, value, 0, 113, "TEffect"); }
void classFxEffect::setTGrain(int value) { SetSmall(m_TGrain, value, 1, 256, "TGrain"); }
void classFxEffect::setTDelay(int value) { SetSmall(m_TDelay, value, 0, 255, "TDelay"); }
void classFxEffect::setTStyle(int value) { SetSmall(m_TStyle, value, 0, 8, "TStyle"); }
// Steps and style live in the gradient object but are checked here, with this class's limits and
// property names.
void classFxEffect::setTGSteps(int value) { SetSmall(m_Gradient.m_Steps, value, 2, 256, "TGSteps"); }
void classFxEffect::setTGStyle(int value) { SetSmall(m_Gradient.m_Style, value, 0, 19, "TGStyle"); }
void classFxEffect::setWandWidth(int value) { SetSmall(m_WandWidth, value, 1, 256, "WandWidth"); }

void classFxEffect::setTGColor1(qint32 value)
{
    if (CheckRange(value, 0, 0x7FFFFFFF, kPrefix + QStringLiteral("TGColor1")))
        m_Gradient.m_StartColor = value;
}

void classFxEffect::setTGColor2(qint32 value)
{
    if (CheckRange(value, 0, 0x7FFFFFFF, kPrefix + QStringLiteral("TGColor2")))
        m_Gradient.m_EndColor = value;
}

void classFxEffect::setWandColor(qint32 value)
{
    if (CheckRange(value, 0, 0x7FFFFFFF, kPrefix + QStringLiteral("WandColor")))
        m_WandColor = value;
}

void classFxEffect::ShowDialog(bool enableMoreEffects)
{
    DialogOpener* opener = Dialogs();
    // Stays False when there is no opener or the dialog is cancelled.
    m_Modified = false;
    if (!opener)
        return;
    FxEffectDialog dialog;
    dialog.cmdMoreEnabled = enableMoreEffects;
    dialog.TEffectEnabled = m_TEffectEnabled;
    dialog.txtDelay = QString::number(m_MDelay);
    dialog.txtGrain = QString::number(m_MGrain);
    dialog.sldDelay = m_MDelay;
    dialog.sldGrain = m_MGrain;
    dialog.lstEffectType = m_MEffect;
    // With the flag off, the preview keeps the initial values of its own structure, since the
    // stored further settings are not in use.
    if (m_EffectMoreEnabled) {
        FxEffectPreview& preview = dialog.fxiPreview;
        dialog.EffectMoreEnabled = true;
        preview.MEffect = m_MEffect;
        preview.MGrain = m_MGrain;
        preview.MDelay = m_MDelay;
        preview.DMode = m_DMode;
        preview.DEffect1 = m_DEffect1;
        preview.DEffect2 = m_DEffect2;
        preview.DEffect3 = m_DEffect3;
        preview.TEffect = m_TEffect;
        preview.TGrain = m_TGrain;
        preview.TDelay = m_TDelay;
        preview.TStyle = m_TStyle;
        // Passed even without a gradient, because TStyle 0 uses this colour as the plain
        // background.
        preview.TGColor1 = TGColor1();
        if (m_TStyle != 0) {
            preview.TGColor2 = TGColor2();
            preview.TGSteps = TGSteps();
            preview.TGStyle = TGStyle();
        }
        preview.WandEnabled = m_WandEnabled;
        // A wand that is off may hold width 0, so the dialog gets 1, the lowest width the setter
        // accepts.
        preview.WandWidth = m_WandEnabled ? m_WandWidth : 1;
        preview.WandColor = m_WandColor;
    }
    if (opener->ShowFxEffect(dialog)) {
        ReadBack(dialog);
        m_Modified = true;
    }
}

// Runs only after a confirmation. Numbers go through the setters, so a refused one keeps its old
// value while the rest are taken.
void classFxEffect::ReadBack(const FxEffectDialog& dialog)
{
    // Delay and grain come from the sliders; the text boxes filled in ShowDialog are not read.
    setMDelay(dialog.sldDelay);
    setMGrain(dialog.sldGrain);
    setMEffect(dialog.lstEffectType);
    m_EffectMoreEnabled = dialog.EffectMoreEnabled;
    if (!m_EffectMoreEnabled)
        return;
    // The preview carries the further settings, and wins over list and sliders.
    const FxEffectPreview& preview = dialog.fxiPreview;
    // These three were already set from the list and sliders. With 5 in the list and 12 in the
    // preview, the main effect ends as 12.
    setMEffect(preview.MEffect);
    setMGrain(preview.MGrain);
    setMDelay(preview.MDelay);
    setDMode(preview.DMode);
    setDEffect1(preview.DEffect1);
    setDEffect2(preview.DEffect2);
    setDEffect3(preview.DEffect3);
    setTEffect(preview.TEffect);
    setTGrain(preview.TGrain);
    setTDelay(preview.TDelay);
    setTStyle(preview.TStyle);
    setTGColor1(preview.TGColor1);
    // Without a gradient the second colour, steps and style keep their old values, matching what
    // ShowDialog leaves out.
    if (preview.TStyle != 0) {
        setTGColor2(preview.TGColor2);
        setTGSteps(preview.TGSteps);
        setTGStyle(preview.TGStyle);
    }
    m_WandEnabled = preview.WandEnabled;
    setWandColor(preview.WandColor);
    // A wand that is off is stored with width 0, below the setter's range.
    if (m_WandEnabled)
        setWandWidth(preview.WandWidth);
    else
        m_WandWidth = 0;
}

void classFxEffect::PutInFile(platform::BinaryWriter& file) const
{
    Fields(*this, RecordOut(file));
}

void classFxEffect::GetFromFile(platform::BinaryReader& file)
{
    // Values read here bypass the range checks of the setters, and a short record leaves the
    // remaining fields as they were.
    Fields(*this, RecordIn(file));
}

} // namespace model
