/*
 * Sets up, copies and stores the image field of a form. One template, Fields, walks the record's
 * members in order and serves both PutInFile and GetFromFile, so writing and reading cannot drift
 * apart. Initialize goes one of two ways: back to the defaults, or a copy of another image field.
 */
#include "dbforms/classMxObjImageField.h"

#include "model/RecordIO.h"

namespace dbforms {

classMxObjImageField::classMxObjImageField()
    : FieldObject(kObjType, 2500, 2000)
{
}

void classMxObjImageField::Initialize(const model::ModelObject* source)
{
    if (!source) {
        ResetField(2500, 2000);
        m_ObjType = kObjType;
        m_Transparent = false;
        m_TransparentColor = 0;
        return;
    }
    const auto* other = dynamic_cast<const classMxObjImageField*>(source);
    if (!other) {
        // A source of another type is reported and this field keeps its values.
        model::ReportBadSource(ClassName());
        return;
    }
    CopyField(*other);
    m_FieldName = other->m_FieldName;
    m_Transparent = other->m_Transparent;
    m_TransparentColor = other->m_TransparentColor;
}

void classMxObjImageField::setTransparentColor(qint32 value)
{
    if (Check(value, 0, INT32_MAX, "TransparentColor"))
        m_TransparentColor = value;
}

void classMxObjImageField::setFxEffect(std::shared_ptr<model::classFxEffect> effect)
{
    // A null effect is ignored, because Fields dereferences m_FxEffect without a test.
    if (effect)
        m_FxEffect = std::move(effect);
}

// The order and width of these calls are the stored format: moving one makes existing records
// unreadable. Self is const when writing.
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
