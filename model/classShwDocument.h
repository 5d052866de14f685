#pragma once

#include "model/DocumentResult.h"
#include "model/classSoundTrack.h"

#include <QString>
#include <QtGlobal>
#include <memory>
#include <vector>

namespace model {

struct PresentPreferencesDialog;

// A presentation of the slide-show program: an ordered list of slide files
// (".ply"), each with its own wait, the settings of a whole run and a sound
// track of up to four files, read from and written to a ".shw" file.
//
// File: Windows-1252 text, every line ending in CR LF. Thirteen fixed lines,
// then one line per slide item; fields separated by commas, unquoted.
// Numbers in number form: a blank (or the minus sign), the digits, a blank.
//    1  "[Brevano Show - Presentazione]" (exactly)
//    2  DocWidth , DocHeight              " 640 , 480 "
//    3  PresDelayMode                     "-2 "
//    4  PresLoop                          "on" / "off" (only "on" reads True)
//    5  PresSlideOnSlide
//    6  PresStopSound
//    7  ShowCountry
//    8..11 sound-track slots 0..3         relative to Path, or "None"
//   12  SoundTrack.LoopList               "on" / "off"
//   13  WaveVolume , MidiVolume           " 100 , 100 "
//   14.. slide relative to Path, a comma, the wait as a plain integer ("a.ply,-1")
// Relative names are those of Utility::MakeRelativeName for Path. In memory
// slide and sound-track names are full paths.
class classShwDocument : public ModelObject
{
public:
    // An item's wait: seconds (0 goes on at once), or kClickWait.
    static constexpr qint16 kClickWait = -1;
    // PresDelayMode: every item keeps its own wait.
    static constexpr qint16 kItemDelays = -2;

    struct Item
    {
        QString slide; // full path, never empty
        qint16 wait = 0;
        bool operator==(const Item&) const = default;
    };

    // An empty list, the sound track reset, slides drawn one over the other
    // and each item's own wait.
    classShwDocument();

    QString ClassName() const override { return QStringLiteral("classShwDocument"); }

    // Presentation size in pixels.
    qint16 DocWidth() const { return m_DocWidth; }
    void setDocWidth(qint16 value) { m_DocWidth = value; }
    qint16 DocHeight() const { return m_DocHeight; }
    void setDocHeight(qint16 value) { m_DocHeight = value; }
    // Full path of the ".shw" file.
    const QString& FileName() const { return m_FileName; }
    void setFileName(const QString& value) { m_FileName = value; }
    // The folder of FileName ("." when it names none).
    QString Path() const;
    bool Modified() const { return m_Modified; }
    void setModified(bool value) { m_Modified = value; }
    bool PresLoop() const { return m_PresLoop; }
    void setPresLoop(bool value) { m_PresLoop = value; }
    bool PresSlideOnSlide() const { return m_PresSlideOnSlide; }
    void setPresSlideOnSlide(bool value) { m_PresSlideOnSlide = value; }
    bool PresStopSound() const { return m_PresStopSound; }
    void setPresStopSound(bool value) { m_PresStopSound = value; }
    bool ShowCountry() const { return m_ShowCountry; }
    void setShowCountry(bool value) { m_ShowCountry = value; }

    // Empties the item list; settings and sound track stay.
    void Clear();
    // Appends an item; an empty name is ignored.
    void AddItem(const QString& sSlideName, qint16 iDelayMode);
    qint32 Count() const { return static_cast<qint32>(m_Items.size()); }
    // The settings dialog's values taken from the presentation, and a remark
    // for each sound-track file that is missing (not offered). Shows nothing
    // and changes nothing.
    PresentPreferencesDialog DialogValues(std::vector<DocumentResult::Remark>& missing) const;
    // A confirmed dialog's values taken: chosen sound files copied into the
    // presentation's folder; the presentation is then modified.
    void TakeDialogValues(const PresentPreferencesDialog& d);
    // The settings dialog over DialogValues, its remarks shown first; a
    // missing sound-track file leaves the track. Copies its values back when
    // it was confirmed with changes, which marks the presentation modified.
    void ShowDialog();
    // -2 each item's own wait, -1 a click after every slide, 0 or more the
    // same seconds after every slide.
    qint16 PresDelayMode() const { return m_PresDelayMode; }
    void setPresDelayMode(qint16 value) { m_PresDelayMode = value; }
    // Items are numbered from 1; a bad index is reported and gives 0 / "".
    qint16 ItemDelayMode(qint32 index) const;
    QString ItemSlideName(qint32 index) const;
    // Inserts before item index (1 to Count); an empty name or a bad index
    // is reported and changes nothing.
    void InsertItem(const QString& sSlideName, qint16 iDelayMode, qint32 index);
    void RemoveItem(qint32 index);
    // Writes FileName atomically and clears Modified. Shows nothing: a
    // failure (logged) comes back as the result, with the old file and
    // Modified as they were.
    SaveResult SaveQuietly();
    // SaveQuietly, then its message shown; true on success.
    bool Save();
    // Reads FileName. The object takes what was read only when the whole
    // file was read; a failure leaves it as it was. Shows nothing: a file
    // that is not a presentation is refused, a damaged one fails, and every
    // missing slide or sound-track file (left out) is a remark.
    LoadResult LoadQuietly();
    // LoadQuietly, then its remarks and message shown; true on success.
    bool Load();

    // The items in order.
    const std::vector<Item>& Items() const { return m_Items; }
    const std::shared_ptr<classSoundTrack>& SoundTrack() const { return m_SoundTrack; }

    // The file's bytes as Save writes them.
    QByteArray FileText() const;

private:
    bool ValidItemNumber(qint32 index) const;

    QString m_FileName;
    qint16 m_DocWidth = 0;
    qint16 m_DocHeight = 0;
    qint16 m_PresDelayMode = kItemDelays;
    bool m_PresLoop = false;
    bool m_PresSlideOnSlide = true;
    bool m_PresStopSound = false;
    bool m_ShowCountry = false;
    bool m_Modified = false;
    std::shared_ptr<classSoundTrack> m_SoundTrack = std::make_shared<classSoundTrack>();
    std::vector<Item> m_Items;
};

} // namespace model
