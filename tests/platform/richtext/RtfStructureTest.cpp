/*
 * Checks how tables, lists, styles and device bitmaps in RTF turn into Qt's tables, lists, formats
 * and images, and whether they survive being written and read again. Most cases hand CheckBothWays
 * a fixture name and a function holding the expectations, so one set of checks serves both passes.
 * Where the reader would hide a detail, such as the fallback text of a list item, the written
 * bytes are searched instead. Damaged bitmaps skip the RTF altogether and go straight to the
 * decoder.
 */
#include "platform/richtext/Pictures.h"
#include "platform/richtext/RtfReader.h"
#include "platform/richtext/RtfWriter.h"
#include "platform/richtext/TextAttributes.h"

#include <QFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextImageFormat>
#include <QTextList>
#include <QTextTable>
#include <gtest/gtest.h>
#include <functional>

#include "RtfFixtures.h"

using namespace platform::richtext;

// Tables, lists and device bitmaps: each fixture is checked as read, and again
// after writing it and reading what was written.
namespace {

QByteArray Fixture(const char* name) { return RichTextFixture(name); }
void Load(QTextDocument& doc, const QByteArray& rtf) { LoadRtf(doc, rtf); }

// Selects from the first to the last position of the cell and reads the selection, in which Qt
// marks paragraph ends with U+2029; these become "\n" so that a cell of two paragraphs compares as
// "Tre\nriga". For a square covered by a merged cell, cellAt() gives the merged cell, so its text
// is returned.
QString CellText(QTextTable* table, int row, int column)
{
    const QTextTableCell cell = table->cellAt(row, column);
    QTextCursor c = cell.firstCursorPosition();
    c.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
    return c.selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
}

// The pictures of the text in order, with the images shown for them.
void PicturesOf(QTextDocument& doc, QList<Picture>& pictures, QList<QImage>& images)
{
    // Walking the blocks in document order also visits those inside table cells. Both lists grow
    // together, so an index means the same picture in each; a missing resource still adds a null
    // image and keeps them in step.
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            Picture picture;
            const QTextCharFormat f = it.fragment().charFormat();
            if (f.isImageFormat() && PictureOf(f.toImageFormat(), picture)) {
                pictures.append(picture);
                images.append(doc.resource(QTextDocument::ImageResource,
                                           QUrl(f.toImageFormat().name())).value<QImage>());
            }
        }
}

} // namespace

TEST(RtfStructure, TablesBecomeQtTablesWithTheirCellsWidthsAndBorders)
{
    // An ASSERT inside this function leaves only the function, not the test, so a failure in the
    // first pass does not by itself stop code that follows the call.
    CheckBothWays("tables.rtf", [](QTextDocument& doc) {
        const QList<QTextTable*> tables = Tables(doc);
        ASSERT_EQ(tables.size(), 2); // one per run of rows
        QTextTable* t = tables[0];
        ASSERT_EQ(t->rows(), 2);
        ASSERT_EQ(t->columns(), 2);
        EXPECT_EQ(CellText(t, 0, 0), QStringLiteral("Uno"));
        EXPECT_EQ(CellText(t, 0, 1), QStringLiteral("Due"));
        EXPECT_EQ(CellText(t, 1, 0), QStringLiteral("Tre\nriga"));
        EXPECT_EQ(CellText(t, 1, 1), QStringLiteral("Quattro"));
        // One character into the cell, since charFormat() describes the character before the
        // cursor.
        QTextCursor due = t->cellAt(0, 1).firstCursorPosition();
        due.movePosition(QTextCursor::NextCharacter);
        EXPECT_EQ(due.charFormat().fontWeight(), QFont::Bold);

        const QList<QTextLength> widths = t->format().columnWidthConstraints();
        ASSERT_EQ(widths.size(), 2);
        // These are the widths of the columns, not the right edges that \cellx states, so the
        // reader has to subtract neighbouring edges and the writer has to add them up again.
        EXPECT_EQ(UnitsToTwips(widths[0].rawValue()), 1440);
        EXPECT_EQ(UnitsToTwips(widths[1].rawValue()), 2880);
        // Borders are kept for each cell separately, in a property of its own, because the table's
        // border is a single number for the whole frame. That number must still be above 0 here,
        // while the second table further down has 0.
        EXPECT_EQ(t->cellAt(1, 0).format().intProperty(CellBorderCode), MakeBorder(4 | 8, 0, 0));
        EXPECT_EQ(t->cellAt(1, 1).format().intProperty(CellBorderCode), MakeBorder(1, 2, 0));
        EXPECT_GT(t->format().border(), 0);

        EXPECT_EQ(tables[1]->rows(), 1);
        EXPECT_EQ(tables[1]->columns(), 1);
        EXPECT_EQ(CellText(tables[1], 0, 0), QStringLiteral("Sola"));
        EXPECT_EQ(tables[1]->format().border(), 0);

        // The text around the tables stays outside them, in its order.
        EXPECT_EQ(doc.begin().text(), QStringLiteral("Prima"));
        const QTextBlock between = BlockWithText(doc, QStringLiteral("Fra"));
        EXPECT_GT(between.position(), t->lastPosition());
        EXPECT_LT(between.position(), tables[1]->firstPosition());
        EXPECT_EQ(QTextCursor(between).currentTable(), nullptr);
    });
}

TEST(RtfStructure, TablesOfARowWithMoreCellsThanBoundariesAndOfAFragment)
{
    QTextDocument doc;
    // One \cellx but three \cell: the cells decide the number of columns, so "b" and "c" are not
    // lost for want of a boundary.
    Load(doc, "{\\rtf1\\trowd\\cellx1000\\intbl a\\cell b\\cell c\\cell\\row}");
    const QList<QTextTable*> tables = Tables(doc);
    ASSERT_EQ(tables.size(), 1);
    EXPECT_EQ(tables[0]->columns(), 3);
    EXPECT_EQ(CellText(tables[0], 0, 2), QStringLiteral("c"));

    // A fragment keeps cells as tabbed text on the caret's line, as before.
    QTextDocument text;
    QTextCursor cursor(&text);
    // Each \cell becomes a tab, including the last one, hence the trailing tab in the expected
    // text.
    RtfReader::ReadFragment(QStringLiteral("\\intbl a\\cell b\\cell\\row "), cursor);
    EXPECT_TRUE(Tables(text).isEmpty());
    EXPECT_EQ(text.begin().text(), QStringLiteral("a\tb\t"));
}

TEST(RtfStructure, MergedCellsSpanTheirRowsAndColumns)
{
    CheckBothWays("merged.rtf", [](QTextDocument& doc) {
        const QList<QTextTable*> tables = Tables(doc);
        ASSERT_EQ(tables.size(), 1);
        QTextTable* t = tables[0];
        ASSERT_EQ(t->rows(), 4);
        ASSERT_EQ(t->columns(), 3);
        // Across, down, and both at once; each merged cell shows its first cell's text.
        const struct { int row, column, rowSpan, columnSpan; const char* text; } cells[] = {
            {0, 0, 1, 2, "Unite"}, {0, 2, 3, 1, "Alta"}, {1, 0, 1, 1, "A"}, {1, 1, 1, 1, "B"},
            {2, 0, 2, 2, "Blocco"}, {3, 2, 1, 1, "Ultima"},
        };
        // The six cells cover 2 + 3 + 1 + 1 + 4 + 1 = 12 squares, the whole grid of 4 rows by 3
        // columns, so no square is left without an expectation.
        for (const auto& c : cells) {
            const QTextTableCell cell = t->cellAt(c.row, c.column);
            SCOPED_TRACE(c.text);
            // cellAt() on a covered square answers with the merged cell's own origin, so a match
            // here proves that the listed square is the top left one of its cell.
            EXPECT_EQ(cell.row(), c.row);
            EXPECT_EQ(cell.column(), c.column);
            EXPECT_EQ(cell.rowSpan(), c.rowSpan);
            EXPECT_EQ(cell.columnSpan(), c.columnSpan);
            EXPECT_EQ(CellText(t, c.row, c.column), QString::fromLatin1(c.text));
        }
        // Covered squares lead back to their origin: (0, 1) to column 0 of "Unite", (2, 2) to row
        // 0 of "Alta" and (3, 1) to row 2 of "Blocco".
        EXPECT_EQ(t->cellAt(0, 1).column(), 0);
        EXPECT_EQ(t->cellAt(2, 2).row(), 0);
        EXPECT_EQ(t->cellAt(3, 1).row(), 2);
        EXPECT_EQ(t->cellAt(0, 0).format().intProperty(CellBorderCode), MakeBorder(4, 0, 0));
        // The paragraph starts right behind the table's last position, so no empty paragraph may
        // slip in between, on reading or on writing.
        EXPECT_EQ(BlockWithText(doc, QStringLiteral("Sotto")).position(), t->lastPosition() + 1);
    });
}

TEST(RtfStructure, ARowWithFewerWiderCellsSpansTheColumnsOfTheTable)
{
    // Columns are found by comparing right edges between rows. The edge at 2010 has to count as
    // the 2000 of the first row; taken as a new edge it would give four columns. "largo" thus
    // spans two columns and "tutta", ending at 3000, spans three. \clbrdrb stands before
    // \cellx3000 and so belongs to that cell, the one with "d".
    const QByteArray rtf = "{\\rtf1\\trowd\\cellx1000\\cellx2000\\cellx3000\\intbl a\\cell b\\cell c\\cell\\row"
                           "\\trowd\\cellx2010\\clbrdrb\\brdrs\\cellx3000\\intbl largo\\cell d\\cell\\row"
                           "\\trowd\\cellx3000\\intbl tutta\\cell\\row}";
    QTextDocument first;
    Load(first, rtf);
    QTextDocument second;
    Load(second, RtfWriter::Write(first, RtfWriter::Flavour::Rtf));
    // The same checks run on the text as read and on the copy that was written and read back, so
    // spans must be written in a form the reader can rebuild.
    for (QTextDocument* doc : {&first, &second}) {
        const QList<QTextTable*> tables = Tables(*doc);
        ASSERT_EQ(tables.size(), 1);
        QTextTable* t = tables[0];
        ASSERT_EQ(t->columns(), 3);
        ASSERT_EQ(t->rows(), 3);
        EXPECT_EQ(t->cellAt(1, 0).columnSpan(), 2);
        EXPECT_EQ(CellText(t, 1, 0), QStringLiteral("largo"));
        EXPECT_EQ(CellText(t, 1, 2), QStringLiteral("d"));
        EXPECT_EQ(t->cellAt(1, 2).format().intProperty(CellBorderCode), MakeBorder(8, 0, 0));
        EXPECT_EQ(t->cellAt(2, 0).columnSpan(), 3);
        EXPECT_EQ(CellText(t, 2, 0), QStringLiteral("tutta"));
        EXPECT_EQ(CellText(t, 0, 2), QStringLiteral("c"));
    }
}

TEST(RtfStructure, NestedTablesStayInTheirCell)
{
    CheckBothWays("nested.rtf", [](QTextDocument& doc) {
        const QList<QTextTable*> tables = Tables(doc);
        // Only the outer table is expected from Tables(); the nested one is reached as a child
        // frame of it.
        ASSERT_EQ(tables.size(), 1);
        QTextTable* outer = tables[0];
        ASSERT_EQ(outer->rows(), 1);
        ASSERT_EQ(outer->columns(), 2);
        EXPECT_EQ(CellText(outer, 0, 1), QStringLiteral("Destra"));
        ASSERT_EQ(outer->childFrames().size(), 1);
        // A child frame need not be a table, and the cast gives null if it is not, which the check
        // below catches before the pointer is used.
        auto* inner = qobject_cast<QTextTable*>(outer->childFrames()[0]);
        ASSERT_NE(inner, nullptr);
        ASSERT_EQ(inner->rows(), 2);
        ASSERT_EQ(inner->columns(), 2);
        EXPECT_EQ(CellText(inner, 0, 0), QStringLiteral("Interna 1"));
        EXPECT_EQ(CellText(inner, 1, 1), QStringLiteral("Interna 4"));
        // Looks up the cell by text position, which proves that the nested table lies in the left
        // cell and not merely somewhere within the outer table.
        EXPECT_EQ(outer->cellAt(inner->firstPosition()).column(), 0);
        const QList<QTextLength> widths = inner->format().columnWidthConstraints();
        ASSERT_EQ(widths.size(), 2);
        EXPECT_EQ(UnitsToTwips(widths[1].rawValue()), 1200);
        EXPECT_EQ(inner->cellAt(1, 0).format().intProperty(CellBorderCode), MakeBorder(8, 0, 0));
        // The outer cell's own text before and after the nested table.
        const QTextBlock before = BlockWithText(doc, QStringLiteral("Esterna"));
        const QTextBlock after = BlockWithText(doc, QStringLiteral("Dopo"));
        EXPECT_LT(before.position(), inner->firstPosition());
        EXPECT_GT(after.position(), inner->lastPosition());
        // After the nested table ends, text has to return to the outer cell; currentTable() gives
        // the innermost table around the cursor.
        EXPECT_EQ(QTextCursor(after).currentTable(), outer);
        EXPECT_GT(BlockWithText(doc, QStringLiteral("Fine")).position(), outer->lastPosition());
    });
}

TEST(RtfStructure, OldAndNewListsBecomeQtListsWithStyleAndLevel)
{
    CheckBothWays("lists.rtf", [](QTextDocument& doc) {
        // Indent is the level, counted from 1, and item the place within the list, counted from 0.
        // "Nuovo B" is item 1 because the deeper list before it must interrupt the outer list
        // without ending it.
        struct Case { const char* text; QTextListFormat::Style style; int indent; int item; };
        const Case cases[] = {
            {"Punto uno", QTextListFormat::ListDisc, 1, 0},
            {"Punto due", QTextListFormat::ListDisc, 1, 1},
            {"Primo", QTextListFormat::ListDecimal, 1, 0},
            {"Secondo", QTextListFormat::ListDecimal, 1, 1},
            {"Nuovo A", QTextListFormat::ListDisc, 1, 0},
            {"Sotto 1", QTextListFormat::ListDecimal, 2, 0},
            {"Sotto 2", QTextListFormat::ListDecimal, 2, 1},
            {"Nuovo B", QTextListFormat::ListDisc, 1, 1},
        };
        for (const Case& c : cases) {
            const QTextBlock block = BlockWithText(doc, QLatin1String(c.text));
            QTextList* list = block.textList();
            ASSERT_NE(list, nullptr) << c.text;
            EXPECT_EQ(list->format().style(), c.style) << c.text;
            EXPECT_EQ(list->format().indent(), c.indent) << c.text;
            EXPECT_EQ(list->itemNumber(block), c.item) << c.text;
            // The list's indent replaces the paragraph's.
            EXPECT_EQ(block.blockFormat().leftMargin(), 0) << c.text;
        }
        EXPECT_EQ(BlockWithText(doc, QStringLiteral("Secondo")).textList()->itemText(
                      BlockWithText(doc, QStringLiteral("Secondo"))), QStringLiteral("2."));
        for (const char* plain : {"Intro", "Mezzo", "Fine"})
            EXPECT_EQ(BlockWithText(doc, QLatin1String(plain)).textList(), nullptr) << plain;
        // The numbers and bullets in \pntext and \listtext are not text.
        EXPECT_FALSE(doc.toPlainText().contains(QLatin1Char('\t')));
        // Eight items and three plain paragraphs make 11, so neither a marker nor the end of a
        // list may add a paragraph.
        EXPECT_EQ(doc.blockCount(), 11);
    });
}

TEST(RtfStructure, WrittenListsCarryTheFallbackNumberForOtherReaders)
{
    QTextDocument doc;
    Load(doc, Fixture("lists.rtf"));
    // The bytes are searched because the reader drops \pntext: a missing or wrong fallback number
    // would go unnoticed when reading the text back.
    const QByteArray rtf = RtfWriter::Write(doc, RtfWriter::Flavour::Rtf);
    EXPECT_TRUE(rtf.contains("{\\pntext 2.\\tab}")) << rtf.constData();
    EXPECT_TRUE(rtf.contains("{\\pntext \\bullet\\tab}"));
    EXPECT_TRUE(rtf.contains("{\\*\\pn\\pnlvlbody\\pndec"));
}

TEST(RtfStructure, DeviceBitmapsAreDecodedAndKeepTheirBytes)
{
    CheckBothWays("bitmaps.rtf", [](QTextDocument& doc) {
        QList<Picture> pictures;
        QList<QImage> images;
        PicturesOf(doc, pictures, images);
        ASSERT_EQ(pictures.size(), 2);
        EXPECT_EQ(doc.toPlainText().remove(QChar::ObjectReplacementCharacter),
                  QStringLiteral("Mono  colori  fine"));

        EXPECT_EQ(pictures[0].kind, PictureKind::Bitmap);
        // One bit for each pixel, the leftmost highest, with rows padded to two bytes. Row a0 00
        // starts with 1 0 1 and row 40 00 with 0 1 0; a set bit is white, which gives the four
        // pixels checked below.
        EXPECT_EQ(pictures[0].bytes, QByteArray::fromHex("a0004000"));
        // The size is in twips at 15 for each pixel: 3 * 15 = 45 and 2 * 15 = 30.
        EXPECT_EQ(pictures[0].goalTwips, QSize(45, 30));
        ASSERT_EQ(images[0].size(), QSize(3, 2));
        EXPECT_EQ(images[0].pixel(0, 0), qRgb(255, 255, 255));
        EXPECT_EQ(images[0].pixel(1, 0), qRgb(0, 0, 0));
        EXPECT_EQ(images[0].pixel(1, 1), qRgb(255, 255, 255));
        EXPECT_EQ(images[0].pixel(2, 1), qRgb(0, 0, 0));

        // Three bytes for each pixel, in the order blue, green, red: 00 00 ff is red and ff 00 00
        // is blue.
        EXPECT_EQ(pictures[1].bytes, QByteArray::fromHex("0000ffff0000"));
        ASSERT_EQ(images[1].size(), QSize(2, 1));
        EXPECT_EQ(images[1].pixel(0, 0), qRgb(255, 0, 0));
        EXPECT_EQ(images[1].pixel(1, 0), qRgb(0, 0, 255));
    });
}

TEST(RtfStructure, DamagedDeviceBitmapsShowAPlaceholder)
{
    Picture picture;
    picture.kind = PictureKind::Bitmap;
    picture.bytes = QByteArray::fromHex("a000");
    // All cases share the same two bytes. The first needs two rows of 2 bytes, the second claims a
    // row of 0 bytes, the third needs 4 bytes, and the last puts 20 pixels, which take 3 bytes,
    // into a row of 1.
    for (const auto& [pixels, bits, widthBytes] :
         {std::tuple{QSize(3, 2), 1, 2}, std::tuple{QSize(100000, 1), 1, 0}, std::tuple{QSize(3, 1), 8, 4},
          std::tuple{QSize(20, 1), 1, 1}}) {
        picture.pixels = pixels;
        picture.bitsPerPixel = bits;
        picture.widthBytes = widthBytes;
        const QImage image = DecodePicture(picture);
        EXPECT_FALSE(image.isNull());
        EXPECT_NE(image.size(), pixels); // the placeholder, not a read past the bytes
    }
}

TEST(RtfStructure, DeviceBitmapsOfFourAndEightBitsUseTheDefaultPalette)
{
    CheckBothWays("palette.rtf", [](QTextDocument& doc) {
        QList<Picture> pictures;
        QList<QImage> images;
        PicturesOf(doc, pictures, images);
        ASSERT_EQ(pictures.size(), 2);
        // Three pixels of four bits take a byte and a half, so each row is filled up to two bytes
        // and its last nibble is padding, not a fourth pixel.
        EXPECT_EQ(pictures[0].bytes, QByteArray::fromHex("9cf007e0"));
        EXPECT_EQ(pictures[0].bitsPerPixel, 4);
        ASSERT_EQ(images[0].size(), QSize(3, 2));
        // Rows of nibbles, the leftmost pixel high: 9 c f / 0 7 e.
        const QRgb four[2][3] = {{qRgb(255, 0, 0), qRgb(0, 0, 255), qRgb(255, 255, 255)},
                                 {qRgb(0, 0, 0), qRgb(192, 192, 192), qRgb(0, 255, 255)}};
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x)
                EXPECT_EQ(images[0].pixel(x, y), four[y][x]) << x << "," << y;

        EXPECT_EQ(pictures[1].bytes, QByteArray::fromHex("c4e80e6b"));
        ASSERT_EQ(images[1].size(), QSize(4, 1));
        // 0xc4 and 0x6b in the colour cube, 0xe8 the first grey, 0x0e a base colour.
        EXPECT_EQ(images[1].pixel(0, 0), qRgb(255, 0, 0));
        // The grey ramp starts right after the 16 base colours and the 216 of the cube: 16 + 216 =
        // 232 = 0xe8.
        EXPECT_EQ(images[1].pixel(1, 0), qRgb(8, 8, 8));
        EXPECT_EQ(images[1].pixel(2, 0), qRgb(0, 255, 255));
        // The cube starts at 16 and has six levels in steps of 51. For 0x6b, 107 - 16 = 91 = 2 *
        // 36 + 3 * 6 + 1, so red is 2 * 51 = 102, green 153 and blue 51. For 0xc4, 196 - 16 = 180
        // = 5 * 36, which is pure red.
        EXPECT_EQ(images[1].pixel(3, 0), qRgb(102, 153, 51));
    });
}

TEST(RtfStructure, StylesGiveTheirFormatsBeneathTheParagraphsOwn)
{
    CheckBothWays("styles.rtf", [](QTextDocument& doc) {
        EXPECT_EQ(doc.toPlainText(), QStringLiteral(
            "Titolo grande\nSotto senza grassetto\nTesto codice fine\nDestra\nAnello\nNessuno"));

        const QTextBlockFormat title = BlockWithText(doc, QStringLiteral("Titolo grande")).blockFormat();
        EXPECT_EQ(AlignmentCode(title), 2);
        EXPECT_EQ(IndentTwips(title, Indent::Before), 240);
        QTextCharFormat cf = FormatAt(doc, QStringLiteral("Titolo"));
        EXPECT_EQ(cf.fontWeight(), QFont::Bold);
        EXPECT_EQ(cf.fontPointSize(), 16);

        // Based on the title: its paragraph and character formats, then its
        // own, then the paragraph's \b0.
        const QTextBlockFormat sub = BlockWithText(doc, QStringLiteral("Sotto senza grassetto")).blockFormat();
        EXPECT_EQ(AlignmentCode(sub), 2);
        EXPECT_EQ(IndentTwips(sub, Indent::Before), 240);
        cf = FormatAt(doc, QStringLiteral("Sotto"));
        // The paragraph's own \b0 must win over the bold that comes down through the style, while
        // the size of 16, which nothing overrides, still comes through.
        EXPECT_EQ(cf.fontWeight(), QFont::Normal);
        EXPECT_TRUE(cf.fontItalic());
        EXPECT_EQ(cf.fontPointSize(), 16);
        EXPECT_EQ(cf.foreground().color(), QColor(255, 0, 0));

        // A character style for its run only.
        cf = FormatAt(doc, QStringLiteral("codice"));
        EXPECT_EQ(cf.fontFamilies().toStringList().value(0), QStringLiteral("Courier New"));
        EXPECT_NE(Underline(cf), 0);
        // The text after the run must return to the paragraph's font and lose the underline, or
        // the character style has leaked past its end.
        cf = FormatAt(doc, QStringLiteral("fine"));
        EXPECT_EQ(cf.fontFamilies().toStringList().value(0), QStringLiteral("Arial"));
        EXPECT_EQ(Underline(cf), 0);

        // A style based on itself, two based on each other, an unknown one.
        EXPECT_EQ(AlignmentCode(BlockWithText(doc, QStringLiteral("Destra")).blockFormat()), 1);
        // Following the chain of base styles has to stop when it comes round to a style already
        // seen. Reaching these checks shows that it ended, and both spacings must still have been
        // applied.
        const QTextBlockFormat loop = BlockWithText(doc, QStringLiteral("Anello")).blockFormat();
        EXPECT_EQ(IndentTwips(loop, Indent::After), 120);
        EXPECT_EQ(IndentTwips(loop, Indent::Before), 60);
        const QTextBlockFormat none = BlockWithText(doc, QStringLiteral("Nessuno")).blockFormat();
        // An unknown style number is no error: the paragraph keeps the default alignment and
        // weight, with nothing left over from the styled paragraphs before it.
        EXPECT_EQ(AlignmentCode(none), 0);
        EXPECT_EQ(FormatAt(doc, QStringLiteral("Nessuno")).fontWeight(), QFont::Normal);
    });
}

TEST(RtfStructure, ListsKeepTheirStartNumberAndOwnBullet)
{
    CheckBothWays("liststart.rtf", [](QTextDocument& doc) {
        struct Case { const char* text; QTextListFormat::Style style; int start; const char16_t* bullet; int item; };
        const Case cases[] = {
            {"Quinto", QTextListFormat::ListDecimal, 5, u"", 0},
            {"Sesto", QTextListFormat::ListDecimal, 5, u"", 1},
            {"Freccia", QTextListFormat::ListDisc, 1, u"\u25BA", 0},
            {"Terza", QTextListFormat::ListUpperAlpha, 3, u"", 0},
            {"Quarta", QTextListFormat::ListUpperAlpha, 3, u"", 1},
            {"Trattino", QTextListFormat::ListDisc, 1, u"\u2013", 0},
        };
        for (const Case& c : cases) {
            const QTextBlock block = BlockWithText(doc, QLatin1String(c.text));
            QTextList* list = block.textList();
            ASSERT_NE(list, nullptr) << c.text;
            const QTextListFormat lf = list->format();
            EXPECT_EQ(lf.style(), c.style) << c.text;
            // A list that starts at 1 may lack the property, so its absence counts as 1; reading
            // it without the test would give 0.
            EXPECT_EQ(lf.hasProperty(ListStartAt) ? lf.intProperty(ListStartAt) : 1, c.start) << c.text;
            EXPECT_EQ(lf.stringProperty(ListBulletText), QString::fromUtf16(c.bullet)) << c.text;
            EXPECT_EQ(list->itemNumber(block), c.item) << c.text;
            // Each shows its own marker, which Qt is told not to draw.
            EXPECT_TRUE(ShowsOwnListMarker(block)) << c.text;
        }
        // The number shown is the start plus the item's place: 5 + 1 gives "6.", and 3 + 1 = 4
        // gives the fourth letter, "D.".
        EXPECT_EQ(ListItemText(BlockWithText(doc, QStringLiteral("Sesto"))), QStringLiteral("6."));
        EXPECT_EQ(ListItemText(BlockWithText(doc, QStringLiteral("Quarta"))), QStringLiteral("D."));
        EXPECT_EQ(ListItemText(BlockWithText(doc, QStringLiteral("Freccia"))), QStringLiteral("\u25BA"));
        for (const char* plain : {"Mezzo", "Poi", "Ancora"})
            EXPECT_EQ(BlockWithText(doc, QLatin1String(plain)).textList(), nullptr) << plain;
    });

    // Other readers get the numbers from the start and the file's bullet.
    QTextDocument doc;
    Load(doc, Fixture("liststart.rtf"));
    const QByteArray rtf = RtfWriter::Write(doc, RtfWriter::Flavour::Rtf);
    // The start is written apart from the item's own number: \pnstart5 goes with "6." for the
    // second item, and \pnstart3 with "D.". The dash U+2013 has to appear as \'96, its byte in
    // Windows-1252, both in the list's definition and in the fallback text.
    for (const char* part : {"{\\pntext 6.\\tab}", "\\pndec\\pnstart5", "{\\pntext D.\\tab}",
                             "\\pnucltr\\pnstart3", "{\\pntxtb \\'96}", "{\\pntext \\'96\\tab}"})
        EXPECT_TRUE(rtf.contains(part)) << part << "\n" << rtf.constData();
}
