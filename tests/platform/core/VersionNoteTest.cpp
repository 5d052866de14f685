#include "platform/core/VersionNote.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

using platform::FileVersion;
using platform::ReadVersionNote;

namespace {

void Put32(QByteArray& bytes, qsizetype at, quint32 value)
{
    qToLittleEndian<quint32>(value, bytes.data() + at);
}
void Put16(QByteArray& bytes, qsizetype at, quint16 value)
{
    qToLittleEndian<quint16>(value, bytes.data() + at);
}
void Put64(QByteArray& bytes, qsizetype at, quint64 value)
{
    qToLittleEndian<quint64>(value, bytes.data() + at);
}

// The smallest 64-bit ELF file with one note section, laid out by hand from
// the format's tables: the header (64 bytes), the note at 64 (owner
// "Brevano", type 1, words 7, 1, 300, 65535) and two section headers at 128
// (the null section and the note section).
QByteArray ElfWithNote(QByteArray owner = "Brevano", quint32 type = 1)
{
    QByteArray elf(128 + 2 * 64, '\0');
    elf.replace(0, 4, "\x7f" "ELF");
    elf[4] = 2; // 64 bits
    elf[5] = 1; // little-endian
    elf[6] = 1; // version
    Put16(elf, 16, 3);     // e_type: shared object
    Put16(elf, 18, 62);    // e_machine: x86-64
    Put32(elf, 20, 1);     // e_version
    Put64(elf, 40, 128);   // e_shoff
    Put16(elf, 52, 64);    // e_ehsize
    Put16(elf, 58, 64);    // e_shentsize
    Put16(elf, 60, 2);     // e_shnum
    // The note: namesz 8, descsz 16, type, "Brevano\0", four words.
    Put32(elf, 64, 8);
    Put32(elf, 68, 16);
    Put32(elf, 72, type);
    elf.replace(76, 8, owner.leftJustified(8, '\0', true));
    Put32(elf, 84, 7);
    Put32(elf, 88, 1);
    Put32(elf, 92, 300);
    Put32(elf, 96, 65535);
    // Section 1: SHT_NOTE (7) at offset 64, 36 bytes.
    Put32(elf, 128 + 64 + 4, 7);
    Put64(elf, 128 + 64 + 24, 64);
    Put64(elf, 128 + 64 + 32, 36);
    return elf;
}

QString WriteTemp(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = dir.path() + QLatin1Char('/') + name;
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << name.toStdString();
    file.write(bytes);
    return path;
}

} // namespace

TEST(VersionNoteTest, ReadsTheNoteOfAFileLaidOutByHand)
{
    QTemporaryDir dir;
    EXPECT_EQ(ReadVersionNote(WriteTemp(dir, QStringLiteral("ok.so"), ElfWithNote())), (FileVersion{7, 1, 300, 65535}));

    // Other notes, damaged and foreign files have no version.
    QByteArray cut = ElfWithNote();
    Put64(cut, 128 + 64 + 32, 4000); // the note runs past the file's end
    QByteArray bigWord = ElfWithNote();
    Put32(bigWord, 84, 70000);
    QByteArray sections = ElfWithNote();
    Put64(sections, 40, quint64(-64)); // section headers beyond any file
    const struct
    {
        const char* name;
        QByteArray bytes;
    } none[] = {
        {"other owner", ElfWithNote("GNU")},
        {"other type", ElfWithNote("Brevano", 3)},
        {"cut note", cut},
        {"word above 16 bits", bigWord},
        {"headers out of the file", sections},
        {"truncated", ElfWithNote().left(40)},
        {"not elf", QByteArray("#!/bin/sh\necho no\n")},
        {"empty", QByteArray()},
    };
    for (const auto& row : none)
        EXPECT_FALSE(ReadVersionNote(WriteTemp(dir, QString::fromLatin1(row.name), row.bytes))) << row.name;
}
