/*
 * Holds an object's sound with its playback values and the wait after it, and stores them as a
 * record whose shape depends on the sound file name. An empty name means no sound, and then
 * volume, frequency and pan are left out of the record. The reader takes the same decision from
 * the name it has just read.
 */
#include "model/classFXSound.h"
#include "model/Remarks.h"

#include "common/Utility.h"
#include "model/SlideDialogOpener.h"
#include "platform/core/BinaryRecord.h"

namespace model {

void classFXSound::Initialize(const ModelObject* source)
{
    if (!source) {
        m_SndFile.clear();
        m_Volume = 100;
        m_Frequency = 1;
        m_Pan = 0;
        m_Delay = 0;
        m_HidePrevObj = false;
        return;
    }
    const auto* other = dynamic_cast<const classFXSound*>(source);
    // A source of another type is reported and leaves the record as it was.
    if (!other) {
        // The name the reports of this record have always carried.
        ReportBadSource(QStringLiteral("classSound"));
        return;
    }
    m_SndFile = other->m_SndFile;
    m_Volume = other->m_Volume;
    m_Frequency = other->m_Frequency;
    m_Pan = other->m_Pan;
    m_Delay = other->m_Delay;
    m_HidePrevObj = other->m_HidePrevObj;
}

void classFXSound::setVolume(int value)
{
    // The test runs on the full int, because narrowing first would let 65586 pass as 50.
    if (value < 0 || value > 100) {
        ReportInternal(QStringLiteral("classFXSound.Volume: Valore fuori dai limiti."));
        return;
    }
    m_Volume = static_cast<qint16>(value);
}

void classFXSound::ShowDialog(qint32 objType)
{
    if (SlideDialogOpener* opener = SlideDialogs())
        m_Modified = opener->ShowFXSound(*this, objType);
}

void classFXSound::PutInFile(platform::BinaryWriter& file) const
{
    file.WriteString(m_SndFile);
    if (!m_SndFile.isEmpty()) {
        file.WriteInt16(m_Volume);
        file.WriteInt32(m_Frequency);
        file.WriteInt16(m_Pan);
    }
    // Written with or without a sound, since a silent object can still wait or hide its
    // predecessor.
    file.WriteInt16(m_Delay);
    file.WriteBool16(m_HidePrevObj);
}

void classFXSound::GetFromFile(platform::BinaryReader& file)
{
    m_SndFile = file.ReadString();
    if (!m_SndFile.isEmpty()) {
        m_Volume = file.ReadInt16();
        m_Frequency = file.ReadInt32();
        m_Pan = file.ReadInt16();
    } else {
        // Nothing was stored for the volume, so an earlier one must not linger.
        m_Volume = 100;
    }
    m_Delay = file.ReadInt16();
    m_HidePrevObj = file.ReadBool16();
}

} // namespace model
