/*
 * Keeps a picture window's defaults and its record, adding a zoom object to what the base window
 * holds. The constructor makes that object, so Initialize and Fields can use it without a null
 * test.
 */
#include "model/classMxWinImage.h"

#include "model/RecordIO.h"
#include "model/classFxBorder.h"
#include "model/classMxEffect.h"
#include "model/classZoom.h"

namespace model {

classMxWinImage::classMxWinImage()
    : classMxWindow(kWinType)
    , m_ZoomProp(std::make_shared<classZoom>())
{
    CreateOwned({.fxBorder = true, .mxEffect = true, .buttons = true});
}

void classMxWinImage::Initialize()
{
    classMxWindow::Initialize();
    // Resets the existing zoom object in place; the pointer is const, so holders of ZoomProp() see
    // the new values.
    m_ZoomProp->Initialize();
}

template<typename Self, typename IO>
void classMxWinImage::Fields(Self& self, IO&& io)
{
    io.Record(self.m_FxBorder);
    io.Int16(self.m_File);
    io.Int16(self.m_Height);
    io.Int16(self.m_Id);
    io.Record(self.m_MxEffect);
    io.Int32(self.m_ImageMode);
    io.Int16(self.m_Left);
    io.Bool16(self.m_OptLock);
    io.Bool16(self.m_Primary);
    io.Int32(self.m_ScrollBars);
    io.Int16(self.m_top);
    io.Int16(self.m_Width);
    io.Int32(self.m_BackColor);
    // Passed as an object, not as a pointer, because the const pointer cannot be replaced on
    // reading.
    io.Record(*self.m_ZoomProp);
    self.Buttons(io);
}

void classMxWinImage::PutInFile(platform::BinaryWriter& file) const
{
    Fields(*this, RecordOut(file));
}

void classMxWinImage::GetFromFile(platform::BinaryReader& file)
{
    Fields(*this, RecordIn(file));
}

} // namespace model
