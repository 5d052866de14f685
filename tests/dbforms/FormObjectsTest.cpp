// The three form objects: their records against bytes written from the field
// tables, the defaults, the range checks of the setters and Initialize.
#include "DbFormsTestSupport.h"

#include "dbforms/classMxObjField.h"
#include "dbforms/classMxObjGrid.h"
#include "dbforms/classMxObjImageField.h"

#include "model/classMxObjText.h"
#include "tests/model/ModelTestSupport.h"
#include "tests/model/slides/SlideTestSupport.h"

#include <functional>
#include <gtest/gtest.h>

using namespace dbforms;
using modeltest::Hex;
using modeltest::ReadInto;
using modeltest::Written;
using slidetest::B;
using slidetest::I16;
using slidetest::I32;
using slidetest::S;
using FieldRecord = dbformstest::DesignerTest;
using ImageFieldRecord = dbformstest::DesignerTest;
using GridRecord = dbformstest::DesignerTest;
using FormObjectDefaults = dbformstest::DesignerTest;
using FormObjectSetters = dbformstest::DesignerTest;
using FormObjectCopies = dbformstest::DesignerTest;

using dbformstest::FieldBytes;
using dbformstest::GridBytes;
using dbformstest::ImageFieldBytes;
using dbformstest::kBorder;
using dbformstest::kDefaultBorder;
using dbformstest::kDefaultEffect;

// The record is read into an object, checked through its getters and written again. The byte count
// proves that reading stops exactly at the end of the record, and the last comparison covers what
// the getters may miss, such as border values not asked for here.
TEST_F(FieldRecord, ReadsAndWritesTheFieldTableInOrder)
{
    const QByteArray bytes = FieldBytes();
    classMxObjField field;
    // Set ahead of the read, so the later check shows that reading neither sets nor clears the
    // type.
    field.setObjType(classMxObjField::KindList);
    EXPECT_EQ(ReadInto(field, bytes), bytes.size());
    EXPECT_EQ(field.FieldName(), QStringLiteral("Cognome"));
    EXPECT_TRUE(field.FontBold());
    EXPECT_FALSE(field.FontItalic());
    EXPECT_EQ(field.FontName(), QStringLiteral("Verdana"));
    EXPECT_EQ(field.FontSize(), 14);
    EXPECT_FALSE(field.FontStrikethru());
    EXPECT_TRUE(field.FontUnderline());
    EXPECT_EQ(field.FontColor(), 0x000080);
    EXPECT_EQ(field.Alignment(), 2);
    EXPECT_EQ(field.BackColor(), 0xC0FFEE);
    // The border is a nested record between the back colour and the height. If it read too few or
    // too many bytes, Height and what comes after it would be shifted as well.
    EXPECT_EQ(field.FxBorder()->BorderWidth(), 2);
    EXPECT_EQ(field.FxBorder()->OuterColor2(), 0x444444);
    EXPECT_EQ(field.Height(), 390);
    EXPECT_EQ(field.Index(), 3);
    EXPECT_EQ(field.Left(), 120);
    // The position is a signed 16-bit value. Read as unsigned, -45 would come back as 65491.
    EXPECT_EQ(field.top(), -45);
    EXPECT_EQ(field.Width(), 1500);
    EXPECT_EQ(field.IdNumber(), 7);
    EXPECT_EQ(field.ObjType(), classMxObjField::KindList); // not part of the record
    EXPECT_EQ(Written(field), bytes);
}

// Members outside the record get values that differ from those of a new object, then the bytes go
// into a fresh field. Had the writer stored one of them, the fresh field would show it or bytes
// would be left over.
TEST_F(FieldRecord, ScrollBarListsAndLinkedListAreNotStored)
{
    classMxObjField field;
    field.Initialize();
    field.setObjType(classMxObjField::KindTextField);
    field.setScrollBar(true);
    field.setLinkedList(4);
    field.setListe({std::make_shared<classMxObjField>()});
    const QByteArray bytes = Written(field);

    classMxObjField read;
    EXPECT_EQ(ReadInto(read, bytes), bytes.size());
    EXPECT_FALSE(read.ScrollBar());
    EXPECT_EQ(read.LinkedList(), 0);
    EXPECT_TRUE(read.Liste().empty());
}

// This record has its own order: back colour first, then the name, the border and the effect. The
// reader and writer of a plain field cannot be used for it.
TEST_F(ImageFieldRecord, ReadsAndWritesTheFieldTableInOrderAndForgetsTheLists)
{
    const QByteArray bytes = ImageFieldBytes();
    classMxObjImageField field;
    // The list is filled first because reading must empty it. Entries from before the read would
    // otherwise stay attached to a field that has just been replaced.
    field.setListe({std::make_shared<classMxObjField>()});
    EXPECT_EQ(ReadInto(field, bytes), bytes.size());
    EXPECT_EQ(field.BackColor(), 0x00FF00);
    EXPECT_EQ(field.FieldName(), QStringLiteral("Foto")); // the blanks stay in the record
    EXPECT_EQ(field.FxBorder()->InnerWidth(), 3);
    EXPECT_EQ(field.FxEffect().MEffect(), 3);
    EXPECT_EQ(field.FxEffect().MDelay(), 12);
    EXPECT_EQ(field.Height(), 2100);
    EXPECT_EQ(field.Index(), 2);
    EXPECT_EQ(field.Left(), 300);
    EXPECT_EQ(field.top(), 400);
    EXPECT_TRUE(field.Transparent());
    EXPECT_EQ(field.TransparentColor(), 0xFF00FF);
    EXPECT_EQ(field.Width(), 2600);
    EXPECT_EQ(field.IdNumber(), 9);
    EXPECT_TRUE(field.Liste().empty());
    EXPECT_EQ(Written(field), bytes);
}

// A grid record may hold system colours, which have the top bit set. Reading takes them as they
// are, although setGridColor refuses such a value, so the reader must not go through the
// range-checked setters.
TEST_F(GridRecord, KeepsStoredSystemColoursAndReadsTheFontIntoItsOwnFontObject)
{
    const QByteArray bytes = GridBytes();
    classMxObjGrid grid;
    // Taken before the read and compared afterwards by pointer: the grid fills the font object it
    // already has, so whoever holds that font sees the new name and size.
    const auto font = grid.Font();
    modeltest::Reports reports;
    EXPECT_EQ(ReadInto(grid, bytes), bytes.size());
    EXPECT_EQ(reports.Texts(), QStringList()); // no range check on reading
    EXPECT_EQ(grid.ColWidth(), 80);
    EXPECT_EQ(grid.RowHeight(), 20);
    EXPECT_EQ(grid.BorderWidth(), 2);
    // The getter returns a signed number, in which 0x8000000C is -2147483636. The cast lets it be
    // compared with the unsigned literal.
    EXPECT_EQ(quint32(grid.BackColorBkg()), 0x8000000Cu);
    EXPECT_EQ(quint32(grid.GridColor()), 0x8000000Fu);
    EXPECT_EQ(grid.GridColorFixed(), 1);
    EXPECT_EQ(grid.Font(), font);
    EXPECT_EQ(font->Name, QStringLiteral("Tahoma"));
    EXPECT_EQ(font->Size, 9);
    EXPECT_TRUE(font->Bold);
    EXPECT_FALSE(font->Italic);
    EXPECT_EQ(grid.TextStyleFixed(), 3);
    EXPECT_EQ(grid.GridLinesFixed(), 2);
    EXPECT_EQ(grid.ForeColorFixed(), 2);
    EXPECT_EQ(quint32(grid.BackColorFixed()), 0x8000000Fu);
    EXPECT_EQ(grid.TextStyle(), 4);
    EXPECT_EQ(grid.GridLines(), 1);
    EXPECT_EQ(grid.ForeColor(), 3);
    EXPECT_EQ(grid.BackColor(), 0xFFFFFF);
    EXPECT_EQ(grid.FxBorder()->OuterStyle(), 2);
    EXPECT_EQ(grid.Height(), 2000);
    EXPECT_EQ(grid.Left(), 50);
    EXPECT_EQ(grid.top(), 60);
    EXPECT_EQ(grid.Width(), 3000);
    EXPECT_EQ(Written(grid), bytes);
}

// The font object keeps a fractional size but the record has a 16-bit integer for it. A size of
// 9.5 is written as 9, so the fraction is lost on a round trip and is not rounded up.
TEST_F(GridRecord, StoresTheFontSizeInWholePoints)
{
    classMxObjGrid grid;
    grid.Initialize();
    grid.Font()->Size = 9.5;
    // The name starts at offset 18: three 16-bit values make 6 bytes and three 32-bit colours 12.
    // It takes 7 bytes, two more than its five letters, and the size takes the 2 after it.
    const QByteArray bytes = Written(grid);
    // ColWidth, RowHeight, BorderWidth, three colours, then the font name "Arial" and its size.
    EXPECT_EQ(bytes.mid(18, 7 + 2), S("Arial") + I16(9));
}

// Defaults are compared as whole records, so a changed default, a moved field and a changed width
// all fail here. The expected bytes follow the order in which each class writes its fields.
TEST_F(FormObjectDefaults, NewObjectsWriteTheirDefaults)
{
    classMxObjField field;
    field.Initialize();
    EXPECT_EQ(field.ObjType(), 0); // until the code that creates the field sets it
    // Index starts at 0, a value that setIndex refuses, so 0 means that no index has been given
    // yet. The closing -1 is IdNumber.
    EXPECT_EQ(Written(field), S("") + B(false) + B(false) + S("Arial") + I16(12) + B(false) + B(false) + I32(0)
                                  + I16(0) + I32(0xFFFFFF) + Hex(kDefaultBorder) + I16(1000) + I16(0) + I16(0)
                                  + I16(0) + I16(2000) + I16(-1));

    classMxObjImageField image;
    image.Initialize();
    EXPECT_EQ(image.ObjType(), 11);
    // The size differs from that of a plain field: the height is 2000 and stands before the index,
    // the width is 2500 and stands just before IdNumber.
    EXPECT_EQ(Written(image), I32(0xFFFFFF) + S("") + Hex(kDefaultBorder) + Hex(kDefaultEffect) + I16(2000)
                                  + I16(0) + I16(0) + I16(0) + B(false) + I32(0) + I16(2500) + I16(-1));

    classMxObjGrid grid;
    grid.Initialize();
    EXPECT_EQ(grid.ObjType(), 12);
    // Column width and row height start at -1, and the grid's own width and height at 0. The
    // default GridColor is a system colour that setGridColor would reject, so it has to be
    // assigned without the setter.
    EXPECT_EQ(Written(grid), I16(-1) + I16(-1) + I16(1) + I32(0x8000000C) + I32(0x8000000F) + I32(0) + S("Arial")
                                 + I16(8) + B(false) + B(false) + I16(0) + I16(2) + I32(0) + I32(0x8000000F)
                                 + I16(0) + I16(1) + I32(0) + I32(0xFFFFFF) + Hex(kDefaultBorder) + I16(0) + I16(0)
                                 + I16(0) + I16(0));
}

// The setters do not throw: a bad value gives one report and leaves the member alone. Initialize
// is not called here, so the old values also show that the constructors already set these
// defaults.
TEST_F(FormObjectSetters, OutOfRangeValuesAreReportedAndTheOldValueStays)
{
    classMxObjField field;
    classMxObjImageField image;
    classMxObjGrid grid;
    // The setter and getter are closures, so one table can serve three classes. The qint64 result
    // holds both the 16-bit and the 32-bit members without loss.
    struct Case
    {
        const char* name;
        std::function<void()> set;
        std::function<qint64()> value;
        qint64 before;
        const char* report;
    };
    // For index 0 and the system colour, the refused value equals the one already held. In those
    // two rows the value check would pass either way, and the report is what proves the refusal.
    const Case cases[] = {
        {"alignment 9", [&] { field.setAlignment(9); }, [&] { return field.Alignment(); }, 0,
         "classMxObjField.Alignment: valore non corretto"},
        {"font size -1", [&] { field.setFontSize(-1); }, [&] { return field.FontSize(); }, 12,
         "classMxObjField.FontSize: valore non corretto"},
        {"width 0", [&] { field.setWidth(0); }, [&] { return field.Width(); }, 2000,
         "classMxObjField.Width: valore non corretto"},
        {"height 0", [&] { field.setHeight(0); }, [&] { return field.Height(); }, 1000,
         "classMxObjField.Height: valore non corretto"},
        {"index 0", [&] { field.setIndex(0); }, [&] { return field.Index(); }, 0,
         "classMxObjField.Index: valore non corretto"},
        {"back colour -1", [&] { field.setBackColor(-1); }, [&] { return field.BackColor(); }, 0xFFFFFF,
         "classMxObjField.BackColor: valore non corretto"},
        {"transparent colour -1", [&] { image.setTransparentColor(-1); }, [&] { return image.TransparentColor(); },
         0, "classMxObjImageField.TransparentColor: valore non corretto"},
        {"image width 0", [&] { image.setWidth(0); }, [&] { return image.Width(); }, 2500,
         "classMxObjImageField.Width: valore non corretto"},
        {"column width 0", [&] { grid.setColWidth(0); }, [&] { return grid.ColWidth(); }, -1,
         "classMxObjGrid.ColWidth: valore non corretto"},
        {"line width 0", [&] { grid.setBorderWidth(0); }, [&] { return grid.BorderWidth(); }, 1,
         "classMxObjGrid.BorderWidth: valore non corretto"},
        {"a system colour", [&] { grid.setGridColor(qint32(0x8000000F)); }, [&] { return grid.GridColor(); },
         qint32(0x8000000F), "classMxObjGrid.GridColor: valore non corretto"},
        {"header back colour -1", [&] { grid.setBackColorFixed(-1); }, [&] { return grid.BackColorFixed(); },
         qint32(0x8000000F), "classMxObjGrid.BackColorFixed: valore non corretto"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Created anew for each row, so that the list compared below holds the report of this
        // setter alone.
        modeltest::Reports reports;
        c.set();
        EXPECT_EQ(c.value(), c.before);
        EXPECT_EQ(reports.Texts(), QStringList{QString::fromUtf8(c.report)});
    }

    // Values at the edges of the ranges are taken.
    field.setAlignment(8);
    field.setFontSize(0);
    // This replaces the default system colour. The setter could not put that colour back, as the
    // table above shows; Initialize or reading a record can.
    grid.setGridColor(0);
    grid.setColWidth(1);
    EXPECT_EQ(field.Alignment(), 8);
    EXPECT_EQ(field.FontSize(), 0);
    EXPECT_EQ(grid.GridColor(), 0);
    EXPECT_EQ(grid.ColWidth(), 1);
}

// Initialize without a source is a reset, but a partial one. Type, index and linked list of a
// field survive it, as do the name and index of an image field and the size of a grid, so a caller
// must set those itself if they should change.
TEST_F(FormObjectCopies, ResetKeepsWhatHasNoDefault)
{
    classMxObjField field;
    field.setObjType(classMxObjField::KindDropDownList);
    field.setIndex(4);
    field.setLinkedList(2);
    field.setIdNumber(6);
    field.setFontName(QStringLiteral("Courier"));
    field.setListe({std::make_shared<classMxObjField>()});
    field.Initialize();
    EXPECT_EQ(field.ObjType(), classMxObjField::KindDropDownList);
    EXPECT_EQ(field.Index(), 4);
    EXPECT_EQ(field.LinkedList(), 2);
    EXPECT_EQ(field.IdNumber(), -1);
    EXPECT_EQ(field.FontName(), QStringLiteral("Arial"));
    EXPECT_TRUE(field.Liste().empty());

    classMxObjImageField image;
    image.setFieldName(QStringLiteral("Foto"));
    image.setIndex(3);
    image.Initialize();
    EXPECT_EQ(image.FieldName(), QStringLiteral("Foto"));
    EXPECT_EQ(image.Index(), 3);

    classMxObjGrid grid;
    grid.setWidth(3000);
    grid.setHeight(2000);
    // Kept to show the difference from reading: a reset gives the grid a new font object, so a
    // font pointer fetched before it no longer belongs to the grid.
    const auto font = grid.Font();
    font->Size = 14;
    grid.Initialize();
    EXPECT_EQ(grid.Width(), 3000);
    EXPECT_EQ(grid.Height(), 2000);
    EXPECT_NE(grid.Font(), font);
    EXPECT_EQ(grid.Font()->Size, 8);
}

// With a source, Initialize copies the members but leaves the target's Index and LinkedList as
// they were. The border is duplicated while the grid's font is shared.
TEST_F(FormObjectCopies, CopiesTakeEverythingButIndexAndLinkedListAndAGridSharesItsFont)
{
    classMxObjField source;
    ReadInto(source, FieldBytes());
    source.setObjType(classMxObjField::KindTextField);
    source.setScrollBar(true);
    source.setLinkedList(5);
    classMxObjField copy;
    // These three are set before the copy: the first two must survive it, and the list of one
    // entry must be gone afterwards.
    copy.setIndex(9);
    copy.setLinkedList(1);
    copy.setListe({std::make_shared<classMxObjField>()});
    copy.Initialize(&source);
    EXPECT_EQ(copy.ObjType(), classMxObjField::KindTextField);
    EXPECT_TRUE(copy.ScrollBar());
    EXPECT_EQ(copy.Index(), 9);
    EXPECT_EQ(copy.LinkedList(), 1);
    EXPECT_TRUE(copy.Liste().empty());
    EXPECT_NE(copy.FxBorder(), source.FxBorder()); // a record of its own
    // Index is part of the record and was kept at 9, while the source has 3. It must be made equal
    // before the bytes can match.
    copy.setIndex(source.Index());
    EXPECT_EQ(Written(copy), FieldBytes());

    classMxObjImageField image;
    ReadInto(image, ImageFieldBytes());
    classMxObjImageField imageCopy;
    imageCopy.setIndex(8);
    imageCopy.Initialize(&image);
    imageCopy.setIndex(image.Index());
    EXPECT_EQ(Written(imageCopy), ImageFieldBytes());

    classMxObjGrid grid;
    ReadInto(grid, GridBytes());
    classMxObjGrid gridCopy;
    gridCopy.Initialize(&grid);
    // Both grids point to the same font, so a size changed through one is seen in the other until
    // a reset gives one of them a new object.
    EXPECT_EQ(gridCopy.Font(), grid.Font());
    EXPECT_EQ(Written(gridCopy), GridBytes());
}

// Each Initialize accepts a source of its own class. Being another form object is not enough: the
// image field refuses a field and the grid refuses an image field.
TEST_F(FormObjectCopies, ASourceOfAnotherClassIsReportedAndChangesNothing)
{
    model::classMxObjText text(5);
    classMxObjField field;
    // Filled with values that differ from the defaults, so that a refused source which still reset
    // the field would show in the final comparison.
    ReadInto(field, FieldBytes());
    classMxObjImageField image;
    classMxObjGrid grid;
    modeltest::Reports reports;
    field.Initialize(&text);
    image.Initialize(&field);
    grid.Initialize(&image);
    EXPECT_EQ(reports.Texts(), (QStringList{QStringLiteral("classMxObjField.Initialize: oggetto sorgente non valido"),
                                            QStringLiteral("classMxObjImageField.Initialize: oggetto sorgente non valido"),
                                            QStringLiteral("classMxObjGrid.Initialize: oggetto sorgente non valido")}));
    EXPECT_EQ(Written(field), FieldBytes());
}
