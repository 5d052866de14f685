/*
 * Holds a video on a slide, with its file name, border and playback switches, and moves it to and
 * from a binary record. Initialize resets it or copies another video, and both file methods share
 * the field list in Fields. The constructor relies on the defaults in the class, which must agree
 * with those Initialize sets.
 */
#include "model/classMxObjVideo.h"

#include "model/SlideDialogOpener.h"

namespace model {

classMxObjVideo::classMxObjVideo()
    : SlideObject(KindVideo, 2000, 1000), m_FxBorder(std::make_shared<classFxBorder>())
{
    m_FxBorder->Initialize();
}

void classMxObjVideo::Initialize(const ModelObject* source)
{
    if (!source) {
        ResetShared(2000, 1000);
        m_ObjType = KindVideo;
        m_Autosize = 1;
        m_FileName.clear();
        m_FxBorder->Initialize();
        m_Repeat = false;
        m_StopSound = false;
        m_HideAtEnd = false;
        m_AutoPlay = true;
        m_Enabled = false;
        m_Speed = 0;
        return;
    }
    // The cast guards the copy: a source that is not a video is reported before any member has
    // changed.
    const auto* other = dynamic_cast<const classMxObjVideo*>(source);
    if (!other) {
        ReportBadSource(ClassName());
        return;
    }
    CopyShared(*other);
    m_Autosize = other->m_Autosize;
    m_FileName = other->m_FileName;
    // The border is filled from the source's border, so each video keeps its own object.
    m_FxBorder->Initialize(other->m_FxBorder.get());
    m_Repeat = other->m_Repeat;
    m_StopSound = other->m_StopSound;
    m_HideAtEnd = other->m_HideAtEnd;
    m_AutoPlay = other->m_AutoPlay;
    m_Enabled = other->m_Enabled;
    m_Speed = other->m_Speed;
}

void classMxObjVideo::setAutosize(int value)
{
    if (Check(value, 0, 5, "Autosize"))
        m_Autosize = static_cast<qint16>(value);
}

void classMxObjVideo::ShowDialog()
{
    if (SlideDialogOpener* opener = SlideDialogs())
        SetModified(opener->ShowVideoProp(*this));
}

// The call order is the file layout and must stay as it is. Note that top does not follow Left but
// stands between AutoPlay and Enabled, and that the switches take 16 bits each.
template<typename Self, typename IO>
void classMxObjVideo::Fields(Self& self, IO& io)
{
    io.Int16(self.m_Autosize);
    io.String(self.m_FileName);
    io.Record(*self.m_FxBorder);
    io.Record(*self.m_FxEffect);
    io.Record(*self.m_FXSound);
    io.Int16(self.m_Height);
    io.Int16(self.m_Index);
    io.Int16(self.m_Left);
    io.Bool16(self.m_Repeat);
    io.Bool16(self.m_StopSound);
    io.Bool16(self.m_HideAtEnd);
    io.Bool16(self.m_AutoPlay);
    io.Int16(self.m_top);
    io.Bool16(self.m_Enabled);
    io.Int16(self.m_Speed);
    io.Int16(self.m_Width);
}

void classMxObjVideo::PutInFile(platform::BinaryWriter& file) const
{
    RecordOut io(file);
    Fields(*this, io);
}

void classMxObjVideo::GetFromFile(platform::BinaryReader& file)
{
    RecordIn io(file);
    Fields(*this, io);
}

} // namespace model
