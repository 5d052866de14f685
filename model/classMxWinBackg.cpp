/*
 * Saves and loads a background window through one field list, Fields, which PutInFile runs with a
 * writer and GetFromFile with a reader, so both directions share one order.
 */
#include "model/classMxWinBackg.h"

#include "model/RecordIO.h"
#include "model/classFxEffect.h"

namespace model {

classMxWinBackg::classMxWinBackg()
    : classMxWindow(kWinType)
{
    // No border or MxEffect is requested, and Fields records neither.
    CreateOwned({.fxEffect = true, .buttons = true, .textFields = true});
}

template<typename Self, typename IO>
void classMxWinBackg::Fields(Self& self, IO&& io)
{
    io.Int16(self.m_File);
    io.Record(self.m_FxEffect);
    io.Int16(self.m_Height);
    io.Int16(self.m_Id);
    io.Bool16(self.m_Primary);
    io.Int16(self.m_Width);
    self.Buttons(io);
    self.TextFields(io);
}

void classMxWinBackg::PutInFile(platform::BinaryWriter& file) const
{
    Fields(*this, RecordOut(file));
}

void classMxWinBackg::GetFromFile(platform::BinaryReader& file)
{
    Fields(*this, RecordIn(file));
}

} // namespace model
