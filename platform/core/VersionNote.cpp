/*
 * Reads a four-part version from a note inside an ELF file. The file is mapped, its class picks
 * the 32-bit or 64-bit header types, and the notes are searched through the section headers first,
 * then through the program headers. Offsets and sizes come from the file itself, so they are
 * checked against its size before the bytes are read.
 */
#include "platform/core/VersionNote.h"

#include <QFile>

#include <cstring>
#include <elf.h>

namespace platform {

namespace {

// sizeof counts the closing zero, as a note's name size does: 8 here.
constexpr char kOwner[] = "Brevano";
constexpr quint32 kVersionType = 1;

// Bytes of the file with checked reads.
class Bytes
{
public:
    Bytes(const uchar* data, qint64 size) : m_data(data), m_size(size) {}
    bool Has(quint64 offset, quint64 length) const
    {
        // Subtracting after the first test avoids offset + length, which could wrap round and
        // pass.
        return offset <= quint64(m_size) && length <= quint64(m_size) - offset;
    }
    template <typename T>
    bool Read(quint64 offset, T& value) const
    {
        if (!Has(offset, sizeof(T)))
            return false;
        // Copied rather than cast, since an offset in the file need not be aligned for T.
        std::memcpy(&value, m_data + offset, sizeof(T));
        return true;
    }
    // Unchecked: the caller must have tested the range with Has.
    const uchar* At(quint64 offset) const { return m_data + offset; }

private:
    const uchar* m_data;
    qint64 m_size;
};

quint64 Align4(quint64 n)
{
    // Rounds up to a multiple of 4: 8 stays 8, 9 becomes 12. In 64 bits the largest 32-bit size
    // cannot wrap.
    return (n + 3) & ~quint64(3);
}

// The notes of one note area; the version when one is ours.
std::optional<FileVersion> FindInNotes(const Bytes& bytes, quint64 offset, quint64 size)
{
    if (!bytes.Has(offset, size))
        return std::nullopt;
    quint64 at = offset;
    const quint64 end = offset + size;
    // 12 bytes are the three words that head a note. at never passes end, so the unsigned
    // difference cannot wrap.
    while (end - at >= 12) {
        quint32 nameSize = 0, descSize = 0, type = 0;
        bytes.Read(at, nameSize);
        bytes.Read(at + 4, descSize);
        bytes.Read(at + 8, type);
        const quint64 name = at + 12;
        const quint64 desc = name + Align4(nameSize);
        const quint64 next = desc + Align4(descSize);
        // Name and description must end inside the area, padding included. A note at 0 with name
        // size 8 and description size 16 has its name at 12, its description at 20 and the next
        // note at 36.
        if (Align4(nameSize) > end - name || next > end || desc > end)
            return std::nullopt;
        // 16 bytes hold the four 32-bit words read below.
        if (type == kVersionType && nameSize == sizeof(kOwner) && descSize >= 16 &&
            std::memcmp(bytes.At(name), kOwner, sizeof(kOwner)) == 0) {
            FileVersion version{};
            for (int i = 0; i < 4; ++i) {
                quint32 word = 0;
                bytes.Read(desc + 4 * i, word);
                // Each part must fit the 16 bits of its place in FileVersion; a larger one gives
                // no version rather than a cut one.
                if (word > 0xFFFF)
                    return std::nullopt;
                version[i] = quint16(word);
            }
            return version;
        }
        at = next;
    }
    return std::nullopt;
}

template <typename Ehdr, typename Shdr, typename Phdr>
std::optional<FileVersion> FindNote(const Bytes& bytes)
{
    Ehdr header{};
    if (!bytes.Read(0, header))
        return std::nullopt;
    // The entry size must match the structure, since the loop steps by sizeof(Shdr).
    if (header.e_shentsize == sizeof(Shdr) && bytes.Has(header.e_shoff, quint64(header.e_shnum) * sizeof(Shdr))) {
        for (quint64 i = 0; i < header.e_shnum; ++i) {
            Shdr section{};
            if (!bytes.Read(quint64(header.e_shoff) + i * sizeof(Shdr), section))
                break;
            if (section.sh_type != SHT_NOTE)
                continue;
            if (auto version = FindInNotes(bytes, section.sh_offset, section.sh_size))
                return version;
        }
    }
    // A file without section headers still has its note segments.
    if (header.e_phentsize == sizeof(Phdr) && bytes.Has(header.e_phoff, quint64(header.e_phnum) * sizeof(Phdr))) {
        for (quint64 i = 0; i < header.e_phnum; ++i) {
            Phdr segment{};
            if (!bytes.Read(quint64(header.e_phoff) + i * sizeof(Phdr), segment))
                break;
            if (segment.p_type != PT_NOTE)
                continue;
            if (auto version = FindInNotes(bytes, segment.p_offset, segment.p_filesz))
                return version;
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<FileVersion> ReadVersionNote(const QString& hostPath)
{
    QFile file(hostPath);
    // At least EI_NIDENT bytes are needed for the identification bytes tested below.
    if (!file.open(QIODevice::ReadOnly) || file.size() < EI_NIDENT)
        return std::nullopt;
    const uchar* data = file.map(0, file.size());
    if (!data)
        return std::nullopt;
    // Only a view: the mapping lasts as long as file, which outlives the search.
    const Bytes bytes(data, file.size());
    // Words are copied without swapping bytes, so only little-endian files are taken.
    if (std::memcmp(data, ELFMAG, SELFMAG) != 0 || data[EI_DATA] != ELFDATA2LSB)
        return std::nullopt;
    if (data[EI_CLASS] == ELFCLASS64)
        return FindNote<Elf64_Ehdr, Elf64_Shdr, Elf64_Phdr>(bytes);
    if (data[EI_CLASS] == ELFCLASS32)
        return FindNote<Elf32_Ehdr, Elf32_Shdr, Elf32_Phdr>(bytes);
    return std::nullopt;
}

} // namespace platform
