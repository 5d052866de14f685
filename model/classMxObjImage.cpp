/*
 * Holds a picture's file name, sizing, orientation and transparency with its border and drag
 * records, and resets, copies and stores them. Initialize without a source restores the defaults,
 * and with one it copies another picture. Both file methods pass through Fields, so a field added
 * there is read and written at the same place.
 */
#include "model/classMxObjImage.h"

#include "model/SlideDialogOpener.h"

namespace model {

classMxObjImage::classMxObjImage()
    : SlideObject(KindPicture, 2000, 1000), m_FxBorder(std::make_shared<classFxBorder>()),
      m_DragDrop(std::make_shared<classDragDrop>())
{
    m_FxBorder->Initialize();
    m_DragDrop->Initialize();
}

void classMxObjImage::Initialize(const ModelObject* source)
{
    if (!source) {
        ResetShared(2000, 1000);
        m_ObjType = KindPicture;
        m_Autosize = 1;
        m_FileName.clear();
        // Border and drag records are reset in place, so references from FxBorder() and DragDrop()
        // stay valid.
        m_FxBorder->Initialize();
        m_DragDrop->Initialize();
        m_ShowFlipped = false;
        m_ShowReversed = false;
        m_ShowRotated = 0;
        m_Transparent = false;
        m_TransparentColor = 0;
        return;
    }
    const auto* other = dynamic_cast<const classMxObjImage*>(source);
    // The cast gives null for a source of another class; that is reported before a single member
    // has changed.
    if (!other) {
        ReportBadSource(ClassName());
        return;
    }
    CopyShared(*other);
    m_Autosize = other->m_Autosize;
    m_FileName = other->m_FileName;
    // The contents are copied into this object's own border and drag records, so later edits to
    // one picture do not reach the other.
    m_FxBorder->Initialize(other->m_FxBorder.get());
    m_DragDrop->Initialize(other->m_DragDrop.get());
    m_ShowFlipped = other->m_ShowFlipped;
    m_ShowReversed = other->m_ShowReversed;
    m_ShowRotated = other->m_ShowRotated;
    m_Transparent = other->m_Transparent;
    m_TransparentColor = other->m_TransparentColor;
}

void classMxObjImage::setAutosize(int value)
{
    if (Check(value, 0, 5, "Autosize"))
        m_Autosize = static_cast<qint16>(value);
}

void classMxObjImage::setTransparentColor(qint32 value)
{
    if (Check(value, 0, INT32_MAX, "TransparentColor"))
        m_TransparentColor = value;
}

void classMxObjImage::ShowDialog()
{
    // The dialog works on this object directly and its answer becomes the modified mark. Without
    // an opener the mark stays as it was.
    if (SlideDialogOpener* opener = SlideDialogs())
        SetModified(opener->ShowImageProp(*this));
}

template<typename Self, typename IO>
void classMxObjImage::Fields(Self& self, IO& io)
{
    io.Int16(self.m_Autosize);
    io.String(self.m_FileName);
    io.Record(*self.m_FxBorder);
    io.Record(*self.m_FxEffect);
    io.Record(*self.m_FXSound);
    io.Record(*self.m_DragDrop);
    // From here to the end come nine 16-bit values and one 32-bit colour, 22 bytes in all. Moving,
    // adding or dropping one shifts what follows and makes existing files unreadable.
    io.Int16(self.m_Height);
    io.Int16(self.m_Index);
    io.Int16(self.m_Left);
    io.Bool16(self.m_ShowFlipped);
    io.Bool16(self.m_ShowReversed);
    io.Int16(self.m_ShowRotated);
    io.Int16(self.m_top);
    io.Bool16(self.m_Transparent);
    io.Int32(self.m_TransparentColor);
    io.Int16(self.m_Width);
}

void classMxObjImage::PutInFile(platform::BinaryWriter& file) const
{
    RecordOut io(file);
    Fields(*this, io);
}

// Members are filled as they are read, so a read that throws partway leaves the earlier ones
// already changed.
void classMxObjImage::GetFromFile(platform::BinaryReader& file)
{
    RecordIn io(file);
    Fields(*this, io);
}

} // namespace model
