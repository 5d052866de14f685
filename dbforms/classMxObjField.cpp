#include "dbforms/classMxObjField.h"

#include "model/RecordIO.h"

namespace dbforms {

classMxObjField::classMxObjField()
    : SlideObject(KindUnset, 2000, 1000), m_FxBorder(std::make_shared<model::classFxBorder>())
{
    m_FxBorder->Initialize();
}

void classMxObjField::Initialize(const model::ModelObject* source)
{
    if (!source) {
        ResetShared(2000, 1000);
        m_Alignment = 0;
        m_ScrollBar = false;
        m_BackColor = 0xFFFFFF;
        m_FontBold = false;
        m_FontColor = 0;
        m_FontItalic = false;
        m_FontName = QStringLiteral("Arial");
        m_FontSize = 12;
        m_FontStrikethru = false;
        m_FontUnderline = false;
        m_FxBorder->Initialize();
        m_FieldName.clear();
        m_IdNumber = -1;
        m_Liste.clear();
        return;
    }
    const auto* other = dynamic_cast<const classMxObjField*>(source);
    if (!other) {
        model::ReportBadSource(ClassName());
        return;
    }
    CopyShared(*other);
    m_Alignment = other->m_Alignment;
    m_ScrollBar = other->m_ScrollBar;
    m_BackColor = other->m_BackColor;
    m_FontBold = other->m_FontBold;
    m_FontColor = other->m_FontColor;
    m_FontItalic = other->m_FontItalic;
    m_FontName = other->m_FontName;
    m_FontSize = other->m_FontSize;
    m_FontStrikethru = other->m_FontStrikethru;
    m_FontUnderline = other->m_FontUnderline;
    m_FxBorder->Initialize(other->m_FxBorder.get());
    m_FieldName = other->m_FieldName;
    m_IdNumber = other->m_IdNumber;
    m_Liste.clear();
}

void classMxObjField::setAlignment(int value)
{
    if (Check(value, 0, 8, "Alignment"))
        m_Alignment = static_cast<qint16>(value);
}

void classMxObjField::setBackColor(qint32 value)
{
    if (Check(value, 0, INT32_MAX, "BackColor"))
        m_BackColor = value;
}

void classMxObjField::setFontColor(qint32 value)
{
    if (Check(value, 0, INT32_MAX, "FontColor"))
        m_FontColor = value;
}

void classMxObjField::setFontSize(int value)
{
    if (Check(value, 0, 32767, "FontSize"))
        m_FontSize = static_cast<qint16>(value);
}

void classMxObjField::setFxBorder(std::shared_ptr<model::classFxBorder> border)
{
    if (border)
        m_FxBorder = std::move(border);
}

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
