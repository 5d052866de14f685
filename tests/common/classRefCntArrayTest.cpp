/*
 * Checks a list of names with use counts in three forms: in memory, as a binary record, and as a
 * text side file with a count line and a name line for each slot. Helpers pass records through
 * memory buffers and turn a list into "count:name" texts, so one comparison covers order, counts
 * and names. A slot whose count falls to zero stays in place as a free slot, which keeps the
 * indexes of the other names valid. The tests on damaged input start from a list with known names,
 * to show which slots survive a failed read.
 */
#include "CommonTestSupport.h"

#include "common/classRefCntArray.h"
#include "platform/core/BinaryRecord.h"
#include "platform/core/Error.h"

#include <QBuffer>

using namespace common;

namespace {

// The buffer writes straight into the byte array it points to, so the array is declared first and
// outlives it.
QByteArray Put(const classRefCntArray& list)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    platform::BinaryWriter writer(&buffer);
    list.PutInFile(writer);
    return bytes;
}

// Reads the record from the bytes; true when it was read without error.
bool Get(classRefCntArray& list, QByteArray bytes)
{
    // QBuffer wants an array it may change, which is why the bytes are taken by value.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    platform::BinaryReader reader(&buffer);
    try {
        list.GetFromFile(reader);
        return true;
    } catch (const platform::Error&) {
        // Just the platform's own error counts as a failed read; another exception would leave the
        // helper and fail the test. The list keeps what it held when reading stopped, for the
        // caller to inspect.
        return false;
    }
}

// The slots as "count:name" texts.
QStringList Slots(const classRefCntArray& list)
{
    QStringList result;
    for (int i = 0; i < list.Count(); ++i)
        result << QString::number(list.ItemCount(i)) + QLatin1Char(':') + list.GetItem(i);
    return result;
}

// The list (2, 'img\a.bmp'), (0, "").
classRefCntArray ImageList()
{
    classRefCntArray list;
    // Two spellings of one name share slot 0 and bring its count to 2, with the first spelling
    // kept. The third name takes slot 1 and loses its one use again, leaving a free slot at the
    // end.
    list.AddItem(S("img\\a.bmp"));
    list.AddItem(S("img\\A.BMP"));
    list.AddItem(S("b.bmp"));
    list.RemoveItem(1);
    return list;
}

// Numbers are 16 bits, low byte first: the last index 1, then for each slot its count, the name
// length and the name. That makes 2 + (2 + 2 + 9) + (2 + 2) = 19 bytes. The size is given because
// the zero bytes inside would otherwise end the array early.
const QByteArray kImageRecord("\x01\x00" "\x02\x00" "\x09\x00" "img\\a.bmp" "\x00\x00" "\x00\x00", 19);

using RefCntArrayTest = CommonTest;

} // namespace

TEST_F(RefCntArrayTest, CountsNamesAndReusesFreeSlots)
{
    classRefCntArray list;
    // A new list already has one slot, a free one, so a count of 1 does not mean that a name is
    // present.
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(list.GetItem(0), S(""));
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(list.AddItem(S("")), -1);
    EXPECT_EQ(list.AddItem(S("   ")), -1);

    EXPECT_EQ(list.AddItem(S("A.bmp")), 0);
    // Names match without regard to case or outer blanks, so this raises the count of slot 0
    // instead of taking a new slot.
    EXPECT_EQ(list.AddItem(S("a.BMP ")), 0);
    EXPECT_EQ(list.ItemCount(0), 2);
    EXPECT_EQ(list.GetItem(0), S("A.bmp"));
    // Removing by name and by index each take away one use: 2, then 1, then 0. After that the slot
    // is free, and b.bmp gets index 0.
    list.RemoveItem(S(" A.BMP"));
    list.RemoveItem(0);
    EXPECT_EQ(list.ItemCount(0), 0);
    EXPECT_EQ(list.AddItem(S("b.bmp")), 0);

    EXPECT_EQ(list.AddItem(S("c.bmp")), 1);
    EXPECT_EQ(list.AddItem(S("d.bmp")), 2);
    list.RemoveItem(S("c.bmp"));
    // Freeing a slot in the middle does not shorten the list, so d.bmp keeps index 2, and e.bmp
    // fills the gap at 1.
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(list.GetItem(1), S(""));
    EXPECT_EQ(list.ItemPresent(S("c.bmp")), -1);
    EXPECT_EQ(list.AddItem(S("e.bmp")), 1);

    list.RemoveItem(S("assente.bmp"));
    // The index -1, which AddItem and ItemPresent give for no name, is ignored silently, so their
    // result can be passed on unchecked.
    list.RemoveItem(-1);
    EXPECT_EQ(list.GetItem(-1), S(""));
    EXPECT_EQ(Slots(list), QStringList({S("1:b.bmp"), S("1:e.bmp"), S("1:d.bmp")}));
    EXPECT_TRUE(m_prompts.Asked().empty());

    list.Clear();
    EXPECT_EQ(Slots(list), QStringList({S("0:")}));
}

TEST_F(RefCntArrayTest, BadIndexesAndFreeSlotsAreReportedAndChangeNothing)
{
    classRefCntArray list = ImageList();
    ExpectBoxes(4);
    list.RemoveItem(1); // free slot
    list.RemoveItem(2);
    // Below -1 an index is an error like one past the end; -1 alone has the silent meaning.
    list.RemoveItem(-2);
    EXPECT_EQ(list.GetItem(5), S(""));
    EXPECT_EQ(Slots(list), QStringList({S("2:img\\a.bmp"), S("0:")}));
    EXPECT_EQ(m_prompts.Messages(),
              QStringList({InternalError(S("classRefCntList.RemoveItem: indice non corretto")),
                           InternalError(S("classRefCntList.RemoveItem: indice non corretto")),
                           InternalError(S("classRefCntList.RemoveItem: indice non corretto")),
                           InternalError(S("classRefCntList.GetItem: indice non corretto"))}));
    // Slot 1 is still free after the refused calls and takes the next name.
    EXPECT_EQ(list.AddItem(S("x.bmp")), 1);
}

TEST_F(RefCntArrayTest, RecordFollowsTheFieldTable)
{
    // The record starts with the last index and not with the number of slots, so an empty list is
    // just -1.
    EXPECT_EQ(Put(classRefCntArray()), QByteArray("\xFF\xFF", 2));
    EXPECT_EQ(Put(ImageList()), kImageRecord);

    classRefCntArray read;
    ASSERT_TRUE(Get(read, kImageRecord));
    EXPECT_EQ(Slots(read), QStringList({S("2:img\\a.bmp"), S("0:")}));
    // The record replaces the slots of a list read into again.
    classRefCntArray reused;
    reused.AddItem(S("x")), reused.AddItem(S("y")), reused.AddItem(S("z"));
    ASSERT_TRUE(Get(reused, kImageRecord));
    EXPECT_EQ(Slots(reused), QStringList({S("2:img\\a.bmp"), S("0:")}));
    // The last index -1 empties a list, so no stale names come back.
    ASSERT_TRUE(Get(reused, QByteArray("\xFF\xFF", 2)));
    EXPECT_TRUE(reused.IsEmpty());
    EXPECT_EQ(Slots(reused), QStringList({S("0:")}));
    // Names are in the code page.
    ASSERT_TRUE(Get(read, QByteArray("\x00\x00\x01\x00\x05\x00" "Caff\xE8", 11)));
    // The byte E8 is è in the Windows code page, and the length 5 in the record counts bytes.
    EXPECT_EQ(read.GetItem(0), S("Caffè"));
}

TEST_F(RefCntArrayTest, DamagedRecordsFailAndKeepTheSlotsRead)
{
    // A slot is replaced once it has been read whole. In the first case slot 0 (3, "a") is
    // complete and slot 1 promises five bytes but has one, so "3:a" remains. When the first slot
    // or the last index is bad, the old x and y stay. The literals are split because a hex escape
    // would otherwise swallow a following letter such as a or b.
    const struct
    {
        const char* what;
        QByteArray bytes;
        QStringList after;
    } cases[] = {
        {"second slot cut short", QByteArray("\x01\x00" "\x03\x00\x01\x00" "a" "\x01\x00\x05\x00" "b", 12),
         {S("3:a")}},
        {"first slot cut short", QByteArray("\x00\x00" "\x03\x00\x09\x00" "a", 7), {S("1:x"), S("1:y")}},
        {"last index beyond the file", QByteArray("\xFF\x7F" "\x01\x00\x00\x00", 6), {S("1:x"), S("1:y")}},
        {"negative last index", QByteArray("\xFE\xFF", 2), {S("1:x"), S("1:y")}},
        {"negative name length", QByteArray("\x00\x00" "\x01\x00\xFF\xFF", 6), {S("1:x"), S("1:y")}},
        {"negative use count", QByteArray("\x01\x00" "\x01\x00\x00\x00" "\xFF\xFF\x00\x00", 10), {S("1:")}},
        {"nothing", QByteArray(), {S("1:x"), S("1:y")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        classRefCntArray list;
        list.AddItem(S("x"));
        list.AddItem(S("y"));
        EXPECT_FALSE(Get(list, c.bytes));
        EXPECT_EQ(Slots(list), c.after);
    }
}

TEST_F(RefCntArrayTest, SideFileHasCountAndNameLines)
{
    ImageList().SaveToFile(Suite(S("doc.ovf")));
    // A free slot is written as well, as 0 and an empty line, so that the indexes are the same
    // after loading.
    EXPECT_EQ(Read(S("doc.ovf")), QByteArray("2\r\nimg\\a.bmp\r\n0\r\n\r\n"));

    // Every slot free but more than one: all slots are written.
    classRefCntArray freed = ImageList();
    // The name was counted twice, so it takes two removals to free the slot.
    freed.RemoveItem(0);
    freed.RemoveItem(0);
    freed.SaveToFile(Suite(S("freed.ovf")));
    EXPECT_EQ(Read(S("freed.ovf")), QByteArray("0\r\n\r\n0\r\n\r\n"));

    Write(S("fonts.ovt"), " 3 \r\n  Arial, Grassetto  \r\n0\r\n\r\n12\r\nCaff\xE8\r\n");
    classRefCntArray fonts;
    // Four old names against three in the file, so one left over from before would show.
    fonts.AddItem(S("old1")), fonts.AddItem(S("old2")), fonts.AddItem(S("old3")), fonts.AddItem(S("old4"));
    // The name is given in another case than the file was written with, and still finds it.
    fonts.LoadFromFile(Suite(S("FONTS.OVT")));
    EXPECT_EQ(Slots(fonts), QStringList({S("3:Arial, Grassetto"), S("0:"), S("12:Caffè")}));
    // Written back: counts of two digits, names in the code page.
    fonts.SaveToFile(Suite(S("copia.ovt")));
    EXPECT_EQ(Read(S("copia.ovt")), QByteArray("3\r\nArial, Grassetto\r\n0\r\n\r\n12\r\nCaff\xE8\r\n"));

    // Lines ended in any of the three ways, mixed; the last may lack its end.
    for (const QByteArray& bytes : {QByteArray("2\na.bmp\r0\r\n\n1\rb.bmp"), QByteArray("2\na.bmp\r0\r\n\n1\rb.bmp\n")}) {
        SCOPED_TRACE(bytes.toStdString());
        Write(S("misto.ovf"), bytes);
        classRefCntArray mixed;
        mixed.LoadFromFile(Suite(S("misto.ovf")));
        // The bytes CR LF LF end the line "0" and then form the empty name line of the free slot.
        // The following 1 is therefore read as a count.
        EXPECT_EQ(Slots(mixed), QStringList({S("2:a.bmp"), S("0:"), S("1:b.bmp")}));
    }

    // A missing side file leaves the list alone, silently.
    fonts.LoadFromFile(Suite(S("manca.ovt")));
    EXPECT_EQ(fonts.Count(), 3);
    EXPECT_TRUE(m_prompts.Asked().empty());
}

TEST_F(RefCntArrayTest, EmptyListRemovesItsStaleSideFile)
{
    Write(S("doc.ovf"), "1\r\nvecchio.bmp\r\n");
    // An empty list removes the file instead of writing it; otherwise the old names would return
    // at the next load.
    classRefCntArray().SaveToFile(Suite(S("doc.ovf")));
    EXPECT_FALSE(QFile::exists(Host(S("doc.ovf"))));
    classRefCntArray().SaveToFile(Suite(S("doc.ovf"))); // nothing to remove
    EXPECT_TRUE(m_prompts.Asked().empty());
}

TEST_F(RefCntArrayTest, DamagedSideFilesAreReportedAndKeepTheSlotsRead)
{
    const QString readError = InternalError(S("classRefCntList.LoadFromFile: errore di lettura"));
    // Count and name are taken in pairs. In the first two cases the pair (1, a.bmp) is complete
    // before the damage and replaces the old slots. In the others the very first count is refused,
    // 70000 because it does not fit in 16 bits, and x and y stay.
    const struct
    {
        const char* what;
        QByteArray bytes;
        QStringList after;
    } cases[] = {
        {"count not a number", "1\r\na.bmp\r\ndue\r\nb.bmp\r\n", {S("1:a.bmp")}},
        {"count line without its name", "1\r\na.bmp\r\n2\r\n", {S("1:a.bmp")}},
        {"negative count", "-1\r\na.bmp\r\n", {S("1:x"), S("1:y")}},
        {"count beyond 16 bits", "70000\r\na.bmp\r\n", {S("1:x"), S("1:y")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Write(S("bad.ovf"), c.bytes);
        classRefCntArray list;
        list.AddItem(S("x"));
        list.AddItem(S("y"));
        ExpectBoxes(1);
        list.LoadFromFile(Suite(S("bad.ovf")));
        EXPECT_EQ(Slots(list), c.after);
        // Messages of earlier rounds are still in the list, so the last one belongs to this file.
        EXPECT_EQ(m_prompts.Messages().back(), readError);
    }
    // The log says what was wrong, and in which file.
    EXPECT_TRUE(Log().startsWith("classRefCntList.LoadFromFile: errore di lettura (")) << Log().toStdString();
    EXPECT_TRUE(Log().split('\n').value(0).contains("bad.ovf")) << Log().toStdString();
}

TEST_F(RefCntArrayTest, UnwritableSideFileIsReported)
{
    ExpectBoxes(1);
    // The failed write ends in a message box; no exception reaches the caller.
    ImageList().SaveToFile(S("Q:\\doc.ovf"));
    EXPECT_EQ(m_prompts.Messages(), QStringList({InternalError(S("classRefCntList.SaveToFile: errore di scrittura"))}));
}
