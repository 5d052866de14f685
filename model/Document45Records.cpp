/*
 * Decodes version 4.5 files by fixed byte offsets into plain structures, without resolving any
 * name or index. ReadDocumentFile45 cuts the file into records, gives the first to ParseHeader45
 * and the others to ParseNode45, which calls NameAt, ObjectAt and SlotAt for its tables. The side
 * files go through ForEachRecord, with a lambda taking one record at a time. Damage found in the
 * values ends in Damaged, which throws, so a caller gets a complete result or none.
 */
#include "model/Document45Records.h"

#include "platform/core/BinaryRecord.h"
#include "platform/core/Error.h"
#include "platform/core/FileRead.h"
#include "platform/core/HostPaths.h"

#include <QFile>
#include <memory>

namespace model::modOvdConversion {

namespace {

// The tables of a node record adjoin: 7 names of 14 bytes from 4 end at 102, the object count; 30
// objects of 220 bytes from 104 end at 6704; 6 slots of 35 bytes end at 6914, the zoom factor.
constexpr int kNamesOffset = 4;
constexpr int kNameStride = 14;
constexpr int kObjectCountOffset = 102;
constexpr int kObjectsOffset = 104;
constexpr int kSlotsOffset = 6704;

[[noreturn]] void Damaged(const QString& source)
{
    throw platform::Error(platform::ErrorNumber::BadFileFormat, QStringLiteral("Formato del file non valido"), source);
}

Name45 NameAt(const FixedRecord& r, int offset)
{
    return Name45{r.Raw(offset, 12), r.I16(offset + 12)};
}

// base is where the object starts in the record: the third one starts at 104 + 2 * 220 = 544, so
// its caption is read from 602.
Object45 ObjectAt(const FixedRecord& r, int base)
{
    Object45 o;
    o.left = r.I16(base);
    o.top = r.I16(base + 2);
    o.width = r.I16(base + 4);
    o.height = r.I16(base + 6);
    o.shape = r.I16(base + 8);
    o.upColor = r.I32(base + 10);
    o.faceStyle = r.I16(base + 14);
    o.borderColor = r.I32(base + 16);
    o.effectColor = r.I32(base + 20);
    o.borderWidth = r.I16(base + 24);
    o.imageTransparentColor = r.I32(base + 26);
    o.releasedPicture = r.Text(base + 30, 12);
    o.pressedPicture = r.Text(base + 42, 12);
    o.imageXY = r.I16(base + 54);
    o.imageAlign = r.I16(base + 56);
    o.caption = r.Text(base + 58, 100);
    o.fontIndex = r.I16(base + 158);
    o.fontBold = r.I16(base + 160);
    o.fontItalic = r.I16(base + 162);
    o.fontSize = r.I16(base + 164);
    o.fontColor = r.I32(base + 166);
    o.font3D = r.I16(base + 170);
    o.fontAlign = r.I16(base + 172);
    o.fontTextX = r.I16(base + 174);
    o.fontTextY = r.I16(base + 176);
    o.fontShadowColor = r.I32(base + 178);
    o.fontOutlineColor = r.I32(base + 182);
    o.gradientStart = r.I32(base + 186);
    o.gradientEnd = r.I32(base + 190);
    o.gradientSteps = r.I16(base + 194);
    o.gradientStyle = r.I16(base + 196);
    // Both readings are filled for every object; code tells which one applies.
    o.questionNumber = o.gradientSteps;
    o.answerNumber = o.gradientStyle;
    o.flags = r.I16(base + 198);
    o.pairMark = r.I16(base + 200);
    o.code = r.I16(base + 202);
    o.linkFile = NameAt(r, base + 204);
    o.target = r.I16(base + 218);
    return o;
}

Slot45 SlotAt(const FixedRecord& r, int base)
{
    Slot45 s;
    s.left = r.I16(base);
    s.top = r.I16(base + 2);
    s.width = r.I16(base + 4);
    s.height = r.I16(base + 6);
    s.backColor = r.I32(base + 8);
    s.borderWidth = r.I16(base + 12);
    s.innerStyle = r.I16(base + 14);
    s.outerStyle = r.I16(base + 16);
    s.innerWidth = r.I16(base + 18);
    s.outerWidth = r.I16(base + 20);
    s.borderColor = r.I32(base + 22);
    // Bytes 26 to 29 of the slot are skipped, so this offset does not follow on from borderColor.
    s.effectMode = r.I16(base + 30);
    s.effectTime = r.I16(base + 32);
    s.digit = r.Raw(base + 34, 1).at(0);
    return s;
}

// Opens a side or document file; null when it does not exist.
std::unique_ptr<QFile> Open(const QString& path, bool required)
{
    // Null can come back only for an optional file; callers passing true use the result without a
    // test.
    if (!required && !platform::IsFile(path))
        return nullptr;
    auto file = std::make_unique<QFile>();
    platform::OpenToRead(*file, platform::HostPath(path), path, platform::FileLimit::Document);
    return file;
}

// Every whole record of a side file; a short last record is damage.
template<typename Each>
void ForEachRecord(const QString& path, int length, Each each)
{
    const auto file = Open(path, false);
    if (!file)
        return;
    platform::BinaryReader reader(file.get(), path);
    while (!reader.AtEnd())
        each(FixedRecord(reader.ReadBytes(length), path));
}

} // namespace

// Digits, dots and blanks neither help nor hurt: "PIC01.BMP" passes, "Pic01.BMP" fails at the
// first small letter, and "01" fails for want of a letter.
bool Name45::InCapitals() const
{
    bool letter = false;
    for (const QChar c : stored) {
        if (c.isLower())
            return false;
        letter = letter || c.isUpper();
    }
    return letter;
}

// The header is laid out like a node record and reuses its fields: the name fields from the third
// on, the first object and the first two window slots. Moving a node offset constant therefore
// moves header values too.
Header45 ParseHeader45(const FixedRecord& r)
{
    Header45 h;
    h.stopPrevSound = r.I16(2);
    h.magic = r.Raw(4, 7);
    h.loopMark = r.Text(32, 12);
    h.buttonPointer = r.Text(46, 12);
    // The record holds tracks 1, 3 and 2 in this order, and track 0 lies in the object area.
    h.soundTrack[1] = r.Text(60, 12);
    h.soundTrack[3] = r.Text(74, 12);
    h.soundTrack[2] = r.Text(88, 12);
    const int o = kObjectsOffset;
    h.docResX = r.I16(o + 4);
    h.docResY = r.I16(o + 6);
    h.clickSound = r.Text(o + 30, 12);
    h.soundTrack[0] = r.Text(o + 42, 12);
    h.noteFontName = r.Text(o + 58, 100);
    h.autoPlayMark = r.I16(o + 170);
    h.noteColor1 = r.I32(o + 186);
    h.noteColor2 = r.I32(o + 190);
    h.waveVolume = r.I16(o + 194);
    h.midiVolume = r.I16(o + 196);
    h.documentPointer = r.Text(o + 204, 12);
    h.backgColor = r.I32(kSlotsOffset + 8);
    h.noteFontSize = r.I16(kSlotsOffset + kSlotLength45);
    h.noteFontBold = r.I16(kSlotsOffset + kSlotLength45 + 2);
    h.noteFontItalic = r.I16(kSlotsOffset + kSlotLength45 + 4);
    return h;
}

Node45 ParseNode45(const FixedRecord& r)
{
    Node45 n;
    n.free = r.I16(0) == -3;
    // A free slot holds nothing but filler: no names, windows or objects.
    if (n.free)
        return n;
    n.section = r.I16(2);
    for (int i = 0; i < 7; ++i)
        n.names[static_cast<size_t>(i)] = NameAt(r, kNamesOffset + i * kNameStride);
    n.objectCount = r.I16(kObjectCountOffset);
    // Checked before the loop, since a 31st object would be read from 6704, inside the window
    // slots. The end mark's -1 would throw here as well.
    if (n.objectCount < 0 || n.objectCount > kObjects45)
        Damaged(QStringLiteral("numero di oggetti"));
    for (int i = 0; i < n.objectCount; ++i)
        n.objects.push_back(ObjectAt(r, kObjectsOffset + i * kObjectLength45));
    for (int i = 0; i < kSlots45; ++i)
        n.windowSlots[static_cast<size_t>(i)] = SlotAt(r, kSlotsOffset + i * kSlotLength45);
    n.zoomFactor = r.I16(6914);
    n.zoomMode = r.I16(6916);
    n.kinds = r.Raw(6918, 6);
    // The kinds end at byte 6923 and these values start at 6925, so the offsets are odd from here
    // on.
    for (int i = 0; i < 7; ++i)
        n.transition[static_cast<size_t>(i)] = r.I16(6925 + 2 * i);
    n.wandOn = r.I16(6961);
    n.wandWidth = r.I16(6963);
    n.wandColor = r.I32(6965);
    return n;
}

QString ReadMagic45(const QString& path)
{
    const auto file = Open(path, true);
    // A whole record is asked for although the magic ends at byte 10, so that a file too short for
    // a header yields no magic.
    const QByteArray head = file->read(kRecordLength45);
    if (head.size() < kRecordLength45)
        return QString();
    return FixedRecord(head, path).Raw(4, 7);
}

Document45 ReadDocumentFile45(const QString& path)
{
    const auto file = Open(path, true);
    platform::BinaryReader reader(file.get(), path);
    Document45 document;
    document.header = ParseHeader45(FixedRecord(reader.ReadBytes(kRecordLength45), path));
    for (;;) {
        if (reader.AtEnd())
            Damaged(path); // no end mark
        const FixedRecord record(reader.ReadBytes(kRecordLength45), path);
        // Tested before parsing, because ParseNode45 takes -1 for damage. Whatever follows the end
        // mark is not read.
        if (record.I16(kObjectCountOffset) == -1)
            break;
        // Free nodes are added too, which keeps each node's index equal to its record's place
        // after the header.
        document.nodes.push_back(ParseNode45(record));
    }
    return document;
}

QStringList ReadPathList45(const QString& path)
{
    QStringList list;
    ForEachRecord(path, kListRecordLength45, [&](const FixedRecord& r) {
        // The length takes 2 of the 128 bytes, leaving at most 126 for the path.
        const qint16 length = r.I16(0);
        if (length < 0 || length > kListRecordLength45 - 2)
            Damaged(path);
        list << r.Raw(2, length);
    });
    return list;
}

QStringList ReadFileList45(const QString& path)
{
    QStringList list;
    // Blank entries stay in the list, as dropping one would shift the indexes of those after it.
    ForEachRecord(path, kListRecordLength45, [&](const FixedRecord& r) { list << r.Text(0, 40); });
    return list;
}

std::vector<Question45> ReadQuestions45(const QString& path)
{
    std::vector<Question45> questions;
    ForEachRecord(path, kQuestionRecordLength45, [&](const FixedRecord& r) {
        questions.push_back(Question45{r.I16(0), r.I16(2), r.Text(4, 40), r.Text(44, 40)});
    });
    return questions;
}

QString ListEntry45(const QStringList& list, int index)
{
    return index >= 0 && index < list.size() ? list.at(index) : QString();
}

// Of duplicate records the first in the file wins. The pointer leads into the caller's vector and
// holds only while that vector is left unchanged.
const Question45* FindQuestion45(const std::vector<Question45>& questions, int question, int answer)
{
    if (question <= 0 || answer <= 0)
        return nullptr;
    for (const Question45& q : questions)
        if (q.question == question && q.answer == answer)
            return &q;
    return nullptr;
}

} // namespace model::modOvdConversion
