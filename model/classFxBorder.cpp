/*
 * Keeps the values of a three-band border, edits them through a dialog and stores them as a
 * fixed-size record. One field list, Fields, serves both reading and writing, so the two
 * directions cannot drift apart. Values from the dialog pass through the range-checked setters,
 * while a record read from a file fills the fields directly. Two free functions work out the
 * border's total thickness and a substitute frame for a border that has none.
 */
#include "model/classFxBorder.h"
#include "model/TypingFrame.h"

#include "model/DialogOpener.h"
#include "model/RecordIO.h"

#include "platform/ui/Events.h"

namespace model {

// The order of the calls is the file layout, so moving, adding or resizing a field makes existing
// records unreadable. Self is const when writing and mutable when reading, which lets one body do
// both.
template<typename Self, typename IO>
void classFxBorder::Fields(Self& self, IO&& io)
{
    io.Int16(self.m_BorderWidth);
    io.Int32(self.m_BorderColor);
    io.Int16(self.m_InnerStyle);
    io.Int16(self.m_InnerGrad);
    io.Int16(self.m_InnerWidth);
    io.Int32(self.m_InnerColor1);
    io.Int32(self.m_InnerColor2);
    io.Int16(self.m_OuterStyle);
    io.Int16(self.m_OuterGrad);
    io.Int16(self.m_OuterWidth);
    io.Int32(self.m_OuterColor1);
    io.Int32(self.m_OuterColor2);
}

void classFxBorder::Initialize(const ModelObject* source)
{
    if (!source) {
        // Modified tells about the last dialog and not about the border, so it is saved around the
        // whole-object assignment that would overwrite it.
        const bool modified = m_Modified;
        *this = classFxBorder();
        m_Modified = modified;
        // The widths start at 1, the lowest value their setters accept. With both styles at 0 the
        // bands still add nothing to the frame.
        m_InnerWidth = 1;
        m_InnerColor1 = 0x808080;
        m_InnerColor2 = 0xFFFFFF;
        m_OuterWidth = 1;
        m_OuterColor1 = 0x808080;
        m_OuterColor2 = 0xFFFFFF;
        return;
    }
    const auto* border = dynamic_cast<const classFxBorder*>(source);
    if (!border) {
        ReportBadSource(ClassName());
        return;
    }
    // As above, the source's Modified must not come along with its values.
    const bool modified = m_Modified;
    *this = *border;
    m_Modified = modified;
}

// Takes an int so that the check sees the value before it is narrowed: 65537 would otherwise
// arrive as 1. A refused value leaves the field unchanged.
void classFxBorder::SetSmall(qint16& field, int value, int low, int high, const char* name)
{
    if (CheckRange(value, low, high, QStringLiteral("classFxBorder.") + QLatin1String(name)))
        field = static_cast<qint16>(value);
}

void classFxBorder::SetColor(qint32& field, qint32 value, const char* name)
{
    // Colours use the whole non-negative range of a qint32, so only negative values are refused.
    if (CheckRange(value, 0, 0x7FFFFFFF, QStringLiteral("classFxBorder.") + QLatin1String(name)))
        field = value;
}

void classFxBorder::setBorderWidth(int value) { SetSmall(m_BorderWidth, value, 0, 255, "BorderWidth"); }
void classFxBorder::setBorderColor(qint32 value) { SetColor(m_BorderColor, value, "BorderColor"); }
void classFxBorder::setInnerStyle(int value) { SetSmall(m_InnerStyle, value, 0, 2, "InnerStyle"); }
void classFxBorder::setInnerGrad(int value) { SetSmall(m_InnerGrad, value, 0, 2, "InnerGrad"); }
void classFxBorder::setInnerWidth(int value) { SetSmall(m_InnerWidth, value, 1, 30, "InnerWidth"); }
void classFxBorder::setInnerColor1(qint32 value) { SetColor(m_InnerColor1, value, "InnerColor1"); }
void classFxBorder::setInnerColor2(qint32 value) { SetColor(m_InnerColor2, value, "InnerColor2"); }
void classFxBorder::setOuterStyle(int value) { SetSmall(m_OuterStyle, value, 0, 2, "OuterStyle"); }
void classFxBorder::setOuterGrad(int value) { SetSmall(m_OuterGrad, value, 0, 2, "OuterGrad"); }
void classFxBorder::setOuterWidth(int value) { SetSmall(m_OuterWidth, value, 1, 30, "OuterWidth"); }
void classFxBorder::setOuterColor1(qint32 value) { SetColor(m_OuterColor1, value, "OuterColor1"); }
void classFxBorder::setOuterColor2(qint32 value) { SetColor(m_OuterColor2, value, "OuterColor2"); }

void classFxBorder::ShowDialog()
{
    DialogOpener* opener = Dialogs();
    // Cleared before the opener is tested, so a call without a dialog also ends with Modified
    // False.
    m_Modified = false;
    if (!opener)
        return;
    FxBorderDialog dialog;
    dialog.vsbBorderWidth = m_BorderWidth;
    dialog.txtBorderWidth = QString::number(m_BorderWidth);
    dialog.lblBorderColor = m_BorderColor;
    dialog.cboInnerStyle = m_InnerStyle;
    dialog.cboOuterStyle = m_OuterStyle;
    dialog.cboInnerGrad = m_InnerGrad;
    dialog.cboOuterGrad = m_OuterGrad;
    dialog.vsbInnerWidth = m_InnerWidth;
    dialog.vsbOuterWidth = m_OuterWidth;
    dialog.txtInnerWidth = QString::number(m_InnerWidth);
    dialog.txtOuterWidth = QString::number(m_OuterWidth);
    dialog.lblInnerColor1 = m_InnerColor1;
    dialog.lblInnerColor2 = m_InnerColor2;
    dialog.lblOuterColor1 = m_OuterColor1;
    dialog.lblOuterColor2 = m_OuterColor2;
    const bool confirmed = opener->ShowFxBorder(dialog);
    platform::DoEvents();
    if (!confirmed)
        return;
    // The widths are typed text: they go through the setters' checks.
    setBorderWidth(TextToInteger(dialog.txtBorderWidth));
    // Each setter decides for itself: a typed 31 is refused and keeps the old width, while the
    // other values are still taken.
    setInnerWidth(TextToInteger(dialog.txtInnerWidth));
    setOuterWidth(TextToInteger(dialog.txtOuterWidth));
    setBorderColor(dialog.lblBorderColor);
    setInnerColor1(dialog.lblInnerColor1);
    setInnerColor2(dialog.lblInnerColor2);
    setOuterColor1(dialog.lblOuterColor1);
    setOuterColor2(dialog.lblOuterColor2);
    setInnerStyle(dialog.cboInnerStyle);
    setOuterStyle(dialog.cboOuterStyle);
    setInnerGrad(dialog.cboInnerGrad);
    setOuterGrad(dialog.cboOuterGrad);
    // Set on every confirmed dialog, even when no value differs from before.
    m_Modified = true;
}

void classFxBorder::PutInFile(platform::BinaryWriter& file) const
{
    Fields(*this, RecordOut(file));
}

void classFxBorder::GetFromFile(platform::BinaryReader& file)
{
    Fields(*this, RecordIn(file));
}

// A relief band counts only when its style is not 0. With BorderWidth 2, an inner band of style 1
// and width 3, and an outer band of style 0 and width 1, the result is 2 + 3 + 0 = 5.
int FramePixels(const classFxBorder& border)
{
    return border.BorderWidth() + (border.InnerStyle() != 0 ? border.InnerWidth() : 0)
           + (border.OuterStyle() != 0 ? border.OuterWidth() : 0);
}

// Works on a copy, so the caller's border is never altered. A border of 0 pixels comes back with a
// grey outline one pixel wide, and any other comes back as it is.
classFxBorder TypingFrame(const classFxBorder& own)
{
    classFxBorder frame = own;
    if (FramePixels(own) == 0) {
        frame.setBorderWidth(1);
        frame.setBorderColor(0x808080);
    }
    return frame;
}

} // namespace model
