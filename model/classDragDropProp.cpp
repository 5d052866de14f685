/*
 * Keeps a slide's drag-and-drop settings and moves them to and from its file. Initialize sets the
 * defaults of a new slide, while GetFromFile replaces the same fields with a stored record. The
 * two sound getters share the slot chosen beforehand with setIndex, so a caller sets the index
 * first. ShowDialog hands the object itself to the opener, which edits it in place.
 */
#include "model/classDragDropProp.h"

#include "model/SlideDialogOpener.h"
#include "platform/core/BinaryRecord.h"
#include "platform/core/Numbers.h"
#include "platform/core/ScreenMetrics.h"

namespace model {

// At 15 twips per pixel the tolerance becomes 150. The slot index, DocPath and Modified keep their
// values.
void classDragDropProp::Initialize()
{
    // Ten pixels of tolerance, in twips.
    m_DELTA = static_cast<qint16>(platform::RoundHalfEven(10.0 * platform::ScreenMetrics::TwipsPerPixelX()));
    m_CoposeCompleteSound.clear();
    for (int slot = 0; slot < kSoundSlots; ++slot) {
        m_CorrectPosSound[slot].clear();
        m_NotCorrectPosSound[slot].clear();
    }
    m_AllowQuestion = false;
    m_QstDescription.clear();
    m_QstScoreTrue = 1;
    m_QstScoreFalse = 0;
}

QString classDragDropProp::CorrectPosSound() const
{
    // Tested before the cast, since -1 as size_t would be a huge index.
    if (m_Index < 0 || m_Index >= kSoundSlots)
        return QString();
    return m_CorrectPosSound[static_cast<size_t>(m_Index)];
}

QString classDragDropProp::NotCorrectPosSound() const
{
    if (m_Index < 0 || m_Index >= kSoundSlots)
        return QString();
    return m_NotCorrectPosSound[static_cast<size_t>(m_Index)];
}

void classDragDropProp::ShowDialog()
{
    if (SlideDialogOpener* opener = SlideDialogs())
        m_Modified = opener->ShowDragDropProp(*this);
}

void classDragDropProp::PutInFile(platform::BinaryWriter& file) const
{
    // An empty text takes 2 bytes, so eight of them plus four 16-bit values give 24.
    file.WriteInt16(m_DELTA);
    file.WriteString(m_CoposeCompleteSound);
    for (int slot = 0; slot < kSoundSlots; ++slot) {
        file.WriteString(m_CorrectPosSound[slot]);
        file.WriteString(m_NotCorrectPosSound[slot]);
    }
    file.WriteBool16(m_AllowQuestion);
    file.WriteString(m_QstDescription);
    file.WriteInt16(m_QstScoreTrue);
    file.WriteInt16(m_QstScoreFalse);
}

void classDragDropProp::GetFromFile(platform::BinaryReader& file)
{
    // Must follow the order of PutInFile exactly, because the record carries no field names.
    m_DELTA = file.ReadInt16();
    m_CoposeCompleteSound = file.ReadString();
    for (int slot = 0; slot < kSoundSlots; ++slot) {
        m_CorrectPosSound[slot] = file.ReadString();
        m_NotCorrectPosSound[slot] = file.ReadString();
    }
    m_AllowQuestion = file.ReadBool16();
    m_QstDescription = file.ReadString();
    m_QstScoreTrue = file.ReadInt16();
    m_QstScoreFalse = file.ReadInt16();
}

} // namespace model
