/*
 * Holds a sound track's file names, loop flag and volumes, and writes and reads them as a binary
 * record through one shared field list.
 */
#include "model/classSoundTrack.h"

#include "model/RecordIO.h"

namespace model {

// Self is const for writing and mutable for reading. The order of the io calls is the record
// layout, so a change here affects both directions.
template<typename Self, typename IO>
void classSoundTrack::Fields(Self& self, IO&& io)
{
    for (auto& name : self.m_Files)
        io.String(name);
    io.Bool16(self.m_LoopList);
    io.Int16(self.m_WaveVolume);
    io.Int16(self.m_MidiVolume);
}

void classSoundTrack::Inizialize()
{
    m_Files.fill(QString());
    m_LoopList = false;
    m_WaveVolume = 100;
    m_MidiVolume = 100;
}

void classSoundTrack::PutFileName(const QString& sFileName, int iIndex)
{
    if (iIndex >= 0 && iIndex < kSlots)
        m_Files[static_cast<size_t>(iIndex)] = sFileName;
}

QString classSoundTrack::GetFileName(int iIndex) const
{
    // A slot outside 0 to kSlots - 1 reads as an empty name; PutFileName ignores one silently.
    if (iIndex < 0 || iIndex >= kSlots)
        return QString();
    return m_Files[static_cast<size_t>(iIndex)];
}

void classSoundTrack::PutInFile(platform::BinaryWriter& file) const
{
    Fields(*this, RecordOut(file));
}

void classSoundTrack::GetFromFile(platform::BinaryReader& file)
{
    // Read into a copy so a damaged record leaves the track as it was.
    classSoundTrack read = *this;
    Fields(read, RecordIn(file));
    *this = read;
}

} // namespace model
