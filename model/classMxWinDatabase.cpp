/*
 * Writes and reads a form window by running the same field list over a writer or a reader, so the
 * two directions cannot drift apart in order.
 */
#include "model/classMxWinDatabase.h"

#include "model/RecordIO.h"
#include "model/classMxEffect.h"

namespace model {

classMxWinDatabase::classMxWinDatabase()
    : classMxWindow(kWinType)
{
    CreateOwned({.mxEffect = true, .links = true});
}

// Self is const when called from PutInFile and mutable from GetFromFile, which lets one body serve
// both.
template<typename Self, typename IO>
void classMxWinDatabase::Fields(Self& self, IO&& io)
{
    io.Int16(self.m_File);
    io.Int16(self.m_Height);
    io.Int16(self.m_Id);
    io.Record(self.m_MxEffect);
    io.Int16(self.m_Left);
    io.Bool16(self.m_OptLock);
    io.Bool16(self.m_Primary);
    io.Int16(self.m_top);
    io.Int16(self.m_Width);
    self.Links(io);
}

void classMxWinDatabase::PutInFile(platform::BinaryWriter& file) const
{
    Fields(*this, RecordOut(file));
}

void classMxWinDatabase::GetFromFile(platform::BinaryReader& file)
{
    Fields(*this, RecordIn(file));
}

} // namespace model
