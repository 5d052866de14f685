#include "model/classDragDrop.h"

#include "model/SlideDialogOpener.h"
#include "platform/core/BinaryRecord.h"

namespace model {

void classDragDrop::Initialize(const ModelObject* source)
{
    if (!source) {
        m_DragObject = false;
        m_ResetPosition = false;
        m_CheckPosition = false;
        m_Targets.fill(Target{});
    } else if (const auto* other = dynamic_cast<const classDragDrop*>(source)) {
        m_DragObject = other->m_DragObject;
        m_ResetPosition = other->m_ResetPosition;
        m_CheckPosition = other->m_CheckPosition;
        m_Targets = other->m_Targets;
    } else {
        ReportBadSource(ClassName());
        return;
    }
    m_PositionIsCorrect = false;
}

const classDragDrop::Target* classDragDrop::Selected() const
{
    if (m_Index < 0 || m_Index >= kTargets)
        return nullptr;
    return &m_Targets[static_cast<size_t>(m_Index)];
}

bool classDragDrop::CorrectPosEnabled() const
{
    const Target* target = Selected();
    return target && target->enabled;
}

qint16 classDragDrop::Left() const
{
    const Target* target = Selected();
    return target ? target->left : 0;
}

qint16 classDragDrop::top() const
{
    const Target* target = Selected();
    return target ? target->top : 0;
}

void classDragDrop::ShowDialog()
{
    if (SlideDialogOpener* opener = SlideDialogs())
        m_Modified = opener->ShowDragDrop(*this);
}

void classDragDrop::PutInFile(platform::BinaryWriter& file) const
{
    file.WriteBool16(m_DragObject);
    file.WriteBool16(m_ResetPosition);
    file.WriteBool16(m_CheckPosition);
    for (const Target& target : m_Targets) {
        file.WriteBool16(target.enabled);
        if (target.enabled) {
            file.WriteInt16(target.left);
            file.WriteInt16(target.top);
        }
    }
}

void classDragDrop::GetFromFile(platform::BinaryReader& file)
{
    m_DragObject = file.ReadBool16();
    m_ResetPosition = file.ReadBool16();
    m_CheckPosition = file.ReadBool16();
    for (Target& target : m_Targets) {
        target.enabled = file.ReadBool16();
        if (target.enabled) {
            target.left = file.ReadInt16();
            target.top = file.ReadInt16();
        }
    }
}

} // namespace model
