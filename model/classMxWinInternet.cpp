/*
 * Stores a web page window by passing one field list to a writer or a reader, the order of its
 * calls being the record's layout.
 */
#include "model/classMxWinInternet.h"

#include "model/RecordIO.h"
#include "model/classFxBorder.h"
#include "model/classMxEffect.h"

namespace model {

classMxWinInternet::classMxWinInternet()
    : classMxWindow(kWinType)
{
    CreateOwned({.fxBorder = true, .mxEffect = true});
}

// Fields carry no tags here, so inserting or moving a call changes how existing records are read.
template<typename Self, typename IO>
void classMxWinInternet::Fields(Self& self, IO&& io)
{
    io.Record(self.m_FxBorder);
    io.Int16(self.m_File);
    io.Int16(self.m_Height);
    io.Int16(self.m_Id);
    io.Record(self.m_MxEffect);
    io.Int16(self.m_Left);
    io.Bool16(self.m_OptLock);
    io.Bool16(self.m_Primary);
    io.Int32(self.m_ScrollBars);
    io.Int16(self.m_top);
    io.Int16(self.m_Width);
}

void classMxWinInternet::PutInFile(platform::BinaryWriter& file) const
{
    Fields(*this, RecordOut(file));
}

void classMxWinInternet::GetFromFile(platform::BinaryReader& file)
{
    Fields(*this, RecordIn(file));
}

} // namespace model
