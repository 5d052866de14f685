#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>

namespace platform {
class BinaryReader;
class BinaryWriter;
} // namespace platform

namespace common {

// A list of names, each with a use count. Documents keep the names of the
// files and fonts their records use in two such lists, and records hold the
// 16-bit index of a name (-1 for none). An index keeps naming the same slot
// for as long as its name is in use: slots are freed at count 0 and reused,
// never removed.
class classRefCntArray
{
public:
    classRefCntArray();

    // Number of slots (last index + 1), at least 1.
    int Count() const { return static_cast<int>(m_slots.size()); }
    void Clear();
    // Adds the name or counts it once more; its index, -1 for an empty name.
    int AddItem(const QString& name);
    // Counts a name (found as ItemPresent finds it) or an index once less.
    void RemoveItem(const QString& name);
    void RemoveItem(int index);
    QString GetItem(int index) const;
    // Gives a slot in use another name: every record with its index then
    // names the new one.
    void RenameItem(int index, const QString& name);
    // The first slot whose name equals the given one, trimmed and without
    // regard to case; -1 when none does or the name is empty.
    int ItemPresent(const QString& name) const;
    // The use count of a slot (0 for a free slot or a bad index).
    int ItemCount(int index) const;
    // True when the list is one free slot.
    bool IsEmpty() const;
    // Adds free slots at the end until the list has count slots (at most
    // the 32768 that 16-bit indexes reach).
    void GrowTo(int count);

    // Text side file: per slot a count line and a name line, CR LF.
    void LoadFromFile(const QString& path);
    void SaveToFile(const QString& path) const;
    // The side file's bytes (count line, name line, CR LF each), as
    // SaveToFile writes them; for callers that write the file themselves.
    QByteArray SideFileContent() const;
    // Binary record at the current position; errors pass to the caller.
    void GetFromFile(platform::BinaryReader& file);
    void PutInFile(platform::BinaryWriter& file) const;

private:
    struct Slot
    {
        int count = 0;
        QString name;
    };
    QVector<Slot> m_slots;
};

} // namespace common
