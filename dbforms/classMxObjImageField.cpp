#include "dbforms/classMxObjImageField.h"

#include "model/RecordIO.h"

namespace dbforms {

classMxObjImageField::classMxObjImageField()
    : SlideObject(kObjType, 2500, 2000), m_FxBorder(std::make_shared<model::classFxBorder>())
{
    m_FxBorder->Initialize();
}

void classMxObjImageField::Initialize(const model::ModelObject* source)
{
    if (!source) {
        ResetShared(2500, 2000);
        m_ObjType = kObjType;
        m_BackColor = 0xFFFFFF;
        m_FxBorder->Initialize();
        m_Transparent = false;
        m_TransparentColor = 0;
        m_IdNumber = -1;
        m_Liste.clear();
        return;
    }
    const auto* other = dynamic_cast<const classMxObjImageField*>(source);
    if (!other) {
        model::ReportBadSource(ClassName());
        return;
    }
    CopyShared(*other);
    m_BackColor = other->m_BackColor;
    m_FieldName = other->m_FieldName;
    m_FxBorder->Initialize(other->m_FxBorder.get());
    m_Transparent = other->m_Transparent;
    m_TransparentColor = other->m_TransparentColor;
    m_IdNumber = other->m_IdNumber;
    m_Liste.clear();
}

void classMxObjImageField::setBackColor(qint32 value)
{
    if (Check(value, 0, INT32_MAX, "BackColor"))
        m_BackColor = value;
}

void classMxObjImageField::setTransparentColor(qint32 value)
{
    if (Check(value, 0, INT32_MAX, "TransparentColor"))
        m_TransparentColor = value;
}

void classMxObjImageField::setFxBorder(std::shared_ptr<model::classFxBorder> border)
{
    if (border)
        m_FxBorder = std::move(border);
}

void classMxObjImageField::setFxEffect(std::shared_ptr<model::classFxEffect> effect)
{
    if (effect)
        m_FxEffect = std::move(effect);
}

template<typename Self, typename IO>
void classMxObjImageField::Fields(Self& self, IO& io)
{
    io.Int32(self.m_BackColor);
    io.String(self.m_FieldName);
    io.Record(*self.m_FxBorder);
    io.Record(*self.m_FxEffect);
    io.Int16(self.m_Height);
    io.Int16(self.m_Index);
    io.Int16(self.m_Left);
    io.Int16(self.m_top);
    io.Bool16(self.m_Transparent);
    io.Int32(self.m_TransparentColor);
    io.Int16(self.m_Width);
    io.Int16(self.m_IdNumber);
}

void classMxObjImageField::PutInFile(platform::BinaryWriter& file) const
{
    model::RecordOut io(file);
    Fields(*this, io);
}

void classMxObjImageField::GetFromFile(platform::BinaryReader& file)
{
    model::RecordIn io(file);
    Fields(*this, io);
    m_Liste.clear();
}

} // namespace dbforms
