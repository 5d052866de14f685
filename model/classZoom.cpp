/*
 * Holds the zoom settings of an image window, moves them to and from a binary record and lets the
 * user edit them in a dialog. One template names the record's fields in order, and both reading
 * and writing run through it, so the two directions cannot drift apart. Loading takes stored
 * values unchecked; ShowDialog brings them into the range of its controls and copies them back
 * only when the dialog reports success.
 */
#include "model/classZoom.h"

#include "model/DialogOpener.h"
#include "model/RecordIO.h"

#include <algorithm>

namespace model {

namespace {

// A stored value that the dialog's option buttons do not offer selects the
// first one.
int Option(qint32 value, int last)
{
    // Option(3, 3) keeps 3, while Option(4, 3) and Option(-1, 3) both give 0.
    return (value >= 0 && value <= last) ? value : 0;
}

} // namespace

// Self is const when writing and plain when reading. The order of the calls is the record layout,
// which differs from the order of the members in the class; swapping two lines would misread
// existing records.
template<typename Self, typename IO>
void classZoom::Fields(Self& self, IO&& io)
{
    io.Int32(self.m_ActionMode);
    io.Int32(self.m_MoveMode);
    io.Int32(self.m_ZoomMode);
    io.Bool16(self.m_Active);
    io.Int16(self.m_Factor);
    io.Int16(self.m_GlassesHeight);
    io.Int16(self.m_GlassesWidth);
    io.Int16(self.m_GlassesFactor);
    io.Int16(self.m_MoveStep);
}

void classZoom::Initialize()
{
    m_Active = false;
    m_Factor = 100;
    m_ActionMode = 0;
    m_ZoomMode = 0;
    m_MoveMode = 0;
    m_GlassesWidth = 60;
    m_GlassesHeight = 50;
    m_GlassesFactor = 200;
    m_MoveStep = 1;
}

void classZoom::setFactor(int value)
{
    // The check sees the full int, before the cast: 65636 narrowed first would wrap to 100 and
    // pass.
    if (CheckRange(value, 1, 1000, QStringLiteral("classZoom.Factor")))
        m_Factor = static_cast<qint16>(value);
}

void classZoom::ShowDialog()
{
    DialogOpener* opener = Dialogs();
    // Cleared before the opener is tested, so a missing opener and a cancelled dialog both leave
    // Modified false.
    m_Modified = false;
    if (!opener)
        return;
    ZoomDialog dialog;
    dialog.WinImage = m_WinImage;
    dialog.optActionMode = Option(m_ActionMode, 3);
    dialog.optMoveMode = Option(m_MoveMode, 1);
    dialog.OptZoomMode = Option(m_ZoomMode, 3);
    dialog.chkActive = m_Active;
    // Scroll bars take only values within their range.
    dialog.vsbFactor = std::clamp<int>(m_Factor, 0, 1000);
    // A stored height of 0 shows as 20, and accepting the dialog then stores 20.
    dialog.vsbHeight = std::clamp<int>(m_GlassesHeight, 20, 200);
    dialog.vsbWidth = std::clamp<int>(m_GlassesWidth, 20, 200);
    dialog.vsbGlassesFactor = std::clamp<int>(m_GlassesFactor, 10, 1000);
    dialog.vsbMoveStep = std::clamp<int>(m_MoveStep, 1, 10);
    if (!opener->ShowZoom(dialog))
        return;
    m_ActionMode = dialog.optActionMode;
    m_MoveMode = dialog.optMoveMode;
    m_ZoomMode = dialog.OptZoomMode;
    // The factor's scroll bar starts at 0, which the factor refuses.
    setFactor(dialog.vsbFactor);
    m_GlassesHeight = static_cast<qint16>(dialog.vsbHeight);
    m_GlassesWidth = static_cast<qint16>(dialog.vsbWidth);
    m_GlassesFactor = static_cast<qint16>(dialog.vsbGlassesFactor);
    m_MoveStep = static_cast<qint16>(dialog.vsbMoveStep);
    m_Active = dialog.chkActive;
    m_Modified = true;
}

void classZoom::PutInFile(platform::BinaryWriter& file) const
{
    Fields(*this, RecordOut(file));
}

void classZoom::GetFromFile(platform::BinaryReader& file)
{
    Fields(*this, RecordIn(file));
}

} // namespace model
