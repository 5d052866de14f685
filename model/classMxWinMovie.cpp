/*
 * Stores a movie window through one field list for both directions and lets the user edit its
 * playback settings. ShowDialog copies the settings into a dialog struct, hands it to the opener
 * and takes the values back only on confirmation.
 */
#include "model/classMxWinMovie.h"

#include "model/RecordIO.h"
#include "model/classFxBorder.h"
#include "model/classMxEffect.h"
#include "model/DocumentDialogOpener.h"

#include "common/Utility.h"
#include "platform/ui/Events.h"

namespace model {

classMxWinMovie::classMxWinMovie()
    : classMxWindow(kWinType)
{
    CreateOwned({.fxBorder = true, .mxEffect = true});
}

template<typename Self, typename IO>
void classMxWinMovie::Fields(Self& self, IO&& io)
{
    io.Bool16(self.m_AutoPlay);
    io.Bool16(self.m_Enabled);
    io.Record(self.m_FxBorder);
    io.Int16(self.m_File);
    io.Int16(self.m_Height);
    io.Int16(self.m_Id);
    io.Record(self.m_MxEffect);
    io.Int16(self.m_Left);
    io.Bool16(self.m_OptLoop);
    io.Bool16(self.m_OptLock);
    io.Bool16(self.m_Primary);
    io.Bool16(self.m_OptToolBar);
    io.Int16(self.m_Speed);
    io.Bool16(self.m_StopSound);
    io.Int16(self.m_top);
    io.Int16(self.m_Width);
}

void classMxWinMovie::PutInFile(platform::BinaryWriter& file) const
{
    Fields(*this, RecordOut(file));
}

void classMxWinMovie::GetFromFile(platform::BinaryReader& file)
{
    Fields(*this, RecordIn(file));
}

void classMxWinMovie::ShowDialog()
{
    DocumentDialogOpener* opener = DocumentDialogs();
    // With no opener registered, neither the settings nor m_Modified change.
    if (!opener)
        return;
    VideoPropDialog d;
    d.chkAutoPlay = common::Utility::BoolToInt(m_AutoPlay);
    d.chkEnabled = common::Utility::BoolToInt(m_Enabled);
    d.chkRepeat = common::Utility::BoolToInt(m_OptLoop);
    d.chkControl = common::Utility::BoolToInt(m_OptToolBar);
    d.chkStopSound = common::Utility::BoolToInt(m_StopSound);
    d.txtFrequency = QString::number(m_Speed);
    // Speed goes out as both text and slider value, but only the slider value is read back.
    d.sldFrequency = m_Speed;
    const bool confirmed = opener->ShowVideoProp(d);
    platform::DoEvents();
    if (!confirmed) {
        // The dialog worked on the copy d, so cancelling needs no restoring of the settings.
        m_Modified = false;
        return;
    }
    // Only 1 counts as checked; any other value turns the setting off.
    m_AutoPlay = d.chkAutoPlay == 1;
    m_Enabled = d.chkEnabled == 1;
    m_OptLoop = d.chkRepeat == 1;
    m_OptToolBar = d.chkControl == 1;
    m_StopSound = d.chkStopSound == 1;
    // Clamped as an int before narrowing, so 40000 becomes 100 instead of wrapping in the cast.
    m_Speed = static_cast<qint16>(qBound(-100, d.sldFrequency, 100));
    m_Modified = true;
}

} // namespace model
