/*
 * Holds the slide background's fill mode, colour, picture name and gradient, and resets, copies
 * and stores them. The setters for mode and colour pass through Check and keep the old value when
 * it refuses. PutInFile and GetFromFile both run Fields, so one list fixes the record.
 */
#include "model/classMxObjBackg.h"

#include "model/SlideDialogOpener.h"

namespace model {

classMxObjBackg::classMxObjBackg()
    : SlideObject(KindBackground, 0, 0), m_Gradient(std::make_shared<classGradient>())
{
    m_Gradient->Initialize();
}

void classMxObjBackg::Initialize(const ModelObject* source)
{
    if (!source) {
        // Passes the object's own size back in, so a reset keeps the size given by its maker.
        ResetShared(m_Width, m_Height);
        m_ObjType = KindBackground;
        m_Autosize = 4;
        m_BackColor = 0xFFFFFF;
        m_FileName.clear();
        m_Gradient->Initialize();
        return;
    }
    const auto* other = dynamic_cast<const classMxObjBackg*>(source);
    if (!other) {
        ReportBadSource(ClassName());
        return;
    }
    CopyShared(*other);
    m_Autosize = other->m_Autosize;
    m_BackColor = other->m_BackColor;
    m_FileName = other->m_FileName;
    m_Gradient->Initialize(other->m_Gradient.get());
}

void classMxObjBackg::setAutosize(int value)
{
    if (Check(value, 0, 5, "Autosize"))
        m_Autosize = static_cast<qint16>(value);
}

void classMxObjBackg::setBackColor(qint32 value)
{
    // The upper limit is the largest qint32, so only a negative colour can be out of range.
    if (Check(value, 0, INT32_MAX, "BackColor"))
        m_BackColor = value;
}

void classMxObjBackg::setFxEffect(std::shared_ptr<classFxEffect> effect)
{
    // Null is ignored because Fields dereferences the effect. Otherwise the object itself is taken
    // over, not a copy, and stays shared with other holders.
    if (effect)
        m_FxEffect = std::move(effect);
}

void classMxObjBackg::ShowDialog()
{
    if (SlideDialogOpener* opener = SlideDialogs())
        SetModified(opener->ShowBackgProp(*this));
}

// There is no Index here, unlike in the other slide objects, in line with HasIndex returning
// false. The gradient and the file name are stored whatever Autosize says.
template<typename Self, typename IO>
void classMxObjBackg::Fields(Self& self, IO& io)
{
    io.Int16(self.m_Autosize);
    io.Int32(self.m_BackColor);
    io.String(self.m_FileName);
    io.Record(*self.m_FxEffect);
    io.Record(*self.m_FXSound);
    io.Record(*self.m_Gradient);
    io.Int16(self.m_Height);
    io.Int16(self.m_Left);
    io.Int16(self.m_top);
    io.Int16(self.m_Width);
}

void classMxObjBackg::PutInFile(platform::BinaryWriter& file) const
{
    RecordOut io(file);
    Fields(*this, io);
}

void classMxObjBackg::GetFromFile(platform::BinaryReader& file)
{
    RecordIn io(file);
    Fields(*this, io);
}

} // namespace model
