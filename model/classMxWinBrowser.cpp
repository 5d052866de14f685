/*
 * Stores a browser window through one field list that serves both writing and reading, and removes
 * buttons by position. The constructor requests the border, effects and buttons that the list
 * later passes to the stream.
 */
#include "model/classMxWinBrowser.h"
#include "model/Remarks.h"

#include "model/RecordIO.h"
#include "model/classFxBorder.h"
#include "model/classMxEffect.h"
#include "model/classFxEffect.h"

#include "common/Utility.h"

namespace model {

classMxWinBrowser::classMxWinBrowser()
    : classMxWindow(kWinType)
{
    CreateOwned({.fxBorder = true, .mxEffect = true, .fxEffect = true, .buttons = true});
}

template<typename Self, typename IO>
void classMxWinBrowser::Fields(Self& self, IO&& io)
{
    io.Int32(self.m_BackColor);
    io.Record(self.m_FxBorder);
    io.Record(self.m_FxEffect);
    io.Int16(self.m_Height);
    io.Int16(self.m_Id);
    io.Record(self.m_MxEffect);
    io.Int16(self.m_Left);
    io.Bool16(self.m_OptLock);
    io.Int16(self.m_File);
    io.Bool16(self.m_Primary);
    io.Int32(self.m_ScrollBars);
    io.Int16(self.m_top);
    io.Int16(self.m_Width);
    self.Buttons(io);
}

void classMxWinBrowser::PutInFile(platform::BinaryWriter& file) const
{
    Fields(*this, RecordOut(file));
}

void classMxWinBrowser::GetFromFile(platform::BinaryReader& file)
{
    Fields(*this, RecordIn(file));
}

// Positions count from 1: with three buttons, index 3 erases element 2, while 0 or 4 is reported
// and the list stays as it was.
void classMxWinBrowser::RemoveButton(int index)
{
    // The null test comes first, so size() is not called through an empty pointer.
    if (!m_Btn || index < 1 || index > static_cast<int>(m_Btn->size())) {
        ReportInternal(QStringLiteral("classMxWindow.RemoveButton: indice non valido"));
        return;
    }
    m_Btn->erase(m_Btn->begin() + (index - 1));
}

} // namespace model
