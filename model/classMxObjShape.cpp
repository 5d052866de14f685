/*
 * Holds the look of a filled shape or a line on a slide, fills it from defaults or from another
 * shape, and stores it as a binary record. Both file methods run through one field list, Fields,
 * so writing and reading keep the same order. Setters with a range store a value only when Check
 * accepts it.
 */
#include "model/classMxObjShape.h"

#include "model/SlideDialogOpener.h"

namespace model {

// The other members start from the defaults in the class, which repeat those Initialize sets
// without a source; change both together.
classMxObjShape::classMxObjShape()
    : SlideObject(KindShape, 2000, 1000), m_DragDrop(std::make_shared<classDragDrop>()),
      m_Gradient(std::make_shared<classGradient>())
{
    m_DragDrop->Initialize();
    m_Gradient->Initialize();
}

// A source of another class is reported and leaves this shape as it was. The drag and gradient
// objects are filled in place rather than swapped, so references handed out by DragDrop() and
// Gradient() stay valid.
void classMxObjShape::Initialize(const ModelObject* source)
{
    if (!source) {
        ResetShared(2000, 1000);
        // A reset also turns a line into a shape, so code that wants a line has to set the kind
        // again afterwards.
        m_ObjType = KindShape;
        m_BackColor = 0x808000;
        m_BackStyle = 0;
        m_BorderColor = 0;
        m_BorderWidth = 1;
        m_FillStyle = 1;
        m_SurroundColor = 0xFF0000;
        m_PictureFile.clear();
        m_DragDrop->Initialize();
        m_Gradient->Initialize();
        m_ShadowColor = 0x808080;
        m_ShadowDropX = 2;
        m_ShadowDropY = 2;
        m_ShadowVisible = false;
        m_Shape = 0;
        return;
    }
    const auto* other = dynamic_cast<const classMxObjShape*>(source);
    if (!other) {
        ReportBadSource(ClassName());
        return;
    }
    CopyShared(*other);
    m_BackColor = other->m_BackColor;
    m_BackStyle = other->m_BackStyle;
    m_BorderColor = other->m_BorderColor;
    m_BorderWidth = other->m_BorderWidth;
    m_FillStyle = other->m_FillStyle;
    m_SurroundColor = other->m_SurroundColor;
    m_PictureFile = other->m_PictureFile;
    m_DragDrop->Initialize(other->m_DragDrop.get());
    m_Gradient->Initialize(other->m_Gradient.get());
    m_ShadowColor = other->m_ShadowColor;
    m_ShadowDropX = other->m_ShadowDropX;
    m_ShadowDropY = other->m_ShadowDropY;
    m_ShadowVisible = other->m_ShadowVisible;
    m_Shape = other->m_Shape;
}

void classMxObjShape::setBackColor(qint32 value)
{
    if (Check(value, 0, INT32_MAX, "BackColor"))
        m_BackColor = value;
}

void classMxObjShape::setBackStyle(int value)
{
    if (Check(value, 0, 5, "BackStyle"))
        m_BackStyle = static_cast<qint16>(value);
}

void classMxObjShape::setBorderColor(qint32 value)
{
    if (Check(value, 0, INT32_MAX, "BorderColor"))
        m_BorderColor = value;
}

void classMxObjShape::setBorderWidth(int value)
{
    // The upper bound is what the 16-bit member can hold: 40000 is refused here, where the bare
    // cast would have made it -25536.
    if (Check(value, 0, 32767, "BorderWidth"))
        m_BorderWidth = static_cast<qint16>(value);
}

void classMxObjShape::setFillStyle(int value)
{
    if (Check(value, 0, 1, "FillStyle"))
        m_FillStyle = static_cast<qint16>(value);
}

void classMxObjShape::setSurroundColor(qint32 value)
{
    if (Check(value, 0, INT32_MAX, "SurroundColor"))
        m_SurroundColor = value;
}

void classMxObjShape::setShadowColor(qint32 value)
{
    if (Check(value, 0, INT32_MAX, "ShadowColor"))
        m_ShadowColor = value;
}

void classMxObjShape::ShowDialog()
{
    // Without an opener nothing happens and the modified flag keeps its value.
    if (SlideDialogOpener* opener = SlideDialogs())
        SetModified(opener->ShowShapeProp(*this, m_ObjType == KindLine));
}

// Self is const when writing and plain when reading. The order of the calls is the file format, so
// moving, adding or dropping one makes existing records unreadable. The object kind is not stored:
// a line and a shape share this layout.
template<typename Self, typename IO>
void classMxObjShape::Fields(Self& self, IO& io)
{
    io.Int32(self.m_BackColor);
    io.Int16(self.m_BackStyle);
    io.Int32(self.m_BorderColor);
    io.Int16(self.m_BorderWidth);
    io.Int16(self.m_FillStyle);
    io.Int32(self.m_SurroundColor);
    io.String(self.m_PictureFile);
    io.Record(*self.m_FxEffect);
    io.Record(*self.m_FXSound);
    io.Record(*self.m_DragDrop);
    io.Record(*self.m_Gradient);
    io.Int16(self.m_Height);
    io.Int16(self.m_Index);
    io.Int16(self.m_Left);
    io.Int32(self.m_ShadowColor);
    io.Int16(self.m_ShadowDropX);
    io.Int16(self.m_ShadowDropY);
    io.Bool16(self.m_ShadowVisible);
    io.Int32(self.m_Shape);
    io.Int16(self.m_top);
    io.Int16(self.m_Width);
}

void classMxObjShape::PutInFile(platform::BinaryWriter& file) const
{
    RecordOut io(file);
    Fields(*this, io);
}

void classMxObjShape::GetFromFile(platform::BinaryReader& file)
{
    RecordIn io(file);
    Fields(*this, io);
}

} // namespace model
