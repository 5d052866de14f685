/*
 * Moves a document's settings between memory, the file record and the properties dialog. One field
 * list serves both reading and writing, so the two cannot drift apart, and a record is read into a
 * copy first so that a failed read changes nothing. The pointers and the click sound are indexes
 * into the document's file list, so their paths can be built or set only while that document is
 * alive. The dialog takes its values from here and hands them back once confirmed; the document
 * folder must be set before that, because chosen files are copied into it.
 */
#include "model/classOvdProperties.h"
#include "model/Remarks.h"

#include "model/DocumentDialogOpener.h"
#include "model/RecordIO.h"
#include "model/classOvdDocument.h"

#include "common/Utility.h"
#include "platform/core/ConstantTime.h"
#include "platform/core/Numbers.h"
#include "platform/core/ScreenMetrics.h"
#include "platform/core/UserPaths.h"

#include <QSize>
#include <algorithm>

namespace model {

namespace {

const QString kClass = QStringLiteral("classOvdProperties.");

// A drive letter alone counts as a folder too: "C:a.wav" gives true, "a.wav" false.
bool HasFolder(const QString& name)
{
    return name.contains(QLatin1Char('\\')) || name.contains(QLatin1Char(':'));
}

} // namespace

classOvdProperties::classOvdProperties()
{
    // Today's screens would give stages whose twips overflow the 16-bit
    // sizes of the records; the dialog's range keeps them within.
    const QSize screen = platform::ScreenMetrics::SizeInPixels();
    // A 1920 x 1080 screen gives 1280 x 1024: each side is limited on its own, so the screen's
    // proportions may be lost.
    m_DocResX = static_cast<qint16>(std::clamp(screen.width(), kMinResX, kMaxResX));
    m_DocResY = static_cast<qint16>(std::clamp(screen.height(), kMinResY, kMaxResY));
}

// The order of these calls is the file format: moving, adding or dropping one makes existing files
// unreadable. Self is const when writing and not when reading, which lets one list serve both.
template<typename Self, typename IO>
void classOvdProperties::Fields(Self& self, IO&& io)
{
    io.Bool16(self.m_KeepSoundTrack);
    io.Bool16(self.m_KeepLanguage);
    io.String(self.m_Password);
    io.Int16(self.m_DocResX);
    io.Int16(self.m_DocResY);
    io.Int16(self.m_DefaultPointer);
    io.Int16(self.m_ButtonPointer);
    io.Int16(self.m_OnClickSound);
    io.Int32(self.m_BackgColor);
    io.Record(*self.m_SoundTrack);
}

void classOvdProperties::PutInFile(platform::BinaryWriter& file) const
{
    Fields(*this, RecordOut(file));
}

// Reads into a copy and takes it over only at the end, so an error thrown halfway leaves these
// properties as they were. The copy also carries the document, its folder and the modified flag,
// which the record does not hold, through the final assignment.
void classOvdProperties::GetFromFile(platform::BinaryReader& file)
{
    classOvdProperties read = *this;
    // The copied properties would share the live sound track by pointer, and the read would fill
    // it directly; its own track keeps a failed read away from the live one.
    read.m_SoundTrack = std::make_shared<classSoundTrack>(*m_SoundTrack);
    Fields(read, RecordIn(file));
    // The sound track object stays the one callers hold.
    const auto track = m_SoundTrack;
    *track = *read.m_SoundTrack;
    *this = read;
    // The assignment above put the temporary track's pointer here; the old object, which now has
    // the new content, goes back in its place.
    m_SoundTrack = track;
}

bool classOvdProperties::PasswordMatches(const QString& typed) const
{
    return platform::ConstantTimeEquals(m_Password, typed);
}

// The member name serves only the internal report, to tell which property was asked for without a
// document.
QString classOvdProperties::FilePath(qint16 index, const char* member) const
{
    const auto doc = Doc();
    if (!doc) {
        ReportInternal(kClass + QLatin1String(member) + QStringLiteral(": oggetto Doc non assegnato"));
        return QString();
    }
    if (index == -1)
        return QString();
    // The document's path comes without a final "\", so "C:\Doc" and the entry "arrow.cur" give
    // "C:\Doc\arrow.cur".
    return doc->Path() + QLatin1Char('\\') + doc->FileList()->GetItem(index);
}

// Changes the index in place; without a document it is reported and the index keeps its old value.
void classOvdProperties::SetFile(qint16& index, const QString& value, const char* member)
{
    const auto doc = Doc();
    if (!doc) {
        ReportInternal(kClass + QLatin1String(member) + QStringLiteral(": oggetto Doc non assegnato"));
        return;
    }
    index = static_cast<qint16>(doc->FileList()->AddItem(common::Utility::MakeRelativeName(doc->Path(), value)));
}

QString classOvdProperties::DefaultPointer() const { return FilePath(m_DefaultPointer, "DefaultPointer"); }
void classOvdProperties::setDefaultPointer(const QString& value) { SetFile(m_DefaultPointer, value, "DefaultPointer"); }
QString classOvdProperties::ButtonPointer() const { return FilePath(m_ButtonPointer, "ButtonPointer"); }
void classOvdProperties::setButtonPointer(const QString& value) { SetFile(m_ButtonPointer, value, "ButtonPointer"); }
QString classOvdProperties::OnClickSound() const { return FilePath(m_OnClickSound, "OnClickSound"); }
void classOvdProperties::setOnClickSound(const QString& value) { SetFile(m_OnClickSound, value, "OnClickSound"); }

// The old name is released before the choice is entered, even when the choice is the same, so each
// confirmed dialog pairs one release with at most one entry. Without a document nothing happens,
// and nothing is reported.
void classOvdProperties::TakeChosenFile(qint16& index, const QString& tag)
{
    const auto doc = Doc();
    if (!doc)
        return;
    doc->FileList()->RemoveItem(static_cast<int>(index));
    // A blank tag means the user wants no file: the old name is already released, and only the
    // index has to be cleared.
    if (common::Utility::TrimBlanks(tag).isEmpty()) {
        index = -1;
        return;
    }
    // A name shown without a folder is the document folder's own.
    const QString chosen = HasFolder(tag) ? tag : m_DocPath + QLatin1Char('\\') + tag;
    common::Utility::CopyIntoFolder(chosen, m_DocPath);
    // Only the bare name is entered, since the file now belongs to the document's folder:
    // "D:\Sounds\click.wav" becomes "click.wav", and FilePath puts the folder back.
    index = static_cast<qint16>(doc->FileList()->AddItem(common::Utility::StripPath(tag)));
}

// Without a document the pointer and click sound fields come out empty, while the rest is still
// filled in.
OvdPropertiesDialog classOvdProperties::DialogValues(std::vector<DocumentResult::Remark>& missing) const
{
    const auto doc = Doc();
    const auto entry = [&doc](qint16 index) { return doc ? doc->FileList()->GetItem(index) : QString(); };

    OvdPropertiesDialog d;
    d.chkKeepSoundTrack = common::Utility::BoolToInt(m_KeepSoundTrack);
    d.chkKeepLanguage = common::Utility::BoolToInt(m_KeepLanguage);
    d.chkPassword = m_Password.isEmpty() ? 0 : 1;
    d.txtPassword = m_Password;
    // Options 0 and 1 are the two fixed sizes. Anything else is option 2 with its own numbers:
    // 1024 x 768 sets vsbWidth to 1024 and vsbHeight to 768. TakeDialogValues must use the same
    // numbering.
    if (m_DocResX == 640 && m_DocResY == 480) {
        d.optResolut = 0;
    } else if (m_DocResX == 800 && m_DocResY == 600) {
        d.optResolut = 1;
    } else {
        d.optResolut = 2;
        d.vsbWidth = m_DocResX;
        d.vsbHeight = m_DocResY;
    }
    d.txtPointer = d.txtPointerTag = entry(m_DefaultPointer);
    d.txtSelectionPointer = d.txtSelectionPointerTag = entry(m_ButtonPointer);
    d.txtClickSound = d.txtClickSoundTag = entry(m_OnClickSound);
    d.lblBackColor = m_BackgColor;
    for (int i = 0; i < classSoundTrack::kSlots; ++i) {
        const QString name = m_SoundTrack->GetFileName(i);
        if (common::Utility::TrimBlanks(name).isEmpty())
            continue;
        // Bare names are the document folder's; the slot is dropped only if
        // the dialog is confirmed.
        const QString path = HasFolder(name) ? name : m_DocPath + QLatin1Char('\\') + name;
        if (!common::Utility::FileExists(path)) {
            missing.push_back({QStringLiteral("Manca il file ") + platform::ShownPath(name) + QLatin1Char('.')});
            continue;
        }
        d.txtSound[static_cast<size_t>(i)] = d.txtSoundTag[static_cast<size_t>(i)] = common::Utility::StripPath(name);
    }
    d.chkLoopSound = common::Utility::BoolToInt(m_SoundTrack->LoopList());
    d.txtVolWave = QString::number(m_SoundTrack->WaveVolume());
    d.txtVolMidi = QString::number(m_SoundTrack->MidiVolume());
    d.sldVolWave = m_SoundTrack->WaveVolume();
    d.sldVolMidi = m_SoundTrack->MidiVolume();
    return d;
}

// Missing sound files are shown before the dialog opens. A cancelled dialog changes only the
// modified flag, which is cleared.
void classOvdProperties::ShowDialog()
{
    DocumentDialogOpener* opener = DocumentDialogs();
    if (!opener)
        return;
    DocumentResult offered;
    OvdPropertiesDialog d = DialogValues(offered.remarks);
    Present(offered);
    if (!opener->ShowOvdProperties(d)) {
        m_Modified = false;
        return;
    }
    TakeDialogValues(d);
}

void classOvdProperties::TakeDialogValues(const OvdPropertiesDialog& d)
{
    m_KeepSoundTrack = common::Utility::IntToBool(d.chkKeepSoundTrack);
    m_KeepLanguage = common::Utility::IntToBool(d.chkKeepLanguage);
    // Text left in the password field counts only while its box is ticked; otherwise the document
    // ends up without a password.
    m_Password = d.chkPassword == 1 ? d.txtPassword : QString();
    switch (d.optResolut) {
    case 0: m_DocResX = 640; m_DocResY = 480; break;
    case 1: m_DocResX = 800; m_DocResY = 600; break;
    default:
        // Custom sizes are brought into range here too, whatever the dialog returns: 2000 x 200
        // becomes 1280 x 240.
        m_DocResX = static_cast<qint16>(std::clamp(d.vsbWidth, kMinResX, kMaxResX));
        m_DocResY = static_cast<qint16>(std::clamp(d.vsbHeight, kMinResY, kMaxResY));
        break;
    }
    TakeChosenFile(m_DefaultPointer, d.txtPointerTag);
    TakeChosenFile(m_ButtonPointer, d.txtSelectionPointerTag);
    TakeChosenFile(m_OnClickSound, d.txtClickSoundTag);
    m_BackgColor = d.lblBackColor;
    for (int i = 0; i < classSoundTrack::kSlots; ++i) {
        const QString& tag = d.txtSoundTag[static_cast<size_t>(i)];
        // A bare name is already the document folder's own, so only a name with a folder needs
        // copying.
        if (HasFolder(tag))
            common::Utility::CopyIntoFolder(tag, m_DocPath);
        m_SoundTrack->PutFileName(d.txtSound[static_cast<size_t>(i)], i);
    }
    m_SoundTrack->setLoopList(d.chkLoopSound == 1);
    // The volume is taken from the slider, not from the text beside it, and kept within 0 to 100:
    // 130 becomes 100.
    m_SoundTrack->setWaveVolume(static_cast<qint16>(std::clamp(d.sldVolWave, 0, 100)));
    m_SoundTrack->setMidiVolume(static_cast<qint16>(std::clamp(d.sldVolMidi, 0, 100)));
    // Set on every confirmation, even when no value differs from before.
    m_Modified = true;
}

} // namespace model
