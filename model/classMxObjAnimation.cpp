/*
 * Holds an animation's frame names, playback flags and effect records, and copies, resets and
 * stores them. Initialize either resets the object or copies another animation, while the one
 * Fields template serves both reading and writing. The frame list may be shared between copies,
 * whereas border, drag and movement records are held per object and filled in place.
 */
#include "model/classMxObjAnimation.h"

#include "model/SlideDialogOpener.h"

#include <type_traits>

namespace model {

classMxObjAnimation::classMxObjAnimation()
    : SlideObject(KindAnimation, 2000, 1000), m_FrameList(std::make_shared<QStringList>()),
      m_FxBorder(std::make_shared<classFxBorder>()), m_DragDrop(std::make_shared<classDragDrop>()),
      m_MoveEffect(std::make_shared<classMovement>())
{
    m_FxBorder->Initialize();
    m_DragDrop->Initialize();
    m_MoveEffect->Initialize();
}

void classMxObjAnimation::Initialize(const ModelObject* source)
{
    if (!source) {
        ResetShared(2000, 1000);
        m_ObjType = KindAnimation;
        // A new list is made instead of clearing the old one, which copies may share and would
        // then lose their frames.
        m_FrameList = std::make_shared<QStringList>();
        m_FxBorder->Initialize();
        m_DragDrop->Initialize();
        m_MoveEffect->Initialize();
        m_AutoPlay = true;
        m_Enabled = false;
        m_Repeat = true;
        m_Speed = 100;
        return;
    }
    const auto* other = dynamic_cast<const classMxObjAnimation*>(source);
    // A source of another class is reported and leaves the object unchanged.
    if (!other) {
        ReportBadSource(ClassName());
        return;
    }
    CopyShared(*other);
    // Only the pointer is copied, so a frame appended through one object shows in the other until
    // one of them takes a different list.
    m_FrameList = other->m_FrameList;
    m_FxBorder->Initialize(other->m_FxBorder.get());
    m_DragDrop->Initialize(other->m_DragDrop.get());
    m_MoveEffect->Initialize(other->m_MoveEffect.get());
    m_AutoPlay = other->m_AutoPlay;
    m_Enabled = other->m_Enabled;
    m_Repeat = other->m_Repeat;
    m_Speed = other->m_Speed;
}

void classMxObjAnimation::setFrameList(std::shared_ptr<QStringList> frames)
{
    // Null is ignored because Fields uses the list without testing it.
    if (frames)
        m_FrameList = std::move(frames);
}

void classMxObjAnimation::ShowDialog()
{
    if (SlideDialogOpener* opener = SlideDialogs())
        SetModified(opener->ShowAnimationProp(*this));
}

template<typename Self, typename IO>
void classMxObjAnimation::Fields(Self& self, IO& io)
{
    // IO& makes IO deduce to plain RecordIn, which this test relies on. With IO&& a named reader
    // would deduce RecordIn& and take the writing branch.
    if constexpr (std::is_same_v<IO, RecordIn>) {
        qint16 count = 0;
        io.Int16(count);
        io.File().CheckCount(count, 2);
        // Names are added to what the list holds: three present and two read leave five.
        for (int i = 0; i < count; ++i)
            self.m_FrameList->append(io.File().ReadString());
    } else {
        io.Int16(static_cast<qint16>(self.m_FrameList->size()));
        for (const QString& frame : *self.m_FrameList)
            io.String(frame);
    }
    io.Record(*self.m_FxBorder);
    io.Record(*self.m_FxEffect);
    io.Record(*self.m_FXSound);
    io.Record(*self.m_DragDrop);
    Movement(io, *self.m_MoveEffect, KindAnimation);
    // The last nine values take 16 bits each, 18 bytes together, and must stay in this order.
    io.Bool16(self.m_AutoPlay);
    io.Bool16(self.m_Enabled);
    io.Int16(self.m_Height);
    io.Int16(self.m_Index);
    io.Int16(self.m_Left);
    io.Bool16(self.m_Repeat);
    io.Int16(self.m_Speed);
    io.Int16(self.m_top);
    io.Int16(self.m_Width);
}

void classMxObjAnimation::PutInFile(platform::BinaryWriter& file) const
{
    RecordOut io(file);
    Fields(*this, io);
}

void classMxObjAnimation::GetFromFile(platform::BinaryReader& file)
{
    RecordIn io(file);
    Fields(*this, io);
}

} // namespace model
