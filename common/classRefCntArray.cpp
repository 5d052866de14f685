/*
 * Keeps counted names in numbered slots and stores them as a text side file or as a binary record.
 * Adding and removing by name both go through ItemPresent, so they share its trimmed, case-blind
 * match. A slot whose count drops to 0 is emptied where it stands, and AddItem takes the lowest
 * such slot before it appends, so the other indexes do not move. The text load and save report
 * their failures themselves, while errors in the binary record reach the caller.
 */
#include "common/classRefCntArray.h"

#include "common/Utility.h"
#include "platform/core/Ansi.h"
#include "platform/core/BinaryRecord.h"
#include "platform/core/Error.h"
#include "platform/core/FileRead.h"
#include "platform/core/HostPaths.h"
#include "platform/core/SaveFile.h"

#include <QFile>
#include <QStringList>

#include <algorithm>
#include <charconv>

namespace common {

namespace {

// Indexes are 16-bit in every record, so a list never outgrows them.
constexpr int kMaxSlots = 32768;
// Smallest stored slot: a 16-bit count and an empty counted string.
constexpr qint64 kMinSlotBytes = 4;

platform::Error BadFormat(const QString& source = QString())
{
    return platform::Error(platform::ErrorNumber::BadFileFormat, QStringLiteral("Formato del file non valido"), source);
}

// The lines of a text ended by CR LF, CR or LF; the text after the last end
// is the last line (empty when the text ends with an end).
QStringList Lines(const QString& text)
{
    // "1\r\nfoo\r\n" gives "1", "foo" and an empty last line, which LoadFromFile drops.
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        lines.append(text.mid(start, i - start));
        // CR LF is one end: counted as two it would add an empty line and shift the count and name
        // pairs that LoadFromFile reads.
        if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    lines.append(text.mid(start));
    return lines;
}

} // namespace

classRefCntArray::classRefCntArray()
{
    Clear();
}

void classRefCntArray::Clear()
{
    // One free slot rather than none: IsEmpty looks for exactly this state, and Count() stays at
    // least 1.
    m_slots = QVector<Slot>(1);
}

int classRefCntArray::AddItem(const QString& name)
{
    if (Utility::TrimBlanks(name).isEmpty())
        return -1;
    const int present = ItemPresent(name);
    // The spelling stored first stays; adding "LOGO.BMP" after "logo.bmp" only raises the count.
    if (present >= 0) {
        ++m_slots[present].count;
        return present;
    }
    for (int i = 0; i < Count(); ++i) {
        if (m_slots.at(i).count <= 0) {
            // The name is kept as given, blanks included, since ItemPresent trims both sides when
            // it compares.
            m_slots[i] = Slot{1, name};
            return i;
        }
    }
    if (Count() >= kMaxSlots) {
        Utility::ReportError(QStringLiteral("classRefCntList.AddItem: lista piena"), false);
        return -1;
    }
    m_slots.append(Slot{1, name});
    return Count() - 1;
}

void classRefCntArray::RemoveItem(const QString& name)
{
    const int index = ItemPresent(name);
    if (index >= 0)
        RemoveItem(index);
}

void classRefCntArray::RemoveItem(int index)
{
    // Records hold -1 for no name, so they can pass their index on unchecked and no error is
    // reported.
    if (index == -1)
        return;
    // A free slot counts as a bad index: its count must never go below 0.
    if (index < 0 || index >= Count() || m_slots.at(index).count <= 0) {
        Utility::ReportError(QStringLiteral("classRefCntList.RemoveItem: indice non corretto"), false);
        return;
    }
    Slot& slot = m_slots[index];
    // The last use empties the name as well, so ItemPresent no longer finds it and AddItem may
    // give the slot to another name.
    if (slot.count == 1)
        slot = Slot{};
    else
        --slot.count;
}

QString classRefCntArray::GetItem(int index) const
{
    if (index == -1)
        return QString();
    if (index < 0 || index >= Count()) {
        Utility::ReportError(QStringLiteral("classRefCntList.GetItem: indice non corretto"), false);
        return QString();
    }
    const Slot& slot = m_slots.at(index);
    return slot.count > 0 ? slot.name : QString();
}

void classRefCntArray::RenameItem(int index, const QString& name)
{
    if (index < 0 || index >= Count() || m_slots.at(index).count <= 0 || name.isEmpty()) {
        Utility::ReportError(QStringLiteral("classRefCntList.RenameItem: indice non corretto"), false);
        return;
    }
    // The count stays, since the same records go on using the slot.
    m_slots[index].name = name;
}

int classRefCntArray::ItemPresent(const QString& name) const
{
    const QString wanted = Utility::TrimBlanks(name);
    // Free slots have empty names; without this test a blank name would match one of them.
    if (wanted.isEmpty())
        return -1;
    for (int i = 0; i < Count(); ++i) {
        const QString& stored = m_slots.at(i).name;
        // Trimming only shortens, so a stored name shorter than the wanted one is passed over
        // without the cost of trimming it.
        if (stored.size() >= wanted.size()
            && Utility::TrimBlanks(stored).compare(wanted, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

int classRefCntArray::ItemCount(int index) const
{
    if (index < 0 || index >= Count())
        return 0;
    return qMax(0, m_slots.at(index).count);
}

bool classRefCntArray::IsEmpty() const
{
    return Count() == 1 && m_slots.at(0).count <= 0;
}

void classRefCntArray::GrowTo(int count)
{
    // Never shrinks the list, as that would leave records with indexes past its end.
    if (count > Count())
        m_slots.resize(std::min(count, kMaxSlots));
}

void classRefCntArray::LoadFromFile(const QString& path)
{
    if (!Utility::FileExists(path))
        return;
    try {
        QStringList lines = Lines(platform::FromAnsi(platform::ReadWholeFile(path, platform::FileLimit::NameList)));
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast(); // the terminator of the last line
        for (qsizetype pair = 0; pair < lines.size(); pair += 2) {
            const int slot = static_cast<int>(pair / 2);
            bool ok = false;
            const int count = Utility::TrimBlanks(lines.at(pair)).toInt(&ok);
            if (!ok || count < 0 || count > 32767 || pair + 1 >= lines.size() || slot >= kMaxSlots)
                throw BadFormat(path);
            // For the first pair this cuts the old list to one slot, later it adds one. A failure
            // further on therefore leaves the slots read before it.
            m_slots.resize(slot + 1);
            m_slots[slot] = Slot{count, Utility::TrimBlanks(lines.at(pair + 1))};
        }
    } catch (const platform::Error& error) {
        Utility::ReportError(QStringLiteral("classRefCntList.LoadFromFile: errore di lettura"), false, &error);
    }
}

QByteArray classRefCntArray::SideFileContent() const
{
    // Sized once and filled in place: a list may hold thousands of names.
    constexpr qsizetype kNumberRoom = 12; // a 32-bit count with its sign
    qsizetype room = 0;
    // Room for the longest count, two CR LF and the name at one byte per character. Count 3 with
    // "abc" reserves 12 + 4 + 3 = 19 bytes and uses 8; the rest is cut off at the end.
    for (const Slot& slot : m_slots)
        room += kNumberRoom + 4 + (slot.count > 0 ? slot.name.size() : 0);
    QByteArray content(room, Qt::Uninitialized);
    char* out = content.data();
    for (const Slot& slot : m_slots) {
        out = std::to_chars(out, out + kNumberRoom, slot.count).ptr;
        *out++ = '\r';
        *out++ = '\n';
        // A free slot still gets its name line, left empty, because the reader finds slots by line
        // position.
        if (slot.count > 0)
            out += platform::ToAnsi(slot.name, out);
        *out++ = '\r';
        *out++ = '\n';
    }
    content.truncate(out - content.constData());
    return content;
}

void classRefCntArray::SaveToFile(const QString& path) const
{
    try {
        if (IsEmpty()) {
            // A side file of earlier names would be read back as if in use.
            if (platform::IsFile(path) && !platform::RemoveFile(path))
                throw platform::Error(platform::ErrorNumber::PermissionDenied, QStringLiteral("Permesso negato"), path);
            return;
        }
        platform::WriteFileAtomically(path, SideFileContent());
    } catch (const platform::Error&) {
        Utility::ReportError(QStringLiteral("classRefCntList.SaveToFile: errore di scrittura"), false);
    }
}

void classRefCntArray::GetFromFile(platform::BinaryReader& file)
{
    const int last = file.ReadInt16();
    if (last == -1) {
        Clear();
        return;
    }
    if (last < -1)
        throw BadFormat();
    // The record gives the last index, so 9 announces 10 slots, or at least 40 bytes; the count is
    // checked before the loop starts.
    file.CheckCount(last + 1, kMinSlotBytes);
    for (int i = 0; i <= last; ++i) {
        Slot slot;
        try {
            slot.count = file.ReadInt16();
            if (slot.count < 0)
                throw BadFormat();
            slot.name = Utility::ReadString(file);
        } catch (...) {
            // The slots read so far stay; those of the old list do not.
            if (i > 0)
                m_slots.resize(i);
            throw;
        }
        // Drops the old slots at i = 0, then grows by one, so the list holds only slots that were
        // read whole.
        m_slots.resize(i + 1);
        m_slots[i] = slot;
    }
}

void classRefCntArray::PutInFile(platform::BinaryWriter& file) const
{
    if (IsEmpty()) {
        file.WriteInt16(-1);
        return;
    }
    // AddItem, GrowTo and both readers stop at 32768 slots, so the last index is at most 32767 and
    // fits.
    file.WriteInt16(static_cast<qint16>(Count() - 1));
    for (const Slot& slot : m_slots) {
        // In memory the count is an int that AddItem does not limit; one of 40000 is stored as
        // 32767 instead of wrapping to a negative number, which GetFromFile refuses.
        file.WriteInt16(static_cast<qint16>(qBound(0, slot.count, 32767)));
        Utility::WriteString(slot.count > 0 ? slot.name : QString(), file);
    }
}

} // namespace common
