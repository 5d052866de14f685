/*
 * Holds the look and title of a text field or list on a form and moves them to and from its file
 * record. One template names the stored members in file order, and both directions run through it,
 * so reading and writing cannot drift apart. Size, position and border come from the FieldObject
 * base.
 */
#include "dbforms/classMxObjField.h"

#include "model/RecordIO.h"

namespace dbforms {

classMxObjField::classMxObjField()
    : FieldObject(KindUnset, 2000, 1000)
{
}

void classMxObjField::Initialize(const model::ModelObject* source)
{
    if (!source) {
        ResetField(2000, 1000);
        m_Alignment = 0;
        m_ScrollBar = false;
        m_FontBold = false;
        m_FontColor = 0;
        m_FontItalic = false;
        m_FontName = QStringLiteral("Arial");
        m_FontSize = 12;
        m_FontStrikethru = false;
        m_FontUnderline = false;
        m_FieldName.clear();
        return;
    }
    const auto* other = dynamic_cast<const classMxObjField*>(source);
    // A source of another class is reported and leaves this field unchanged.
    if (!other) {
        model::ReportBadSource(ClassName());
        return;
    }
    CopyField(*other);
    m_Alignment = other->m_Alignment;
    m_ScrollBar = other->m_ScrollBar;
    m_FontBold = other->m_FontBold;
    m_FontColor = other->m_FontColor;
    m_FontItalic = other->m_FontItalic;
    m_FontName = other->m_FontName;
    m_FontSize = other->m_FontSize;
    m_FontStrikethru = other->m_FontStrikethru;
    m_FontUnderline = other->m_FontUnderline;
    m_FieldName = other->m_FieldName;
}

void classMxObjField::setAlignment(int value)
{
    // The setters take a wider int so that the range is tested before narrowing; 65537 cast
    // straight to qint16 would pass as 1.
    if (Check(value, 0, 8, "Alignment"))
        m_Alignment = static_cast<qint16>(value);
}

void classMxObjField::setFontColor(qint32 value)
{
    // The upper limit is the largest qint32, so in effect negative values alone are refused.
    if (Check(value, 0, INT32_MAX, "FontColor"))
        m_FontColor = value;
}

void classMxObjField::setFontSize(int value)
{
    if (Check(value, 0, 32767, "FontSize"))
        m_FontSize = static_cast<qint16>(value);
}

// Self is const when writing and plain when reading. The order of the calls is the file format:
// moving, adding or dropping one makes existing files unreadable. Members are filled directly,
// without the range checks of the setters.
template<typename Self, typename IO>
void classMxObjField::Fields(Self& self, IO& io)
{
    io.String(self.m_FieldName);
    io.Bool16(self.m_FontBold);
    io.Bool16(self.m_FontItalic);
    io.String(self.m_FontName);
    io.Int16(self.m_FontSize);
    io.Bool16(self.m_FontStrikethru);
    io.Bool16(self.m_FontUnderline);
    io.Int32(self.m_FontColor);
    io.Int16(self.m_Alignment);
    io.Int32(self.m_BackColor);
    io.Record(*self.m_FxBorder);
    io.Int16(self.m_Height);
    io.Int16(self.m_Index);
    io.Int16(self.m_Left);
    io.Int16(self.m_top);
    io.Int16(self.m_Width);
    io.Int16(self.m_IdNumber);
}

void classMxObjField::PutInFile(platform::BinaryWriter& file) const
{
    model::RecordOut io(file);
    Fields(*this, io);
}

void classMxObjField::GetFromFile(platform::BinaryReader& file)
{
    model::RecordIn io(file);
    Fields(*this, io);
}

} // namespace dbforms
