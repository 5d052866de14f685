/*
 * Holds a text on a slide with its font, fills, border, drag settings and movement, and moves it
 * to and from a binary record. The object kind, given at construction, steers two things: the
 * default alignment in ResetFields and the optional parts of the record in Fields. The constructor
 * and Initialize without a source both go through ResetFields, so a new text and a reset one get
 * their defaults from one place. Numeric setters with a range leave the old value when Check
 * refuses the new one.
 */
#include "model/classMxObjText.h"

#include "model/SlideDialogOpener.h"

namespace model {

// The five part objects must exist before the body runs, since ResetFields dereferences them, and
// the base must have the kind by then, since the alignment depends on it.
classMxObjText::classMxObjText(qint32 objType)
    : SlideObject(objType, 2000, 2000), m_ForeGrad(std::make_shared<classGradient>()),
      m_BackGrad(std::make_shared<classGradient>()), m_FxBorder(std::make_shared<classFxBorder>()),
      m_DragDrop(std::make_shared<classDragDrop>()), m_MoveEffect(std::make_shared<classMovement>())
{
    ResetFields();
}

void classMxObjText::ResetFields()
{
    ResetShared(2000, 2000);
    m_Text.clear();
    m_FontName = QStringLiteral("Arial");
    m_FontSize = 12;
    m_FontBold = true;
    m_FontItalic = false;
    m_FontStrikethru = false;
    m_FontUnderline = false;
    m_FontColor = 0x800000;
    m_Font3D = 0;
    m_FontDropX = 2;
    m_FontDropY = 2;
    m_FontOutlineColor = 0x00FFFF;
    m_FontShadowColor = 0x808080;
    m_FontScale = false;
    m_FontHeight = 100;
    m_FontWidth = 10;
    // There is no branch for a moving text, so its alignment is left alone: 0 from the class when
    // it is new, or whatever was set before when it is reset. The kind itself is not touched here.
    if (m_ObjType == KindRotatingText)
        m_Alignment = 2;
    else if (m_ObjType == KindText)
        m_Alignment = 7;
    m_TextX = 0;
    m_TextY = 0;
    m_ForeStyle = 0;
    m_BackStyle = 0;
    m_BackColor = 0xFFFFFF;
    m_PictureFile.clear();
    m_ForeGrad->Initialize();
    // The two colours come after Initialize, which puts the gradient back to its own defaults and
    // would otherwise undo them. The background gradient below follows the same order.
    m_ForeGrad->setStartColor(255);
    m_ForeGrad->setEndColor(0xFFFFFF);
    m_BackGrad->Initialize();
    m_BackGrad->setStartColor(0xFF0000);
    m_BackGrad->setEndColor(0);
    m_FxBorder->Initialize();
    m_DragDrop->Initialize();
    m_MoveEffect->Initialize();
}

// Copies from another text, whatever the kinds of the two, or resets. A source of another class is
// reported and changes nothing. The country set for the dialog is neither reset nor copied.
void classMxObjText::Initialize(const ModelObject* source)
{
    if (!source) {
        ResetFields();
        return;
    }
    const auto* other = dynamic_cast<const classMxObjText*>(source);
    if (!other) {
        ReportBadSource(ClassName());
        return;
    }
    CopyShared(*other);
    m_Text = other->m_Text;
    m_FontName = other->m_FontName;
    m_FontSize = other->m_FontSize;
    m_FontBold = other->m_FontBold;
    m_FontItalic = other->m_FontItalic;
    m_FontStrikethru = other->m_FontStrikethru;
    m_FontUnderline = other->m_FontUnderline;
    m_FontColor = other->m_FontColor;
    m_Font3D = other->m_Font3D;
    m_FontDropX = other->m_FontDropX;
    m_FontDropY = other->m_FontDropY;
    m_FontOutlineColor = other->m_FontOutlineColor;
    m_FontShadowColor = other->m_FontShadowColor;
    m_FontScale = other->m_FontScale;
    m_FontHeight = other->m_FontHeight;
    m_FontWidth = other->m_FontWidth;
    m_Alignment = other->m_Alignment;
    m_TextX = other->m_TextX;
    m_TextY = other->m_TextY;
    m_ForeStyle = other->m_ForeStyle;
    m_BackStyle = other->m_BackStyle;
    m_BackColor = other->m_BackColor;
    m_PictureFile = other->m_PictureFile;
    // The parts are filled from the source's parts and the pointers are not taken over, so a later
    // change to one text does not show in the other.
    m_ForeGrad->Initialize(other->m_ForeGrad.get());
    m_BackGrad->Initialize(other->m_BackGrad.get());
    m_FxBorder->Initialize(other->m_FxBorder.get());
    m_DragDrop->Initialize(other->m_DragDrop.get());
    m_MoveEffect->Initialize(other->m_MoveEffect.get());
}

void classMxObjText::setFontSize(int value)
{
    if (Check(value, 0, 32767, "FontSize"))
        m_FontSize = static_cast<qint16>(value);
}

void classMxObjText::setFontColor(qint32 value)
{
    if (Check(value, 0, INT32_MAX, "FontColor"))
        m_FontColor = value;
}

void classMxObjText::setFont3D(int value)
{
    if (Check(value, 0, 7, "Font3D"))
        m_Font3D = static_cast<qint16>(value);
}

void classMxObjText::setFontDropX(int value)
{
    // Negative offsets are valid here, so both ends are checked: -10 and 10 pass, 11 leaves the
    // old offset.
    if (Check(value, -10, 10, "FontDropX"))
        m_FontDropX = static_cast<qint16>(value);
}

void classMxObjText::setFontDropY(int value)
{
    if (Check(value, -10, 10, "FontDropY"))
        m_FontDropY = static_cast<qint16>(value);
}

void classMxObjText::setFontOutlineColor(qint32 value)
{
    if (Check(value, 0, INT32_MAX, "FontOutlineColor"))
        m_FontOutlineColor = value;
}

void classMxObjText::setFontShadowColor(qint32 value)
{
    if (Check(value, 0, INT32_MAX, "FontShadowColor"))
        m_FontShadowColor = value;
}

void classMxObjText::setAlignment(int value)
{
    // The kind is not consulted, so a moving text can be given an alignment too, and it then
    // survives a reset.
    if (Check(value, 0, 8, "Alignment"))
        m_Alignment = static_cast<qint16>(value);
}

void classMxObjText::setTextX(int value)
{
    if (Check(value, -10000, 10000, "TextX"))
        m_TextX = static_cast<qint16>(value);
}

void classMxObjText::setTextY(int value)
{
    if (Check(value, -10000, 10000, "TextY"))
        m_TextY = static_cast<qint16>(value);
}

void classMxObjText::setForeStyle(int value)
{
    if (Check(value, 0, 4, "ForeStyle"))
        m_ForeStyle = static_cast<qint16>(value);
}

void classMxObjText::setBackStyle(int value)
{
    if (Check(value, 0, 5, "BackStyle"))
        m_BackStyle = static_cast<qint16>(value);
}

void classMxObjText::setBackColor(qint32 value)
{
    if (Check(value, 0, INT32_MAX, "BackColor"))
        m_BackColor = value;
}

// The gradient setters check here first, so a refusal carries the text's own property name, which
// tells the foreground gradient from the background one, and the gradient object is not touched.
void classMxObjText::setForeGradStartColor(qint32 value)
{
    if (Check(value, 0, INT32_MAX, "ForeGradStartColor"))
        m_ForeGrad->setStartColor(value);
}

void classMxObjText::setForeGradEndColor(qint32 value)
{
    if (Check(value, 0, INT32_MAX, "ForeGradEndColor"))
        m_ForeGrad->setEndColor(value);
}

void classMxObjText::setForeGradSteps(int value)
{
    if (Check(value, 2, 256, "ForeGradSteps"))
        m_ForeGrad->setSteps(value);
}

void classMxObjText::setForeGradStyle(int value)
{
    if (Check(value, 0, 19, "ForeGradStyle"))
        m_ForeGrad->setStyle(value);
}

void classMxObjText::setBackGradStartColor(qint32 value)
{
    if (Check(value, 0, INT32_MAX, "BackGradStartColor"))
        m_BackGrad->setStartColor(value);
}

void classMxObjText::setBackGradEndColor(qint32 value)
{
    if (Check(value, 0, INT32_MAX, "BackGradEndColor"))
        m_BackGrad->setEndColor(value);
}

void classMxObjText::setBackGradSteps(int value)
{
    if (Check(value, 2, 256, "BackGradSteps"))
        m_BackGrad->setSteps(value);
}

void classMxObjText::setBackGradStyle(int value)
{
    if (Check(value, 0, 19, "BackGradStyle"))
        m_BackGrad->setStyle(value);
}

void classMxObjText::ShowDialog()
{
    // With no opener installed the call does nothing. Otherwise the opener's answer becomes the
    // modified flag.
    if (SlideDialogOpener* opener = SlideDialogs())
        SetModified(opener->ShowTextProp(*this));
}

// One list serves both directions, with Self const for writing. The sequence of calls is the
// record layout; a change in it breaks records already written.
template<typename Self, typename IO>
void classMxObjText::Fields(Self& self, IO& io)
{
    io.String(self.m_Text);
    io.Bool16(self.m_FontBold);
    io.Bool16(self.m_FontItalic);
    io.String(self.m_FontName);
    io.Int16(self.m_FontSize);
    io.Bool16(self.m_FontStrikethru);
    io.Bool16(self.m_FontUnderline);
    io.Int32(self.m_FontColor);
    io.Int16(self.m_Font3D);
    io.Int16(self.m_FontDropX);
    io.Int16(self.m_FontDropY);
    io.Int32(self.m_FontOutlineColor);
    io.Int32(self.m_FontShadowColor);
    io.Bool16(self.m_FontScale);
    io.Int16(self.m_FontHeight);
    io.Int16(self.m_FontWidth);
    io.Int16(self.m_Alignment);
    io.Record(*self.m_FxEffect);
    io.Record(*self.m_FXSound);
    io.Int16(self.m_Height);
    io.Int16(self.m_Index);
    io.Int16(self.m_Left);
    io.Int16(self.m_top);
    io.Int16(self.m_Width);
    // The kind is not in the record, so it has to be right before GetFromFile. A text (5) has the
    // box only, a rotating text (6) the box and then the movement, a moving text (7) the movement
    // only. Read as a text, a moving text's movement bytes would be taken for TextX and what
    // follows it.
    const qint32 kind = self.m_ObjType;
    if (kind == KindText || kind == KindRotatingText) {
        io.Int16(self.m_TextX);
        io.Int16(self.m_TextY);
        io.Int16(self.m_BackStyle);
        io.Int32(self.m_BackColor);
        io.Int16(self.m_ForeStyle);
        io.String(self.m_PictureFile);
        io.Record(*self.m_FxBorder);
        io.Record(*self.m_ForeGrad);
        io.Record(*self.m_BackGrad);
        io.Record(*self.m_DragDrop);
    }
    // Movement gets the kind because its form in the record differs between rotating and moving.
    // For a plain text m_MoveEffect is neither written nor read and keeps what it had.
    if (kind == KindRotatingText || kind == KindMovingText)
        Movement(io, *self.m_MoveEffect, kind);
}

void classMxObjText::PutInFile(platform::BinaryWriter& file) const
{
    RecordOut io(file);
    Fields(*this, io);
}

void classMxObjText::GetFromFile(platform::BinaryReader& file)
{
    RecordIn io(file);
    Fields(*this, io);
}

} // namespace model
