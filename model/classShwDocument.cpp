/*
 * Turns a presentation into text and back, and carries its settings to and from a dialog. FileText
 * builds the whole text before SaveQuietly opens a file; LoadQuietly walks the lines in that same
 * order, each Line or Fields call consuming one, so a change to one sequence needs the same change
 * in the other. Names are made relative to Path on writing and joined to it on reading, so
 * FileName has to be set first. ShowDialog passes a value struct from DialogValues through the
 * dialog to TakeDialogValues.
 */
#include "model/classShwDocument.h"
#include "model/Remarks.h"

#include "model/ModelServices.h"
#include "model/PresentationDialogOpener.h"

#include "common/Utility.h"
#include "platform/core/Ansi.h"
#include "platform/core/Error.h"
#include "platform/core/FileRead.h"
#include "platform/core/HostPaths.h"
#include "platform/core/Numbers.h"
#include "platform/core/SaveFile.h"
#include "platform/core/UserPaths.h"

#include <QFile>
#include <QStringList>
#include <algorithm>
#include <optional>

namespace model {

namespace {

const QString kHeader = QStringLiteral("[Brevano Show - Presentazione]");
const QString kNone = QStringLiteral("None");
const QString kCrLf = QStringLiteral("\r\n");
// The longest common wait, in seconds, that the dialog is given or may return. A file can hold
// more: 240 stays 240 after loading, until a confirmed dialog brings it down to 180.
constexpr int kMaxDelay = 180;

// A number as the file writes it: a blank or the minus sign, the digits and
// a blank (" 640 ", "-2 ").
QString NumberForm(qint64 value)
{
    return platform::Str(value) + QLatin1Char(' ');
}

// The reading failed: the file is damaged or cut short, as the text says.
struct ReadFailure
{
    // Written without a final full stop, because LoadQuietly adds one when it builds the message.
    QString why;
};

ReadFailure DamagedLine(qsizetype line, const QString& what)
{
    return ReadFailure{QStringLiteral("Il file è danneggiato: la riga %1 %2").arg(line).arg(what)};
}

// The lines of the file one after the other; a line ends at CR LF (or a
// bare LF).
class LineReader
{
public:
    explicit LineReader(const QString& text) : m_lines(text.split(QLatin1Char('\n')))
    {
        // "a CR LF b CR LF" splits into "a CR", "b CR" and an empty piece, and ends as "a" and
        // "b". An empty text also gives one empty piece, so it ends with no lines and AtEnd holds
        // at once.
        for (QString& line : m_lines)
            if (line.endsWith(QLatin1Char('\r')))
                line.chop(1);
        // The line end of the last line leaves one empty piece behind.
        if (!m_lines.isEmpty() && m_lines.last().isEmpty())
            m_lines.removeLast();
    }

    bool AtEnd() const { return m_next >= m_lines.size(); }
    // The number, from 1, of the line read last.
    qsizetype LineNumber() const { return m_next; }

    QString Line()
    {
        if (AtEnd())
            throw ReadFailure{QStringLiteral("Il file è incompleto: finisce alla riga %1").arg(m_lines.size())};
        return m_lines.at(m_next++);
    }

    // The line's fields, each up to the next comma, blanks around it taken off.
    QStringList Fields()
    {
        // An empty line still gives one empty field. A call consumes its line even when the caller
        // uses only the first field.
        QStringList fields = Line().split(QLatin1Char(','));
        for (QString& field : fields)
            field = common::Utility::TrimBlanks(field);
        return fields;
    }

private:
    QStringList m_lines;
    // The 0-based index of the next line, which is also the 1-based number of the line just read;
    // 0 before the first read.
    qsizetype m_next = 0;
};

// A number field of the line read last: blanks around it allowed, empty
// reads 0; text or a value beyond 16 bits fails the reading.
qint16 Number(const QString& field, const LineReader& reader)
{
    if (field.isEmpty())
        return 0;
    // Text and out-of-range values both end as nullopt, so a field such as "40000" fails instead
    // of wrapping to a negative number in the cast below.
    const auto value = platform::IsNumeric(field)
        ? common::Utility::RoundInRange(platform::Val(field), -32768, 32767)
        : std::nullopt;
    if (!value)
        throw DamagedLine(reader.LineNumber(), QStringLiteral("non contiene un numero valido"));
    return static_cast<qint16>(*value);
}

QStringList NumberPair(LineReader& reader)
{
    const QStringList fields = reader.Fields();
    // Only the commas count here: "640" fails, while "640," passes and its empty second field
    // later reads as 0. Fields after the second are ignored.
    if (fields.size() < 2)
        throw DamagedLine(reader.LineNumber(), QStringLiteral("non contiene due numeri"));
    return fields;
}

} // namespace

classShwDocument::classShwDocument() = default;

QString classShwDocument::Path() const
{
    return common::Utility::GetPath(m_FileName);
}

void classShwDocument::Clear()
{
    m_Items.clear();
}

void classShwDocument::AddItem(const QString& sSlideName, qint16 iDelayMode)
{
    if (sSlideName.isEmpty())
        return;
    m_Items.push_back({sSlideName, iDelayMode});
}

bool classShwDocument::ValidItemNumber(qint32 index) const
{
    // Positions run from 1, so callers subtract 1 only after this check. In an empty list no index
    // passes, which means the first item has to come in through AddItem; InsertItem can't append
    // either, as Count() + 1 is refused.
    if (index >= 1 && index <= Count())
        return true;
    ReportInternal(QStringLiteral("classShwDocument.InsertItem: indice non valido"));
    return false;
}

qint16 classShwDocument::ItemDelayMode(qint32 index) const
{
    // The 0 given for a bad index is also a real wait, so a caller can't tell the two apart by the
    // value.
    return ValidItemNumber(index) ? m_Items[static_cast<size_t>(index - 1)].wait : 0;
}

QString classShwDocument::ItemSlideName(qint32 index) const
{
    return ValidItemNumber(index) ? m_Items[static_cast<size_t>(index - 1)].slide : QString();
}

void classShwDocument::InsertItem(const QString& sSlideName, qint16 iDelayMode, qint32 index)
{
    if (sSlideName.isEmpty()) {
        ReportInternal(QStringLiteral("classShwDocument.InsertItem: sSlideName nullo."));
        return;
    }
    if (!ValidItemNumber(index))
        return;
    // With three items and index 2, the new item becomes number 2 and the old second and third
    // become 3 and 4.
    m_Items.insert(m_Items.begin() + (index - 1), Item{sSlideName, iDelayMode});
}

void classShwDocument::RemoveItem(qint32 index)
{
    if (ValidItemNumber(index))
        m_Items.erase(m_Items.begin() + (index - 1));
}

// The order of the calls to line is the file format. Names are made relative to the current
// folder, so the same presentation gives different text once FileName points elsewhere.
QByteArray classShwDocument::FileText() const
{
    const QString folder = Path();
    QString text;
    const auto line = [&text](const QString& content) { text += content + kCrLf; };
    line(kHeader);
    line(NumberForm(m_DocWidth) + QLatin1Char(',') + NumberForm(m_DocHeight));
    line(NumberForm(m_PresDelayMode));
    line(common::Utility::BoolToOnOff(m_PresLoop));
    line(common::Utility::BoolToOnOff(m_PresSlideOnSlide));
    line(common::Utility::BoolToOnOff(m_PresStopSound));
    line(common::Utility::BoolToOnOff(m_ShowCountry));
    for (int slot = 0; slot < classSoundTrack::kSlots; ++slot) {
        const QString name = m_SoundTrack->GetFileName(slot);
        // An empty slot still writes its line. Leaving it out would shift the loop flag, the
        // volumes and the slides up by one for the reader.
        line(common::Utility::TrimBlanks(name).isEmpty() ? kNone : common::Utility::MakeRelativeName(folder, name));
    }
    line(common::Utility::BoolToOnOff(m_SoundTrack->LoopList()));
    line(NumberForm(m_SoundTrack->WaveVolume()) + QLatin1Char(',') + NumberForm(m_SoundTrack->MidiVolume()));
    for (const Item& item : m_Items)
        line(common::Utility::MakeRelativeName(folder, item.slide) + QLatin1Char(',') + QString::number(item.wait));
    return platform::ToAnsi(text);
}

SaveResult classShwDocument::SaveQuietly()
{
    try {
        // The text is complete before the file is opened, so an Error raised while building it
        // leaves the disk untouched and is reported like a write error.
        const QByteArray content = FileText();
        // A disk that takes only part of the bytes fails the save (at the
        // latest when the commit flushes them), never leaving a cut file.
        platform::SaveFile file(m_FileName);
        file.Open();
        file.Write(content);
        file.Commit();
    } catch (const platform::Error& error) {
        const QString report = QStringLiteral("classShwDocument.Save: errore di scrittura");
        common::Utility::LogError(report, &error);
        return SaveResult::InternalError(report);
    }
    m_Modified = false;
    return SaveResult();
}

bool classShwDocument::Save()
{
    const SaveResult result = SaveQuietly();
    Present(result);
    return result.Done();
}

bool classShwDocument::Load()
{
    const LoadResult result = LoadQuietly();
    Present(result);
    return result.Done();
}

LoadResult classShwDocument::LoadQuietly()
{
    // Everything is read into a new presentation, taken only when the whole
    // file was read.
    classShwDocument loaded;
    loaded.m_FileName = m_FileName;
    const QString folder = Path();
    // The text of the file: damaged, cut short or unreadable, it is told
    // what is wrong with it, in the way a wrong header is.
    LoadResult result;
    // Logs the reason and fails the same result that missing adds its remarks to. Both lambdas
    // hold references to locals and are used only within this call.
    const auto refuse = [this, &result](const QString& why) {
        common::Utility::LogError(QStringLiteral("classShwDocument.Load: errore di lettura (") + why
                                  + QLatin1Char(')'));
        return result.Fail(LoadResult::Kind::Failed,
                           platform::ShownPath(m_FileName) + QChar(10) + why + QLatin1Char('.'));
    };
    const auto missing = [&result](const QString& text) { result.remarks.push_back({text}); };
    try {
        LineReader reader(
            platform::FromAnsi(platform::ReadWholeFile(m_FileName, platform::FileLimit::Presentation)));

        // AtEnd is tested first because Line would throw on an empty file, which would then count
        // as damaged instead of as not being a presentation. The comparison is exact, so even a
        // trailing blank refuses the file.
        if (reader.AtEnd() || reader.Line() != kHeader)
            return LoadResult::Failure(LoadResult::Kind::Refused,
                                       platform::ShownPath(m_FileName) + QChar(10)
                                           + QStringLiteral("Formato del file non valido."));
        const QStringList size = NumberPair(reader);
        loaded.m_DocWidth = Number(size.at(0), reader);
        loaded.m_DocHeight = Number(size.at(1), reader);
        // Number takes the reader only for its line number. The argument has consumed the line by
        // the time Number runs, so a failure names the right one.
        loaded.m_PresDelayMode = Number(reader.Fields().value(0), reader);
        loaded.m_PresLoop = common::Utility::OnOffToBool(reader.Fields().value(0));
        loaded.m_PresSlideOnSlide = common::Utility::OnOffToBool(reader.Fields().value(0));
        loaded.m_PresStopSound = common::Utility::OnOffToBool(reader.Fields().value(0));
        loaded.m_ShowCountry = common::Utility::OnOffToBool(reader.Fields().value(0));

        classSoundTrack& track = *loaded.m_SoundTrack;
        for (int slot = 0; slot < classSoundTrack::kSlots; ++slot) {
            const QString name = common::Utility::TrimBlanks(reader.Line());
            // The blanks are trimmed first, but the case of the word counts: "none" would be
            // looked up as a file name.
            if (name.isEmpty() || name == kNone) {
                track.PutFileName(QString(), slot);
                continue;
            }
            const QString full = folder + QLatin1Char('\\') + name;
            // A missing file is no damage: it adds a remark, its slot is not filled and reading
            // goes on with the next line.
            if (common::Utility::FileExists(full))
                track.PutFileName(full, slot);
            else
                missing(QStringLiteral("Manca il file della colonna sonora ") + platform::ShownPath(full)
                            + QLatin1Char('.'));
        }
        track.setLoopList(common::Utility::OnOffToBool(reader.Fields().value(0)));
        const QStringList volumes = NumberPair(reader);
        track.setWaveVolume(Number(volumes.at(0), reader));
        track.setMidiVolume(Number(volumes.at(1), reader));

        while (!reader.AtEnd()) {
            const QString line = reader.Line();
            if (common::Utility::TrimBlanks(line).isEmpty())
                continue;
            // The wait follows the line's last comma.
            const qsizetype comma = line.lastIndexOf(QLatin1Char(','));
            if (comma < 0)
                throw DamagedLine(reader.LineNumber(), QStringLiteral("non indica una diapositiva e la sua attesa"));
            // Cutting at the last comma lets a slide name contain commas: "a,b.ply,5" gives
            // "a,b.ply" and a wait of 5.
            const QString name = common::Utility::TrimBlanks(line.left(comma));
            // The wait is checked before the name and the file's existence, so a bad number fails
            // the load even for a slide that would be left out. "a.ply," has an empty wait and
            // reads 0.
            const qint16 wait = Number(common::Utility::TrimBlanks(line.mid(comma + 1)), reader);
            if (name.isEmpty())
                continue;
            const QString full = folder + QLatin1Char('\\') + name;
            if (common::Utility::FileExists(full))
                loaded.AddItem(full, wait);
            else
                missing(QStringLiteral("Manca la diapositiva ") + platform::ShownPath(full) + QLatin1Char('.'));
        }
    } catch (const ReadFailure& failure) {
        return refuse(failure.why);
    } catch (const platform::Error& error) {
        return refuse(error.description());
    }

    // Failures have returned by now, so this object changes only from here on. The values are
    // taken one by one: assigning the whole object would also replace the sound-track pointer and
    // Modified, which a load leaves as it was.
    m_DocWidth = loaded.m_DocWidth;
    m_DocHeight = loaded.m_DocHeight;
    m_PresDelayMode = loaded.m_PresDelayMode;
    m_PresLoop = loaded.m_PresLoop;
    m_PresSlideOnSlide = loaded.m_PresSlideOnSlide;
    m_PresStopSound = loaded.m_PresStopSound;
    m_ShowCountry = loaded.m_ShowCountry;
    // Whoever holds the sound track keeps holding this presentation's.
    *m_SoundTrack = *loaded.m_SoundTrack;
    m_Items = std::move(loaded.m_Items);
    return result;
}

PresentPreferencesDialog classShwDocument::DialogValues(std::vector<DocumentResult::Remark>& missing) const
{
    PresentPreferencesDialog d;
    // One wait for all slides selects option 1 and is capped for display, so 240 shows as 180. The
    // two negative modes select options 2 and 0; other values keep the dialog's defaults.
    if (m_PresDelayMode >= 1) {
        d.optPresDelayMode = 1;
        d.vsbDelay = std::min<int>(m_PresDelayMode, kMaxDelay);
    } else if (m_PresDelayMode == kClickWait || m_PresDelayMode == kItemDelays) {
        d.optPresDelayMode = m_PresDelayMode == kClickWait ? 2 : 0;
        // Only a value to show: TakeDialogValues ignores vsbDelay unless option 1 is chosen.
        d.vsbDelay = 3;
    }
    d.chkPresLoop = common::Utility::BoolToInt(m_PresLoop);
    d.chkPresSlideOnSlide = common::Utility::BoolToInt(m_PresSlideOnSlide);
    d.chkStopSound = common::Utility::BoolToInt(m_PresStopSound);
    d.chkCountry = common::Utility::BoolToInt(m_ShowCountry);
    for (int slot = 0; slot < classSoundTrack::kSlots; ++slot) {
        const QString name = m_SoundTrack->GetFileName(slot);
        if (common::Utility::TrimBlanks(name).isEmpty())
            continue;
        if (common::Utility::FileExists(name)) {
            // The dialog gets the bare file name to show and the full path as its tag.
            // TakeDialogValues needs both, the tag as the source to copy and the name to build the
            // new path.
            d.txtSound[static_cast<size_t>(slot)] = common::Utility::StripPath(name);
            d.txtSoundTag[static_cast<size_t>(slot)] = name;
        } else {
            missing.push_back({QStringLiteral("Manca il file ") + platform::ShownPath(name) + QLatin1Char('.')});
        }
    }
    d.chkLoopSound = common::Utility::BoolToInt(m_SoundTrack->LoopList());
    d.txtVolWave = QString::number(m_SoundTrack->WaveVolume());
    d.txtVolMidi = QString::number(m_SoundTrack->MidiVolume());
    d.sldVolWave = m_SoundTrack->WaveVolume();
    d.sldVolMidi = m_SoundTrack->MidiVolume();
    return d;
}

void classShwDocument::ShowDialog()
{
    // Without an opener nothing is shown and the sound track isn't touched.
    PresentationDialogOpener* opener = PresentationDialogs();
    if (!opener)
        return;
    DocumentResult offered;
    PresentPreferencesDialog d = DialogValues(offered.remarks);
    // A missing sound-track file leaves the track, whatever the dialog's end.
    for (int slot = 0; slot < classSoundTrack::kSlots; ++slot) {
        // DialogValues leaves the shown name empty for a slot that is blank or whose file is
        // missing; a name still in the track singles out the second case.
        if (d.txtSound[static_cast<size_t>(slot)].isEmpty()
            && !common::Utility::TrimBlanks(m_SoundTrack->GetFileName(slot)).isEmpty())
            m_SoundTrack->PutFileName(QString(), slot);
    }
    Present(offered);
    if (!opener->ShowPresentPreferences(d))
        return;
    TakeDialogValues(d);
}

void classShwDocument::TakeDialogValues(const PresentPreferencesDialog& d)
{
    // An option outside 0 to 2 leaves the present mode unchanged.
    switch (d.optPresDelayMode) {
    case 0: m_PresDelayMode = kItemDelays; break;
    case 1: m_PresDelayMode = static_cast<qint16>(std::clamp(d.vsbDelay, 0, kMaxDelay)); break;
    case 2: m_PresDelayMode = kClickWait; break;
    default: break;
    }
    m_PresLoop = common::Utility::IntToBool(d.chkPresLoop);
    m_PresSlideOnSlide = common::Utility::IntToBool(d.chkPresSlideOnSlide);
    m_PresStopSound = common::Utility::IntToBool(d.chkStopSound);
    m_ShowCountry = common::Utility::IntToBool(d.chkCountry);
    const QString folder = Path();
    for (int slot = 0; slot < classSoundTrack::kSlots; ++slot) {
        const QString& shown = d.txtSound[static_cast<size_t>(slot)];
        // An emptied field clears its slot. Otherwise the slot is changed only after the copy
        // succeeded, and it then names the file in this folder: "a.mid" with folder "C:\shows"
        // becomes "C:\shows\a.mid". When the copy fails, the slot keeps its earlier name.
        if (shown.isEmpty())
            m_SoundTrack->PutFileName(QString(), slot);
        else if (common::Utility::CopyIntoFolder(d.txtSoundTag[static_cast<size_t>(slot)], folder))
            m_SoundTrack->PutFileName(folder + QLatin1Char('\\') + shown, slot);
    }
    m_SoundTrack->setLoopList(common::Utility::IntToBool(d.chkLoopSound));
    // The volumes come from the sliders; the text fields filled by DialogValues are not read back.
    // Clamping comes before the cast, so a large int can't wrap.
    m_SoundTrack->setWaveVolume(static_cast<qint16>(std::clamp(d.sldVolWave, 0, 100)));
    m_SoundTrack->setMidiVolume(static_cast<qint16>(std::clamp(d.sldVolMidi, 0, 100)));
    // Set on every call, even when the values equal the old ones.
    m_Modified = true;
}

} // namespace model
